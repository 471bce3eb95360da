// Style rules: selectors, declarations, weight, based-on expansion and export.
#include "QZ_CSSRule.h"

#include "QZ_CSSProperty.h"
#include "QZ_CSSPropertyFactory.h"
#include "QZ_CSSProperty_S_BasedOn.h"
#include "QZ_CSSStyleSheet.h"
#include "QZ_DocumentContext.h"
#include "QZ_ExportContext.h"
#include "QZ_SaveContext.h"
#include "QZ_Stream.h"
#include "QZ_UniqueID.h"

namespace {

// Pairs a list of selectors with a list of declarations, and builds, edits, compares, weighs and
// writes such rules. Selector edits empty mSelectorText, and GetSelectorText fills it again when
// next asked. Export writes the selectors and then the body, or hands over to ExportExpanded,
// which calls Export again on temporary copies of the based-on ancestors. Flat rules borrow their
// selector, so the rule they come from has to outlive them.
const wchar_t kBasedOnCopyCategory[] = L"based-on-style-copy";
const wchar_t kCategoryName[] = L"category";
// The weights are added up, not compared level by level: ten steps of document order count as much
// as one of link index, and a document order of 100 adds 1000, the same as one sheet level.
constexpr int64_t kImportantWeight = 10000;
constexpr int64_t kSheetLevelWeight = 1000;
constexpr int64_t kLinkIndexWeight = 100;
constexpr int64_t kDocumentOrderWeight = 10;

// Writes through an export context that maps no URL and reads the text back collapsed.
template <typename Write>
void ExportCollapsed(CQZ_DocumentContext* document, CQZ_String& out, Write write)
{
    // The context keeps pointers to the stream and the save context, so both are declared before
    // it and outlive it.
    CQZ_Stream stream;
    stream.OpenMemory();
    CQZ_SaveContext save;
    save.SetMode(CQZ_SaveContext::kModeAsWritten);
    save.SetFilter(CQZ_SaveContext::kFilterForgetResources);
    save.SetDocumentContext(document);
    CQZ_ExportContext context;
    context.SetStream(&stream);
    context.SetSaveContext(&save);
    if (document)
        context.SetBaseURL(document->GetBaseURL());
    write(context);
    // Writing leaves the position at the end, so the stream has to go back to its start before the
    // text can be read.
    stream.Rewind();
    stream.ReadCollapsed(out);
}

} // namespace

CQZ_CSSRule::CQZ_CSSRule() : CQZ_CSSRule(true) {}

CQZ_CSSRule::CQZ_CSSRule(bool owns)
    : mSelectors(owns), mDeclarations(owns), mHandle(CQZ_UniqueID().GetValue()), mDocumentOrder(0), mLinkIndex(0),
      mSheetLevel(0)
{
}

CQZ_CSSRule::CQZ_CSSRule(const CQZ_CSSRule& other)
    : CQZ_Exportable(), mSelectorText(other.mSelectorText), mDeclarations(other.mDeclarations),
      mHandle(CQZ_UniqueID().GetValue()), mDocumentOrder(other.mDocumentOrder), mLinkIndex(other.mLinkIndex),
      mSheetLevel(other.mSheetLevel)
{
    // mSelectors is not in the initialiser list and so starts as an owning array, which makes
    // AppendCopies clone. Even the copy of a flat rule therefore owns its selectors.
    mSelectors.AppendCopies(other.mSelectors);
}

CQZ_CSSRule::~CQZ_CSSRule() = default;

CQZ_CSSRule* CQZ_CSSRule::ConstructFromSimpleSelector(const CQZ_CSSSimpleSelector& simple,
                                                      const CQZ_CSSPropertyList& list)
{
    auto* rule = new CQZ_CSSRule;
    // The new selector owns the step it is given, so it gets a clone and the caller keeps its own.
    rule->AddSelector(CQZ_CSSSelector::ConstructFromSimpleSelector(simple.Clone()));
    rule->mDeclarations = list;
    return rule;
}

CQZ_CSSRule* CQZ_CSSRule::ConstructFromSelector(const CQZ_CSSSelector& selector)
{
    auto* rule = new CQZ_CSSRule;
    rule->AddSelector(selector.Clone());
    return rule;
}

CQZ_CSSRule* CQZ_CSSRule::ConstructFlat(const CQZ_CSSRule& rule, CQZ_CSSSelector* selector, int32_t documentOrder)
{
    // Passing false makes the lists non-owning, so deleting the flat rule leaves the selector to
    // its owner. Link index and sheet level stay 0 here and must be set before GetWeight can count
    // them.
    auto* flat = new CQZ_CSSRule(false);
    flat->AddSelector(selector);
    flat->mDeclarations = rule.mDeclarations;
    flat->mDocumentOrder = documentOrder;
    return flat;
}

void CQZ_CSSRule::AddSelector(CQZ_CSSSelector* selector)
{
    mSelectors.AddSelector(selector);
    mSelectorText.Empty();
}

void CQZ_CSSRule::TakeSelectors(CQZ_CSSSelectorArray& selectors)
{
    mSelectors.TakeAllFrom(selectors);
    mSelectorText.Empty();
}

void CQZ_CSSRule::SetSelector(CQZ_CSSSelector* selector)
{
    mSelectors.RemoveAll();
    AddSelector(selector);
}

void CQZ_CSSRule::SetSelectorElement(const wchar_t* element)
{
    if (element)
        SetSelector(CQZ_CSSSelector::ConstructFromElement(element));
}

void CQZ_CSSRule::SetSelectorDescendant(const wchar_t* ancestor, const wchar_t* element)
{
    if (!ancestor || !element)
        return;
    // The order of the steps matters, as the last one is the subject: with "ul" and "li" the chain
    // is ul, then li, and it matches an li inside a ul.
    auto* selector = CQZ_CSSSelector::ConstructFromElement(ancestor);
    selector->Append(CQZ_CSSSimpleSelector::ConstructFromElement(element));
    SetSelector(selector);
}

void CQZ_CSSRule::SetSelectorNames(const wchar_t* element, const wchar_t* className, const wchar_t* pseudoClass)
{
    // With a null name ConstructFromNames would return a chain without steps, which would then
    // replace the current selectors. The test keeps them instead.
    if (element && className && pseudoClass)
        SetSelector(CQZ_CSSSelector::ConstructFromNames(element, className, pseudoClass));
}

void CQZ_CSSRule::CopySelectors(const CQZ_CSSRule& other)
{
    // Without this test a rule copied onto itself would lose its selectors in RemoveAll before
    // they could be read.
    if (this == &other)
        return;
    mSelectors.RemoveAll();
    mSelectors.AppendCopies(other.mSelectors);
    mSelectorText.Empty();
}

const CQZ_String& CQZ_CSSRule::GetSelectorText() const
{
    // An empty text doubles as the mark for "not written yet", so a rule without selectors goes
    // through the writing at each call.
    if (mSelectorText.IsEmpty())
        WriteSelectorText(mSelectorText);
    return mSelectorText;
}

// A rule's own selectors keep their texts; a flat rule only reads the selector it borrows.
void CQZ_CSSRule::WriteSelectorText(CQZ_String& out) const
{
    out.Empty();
    CQZ_String borrowed;
    for (int32_t i = 0; i < mSelectors.GetSize(); ++i) {
        if (i > 0)
            out += L", ";
        if (mSelectors.OwnsElements()) {
            out += mSelectors.GetSelector(i)->GetText();
            continue;
        }
        // GetText would store its result in the selector, which belongs to another rule here.
        // WriteText replaces the whole content of the local string, so one string serves each turn
        // of the loop.
        mSelectors.GetSelector(i)->WriteText(borrowed);
        out += borrowed;
    }
}

void CQZ_CSSRule::GetExportedSelectorText(CQZ_DocumentContext& context, CQZ_String& out)
{
    ExportCollapsed(&context, out, [this](CQZ_ExportContext& export_) { ExportSelectors(export_); });
}

CQZ_CSSSimpleSelector* CQZ_CSSRule::GetLastSubject() const
{
    // The result is null for a rule without selectors and also when the last selector has no
    // steps.
    int32_t count = mSelectors.GetSize();
    return count > 0 ? mSelectors.GetSelector(count - 1)->GetSubject() : nullptr;
}

const wchar_t* CQZ_CSSRule::GetClassName() const
{
    // Only subjects are looked at: for "p.note b" the class sits on an earlier step and is passed
    // over. The first subject with a class decides.
    for (int32_t i = 0; i < mSelectors.GetSize(); ++i) {
        const CQZ_CSSSimpleSelector* subject = mSelectors.GetSelector(i)->GetSubject();
        if (subject && !subject->GetClass().IsEmpty())
            return subject->GetClass();
    }
    return nullptr;
}

bool CQZ_CSSRule::HasPseudoClass(const wchar_t* text) const
{
    return text && mSelectors.GetSize() > 0 && mSelectors.GetSelector(0)->HasPseudoClass(text);
}

bool CQZ_CSSRule::Matches(const CQZ_CSSSelector& path) const
{
    // Only the first selector is tried, which is the whole list for a flat rule. A rule with more
    // selectors does not match through its later ones.
    return mSelectors.GetSize() > 0 && mSelectors.GetSelector(0)->Matches(path);
}

bool CQZ_CSSRule::Equals(const CQZ_CSSRule& other) const
{
    // Selectors are compared position by position, so "h1, h2" does not equal "h2, h1".
    // Declarations play no part.
    if (mSelectors.GetSize() != other.mSelectors.GetSize())
        return false;
    for (int32_t i = 0; i < mSelectors.GetSize(); ++i)
        if (!mSelectors.GetSelector(i)->Equals(*other.mSelectors.GetSelector(i)))
            return false;
    return true;
}

bool CQZ_CSSRule::IsComplex() const
{
    // Both "h1, h2" and "ul li" are complex; a lone "p" is not, nor is a rule without selectors.
    return mSelectors.GetSize() >= 2 || (mSelectors.GetSize() == 1 && mSelectors.GetSelector(0)->GetCount() > 1);
}

CQZ_CSSProperty* CQZ_CSSRule::FindProperty(QZ_CSSPropertyID id) const
{
    return mDeclarations.FindByID(id);
}

void CQZ_CSSRule::MergeProperties(CQZ_CSSPropertyList& list)
{
    mDeclarations.MoveFrom(list);
    mSelectorText.Empty();
}

void CQZ_CSSRule::TakeEarlierDeclarations(CQZ_CSSRule& earlier)
{
    CQZ_CSSPropertyList& taken = earlier.mDeclarations;
    // Overridden declarations go first, so that only those still in effect are moved. Walking
    // backwards while inserting at 0 keeps their order: earlier [a, b] and own [c] become [b, c]
    // and then [a, b, c]. The earlier list is emptied after the loop, which still reads it.
    taken.RemoveOverridden(mDeclarations);
    for (int32_t i = taken.GetSize() - 1; i >= 0; --i)
        mDeclarations.InsertOneAt(0, taken.GetProperty(i));
    taken.SetSize(0);
    mSelectorText.Empty();
}

bool CQZ_CSSRule::HasLayoutProperty() const
{
    return mDeclarations.HasLayoutProperty();
}

void CQZ_CSSRule::SetOrigin(QZ_CSSPropertyOrigin origin)
{
    mDeclarations.SetOrigin(origin);
}

const wchar_t* CQZ_CSSRule::GetBasedOn() const
{
    // dynamic_cast passes null through, so one test covers both a missing property and one of
    // another type.
    auto* basedOn = dynamic_cast<CQZ_CSSProperty_S_BasedOn*>(FindProperty(QZ_CSS_PROPERTY_BASED_ON));
    return basedOn ? basedOn->GetBasedOn() : nullptr;
}

const wchar_t* CQZ_CSSRule::GetCategory() const
{
    auto* category = dynamic_cast<CQZ_CSSProperty_S_Category*>(FindProperty(QZ_CSS_PROPERTY_CATEGORY));
    return category ? category->GetCategory().GetText() : nullptr;
}

bool CQZ_CSSRule::HasCategory(const wchar_t* text) const
{
    const wchar_t* category = GetCategory();
    return text && category && CQZ_String(category).EqualNoCase(text);
}

bool CQZ_CSSRule::IsBasedOnCopy() const
{
    return HasCategory(kBasedOnCopyCategory);
}

void CQZ_CSSRule::SetBasedOnCopy()
{
    if (IsBasedOnCopy())
        return;
    // With based-on gone and the category set, Export takes the plain path for this rule and does
    // not expand it again.
    mDeclarations.RemoveByID(QZ_CSS_PROPERTY_CAPTION);
    mDeclarations.RemoveByID(QZ_CSS_PROPERTY_BASED_ON);
    CQZ_CSSProperty* category = QZ_CreateCSSProperty(kCategoryName, CQZ_URL());
    category->AddValueText(kBasedOnCopyCategory);
    mDeclarations.AddProperty(category);
}

void CQZ_CSSRule::FlushCaches(CQZ_FlushContext& context)
{
    for (int32_t i = 0; i < mDeclarations.GetSize(); ++i)
        mDeclarations.GetProperty(i)->FlushCaches(context);
}

void CQZ_CSSRule::CollectResources(CQZ_SaveContext& save)
{
    for (int32_t i = 0; i < mDeclarations.GetSize(); ++i)
        mDeclarations.GetProperty(i)->CollectResources(save);
}

int32_t CQZ_CSSRule::ResolveURLs(CQZ_SaveContext& save)
{
    int32_t result = 0;
    for (int32_t i = 0; i < mDeclarations.GetSize(); ++i)
        result = mDeclarations.GetProperty(i)->ResolveURLs(save);
    return result;
}

void CQZ_CSSRule::GetCollapsedDeclarationsText(CQZ_DocumentContext& context, const CQZ_CSSPropertyList& declarations,
                                               CQZ_String& out)
{
    ExportCollapsed(&context, out, [&declarations](CQZ_ExportContext& export_) {
        declarations.ExportDeclarations(export_, false);
    });
}

int32_t CQZ_CSSRule::GetWeight() const
{
    // Each important declaration adds 10000. One of them with sheet level 1, link index 2 and
    // document order 3 gives 10000 + 1000 + 200 + 30 = 11230, plus the specificity of every
    // selector. The sum is kept in 64 bits so that it can pass the 32-bit limit before it is
    // clamped.
    int64_t weight = 0;
    for (int32_t i = 0; i < mDeclarations.GetSize(); ++i)
        if (mDeclarations.GetProperty(i)->IsImportant())
            weight += kImportantWeight;
    weight += kSheetLevelWeight * mSheetLevel + kLinkIndexWeight * mLinkIndex + kDocumentOrderWeight * mDocumentOrder;
    for (int32_t i = 0; i < mSelectors.GetSize(); ++i)
        weight += mSelectors.GetSelector(i)->GetSpecificity();
    return QZ_ClampWeight(weight);
}

void CQZ_CSSRule::Export(CQZ_ExportContext& context)
{
    // Expansion needs the flag, a current sheet to search and a based-on value. The last condition
    // ends the recursion, because ExportExpanded calls Export on its marked copies.
    bool expand = context.HasFlag(CQZ_ExportContext::kExpandBasedOn) && context.GetCurrentStyleSheet() &&
                  GetBasedOn() && !IsBasedOnCopy();
    if (expand && ExportExpanded(context))
        return;
    ExportSelectors(context);
    ExportBody(context);
}

// The ancestors come first, as copies under this rule's selectors, so that a reader that knows
// nothing of "based-on" still gets the whole style.
bool CQZ_CSSRule::ExportExpanded(CQZ_ExportContext& context)
{
    // The chain only borrows the rules it lists, while the copies below are owned and freed on
    // return. An empty chain returns false before anything is written, so Export can still write
    // the rule plainly.
    CQZ_CSSRuleArray chain(false);
    context.GetCurrentStyleSheet()->GetBasedOnChain(*this, chain);
    if (chain.GetSize() == 0)
        return false;
    CQZ_String basedOn(L"Based on ");
    CQZ_CSSRuleArray copies;
    for (int32_t i = 0; i < chain.GetSize(); ++i) {
        if (i > 0)
            basedOn += L", ";
        basedOn += chain.GetRule(i)->GetSelectorText();
        auto* copy = new CQZ_CSSRule(*chain.GetRule(i));
        // The copy keeps the ancestor's declarations but applies to whatever this rule selects.
        // The banner text above is taken from the ancestor's own selectors.
        copy->CopySelectors(*this);
        copy->SetBasedOnCopy();
        copies.AddRule(copy);
    }
    CQZ_String title;
    title.Format(L"Style %s", GetSelectorText().GetText());
    context.NewLine();
    context.WriteCSSBanner(title);
    context.WriteCSSBanner(basedOn);
    context.NewLine();
    // A chain [A, B] is written as B, A and then this rule. At equal specificity the later CSS
    // rule wins, so among normal declarations A overrides B and this rule overrides both.
    for (int32_t i = copies.GetSize() - 1; i >= 0; --i) {
        copies.GetRule(i)->Export(context);
        context.NewLine();
        context.NewLine();
    }
    ExportSelectors(context);
    ExportBody(context);
    context.NewLine();
    context.NewLine();
    context.WriteCSSBanner(L"End Style");
    context.NewLine();
    return true;
}

void CQZ_CSSRule::ExportSelectors(CQZ_ExportContext& context)
{
    for (int32_t i = 0; i < mSelectors.GetSize(); ++i) {
        if (i > 0) {
            context.Write(L",");
            context.NewLine();
        }
        mSelectors.GetSelector(i)->Export(context);
    }
    context.SetFlag(CQZ_ExportContext::kLineStarted, true);
}

void CQZ_CSSRule::ExportDeclarations(CQZ_ExportContext& context, bool single)
{
    mDeclarations.ExportDeclarations(context, single);
}

void CQZ_CSSRule::ExportBody(CQZ_ExportContext& context)
{
    context.Write(L" {");
    context.SetIndentLevel(context.GetIndentLevel() + 1);
    ExportDeclarations(context, false);
    // The level drops before the last line begins, so the closing brace belongs to the outer level
    // and the context gets back the level it came with.
    context.SetIndentLevel(context.GetIndentLevel() - 1);
    context.NewLine();
    context.Write(L"}");
}

void CQZ_CSSRule::ExportToText(CQZ_Stream& stream, CQZ_CSSStyleSheet* sheet)
{
    // Output starts at the beginning of the stream, and the position is left where writing ends. A
    // null sheet rules out based-on expansion in Export.
    stream.Rewind();
    CQZ_SaveContext save;
    save.SetMode(CQZ_SaveContext::kModeAsWritten);
    save.SetFilter(CQZ_SaveContext::kFilterForgetResources);
    CQZ_ExportContext context;
    context.SetStream(&stream);
    context.SetSaveContext(&save);
    context.SetCurrentStyleSheet(sheet);
    Export(context);
}

void CQZ_CSSRuleArray::CopyFrom(const CQZ_CSSRuleArray& other)
{
    if (this == &other)
        return;
    RemoveAll();
    // This array's ownership decides, not the other's. Copies get new handles, while borrowed
    // rules must outlive this array.
    for (int32_t i = 0; i < other.GetSize(); ++i)
        AddRule(OwnsElements() ? new CQZ_CSSRule(*other.GetRule(i)) : other.GetRule(i));
}
