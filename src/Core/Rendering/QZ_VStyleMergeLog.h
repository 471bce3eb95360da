// CQZ_VStyleMergeLog: the inputs a long style query merged, each once per group, in the order that decides the record.
#pragma once

#include <cstdint>
#include <vector>

#include "QZ_VSelectionProperties.h"

class CQZ_CSSComputedStyle;
class CQZ_CSSPropertyList;

// A query of a whole document meets some hundred thousand elements, each with a computed style of its
// own, but what a group's merge reads of a style is its record of that group, which equal styles share,
// and the texts of its declaration list, which equal lists share: a few dozen inputs per group. The
// mixed rule keeps, for each entry, whether any value differed from the first and the value and text of
// the last one equal to it; so, per group, the result is the same as merging the input merged last as
// the group's first (its counter at one or below), then every input merged after it once, in the order
// of its last merge. The log notes that order; the query merges from it at the end.
class CQZ_VStyleMergeLog
{
public:
    struct SMerge
    {
        // One of the styles that brought the input.
        CQZ_CSSComputedStyle* mStyle = nullptr;
        // Merged as the group's first input.
        bool mFirst = false;
    };

    // `record` is the style's record that the group reads, or null for a group whose record the
    // style's declaration list decides alone.
    void Note(QZ_VStyleGroup group, CQZ_CSSComputedStyle& style, const void* record, bool first);
    // The group's merges that decide the record, in their order.
    void GetMerges(QZ_VStyleGroup group, std::vector<SMerge>& merges) const;
    bool IsEmpty() const { return mStamp == 0; }
    void Clear();

private:
    static constexpr int32_t kGroupCount = 5;

    struct SInput
    {
        CQZ_CSSComputedStyle* mStyle = nullptr;
        const void* mRecord = nullptr;
        const CQZ_CSSPropertyList* mList = nullptr;
        QZ_VStyleGroup mGroup = kStyleGroupBox;
        // The stamp of the input's last merge after a first; 0 when none.
        uint32_t mLast = 0;
    };
    struct SFirst
    {
        int32_t mInput = -1;
        uint32_t mStamp = 0;
    };

    int32_t IndexOf(QZ_VStyleGroup group, CQZ_CSSComputedStyle& style, const void* record);
    int32_t Find(const SInput& input, size_t& slot) const;
    void Grow();

    std::vector<SInput> mInputs;
    // Open-addressed: an input's index plus one, 0 for an empty slot.
    std::vector<int32_t> mSlots;
    SFirst mFirst[kGroupCount];
    // Consecutive elements mostly bring one of the last two inputs to a group (a paragraph's and its
    // text runs' styles alternate in the text groups).
    int32_t mLastInputs[kGroupCount][2] = {{-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}};
    uint32_t mStamp = 0;
};
