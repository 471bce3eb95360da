// The style sheet's cascade: flat rules, gathering linked sheets, the weight sort and style queries.
#include "QZ_CSSStyleSheet.h"

#include <algorithm>
#include <cwchar>
#include <unordered_set>
#include <vector>

#include "QZ_CSSNamedIDs.h"
#include "QZ_CSSPropertyLocation.h"
#include "QZ_CSSStyleSheetCache.h"

namespace {

// Appends to a list the class names it lacks, exact case, in their first order. A large sheet names
// thousands of classes in tens of thousands of steps: a search of the list for each step made the
// gathering take the square of the names. The set points at the texts of the list's items, which
// stay put while it grows.
class CClassNameSet
{
public:
    explicit CClassNameSet(CQZ_StringList& list) : mList(list)
    {
        for (int32_t i = 0; i < list.GetSize(); ++i)
            mListed.insert(list.GetText(i).GetText());
    }

    void Add(const CQZ_String& name)
    {
        if (mListed.count(name.GetText()) == 0)
            mListed.insert(mList.Add(name)->mText.GetText());
    }
    void AddAll(const CQZ_StringList& names)
    {
        for (int32_t i = 0; i < names.GetSize(); ++i)
            Add(names.GetText(i));
    }

private:
    struct SHash
    {
        size_t operator()(const wchar_t* text) const { return QZ_HashText(text); }
    };
    struct SEqual
    {
        bool operator()(const wchar_t* a, const wchar_t* b) const { return std::wcscmp(a, b) == 0; }
    };

    CQZ_StringList& mList;
    std::unordered_set<const wchar_t*, SHash, SEqual> mListed;
};

const wchar_t kLockLocation[] = L"<unknown file>";
const wchar_t kFirstLetter[] = L"first-letter";
const wchar_t kFirstLine[] = L"first-line";

struct CWeighedRule
{
    int32_t mWeight;
    int32_t mOrder;
    CQZ_CSSRule* mRule;
};

// Equal weights put the later rule in document order first.
bool ComesAfter(const CWeighedRule& earlier, const CWeighedRule& later)
{
    return earlier.mWeight > later.mWeight || (earlier.mWeight == later.mWeight && earlier.mOrder < later.mOrder);
}

// Names compare as C texts with ASCII letters folded, as CQZ_String::EqualNoCase does.
std::wstring FoldedKey(const wchar_t* name)
{
    std::wstring key(name);
    for (wchar_t& c : key)
        if (c >= L'A' && c <= L'Z')
            c = static_cast<wchar_t>(c + (L'a' - L'A'));
    return key;
}

template <typename Map>
const typename Map::mapped_type* FindPositions(const Map& map, const CQZ_String& name)
{
    auto found = map.find(FoldedKey(name.GetText()));
    return found == map.end() ? nullptr : &found->second;
}

} // namespace

void CQZ_CSSStyleSheet::Lock(CQZ_VThreadLockGuard& guard)
{
    guard.Bind(GetLock());
    guard.Lock(kLockLocation);
}

CQZ_CSSStyleSheet* CQZ_CSSStyleSheet::SheetAt(const TQZ_ObjectArray<CQZ_CSSStyleSheet>& sheets, int32_t index)
{
    return sheets.GetAt(index);
}

// A Shell sort with the gaps 1, 4, 13, 40, ...; the order it gives to ties is part of the cascade.
void CQZ_CSSStyleSheet::SortByWeight(CQZ_CSSRuleArray& rules)
{
    int32_t count = rules.GetSize();
    std::vector<CWeighedRule> entries(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i)
        entries[static_cast<size_t>(i)] = {rules.GetRule(i)->GetWeight(), rules.GetRule(i)->GetDocumentOrder(), rules[i]};
    int32_t gap = 1;
    while (gap <= count)
        gap = 3 * gap + 1;
    for (gap /= 3; gap >= 1; gap /= 3) {
        for (int32_t i = gap; i < count; ++i) {
            CWeighedRule moving = entries[static_cast<size_t>(i)];
            int32_t j = i;
            for (; j >= gap && ComesAfter(entries[static_cast<size_t>(j - gap)], moving); j -= gap)
                entries[static_cast<size_t>(j)] = entries[static_cast<size_t>(j - gap)];
            entries[static_cast<size_t>(j)] = moving;
        }
    }
    for (int32_t i = 0; i < count; ++i)
        rules.SetAt(i, entries[static_cast<size_t>(i)].mRule);
}

void CQZ_CSSStyleSheet::FlattenIfStale()
{
    CQZ_VThreadLockGuard guard;
    Lock(guard);
    if (mFlags & kFlatRulesStale)
        FlattenRules();
}

// One flat rule per rule and selector. A selector without names matches nothing and gets none.
void CQZ_CSSStyleSheet::FlattenRules()
{
    mFlatRules.RemoveAll();
    for (int32_t i = 0; i < mRules.GetSize(); ++i) {
        const CQZ_CSSRule& rule = *mRules.GetRule(i);
        for (int32_t s = 0; s < rule.GetSelectors().GetSize(); ++s) {
            CQZ_CSSSelector* selector = rule.GetSelectors().GetSelector(s);
            if (!selector->IsEmpty())
                mFlatRules.AddRule(CQZ_CSSRule::ConstructFlat(rule, selector, i));
        }
    }
    SortByWeight(mFlatRules);
    mFlags &= ~kFlatRulesStale;
}

void CQZ_CSSStyleSheet::Invalidate()
{
    CQZ_VThreadLockGuard guard;
    Lock(guard);
    mFlags |= kFlatRulesStale | kCascadeStale;
    ++mChangeCount;
    mClassNamesStale = true;
    mDefinitions.MarkDirty();
    mStyleCache.RemoveAll();
}

void CQZ_CSSStyleSheet::UpdateCascade()
{
    CQZ_VThreadLockGuard guard;
    LockCascade(guard);
}

// Queries read the cascade under the one lock they rebuild it with: each lock is a round trip
// to the system, which costs more than the query itself.
void CQZ_CSSStyleSheet::LockCascade(CQZ_VThreadLockGuard& guard)
{
    // The default sheet is made before any sheet's lock is held: making a sheet takes the
    // live-sheet lock, under which dying sheets take the locks of the others.
    CQZ_CSSStyleSheet* defaultSheet = GetDefault();
    Lock(guard);
    ForgetChangedLinks();
    if (mFlags & kCascadeStale)
        RebuildCascade(defaultSheet);
}

// An edit of a linked sheet deletes or re-flattens the rules that this sheet's sorted list and
// computed styles point into, and it does not take this sheet's lock: the sheet finds out here.
bool CQZ_CSSStyleSheet::LinkedSheetChanged() const
{
    for (const SeenChange& seen : mSeenChanges)
        if (seen.first->mChangeCount.load() != seen.second)
            return true;
    return false;
}

// Called under this sheet's lock.
void CQZ_CSSStyleSheet::ForgetChangedLinks()
{
    if ((mFlags & kCascadeStale) || !LinkedSheetChanged())
        return;
    ForgetSortedRules();
    mStyleCache.RemoveAll();
    mFlags |= kCascadeStale;
}

void CQZ_CSSStyleSheet::ForgetSortedRules()
{
    mSorted.RemoveAll();
    mIndex = SortedRuleIndex();
    mSeenChanges.clear();
}

// This sheet counts as linked from the start, so that an import cycle never links it to itself
// and no flat rule enters the sorted list twice.
bool CQZ_CSSStyleSheet::IsLinked(const CQZ_CSSStyleSheet* sheet) const
{
    return sheet == this || mLinked.Find(sheet) >= 0;
}

void CQZ_CSSStyleSheet::RebuildCascade(CQZ_CSSStyleSheet* defaultSheet)
{
    mFlags &= ~kCascadeStale;
    ForgetSortedRules();
    mLinked.RemoveAll();
    mImportURLs.RemoveAll();
    if (defaultSheet != this)
        mLinked.Add(defaultSheet);
    GatherImports(*this);
    for (int32_t i = 0; i < mInherited.GetSize(); ++i) {
        CQZ_CSSStyleSheet* inherited = SheetAt(mInherited, i);
        if (IsLinked(inherited))
            continue;
        mLinked.Add(inherited);
        GatherImports(*inherited);
        inherited->SetLinkIndex(i);
    }
    FlattenIfStale();
    for (int32_t i = 0; i < mFlatRules.GetSize(); ++i)
        mFlatRules.GetRule(i)->SetSheetLevel(mLinked.GetSize());
    AppendFlatRules(*this);
    for (int32_t i = mLinked.GetSize() - 1; i >= 0; --i) {
        CQZ_CSSStyleSheet* linked = SheetAt(mLinked, i);
        if (linked == defaultSheet)
            continue;
        CQZ_VThreadLockGuard guard;
        linked->Lock(guard);
        mSeenChanges.emplace_back(linked, linked->mChangeCount.load());
        linked->FlattenIfStale();
        for (int32_t r = 0; r < linked->mFlatRules.GetSize(); ++r)
            linked->mFlatRules.GetRule(r)->SetSheetLevel(linked->mLinked.GetSize());
        AppendFlatRules(*linked);
    }
    SortByWeight(mSorted);
    UpdatePseudoClassFlags();
    IndexSortedRules();
}

// A rule without a selector or steps matches nothing and stays out of the index.
void CQZ_CSSStyleSheet::IndexSortedRules()
{
    mIndex = SortedRuleIndex();
    for (int32_t i = 0; i < mSorted.GetSize(); ++i) {
        const CQZ_CSSSelectorArray& selectors = mSorted.GetRule(i)->GetSelectors();
        for (int32_t s = 0; s < selectors.GetSize(); ++s)
            for (int32_t step = 0; step < selectors.GetSelector(s)->GetCount(); ++step)
                CQZ_CSSNamedIDs::Add(selectors.GetSelector(s)->GetAt(step)->GetID());
        const CQZ_CSSSimpleSelector* subject = selectors.GetSize() > 0 ? selectors.GetSelector(0)->GetSubject() : nullptr;
        if (!subject)
            continue;
        if (!subject->GetElement().IsEmpty()) {
            mIndex.mByElement[FoldedKey(subject->GetElement().GetText())].push_back(i);
        } else {
            mIndex.mByClass[FoldedKey(subject->GetClass().GetText())].push_back(i);
            mIndex.mWithoutElement.push_back(i);
        }
    }
}

// The positions, ascending, of the only rules whose subject can match the path's subject.
void CQZ_CSSStyleSheet::GetCandidates(const CQZ_CSSSelector& path, Positions& candidates) const
{
    candidates.clear();
    const CQZ_CSSSimpleSelector* element = path.GetSubject();
    if (!element)
        return;
    const Positions* named = FindPositions(mIndex.mByElement, element->GetElement());
    const CQZ_String& className = element->GetClass();
    bool anyClass = className.GetLength() == 1 && className[0] == L'*';
    const Positions* bare = anyClass ? &mIndex.mWithoutElement : FindPositions(mIndex.mByClass, className);
    const Positions none;
    if (!named)
        named = &none;
    if (!bare)
        bare = &none;
    candidates.resize(named->size() + bare->size());
    std::merge(named->begin(), named->end(), bare->begin(), bare->end(), candidates.begin());
}

// The imports of a shared sheet keep the URLs they resolve: they change under its lock.
void CQZ_CSSStyleSheet::GatherImports(CQZ_CSSStyleSheet& sheet)
{
    CQZ_VThreadLockGuard sheetGuard;
    sheet.Lock(sheetGuard);
    for (int32_t i = 0; i < sheet.mImports.GetSize(); ++i) {
        CQZ_CSSImport& import = *sheet.mImports.GetImport(i);
        CQZ_CSSStyleSheet* imported = nullptr;
        {
            CQZ_VThreadLockGuard cacheGuard(CQZ_CSSStyleSheetCache::GetLock());
            cacheGuard.Lock(kLockLocation);
            imported = import.FindSheet(sheet.GetURL());
        }
        mImportURLs.Add(import.GetResolvedURL(sheet.GetURL()).Clone());
        if (!imported || IsLinked(imported))
            continue;
        mLinked.Add(imported);
        GatherImports(*imported);
        imported->UpdateCascade();
        imported->SetLinkIndex(i);
    }
}

void CQZ_CSSStyleSheet::SetLinkIndex(int32_t index)
{
    CQZ_VThreadLockGuard guard;
    Lock(guard);
    FlattenIfStale();
    for (int32_t i = 0; i < mFlatRules.GetSize(); ++i)
        mFlatRules.GetRule(i)->SetLinkIndex(index);
}

void CQZ_CSSStyleSheet::AppendFlatRules(CQZ_CSSStyleSheet& sheet)
{
    for (int32_t i = sheet.mFlatRules.GetSize() - 1; i >= 0; --i)
        mSorted.AddRule(sheet.mFlatRules.GetRule(i));
}

void CQZ_CSSStyleSheet::UpdatePseudoClassFlags()
{
    mFlags &= ~(kFirstLetterRules | kFirstLineRules);
    for (int32_t i = 0; i < mSorted.GetSize(); ++i) {
        if (mSorted.GetRule(i)->HasPseudoClass(kFirstLetter))
            mFlags |= kFirstLetterRules;
        if (mSorted.GetRule(i)->HasPseudoClass(kFirstLine))
            mFlags |= kFirstLineRules;
    }
}

bool CQZ_CSSStyleSheet::ComputeElementStyle(CQZ_CSSComputedStyle& style, const CQZ_CSSSelector& path, bool inheritedOnly)
{
    return ComputeStyle(style, path, inheritedOnly, true);
}

bool CQZ_CSSStyleSheet::ComputeInheritedStyle(CQZ_CSSComputedStyle& style, const CQZ_CSSSelector& path)
{
    return ComputeStyle(style, path, true, true);
}

// The entry cached for a path keeps what the first computation gathered. Several threads
// compute from one cached sheet, so the cache is read and filled under the sheet's lock.
bool CQZ_CSSStyleSheet::ComputeStyle(CQZ_CSSComputedStyle& style, const CQZ_CSSSelector& path, bool inheritedOnly,
                                     bool heaviestFirst)
{
    if (path.IsEmpty())
        return true;
    CQZ_VThreadLockGuard guard;
    LockCascade(guard);
    const CQZ_String* storedText = nullptr;
    CQZ_CSSComputedStyle* entry = mStyleCache.Find(path.GetText(), path.GetTextHash(), storedText);
    if (!entry) {
        entry = mStyleCache.FindOrCreate(path.GetText(), path.GetTextHash());
        GatherMatching(*entry, path, heaviestFirst);
    } else {
        // Every element keeps its path's text; elements with one path keep one copy of it.
        path.ShareText(*storedText);
    }
    GiveEntryToTarget(*entry, style, inheritedOnly, heaviestFirst);
    return false;
}

void CQZ_CSSStyleSheet::GatherMatching(CQZ_CSSComputedStyle& entry, const CQZ_CSSSelector& path, bool heaviestFirst)
{
    Positions candidates;
    GetCandidates(path, candidates);
    size_t count = candidates.size();
    for (size_t n = 0; n < count; ++n) {
        CQZ_CSSRule& rule = *mSorted.GetRule(candidates[heaviestFirst ? count - 1 - n : n]);
        if (!rule.Matches(path))
            continue;
        if (!rule.GetBasedOn()) {
            entry.AddAll(rule.GetDeclarations());
            continue;
        }
        entry.Merge(rule.GetDeclarations());
        CQZ_CSSRuleArray chain(false);
        GetFlatBasedOnChain(rule, chain);
        for (int32_t i = 0; i < chain.GetSize(); ++i)
            entry.Merge(chain.GetRule(i)->GetDeclarations());
    }
}

void CQZ_CSSStyleSheet::GiveEntryToTarget(CQZ_CSSComputedStyle& entry, CQZ_CSSComputedStyle& style,
                                          bool inheritedOnly, bool heaviestFirst) const
{
    if (heaviestFirst && inheritedOnly)
        style.MergeInheritedStyle(entry);
    else if (heaviestFirst)
        style.MergeStyle(entry);
    else if (inheritedOnly)
        style.AddInheritedStyle(entry);
    else
        style.AddStyle(entry);
}

void CQZ_CSSStyleSheet::CollectMatchingRules(CQZ_CSSRuleArray& rules, const CQZ_CSSSelector& path)
{
    CQZ_VThreadLockGuard guard;
    LockCascade(guard);
    if (path.GetCount() == 0)
        return;
    Positions candidates;
    GetCandidates(path, candidates);
    for (int32_t position : candidates)
        if (mSorted.GetRule(position)->Matches(path))
            rules.AddRule(mSorted.GetRule(position));
}

CQZ_CSSRule* CQZ_CSSStyleSheet::FindFlatRule(const wchar_t* text)
{
    if (!text)
        return nullptr;
    CQZ_VThreadLockGuard guard;
    LockCascade(guard);
    if (!mIndex.mTextsIndexed)
        IndexSelectorTexts();
    auto found = mIndex.mByText.find(FoldedKey(text));
    return found == mIndex.mByText.end() ? nullptr : mSorted.GetRule(found->second);
}

// Later positions weigh more and replace earlier ones of the same text. The flat rules of a linked
// sheet are in the sorted lists of other sheets, indexed under their locks: the texts are kept here.
void CQZ_CSSStyleSheet::IndexSelectorTexts()
{
    CQZ_String text;
    for (int32_t i = 0; i < mSorted.GetSize(); ++i) {
        mSorted.GetRule(i)->WriteSelectorText(text);
        mIndex.mByText[FoldedKey(text.GetText())] = i;
    }
    mIndex.mTextsIndexed = true;
}

// Ancestors nearest first; false when the chain loops back, keeping what was found before.
template <typename FindByName>
bool CQZ_CSSStyleSheet::WalkBasedOnChain(const CQZ_CSSRule& rule, CQZ_CSSRuleArray& chain, FindByName find) const
{
    for (const wchar_t* name = rule.GetBasedOn(); name;) {
        CQZ_CSSRule* ancestor = find(name);
        if (!ancestor)
            return true;
        if (ancestor == &rule || chain.Find(ancestor) >= 0)
            return false;
        chain.AddRule(ancestor);
        name = ancestor->GetBasedOn();
    }
    return true;
}

bool CQZ_CSSStyleSheet::GetBasedOnChain(const CQZ_CSSRule& rule, CQZ_CSSRuleArray& chain) const
{
    return WalkBasedOnChain(rule, chain, [this](const wchar_t* name) { return FindRuleByName(name); });
}

bool CQZ_CSSStyleSheet::GetFlatBasedOnChain(const CQZ_CSSRule& rule, CQZ_CSSRuleArray& chain)
{
    return WalkBasedOnChain(rule, chain, [this](const wchar_t* name) { return FindFlatRule(name); });
}

bool CQZ_CSSStyleSheet::IsBasedOn(const wchar_t* styleName, const wchar_t* ancestorName) const
{
    CQZ_CSSRule* style = FindRuleByName(styleName);
    CQZ_CSSRule* ancestor = FindRuleByName(ancestorName);
    if (!style || !ancestor)
        return false;
    if (style == ancestor)
        return true;
    CQZ_CSSRuleArray chain(false);
    GetBasedOnChain(*style, chain);
    return chain.Find(ancestor) >= 0;
}

void CQZ_CSSStyleSheet::GetStyleProperties(const CQZ_CSSRule& rule, CQZ_CSSComputedStyle* own,
                                           CQZ_CSSComputedStyle* ancestors, CQZ_CSSComputedStyle* all) const
{
    if (own)
        own->AddProperties(rule.GetDeclarations());
    if (all)
        all->Merge(rule.GetDeclarations());
    if (!rule.GetBasedOn())
        return;
    CQZ_CSSRuleArray chain(false);
    GetBasedOnChain(rule, chain);
    for (int32_t i = 0; i < chain.GetSize(); ++i) {
        if (all)
            all->Merge(chain.GetRule(i)->GetDeclarations());
        if (ancestors)
            ancestors->Merge(chain.GetRule(i)->GetDeclarations());
    }
}

void CQZ_CSSStyleSheet::GetStylePropertiesByName(const wchar_t* name, CQZ_CSSComputedStyle* own,
                                                 CQZ_CSSComputedStyle* ancestors, CQZ_CSSComputedStyle* all) const
{
    if (CQZ_CSSRule* rule = FindRuleByName(name))
        GetStyleProperties(*rule, own, ancestors, all);
}

const CQZ_StringList& CQZ_CSSStyleSheet::GetClassNames()
{
    UpdateCascade();
    CQZ_VThreadLockGuard guard;
    Lock(guard);
    if (mClassNamesStale) {
        mClassNamesStale = false;
        CClassNameSet listed(mClassNames);
        for (int32_t r = 0; r < mFlatRules.GetSize(); ++r) {
            const CQZ_CSSSelector& selector = *mFlatRules.GetRule(r)->GetSelectors().GetSelector(0);
            for (int32_t s = 0; s < selector.GetCount(); ++s)
                if (!selector.GetAt(s)->GetClass().IsEmpty())
                    listed.Add(selector.GetAt(s)->GetClass());
        }
    }
    return mClassNames;
}

void CQZ_CSSStyleSheet::GetAllClassNames(CQZ_StringList& names)
{
    CClassNameSet listed(names);
    if (!IsDefault(this))
        listed.AddAll(GetClassNames());
    for (int32_t i = mLinked.GetSize() - 1; i >= 0; --i)
        if (SheetAt(mLinked, i) != this)
            listed.AddAll(SheetAt(mLinked, i)->GetClassNames());
}

void CQZ_CSSStyleSheet::LocateProperty(CQZ_CSSPropertyLocation& location)
{
    UpdateCascade();
    if (LocateInOwnRules(location))
        return;
    for (int32_t i = mLinked.GetSize() - 1; i >= 0; --i)
        if (SheetAt(mLinked, i)->LocateInOwnRules(location))
            return;
}

bool CQZ_CSSStyleSheet::LocateInOwnRules(CQZ_CSSPropertyLocation& location)
{
    for (int32_t r = 0; r < mRules.GetSize(); ++r) {
        const CQZ_CSSPropertyList& declarations = mRules.GetRule(r)->GetDeclarations();
        for (int32_t d = 0; d < declarations.GetSize(); ++d) {
            if (declarations.GetProperty(d) == location.mDeclaration) {
                location.mRule = mRules.GetRule(r);
                location.mStyleSheet = this;
                location.mFlags |= CQZ_CSSPropertyLocation::kFound;
                return true;
            }
        }
    }
    return false;
}

CQZ_CSSDefinition* CQZ_CSSStyleSheet::FindFrame(const wchar_t* name)
{
    if (!name)
        return nullptr;
    UpdateCascade();
    return mDefinitions.FindFrame(name);
}

CQZ_CSSDefinition* CQZ_CSSStyleSheet::FindPage(const wchar_t* name)
{
    if (!name)
        return nullptr;
    UpdateCascade();
    return mDefinitions.FindPage(name);
}

CQZ_CSSDefinition* CQZ_CSSStyleSheet::FindTemplate(const wchar_t* name)
{
    if (!name)
        return nullptr;
    UpdateCascade();
    return mDefinitions.FindTemplate(name);
}

bool CQZ_CSSStyleSheet::IsLinkedOrInherited(const CQZ_CSSStyleSheet* sheet) const
{
    return mLinked.Find(sheet) >= 0 || mInherited.Find(sheet) >= 0;
}

void CQZ_CSSStyleSheet::DropSheet(CQZ_CSSStyleSheet* sheet)
{
    CQZ_VThreadLockGuard guard;
    Lock(guard);
    if (!IsLinkedOrInherited(sheet))
        return;
    int32_t index = mLinked.Find(sheet);
    if (index >= 0)
        mLinked.RemoveAt(index);
    index = mInherited.Find(sheet);
    if (index >= 0)
        mInherited.RemoveAt(index);
    ForgetSortedRules();
    Invalidate();
}
