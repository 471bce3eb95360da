// CQZ_Attribute_S_Link: what a link, target or index entry is, by its tag, and the selector of its state.
#include "QZ_Attribute_S_Link.h"

#include <unordered_map>

#include "QZ_CSSSimpleSelector.h"
#include "QZ_HTMLTag.h"
#include "QZ_ImageMapShape.h"
#include "QZ_VThreadLock.h"

namespace {

// An "a" run's role is worked out from its tag's attributes whenever it is asked, while its state
// and a mark for a rare record sit in the run's kind bits. The rare record itself lies in one
// table for the process, keyed by the link's address and guarded by its lock. Rare() makes the
// record and then sets the mark; FindRare() and the destructor test the mark first, so a link
// without a record never takes the lock. GetStateSelector() keeps its selector in that record.
constexpr const wchar_t* kNameAttribute = L"name";
constexpr const wchar_t* kIndexClass = L"index";

} // namespace

static_assert(sizeof(CQZ_Attribute_S_Link) == sizeof(CQZ_Attribute), "a link takes a run's pool block");

// Links are many and their rare records few, so the records are found by the link's address; the
// table is made on first use and kept for the process, since links may be deleted until it ends.
struct CQZ_Attribute_S_Link::SRareTable
{
    CQZ_VThreadLock mLock;
    std::unordered_map<const CQZ_Attribute_S_Link*, std::unique_ptr<SRare>> mRecords;
};

CQZ_Attribute_S_Link::SRareTable& CQZ_Attribute_S_Link::RareTable()
{
    static SRareTable* table = new SRareTable;
    return *table;
}

CQZ_Attribute_S_Link::SRare::~SRare()
{
    delete mImageMap;
}

// Records are found by address, so the other link's record is not shared: the copy gets its own
// when Rare() is first called on it.
CQZ_Attribute_S_Link::CQZ_Attribute_S_Link(const CQZ_Attribute_S_Link& other) : CQZ_Attribute(other)
{
}

CQZ_Attribute_S_Link::~CQZ_Attribute_S_Link()
{
    if (!(GetKindBits() & kHasRareBit))
        return;
    std::unique_ptr<SRare> rare; // deleted after the lock is given back
    SRareTable& table = RareTable();
    CQZ_VThreadLockHold hold(table.mLock);
    auto found = table.mRecords.find(this);
    if (found != table.mRecords.end()) {
        rare = std::move(found->second);
        // The entry must go with the link, or try_emplace in Rare() would hand this record to a
        // later link made at the same address.
        table.mRecords.erase(found);
    }
}

const wchar_t* CQZ_Attribute_S_Link::GetDisplayName()
{
    // The order decides for a tag with several roles: with both "href" and "name" it is a "Link",
    // and an index entry, which has a name too, must be tested before "Target".
    if (HasHref())
        return L"Link";
    if (IsIndexEntry())
        return L"Index Entry";
    if (GetName())
        return L"Target";
    return kAttributeDisplayName;
}

const wchar_t* CQZ_Attribute_S_Link::GetHref() const
{
    return HasNonEmptyAttribute(kHrefAttribute) ? GetAttributeText(kHrefAttribute) : nullptr;
}

const wchar_t* CQZ_Attribute_S_Link::GetName() const
{
    return HasNonEmptyAttribute(kNameAttribute) ? GetAttributeText(kNameAttribute) : nullptr;
}

bool CQZ_Attribute_S_Link::IsIndexEntry() const
{
    const wchar_t* className = GetClassName();
    return GetName() && className && CQZ_String(className).EqualNoCase(kIndexClass);
}

const wchar_t* CQZ_Attribute_S_Link::GetStatePseudoClass() const
{
    if (!HasHref())
        return GetName() ? L"target" : L"link";
    switch (GetLinkState()) {
    case kStateActive: return L"active";
    case kStateVisited: return L"visited";
    case kStateFailed: return L"failed";
    default: return L"link";
    }
}

CQZ_Attribute_S_Link::SRare* CQZ_Attribute_S_Link::FindRare() const
{
    if (!(GetKindBits() & kHasRareBit))
        return nullptr;
    SRareTable& table = RareTable();
    CQZ_VThreadLockHold hold(table.mLock);
    auto found = table.mRecords.find(this);
    // The pointer stays good after the lock is given back: the table may move its entries' owners,
    // but the record is a heap object that stays put until its link is deleted.
    return found != table.mRecords.end() ? found->second.get() : nullptr;
}

CQZ_Attribute_S_Link::SRare& CQZ_Attribute_S_Link::Rare()
{
    if (SRare* rare = FindRare())
        return *rare;
    SRare* rare;
    {
        SRareTable& table = RareTable();
        CQZ_VThreadLockHold hold(table.mLock);
        rare = table.mRecords.try_emplace(this, std::make_unique<SRare>()).first->second.get();
    }
    SetKindBits(GetKindBits() | kHasRareBit);
    return *rare;
}

CQZ_CSSSimpleSelector& CQZ_Attribute_S_Link::GetStateSelector()
{
    std::unique_ptr<CQZ_CSSSimpleSelector>& selector = Rare().mStateSelector;
    if (!selector)
        selector = std::make_unique<CQZ_CSSSimpleSelector>();
    // Written anew at each call into the same object, so a path that shares the selector sees the
    // present state.
    WriteStateSelector(*selector);
    return *selector;
}

void CQZ_Attribute_S_Link::WriteStateSelector(CQZ_CSSSimpleSelector& step) const
{
    const CQZ_CSSSimpleSelector& own = GetElementStyle().GetSimpleSelector();
    if (!WriteTagID(own, step))
        step = own;
    // Set last, since the copy above would overwrite it.
    step.SetPseudoClass(GetStatePseudoClass());
}
