// CQZ_SharedTexts: the texts that one reader hands out alike, each kept once, so that its objects share their blocks.
#pragma once

#include <cstdint>
#include <vector>

#include "QZ_String.h"

// A style sheet spells the same values and names thousands of times ("0", "auto", a class name in
// every rule that styles it): a reader that takes each token's text from here makes one block for
// all its copies instead of one each. The texts are strings like any other, so a holder that
// changes its copy makes it private first. The set holds its own references until it goes.
class CQZ_SharedTexts
{
public:
    CQZ_SharedTexts() = default;
    CQZ_SharedTexts(const CQZ_SharedTexts&) = delete;
    CQZ_SharedTexts& operator=(const CQZ_SharedTexts&) = delete;

    // The kept text equal to `text`, kept now when it is new; an empty text is the shared empty one.
    // A copy, not a reference into the set: the next text may grow the set and move its slots.
    CQZ_String Share(const CQZ_String& text);
    int32_t GetCount() const { return mCount; }

private:
    void Grow();
    size_t SlotStart(uint32_t mark) const;
    size_t SlotOf(const CQZ_String& text, uint32_t hash) const;

    std::vector<CQZ_String> mSlots; // open addressing
    std::vector<uint32_t> mMarks;   // 0: a free slot
    int32_t mCount = 0;
    int32_t mShift = 32; // 32 less the power of two of the slot count
};
