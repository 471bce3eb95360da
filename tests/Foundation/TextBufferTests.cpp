// Tests of the paragraph's character buffer: every way of reading it held to a plain array through runs of edits.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "QZ_SmallBlockPool.h"
#include "QZ_TextBuffer.h"

namespace {

// The buffer read every way there is, against the plain values it should hold: each value by its index, and
// the runs that lie side by side from and before every position (their ends and middle).
void ExpectHolds(const CQZ_TextBuffer& buffer, const std::vector<uint16_t>& model)
{
    const int32_t size = static_cast<int32_t>(model.size());
    ASSERT_EQ(size, buffer.GetSize());
    for (int32_t i = 0; i < size; ++i)
        ASSERT_EQ(model[i], buffer[i]) << "value " << i;
    for (int32_t index = 0; index <= size; ++index) {
        const CQZ_TextRun from = buffer.GetRunFrom(index, size + 1);
        const int32_t ahead = from.GetCount();
        ASSERT_EQ(index < size, ahead > 0) << "a run from " << index;
        for (int32_t i : {0, ahead / 2, ahead - 1}) {
            if (ahead > 0) {
                ASSERT_EQ(model[index + i], from[i]) << "run from " << index << ", value " << i;
            }
        }
        const CQZ_TextRun before = buffer.GetRunBefore(index, size + 1);
        const int32_t behind = before.GetCount();
        ASSERT_EQ(index > 0, behind > 0) << "a run before " << index;
        for (int32_t i : {0, behind / 2, behind - 1}) {
            if (behind > 0) {
                ASSERT_EQ(model[index - behind + i], before[i]) << "run before " << index << ", value " << i;
            }
        }
    }
}

// Edits at scattered and at neighbouring places, growing past several reallocations and shrinking back,
// with spans asked across the gap in between: after each step the buffer holds what a plain array holds.
void HoldsWhatAPlainArrayHolds(int32_t firstWideStep)
{
    CQZ_TextBuffer buffer;
    std::vector<uint16_t> model;
    uint32_t state = 7;
    auto next = [&state](uint32_t bound) {
        state = state * 1664525u + 1013904223u;
        return static_cast<int32_t>((state >> 8) % bound);
    };
    uint16_t narrow = 1;
    for (int32_t step = 0; step < 3000; ++step) {
        SCOPED_TRACE(step);
        const bool wideNow = firstWideStep >= 0 && step >= firstWideStep;
        // Narrow values cycle through 1 to 255; from the wide step on, every third is above 255.
        auto value = [&]() -> uint16_t {
            narrow = static_cast<uint16_t>(narrow % 255 + 1);
            return wideNow && narrow % 3 == 0 ? static_cast<uint16_t>(0x2000 + narrow) : narrow;
        };
        const int32_t size = static_cast<int32_t>(model.size());
        // Early steps mostly grow the buffer, later ones mostly shrink it.
        const int32_t action = next(step < 1500 ? 8 : 11);
        const int32_t at = next(static_cast<uint32_t>(size) + 1);
        if (action < 4) {
            std::vector<uint16_t> values;
            for (int32_t n = next(12) + 1; n > 0; --n)
                values.push_back(value());
            buffer.InsertRange(at, values.data(), static_cast<int32_t>(values.size()));
            model.insert(model.begin() + at, values.begin(), values.end());
        } else if (action == 4) {
            const uint16_t appended = value();
            buffer.Append(appended);
            model.push_back(appended);
        } else if (action == 5 && size > 0) {
            const int32_t first = next(static_cast<uint32_t>(size));
            const int32_t count = next(static_cast<uint32_t>(size - first)) + 1;
            CQZ_TextSpan room;
            const uint16_t* span = room.Read(buffer, first, count);
            for (int32_t i = 0; i < count; ++i)
                ASSERT_EQ(model[first + i], span[i]) << "span from " << first << ", value " << i;
        } else if (size > 0 && at < size) {
            const int32_t count = next(static_cast<uint32_t>(size - at > 20 ? 20 : size - at)) + 1;
            buffer.RemoveRange(at, count);
            model.erase(model.begin() + at, model.begin() + at + count);
        }
        if (step % 50 == 0 || step > 2950)
            ExpectHolds(buffer, model);
        else
            ASSERT_EQ(static_cast<int32_t>(model.size()), buffer.GetSize());
        ASSERT_TRUE(wideNow || !buffer.IsWide()) << "values below 256 are held one byte each";
    }
    ExpectHolds(buffer, model);
    EXPECT_EQ(firstWideStep >= 0, buffer.IsWide());
}

// Appends `count` values, all below 256 or all above, to the buffer and its model.
void AppendValues(CQZ_TextBuffer& buffer, std::vector<uint16_t>& model, int32_t count, bool wide)
{
    for (int32_t i = 0; i < count; ++i) {
        model.push_back(static_cast<uint16_t>((wide ? 0x400 : 0x40) + i % 50));
        buffer.Append(model.back());
    }
}

} // namespace

// The edits above, whether the values stay below 256 throughout or values of 256 and more arrive part way.
TEST(TextBuffer, HoldsWhatAPlainArrayHoldsThroughRunsOfEdits)
{
    struct Case
    {
        const char* mName;
        int32_t mFirstWideStep; // -1: never
    } cases[] = {{"narrow throughout", -1}, {"widened part way", 1200}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        HoldsWhatAPlainArrayHolds(c.mFirstWideStep);
        if (HasFatalFailure())
            return;
    }
}

// Values below 256 take a byte each; the first of 256 or more widens the block wherever it arrives and
// wherever the gap stands, and every value reads the same after. Values copied from a wide buffer widen
// only if one of them needs it; an emptied buffer starts narrow again.
TEST(TextBuffer, HoldsNarrowValuesOneByteEachTillAWideOneArrives)
{
    CQZ_TextBuffer wide;
    const uint16_t wideValues[] = {0x41, 0x100, 0x42, 0x43};
    wide.AppendRange(wideValues, 4);
    ASSERT_TRUE(wide.IsWide());
    struct Case
    {
        const char* mName;
        bool mWidens;
        void (*mEdit)(CQZ_TextBuffer& buffer, std::vector<uint16_t>& model, const CQZ_TextBuffer& wide);
    } cases[] = {
        {"inserted before the gap", true,
         [](CQZ_TextBuffer& b, std::vector<uint16_t>& m, const CQZ_TextBuffer&) {
             b.InsertAt(10, 0x2014);
             m.insert(m.begin() + 10, 0x2014);
         }},
        {"inserted after the gap", true,
         [](CQZ_TextBuffer& b, std::vector<uint16_t>& m, const CQZ_TextBuffer&) {
             b.InsertAt(150, 0xFFFD);
             m.insert(m.begin() + 150, 0xFFFD);
         }},
        {"appended", true,
         [](CQZ_TextBuffer& b, std::vector<uint16_t>& m, const CQZ_TextBuffer&) {
             b.Append(0x100);
             m.push_back(0x100);
         }},
        {"written over a value", true,
         [](CQZ_TextBuffer& b, std::vector<uint16_t>& m, const CQZ_TextBuffer&) {
             b.SetAt(120, 0x3A9);
             m[120] = 0x3A9;
         }},
        {"copied from a wide buffer", true,
         [](CQZ_TextBuffer& b, std::vector<uint16_t>& m, const CQZ_TextBuffer& w) {
             b.InsertFrom(70, w, 1, 3);
             m.insert(m.begin() + 70, {0x100, 0x42, 0x43});
         }},
        {"narrow values copied from a wide buffer", false,
         [](CQZ_TextBuffer& b, std::vector<uint16_t>& m, const CQZ_TextBuffer& w) {
             b.InsertFrom(70, w, 2, 2);
             m.insert(m.begin() + 70, {0x42, 0x43});
         }},
        {"narrow values copied into a widened buffer", true,
         [](CQZ_TextBuffer& b, std::vector<uint16_t>& m, const CQZ_TextBuffer&) {
             b.SetAt(0, 0x100);
             m[0] = 0x100;
             CQZ_TextBuffer narrow;
             const uint16_t values[] = {0x61, 0x62, 0xE9};
             narrow.AppendRange(values, 3);
             b.InsertFrom(70, narrow, 0, 3);
             m.insert(m.begin() + 70, values, values + 3);
         }},
        {"copied from itself", false,
         [](CQZ_TextBuffer& b, std::vector<uint16_t>& m, const CQZ_TextBuffer&) {
             b.InsertFrom(5, b, 40, 30);
             const std::vector<uint16_t> copied(m.begin() + 40, m.begin() + 70);
             m.insert(m.begin() + 5, copied.begin(), copied.end());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        CQZ_TextBuffer buffer;
        std::vector<uint16_t> model;
        for (int32_t i = 0; i < 200; ++i) {
            buffer.Append(static_cast<uint16_t>(i + 32));
            model.push_back(static_cast<uint16_t>(i + 32));
        }
        buffer.InsertAt(100, 0xE9); // the gap now sits after index 100
        model.insert(model.begin() + 100, 0xE9);
        ASSERT_FALSE(buffer.IsWide());
        EXPECT_EQ(static_cast<size_t>(buffer.GetAllocated()), buffer.GetAllocatedBytes());
        c.mEdit(buffer, model, wide);
        EXPECT_EQ(c.mWidens, buffer.IsWide());
        EXPECT_EQ(static_cast<size_t>(buffer.GetAllocated()) * (c.mWidens ? 2 : 1), buffer.GetAllocatedBytes());
        ExpectHolds(buffer, model);
        CQZ_TextSpan room;
        const uint16_t* whole = room.Read(buffer, 0, buffer.GetSize());
        for (int32_t i = 0; i < buffer.GetSize(); ++i)
            ASSERT_EQ(model[i], whole[i]) << "span value " << i;

        buffer.RemoveAll();
        buffer.Append(0xE9);
        EXPECT_FALSE(buffer.IsWide()) << "an emptied buffer starts narrow";
    }
}

// The ends: writing through the index, a copy (which holds its values side by side), truncation, the
// whole read as one block, and an emptied buffer giving its block back.
TEST(TextBuffer, CopiesTruncatesAndGivesItsBlockBack)
{
    CQZ_TextBuffer buffer;
    const uint16_t values[] = {10, 11, 12, 13, 14, 15, 16, 17, 18, 19};
    buffer.AppendRange(values, 10);
    buffer.InsertAt(3, 99); // the gap now sits after index 3
    buffer.SetAt(5, 55);
    const std::vector<uint16_t> expected = {10, 11, 12, 99, 13, 55, 15, 16, 17, 18, 19};
    ExpectHolds(buffer, expected);

    CQZ_TextBuffer copy(buffer);
    ExpectHolds(copy, expected);
    EXPECT_EQ(11, copy.GetRunFrom(0, 100).GetCount()) << "a copy holds its values in one run";

    CQZ_TextSpan room;
    const uint16_t* whole = room.Read(buffer, 0, buffer.GetSize());
    for (int32_t i = 0; i < 11; ++i)
        EXPECT_EQ(expected[i], whole[i]) << i;

    buffer.Truncate(4);
    ExpectHolds(buffer, {10, 11, 12, 99});
    buffer.Truncate(9);
    EXPECT_EQ(4, buffer.GetSize()) << "a longer count changes nothing";
    buffer.RemoveRange(0, 4);
    EXPECT_EQ(0, buffer.GetSize());
    EXPECT_EQ(0, buffer.GetAllocated());
    EXPECT_EQ(0, buffer.GetRunFrom(0, 1).GetCount());

    buffer.AppendRange(values, 10);
    copy = buffer;
    ExpectHolds(copy, std::vector<uint16_t>(values, values + 10));
}

// Trimming keeps the values wherever the gap stood, leaves room for at most a few more, and the buffer
// grows again after it.
TEST(TextBuffer, TrimmingKeepsTheValuesAndGivesTheRoomBack)
{
    struct Case
    {
        const char* mName;
        int32_t mGapAt;
    } cases[] = {{"gap at the start", 0}, {"gap in the middle", 500}, {"gap at the end", 1000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        CQZ_TextBuffer buffer;
        std::vector<uint16_t> model;
        for (uint16_t v = 0; v < 1000; ++v) {
            buffer.Append(v);
            model.push_back(v);
        }
        // Filled to the room its block holds, the next value grows the block by half.
        while (buffer.GetSize() < buffer.GetAllocated()) {
            buffer.Append(5);
            model.push_back(5);
        }
        const int32_t full = buffer.GetAllocated();
        buffer.InsertAt(c.mGapAt, 7);
        model.insert(model.begin() + c.mGapAt, 7);
        ASSERT_GT(buffer.GetAllocated(), full + full / 4) << "grown by half";
        buffer.Trim();
        const size_t needed = buffer.GetBlockBytes() - buffer.GetAllocatedBytes() + model.size() * sizeof(uint16_t);
        EXPECT_EQ(CQZ_SmallBlockPool::GetBlockSize(needed), buffer.GetBlockBytes()) << "the pool's block for the values";
        ExpectHolds(buffer, model);
        buffer.InsertAt(3, 9);
        model.insert(model.begin() + 3, 9);
        ExpectHolds(buffer, model);
    }
}

// A long buffer cut down to a few values gives most of its block back, and what remains reads the same.
TEST(TextBuffer, ShrinksWhenMostOfItsValuesAreRemoved)
{
    CQZ_TextBuffer buffer;
    std::vector<uint16_t> model;
    for (uint16_t v = 0; v < 4000; ++v) {
        buffer.Append(v);
        model.push_back(v);
    }
    const int32_t full = buffer.GetAllocated();
    buffer.RemoveRange(100, 3890);
    model.erase(model.begin() + 100, model.begin() + 3990);
    EXPECT_LT(buffer.GetAllocated(), full / 8);
    ExpectHolds(buffer, model);
}

// A trimmed buffer's block, its header included, fills whole 16-byte steps of the pool and no more:
// lengths on both sides of a step (12 | 13 and 28 | 29 narrow values, 6 | 7 and 14 | 15 wide ones, with
// the count alone in front), narrow and wide, short and past the pool's largest block, read back the same.
TEST(TextBuffer, TrimmedBlockFillsWholePoolSteps)
{
    for (const bool wide : {false, true}) {
        for (const int32_t length : {1, 2, 5, 6, 7, 11, 12, 13, 14, 15, 27, 28, 29, 2000, 5000}) {
            SCOPED_TRACE(std::string(wide ? "wide, " : "narrow, ") + std::to_string(length) + " values");
            CQZ_TextBuffer buffer;
            std::vector<uint16_t> model;
            AppendValues(buffer, model, length, wide);
            buffer.Trim();
            ExpectHolds(buffer, model);
            const size_t unit = wide ? 2 : 1;
            const size_t block = buffer.GetBlockBytes();
            const size_t header = block - buffer.GetAllocatedBytes();
            EXPECT_GE(buffer.GetAllocatedBytes(), length * unit);
            EXPECT_EQ(CQZ_SmallBlockPool::GetBlockSize(header + length * unit), block)
                << "the pool's block for the values, no step more, and all of it room";
        }
    }
}

// A trimmed block keeps only its count in front; every edit after the trim moves the values to a block
// with the whole header first, at whatever place it edits. Each edit, on narrow and wide values, short
// and past the pool's largest block, leaves what a plain array holds, and so does a second trim.
TEST(TextBuffer, EachEditOfATrimmedBufferKeepsItsValues)
{
    struct Edit
    {
        const char* mName;
        void (*mApply)(CQZ_TextBuffer& buffer, std::vector<uint16_t>& model);
    } const edits[] = {
        {"insert at the start", [](CQZ_TextBuffer& b, std::vector<uint16_t>& m) { b.InsertAt(0, 7); m.insert(m.begin(), 7); }},
        {"insert in the middle",
         [](CQZ_TextBuffer& b, std::vector<uint16_t>& m) {
             const uint16_t values[] = {5, 6, 7};
             const int32_t at = b.GetSize() / 2;
             b.InsertRange(at, values, 3);
             m.insert(m.begin() + at, values, values + 3);
         }},
        {"append", [](CQZ_TextBuffer& b, std::vector<uint16_t>& m) { b.Append(9); m.push_back(9); }},
        {"remove the first", [](CQZ_TextBuffer& b, std::vector<uint16_t>& m) { b.RemoveAt(0); m.erase(m.begin()); }},
        {"remove from the middle",
         [](CQZ_TextBuffer& b, std::vector<uint16_t>& m) {
             const int32_t at = b.GetSize() / 3;
             const int32_t count = (b.GetSize() + 3) / 4;
             b.RemoveRange(at, count);
             m.erase(m.begin() + at, m.begin() + at + count);
         }},
        {"truncate", [](CQZ_TextBuffer& b, std::vector<uint16_t>& m) { b.Truncate(b.GetSize() - 1); m.pop_back(); }},
        {"write a narrow value", [](CQZ_TextBuffer& b, std::vector<uint16_t>& m) { b.SetAt(b.GetSize() - 1, 3); m.back() = 3; }},
        {"write a wide value", [](CQZ_TextBuffer& b, std::vector<uint16_t>& m) { b.SetAt(0, 0x2100); m.front() = 0x2100; }},
        {"insert a wide value",
         [](CQZ_TextBuffer& b, std::vector<uint16_t>& m) {
             const int32_t at = b.GetSize() / 2;
             b.InsertAt(at, 0x2200);
             m.insert(m.begin() + at, 0x2200);
         }},
        {"insert another trimmed buffer's values",
         [](CQZ_TextBuffer& b, std::vector<uint16_t>& m) {
             CQZ_TextBuffer other;
             const uint16_t values[] = {40, 41, 42, 43, 44};
             other.AppendRange(values, 5);
             other.Trim();
             b.InsertFrom(1, other, 1, 3);
             m.insert(m.begin() + 1, values + 1, values + 4);
         }},
    };
    for (const bool wide : {false, true}) {
        for (const int32_t length : {2, 13, 300, 5000}) {
            for (const Edit& edit : edits) {
                SCOPED_TRACE(std::string(wide ? "wide, " : "narrow, ") + std::to_string(length) + " values, " + edit.mName);
                CQZ_TextBuffer buffer;
                std::vector<uint16_t> model;
                AppendValues(buffer, model, length, wide);
                buffer.Trim();
                const CQZ_TextBuffer copy(buffer);
                ExpectHolds(copy, model);
                edit.mApply(buffer, model);
                ExpectHolds(buffer, model);
                buffer.Append(1);
                model.push_back(1);
                ExpectHolds(buffer, model);
                buffer.Trim();
                ExpectHolds(buffer, model);
                EXPECT_EQ(CQZ_SmallBlockPool::GetBlockSize(buffer.GetBlockBytes()), buffer.GetBlockBytes())
                    << "a whole pool block: " << buffer.GetBlockBytes();
            }
        }
    }
}
