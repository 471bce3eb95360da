// CQZ_SharedTexts: look-up and growth of the kept texts.
#include "QZ_SharedTexts.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

// Texts are compared eight bytes at a time, in place (a copy of eight bytes is one load): a token's
// text is hashed and compared at every share, so those loops are the set's cost. Four 8-bit units
// widened make the same eight bytes as the four UTF-16 units they stand for, so a token of 8-bit
// input compares with a kept text in the same steps.
uint64_t Chunk(const wchar_t* units, int32_t at)
{
    uint64_t chunk;
    std::memcpy(&chunk, units + at, sizeof chunk);
    return chunk;
}

uint64_t Chunk(const uint8_t* units, int32_t at)
{
    uint32_t four;
    std::memcpy(&four, units + at, sizeof four);
    uint64_t chunk = four;
    chunk = (chunk | (chunk << 16)) & 0x0000FFFF0000FFFFull;
    return (chunk | (chunk << 8)) & 0x00FF00FF00FF00FFull;
}

constexpr int32_t kChunkUnits = 4;

// The hash of a text all of whose units are below 256 is that of its 8-bit form, eight units to a
// multiply: a token read from 8-bit input is hashed where it lies, and the same text built in a
// string hashes alike.
class CHash
{
public:
    explicit CHash(int32_t length) : mHash(0x9E3779B97F4A7C15ull ^ static_cast<uint64_t>(length)) {}
    void Add(uint64_t eight) { mHash = (mHash ^ eight) * 0xFF51AFD7ED558CCDull; }
    uint32_t Get() const { return static_cast<uint32_t>(mHash >> 32); }

private:
    uint64_t mHash;
};

uint32_t HashEightBit(const uint8_t* units, int32_t length)
{
    CHash hash(length);
    int32_t at = 0;
    for (; at + 8 <= length; at += 8) {
        uint64_t eight;
        std::memcpy(&eight, units + at, sizeof eight);
        hash.Add(eight);
    }
    if (at < length) {
        uint64_t rest = 0;
        int32_t shift = 0;
        if (at + 4 <= length) {
            uint32_t four;
            std::memcpy(&four, units + at, sizeof four);
            rest = four;
            shift = 32;
            at += 4;
        }
        for (; at < length; ++at, shift += 8)
            rest |= static_cast<uint64_t>(units[at]) << shift;
        hash.Add(rest);
    }
    return hash.Get();
}

// One to eight units, the first in the lowest byte; units past the text are not read. No loop: four
// units from each end, or the first, middle and last of up to three, the same unit twice where they
// overlap (most names are a few letters, and a loop of a step per unit cost more than the look-up).
uint64_t PackEightBit(const uint8_t* units, int32_t length)
{
    if (length >= 4) {
        uint32_t first;
        uint32_t last;
        std::memcpy(&first, units, sizeof first);
        std::memcpy(&last, units + length - 4, sizeof last);
        return first | static_cast<uint64_t>(last) << (8 * (length - 4));
    }
    const int32_t middle = length / 2;
    return units[0] | static_cast<uint64_t>(units[middle]) << (8 * middle) |
           static_cast<uint64_t>(units[length - 1]) << (8 * (length - 1));
}

// PackEightBit for UTF-16 units; false when one is above 255.
bool PackWide(const wchar_t* units, int32_t length, uint64_t& packed)
{
    uint16_t above = 0;
    for (int32_t at = 0; at < length; ++at) {
        const uint16_t unit = static_cast<uint16_t>(units[at]);
        above |= unit;
        packed |= static_cast<uint64_t>(unit & 0xFF) << (8 * at);
    }
    return above <= 0xFF;
}

// Four units below 256, in the 16-bit lanes of a chunk, as four bytes.
uint64_t Narrow(uint64_t chunk)
{
    chunk = (chunk | (chunk >> 8)) & 0x0000FFFF0000FFFFull;
    return (chunk | (chunk >> 16)) & 0xFFFFFFFFull;
}

// A hash with a start of its own, for a text with a unit above 255, which no 8-bit text equals.
uint32_t HashOnlyWide(const wchar_t* units, int32_t length)
{
    CHash hash(~length);
    for (int32_t at = 0; at < length; ++at)
        hash.Add(static_cast<uint16_t>(units[at]));
    return hash.Get();
}

// The 8-bit form's hash when every unit is below 256.
uint32_t HashWide(const wchar_t* units, int32_t length)
{
    constexpr uint64_t kHighBytes = 0xFF00FF00FF00FF00ull;
    CHash hash(length);
    int32_t at = 0;
    for (; at + 8 <= length; at += 8) {
        const uint64_t low = Chunk(units, at);
        const uint64_t high = Chunk(units, at + 4);
        if ((low | high) & kHighBytes)
            return HashOnlyWide(units, length);
        hash.Add(Narrow(low) | (Narrow(high) << 32));
    }
    if (at < length) {
        uint64_t rest = 0;
        int32_t shift = 0;
        if (at + 4 <= length) {
            const uint64_t four = Chunk(units, at);
            if (four & kHighBytes)
                return HashOnlyWide(units, length);
            rest = Narrow(four);
            shift = 32;
            at += 4;
        }
        for (; at < length; ++at, shift += 8) {
            const uint16_t unit = static_cast<uint16_t>(units[at]);
            if (unit > 0xFF)
                return HashOnlyWide(units, length);
            rest |= static_cast<uint64_t>(unit) << shift;
        }
        hash.Add(rest);
    }
    return hash.Get();
}

template <typename Unit>
bool SameUnits(const wchar_t* kept, const Unit* units, int32_t length)
{
    int32_t at = 0;
    for (; at + kChunkUnits <= length; at += kChunkUnits)
        if (Chunk(kept, at) != Chunk(units, at))
            return false;
    for (; at < length; ++at)
        if (kept[at] != static_cast<wchar_t>(units[at]))
            return false;
    return true;
}

// A slot's mark: the text's hash with its lowest bit set, so that a used slot is never 0 and a
// probe compares integers side by side before it reads a text.
uint32_t MarkOf(uint32_t hash)
{
    return hash | 1u;
}

} // namespace

const CQZ_String& CQZ_SharedTexts::Share(const wchar_t* text)
{
    return ShareUnits(text, text ? QZ_TextLength(text) : 0);
}

template <typename KeepText>
const CQZ_String& CQZ_SharedTexts::ShareShort(uint64_t packed, int32_t length, KeepText keep)
{
    SShort& recent = mShort[((packed ^ static_cast<uint64_t>(length)) * 0x9E3779B97F4A7C15ull) >> (64 - kShortBits)];
    if (!recent.mText || recent.mPacked != packed || recent.mText->GetLength() != length) {
        recent.mPacked = packed;
        recent.mText = &keep();
    }
    return *recent.mText;
}

const CQZ_String& CQZ_SharedTexts::ShareUnits(const wchar_t* units, int32_t length)
{
    if (length == 0)
        return mEmpty;
    uint64_t packed = 0;
    if (length > kPackedUnits || !PackWide(units, length, packed))
        return ShareUnitsKept(units, length);
    return ShareShort(packed, length,
                      [this, units, length]() -> const CQZ_String& { return ShareUnitsKept(units, length); });
}

const CQZ_String& CQZ_SharedTexts::ShareUnitsKept(const wchar_t* units, int32_t length)
{
    GrowWhenHalfFull();
    const uint32_t mark = MarkOf(HashWide(units, length));
    size_t slot = 0;
    if (const CQZ_String* kept = Find(slot, mark, length, [units, length](const wchar_t* k) { return SameUnits(k, units, length); }))
        return *kept;
    // An exact copy: the reader's token keeps the room it grew into.
    return Keep(slot, mark, CQZ_String(units, length));
}

const CQZ_String& CQZ_SharedTexts::ShareNonEmptyEightBit(const uint8_t* units, int32_t length)
{
    if (length > kPackedUnits)
        return length > kLongestKept ? ShareEightBitKept(units, length) : ShareMediumEightBit(units, length);
    return ShareShort(PackEightBit(units, length), length,
                      [this, units, length]() -> const CQZ_String& { return ShareEightBitKept(units, length); });
}

const CQZ_String& CQZ_SharedTexts::ShareMediumEightBit(const uint8_t* units, int32_t length)
{
    uint64_t words[3];
    std::memcpy(&words[0], units, sizeof words[0]);
    std::memcpy(&words[1], units + (length - kPackedUnits) / 2, sizeof words[1]);
    std::memcpy(&words[2], units + length - kPackedUnits, sizeof words[2]);
    const uint64_t mixed = (words[0] * 3 + words[2]) ^ static_cast<uint64_t>(length);
    SMedium& recent = mMedium[(mixed * 0x9E3779B97F4A7C15ull) >> (64 - kShortBits)];
    if (!recent.mText || recent.mText->GetLength() != length || recent.mWords[0] != words[0] ||
        recent.mWords[1] != words[1] || recent.mWords[2] != words[2]) {
        std::memcpy(recent.mWords, words, sizeof words);
        recent.mText = &ShareEightBitKept(units, length);
    }
    return *recent.mText;
}

const CQZ_String& CQZ_SharedTexts::ShareEightBitKept(const uint8_t* units, int32_t length)
{
    GrowWhenHalfFull();
    const uint32_t mark = MarkOf(HashEightBit(units, length));
    size_t slot = 0;
    if (const CQZ_String* kept = Find(slot, mark, length, [units, length](const wchar_t* k) { return SameUnits(k, units, length); }))
        return *kept;
    CQZ_String text;
    text.AppendEightBit(units, length);
    return Keep(slot, mark, std::move(text));
}

const CQZ_String& CQZ_SharedTexts::ShareValue(const CQZ_String& text)
{
    const int32_t length = text.GetLength();
    if (length <= kLongestKept)
        return Share(text);
    const wchar_t* units = text.GetText();
    return ShareRecent(MarkOf(HashWide(units, length)), length,
                       [units, length](const wchar_t* k) { return SameUnits(k, units, length); },
                       [units, length]() { return CQZ_String(units, length); });
}

const CQZ_String& CQZ_SharedTexts::ShareValueEightBit(const uint8_t* units, int32_t length)
{
    if (length <= kLongestKept)
        return ShareEightBit(units, length);
    return ShareRecent(MarkOf(HashEightBit(units, length)), length,
                       [units, length](const wchar_t* k) { return SameUnits(k, units, length); },
                       [units, length]() {
                           CQZ_String text;
                           text.AppendEightBit(units, length);
                           return text;
                       });
}

template <typename Same, typename Make>
const CQZ_String& CQZ_SharedTexts::ShareRecent(uint32_t mark, int32_t length, Same same, Make make)
{
    if (mRecent.empty())
        mRecent.resize(size_t(1) << kRecentBits);
    SRecent& recent = mRecent[(mark * 2654435769u) >> (32 - kRecentBits)];
    if (recent.mMark == mark && recent.mText.GetLength() == length && same(recent.mText.GetText()))
        return recent.mText;
    recent.mMark = mark;
    Park(std::move(recent.mText));
    recent.mText = make();
    return recent.mText;
}

void CQZ_SharedTexts::Park(CQZ_String&& text)
{
    CQZ_String& parked = mParked[mNextParked];
    mNextParked = (mNextParked + 1) % kParked;
    parked = std::move(text);
    __builtin_prefetch(reinterpret_cast<const char*>(parked.GetText()) - sizeof(QZ_StringHeader), 1);
}

// The kept text equal to the one `same` tests, or null with `slot` at the free slot where it belongs.
template <typename Same>
const CQZ_String* CQZ_SharedTexts::Find(size_t& slot, uint32_t mark, int32_t length, Same same) const
{
    const size_t mask = mSlots.size() - 1;
    for (slot = SlotStart(mark);; slot = (slot + 1) & mask) {
        const SSlot& at = mSlots[slot];
        if (at.mMark == 0)
            return nullptr;
        if (at.mMark == mark) {
            const CQZ_String& kept = KeptAt(at.mKept);
            if (kept.GetLength() == length && same(kept.GetText()))
                return &kept;
        }
    }
}

CQZ_SharedTexts::~CQZ_SharedTexts()
{
    for (CQZ_String* block : mBlocks)
        delete[] block;
}

const CQZ_String& CQZ_SharedTexts::Keep(size_t slot, uint32_t mark, CQZ_String&& text)
{
    if (mRoomLeft == 0) {
        mLastBlock = mLastBlock == 0 ? kFirstBlock : std::min(2 * mLastBlock, kLargestBlock);
        mNextKept = new CQZ_String[static_cast<size_t>(mLastBlock)];
        mBlocks.push_back(mNextKept);
        mRoomLeft = mLastBlock;
    }
    const uint32_t place = static_cast<uint32_t>(mLastBlock - mRoomLeft);
    CQZ_String& kept = *mNextKept++;
    --mRoomLeft;
    ++mCount;
    kept = std::move(text);
    mSlots[slot] = SSlot{mark, static_cast<uint32_t>(mBlocks.size() - 1) << kPlaceBits | place};
    return kept;
}

// A probe starts at the top bits of the mark times 2^32 over the golden ratio, so that marks that
// differ only in low bits still start far apart.
size_t CQZ_SharedTexts::SlotStart(uint32_t mark) const
{
    return (mark * 2654435769u) >> mShift;
}

void CQZ_SharedTexts::Grow()
{
    std::vector<SSlot> slots(mSlots.empty() ? 16 : mSlots.size() * 2);
    slots.swap(mSlots);
    for (mShift = 32; (size_t(1) << (32 - mShift)) < mSlots.size();)
        --mShift;
    const size_t mask = mSlots.size() - 1;
    for (const SSlot& old : slots) {
        if (old.mMark == 0)
            continue;
        // The kept texts differ, so each goes to the first free slot of its probe.
        size_t slot = SlotStart(old.mMark);
        while (mSlots[slot].mMark != 0)
            slot = (slot + 1) & mask;
        mSlots[slot] = old;
    }
}
