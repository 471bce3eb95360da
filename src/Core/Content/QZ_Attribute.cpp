// CQZ_Attribute: the kind table and factory, tags, merging, flags and the kinds' answers.
#include "QZ_Attribute.h"

#include <array>
#include <utility>

#include "QZ_Attribute_S_Link.h"
#include "QZ_ContentNotification.h"
#include "QZ_Content_S_Paragraph.h"
#include "QZ_ContentRange.h"
#include "QZ_CSSValue.h"
#include "QZ_HTMLTag.h"
#include "QZ_ParserMessages.h"
#include "QZ_SharedRunStyleTable.h"
#include "QZ_SharedTagTable.h"
#include "QZ_String.h"

// Only 64-bit builds are measured; with other pointer sizes the first operand makes the check
// pass. A field added to the base class must still fit within the 32 bytes.
static_assert(sizeof(void*) != 8 || (sizeof(CQZ_Attribute) <= 32 && sizeof(CQZ_Attribute_S_Generic) <= 32),
              "a run outgrows its pool block");

namespace {

// Rows are looked up by type code, never by tag name: "font" stands in two rows, so a tag name
// alone does not settle the kind.
constexpr SQZ_AttributeKindRow kAttributeKinds[] = {
    {CQZ_Attribute::kTypeLink, L"a", L"Attribute"},
    {CQZ_Attribute::kTypeBold, L"b", L"Bold"},
    {CQZ_Attribute::kTypeFontSize, L"font", L"Font Size"},
    {CQZ_Attribute::kTypeFont, L"font", L"Font"},
    {CQZ_Attribute::kTypeHidden, L"hidden", L"Hidden"},
    {CQZ_Attribute::kTypeOverline, L"o", L"Overline"},
    {CQZ_Attribute::kTypeStrikethrough, L"strike", L"Strikethrough"},
    {CQZ_Attribute::kTypeUnderline, L"u", L"Underline"},
    {CQZ_Attribute::kTypeBox, L"box", L"Box"},
    {CQZ_Attribute::kTypeBlink, L"blink", L"Attribute"},
    {CQZ_Attribute::kTypeSpan, L"span", L"Attribute"},
    {CQZ_Attribute::kTypeBackground, L"bg", L"Attribute"},
};

constexpr int32_t kAttributeKindCount = static_cast<int32_t>(sizeof(kAttributeKinds) / sizeof(kAttributeKinds[0]));

constexpr const wchar_t* kUnknownTagName = L"unknown";
constexpr const wchar_t* kIgnoredWordAttribute = L"ignored-word";
constexpr const wchar_t* kTOCPrefixAttribute = L"toc-prefix";
constexpr const wchar_t* kVariableClass = L"variable";

// A parse's codes are small (the tag table's): each below this count has a class.
constexpr int32_t kGenericClassCount = 64;

// Expands the codes 0 to kGenericClassCount - 1 into one creator each, in order, so that the
// creator at index 40 makes the class whose GetType answers 40. The array index is therefore the
// type code itself.
template <int32_t... kCodes>
constexpr std::array<CQZ_Attribute* (*)(), sizeof...(kCodes)> MakeGenericCreators(std::integer_sequence<int32_t, kCodes...>)
{
    return {{&TQZ_Attribute_S_Coded<kCodes>::Create...}};
}

constexpr auto kGenericCreators = MakeGenericCreators(std::make_integer_sequence<int32_t, kGenericClassCount>());

// Code 63 still comes from the creator array; 64 and negative codes would index outside it, so
// they get the class that stores its code in a field.
CQZ_Attribute* CreateGenericAttribute(int32_t type)
{
    if (type >= 0 && type < kGenericClassCount)
        return kGenericCreators[static_cast<size_t>(type)]();
    return new CQZ_Attribute_S_StoredCode(type);
}

// A link's selector leaves out its id (see WriteTagID), so the id, which may be held in 8 bits, is not
// read: a page gives most of its ids to links.
void SetLinkSelector(const CQZ_HTMLTag& tag, CQZ_CSSHeldSelector& selector)
{
    const CQZ_String* className = tag.FindAttributeText(CQZ_HTMLTag::kClassAttribute);
    selector.SetNames(tag.GetName(), className ? *className : CQZ_String(), CQZ_String());
}

} // namespace

int32_t QZ_GetAttributeKindCount()
{
    return kAttributeKindCount;
}

// The index is not checked: callers must keep it from 0 to QZ_GetAttributeKindCount() - 1.
const SQZ_AttributeKindRow& QZ_GetAttributeKindAt(int32_t index)
{
    return kAttributeKinds[index];
}

const SQZ_AttributeKindRow* QZ_FindAttributeKind(int32_t type)
{
    for (const SQZ_AttributeKindRow& row : kAttributeKinds) {
        if (row.type == type)
            return &row;
    }
    return nullptr;
}

// A kind needs a case here as well as its table row. With the row alone it would fall to the
// generic classes, which answer the right code and names but none of the kind's own overrides.
CQZ_Attribute* QZ_CreateAttribute(int32_t type)
{
    switch (type) {
    case CQZ_Attribute::kTypeLink: return new CQZ_Attribute_S_Link;
    case CQZ_Attribute::kTypeBold: return new CQZ_Attribute_S_Bold;
    case CQZ_Attribute::kTypeFontSize: return new CQZ_Attribute_S_FontSize;
    case CQZ_Attribute::kTypeFont: return new CQZ_Attribute_S_Font;
    case CQZ_Attribute::kTypeHidden: return new CQZ_Attribute_S_Hidden;
    case CQZ_Attribute::kTypeOverline: return new CQZ_Attribute_S_Overline;
    case CQZ_Attribute::kTypeStrikethrough: return new CQZ_Attribute_S_Strikethrough;
    case CQZ_Attribute::kTypeUnderline: return new CQZ_Attribute_S_Underline;
    case CQZ_Attribute::kTypeBox: return new CQZ_Attribute_S_Box;
    case CQZ_Attribute::kTypeBlink: return new CQZ_Attribute_S_Blink;
    case CQZ_Attribute::kTypeSpan: return new CQZ_Attribute_S_Span;
    case CQZ_Attribute::kTypeBackground: return new CQZ_Attribute_S_Background;
    default: return CreateGenericAttribute(type);
    }
}

CQZ_Attribute::CQZ_Attribute() : mStart(0), mOpen(0), mEnd(0)
{
}

// Tag and style are shared with the source until one of the two runs edits them. The end is copied
// as a plain position through GetEnd, so a copy of a run that follows its list's end stays where
// it is when that end moves on.
CQZ_Attribute::CQZ_Attribute(const CQZ_Attribute& other)
    : CQZ_CloneableExportable(), mTag(other.mTag), mStyle(other.mStyle), mStart(other.mStart), mOpen(other.mOpen),
      mEnd(other.GetEnd())
{
}

CQZ_Attribute::~CQZ_Attribute() = default;

CQZ_Attribute* CQZ_Attribute::Clone() const
{
    return new CQZ_Attribute(*this);
}

// Code 0 has no table row, so a plain base run answers "unknown" as its tag name and "Attribute"
// as its display name.
int32_t CQZ_Attribute::GetType() const
{
    return 0;
}

const wchar_t* CQZ_Attribute::GetDefaultTagName() const
{
    const SQZ_AttributeKindRow* row = QZ_FindAttributeKind(GetType());
    return row ? row->tagName : kUnknownTagName;
}

const wchar_t* CQZ_Attribute::GetDisplayName()
{
    const SQZ_AttributeKindRow* row = QZ_FindAttributeKind(GetType());
    return row ? row->displayName : kAttributeDisplayName;
}

// The first call gives a tagless run a tag of its default name, after which it no longer merges
// with tagless runs. The style's selector is not rebuilt: after changing the tag's name or class
// through this reference, call ApplyTag.
CQZ_HTMLTag& CQZ_Attribute::GetTag()
{
    if (!mTag)
        mTag.Reset(new CQZ_HTMLTag(GetDefaultTagName()));
    return *mTag.Edit();
}

void CQZ_Attribute::AttachTag(CQZ_HTMLTag* tag)
{
    AttachTag(CQZ_SharedTag(tag));
}

void CQZ_Attribute::AttachTag(CQZ_SharedTag tag)
{
    // A run keeps the tag it already has: the new one is not stored and the style stays as it was.
    if (mTag)
        return;
    mTag = std::move(tag);
    ApplyTag();
}

// Runs repeat uncommon tags too (a page's links to one target): any spelling may be kept.
bool CQZ_Attribute::ShareTag(CQZ_SharedTagTable& table)
{
    return table.ShareRunTag(mTag);
}

void CQZ_Attribute::ShareStyle(CQZ_SharedRunStyleTable& table)
{
    table.Share(mStyle);
}

// The attributes are read before the style is built: a run without declarations of its own holds the
// style kept for its tag, or for its tag's selector, and builds none: most of a page's runs are spelt
// like another, and a style made only to be dropped cost more than the rest of the run's sharing.
void CQZ_Attribute::TakeParsedTag(CQZ_SharedTag tag, CQZ_ParserMessages& parser)
{
    mTag = std::move(tag);
    // Must come before the test of mStyle.Has() below, because imported attributes can put
    // declarations into the style, and such a run may not take a style kept for its tag or
    // selector alone.
    ImportAttributes(parser);
    const bool keptBefore = parser.moSharedTags && ShareTag(*parser.moSharedTags);
    CQZ_SharedRunStyleTable* styles = parser.moSharedRunStyles;
    // The plain way: the selector is built from the tag first, and only then is the finished style
    // offered to the table.
    if (!mTag || !styles || mStyle.Has()) {
        if (mTag)
            ApplyTag();
        if (styles)
            styles->Share(mStyle);
        return;
    }
    // The quickest way out: a tag the table already kept may have a style tied to it, and then no
    // selector is built at all.
    if (keptBefore && styles->FindForTag(mTag, mStyle))
        return;
    CQZ_CSSHeldSelector selector;
    if (GetType() == kTypeLink)
        SetLinkSelector(*mTag.Get(), selector);
    else
        selector.SetFromElement(*mTag.Get());
    // A style found here is left untouched, since editing it would give this run a copy of its own
    // and undo the sharing. Only when none is found does the run build one from the selector.
    const bool found = styles->FindForSelector(selector.Get(), mStyle);
    if (!found) {
        mStyle.Edit().SetHeldSelector(selector);
        InvalidateStyle();
    }
    // Ties the style to the kept tag, so that a later run with the same tag can return at
    // FindForTag.
    if (keptBefore)
        styles->ShareForTag(mStyle, mTag);
    else if (!found)
        styles->Share(mStyle);
}

// For a link whose step is a.note and whose tag has the id "top", `out` becomes a.note#top. On
// false `out` is not written, so the caller must go on with `step`.
bool CQZ_Attribute::WriteTagID(const CQZ_CSSSimpleSelector& step, CQZ_CSSSimpleSelector& out) const
{
    if (!mTag || !step.GetID().IsEmpty() || GetType() != kTypeLink)
        return false;
    CQZ_String id;
    if (!mTag->CopyAttributeText(CQZ_HTMLTag::kIDAttribute, id) || id.IsEmpty())
        return false;
    out = step;
    out.SetID(id.GetText());
    return true;
}

// Edit makes the style the run's own, so any sharing has to be done after this call. The style is
// invalidated last, once the new selector is in place.
void CQZ_Attribute::ApplyTag()
{
    CQZ_CSSElementStyle& style = mStyle.Edit();
    if (mTag)
        style.SetSelectorFromElement(mTag.Get());
    else
        style.SetSelectorNames(GetDefaultTagName());
    InvalidateStyle();
}

void CQZ_Attribute::StopFollowing()
{
    // A followed end is stored complemented: number 3 is held as -4, and GetEnd looks up ~-4 = 3.
    // For an end of 0 or more GetEnd returns mEnd itself, so a second call changes nothing.
    mEnd = GetEnd();
}

// Overwriting mEnd also stops any following. The end must not be negative, or GetEnd would take it
// for a followed end's number; the start has to fit its signed 31-bit field.
void CQZ_Attribute::SetBounds(int32_t start, int32_t end)
{
    mStart = start;
    mEnd = end;
}

void CQZ_Attribute::SetOpen(bool on)
{
    StopFollowing();
    mOpen = on ? 1 : 0;
}

const wchar_t* CQZ_Attribute::GetAttributeText(const wchar_t* name) const
{
    return mTag ? mTag->GetAttributeText(name) : nullptr;
}

bool CQZ_Attribute::HasNonEmptyAttribute(const wchar_t* name) const
{
    return mTag && mTag->HasNonEmptyAttribute(name);
}

bool CQZ_Attribute::CopyAttributeText(const wchar_t* name, CQZ_String& text) const
{
    return mTag && mTag->CopyAttributeText(name, text);
}

const wchar_t* CQZ_Attribute::GetClassName() const
{
    return GetAttributeText(CQZ_HTMLTag::kClassAttribute);
}

// Equal bounds count as contained, so two separate runs of one type at 2 to 8 contain each other.
// A run never contains itself.
bool CQZ_Attribute::Contains(const CQZ_Attribute& other) const
{
    return &other != this && other.GetType() == GetType() && other.GetStart() >= GetStart() && other.GetEnd() <= GetEnd();
}

bool CQZ_Attribute::HasFormatting() const
{
    return GetElementStyle().GetDeclarations().GetSize() > 0 || (mTag && mTag->GetAttributeCount() > 0);
}

bool CQZ_Attribute::IsVariable() const
{
    // Compared through the tag's own text: the parser asks for every span it imports.
    const CQZ_String* className = GetType() == kTypeSpan && mTag ? mTag->FindAttributeText(CQZ_HTMLTag::kClassAttribute) : nullptr;
    // The whole class text is compared, ignoring case: "Variable" matches, while a list of classes
    // such as "variable big" does not.
    return className && className->EqualNoCase(kVariableClass);
}

bool CQZ_Attribute::IsIgnoredWord() const
{
    return mTag && GetType() == kTypeSpan && mTag->GetAttributeFlag(kIgnoredWordAttribute);
}

// Setting the mark creates a tag when there is none. Clearing it edits the tag only if the
// attribute is present, so a shared tag is not edited for nothing.
void CQZ_Attribute::SetIgnoredWord(bool on)
{
    if (on)
        GetTag().SetAttributeFlag(kIgnoredWordAttribute, true);
    else if (mTag && mTag->HasAttribute(kIgnoredWordAttribute))
        mTag.Edit()->RemoveAttribute(kIgnoredWordAttribute);
}

// Two variables or two ignored words are separate marks and merge only when one holds the other.
bool CQZ_Attribute::CanMergeWith(const CQZ_Attribute& other) const
{
    if (&other == this || other.GetType() != GetType())
        return false;
    // Runs that touch may merge: 0 to 4 and 4 to 7 pass, 0 to 4 and 5 to 7 do not.
    if (GetEnd() < other.GetStart() || other.GetEnd() < GetStart())
        return false;
    if (!mTag != !other.mTag)
        return false;
    if (mTag && !mTag->IsEqual(*other.mTag.Get()))
        return false;
    // Two ignored words at 0 to 4 and 4 to 7 stay apart although their tags are equal, while 0 to
    // 7 and 2 to 5 merge. This answer is final: the styles are not compared.
    if ((IsVariable() && other.IsVariable()) || (IsIgnoredWord() && other.IsIgnoredWord()))
        return Contains(other) || other.Contains(*this);
    return GetElementStyle().Equals(other.GetElementStyle());
}

// A renamed class reads the run's presentational attributes again in the notification's context.
void CQZ_Attribute::Notify(CQZ_ContentNotification& notification)
{
    // The tag is only read here, so a run the notification does not concern leaves before its tag
    // is edited.
    if (!mTag || !mTag->ReadClassNotification(notification))
        return;
    mTag.Edit()->HandleClassNotification(notification);
    CQZ_ParserMessages messages;
    notification.FillParseContext(messages);
    ImportAttributes(messages);
    ApplyTag();
}

bool CQZ_Attribute::ExportAttributeHook(CQZ_ExportContext&, const CQZ_String&, const CQZ_String&)
{
    return false;
}

void CQZ_Attribute::GetRange(CQZ_Content_S_Paragraph& paragraph, CQZ_ContentRange& range) const
{
    CQZ_IntArray path;
    paragraph.GetPath(path);
    GetRange(path, range);
}

// The end is read through GetEnd, because mEnd is negative while the run follows its list's end.
void CQZ_Attribute::GetRange(const CQZ_IntArray& paragraphPath, CQZ_ContentRange& range) const
{
    CQZ_IntArray anchor;
    CQZ_IntArray focus;
    anchor.AssignWithLast(paragraphPath, mStart);
    focus.AssignWithLast(paragraphPath, GetEnd());
    range.Set(std::move(anchor), std::move(focus));
}

CQZ_String CQZ_Attribute::GetText(const CQZ_Content_S_Paragraph& paragraph) const
{
    CQZ_String text;
    const CQZ_TextBuffer& characters = paragraph.GetText();
    // The second bound clips a run that reaches past the text: 3 to 9 over six characters gives
    // characters 3, 4 and 5.
    for (int32_t i = mStart; i < GetEnd() && i < characters.GetSize(); ++i)
        text += static_cast<wchar_t>(characters[i]);
    return text;
}

// The order decides for a span with several marks: one that is both a variable and an ignored word
// is shown as "Variable".
const wchar_t* CQZ_Attribute_S_Span::GetDisplayName()
{
    if (IsVariable())
        return L"Variable";
    if (IsIgnoredWord())
        return L"Ignored Word";
    if (HasTag() && GetTagObject()->GetAttributeFlag(kTOCPrefixAttribute))
        return L"TOC Prefix";
    return kAttributeDisplayName;
}

// Without a tag the base class looks up the code, which gives "unknown" for codes outside the kind
// table. GetTag would then create a tag of that name, and this method answers it from the tag
// afterwards.
const wchar_t* CQZ_Attribute_S_Generic::GetDefaultTagName() const
{
    return HasTag() ? GetTagObject()->GetName().GetText() : CQZ_Attribute::GetDefaultTagName();
}
