// CQZ_CSSElementStyle: list operations, the "style" attribute in and out, and presentational attributes as CSS.
#include "QZ_CSSElementStyle.h"

#include "QZ_CSSInheritedLists.h"
#include "QZ_CSSParser.h"
#include "QZ_CSSProperty.h"
#include "QZ_CSSPropertyFactory.h"
#include "QZ_CSSPropertyID.h"
#include "QZ_CSSRule.h"
#include "QZ_CSSValue.h"
#include "QZ_ExportContext.h"
#include "QZ_HTMLTag.h"
#include "QZ_NamedColors.h"
#include "QZ_ParserMessages.h"

namespace {

// Chosen per table row and acted on in ImportAttribute. For kParsedValue and kBackgroundImage only
// the attribute's text is used and the detached value is deleted; for the other three the value
// object itself, adjusted or not, ends up in the new property.
enum class Conversion
{
    kParsedValue,     // the text read by a CSS parser as the property's value
    kColor,           // "#" prefixed unless a colour name or already "#..."
    kBackgroundImage, // url(text), with repeat and attachment beside it
    kAsRead,          // the attribute's value itself
    kHTMLUnit,        // the value with the unit of the tag's "units" attribute
};

struct QZ_PresentationalAttribute
{
    const wchar_t* mAttribute;
    const wchar_t* mProperty;
    Conversion mConversion;
};

// The order must match the Row enum below, because ImportAttribute picks its entry by that index.
// Two attributes may name one property, as align and halign do.
const QZ_PresentationalAttribute kPresentationalAttributes[] = {
    {L"clear", L"clear", Conversion::kParsedValue},
    {L"bgcolor", L"background-color", Conversion::kColor},
    {L"background", L"background-image", Conversion::kBackgroundImage},
    {L"align", L"text-align", Conversion::kAsRead},
    {L"halign", L"text-align", Conversion::kAsRead},
    {L"width", L"width", Conversion::kHTMLUnit},
    {L"height", L"height", Conversion::kHTMLUnit},
    {L"cellspacing", L"border-spacing", Conversion::kHTMLUnit},
    {L"cellpadding", L"cell-padding", Conversion::kHTMLUnit},
};

// Rows of the table, by attribute.
enum Row : int32_t
{
    // Counts from 0, so kCellpaddingRow is 8, the last of the 9 entries. A row added to or moved
    // in the table needs the same change here.
    kClearRow,
    kBgcolorRow,
    kBackgroundRow,
    kAlignRow,
    kHalignRow,
    kWidthRow,
    kHeightRow,
    kCellspacingRow,
    kCellpaddingRow,
};

const wchar_t kStyleAttribute[] = L"style";
const wchar_t kUnitsAttribute[] = L"units";
const wchar_t kURLFunction[] = L"url";

} // namespace

int32_t QZ_GetCSSPresentationalAttributeCount()
{
    return static_cast<int32_t>(sizeof(kPresentationalAttributes) / sizeof(kPresentationalAttributes[0]));
}

// For an index below 0 or past the last row the answer is null and `property` is left untouched,
// so a caller can count up until null. With index 1 it answers "bgcolor" and sets `property` to
// "background-color".
const wchar_t* QZ_GetCSSPresentationalAttributeAt(int32_t index, const wchar_t** property)
{
    if (index < 0 || index >= QZ_GetCSSPresentationalAttributeCount())
        return nullptr;
    if (property)
        *property = kPresentationalAttributes[index].mProperty;
    return kPresentationalAttributes[index].mAttribute;
}

// The three bit-fields have no initialisers in the class, so each constructor has to set them; the
// stale marks start out true there.
CQZ_CSSElementStyle::CQZ_CSSElementStyle() : mShared(false), mSideOwns(false), mComputedHeld(false) {}

// Only the selector and the declarations are copied. The path, the gathered lists and the computed
// style stay behind, and the copy starts with both stale marks set, so it builds its own.
CQZ_CSSElementStyle::CQZ_CSSElementStyle(const CQZ_CSSElementStyle& other)
    : mSelector(other.mSelector), mShared(false), mSideOwns(false), mComputedHeld(false)
{
    CopyDeclarations(other);
}

// A shared list is held by the copy too; an own list is cloned.
void CQZ_CSSElementStyle::CopyDeclarations(const CQZ_CSSElementStyle& other)
{
    // Drops the own list first but carries the path and the gathered lists over, so this also
    // works on an element already in use.
    if (mSideOwns)
        ReplaceSide(false);
    mShared = other.mShared;
    if (mShared)
        mHeld = other.mHeld;
    else {
        // An unshared element without an own list answers mHeld as its declarations, so mHeld has
        // to be empty here. A list still held since an earlier edit would otherwise come back as
        // the current one.
        mHeld.Clear();
        if (other.mSideOwns)
            OwnDeclarations().AppendClones(static_cast<const SOwnSide*>(other.Side())->mList);
    }
}

// The held list stays held after the element takes its own copy: its declarations may still be
// borrowed by computed styles made from it, which live no longer than the element itself.
CQZ_CSSPropertyList& CQZ_CSSElementStyle::EditDeclarations()
{
    // Sharing and owning exclude each other, so for a shared element this makes a new, empty list,
    // and the clones below become its whole content. For an element that owns its list already, it
    // just answers that list.
    CQZ_CSSPropertyList& own = OwnDeclarations();
    if (mShared) {
        own.AppendClones(mHeld.Get());
        mShared = false;
    }
    return own;
}

// Declarations that refer to documents' resources (an image address resolved against its page, a
// private document) stay the element's own: a save rewrites them in place.
void CQZ_CSSElementStyle::ShareDeclarations()
{
    if (mShared || !mSideOwns)
        return;
    CQZ_CSSPropertyList& own = static_cast<SOwnSide*>(Side())->mList;
    // An empty list gains nothing from sharing. A list still held from before an edit must not be
    // replaced, since computed styles may borrow its declarations; so an element that was shared
    // and then edited keeps its own list.
    if (own.GetSize() == 0 || mHeld.Get().GetSize() > 0)
        return;
    for (int32_t i = 0; i < own.GetSize(); ++i)
        if (own.GetProperty(i)->IsURLValued())
            return;
    // Has to come before ReplaceSide, which deletes the record that `own` lives in; `own` must not
    // be used after that.
    mHeld.HoldInPlaceOf(own);
    ReplaceSide(false);
    mShared = true;
    // The computed style was made from the declaration objects just given up, so it has to be made
    // again from the held ones.
    DeclarationsChanged();
}

// The reference points into the side record, so it holds only until the record is replaced or
// deleted.
CQZ_CSSPropertyList& CQZ_CSSElementStyle::OwnDeclarations()
{
    if (!mSideOwns)
        ReplaceSide(true);
    return static_cast<SOwnSide*>(Side())->mList;
}

CQZ_CSSComputedStyle& CQZ_CSSElementStyle::MakeComputedStyle()
{
    // Checked only where pointers are 8 bytes. A field that takes the style past 32 bytes stops
    // the build here instead of quietly costing more memory for every styled element.
    static_assert(sizeof(void*) != 8 || sizeof(CQZ_CSSComputedStyle) <= 32,
                  "an element's computed style outgrows its pool block");
    mComputed = new CQZ_CSSComputedStyle;
    return *mComputed;
}

// The style answered is the element's own, never a held one: clearing a held style would empty it
// for the other elements that hold it. Once it is dropped, GetComputedStyle makes a new one.
CQZ_CSSComputedStyle& CQZ_CSSElementStyle::RestartComputedStyle()
{
    if (mComputedHeld)
        DropComputedStyle();
    CQZ_CSSComputedStyle& style = GetComputedStyle();
    style.Clear();
    return style;
}

void CQZ_CSSElementStyle::HoldComputedStyle()
{
    if (!mComputed || mComputedHeld)
        return;
    // The own style is deleted only after Hold has read it. From here on mComputed is one hold, to
    // be given back with Release and not with delete.
    CQZ_CSSComputedStyle* held = CQZ_CSSSharedStyles::Hold(*mComputed);
    delete mComputed;
    mComputed = held;
    mComputedHeld = true;
}

// The copy keeps the text record, so that it reads what the held style read until it changes.
CQZ_CSSComputedStyle& CQZ_CSSElementStyle::OwnComputedStyle()
{
    // The copy is made before the hold is released, because the held style may go away with its
    // last hold. Callers check mComputed first, as this method dereferences it without a test.
    if (mComputedHeld) {
        auto* own = new CQZ_CSSComputedStyle(*mComputed);
        own->CopyTextOf(*mComputed);
        CQZ_CSSSharedStyles::Release(mComputed);
        mComputed = own;
        mComputedHeld = false;
    }
    return *mComputed;
}

// mComputedHeld decides how the pointer is let go. Clearing the flag with it matters: a style made
// later is an own one and has to be deleted.
void CQZ_CSSElementStyle::DropComputedStyle()
{
    if (mComputedHeld)
        CQZ_CSSSharedStyles::Release(mComputed);
    else
        delete mComputed;
    mComputed = nullptr;
    mComputedHeld = false;
}

CQZ_CSSElementStyle::SSide& CQZ_CSSElementStyle::GetSide()
{
    static_assert(sizeof(void*) != 8 || sizeof(SSide) <= 16, "an element's side record outgrows its pool block");
    static_assert(sizeof(void*) != 8 || sizeof(SOwnSide) <= 32, "an edited element's side record outgrows its block");
    // An existing record is answered as it is, with or without an own list. Otherwise the word
    // holds tagged lists or 0, and the new record starts with those lists or null.
    if (SSide* side = Side())
        return *side;
    auto* made = new SSide;
    made->moInherited = GetInherited(); // the record takes over the word's hold
    mSideWord = reinterpret_cast<uintptr_t>(made);
    return *made;
}

// Takes the path and the lists out of the old holder, deletes that holder, then puts them into the
// new one. An own list is not carried over, so callers must have finished with it. For example, an
// element with an own list and gathered lists but no path, called with false, ends with no record
// and the lists tagged in the word.
void CQZ_CSSElementStyle::ReplaceSide(bool owns)
{
    SSide* side = Side();
    std::unique_ptr<CQZ_CSSSelector> path = side ? std::move(side->mPath) : nullptr;
    const CQZ_CSSInheritedLists* lists = GetInherited();
    // The hold on the lists now sits in the local `lists`. Clearing the old place keeps DeleteSide
    // from releasing it, which would leave the new holder with lists it has no hold on.
    if (side)
        side->moInherited = nullptr;
    else
        mSideWord = 0;
    DeleteSide();
    // An own list needs an SOwnSide; a path alone needs a plain SSide; with neither there is no
    // record and the word takes the lists.
    SSide* made = owns ? new SOwnSide : path ? new SSide : nullptr;
    mSideOwns = owns;
    if (!made) {
        HoldListsInWord(lists);
        return;
    }
    made->mPath = std::move(path);
    made->moInherited = lists;
    mSideWord = reinterpret_cast<uintptr_t>(made);
}

void CQZ_CSSElementStyle::DeleteSide()
{
    SSide* side = Side();
    if (!side)
        CQZ_CSSInheritedLists::Release(GetInherited());
    else if (mSideOwns)
        delete static_cast<SOwnSide*>(side);
    else
        delete side;
    mSideWord = 0;
    mSideOwns = false;
}

void CQZ_CSSElementStyle::TrimSide()
{
    SSide* side = Side();
    if (!side || mSideOwns || side->mPath)
        return;
    const CQZ_CSSInheritedLists* lists = side->moInherited;
    // Cleared before the delete, since ~SSide releases whatever is still there and the word is
    // about to take over this hold.
    side->moInherited = nullptr;
    delete side;
    HoldListsInWord(lists);
}

CQZ_CSSElementStyle::SSide::~SSide()
{
    // Code that moves the lists out of a record has to null moInherited before the record is
    // deleted.
    CQZ_CSSInheritedLists::Release(moInherited);
}

// `lists` must not be null, as it is dereferenced for the answer. The hold kept so far is released
// and the caller's takes its place, in the record if there is one and otherwise in the word.
const CQZ_CSSInheritedLists& CQZ_CSSElementStyle::KeepInherited(const CQZ_CSSInheritedLists* lists)
{
    if (SSide* side = Side()) {
        CQZ_CSSInheritedLists::Release(side->moInherited);
        side->moInherited = lists;
    } else {
        CQZ_CSSInheritedLists::Release(GetInherited());
        HoldListsInWord(lists);
    }
    return *lists;
}

void CQZ_CSSElementStyle::ReleaseInherited()
{
    SSide* side = Side();
    // Without a record the word holds only the lists, so DeleteSide releases them and leaves the
    // word 0.
    if (!side) {
        DeleteSide();
        return;
    }
    CQZ_CSSInheritedLists::Release(side->moInherited);
    side->moInherited = nullptr;
    TrimSide();
}

void CQZ_CSSElementStyle::ReleasePath()
{
    // Needs a record, so the caller checks HasSelectorPath first. The gathered lists survive:
    // TrimSide moves them into the word when no own list keeps the record alive.
    Side()->mPath.reset();
    TrimSide();
}

// A path made here is empty and marked stale, so the caller still has to fill it. The path is a
// separate object that ReplaceSide moves by pointer, so the reference survives a change of record,
// but not DropSelectorPath.
CQZ_CSSSelector& CQZ_CSSElementStyle::GetSelectorPath()
{
    SSide& side = GetSide();
    if (!side.mPath) {
        side.mPath = std::make_unique<CQZ_CSSSelector>(CQZ_CSSSelector::kSharesSteps);
        mPathStale = true;
    }
    return *side.mPath;
}

CQZ_CSSElementStyle& CQZ_CSSElementStyle::operator=(const CQZ_CSSElementStyle& other)
{
    // Without this test CopyDeclarations would delete the own list and then find nothing left to
    // clone.
    if (this == &other)
        return *this;
    CopyDeclarations(other);
    mSelector = other.mSelector;
    // A path object may still exist and was built with the old selector, so it is marked stale
    // rather than deleted.
    mPathStale = true;
    DeclarationsChanged();
    return *this;
}

// Compares declarations only; two elements with different selectors or computed styles can be
// equal.
bool CQZ_CSSElementStyle::Equals(const CQZ_CSSElementStyle& other) const
{
    return GetDeclarations().Equals(other.GetDeclarations());
}

// --- List operations ---------------------------------------------------------

void CQZ_CSSElementStyle::TakeProperties(CQZ_CSSPropertyList& list)
{
    // The declarations move over as pointers and are not weighed against HTML attributes as in
    // AddDeclaration. `list` must not be this element's own list, whose declarations are deleted
    // first.
    CQZ_CSSPropertyList& declarations = EditDeclarations();
    declarations.DeleteAll();
    for (int32_t i = 0; i < list.GetSize(); ++i)
        declarations.AddProperty(list.GetProperty(i));
    // The declarations belong to this element now, so the source list has to forget them.
    list.SetSize(0);
    DeclarationsChanged();
}

void CQZ_CSSElementStyle::MergeProperties(CQZ_CSSPropertyList& list)
{
    EditDeclarations().MoveFrom(list);
    DeclarationsChanged();
}

void CQZ_CSSElementStyle::RemoveOverridden(const CQZ_CSSPropertyList& list)
{
    EditDeclarations().RemoveOverridden(list);
    DeclarationsChanged();
}

void CQZ_CSSElementStyle::ReplaceWithClones(const CQZ_CSSPropertyList& list)
{
    EditDeclarations().ReplaceWithClones(list);
    DeclarationsChanged();
}

void CQZ_CSSElementStyle::RemoveDuplicates(CQZ_CSSPropertyList& list)
{
    EditDeclarations().RemoveDuplicates(list);
    DeclarationsChanged();
}

void CQZ_CSSElementStyle::RemoveCommon(CQZ_CSSPropertyList& list)
{
    EditDeclarations().RemoveCommon(list);
    DeclarationsChanged();
}

void CQZ_CSSElementStyle::RemoveUnmatchedNone(CQZ_CSSPropertyList& list)
{
    EditDeclarations().RemoveUnmatchedNone(list);
    DeclarationsChanged();
}

// As in the other list operations, EditDeclarations gives a shared element its own list even if
// nothing is removed in the end, and the computed style goes stale either way.
void CQZ_CSSElementStyle::RemoveProperty(int32_t id)
{
    EditDeclarations().RemoveByID(id);
    DeclarationsChanged();
}

// Takes over `property`, and AddDeclaration may delete it at once, so the caller must not use it
// afterwards. Null is ignored.
void CQZ_CSSElementStyle::AddProperty(CQZ_CSSProperty* property)
{
    if (!property)
        return;
    property->SetOrigin(QZ_CSS_ORIGIN_ELEMENT);
    AddDeclaration(property);
    DeclarationsChanged();
}

namespace {

// Whether two declarations say the same thing: the same property, or the table's "cellspacing",
// which is read as cell-spacing and written from border-spacing.
bool SayTheSame(const CQZ_CSSProperty& one, const CQZ_CSSProperty& other)
{
    // Asked both ways round below, because either declaration may be the one from the attribute.
    const auto spacing = [](int32_t a, int32_t b) {
        return a == QZ_CSS_PROPERTY_CELL_SPACING && b == QZ_CSS_PROPERTY_BORDER_SPACING;
    };
    return one.IsSameProperty(other) || spacing(one.GetID(), other.GetID()) || spacing(other.GetID(), one.GetID());
}

} // namespace

// The element's own style wins over what its HTML attributes stand for, whichever comes first, and
// the two never stand side by side: a save writes an attribute beside the style it comes from, and
// reading both back must not declare the property twice. Declarations of one kind stay as they come.
void CQZ_CSSElementStyle::AddDeclaration(CQZ_CSSProperty* property)
{
    CQZ_CSSPropertyList& declarations = EditDeclarations();
    // Runs from the end so that RemoveAt leaves the indexes still to be visited unchanged. After
    // bgcolor="red", a style's background-color deletes the attribute's declaration and is added;
    // in the other order the new attribute declaration is deleted and the list stays as it was.
    // Marking the computed style stale is left to the callers.
    for (int32_t i = declarations.GetSize() - 1; i >= 0; --i) {
        CQZ_CSSProperty* other = declarations.GetProperty(i);
        if (property->IsFromHTMLAttribute() == other->IsFromHTMLAttribute() || !SayTheSame(*property, *other))
            continue;
        if (property->IsFromHTMLAttribute()) {
            delete property;
            return;
        }
        declarations.RemoveAt(i);
        delete other;
    }
    declarations.AddProperty(property);
}

// --- Import ------------------------------------------------------------------

void CQZ_CSSElementStyle::ImportHTMLAttributes(CQZ_HTMLTag& tag, const CQZ_ParserMessages& context)
{
    // Only these attributes are read for every tag; align, halign, width, height, cellspacing and
    // cellpadding stay on it until their own import methods are called. The style may come last
    // because AddDeclaration settles conflicts in either order.
    ImportAttribute(tag, context, kClearRow);
    ImportBgcolorAttribute(tag, context);
    ImportBackgroundAttribute(tag, context);
    ImportStyleAttribute(tag, context, kStyleAttribute);
}

void CQZ_CSSElementStyle::ImportStyleAttribute(CQZ_HTMLTag& tag, const CQZ_ParserMessages& context,
                                               const wchar_t* name)
{
    if (!name)
        name = kStyleAttribute;
    const wchar_t* found = tag.GetAttributeText(name);
    if (!found)
        return;
    CQZ_String text(found);
    if (text.IsEmpty()) {
        EditDeclarations().DeleteAll();
        tag.RemoveAttribute(name);
        DeclarationsChanged();
        return;
    }
    CQZ_CSSParser parser;
    parser.SetContext(context);
    CQZ_CSSRule rule;
    bool clean = parser.ParseDeclarations(text, rule);
    CQZ_CSSPropertyList& parsed = rule.GetDeclarations();
    for (int32_t i = 0; i < parsed.GetSize(); ++i)
        AddDeclaration(parsed.GetProperty(i));
    // Each parsed declaration is now in this element's list or deleted, so the rule must let go of
    // them before it is destroyed at the end of this method.
    parsed.SetSize(0);
    DeclarationsChanged();
    // A text that did not parse cleanly stays on the tag beside what could be read.
    if (clean)
        tag.RemoveAttribute(name);
}

void CQZ_CSSElementStyle::ImportBgcolorAttribute(CQZ_HTMLTag& tag, const CQZ_ParserMessages& context)
{
    ImportAttribute(tag, context, kBgcolorRow);
}

void CQZ_CSSElementStyle::ImportBackgroundAttribute(CQZ_HTMLTag& tag, const CQZ_ParserMessages& context)
{
    ImportAttribute(tag, context, kBackgroundRow);
}

void CQZ_CSSElementStyle::ImportAlignAttributes(CQZ_HTMLTag& tag, const CQZ_ParserMessages& context)
{
    // If a tag has both attributes, both text-align declarations are kept, halign's after align's,
    // since AddDeclaration only weighs attributes against the style.
    ImportAttribute(tag, context, kAlignRow);
    ImportAttribute(tag, context, kHalignRow);
}

void CQZ_CSSElementStyle::ImportWidthAttribute(CQZ_HTMLTag& tag, const CQZ_ParserMessages& context)
{
    ImportAttribute(tag, context, kWidthRow);
}

void CQZ_CSSElementStyle::ImportHeightAttribute(CQZ_HTMLTag& tag, const CQZ_ParserMessages& context)
{
    ImportAttribute(tag, context, kHeightRow);
}

void CQZ_CSSElementStyle::ImportCellspacingAttribute(CQZ_HTMLTag& tag, const CQZ_ParserMessages& context)
{
    ImportAttribute(tag, context, kCellspacingRow);
}

void CQZ_CSSElementStyle::ImportCellpaddingAttribute(CQZ_HTMLTag& tag, const CQZ_ParserMessages& context)
{
    ImportAttribute(tag, context, kCellpaddingRow);
}

// The attribute always leaves the tag; it becomes a declaration only when conversion is on.
void CQZ_CSSElementStyle::ImportAttribute(CQZ_HTMLTag& tag, const CQZ_ParserMessages& context, int32_t row)
{
    const QZ_PresentationalAttribute& entry = kPresentationalAttributes[row];
    // The value is detached, so this method owns it: each path below either deletes it or hands it
    // to AddConverted.
    CQZ_CSSValue* value = tag.DetachAttribute(entry.mAttribute);
    if (!value)
        return;
    if (!context.mConvertPresentationalAttributes) {
        delete value;
        return;
    }
    switch (entry.mConversion) {
    case Conversion::kParsedValue:
        ImportClear(context, value->GetText());
        delete value;
        return;
    case Conversion::kBackgroundImage:
        ImportBackground(context, value->GetText());
        delete value;
        return;
    case Conversion::kColor: {
        CQZ_String text = value->GetText();
        // So "ff0000" becomes "#ff0000", while "#fff", a known name such as "red" and an empty
        // text stay as they are. The empty test has to come before text[0] is read.
        if (!text.IsEmpty() && text[0] != L'#' && !QZ_LookupNamedColor(text))
            value->SetText(CQZ_String(L"#") += text);
        break;
    }
    case Conversion::kHTMLUnit:
        // The "units" attribute is only read and stays on the tag, so width and height imported
        // one after the other both see it.
        value->AddHTMLUnit(tag.GetAttributeText(kUnitsAttribute));
        break;
    case Conversion::kAsRead:
        break;
    }
    // These values are given an empty base URL; only clear and the background image are created
    // with the page's.
    AddConverted(entry.mProperty, CQZ_URL(), value);
}

void CQZ_CSSElementStyle::ImportClear(const CQZ_ParserMessages& context, const CQZ_String& text)
{
    CQZ_CSSProperty* property = QZ_CreateCSSProperty(kPresentationalAttributes[kClearRow].mProperty, context.mBaseURL);
    CQZ_CSSParser parser;
    parser.SetContext(context);
    parser.ParsePropertyValue(text, *property);
    // Has to be set before AddProperty, because AddDeclaration uses this mark to decide which
    // declaration wins.
    property->SetFromHTMLAttribute(true);
    AddProperty(property);
}

// A background of "tile.png" becomes url(tile.png) with the page's base URL, plus a repeat and a
// scroll declaration. Each is added separately, so a style that declares only its own
// background-repeat replaces just that one.
void CQZ_CSSElementStyle::ImportBackground(const CQZ_ParserMessages& context, const CQZ_String& text)
{
    auto* image = new CQZ_CSSValue(kURLFunction);
    image->AddArgumentText(text);
    AddConverted(kPresentationalAttributes[kBackgroundRow].mProperty, context.mBaseURL, image);
    AddConverted(L"background-repeat", CQZ_URL(), new CQZ_CSSValue(L"repeat"));
    AddConverted(L"background-attachment", CQZ_URL(), new CQZ_CSSValue(L"scroll"));
}

void CQZ_CSSElementStyle::AddConverted(const wchar_t* name, const CQZ_URL& baseURL, CQZ_CSSValue* value)
{
    CQZ_CSSProperty* property = QZ_CreateCSSProperty(name, baseURL);
    property->AddValue(value);
    property->SetFromHTMLAttribute(true);
    AddProperty(property);
}

// --- Export and the passes over the declarations -------------------------------

void CQZ_CSSElementStyle::ExportStyleAttribute(CQZ_ExportContext& context, const wchar_t* name) const
{
    if (GetDeclarations().GetSize() == 0)
        return;
    context.SetFlag(CQZ_ExportContext::kLineStarted, true);
    if (name) {
        context.Write(L" ");
        context.Write(name);
        context.Write(L" =\"");
    } else {
        context.Write(L" style=\"");
    }
    for (int32_t i = 0; i < GetDeclarations().GetSize(); ++i) {
        if (i > 0)
            context.Write(L" ");
        GetDeclarations().GetProperty(i)->ExportDeclaration(context, true);
    }
    context.Write(L"\"");
    context.SetFlag(CQZ_ExportContext::kLineStarted, true);
}

void CQZ_CSSElementStyle::ExportICFBegin(CQZ_ICFWriter& writer, int32_t passMask) const
{
    for (int32_t i = 0; i < GetDeclarations().GetSize(); ++i) {
        CQZ_CSSProperty* property = GetDeclarations().GetProperty(i);
        // A declaration is written if any of its pass bits is in the mask: pass 2 is written for
        // mask 3 and skipped for mask 1.
        if (property->GetICFPass() & passMask)
            property->ExportICFBegin(writer);
    }
}

void CQZ_CSSElementStyle::ExportICFEnd(CQZ_ICFWriter& writer) const
{
    // There is no mask here, so declarations that ExportICFBegin skipped get their end call too.
    for (int32_t i = 0; i < GetDeclarations().GetSize(); ++i)
        GetDeclarations().GetProperty(i)->ExportICFEnd(writer);
}

void CQZ_CSSElementStyle::FlushCaches(CQZ_FlushContext& context)
{
    for (int32_t i = 0; i < GetDeclarations().GetSize(); ++i)
        GetDeclarations().GetProperty(i)->FlushCaches(context);
}

void CQZ_CSSElementStyle::CollectResources(CQZ_SaveContext& context)
{
    for (int32_t i = 0; i < GetDeclarations().GetSize(); ++i)
        GetDeclarations().GetProperty(i)->CollectResources(context);
}

void CQZ_CSSElementStyle::ResolveURLs(CQZ_SaveContext& context)
{
    // Works on the current list without copying it first, which fits ShareDeclarations leaving a
    // list with a URL-valued declaration unshared.
    for (int32_t i = 0; i < GetDeclarations().GetSize(); ++i)
        GetDeclarations().GetProperty(i)->ResolveURLs(context);
    // The computed style keeps a background address of its own, which has to move with the
    // declarations. A held style is copied first, as other elements read it too, and only when the
    // address really moves, so the rest stay held.
    if (mComputed && mComputed->MovesBackground(context))
        OwnComputedStyle().ResolveBackgroundURL(context);
}
