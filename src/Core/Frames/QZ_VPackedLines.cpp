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
// Most runs of a line are words and the blanks between them, each as long as its characters go: a
// visible word or blank run without an extra record, right after the run before, in its metric
// pair, whose length the text gives (SRunText::PredictedLength) is predicted, and predicted runs in
// a row are one byte for up to kMostPredicted of them: kPredicted plus their count less one.
constexpr uint8_t kPredicted = kLongForm + 1 + kMidFormCount;
constexpr int32_t kMostPredicted = 0x100 - kPredicted;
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
// before, the map used before that one (a paragraph's words between its pieces of code), or a map
// whose number follows.
enum SpanKind : uint32_t
{
    kSpanNumbers = 0,
    kSpanSameMap = 1,
    kSpanMapBefore = 2,
    kSpanMap = 3,
};
constexpr uint32_t kSpanKindBits = 2;
// Half of a document's advances equal the one before (a word of monospaced code is all one value):
// in the numbers form, a number below kRepeats says that the advance before comes again that many
// times plus one; any other is a dictionary number plus kRepeats.
constexpr uint32_t kRepeats = 16;
// The block starts with its line count shifted left three times, the two bits below it the
// advances' form, the low bit saying that the lines themselves are in the block too: one byte for
// most frames. It keeps no size, which a walk to its end finds: most frames pack into a few dozen
// bytes, and half of them into 17 to 20, a byte or two more than a 16-byte pool class.
constexpr uint32_t kLinesInside = 1u;
constexpr uint32_t kFormShift = 1;
constexpr uint32_t kLineCountShift = 3;
constexpr size_t kNumberBytes = 5;
// The head: its first number and the advance count.
constexpr size_t kHeadBytes = 2 * kNumberBytes;
// A packed line's geometry: a mask of the fields written (the others are the line before's, the
// frame's first line's shape's for the first), each field as a length. kYFollows: the line stands
// right below the one before, its y that line's y plus its height. kNaturalSums, kFullSums: the
// width is the sum of the line's advances (its natural width leaving out the blanks at its end), as
// most are. kFlagsWritten: the line's flags follow, differing from the line before's (for the first
// line, from a one-line paragraph's, kEndsWithNewline, as six in seven first lines have). These
// take the mask's low bits, so that the mask of most lines is one byte.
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
constexpr uint32_t kYFollows = 1u << 0;
constexpr uint32_t kNaturalSums = 1u << 1;
constexpr uint32_t kFullSums = 1u << 2;
constexpr uint32_t kFlagsWritten = 1u << 3;
constexpr uint32_t FieldBit(int32_t field)
{
    return 1u << (4 + field);
}
// The fields of a frame's first line that its shape gives: a document's frames have a few thousand
// shapes, each line of a frame takes the first's widths and heights (QZ_VPackedLines.h).
constexpr LineField kShapeFields[] = {kLineX,      kLineY,      kLineAvailableWidth, kLineAlignPrefixWidth,
                                      kLineHeight, kLineAscent, kLineDescent};
constexpr int32_t kShapeFieldCount = static_cast<int32_t>(sizeof(kShapeFields) / sizeof(kShapeFields[0]));
// A line's metric pairs up to this many are one record of the process's dictionary of them; a
// longer list is written out.
constexpr int32_t kMostListedPairs = 8;
constexpr int32_t kBlank = 0x20;
constexpr int32_t kNewline = 0x0A;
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
    uint8_t Peek() const { return *mAt; }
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

// Records of a few lengths, numbered by their bits from 1 in the order met: the metric pair lists of
// lines, and the shapes of frames' first lines. all.html has two dozen lists and two thousand shapes
// for its 73,000 lines, where each line wrote its list in full and each frame its first line's
// widths and heights against zero. As with the advance dictionary none is removed, and once
// kMostRecords are numbered a new record is written out.
class CRecordDictionary
{
public:
    static constexpr int32_t kLongest = 2 * kMostListedPairs;

    // The record's number; 0 when it is new and there is no number left, or it is longer than kLongest.
    uint32_t Number(const float* values, int32_t count)
    {
        if (count > kLongest)
            return 0;
        uint32_t bits[kLongest];
        std::memcpy(bits, values, static_cast<size_t>(count) * sizeof(float));
        CQZ_VThreadLockHold hold(mLock);
        if (mSlots.empty())
            Grow();
        const size_t mask = mSlots.size() - 1;
        for (size_t i = Hash(bits, count) & mask;; i = (i + 1) & mask) {
            const uint32_t slot = mSlots[i];
            if (slot != 0 && Equals(slot, bits, count))
                return slot;
            if (slot != 0)
                continue;
            if (mStarts.size() > kMostRecords)
                return 0;
            mBits.insert(mBits.end(), bits, bits + count);
            mStarts.push_back(static_cast<uint32_t>(mBits.size()));
            const auto number = static_cast<uint32_t>(mStarts.size() - 1);
            mSlots[i] = number;
            if (number * 2 > mSlots.size())
                Grow();
            return number;
        }
    }

    // Writes the numbered record's values (room for kLongest); answers their count.
    int32_t Values(uint32_t number, float* values)
    {
        CQZ_VThreadLockHold hold(mLock);
        const uint32_t from = mStarts[number - 1];
        const uint32_t to = mStarts[number];
        std::memcpy(values, mBits.data() + from, (to - from) * sizeof(float));
        return static_cast<int32_t>(to - from);
    }

private:
    static constexpr size_t kMostRecords = 65536;

    static size_t Hash(const uint32_t* bits, int32_t count)
    {
        uint64_t hash = static_cast<uint64_t>(count);
        for (int32_t i = 0; i < count; ++i)
            hash = (hash ^ bits[i]) * 0x9E3779B97F4A7C15ull;
        return static_cast<size_t>(hash >> 40);
    }

    bool Equals(uint32_t number, const uint32_t* bits, int32_t count) const
    {
        const uint32_t from = mStarts[number - 1];
        return mStarts[number] - from == static_cast<uint32_t>(count) &&
               std::memcmp(mBits.data() + from, bits, static_cast<size_t>(count) * sizeof(uint32_t)) == 0;
    }

    // A slot holds its record's number; 0 is empty.
    void Grow()
    {
        std::vector<uint32_t> slots(mSlots.empty() ? 256 : mSlots.size() * 2, 0);
        const size_t mask = slots.size() - 1;
        for (uint32_t number = 1; number < mStarts.size(); ++number) {
            const uint32_t from = mStarts[number - 1];
            size_t i = Hash(mBits.data() + from, static_cast<int32_t>(mStarts[number] - from)) & mask;
            while (slots[i] != 0)
                i = (i + 1) & mask;
            slots[i] = number;
        }
        mSlots.swap(slots);
    }

    CQZ_VThreadLock mLock;
    // The records one after another; record n ends where n + 1 starts, at mStarts[n].
    std::vector<uint32_t> mBits;
    std::vector<uint32_t> mStarts{0};
    std::vector<uint32_t> mSlots;
};

CRecordDictionary& TheMetricLists()
{
    static CRecordDictionary* dictionary = new CRecordDictionary;
    return *dictionary;
}

CRecordDictionary& TheShapes()
{
    static CRecordDictionary* dictionary = new CRecordDictionary;
    return *dictionary;
}

// A line's metric pairs: the number of their list, or 0 and their count and lengths.
void WriteMetricPairs(CWriter& writer, const TQZ_PoolArray<CQZ_VMetricPair>& metrics)
{
    float values[CRecordDictionary::kLongest];
    const int32_t count = metrics.GetSize();
    uint32_t number = 0;
    if (count <= kMostListedPairs) {
        for (int32_t m = 0; m < count; ++m) {
            values[2 * m] = metrics.GetAt(m)->mBoxHeight;
            values[2 * m + 1] = metrics.GetAt(m)->mDescent;
        }
        number = TheMetricLists().Number(values, 2 * count);
    }
    writer.Number(number);
    if (number != 0)
        return;
    writer.Number(static_cast<uint32_t>(count));
    for (int32_t m = 0; m < count; ++m) {
        writer.Length(metrics.GetAt(m)->mBoxHeight);
        writer.Length(metrics.GetAt(m)->mDescent);
    }
}

void ReadMetricPairs(CReader& reader, TQZ_PoolArray<CQZ_VMetricPair>& metrics)
{
    if (const uint32_t number = reader.Number()) {
        float values[CRecordDictionary::kLongest];
        const int32_t count = TheMetricLists().Values(number, values) / 2;
        metrics.Reserve(count);
        for (int32_t m = 0; m < count; ++m) {
            CQZ_VMetricPair& pair = metrics.Append();
            pair.mBoxHeight = values[2 * m];
            pair.mDescent = values[2 * m + 1];
        }
        return;
    }
    const int32_t count = static_cast<int32_t>(reader.Number());
    metrics.Reserve(count);
    for (int32_t m = 0; m < count; ++m) {
        CQZ_VMetricPair& pair = metrics.Append();
        pair.mBoxHeight = reader.Length();
        pair.mDescent = reader.Length();
    }
}

void SkipMetricPairs(CReader& reader)
{
    if (reader.Number() != 0)
        return;
    const uint32_t count = reader.Number();
    for (uint32_t m = 0; m < 2 * count; ++m)
        reader.Length();
}

// The block's line count, whether the lines are inside and the advances' form; the reader stands
// at the advance count.
struct BlockHead
{
    int32_t mLineCount;
    bool mInside;
    uint8_t mForm;
};

BlockHead ReadHead(CReader& reader)
{
    const uint32_t head = reader.Number();
    return {static_cast<int32_t>(head >> kLineCountShift), (head & kLinesInside) != 0,
            static_cast<uint8_t>((head >> kFormShift) & 3u)};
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
void SkipAdvances(CReader& reader, uint8_t form)
{
    const uint32_t count = reader.Number();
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

// The maps of the last two spans that a map gave, as a span's kind names them.
struct SRecentMaps
{
    int32_t mLast = -1;
    int32_t mBefore = -1;

    uint32_t KindOf(int32_t map) const
    {
        return map == mLast ? kSpanSameMap : map == mBefore ? kSpanMapBefore : kSpanMap;
    }
    // The span's map, of the kind, is the last now; `map` is read only for kSpanMap.
    void Use(uint32_t kind, int32_t map)
    {
        if (kind == kSpanSameMap)
            return;
        const int32_t used = kind == kSpanMapBefore ? mBefore : map;
        mBefore = mLast;
        mLast = used;
    }
};

// Writes the advances as spans: those an advance map gives as the map's number, the others as
// dictionary numbers. False when no map gives any (the numbers form is smaller) or the dictionary
// is full.
bool WriteSpans(CWriter& writer, const float* advances, int32_t count, const uint16_t* codes)
{
    SRecentMaps maps;
    int32_t numbersFrom = 0;
    auto writeNumbers = [&](int32_t to) {
        if (to == numbersFrom)
            return true;
        writer.Number(static_cast<uint32_t>(to - numbersFrom) << kSpanKindBits | kSpanNumbers);
        return TheDictionary().Number(advances + numbersFrom, to - numbersFrom, writer);
    };
    for (int32_t i = 0; i < count;) {
        const CQZ_VAdvanceMaps::SSpan span = CQZ_VAdvanceMaps::Take(codes + i, advances + i, count - i, maps.mLast);
        if (span.mLength == 0) {
            ++i;
            continue;
        }
        if (!writeNumbers(i))
            return false;
        const uint32_t kind = maps.KindOf(span.mMap);
        writer.Number(static_cast<uint32_t>(span.mLength) << kSpanKindBits | kind);
        if (kind == kSpanMap)
            writer.Number(static_cast<uint32_t>(span.mMap));
        maps.Use(kind, span.mMap);
        i += span.mLength;
        numbersFrom = i;
    }
    return maps.mLast >= 0 && writeNumbers(count);
}

void ReadSpans(CReader& reader, int32_t count, const uint16_t* codes, float* advances)
{
    SRecentMaps maps;
    for (int32_t i = 0; i < count;) {
        const uint32_t token = reader.Number();
        const int32_t length = static_cast<int32_t>(token >> kSpanKindBits);
        const uint32_t kind = token & ((1u << kSpanKindBits) - 1);
        if (kind == kSpanNumbers) {
            TheDictionary().Values(reader, length, advances + i);
        } else {
            maps.Use(kind, kind == kSpanMap ? static_cast<int32_t>(reader.Number()) : -1);
            CQZ_VAdvanceMaps::Give(maps.mLast, codes + i, length, advances + i);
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

// A line's characters, for the runs the text predicts: its end, and the frame's characters from its
// first index (null without a paragraph, or when they do not reach the line's end).
struct SRunText
{
    const uint16_t* mCodes;
    int32_t mFirst;
    int32_t mLineEnd;

    // The run the text gives from the index to the line's end: a newline that closes its box (as the
    // paragraph's end does), blanks up to the next character that is none, or any other characters up
    // to the next blank or newline. A guess: a run is written predicted only where it is right, so it
    // need not follow every rule that cuts runs. 0 without text or past the line's end.
    int32_t PredictedLength(int32_t start, uint8_t& kindBits) const
    {
        if (!mCodes || start < mFirst || start >= mLineEnd)
            return 0;
        const uint16_t* codes = mCodes - mFirst;
        if (codes[start] == kNewline) {
            kindBits = kParagraphEnd;
            return 1;
        }
        const bool blanks = codes[start] == kBlank;
        kindBits = blanks ? CQZ_VRun::kKindSpaces : CQZ_VRun::kKindText;
        int32_t end = start + 1;
        while (end < mLineEnd && (codes[end] == kBlank) == blanks && codes[end] != kNewline)
            ++end;
        return end - start;
    }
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

bool IsPredicted(const CQZ_VRun& run, const RunPlace& place, const SRunText& text)
{
    uint8_t kindBits = 0;
    return !run.moExtra && run.mFlags == CQZ_VRun::kVisible && run.mStart == place.mStart &&
           run.mMetricIndex == place.mMetricIndex && text.PredictedLength(run.mStart, kindBits) == run.mLength &&
           run.mKindBits == kindBits;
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

// Writes the line's runs, predicted ones a row to a byte.
void WriteRuns(CWriter& writer, TQZ_PoolArray<CQZ_VRun>& runs, RunPlace& place, const SRunText& text)
{
    for (int32_t r = 0; r < runs.GetSize();) {
        int32_t row = 0;
        while (r + row < runs.GetSize() && row < kMostPredicted && IsPredicted(*runs.GetAt(r + row), place, text)) {
            const CQZ_VRun& run = *runs.GetAt(r + row);
            place.mStart = run.mStart + run.mLength;
            ++row;
        }
        if (row > 0) {
            writer.Byte(static_cast<uint8_t>(kPredicted + row - 1));
            r += row;
            continue;
        }
        WriteRun(writer, *runs.GetAt(r), place);
        ++r;
    }
}

// The most bytes a frame's block can take: every number at its longest, every run in the long form.
size_t PackedBoundOf(const TQZ_ObjectArray<CQZ_VLine>& lines, int32_t advanceCount)
{
    constexpr size_t kLongRunBytes = 3 + 3 * kNumberBytes + sizeof(CQZ_VRunExtra*);
    // A line's first index, length, flags, field mask and fields.
    constexpr size_t kLineBytes = 3 * kNumberBytes + 1 + kLineFloatCount * kLengthBytes;
    // An advance takes the most as a span of its own, its length and a map's number; the first
    // line's shape its number.
    size_t bound = 3 * kNumberBytes + 1 + static_cast<size_t>(advanceCount) * (2 * kNumberBytes + sizeof(float));
    for (int32_t i = 0; i < lines.GetSize(); ++i) {
        const CQZ_VLine& line = *lines.GetAt(i);
        // The run count, the metric pair list's number and the pairs' count and lengths.
        bound += kLineBytes + 3 * kNumberBytes + static_cast<size_t>(line.GetMetricPairCount()) * 2 * kLengthBytes +
                 static_cast<size_t>(line.GetRunCount()) * kLongRunBytes;
    }
    return bound;
}

// The count of the row of predicted runs the reader stands at, the row's byte read; 0 for a run
// written on its own, nothing read.
int32_t ReadPredictedRow(CReader& reader)
{
    if (reader.Peek() < kPredicted)
        return 0;
    return reader.Byte() - kPredicted + 1;
}

void MakePredicted(CQZ_VRun& run, RunPlace& place, const SRunText& text)
{
    uint8_t kindBits = 0;
    run.mLength = text.PredictedLength(place.mStart, kindBits);
    run.mKindBits = kindBits;
    run.mFlags = CQZ_VRun::kVisible;
    run.mStart = place.mStart;
    run.mMetricIndex = place.mMetricIndex;
    place.mStart = run.mStart + run.mLength;
}

// One run written on its own: its extra record, when it has one, is handed to `extra`.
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

// Writes the number of the first line's shape, and answers the record its fields are written
// against: the shape's fields, the others zero, and a one-line paragraph's flags.
LineRecord WriteShape(CWriter& writer, const LineRecord& first)
{
    float values[kShapeFieldCount];
    for (int32_t i = 0; i < kShapeFieldCount; ++i)
        values[i] = first.mFields[kShapeFields[i]];
    const uint32_t number = TheShapes().Number(values, kShapeFieldCount);
    writer.Number(number);
    LineRecord shape;
    shape.mFlags = CQZ_VLine::kEndsWithNewline;
    if (number != 0)
        for (int32_t i = 0; i < kShapeFieldCount; ++i)
            shape.mFields[kShapeFields[i]] = values[i];
    return shape;
}

LineRecord ReadShape(CReader& reader)
{
    LineRecord shape;
    shape.mFlags = CQZ_VLine::kEndsWithNewline;
    if (const uint32_t number = reader.Number()) {
        float values[CRecordDictionary::kLongest];
        TheShapes().Values(number, values);
        for (int32_t i = 0; i < kShapeFieldCount; ++i)
            shape.mFields[kShapeFields[i]] = values[i];
    }
    return shape;
}

// A frame's advances and their characters, from which a line's widths are summed.
struct SLineText
{
    const float* mAdvances;
    int32_t mCount;
    const uint16_t* mCodes;
    int32_t mFirst;
    bool mHasText;

    // The line's characters for the runs the text predicts: none without a paragraph, or where the
    // frame's characters do not reach the line's end.
    SRunText RunTextOf(int32_t first, int32_t length) const
    {
        const bool covered = mHasText && first >= mFirst && length >= 0 && length <= mCount - (first - mFirst);
        return {covered ? mCodes : nullptr, mFirst, first + length};
    }

    // The line's advances summed in order: all of them (full), and up to its last character that
    // is neither a blank nor a newline (natural: a paragraph's end adds no width to its line); false
    // when the frame holds no advances for the line.
    bool Sum(const LineRecord& line, float& natural, float& full) const
    {
        const int32_t from = line.mFirst - mFirst;
        if (from < 0 || line.mLength <= 0 || line.mLength > mCount - from)
            return false;
        natural = full = 0.0f;
        for (int32_t i = from; i < from + line.mLength; ++i) {
            full += mAdvances[i];
            if (mCodes[i] != kBlank && mCodes[i] != kNewline)
                natural = full;
        }
        return true;
    }
};

// Writes the line; `before` holds the line before and takes this one. Its first index is written
// as the distance from where the line before ended.
void WriteLine(CWriter& writer, const LineRecord& line, LineRecord& before, const SLineText& text)
{
    writer.Signed(line.mFirst - (before.mFirst + before.mLength));
    writer.Number(static_cast<uint32_t>(line.mLength));
    uint32_t mask = line.mFlags != before.mFlags ? kFlagsWritten : 0u;
    for (int32_t i = 0; i < kLineFloatCount; ++i)
        if (!SameBits(line.mFields[i], before.mFields[i]))
            mask |= FieldBit(i);
    constexpr uint32_t yBit = FieldBit(kLineY);
    constexpr uint32_t naturalBit = FieldBit(kLineNaturalWidth);
    constexpr uint32_t fullBit = FieldBit(kLineFullWidth);
    if ((mask & yBit) && SameBits(line.mFields[kLineY], FollowingY(before)))
        mask = (mask & ~yBit) | kYFollows;
    float natural = 0.0f;
    float full = 0.0f;
    if ((mask & (naturalBit | fullBit)) && text.Sum(line, natural, full)) {
        if ((mask & naturalBit) && SameBits(line.mFields[kLineNaturalWidth], natural))
            mask = (mask & ~naturalBit) | kNaturalSums;
        if ((mask & fullBit) && SameBits(line.mFields[kLineFullWidth], full))
            mask = (mask & ~fullBit) | kFullSums;
    }
    writer.Number(mask);
    if (mask & kFlagsWritten)
        writer.Byte(line.mFlags);
    for (int32_t i = 0; i < kLineFloatCount; ++i)
        if (mask & FieldBit(i))
            writer.Length(line.mFields[i]);
    before = line;
}

// Without the frame's text (a walk that only steps over the block), summed widths are left as the
// line before's.
void ReadLine(CReader& reader, LineRecord& before, const SLineText* text = nullptr)
{
    LineRecord line = before;
    line.mFirst = before.mFirst + before.mLength + reader.Signed();
    line.mLength = static_cast<int32_t>(reader.Number());
    const uint32_t mask = reader.Number();
    if (mask & kFlagsWritten)
        line.mFlags = reader.Byte();
    if (mask & kYFollows)
        line.mFields[kLineY] = FollowingY(before);
    for (int32_t i = 0; i < kLineFloatCount; ++i)
        if (mask & FieldBit(i))
            line.mFields[i] = reader.Length();
    float natural = 0.0f;
    float full = 0.0f;
    if ((mask & (kNaturalSums | kFullSums)) && text && text->Sum(line, natural, full)) {
        if (mask & kNaturalSums)
            line.mFields[kLineNaturalWidth] = natural;
        if (mask & kFullSums)
            line.mFields[kLineFullWidth] = full;
    }
    before = line;
}

// Reads the block through to its end, handing each run's extra record to `extra`; answers its size.
template <typename Extra>
size_t WalkToEnd(const uint8_t* block, Extra extra)
{
    CReader reader(block);
    const BlockHead head = ReadHead(reader);
    SkipAdvances(reader, head.mForm);
    LineRecord before;
    for (int32_t i = 0; i < head.mLineCount; ++i) {
        if (head.mInside && i == 0)
            before = ReadShape(reader);
        if (head.mInside)
            ReadLine(reader, before);
        const uint32_t runCount = reader.Number();
        SkipMetricPairs(reader);
        for (uint32_t r = 0; r < runCount;) {
            if (const int32_t row = ReadPredictedRow(reader)) {
                r += static_cast<uint32_t>(row);
                continue;
            }
            CQZ_VRun run;
            RunPlace place{0};
            ReadRun(reader, run, place, extra);
            ++r;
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
    // The head names the advances' form, known once they are written: they go first, after room
    // for the head, which is then written to end where they start.
    uint8_t* const advancesAt = out + kHeadBytes;
    CWriter writer(advancesAt);
    const CCodes codes(frame, advanceCount);
    uint8_t form = kAdvanceSpans;
    if (!codes.HasText() || !WriteSpans(writer, advances, advanceCount, codes.Get())) {
        writer.MoveTo(advancesAt);
        form = kAdvanceNumbers;
        if (!TheDictionary().Number(advances, advanceCount, writer)) {
            writer.MoveTo(advancesAt);
            form = kAdvanceValues;
            writer.Raw(advances, static_cast<size_t>(advanceCount) * sizeof(float));
        }
    }
    uint8_t head[kHeadBytes];
    CWriter headWriter(head);
    headWriter.Number(static_cast<uint32_t>(lines.GetSize()) << kLineCountShift | static_cast<uint32_t>(form) << kFormShift |
                      (inside ? kLinesInside : 0u));
    headWriter.Number(static_cast<uint32_t>(advanceCount));
    const auto headSize = static_cast<size_t>(headWriter.At() - head);
    uint8_t* const start = advancesAt - headSize;
    std::memcpy(start, head, headSize);
    const SLineText text{advances, advanceCount, codes.Get(), frame.GetFirstIndex(), codes.HasText()};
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
            if (i == 0)
                before = WriteShape(writer, record);
            WriteLine(writer, record, before, text);
        }
        TQZ_PoolArray<CQZ_VRun>& runs = line.mRuns;
        TQZ_PoolArray<CQZ_VMetricPair>& metrics = line.mMetrics;
        writer.Number(static_cast<uint32_t>(runs.GetSize()));
        WriteMetricPairs(writer, metrics);
        RunPlace place{line.mFirst};
        WriteRuns(writer, runs, place, text.RunTextOf(line.mFirst, line.mLength));
        runs.TruncateTo(0);
        runs.Trim();
        metrics.TruncateTo(0);
        metrics.Trim();
        line.SetFlag(CQZ_VLine::kPacked, true);
    }
    const size_t size = static_cast<size_t>(writer.At() - start);
    auto* block = static_cast<uint8_t*>(CQZ_SmallBlockPool::Allocate(size));
    std::memcpy(block, start, size);
    if (inside)
        lines.RemoveAll();
    return block;
}

bool CQZ_VPackedLines::Unpack(uint8_t* block, CQZ_VFrame_S_Text* frame, TQZ_ObjectArray<CQZ_VLine>& lines,
                              float* advances)
{
    CReader reader(block);
    const auto [lineCount, inside, form] = ReadHead(reader);
    if (lines.GetSize() != (inside ? 0 : lineCount)) {
        for (int32_t i = 0; i < lines.GetSize(); ++i)
            lines.GetAt(i)->SetFlag(CQZ_VLine::kPacked, false);
        Free(block);
        return false;
    }
    const int32_t advanceCount = static_cast<int32_t>(reader.Number());
    const CCodes codes(*frame, advanceCount);
    if (form == kAdvanceNumbers) {
        TheDictionary().Values(reader, advanceCount, advances);
    } else if (form == kAdvanceValues) {
        reader.Raw(advances, static_cast<size_t>(advanceCount) * sizeof(float));
    } else {
        ReadSpans(reader, advanceCount, codes.Get(), advances);
    }
    const SLineText text{advances, advanceCount, codes.Get(), frame->GetFirstIndex(), codes.HasText()};
    if (inside)
        lines.SetCapacity(lineCount);
    LineRecord before;
    for (int32_t i = 0; i < lineCount; ++i) {
        if (inside && i == 0)
            before = ReadShape(reader);
        if (inside) {
            ReadLine(reader, before, &text);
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
        ReadMetricPairs(reader, line.mMetrics);
        line.mRuns.Reserve(runCount);
        RunPlace place{line.mFirst};
        const SRunText runText = text.RunTextOf(line.mFirst, line.mLength);
        while (line.mRuns.GetSize() < runCount) {
            if (int32_t row = ReadPredictedRow(reader)) {
                for (; row > 0; --row)
                    MakePredicted(line.mRuns.Append(), place, runText);
                continue;
            }
            ReadRun(reader, line.mRuns.Append(), place, [](CQZ_VRun& to, CQZ_VRunExtra* record) { to.moExtra = record; });
        }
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

void CQZ_VPackedLines::VisitRunRecords(const uint8_t* block, void (*visit)(const CQZ_VRunExtra& record, void* data),
                                       void* data)
{
    if (block)
        WalkToEnd(block, [visit, data](CQZ_VRun&, CQZ_VRunExtra* record) { visit(*record, data); });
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
    SkipAdvances(reader, ReadHead(reader).mForm);
    LineRecord line = ReadShape(reader);
    ReadLine(reader, line);
    return line.mFirst + line.mLength;
}


