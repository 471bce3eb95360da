// CQZ_CSSHeldSelectorCache: a slot for each combination of text blocks, and the thread's current cache.
#include "QZ_CSSHeldSelectorCache.h"

#include <atomic>
#include <cstdint>

#include "QZ_ThreadBlock.h"

namespace {

// One thread's parse at a time has a cache, as one thread batches the pool's blocks at a time: every
// element asks for it, and this toolchain's thread_local costs a call into its emulation each time.
// The owner alone writes the current cache; another thread reads only the owner, and answers none.
std::atomic<uintptr_t> sOwner{0};
CQZ_CSSHeldSelectorCache* sCurrent = nullptr;

bool SameBlock(const CQZ_String& a, const CQZ_String& b)
{
    return a.GetText() == b.GetText();
}

} // namespace

// A cache made inside another of its thread displaces it; one made while another thread's is current
// is never current.
CQZ_CSSHeldSelectorCache::CQZ_CSSHeldSelectorCache()
{
    const uintptr_t self = QZ_CurrentThreadBlock();
    uintptr_t none = 0;
    mCurrent = sOwner.load(std::memory_order_relaxed) == self ||
               sOwner.compare_exchange_strong(none, self, std::memory_order_acquire);
    if (!mCurrent)
        return;
    mDisplaced = sCurrent;
    sCurrent = this;
}

CQZ_CSSHeldSelectorCache::~CQZ_CSSHeldSelectorCache()
{
    if (!mCurrent)
        return;
    sCurrent = mDisplaced;
    if (!mDisplaced)
        sOwner.store(0, std::memory_order_release);
}

CQZ_CSSHeldSelectorCache* CQZ_CSSHeldSelectorCache::GetCurrent()
{
    return sOwner.load(std::memory_order_acquire) == QZ_CurrentThreadBlock() ? sCurrent : nullptr;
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

const CQZ_CSSHeldSelector* CQZ_CSSHeldSelectorCache::FindName(const CQZ_String& name) const
{
    const SNameEntry& entry = mNames[QZ_HashString(name) & ((size_t(1) << kNameSlotBits) - 1)];
    return entry.mName == name ? &entry.mHeld : nullptr;
}

void CQZ_CSSHeldSelectorCache::RememberName(const CQZ_String& name, const CQZ_CSSHeldSelector& held)
{
    SNameEntry& entry = mNames[QZ_HashString(name) & ((size_t(1) << kNameSlotBits) - 1)];
    entry.mName = name;
    entry.mHeld = held;
}
