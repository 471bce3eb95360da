// Tests of the paragraph's character buffer: every way of reading it held to a plain array through runs of edits.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <vector>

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
        int32_t ahead = size + 1;
        const uint16_t* from = buffer.GetRunFrom(index, ahead);
        ASSERT_EQ(index < size, ahead > 0) << "a run from " << index;
        for (int32_t i : {0, ahead / 2, ahead - 1}) {
            if (ahead > 0) {
                ASSERT_EQ(model[index + i], from[i]) << "run from " << index << ", value " << i;
            }
        }
        int32_t behind = size + 1;
        const uint16_t* before = buffer.GetRunBefore(index, behind);
        ASSERT_EQ(index > 0, behind > 0) << "a run before " << index;
        for (int32_t i : {0, behind / 2, behind - 1}) {
            if (behind > 0) {
                ASSERT_EQ(model[index - behind + i], before[i]) << "run before " << index << ", value " << i;
            }
        }
    }
}

} // namespace

// Edits at scattered and at neighbouring places, growing past several reallocations and shrinking back,
// with spans asked across the gap in between: after each step the buffer holds what a plain array holds.
TEST(TextBuffer, HoldsWhatAPlainArrayHoldsThroughRunsOfEdits)
{
    CQZ_TextBuffer buffer;
    std::vector<uint16_t> model;
    uint32_t state = 7;
    auto next = [&state](uint32_t bound) {
        state = state * 1664525u + 1013904223u;
        return static_cast<int32_t>((state >> 8) % bound);
    };
    uint16_t value = 1;
    for (int32_t step = 0; step < 3000; ++step) {
        SCOPED_TRACE(step);
        const int32_t size = static_cast<int32_t>(model.size());
        // Early steps mostly grow the buffer, later ones mostly shrink it.
        const int32_t action = next(step < 1500 ? 8 : 11);
        const int32_t at = next(static_cast<uint32_t>(size) + 1);
        if (action < 4) {
            std::vector<uint16_t> values;
            for (int32_t n = next(12) + 1; n > 0; --n)
                values.push_back(value++);
            buffer.InsertRange(at, values.data(), static_cast<int32_t>(values.size()));
            model.insert(model.begin() + at, values.begin(), values.end());
        } else if (action == 4) {
            buffer.Append(value);
            model.push_back(value++);
        } else if (action == 5 && size > 0) {
            const int32_t first = next(static_cast<uint32_t>(size));
            const int32_t count = next(static_cast<uint32_t>(size - first)) + 1;
            const uint16_t* span = buffer.GetSpan(first, count);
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
    }
    ExpectHolds(buffer, model);
}

// The ends: writing through the index, a copy (which holds its values side by side), truncation, the
// whole read as one block, and an emptied buffer giving its block back.
TEST(TextBuffer, CopiesTruncatesAndGivesItsBlockBack)
{
    CQZ_TextBuffer buffer;
    const uint16_t values[] = {10, 11, 12, 13, 14, 15, 16, 17, 18, 19};
    buffer.AppendRange(values, 10);
    buffer.InsertAt(3, 99); // the gap now sits after index 3
    buffer[5] = 55;
    const std::vector<uint16_t> expected = {10, 11, 12, 99, 13, 55, 15, 16, 17, 18, 19};
    ExpectHolds(buffer, expected);

    CQZ_TextBuffer copy(buffer);
    ExpectHolds(copy, expected);
    int32_t count = 100;
    copy.GetRunFrom(0, count);
    EXPECT_EQ(11, count) << "a copy holds its values in one run";

    const uint16_t* whole = buffer.GetData();
    for (int32_t i = 0; i < 11; ++i)
        EXPECT_EQ(expected[i], whole[i]) << i;

    buffer.Truncate(4);
    ExpectHolds(buffer, {10, 11, 12, 99});
    buffer.Truncate(9);
    EXPECT_EQ(4, buffer.GetSize()) << "a longer count changes nothing";
    buffer.RemoveRange(0, 4);
    EXPECT_EQ(0, buffer.GetSize());
    EXPECT_EQ(0, buffer.GetAllocated());
    EXPECT_EQ(nullptr, buffer.GetData());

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
        buffer.InsertAt(c.mGapAt, 7);
        model.insert(model.begin() + c.mGapAt, 7);
        ASSERT_GT(buffer.GetAllocated(), 1100) << "grown by half past the last step";
        buffer.Trim();
        EXPECT_LT(buffer.GetAllocated(), 1010);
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
