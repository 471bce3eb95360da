// Tests of content paths and ranges: comparison, lazy order, containment, union and top indexes.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

#include "QZ_ContentPathCursor.h"
#include "QZ_ContentRange.h"
#include "QZ_IntArray.h"
#include "QZ_SharedPath.h"

namespace {

// Builds a path from literal indices; an empty list gives the empty path.
CQZ_IntArray Path(std::initializer_list<int32_t> values)
{
    CQZ_IntArray path;
    for (int32_t value : values)
        path.Append(value);
    return path;
}

// Writes a path as [0,3,2], with a comma before each index but the first, and the empty path as
// []. Comparing this text makes a failure print the whole path.
std::string Text(const CQZ_IntArray& path)
{
    std::string text = "[";
    for (int32_t i = 0; i < path.GetSize(); ++i)
        text += (i ? "," : "") + std::to_string(path[i]);
    return text + "]";
}

CQZ_ContentRange Range(std::initializer_list<int32_t> anchor, std::initializer_list<int32_t> focus)
{
    // The ends are passed on unsorted, so a test can give a range whose focus comes before its
    // anchor.
    return CQZ_ContentRange::ConstructFromPaths(Path(anchor), Path(focus));
}

// The items move between blocks of the pool as the path grows past each block's room, and past
// the pool's largest block to the C library; copies and assignments reuse the room they have.
TEST(IntArrayTest, KeepsItsValuesThroughGrowthCopiesAndShrinking)
{
    CQZ_IntArray path;
    CQZ_IntArray shorter;
    shorter.Append(7);
    // Values are three times the index, so an item that lands in the wrong place during a growth
    // has the wrong value.
    for (int32_t i = 0; i < 3000; ++i) {
        path.Append(i * 3);
        // Checked after each append: a capacity below the size would mean that the new item lies
        // outside the room.
        ASSERT_GE(path.GetCapacity(), path.GetSize());
    }
    for (int32_t i = 0; i < path.GetSize(); ++i)
        ASSERT_EQ(path[i], i * 3) << i;
    CQZ_IntArray copy(path);
    EXPECT_TRUE(copy.IsEqual(path));
    // One item is assigned over 3000, so the size has to drop to 1 with nothing left of the longer
    // path; the next assignment goes the other way.
    copy = shorter;
    EXPECT_EQ(Text(copy), "[7]");
    copy = path;
    EXPECT_TRUE(copy.IsEqual(path));
    // A capacity below the size cuts the array: of 0, 3, 6 and so on the first two stay, and the
    // next append goes right after them.
    path.SetCapacity(2);
    EXPECT_EQ(path.GetSize(), 2);
    EXPECT_EQ(Text(path), "[0,3]");
    path.Append(9);
    EXPECT_EQ(Text(path), "[0,3,9]");
    // Capacity 0 drops the items, but the array has to take new ones afterwards.
    path.SetCapacity(0);
    EXPECT_TRUE(path.IsEmpty());
    path.Append(4);
    EXPECT_EQ(Text(path), "[4]");
}

TEST(IntArrayTest, AMoveTakesTheItemsAndLeavesTheSourceEmptyAndUsable)
{
    CQZ_IntArray path = Path({1, 2, 3});
    CQZ_IntArray taken(std::move(path));
    EXPECT_EQ(Text(taken), "[1,2,3]");
    // The class is held to more than the standard library asks of most moved-from objects: the
    // source is empty, not merely valid, and can be appended to.
    EXPECT_TRUE(path.IsEmpty());
    path.Append(5);
    EXPECT_EQ(Text(path), "[5]");
    // Move assignment onto an array that has items: the old 1, 2, 3 give way to the 5 instead of
    // staying in front of it.
    taken = std::move(path);
    EXPECT_EQ(Text(taken), "[5]");
    EXPECT_TRUE(path.IsEmpty());
}

// A range's end below a paragraph: the paragraph's path and one index, into a path that is empty,
// has room, has too little room, holds a longer path, or is the paragraph's path itself.
TEST(IntArrayTest, AssignWithLastGivesThePathAndTheValueWhateverThePathHeld)
{
    // Forty items are far more than the one-item target in the table holds and, used as a target,
    // far more than the result needs.
    CQZ_IntArray longPath;
    for (int32_t i = 0; i < 40; ++i)
        longPath.Append(i);
    struct Case
    {
        const char* mName;
        // Changed in place by the call under test, which is why the loop takes its cases by
        // non-const reference.
        CQZ_IntArray mTarget;
        CQZ_IntArray mPath;
        // Null for the long path, whose text is not spelled out; there the comparison with a copy
        // plus one Append has to do.
        const char* mExpected;
    } cases[] = {
        {"empty target", CQZ_IntArray(), Path({2, 0, 5}), "[2,0,5,9]"},
        {"target with room", Path({8, 8, 8, 8, 8, 8}), Path({2, 0, 5}), "[2,0,5,9]"},
        {"target too short", Path({8}), longPath, nullptr},
        {"empty path", longPath, CQZ_IntArray(), "[9]"},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.mName);
        c.mTarget.AssignWithLast(c.mPath, 9);
        CQZ_IntArray expected(c.mPath);
        expected.Append(9);
        EXPECT_EQ(Text(expected), Text(c.mTarget));
        if (c.mExpected) {
            EXPECT_EQ(c.mExpected, Text(c.mTarget));
        }
        EXPECT_EQ(c.mPath.GetSize() + 1, c.mTarget.GetSize()) << "the path given is left as it was";
    }
    CQZ_IntArray self = Path({1, 2});
    // Target and source are one array here, so its 1 and 2 have to survive until they are in
    // place; clearing or releasing the target first would lose them.
    self.AssignWithLast(self, 3);
    EXPECT_EQ("[1,2,3]", Text(self));
}

TEST(IntArrayTest, CompareGivesEqualPrefixAfterAndBefore)
{
    // The first differing index decides, whatever the lengths: [1] is after [0,9,9]. Where one
    // path runs out first the answer is kPrefix in both directions, and IsLess is false both ways,
    // so code that orders paths cannot take "not less" to mean "after or equal".
    struct Case
    {
        std::initializer_list<int32_t> left, right;
        CQZ_IntArray::Comparison comparison;
        bool less;
    } cases[] = {
        {{0, 3, 5}, {0, 3, 5}, CQZ_IntArray::kEqual, false},
        {{0, 3}, {0, 3, 2}, CQZ_IntArray::kPrefix, false},
        {{0, 3, 2}, {0, 3}, CQZ_IntArray::kPrefix, false},
        {{0, 3, 5}, {0, 3, 2}, CQZ_IntArray::kAfter, false},
        {{0, 3, 2}, {0, 3, 5}, CQZ_IntArray::kBefore, true},
        {{1}, {0, 9, 9}, CQZ_IntArray::kAfter, false},
        {{}, {0}, CQZ_IntArray::kPrefix, false},
    };
    for (const Case& c : cases) {
        CQZ_IntArray left = Path(c.left), right = Path(c.right);
        SCOPED_TRACE(Text(left) + " against " + Text(right));
        EXPECT_EQ(left.Compare(right), c.comparison);
        EXPECT_EQ(left.IsLess(right), c.less);
    }
}

// Holders of one path share it; taking an equal path keeps it, another path gives the taker one of
// its own and leaves the others theirs, and a copy of a held path is a plain array: writing it,
// however it was made from what a holder reads, leaves the held path as it was. Both ways of
// holding: a short path of small indices kept in the holder's word, a longer one in a block.
TEST(SharedPathTest, HoldersShareOnePathTillOneTakesAnother)
{
    for (const bool inWord : {true, false}) {
        // The short path fits in the holder's word, the one of eight indices does not. The other
        // path differs in its second index alone, so telling the two apart takes a comparison of
        // the items, not of the lengths.
        const CQZ_IntArray path = inWord ? Path({0, 4, 2}) : Path({0, 4, 2, 1, 1, 1, 1, 1});
        const CQZ_IntArray other = inWord ? Path({0, 5, 2}) : Path({0, 5, 2, 1, 1, 1, 1, 1});
        SCOPED_TRACE(Text(path));
        CQZ_SharedPath cursor;
        cursor.Take(path);
        // No block bytes means that the path is in the word.
        EXPECT_EQ(cursor.GetBlockBytes() == 0, inWord);
        CQZ_SharedPath first(cursor), second;
        second = cursor;
        EXPECT_EQ(first.GetIdentity(), cursor.GetIdentity());
        EXPECT_EQ(second.GetIdentity(), cursor.GetIdentity());
        // Remembered as a number before the cursor moves on, to compare with what it holds
        // afterwards.
        const uint64_t held = cursor.GetIdentity();
        cursor.Take(path);
        EXPECT_EQ(cursor.GetIdentity(), held) << "an equal path is kept";

        cursor.Take(other);
        EXPECT_NE(cursor.GetIdentity(), held);
        EXPECT_TRUE(cursor.Get().IsEqual(other));
        EXPECT_TRUE(first.Get().IsEqual(path)) << "the other holders keep theirs";
        // The cursor has already left this path, so from here on second is its last holder and the
        // path has to be kept for it alone.
        first.Clear();
        EXPECT_TRUE(second.Get().IsEqual(path)) << "the last holder still reads it";

        CQZ_IntArray made(second.Get());
        CQZ_IntArray assigned;
        assigned = second.Get();
        CQZ_SharedPath::CItems read = second.Get();
        // The source is what a holder gives out for reading, not an array with items of its own;
        // moving from it still has to copy, or the new array would write into the held path.
        CQZ_IntArray moved(std::move(read));
        for (CQZ_IntArray* copy : {&made, &assigned, &moved}) {
            (*copy)[0] = 9;
            // The write above changes an item in place and this one grows the array, so both kinds
            // of change are tried on each copy.
            copy->Append(7);
            EXPECT_EQ(copy->GetSize(), path.GetSize() + 1);
            EXPECT_EQ((*copy)[0], 9);
            EXPECT_EQ(copy->GetLast(), 7);
        }
        EXPECT_TRUE(second.Get().IsEqual(path)) << "no copy writes the held path";
        // Lets go of the last hold on the path, after which a copy that still pointed into it
        // would read released memory.
        second.Clear();
        EXPECT_EQ(made.GetLast(), 7) << "nor reads it once it is gone";
        EXPECT_TRUE(second.Get().IsEmpty());
        cursor.Take(CQZ_IntArray());
        EXPECT_EQ(cursor.GetIdentity(), 0u) << "an empty path holds nothing";
        EXPECT_EQ(cursor.GetBlockBytes(), 0u);
    }
}

// Every path reads back as it was taken, whichever way it is held: at the edge of the word's seven
// bytes, indices around each seven-bit step of the coding, the largest and negative ones, and a path
// deeper than the room a reader keeps; taking one path after another of either kind.
TEST(SharedPathTest, EveryPathReadsBackAsTaken)
{
    CQZ_IntArray deep;
    for (int32_t i = 0; i < 40; ++i)
        deep.Append(i * 1000);
    // An index takes one byte up to 127, two up to 16383, three up to 2097151 and four from
    // 2097152 on. So [0,128,1,2,16383] needs 1 + 2 + 1 + 1 + 2 = 7 bytes and fits in the word,
    // while 16384 at its end makes 8 and calls for a block; [2097151,2097152] fits exactly with 3
    // + 4.
    const struct Case
    {
        CQZ_IntArray path;
        bool inWord;
    } cases[] = {
        {Path({7}), true},
        {Path({0, 1, 2, 3, 4, 5, 127}), true},
        {Path({0, 1, 2, 3, 4, 5, 6, 7}), false},
        {Path({0, 128, 1, 2, 16383}), true},
        {Path({0, 128, 1, 2, 16384}), false},
        {Path({2097151, 2097152}), true},
        {Path({127, 128, 16383, 16384, 2097151, 2097152}), false},
        {Path({2147483647, 1}), true},
        {Path({-1, 0}), true},
        {Path({2147483647, 0, -1, -2147483647 - 1}), false},
        {deep, false},
    };
    // One holder serves the whole table, so a path in a block has to give way to one in the word
    // and the reverse: the second, third and fourth rows go word, block, word.
    CQZ_SharedPath held;
    for (const Case& c : cases) {
        SCOPED_TRACE(Text(c.path));
        held.Take(c.path);
        EXPECT_EQ(held.GetBlockBytes() == 0, c.inWord);
        const CQZ_SharedPath::CItems read = held.Get();
        EXPECT_TRUE(read.IsEqual(c.path)) << Text(read);
        const CQZ_SharedPath::CItems copied(read);
        EXPECT_TRUE(copied.IsEqual(c.path)) << Text(copied);
        EXPECT_NE(copied.GetData(), read.GetData()) << "a copy reads its own room";
        CQZ_SharedPath again;
        again.Take(c.path);
        // In the word the identity follows from the path's value, so two holders that took equal
        // paths separately agree; two blocks made by separate takes have different identities
        // though they read the same.
        EXPECT_EQ(again.GetIdentity() == held.GetIdentity(), c.inWord) << "blocks are shared by holding, not by value";
    }
}

TEST(ContentRangeTest, OrdersLazilyAndKeepsTheAnchorFirstForPrefixes)
{
    // [0,3] and [0,3,2] are in a prefix relation, so neither is less and the anchor is the start
    // whichever of them it is. The first row has a real order, [0,3,2] before [0,3,5], and there
    // the focus becomes the start.
    struct Case
    {
        std::initializer_list<int32_t> anchor, focus;
        std::string start, end;
    } cases[] = {
        {{0, 3, 5}, {0, 3, 2}, "[0,3,2]", "[0,3,5]"},
        {{0, 3}, {0, 3, 2}, "[0,3]", "[0,3,2]"},
        {{0, 3, 2}, {0, 3}, "[0,3,2]", "[0,3]"},
        {{1, 0}, {1, 0}, "[1,0]", "[1,0]"},
    };
    for (const Case& c : cases) {
        CQZ_ContentRange range = Range(c.anchor, c.focus);
        SCOPED_TRACE(Text(range.GetAnchor()) + " to " + Text(range.GetFocus()));
        EXPECT_EQ(Text(range.GetStart()), c.start);
        EXPECT_EQ(Text(range.GetEnd()), c.end);
    }
}

TEST(ContentRangeTest, ChangingAnEndOrdersAgain)
{
    CQZ_ContentRange range = Range({0, 5}, {0, 7});
    // Asking for the start settles the order, so that the change below can show whether a settled
    // order is given up: the new focus [0,1] comes before the anchor [0,5], and the two swap.
    EXPECT_EQ(Text(range.GetStart()), "[0,5]");
    range.SetFocus(Path({0, 1}));
    EXPECT_EQ(Text(range.GetStart()), "[0,1]");
    EXPECT_EQ(Text(range.GetEnd()), "[0,5]");
    range.Set(Path({0, 2}), Path({0, 3}));
    EXPECT_EQ(Text(range.GetStart()), "[0,2]") << "paths the range takes order again too";
    const CQZ_ContentRange moved(std::move(range));
    EXPECT_EQ(Text(moved.GetEnd()), "[0,3]");
}

TEST(ContentRangeTest, EmptyCollapsedAndTopLevel)
{
    CQZ_ContentRange empty;
    EXPECT_TRUE(empty.IsEmpty());
    // An empty range has no position, so it does not count as a caret although its ends do not
    // differ.
    EXPECT_FALSE(empty.IsCollapsed());
    CQZ_ContentRange caret = CQZ_ContentRange::ConstructCollapsed(Path({0, 2, 0}));
    EXPECT_TRUE(caret.IsCollapsed());
    // At the start means a last index of 0, which [0,2,0] has and [0,2,4] below has not.
    EXPECT_TRUE(caret.IsCollapsedAtStart());
    caret.SetCollapsed(Path({0, 2, 4}));
    EXPECT_FALSE(caret.IsCollapsedAtStart());
    // Both ends have to be a single index; one deeper end, here the focus [3,0], is enough for a
    // no.
    EXPECT_TRUE(Range({1}, {3}).IsTopLevel());
    EXPECT_FALSE(Range({1}, {3, 0}).IsTopLevel());
    caret.Clear();
    EXPECT_TRUE(caret.IsEmpty());
}

TEST(ContentRangeTest, Contains)
{
    // The two ends are judged differently. A start that is a prefix of the inner start still holds
    // it, as [0] does [0,1]; at the end a prefix relation fails in both directions, so neither of
    // [0,9] and [0,9,3] is taken to reach the other.
    struct Case
    {
        CQZ_ContentRange outer, inner;
        bool contains;
        const char* what;
    } cases[] = {
        {Range({0, 1}, {0, 9}), Range({0, 2}, {0, 8}), true, "strictly inside"},
        {Range({0, 1}, {0, 9}), Range({0, 1}, {0, 9}), true, "equal"},
        {Range({0, 2}, {0, 9}), Range({0, 1}, {0, 8}), false, "starts before"},
        {Range({0, 1}, {0, 8}), Range({0, 2}, {0, 9}), false, "ends after"},
        {Range({0, 1}, {0, 9}), Range({0, 1}, {0, 9, 3}), false, "ends in a prefix relation"},
        {Range({0, 1}, {0, 9, 3}), Range({0, 1}, {0, 9}), false, "ends in a prefix relation, reversed"},
        {Range({0}, {0, 9}), Range({0, 1}, {0, 8}), true, "start prefix"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.outer.Contains(c.inner), c.contains);
    }
}

TEST(ContentRangeTest, SetUnion)
{
    // The start is replaced by one that is less and the end by one that is after. For [2,0] to
    // [2,4] and [0,3] to [1] that gives [0,3] from the second and [2,4] from the first. [0,1,2] is
    // not less than [0,1], and [0,4,1] not after [0,4], so in the last row the first range keeps
    // both ends.
    struct Case
    {
        CQZ_ContentRange a, b;
        std::string start, end;
        const char* what;
    } cases[] = {
        {CQZ_ContentRange(), Range({0, 5}, {0, 2}), "[0,2]", "[0,5]", "empty and r"},
        {Range({0, 5}, {0, 2}), CQZ_ContentRange(), "[0,2]", "[0,5]", "r and empty"},
        {Range({0, 1}, {0, 9}), Range({0, 2}, {0, 3}), "[0,1]", "[0,9]", "r and a range inside it"},
        {Range({0, 2}, {0, 3}), Range({0, 1}, {0, 9}), "[0,1]", "[0,9]", "a range and one holding it"},
        {Range({0, 1}, {0, 4}), Range({0, 3}, {0, 9}), "[0,1]", "[0,9]", "overlapping"},
        {Range({2, 0}, {2, 4}), Range({0, 3}, {1}), "[0,3]", "[2,4]", "disjoint, later first"},
        {Range({0, 1}, {0, 4}), Range({0, 1, 2}, {0, 4, 1}), "[0,1]", "[0,4]", "prefixes do not replace"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CQZ_ContentRange result;
        result.SetUnion(c.a, c.b);
        EXPECT_EQ(Text(result.GetStart()), c.start);
        EXPECT_EQ(Text(result.GetEnd()), c.end);
    }
    // An empty side adds nothing to a union, so with two of them there is no end to take and the
    // result is empty as well.
    CQZ_ContentRange both;
    both.SetUnion(CQZ_ContentRange(), CQZ_ContentRange());
    EXPECT_TRUE(both.IsEmpty());
}

TEST(ContentRangeTest, TopIndexes)
{
    // The end index is the first index of the end path. The last one is the same if that path goes
    // on into the object, as [2,7] does, and one less if it stops in front of it: [5] gives end 5
    // and last 4. Both are read from the ordered ends, so [4,1] to [1,0] starts at 1.
    struct Case
    {
        CQZ_ContentRange range;
        int32_t first, end, last;
    } cases[] = {
        {Range({2, 0}, {5}), 2, 5, 4},
        {Range({2, 0}, {2, 7}), 2, 2, 2},
        // An end inside an object reaches it.
        {Range({4, 1}, {1, 0}), 1, 4, 4},
        {Range({0, 0, 4}, {1, 0, 5}), 0, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Text(c.range.GetAnchor()) + " to " + Text(c.range.GetFocus()));
        EXPECT_EQ(c.range.GetFirstTopIndex(), c.first);
        EXPECT_EQ(c.range.GetEndTopIndex(), c.end);
        EXPECT_EQ(c.range.GetLastTopIndex(), c.last);
    }
}

TEST(ContentPathCursorTest, DescendsWithoutChangingThePath)
{
    CQZ_IntArray path = Path({3, 1, 4});
    CQZ_ContentPathCursor cursor(path);
    EXPECT_EQ(cursor.GetIndex(), 3);
    EXPECT_FALSE(cursor.IsAtLastIndex());
    cursor.Descend();
    cursor.Descend();
    EXPECT_EQ(cursor.GetIndex(), 4);
    EXPECT_TRUE(cursor.IsAtLastIndex());
    // The third step goes past the last index. The cursor has no index then, so code that descends
    // has to ask HasIndex before reading one; the path it was made from still has all three.
    cursor.Descend();
    EXPECT_FALSE(cursor.HasIndex());
    EXPECT_EQ(Text(cursor.GetPath()), "[3,1,4]");
}

} // namespace
