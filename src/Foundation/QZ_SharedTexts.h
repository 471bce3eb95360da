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
    ~CQZ_SharedTexts();
    CQZ_SharedTexts(const CQZ_SharedTexts&) = delete;
    CQZ_SharedTexts& operator=(const CQZ_SharedTexts&) = delete;

    // The kept text equal to `text`, kept now when it is new; an empty text is the shared empty one.
    // The reference stays valid as long as the set: kept texts never move, so a caller may share
    // several texts before it copies any, and a copy is the only count it pays.
    // An empty text is answered here: a selector step shares four names, most of them empty, and a call
    // for each would cost more than the look-up of a name.
    const CQZ_String& Share(const CQZ_String& text)
    {
        return text.IsEmpty() ? mEmpty : ShareUnits(text.GetText(), text.GetLength());
    }
    // The same for a constant text, with no string made to look it up.
    const CQZ_String& Share(const wchar_t* text);
    // The same for a text of 8-bit units (each one code unit 0-255) that lies in a reader's input:
    // a token read straight from the input needs no string of its own to be looked up.
    const CQZ_String& ShareEightBit(const uint8_t* units, int32_t length)
    {
        return length <= 0 ? mEmpty : ShareNonEmptyEightBit(units, length);
    }
    // The same for a value, which may be one of many that seldom repeat (a page's link targets): one longer
    // than kLongestKept is kept only among the recent ones, so that the set stays small enough to probe in
    // the cache, and its reference stays valid until the next such value is shared.
    const CQZ_String& ShareValue(const CQZ_String& text);
    const CQZ_String& ShareValueEightBit(const uint8_t* units, int32_t length);
    int32_t GetCount() const { return mCount; }
    const CQZ_String& GetEmpty() const { return mEmpty; }

    static constexpr int32_t kLongestKept = 24;

private:
    const CQZ_String& ShareUnits(const wchar_t* units, int32_t length);
    const CQZ_String& ShareNonEmptyEightBit(const uint8_t* units, int32_t length);
    // ShareEightBit and ShareUnits past the short texts shared last.
    const CQZ_String& ShareEightBitKept(const uint8_t* units, int32_t length);
    const CQZ_String& ShareUnitsKept(const wchar_t* units, int32_t length);
    // The short text whose units, below 256, pack as given: found among those shared last, else the
    // one `keep` shares, which takes that place.
    template <typename KeepText>
    const CQZ_String& ShareShort(uint64_t packed, int32_t length, KeepText keep);
    const CQZ_String& ShareMediumEightBit(const uint8_t* units, int32_t length);

    // A probe reads the slot alone until the marks agree; only then the kept text. Eight bytes, so
    // that a page's tens of thousands of texts probe a table half the size: a tag of a hundred
    // thousand attribute names waited on the memory of this table more than on anything else.
    struct SSlot
    {
        uint32_t mMark = 0; // 0: a free slot
        uint32_t mKept = 0; // the kept text's block, and its place in the block in the low kPlaceBits
    };
    const CQZ_String& KeptAt(uint32_t kept) const
    {
        return mBlocks[kept >> kPlaceBits][kept & ((1u << kPlaceBits) - 1)];
    }

    // Half full at most, so that a probe meets a free slot soon.
    void GrowWhenHalfFull()
    {
        if (static_cast<size_t>(mCount) * 2 >= mSlots.size())
            Grow();
    }
    void Grow();
    size_t SlotStart(uint32_t mark) const;
    template <typename Same>
    const CQZ_String* Find(size_t& slot, uint32_t mark, int32_t length, Same same) const;
    const CQZ_String& Keep(size_t slot, uint32_t mark, CQZ_String&& text);
    // A long value's place among the recent ones: its text when it holds an equal one, else its
    // old text gives way to the one `make` makes.
    template <typename Same, typename Make>
    const CQZ_String& ShareRecent(uint32_t mark, int32_t length, Same same, Make make);

    struct SRecent
    {
        uint32_t mMark = 0;
        CQZ_String mText;
    };
    static constexpr int32_t kRecentBits = 10;
    // A text that a long value pushes out was shared a thousand values ago, and its block has left the
    // cache: it is parked and dropped this many pushes later, its count fetched meanwhile instead of
    // waited for (a page of unique link targets pushes one out for each).
    static constexpr int32_t kParked = 16;
    void Park(CQZ_String&& text);

    // The short texts shared last, found by their units packed in a word, a byte each (a text with a
    // unit above 255 has no place): a reader's names and short values repeat every few tokens, and
    // one compare finds them without a probe. A text read as 8-bit units and its UTF-16 form share one.
    static constexpr int32_t kPackedUnits = 8;
    static constexpr int32_t kShortBits = 5;
    struct SShort
    {
        uint64_t mPacked = 0;
        const CQZ_String* mText = nullptr; // a kept text, so it stays while the set does
    };
    SShort mShort[1 << kShortBits];
    // The texts of kPackedUnits + 1 to kLongestKept 8-bit units shared last, found by three words of
    // their units: the first eight, the last eight and eight between, which cover them all at places
    // that their length sets. A page's class values ("toctree-l1", "reference internal") repeat every
    // few tags, and a hash, probe and compare of the kept text cost several times the compare here.
    struct SMedium
    {
        uint64_t mWords[3] = {};
        const CQZ_String* mText = nullptr; // a kept text, so it stays while the set does
    };
    static_assert(kLongestKept <= 3 * kPackedUnits, "three words cover a medium text");
    SMedium mMedium[1 << kShortBits];

    CQZ_String mEmpty;
    // Made on the first long value, places found by the mark alone; a value repeated within a section
    // of a page finds its text still there.
    std::vector<SRecent> mRecent;
    CQZ_String mParked[kParked];
    int32_t mNextParked = 0;
    std::vector<SSlot> mSlots; // open addressing
    // The kept texts, in blocks that never move, each twice the last up to a limit: a parser made
    // for one style attribute keeps a few texts, a sheet tens of thousands.
    static constexpr int32_t kFirstBlock = 16;
    static constexpr int kPlaceBits = 10;
    static constexpr int32_t kLargestBlock = 1 << kPlaceBits;
    std::vector<CQZ_String*> mBlocks;
    CQZ_String* mNextKept = nullptr;
    int32_t mRoomLeft = 0;
    int32_t mLastBlock = 0;
    int32_t mCount = 0;
    int32_t mShift = 32; // 32 less the power of two of the slot count
};
