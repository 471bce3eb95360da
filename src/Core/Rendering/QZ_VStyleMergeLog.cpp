// CQZ_VStyleMergeLog: noting each group's inputs and giving them back in the order that decides the record.
#include "QZ_VStyleMergeLog.h"

#include <algorithm>

#include "QZ_CSSComputedStyle.h"
#include "QZ_PointerSet.h"

namespace {

bool SameInput(const void* record, const CQZ_CSSPropertyList* list, QZ_VStyleGroup group, const void* otherRecord,
               const CQZ_CSSPropertyList* otherList, QZ_VStyleGroup otherGroup)
{
    return record == otherRecord && list == otherList && group == otherGroup;
}

// Masking with size - 1 keeps the slot in range only because the table size is a power of two:
// Grow starts at 64 and doubles.
size_t SlotOf(const void* record, const CQZ_CSSPropertyList* list, QZ_VStyleGroup group, size_t size)
{
    return (QZ_AddressSlot(record, size) ^ QZ_AddressSlot(list, size) * 3 ^ static_cast<size_t>(group) * 7) &
           (size - 1);
}

} // namespace

// Stamps are shared by all groups and rise with each call, so a later merge has the larger one.
// With A noted first at stamp 1, then B at 2, A at 3 and B at 4, GetMerges gives A as first, then
// A, then B.
void CQZ_VStyleMergeLog::Note(QZ_VStyleGroup group, CQZ_CSSComputedStyle& style, const void* record, bool first)
{
    const uint32_t stamp = ++mStamp;
    const int32_t input = IndexOf(group, style, record);
    if (first) {
        // A first merge sets every entry of the group whatever came before.
        mFirst[group].mInput = input;
        mFirst[group].mStamp = stamp;
        return;
    }
    // Overwriting the earlier stamp is what leaves a repeated input in the list once, at its last
    // merge.
    mInputs[input].mLast = stamp;
}

void CQZ_VStyleMergeLog::GetMerges(QZ_VStyleGroup group, std::vector<SMerge>& merges) const
{
    merges.clear();
    const SFirst& first = mFirst[group];
    if (first.mInput >= 0)
        merges.push_back({mInputs[first.mInput].mStyle, true});
    std::vector<const SInput*> after;
    // Inputs whose last merge came before the latest first are dropped. An input that was only
    // ever merged as first has stamp 0 and fails the test too.
    for (const SInput& input : mInputs)
        if (input.mGroup == group && input.mLast > first.mStamp)
            after.push_back(&input);
    std::sort(after.begin(), after.end(), [](const SInput* a, const SInput* b) { return a->mLast < b->mLast; });
    for (const SInput* input : after)
        merges.push_back({input->mStyle, false});
}

void CQZ_VStyleMergeLog::Clear()
{
    mInputs.clear();
    mSlots.clear();
    for (int32_t group = 0; group < kGroupCount; ++group) {
        mFirst[group] = SFirst();
        mLastInputs[group][0] = -1;
        mLastInputs[group][1] = -1;
    }
    mStamp = 0;
}

int32_t CQZ_VStyleMergeLog::IndexOf(QZ_VStyleGroup group, CQZ_CSSComputedStyle& style, const void* record)
{
    const CQZ_CSSPropertyList* list = &style.GetProperties();
    int32_t* lastInputs = mLastInputs[group];
    for (int32_t i = 0; i < 2; ++i) {
        const int32_t last = lastInputs[i];
        // The two remembered indices are kept per group, so the group is passed on both sides. A
        // hit on the second swaps the pair, so the newest stays in front.
        if (last >= 0 && SameInput(record, list, group, mInputs[last].mRecord, mInputs[last].mList, group)) {
            lastInputs[i] = lastInputs[0];
            lastInputs[0] = last;
            return last;
        }
    }
    // Growing comes before Find because it rebuilds the table and would make a found slot stale.
    // It also keeps the table at most half full, so probing ends at an empty slot: 64 slots hold
    // 32 inputs, and the next new one doubles them.
    if ((mInputs.size() + 1) * 2 > mSlots.size())
        Grow();
    SInput input;
    input.mStyle = &style;
    input.mRecord = record;
    input.mList = list;
    input.mGroup = group;
    size_t slot = 0;
    int32_t index = Find(input, slot);
    if (index < 0) {
        mInputs.push_back(input);
        index = static_cast<int32_t>(mInputs.size()) - 1;
        mSlots[slot] = index + 1;
    }
    lastInputs[1] = lastInputs[0];
    lastInputs[0] = index;
    return index;
}

// The input's index, or -1 and the empty slot where it would go.
int32_t CQZ_VStyleMergeLog::Find(const SInput& input, size_t& slot) const
{
    const size_t mask = mSlots.size() - 1;
    for (slot = SlotOf(input.mRecord, input.mList, input.mGroup, mSlots.size()); mSlots[slot];
         slot = (slot + 1) & mask) {
        const SInput& held = mInputs[mSlots[slot] - 1];
        if (SameInput(input.mRecord, input.mList, input.mGroup, held.mRecord, held.mList, held.mGroup))
            return mSlots[slot] - 1;
    }
    return -1;
}

void CQZ_VStyleMergeLog::Grow()
{
    // The old slots are discarded, since positions depend on the size. The inputs are distinct, so
    // Find ends at an empty slot for each.
    mSlots.assign(mSlots.empty() ? 64 : mSlots.size() * 2, 0);
    for (size_t i = 0; i < mInputs.size(); ++i) {
        size_t slot = 0;
        Find(mInputs[i], slot);
        mSlots[slot] = static_cast<int32_t>(i + 1);
    }
}
