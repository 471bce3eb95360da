// CQZ_VPackedLines: the packed form of a text frame's runs and advances, and the process's dictionary of advance values.
#include "QZ_VPackedLines.h"

#include <cstring>
#include <memory>
#include <vector>

#include "QZ_Content_S_Paragraph.h"
#include "QZ_SmallBlockPool.h"
#include "QZ_VAdvanceMaps.h"
#include "QZ_VFrame_S_Text.h"
#include "QZ_VLine.h"
#include "QZ_VThreadLock.h"

namespace
{
// A run's flags leave their top bit free: packed, it says that the run's extra record follows.
constexpr uint8_t kHasExtra = 0x80;
// Most runs are a visible word or blank run right after the run before, in its metric pair: such a
// run is one byte, its top bit clear, the next bit set for blanks, six bits of length. Most others
// are a kMidForms row: the byte kLongForm plus one more than its index, then the length when the
// row does not give it. Any other run is the byte kLongForm and its fields.
constexpr uint8_t kLongForm = 0x80;
constexpr uint8_t kShortBlanks = 0x40;
constexpr int32_t kShortLongest = 0x3F;
// A visible run without an extra record, right after the run before, of these kind bits, in the
// metric pair that many after the run before's: the paragraph's end (of length 1) and a word or
// blank run where the style changes.
struct SMidForm
{
    uint8_t mKindBits;
    int8_t mMetricStep;
    bool mLengthFollows;
};
constexpr uint8_t kParagraphEnd = CQZ_VRun::kKindNewline | CQZ_VRun::kBoxCloses;
constexpr SMidForm kMidForms[] = {
    {kParagraphEnd, 0, false},
    {kParagraphEnd, 1, false},
    {kParagraphEnd, -1, false},
    {CQZ_VRun::kKindText, 1, true},
    {CQZ_VRun::kKindText, -1, true},
    {CQZ_VRun::kKindSpaces, 1, true},
    {CQZ_VRun::kKindSpaces, -1, true},
};
constexpr int32_t kMidFormCount = static_cast<int32_t>(sizeof(kMidForms) / sizeof(kMidForms[0]));
// The advances as dictionary numbers (seven bits a byte), as they are when the dictionary is full,
// or as spans, each given by one of the process's advance maps and the paragraph's text or held as
// dictionary numbers.
enum AdvanceForm : uint8_t
{
    kAdvanceNumbers = 0,
    kAdvanceValues = 1,
    kAdvanceSpans = 2,
};
// A span is its length shifted left twice and its kind: numbers that follow, the map of the span
// before, or a map whose number follows.
enum SpanKind : uint32_t
{
    kSpanNumbers = 0,
    kSpanSameMap = 1,
    kSpanMap = 2,
};
constexpr uint32_t kSpanKindBits = 2;
// Half of a document's advances equal the one before (a word of monospaced code is all one value):
// in the numbers form, a number below kRepeats says that the advance before comes again that many
// times plus one; any other is a dictionary number plus kRepeats.
constexpr uint32_t kRepeats = 16;
// The block starts with its line count shifted left once, the low bit saying that the lines
// themselves are in the block too: one byte for most frames. It keeps no size, which a walk to its
// end finds: most frames pack into a few dozen bytes, and an 8-byte header took nearly half of
// their blocks into the next 16-byte pool class.
constexpr uint32_t kLinesInside = 1u;
constexpr size_t kNumberBytes = 5;
// A packed line's geometry: a mask of the fields written (the others are the line before's, zero
// for the first), each field as a length. kYFollows: the line stands right below the one
// before, its y that line's y plus its height.
enum LineField : int32_t
{
    kLineX,
    kLineY,
    kLineAvailableWidth,
    kLineNaturalWidth,
    kLineFullWidth,
    kLineAlignPrefixWidth,
    kLineHeight,
    kLineAscent,
    kLineDescent,
    kLineFloatCount,
};
constexpr uint32_t kYFollows = 1u << kLineFloatCount;
// The line flags leave their top bit free: packed, it holds whether the line has an alignment character.
constexpr uint8_t kAlignCharacterBit = 0x80;
// Room for packing on the stack; a frame that may take more is packed on the heap.
constexpr size_t kLocalBytes = 8192;
// The characters of a frame's advances are read on the stack up to this many.
constexpr int32_t kLocalCodes = 1024;

// Lengths are mostly whole quarter points: such a length is written as its number of quarters,
// shifted left once, in one or two bytes; any other is the byte 1 and its four bytes as they are.
// Numbers of quarters stay within a float's exact integers, so that each reads back bit for bit.
constexpr float kMostQuarters = 16777216.0f;
constexpr size_t kLengthBytes = 1 + sizeof(float);

bool SameBits(float a, float b)
{
    return std::memcmp(&a, &b, sizeof(float)) == 0;
}

// A signed number as an unsigned one that is small when the number is near zero, and back.
uint32_t ZigZag(int32_t value)
{
    return (static_cast<uint32_t>(value) << 1) ^ (value < 0 ? 0xFFFFFFFFu : 0u);
}

int32_t UnZigZag(uint32_t bits)
{
    return static_cast<int32_t>((bits >> 1) ^ (0u - (bits & 1u)));
}

// Writes into room the caller has sized for the most the block can take (PackedBoundOf).
class CWriter
{
public:
    explicit CWriter(uint8_t* at) : mAt(at) {}
    void Byte(uint8_t value) { *mAt++ = value; }
    // Seven bits a byte, low first; most numbers here take one.
    void Number(uint32_t value)
    {
        for (; value >= 0x80; value >>= 7)
            *mAt++ = static_cast<uint8_t>(value | 0x80);
        *mAt++ = static_cast<uint8_t>(value);
    }
    void Signed(int32_t value) { Number(ZigZag(value)); }
    void Raw(const void* data, size_t bytes)
    {
        std::memcpy(mAt, data, bytes);
        mAt += bytes;
    }
    void Length(float value)
    {
        const float quarters = value * 4.0f;
        if (quarters > -kMostQuarters && quarters < kMostQuarters) {
            const int32_t whole = static_cast<int32_t>(quarters);
            if (SameBits(static_cast<float>(whole) / 4.0f, value)) {
                Number(ZigZag(whole) << 1);
                return;
            }
        }
        Byte(1);
        Raw(&value, sizeof(value));
    }
    uint8_t* At() const { return mAt; }
    void MoveTo(uint8_t* at) { mAt = at; }

private:
    uint8_t* mAt;
};

class CReader
{
public:
    explicit CReader(const uint8_t* at) : mAt(at) {}
    void Skip(size_t bytes) { mAt += bytes; }
    uint8_t Byte() { return *mAt++; }
    uint32_t Number()
    {
        uint32_t value = 0;
        for (int shift = 0;; shift += 7) {
            const uint8_t byte = *mAt++;
            value |= static_cast<uint32_t>(byte & 0x7F) << shift;
            if ((byte & 0x80) == 0)
                return value;
        }
    }
    int32_t Signed() { return UnZigZag(Number()); }
    size_t OffsetFrom(const uint8_t* start) const { return static_cast<size_t>(mAt - start); }
    void Raw(void* data, size_t bytes)
    {
        std::memcpy(data, mAt, bytes);
        mAt += bytes;
    }
    float Length()
    {
        const uint32_t number = Number();
        float value = 0.0f;
        if (number & 1u) {
            Raw(&value, sizeof(value));
            return value;
        }
        return static_cast<float>(UnZigZag(number >> 1)) / 4.0f;
    }

private:
    const uint8_t* mAt;
};

// Advance values by their bits, numbered in the order met: the body text's letters come first and
// take one byte each where they are packed. A document's few fonts and sizes give a few thousand
// distinct values; none is ever removed, since a packed frame may name any of them, and once 65,536
// are numbered, frames with new values keep their values as they are.
// Layout packs and drawing unpacks on different threads: one lock guards it.
class CAdvanceDictionary
{
public:
    // Writes the values' numbers and repeats; false when a value is new and there is no number left
    // for it, with some numbers written.
    bool Number(const float* values, int32_t count, CWriter& writer)
    {
        CQZ_VThreadLockHold hold(mLock);
        for (int32_t i = 0; i < count;) {
            uint32_t bits = 0;
            std::memcpy(&bits, values + i, sizeof(bits));
            const int32_t number = FindOrAdd(bits);
            if (number < 0)
                return false;
            writer.Number(static_cast<uint32_t>(number) + kRepeats);
            for (++i; i < count && SameBits(values[i], values[i - 1]);) {
                uint32_t again = 0;
                while (again < kRepeats && i < count && SameBits(values[i], values[i - 1])) {
                    ++again;
                    ++i;
                }
                writer.Number(again - 1);
            }
        }
        return true;
    }

    void Values(CReader& numbers, int32_t count, float* values)
    {
        CQZ_VThreadLockHold hold(mLock);
        for (int32_t i = 0; i < count;) {
            const uint32_t token = numbers.Number();
            if (token >= kRepeats) {
                std::memcpy(values + i++, &mBits[token - kRepeats], sizeof(float));
                continue;
            }
            for (uint32_t again = 0; again <= token && i < count; ++again, ++i)
                std::memcpy(values + i, values + i - 1, sizeof(float));
        }
    }

private:
    static constexpr size_t kMostValues = 65536;

    // The product's high half: an advance's low mantissa bits are mostly zero, and so are the
    // low bits of any product of them.
    static size_t Hash(uint32_t bits) { return static_cast<size_t>((bits * 0x9E3779B97F4A7C15ull) >> 40); }

    // A slot holds its value's number plus one; 0 is empty.
    int32_t FindOrAdd(uint32_t bits)
    {
        if (mSlots.empty())
            Grow();
        const size_t mask = mSlots.size() - 1;
        for (size_t i = Hash(bits) & mask;; i = (i + 1) & mask) {
            const uint32_t slot = mSlots[i];
            if (slot != 0 && mBits[slot - 1] == bits)
                return static_cast<int32_t>(slot - 1);
            if (slot != 0)
                continue;
            if (mBits.size() >= kMostValues)
                return -1;
            mBits.push_back(bits);
            mSlots[i] = static_cast<uint32_t>(mBits.size());
            if (mBits.size() * 2 > mSlots.size())
                Grow();
            return static_cast<int32_t>(mBits.size() - 1);
        }
    }

    void Grow()
    {
        std::vector<uint32_t> slots(mSlots.empty() ? 1024 : mSlots.size() * 2, 0);
        const size_t mask = slots.size() - 1;
        for (size_t number = 0; number < mBits.size(); ++number) {
            size_t i = Hash(mBits[number]) & mask;
            while (slots[i] != 0)
                i = (i + 1) & mask;
            slots[i] = static_cast<uint32_t>(number + 1);
        }
        mSlots.swap(slots);
    }

    CQZ_VThreadLock mLock;
    std::vector<uint32_t> mBits;
    std::vector<uint32_t> mSlots;
};

// Made on first use and never destroyed, so that frames deleted by static destructors find it.
CAdvanceDictionary& TheDictionary()
{
    static CAdvanceDictionary* dictionary = new CAdvanceDictionary;
    return *dictionary;
}

// The block's line count and whether the lines are inside; the reader stands at the advances.
struct BlockHead
{
    int32_t mLineCount;
    bool mInside;
};

BlockHead ReadHead(CReader& reader)
{
    const uint32_t head = reader.Number();
    return {static_cast<int32_t>(head >> 1), (head & kLinesInside) != 0};
}

// Skips `count` advances written as dictionary numbers.
void SkipNumbers(CReader& reader, uint32_t count)
{
    for (uint32_t i = 0; i < count;) {
        const uint32_t token = reader.Number();
        i += token < kRepeats ? token + 1 : 1;
    }
}

// Skips the advances; the reader stands at the first line after.
void SkipAdvances(CReader& reader)
{
    const uint32_t count = reader.Number();
    const uint8_t form = reader.Byte();
    if (form == kAdvanceValues) {
        reader.Skip(count * sizeof(float));
        return;
    }
    if (form == kAdvanceNumbers) {
        SkipNumbers(reader, count);
        return;
    }
    for (uint32_t i = 0; i < count;) {
        const uint32_t token = reader.Number();
        const uint32_t length = token >> kSpanKindBits;
        const uint32_t kind = token & ((1u << kSpanKindBits) - 1);
        if (kind == kSpanNumbers)
            SkipNumbers(reader, length);
        else if (kind == kSpanMap)
            reader.Number();
        i += length;
    }
}

// The characters of a frame's advances, from its first index on: its paragraph's text as it is now.
// Without a paragraph they are all 0, which no advance map gives.
class CCodes
{
public:
    CCodes(const CQZ_VFrame_S_Text& frame, int32_t count)
        : mLarge(count > kLocalCodes ? new uint16_t[count] : nullptr), mCodes(mLarge ? mLarge.get() : mLocal)
    {
        const CQZ_Content_S_Paragraph* paragraph = frame.GetParagraph();
        mHasText = paragraph != nullptr;
        const int32_t first = frame.GetFirstIndex();
        for (int32_t i = 0; i < count; ++i)
            mCodes[i] = paragraph ? paragraph->GetCharAt(first + i) : 0;
    }
    bool HasText() const { return mHasText; }
    const uint16_t* Get() const { return mCodes; }

private:
    uint16_t mLocal[kLocalCodes];
    std::unique_ptr<uint16_t[]> mLarge;
    uint16_t* mCodes;
    bool mHasText = false;
};

// Writes the advances as spans: those an advance map gives as the map's number, the others as
// dictionary numbers. False when no map gives any (the numbers form is smaller) or the dictionary
// is full.
bool WriteSpans(CWriter& writer, const float* advances, int32_t count, const uint16_t* codes)
{
    int32_t last = -1;
    int32_t numbersFrom = 0;
    auto writeNumbers = [&](int32_t to) {
        if (to == numbersFrom)
            return true;
        writer.Number(static_cast<uint32_t>(to - numbersFrom) << kSpanKindBits | kSpanNumbers);
        return TheDictionary().Number(advances + numbersFrom, to - numbersFrom, writer);
    };
    for (int32_t i = 0; i < count;) {
        const CQZ_VAdvanceMaps::SSpan span = CQZ_VAdvanceMaps::Take(codes + i, advances + i, count - i, last);
        if (span.mLength == 0) {
            ++i;
            continue;
        }
        if (!writeNumbers(i))
            return false;
        writer.Number(static_cast<uint32_t>(span.mLength) << kSpanKindBits | (span.mMap == last ? kSpanSameMap : kSpanMap));
        if (span.mMap != last)
            writer.Number(static_cast<uint32_t>(span.mMap));
        last = span.mMap;
        i += span.mLength;
        numbersFrom = i;
    }
    return last >= 0 && writeNumbers(count);
}

void ReadSpans(CReader& reader, int32_t count, const uint16_t* codes, float* advances)
{
    int32_t last = -1;
    for (int32_t i = 0; i < count;) {
        const uint32_t token = reader.Number();
        const int32_t length = static_cast<int32_t>(token >> kSpanKindBits);
        const uint32_t kind = token & ((1u << kSpanKindBits) - 1);
        if (kind == kSpanNumbers) {
            TheDictionary().Values(reader, length, advances + i);
        } else {
            if (kind == kSpanMap)
                last = static_cast<int32_t>(reader.Number());
            CQZ_VAdvanceMaps::Give(last, codes + i, length, advances + i);
        }
        i += length;
    }
}

// Whether a frame's lines can go into the block with their runs: an inline object's frame names
// its line as its parent, so the lines of a frame that holds one stay where they are.
bool LinesCanLeave(const TQZ_ObjectArray<CQZ_VLine>& lines)
{
    for (int32_t i = 0; i < lines.GetSize(); ++i) {
        const CQZ_VLine& line = *lines.GetAt(i);
        for (int32_t r = 0; r < line.GetRunCount(); ++r)
            if (line.GetRun(r)->GetObject())
                return false;
    }
    return true;
}

// Where the next run of a line is expected to start, and the metric pair of the run before.
struct RunPlace
{
    int32_t mStart;
    int32_t mMetricIndex = 0;
};

bool IsShort(const CQZ_VRun& run, const RunPlace& place)
{
    return !run.moExtra && run.mFlags == CQZ_VRun::kVisible && run.mStart == place.mStart &&
           run.mMetricIndex == place.mMetricIndex && run.mLength >= 1 && run.mLength <= kShortLongest &&
           (run.mKindBits == CQZ_VRun::kKindText || run.mKindBits == CQZ_VRun::kKindSpaces);
}

// The kMidForms row the run fits; -1 for none.
int32_t MidFormOf(const CQZ_VRun& run, const RunPlace& place)
{
    if (run.moExtra || run.mFlags != CQZ_VRun::kVisible || run.mStart != place.mStart)
        return -1;
    for (int32_t i = 0; i < kMidFormCount; ++i) {
        const SMidForm& form = kMidForms[i];
        if (run.mKindBits == form.mKindBits && run.mMetricIndex == place.mMetricIndex + form.mMetricStep &&
            (form.mLengthFollows || run.mLength == 1))
            return i;
    }
    return -1;
}

// Writes the run and hands its extra record to the block.
void WriteRun(CWriter& writer, CQZ_VRun& run, RunPlace& place)
{
    const bool isShort = IsShort(run, place);
    const int32_t mid = isShort ? -1 : MidFormOf(run, place);
    if (isShort) {
        writer.Byte(static_cast<uint8_t>((run.mKindBits == CQZ_VRun::kKindSpaces ? kShortBlanks : 0) | run.mLength));
    } else if (mid >= 0) {
        writer.Byte(static_cast<uint8_t>(kLongForm + 1 + mid));
        if (kMidForms[mid].mLengthFollows)
            writer.Number(static_cast<uint32_t>(run.mLength));
    } else {
        writer.Byte(kLongForm);
        writer.Byte(run.mKindBits);
        writer.Byte(static_cast<uint8_t>(run.mFlags | (run.moExtra ? kHasExtra : 0)));
        writer.Signed(run.mStart - place.mStart);
        writer.Number(static_cast<uint32_t>(run.mLength));
        writer.Number(static_cast<uint32_t>(run.mMetricIndex));
        if (run.moExtra) {
            // The block holds the record now; the run gives it up before it is deleted.
            writer.Raw(&run.moExtra, sizeof(run.moExtra));
            run.moExtra = nullptr;
        }
    }
    place.mStart = run.mStart + run.mLength;
    place.mMetricIndex = run.mMetricIndex;
}

// The most bytes a frame's block can take: every number at its longest, every run in the long form.
size_t PackedBoundOf(const TQZ_ObjectArray<CQZ_VLine>& lines, int32_t advanceCount)
{
    constexpr size_t kLongRunBytes = 3 + 3 * kNumberBytes + sizeof(CQZ_VRunExtra*);
    // A line's first index, length, flags, field mask and fields.
    constexpr size_t kLineBytes = 3 * kNumberBytes + 1 + kLineFloatCount * kLengthBytes;
    // An advance takes the most as a span of its own, its length and a map's number.
    size_t bound = 2 * kNumberBytes + 1 + static_cast<size_t>(advanceCount) * (2 * kNumberBytes + sizeof(float));
    for (int32_t i = 0; i < lines.GetSize(); ++i) {
        const CQZ_VLine& line = *lines.GetAt(i);
        bound += kLineBytes + 2 * kNumberBytes + static_cast<size_t>(line.GetMetricPairCount()) * 2 * kLengthBytes +
                 static_cast<size_t>(line.GetRunCount()) * kLongRunBytes;
    }
    return bound;
}

// One run: its extra record, when it has one, is handed to `extra`.
template <typename Extra>
void ReadRun(CReader& reader, CQZ_VRun& run, RunPlace& place, Extra extra)
{
    const uint8_t first = reader.Byte();
    if ((first & kLongForm) == 0) {
        run.mKindBits = (first & kShortBlanks) ? CQZ_VRun::kKindSpaces : CQZ_VRun::kKindText;
        run.mFlags = CQZ_VRun::kVisible;
        run.mStart = place.mStart;
        run.mLength = first & kShortLongest;
        run.mMetricIndex = place.mMetricIndex;
    } else if (first != kLongForm) {
        const SMidForm& form = kMidForms[first - kLongForm - 1];
        run.mKindBits = form.mKindBits;
        run.mFlags = CQZ_VRun::kVisible;
        run.mStart = place.mStart;
        run.mLength = form.mLengthFollows ? static_cast<int32_t>(reader.Number()) : 1;
        run.mMetricIndex = place.mMetricIndex + form.mMetricStep;
    } else {
        run.mKindBits = reader.Byte();
        const uint8_t flags = reader.Byte();
        run.mFlags = static_cast<uint8_t>(flags & ~kHasExtra);
        run.mStart = place.mStart + reader.Signed();
        run.mLength = static_cast<int32_t>(reader.Number());
        run.mMetricIndex = static_cast<int32_t>(reader.Number());
        if (flags & kHasExtra) {
            CQZ_VRunExtra* record = nullptr;
            reader.Raw(&record, sizeof(record));
            extra(run, record);
        }
    }
    place.mStart = run.mStart + run.mLength;
    place.mMetricIndex = run.mMetricIndex;
}

// A line's place, flags and geometry (by LineField) as the packed form holds them.
struct LineRecord
{
    int32_t mFirst = 0;
    int32_t mLength = 0;
    uint8_t mFlags = 0;
    float mFields[kLineFloatCount] = {};
};

float FollowingY(const LineRecord& before)
{
    return before.mFields[kLineY] + before.mFields[kLineHeight];
}

// Writes the line; `before` holds the line before and takes this one. Its first index is written
// as the distance from where the line before ended.
void WriteLine(CWriter& writer, const LineRecord& line, LineRecord& before)
{
    writer.Signed(line.mFirst - (before.mFirst + before.mLength));
    writer.Number(static_cast<uint32_t>(line.mLength));
    writer.Byte(line.mFlags);
    uint32_t mask = 0;
    for (int32_t i = 0; i < kLineFloatCount; ++i)
        if (!SameBits(line.mFields[i], before.mFields[i]))
            mask |= 1u << i;
    constexpr uint32_t yBit = 1u << kLineY;
    if ((mask & yBit) && SameBits(line.mFields[kLineY], FollowingY(before)))
        mask = (mask & ~yBit) | kYFollows;
    writer.Number(mask);
    for (int32_t i = 0; i < kLineFloatCount; ++i)
        if (mask & (1u << i))
            writer.Length(line.mFields[i]);
    before = line;
}

void ReadLine(CReader& reader, LineRecord& before)
{
    LineRecord line = before;
    line.mFirst = before.mFirst + before.mLength + reader.Signed();
    line.mLength = static_cast<int32_t>(reader.Number());
    line.mFlags = reader.Byte();
    const uint32_t mask = reader.Number();
    if (mask & kYFollows)
        line.mFields[kLineY] = FollowingY(before);
    for (int32_t i = 0; i < kLineFloatCount; ++i)
        if (mask & (1u << i))
            line.mFields[i] = reader.Length();
    before = line;
}

// Reads the block through to its end, handing each run's extra record to `extra`; answers its size.
template <typename Extra>
size_t WalkToEnd(const uint8_t* block, Extra extra)
{
    CReader reader(block);
    const BlockHead head = ReadHead(reader);
    SkipAdvances(reader);
    LineRecord before;
    for (int32_t i = 0; i < head.mLineCount; ++i) {
        if (head.mInside)
            ReadLine(reader, before);
        const uint32_t runCount = reader.Number();
        const uint32_t metricCount = reader.Number();
        for (uint32_t m = 0; m < 2 * metricCount; ++m)
            reader.Length();
        for (uint32_t r = 0; r < runCount; ++r) {
            CQZ_VRun run;
            RunPlace place{0};
            ReadRun(reader, run, place, extra);
        }
    }
    return reader.OffsetFrom(block);
}
} // namespace

void CQZ_VPackedLines::PointAtFields(CQZ_VLine& line, float** fields)
{
    fields[kLineX] = &line.mX;
    fields[kLineY] = &line.mY;
    fields[kLineAvailableWidth] = &line.mAvailableWidth;
    fields[kLineNaturalWidth] = &line.mNaturalWidth;
    fields[kLineFullWidth] = &line.mFullWidth;
    fields[kLineAlignPrefixWidth] = &line.mAlignPrefixWidth;
    fields[kLineHeight] = &line.mHeight;
    fields[kLineAscent] = &line.mAscent;
    fields[kLineDescent] = &line.mDescent;
}

uint8_t* CQZ_VPackedLines::Pack(const CQZ_VFrame_S_Text& frame, TQZ_ObjectArray<CQZ_VLine>& lines, const float* advances,
                                int32_t advanceCount)
{
    // Most frames pack into a few hundred bytes: they are written on the stack, larger ones on the
    // heap, and copied into a block of their exact size. Not thread_local: with this toolchain a
    // thread_local's destructor runs on storage already freed when its thread ends.
    uint8_t local[kLocalBytes];
    const size_t bound = PackedBoundOf(lines, advanceCount);
    std::unique_ptr<uint8_t[]> large(bound > kLocalBytes ? new uint8_t[bound] : nullptr);
    uint8_t* const out = large ? large.get() : local;
    const bool inside = LinesCanLeave(lines);
    CWriter writer(out);
    writer.Number(static_cast<uint32_t>(lines.GetSize()) << 1 | (inside ? kLinesInside : 0u));
    writer.Number(static_cast<uint32_t>(advanceCount));
    uint8_t* const form = writer.At();
    const CCodes codes(frame, advanceCount);
    writer.Byte(kAdvanceSpans);
    if (!codes.HasText() || !WriteSpans(writer, advances, advanceCount, codes.Get())) {
        writer.MoveTo(form);
        writer.Byte(kAdvanceNumbers);
        if (!TheDictionary().Number(advances, advanceCount, writer)) {
            writer.MoveTo(form);
            writer.Byte(kAdvanceValues);
            writer.Raw(advances, static_cast<size_t>(advanceCount) * sizeof(float));
        }
    }
    LineRecord before;
    for (int32_t i = 0; i < lines.GetSize(); ++i) {
        CQZ_VLine& line = *lines.GetAt(i);
        if (inside) {
            LineRecord record{line.mFirst, line.mLength,
                              static_cast<uint8_t>(line.mFlags | (line.mHasAlignCharacter ? kAlignCharacterBit : 0))};
            float* fields[kLineFloatCount];
            PointAtFields(line, fields);
            for (int32_t f = 0; f < kLineFloatCount; ++f)
                record.mFields[f] = *fields[f];
            WriteLine(writer, record, before);
        }
        TQZ_PoolArray<CQZ_VRun>& runs = line.mRuns;
        TQZ_PoolArray<CQZ_VMetricPair>& metrics = line.mMetrics;
        writer.Number(static_cast<uint32_t>(runs.GetSize()));
        writer.Number(static_cast<uint32_t>(metrics.GetSize()));
        for (int32_t m = 0; m < metrics.GetSize(); ++m) {
            writer.Length(metrics.GetAt(m)->mBoxHeight);
            writer.Length(metrics.GetAt(m)->mDescent);
        }
        RunPlace place{line.mFirst};
        for (int32_t r = 0; r < runs.GetSize(); ++r)
            WriteRun(writer, *runs.GetAt(r), place);
        runs.TruncateTo(0);
        runs.Trim();
        metrics.TruncateTo(0);
        metrics.Trim();
        line.SetFlag(CQZ_VLine::kPacked, true);
    }
    const size_t size = static_cast<size_t>(writer.At() - out);
    auto* block = static_cast<uint8_t*>(CQZ_SmallBlockPool::Allocate(size));
    std::memcpy(block, out, size);
    if (inside)
        lines.RemoveAll();
    return block;
}

bool CQZ_VPackedLines::Unpack(uint8_t* block, CQZ_VFrame_S_Text* frame, TQZ_ObjectArray<CQZ_VLine>& lines,
                              float* advances)
{
    CReader reader(block);
    const auto [lineCount, inside] = ReadHead(reader);
    if (lines.GetSize() != (inside ? 0 : lineCount)) {
        for (int32_t i = 0; i < lines.GetSize(); ++i)
            lines.GetAt(i)->SetFlag(CQZ_VLine::kPacked, false);
        Free(block);
        return false;
    }
    const int32_t advanceCount = static_cast<int32_t>(reader.Number());
    const uint8_t form = reader.Byte();
    if (form == kAdvanceNumbers) {
        TheDictionary().Values(reader, advanceCount, advances);
    } else if (form == kAdvanceValues) {
        reader.Raw(advances, static_cast<size_t>(advanceCount) * sizeof(float));
    } else {
        const CCodes codes(*frame, advanceCount);
        ReadSpans(reader, advanceCount, codes.Get(), advances);
    }
    if (inside)
        lines.SetCapacity(lineCount);
    LineRecord before;
    for (int32_t i = 0; i < lineCount; ++i) {
        if (inside) {
            ReadLine(reader, before);
            auto* made = new CQZ_VLine(frame);
            made->mFirst = before.mFirst;
            made->mLength = before.mLength;
            made->mFlags = static_cast<uint8_t>(before.mFlags & ~kAlignCharacterBit);
            made->mHasAlignCharacter = (before.mFlags & kAlignCharacterBit) != 0;
            float* fields[kLineFloatCount];
            PointAtFields(*made, fields);
            for (int32_t f = 0; f < kLineFloatCount; ++f)
                *fields[f] = before.mFields[f];
            lines.Add(made);
        }
        CQZ_VLine& line = *lines.GetAt(i);
        const int32_t runCount = static_cast<int32_t>(reader.Number());
        const int32_t metricCount = static_cast<int32_t>(reader.Number());
        line.mMetrics.Reserve(metricCount);
        for (int32_t m = 0; m < metricCount; ++m) {
            CQZ_VMetricPair& pair = line.mMetrics.Append();
            pair.mBoxHeight = reader.Length();
            pair.mDescent = reader.Length();
        }
        line.mRuns.Reserve(runCount);
        RunPlace place{line.mFirst};
        for (int32_t r = 0; r < runCount; ++r)
            ReadRun(reader, line.mRuns.Append(), place, [](CQZ_VRun& to, CQZ_VRunExtra* record) { to.moExtra = record; });
        line.SetFlag(CQZ_VLine::kPacked, false);
    }
    CQZ_SmallBlockPool::Free(block, reader.OffsetFrom(block));
    return true;
}

void CQZ_VPackedLines::Free(uint8_t* block)
{
    if (!block)
        return;
    const size_t size = WalkToEnd(block, [](CQZ_VRun&, CQZ_VRunExtra* record) { delete record; });
    CQZ_SmallBlockPool::Free(block, size);
}

size_t CQZ_VPackedLines::GetBytes(const uint8_t* block)
{
    return block ? WalkToEnd(block, [](CQZ_VRun&, CQZ_VRunExtra*) {}) : 0;
}

int32_t CQZ_VPackedLines::GetAdvanceCount(const uint8_t* block)
{
    CReader reader(block);
    ReadHead(reader);
    return static_cast<int32_t>(reader.Number());
}

int32_t CQZ_VPackedLines::GetFirstLineEnd(const uint8_t* block)
{
    CReader reader(block);
    ReadHead(reader);
    SkipAdvances(reader);
    LineRecord line;
    ReadLine(reader, line);
    return line.mFirst + line.mLength;
}


