// CQZ_CSSHeldSelector: holds of the process's selectors, given and taken through their shared-records table.
#include "QZ_CSSHeldSelector.h"

#include <initializer_list>
#include <memory>

#include "QZ_CSSHeldSelectorCache.h"
#include "QZ_CSSHoldCount.h"
#include "QZ_CSSSharedRecords.h"
#include "QZ_CSSValue.h"
#include "QZ_HTMLTag.h"
#include "QZ_String.h"

namespace {

using Records = TQZ_CSSSharedRecords<CQZ_CSSHeldSelector::SRecord>;

const CQZ_CSSSimpleSelector& NoSelector()
{
    static const CQZ_CSSSimpleSelector* const none = new CQZ_CSSSimpleSelector;
    return *none;
}

bool IsUnnamed(const CQZ_CSSSimpleSelector& selector)
{
    return selector.GetElement().IsEmpty() && selector.GetClass().IsEmpty() && selector.GetID().IsEmpty() &&
           selector.GetPseudoClass().IsEmpty();
}

} // namespace

// Names as written: the cascade's matching ignores case, but an element keeps its own spelling.
bool CQZ_CSSHeldSelector::SRecord::Equals(const SRecord& other) const
{
    const CQZ_CSSSimpleSelector& a = mSelector;
    const CQZ_CSSSimpleSelector& b = other.mSelector;
    return a.GetElement() == b.GetElement() && a.GetClass() == b.GetClass() && a.GetID() == b.GetID() &&
           a.GetPseudoClass() == b.GetPseudoClass();
}

size_t CQZ_CSSHeldSelector::SRecord::Hash() const
{
    size_t hash = QZ_HashString(mSelector.GetElement());
    for (const CQZ_String* name : {&mSelector.GetClass(), &mSelector.GetID(), &mSelector.GetPseudoClass()})
        hash = hash * 31 + QZ_HashString(*name);
    return hash;
}

CQZ_CSSHeldSelector::CQZ_CSSHeldSelector(const CQZ_CSSHeldSelector& other) : mHeld(other.mHeld)
{
    if (mHeld)
        Records::Hold(mHeld);
}

CQZ_CSSHeldSelector& CQZ_CSSHeldSelector::operator=(const CQZ_CSSHeldSelector& other)
{
    const SRecord* held = other.mHeld; // read first: the other may be this very holder
    if (held)
        Records::Hold(held);
    Release(mHeld);
    mHeld = held;
    return *this;
}

CQZ_CSSHeldSelector::~CQZ_CSSHeldSelector()
{
    Release(mHeld);
}

// A record of its own is in no table: its last hold deletes it.
void CQZ_CSSHeldSelector::Release(const SRecord* record)
{
    if (record && !record->mListed) {
        if (QZ_GiveBackHold(record->mHolds))
            delete record;
        return;
    }
    Records::Release(record);
}

const CQZ_CSSSimpleSelector& CQZ_CSSHeldSelector::Get() const
{
    return mHeld ? mHeld->mSelector : NoSelector();
}

void CQZ_CSSHeldSelector::Set(const CQZ_CSSSimpleSelector& selector)
{
    const SRecord probe(selector);
    if (mHeld && mHeld->Equals(probe))
        return;
    const SRecord* held = IsUnnamed(selector) ? nullptr : QZ_ShareRecordLike(probe);
    Release(mHeld);
    mHeld = held;
}

void CQZ_CSSHeldSelector::HoldOwn(const CQZ_CSSSimpleSelector& selector)
{
    auto* own = new SRecord(selector);
    own->mListed = false;
    own->mHolds.store(1, std::memory_order_relaxed);
    Release(mHeld);
    mHeld = own;
}

void CQZ_CSSHeldSelector::SetNames(const CQZ_String& element, const CQZ_String& className, const CQZ_String& id)
{
    CQZ_CSSHeldSelectorCache* cache = CQZ_CSSHeldSelectorCache::GetCurrent();
    if (cache) {
        if (const CQZ_CSSHeldSelector* met = cache->Find(element, className, id)) {
            *this = *met;
            return;
        }
    }
    // The selector shares the texts: a page's ids are mostly spelt once, each then a selector's own,
    // which no table need know (an element spelt with the same texts meets it in the cache).
    const std::unique_ptr<CQZ_CSSSimpleSelector> selector(
        CQZ_CSSSimpleSelector::ConstructFromTexts(element, className, NoSelector().GetPseudoClass(), id));
    if (id.IsEmpty())
        Set(*selector);
    else
        HoldOwn(*selector);
    if (cache)
        cache->Remember(element, className, id, *this);
}

void CQZ_CSSHeldSelector::SetName(const CQZ_String& element)
{
    CQZ_CSSHeldSelectorCache* cache = CQZ_CSSHeldSelectorCache::GetCurrent();
    if (cache) {
        if (const CQZ_CSSHeldSelector* met = cache->FindName(element)) {
            *this = *met;
            return;
        }
    }
    CQZ_CSSSimpleSelector selector;
    selector.SetElement(element);
    Set(selector);
    if (cache)
        cache->RememberName(element, *this);
}

void CQZ_CSSHeldSelector::SetFromElement(const CQZ_HTMLTag& tag)
{
    const CQZ_String* className = nullptr;
    CQZ_String id;
    tag.FindClassAndID(className, id);
    SetNames(tag.GetName(), className ? *className : NoSelector().GetClass(), id);
}
