// CQZ_CSSHeldSelectorCache: a slot for each combination of text blocks, and the thread's current cache.
#include "QZ_CSSHeldSelectorCache.h"

#include <cstdint>

namespace {

// A pointer without a destructor: with this toolchain a thread_local's destructor runs on storage
// already freed when its thread ends.
thread_local CQZ_CSSHeldSelectorCache* tCurrent = nullptr;

bool SameBlock(const CQZ_String& a, const CQZ_String& b)
{
    return a.GetText() == b.GetText();
}

} // namespace

CQZ_CSSHeldSelectorCache::CQZ_CSSHeldSelectorCache() : mDisplaced(tCurrent)
{
    tCurrent = this;
}

CQZ_CSSHeldSelectorCache::~CQZ_CSSHeldSelectorCache()
{
    tCurrent = mDisplaced;
}

CQZ_CSSHeldSelectorCache* CQZ_CSSHeldSelectorCache::GetCurrent()
{
    return tCurrent;
}

// The blocks' addresses mixed by the golden ratio's multiplier, its top bits the slot.
size_t CQZ_CSSHeldSelectorCache::SlotOf(const CQZ_String& element, const CQZ_String& className, const CQZ_String& id)
{
    const uint64_t mixed = (reinterpret_cast<uintptr_t>(element.GetText()) * 3 +
                            reinterpret_cast<uintptr_t>(className.GetText())) * 3 +
                           reinterpret_cast<uintptr_t>(id.GetText());
    return static_cast<size_t>((mixed * 0x9E3779B97F4A7C15ull) >> (64 - kSlotBits));
}

const CQZ_CSSHeldSelector* CQZ_CSSHeldSelectorCache::Find(const CQZ_String& element, const CQZ_String& className,
                                                           const CQZ_String& id) const
{
    const SEntry& entry = mEntries[SlotOf(element, className, id)];
    if (!SameBlock(entry.mElement, element) || !SameBlock(entry.mClass, className) || !SameBlock(entry.mID, id))
        return nullptr;
    return &entry.mHeld;
}

void CQZ_CSSHeldSelectorCache::Remember(const CQZ_String& element, const CQZ_String& className, const CQZ_String& id,
                                        const CQZ_CSSHeldSelector& held)
{
    SEntry& entry = mEntries[SlotOf(element, className, id)];
    entry.mElement = element;
    entry.mClass = className;
    entry.mID = id;
    entry.mHeld = held;
}
