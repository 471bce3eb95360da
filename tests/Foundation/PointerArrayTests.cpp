// Tests of the pointer array and the pointer queue: ownership, growth steps, removal, cloning copies, sorting.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "QZ_Object.h"
#include "QZ_ObjectArray.h"
#include "QZ_PointerArray.h"
#include "QZ_PointerQueue.h"

namespace {

// Counts live instances so that tests see exactly what an owning container deleted or cloned.
class Tracked : public CQZ_CloneableExportable
{
public:
    explicit Tracked(int value) : mValue(value) { ++sLive; }
    ~Tracked() override { --sLive; }
    Tracked* Clone() const override { return new Tracked(mValue); }

    int mValue;
    static int sLive;
};
int Tracked::sLive = 0;

int ValueAt(const CQZ_PointerArray& array, int32_t index)
{
    return static_cast<Tracked*>(array[index])->mValue;
}

int CompareInts(const void* pivot, const void* element)
{
    return static_cast<const Tracked*>(pivot)->mValue - static_cast<const Tracked*>(element)->mValue;
}

// A second polymorphic base before CQZ_Object, so that the object root is not the element's own address.
class CQZ_TestSecondBase
{
public:
    virtual ~CQZ_TestSecondBase() = default;
    int mPadding = 0;
};

class TrackedWithSecondBase : public CQZ_TestSecondBase, public Tracked
{
public:
    explicit TrackedWithSecondBase(int value) : Tracked(value) {}
};

} // namespace

TEST(ObjectArray, TypedAccessRoundTripsThroughTheObjectRootAndOwnsItsElements)
{
    {
        TQZ_ObjectArray<TrackedWithSecondBase> array(true);
        auto* first = new TrackedWithSecondBase(1);
        auto* second = new TrackedWithSecondBase(2);
        array.Add(first);
        array.InsertOneAt(0, second);
        ASSERT_NE(static_cast<void*>(first), static_cast<CQZ_PointerArray&>(array).GetAt(1))
            << "the stored address is the object root";
        EXPECT_EQ(first, array.GetAt(1));
        EXPECT_EQ(second, array[0]);
        EXPECT_EQ(1, array.Find(first));
        std::vector<int> values;
        array.ForEach([&values](TrackedWithSecondBase* element) { values.push_back(element->mValue); });
        EXPECT_EQ((std::vector<int>{2, 1}), values);
        EXPECT_EQ(2, Tracked::sLive);
    }
    EXPECT_EQ(0, Tracked::sLive) << "the owning array deleted both through the virtual destructor";
}

TEST(PointerArrayOwnership, OwningArrayDeletesItsElementsAndSkipsNulls)
{
    {
        CQZ_PointerArray array(true);
        array.Add(new Tracked(1));
        array.Add(nullptr);
        array.Add(new Tracked(2));
        EXPECT_EQ(2, Tracked::sLive);
    }
    EXPECT_EQ(0, Tracked::sLive);

    Tracked kept(7);
    {
        CQZ_PointerArray refersOnly(false);
        refersOnly.Add(&kept);
        refersOnly.RemoveAll();
        EXPECT_EQ(0, refersOnly.GetSize());
    }
    EXPECT_EQ(1, Tracked::sLive);
}

TEST(PointerArrayOwnership, DeleteAllDeletesWhateverTheFlagSays)
{
    CQZ_PointerArray array(false);
    array.Add(new Tracked(1));
    array.Add(new Tracked(2));
    array.DeleteAll();
    EXPECT_EQ(0, Tracked::sLive);
    EXPECT_EQ(0, array.GetSize());
    EXPECT_EQ(0, array.GetCapacity());
    EXPECT_FALSE(array.OwnsElements());
}

TEST(PointerArrayCopy, OwningCopiesCloneAndNonOwningCopiesShare)
{
    CQZ_PointerArray owning(true);
    owning.Add(new Tracked(1));
    owning.Add(new Tracked(2));

    CQZ_PointerArray copy(owning);
    EXPECT_TRUE(copy.OwnsElements());
    ASSERT_EQ(2, copy.GetSize());
    EXPECT_NE(owning[0], copy[0]);
    EXPECT_EQ(2, ValueAt(copy, 1));
    EXPECT_EQ(4, Tracked::sLive);

    CQZ_PointerArray sharing(false);
    sharing = owning;
    EXPECT_EQ(owning[1], sharing[1]);
    EXPECT_EQ(4, Tracked::sLive);

    owning = owning; // self-assignment keeps the elements alive
    ASSERT_EQ(2, owning.GetSize());
    EXPECT_EQ(1, ValueAt(owning, 0));

    copy = CQZ_PointerArray(false); // assignment empties (and deletes) first
    EXPECT_EQ(2, Tracked::sLive);
}

TEST(PointerArrayGrowth, SmallArraysStartWithFourSlots)
{
    CQZ_PointerArray array(false);
    int marker = 0;
    array.InsertAt(0, &marker, 3);
    EXPECT_EQ(3, array.GetSize());
    EXPECT_EQ(4, array.GetCapacity());

    CQZ_PointerArray single(false);
    std::vector<int32_t> capacities;
    for (int i = 0; i < 20; ++i) {
        single.InsertOneAt(single.GetSize(), &marker);
        capacities.push_back(single.GetCapacity());
    }
    EXPECT_EQ(4, capacities[0]);
    EXPECT_EQ(4, capacities[3]);
    EXPECT_EQ(8, capacities[4]);
    EXPECT_EQ(12, capacities[8]);
    EXPECT_EQ(18, capacities[12]);
    EXPECT_EQ(27, capacities[18]);

    CQZ_PointerArray appended(false);
    appended.Add(&marker);
    EXPECT_EQ(1, appended.Append(single));
    EXPECT_EQ(21, appended.GetSize());
}

// Filling an array a piece at a time by any of the growing calls must cost linear time: every
// growth past the first slots adds at least a third of what the array holds, never a fixed step.
TEST(PointerArrayGrowth, EveryGrowingCallGrowsByAFactor)
{
    static int marker;
    using Grow = void (*)(CQZ_PointerArray&);
    const struct
    {
        const char* mName;
        Grow mGrow;
    } cases[] = {
        {"InsertOneAt", [](CQZ_PointerArray& a) { a.InsertOneAt(0, &marker); }},
        {"InsertAt", [](CQZ_PointerArray& a) { a.InsertAt(a.GetSize() / 2, &marker, 2); }},
        {"Append", [](CQZ_PointerArray& a) {
             CQZ_PointerArray piece(false);
             piece.Add(&marker);
             a.Append(piece);
         }},
        {"SetAtGrow", [](CQZ_PointerArray& a) { a.SetAtGrow(a.GetSize(), &marker); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mName);
        CQZ_PointerArray array(false);
        int32_t capacity = 0;
        while (array.GetSize() < 2000) {
            const int32_t count = array.GetSize();
            c.mGrow(array);
            if (array.GetCapacity() != capacity && capacity > 18) {
                ASSERT_GE(array.GetCapacity() - count, count / 3) << "grown at " << count;
            }
            capacity = array.GetCapacity();
        }
    }
}

// A reader collects a list in one array it reuses and hands it on: the list it makes is sized to its
// elements, and the reader's array keeps its room for the next list.
TEST(PointerArrayGrowth, TakeAllFromSizesANewListExactlyAndKeepsTheSourcesRoom)
{
    int marks[6] = {};
    CQZ_PointerArray reader(false);
    for (int& mark : marks)
        reader.Add(&mark);
    const int32_t readerRoom = reader.GetCapacity();

    struct SCase
    {
        int32_t held;  // elements the target holds before
        int32_t taken; // elements the reader hands on
        int32_t capacity;
    };
    const SCase cases[] = {{0, 1, 1}, {0, 2, 2}, {0, 6, 6}, {1, 2, 3}, {0, 0, 0}};
    for (const SCase& test : cases) {
        SCOPED_TRACE(testing::Message() << test.held << " held, " << test.taken << " taken");
        CQZ_PointerArray target(false);
        if (test.held > 0) {
            target.SetCapacity(test.held);
            for (int32_t i = 0; i < test.held; ++i)
                target.Add(&marks[5]);
        }
        CQZ_PointerArray source(false);
        source.SetCapacity(readerRoom);
        for (int32_t i = 0; i < test.taken; ++i)
            source.Add(&marks[i]);
        target.TakeAllFrom(source);
        EXPECT_EQ(test.capacity, target.GetCapacity());
        ASSERT_EQ(test.held + test.taken, target.GetSize());
        for (int32_t i = 0; i < test.taken; ++i)
            EXPECT_EQ(&marks[i], target[test.held + i]);
        EXPECT_EQ(0, source.GetSize());
        EXPECT_EQ(readerRoom, source.GetCapacity());
    }

    // With room left the target does not grow.
    CQZ_PointerArray roomy(false);
    roomy.SetCapacity(8);
    roomy.TakeAllFrom(reader);
    EXPECT_EQ(8, roomy.GetCapacity());
    EXPECT_EQ(6, roomy.GetSize());
    EXPECT_EQ(&marks[5], roomy[5]);
}

// A list too large for the pool's blocks goes to an empty array whole, room and all (a style sheet
// takes its parser's rules so); into an array holding elements it is copied. Either way each element
// is deleted once, and the source stays usable.
TEST(PointerArrayGrowth, TakeAllFromGivesALargeRoomWholeToAnEmptyArray)
{
    constexpr int32_t kLarge = 1000; // 8,000 bytes of slots: past the pool's largest block
    struct SCase
    {
        int32_t held;       // elements the target holds before
        int32_t targetRoom; // its room before
        bool takesRoom;     // the target ends with the source's room
    };
    const SCase cases[] = {{0, 0, true}, {0, 4, true}, {0, 1, true}, {2, 2, false}};
    for (const SCase& test : cases) {
        SCOPED_TRACE(testing::Message() << test.held << " held in a room of " << test.targetRoom);
        {
            CQZ_PointerArray target(true);
            target.SetCapacity(test.targetRoom);
            for (int32_t i = 0; i < test.held; ++i)
                target.Add(new Tracked(-1));
            CQZ_PointerArray source(true);
            source.SetCapacity(kLarge + kLarge / 2);
            for (int32_t i = 0; i < kLarge; ++i)
                source.Add(new Tracked(i));
            target.TakeAllFrom(source);
            ASSERT_EQ(test.held + kLarge, target.GetSize());
            EXPECT_EQ(test.takesRoom, target.GetCapacity() == kLarge + kLarge / 2);
            for (int32_t i = 0; i < kLarge; i += 111)
                EXPECT_EQ(i, ValueAt(target, test.held + i));
            EXPECT_EQ(0, source.GetSize());
            EXPECT_TRUE(source.OwnsElements());
            EXPECT_TRUE(target.OwnsElements());
            source.Add(new Tracked(7)); // the source still grows and owns what it holds
            EXPECT_EQ(7, ValueAt(source, 0));
            EXPECT_EQ(test.held + kLarge + 1, Tracked::sLive);
        }
        EXPECT_EQ(0, Tracked::sLive);
    }
}

// A capacity of one is kept in the array itself: every way into and out of it keeps the elements,
// and an owning array still deletes (and its copies clone) the one it holds.
TEST(PointerArrayGrowth, AOneSlotArrayKeepsItsElementThroughEveryChangeOfRoom)
{
    {
        CQZ_PointerArray array(true);
        array.SetCapacity(1);
        array.Add(new Tracked(1));
        EXPECT_EQ(1, array.GetCapacity());
        array.InsertOneAt(0, new Tracked(0)); // grows out of the slot
        array.Add(new Tracked(2));
        ASSERT_EQ(3, array.GetSize());
        for (int32_t i = 0; i < 3; ++i)
            EXPECT_EQ(i, ValueAt(array, i));
        delete static_cast<Tracked*>(array[0]);
        delete static_cast<Tracked*>(array[2]);
        array.RemoveAt(2);
        array.RemoveAt(0);
        array.SetCapacity(1); // back into the slot
        ASSERT_EQ(1, array.GetSize());
        EXPECT_EQ(1, ValueAt(array, 0));

        CQZ_PointerArray copy(array);
        EXPECT_EQ(1, copy.GetCapacity());
        EXPECT_NE(array[0], copy[0]);
        EXPECT_EQ(1, ValueAt(copy, 0));
        EXPECT_EQ(2, Tracked::sLive);

        CQZ_PointerArray taker(true);
        taker.TakeAllFrom(copy);
        EXPECT_EQ(1, taker.GetCapacity());
        EXPECT_EQ(0, copy.GetSize());
        taker.TakeAllFrom(array); // out of one slot into another array's growth
        ASSERT_EQ(2, taker.GetSize());
        EXPECT_EQ(1, ValueAt(taker, 1));
        array.SetCapacity(0);
        EXPECT_EQ(0, array.GetCapacity());
        EXPECT_EQ(2, Tracked::sLive);

        delete static_cast<Tracked*>(taker[1]);
        taker.RemoveAt(1);
        taker.SetCapacity(1);
        taker.Sort(CompareInts);
        EXPECT_EQ(0, taker.Find(taker[0]));
        taker.DeleteAll();
        EXPECT_EQ(0, Tracked::sLive);
        taker.Add(new Tracked(3)); // the owning slot deletes with the array
    }
    EXPECT_EQ(0, Tracked::sLive);
}

// An array that never had room takes its one slot in place; one that has room (or had, and gave it
// back) keeps what it has. Either way elements go in and grow out of the slot as through SetCapacity.
TEST(PointerArrayGrowth, KeepOneInPlaceGivesOnlyARoomlessArrayItsSlot)
{
    struct Case
    {
        const char* name;
        int32_t roomBefore; // -1: never had room
        int32_t capacityAfter;
    };
    const Case cases[] = {{"new", -1, 1}, {"with room", 6, 6}, {"room given back", 0, 1}, {"one slot", 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            CQZ_PointerArray array(true);
            if (c.roomBefore >= 0) {
                array.SetCapacity(8);
                array.SetCapacity(c.roomBefore);
            }
            array.KeepOneInPlace();
            EXPECT_EQ(c.capacityAfter, array.GetCapacity());
            EXPECT_EQ(0, array.GetSize());
            array.Add(new Tracked(0));
            EXPECT_EQ(c.capacityAfter, array.GetCapacity());
            EXPECT_EQ(0, ValueAt(array, 0));
            array.Add(new Tracked(1));
            array.Add(new Tracked(2));
            ASSERT_EQ(3, array.GetSize());
            for (int32_t i = 0; i < 3; ++i)
                EXPECT_EQ(i, ValueAt(array, i));
        }
        EXPECT_EQ(0, Tracked::sLive);
    }
}

TEST(PointerArrayGrowth, SetSizeShrinksWithoutDeletingAndRegrowsWithNulls)
{
    CQZ_PointerArray array(true);
    array.SetAtGrow(3, new Tracked(3));
    ASSERT_EQ(4, array.GetSize());
    EXPECT_EQ(nullptr, array[0]);
    void* fourth = array[3];
    array.SetSize(2);
    EXPECT_EQ(1, Tracked::sLive); // nothing deleted on the way down
    array.SetSize(4);
    EXPECT_EQ(nullptr, array[3]);
    delete static_cast<Tracked*>(fourth);
}

TEST(PointerArrayRemoval, RemoveAtFindAddUniqueAndRemoveAllOf)
{
    int a = 0, b = 0, c = 0, stranger = 0;
    CQZ_PointerArray array(false);
    array.Add(&a);
    array.Add(&b);
    array.Add(&c);
    array.AddUnique(&b);
    EXPECT_EQ(3, array.GetSize());
    EXPECT_EQ(2, array.Find(&c));
    EXPECT_EQ(-1, array.Find(&stranger));

    CQZ_PointerArray remove(false);
    remove.Add(&stranger);
    remove.Add(&a);
    array.RemoveAllOf(remove);
    ASSERT_EQ(2, array.GetSize());
    EXPECT_EQ(&b, array[0]);

    array.RemoveAt(0, 1);
    EXPECT_EQ(&c, array[0]);
    EXPECT_EQ(1, array.GetSize());
}

TEST(PointerArraySort, SortsAscendingWithThePivotFirst)
{
    const std::vector<std::vector<int>> inputs = {
        {}, {5}, {2, 1}, {3, 1, 2}, {5, 4, 3, 2, 1}, {1, 2, 3, 4, 5, 6}, {7, 3, 7, 1, 9, 3, 0, -2, 8}};
    for (const auto& input : inputs) {
        SCOPED_TRACE(::testing::PrintToString(input));
        CQZ_PointerArray array(true);
        for (int v : input)
            array.Add(new Tracked(v));
        array.Sort(CompareInts);
        std::vector<int> sorted;
        for (int32_t i = 0; i < array.GetSize(); ++i)
            sorted.push_back(ValueAt(array, i));
        std::vector<int> expected = input;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(expected, sorted);
    }
}

TEST(PointerArraySort, SmallArraysCallNoCompareAndContextReachesTheCompare)
{
    static int calls = 0;
    auto counting = [](const void*, const void*, void* context) {
        ++*static_cast<int*>(context);
        return 0;
    };
    CQZ_PointerArray array(false);
    int marker = 0;
    array.SortWithContext(counting, &calls);
    array.Add(&marker);
    array.SortWithContext(counting, &calls);
    EXPECT_EQ(0, calls);
    array.Add(&marker);
    array.SortWithContext(counting, &calls);
    EXPECT_EQ(1, calls);
}

TEST(PointerQueue, GrowsWhenFullAndKeepsTheOrder)
{
    int v[6] = {0, 1, 2, 3, 4, 5};
    CQZ_PointerQueue queue(false);
    EXPECT_TRUE(queue.IsEmpty());
    queue.PushBack(&v[0]);
    queue.PushBack(&v[1]);
    EXPECT_TRUE(queue.IsFull());
    EXPECT_EQ(3, queue.GetSlotCount());
    queue.PushBack(&v[2]);
    EXPECT_EQ(4, queue.GetSlotCount());
    EXPECT_EQ(&v[0], queue.PopFront());
    EXPECT_EQ(&v[1], queue.PopFront());
    EXPECT_EQ(&v[2], queue.PopFront());
    EXPECT_TRUE(queue.IsEmpty());
}

TEST(PointerQueue, GrowingWithTheHeadInsideTheRingKeepsTheOrder)
{
    int v[8];
    CQZ_PointerQueue queue(false);
    queue.PushBack(&v[0]);
    queue.PushBack(&v[1]);
    queue.PopFront();
    queue.PushBack(&v[2]); // wraps: head is now inside the ring
    for (int i = 3; i < 8; ++i)
        queue.PushBack(&v[i]);
    for (int i = 1; i < 8; ++i)
        EXPECT_EQ(&v[i], queue.PopFront()) << "element " << i;
    EXPECT_TRUE(queue.IsEmpty());
}

TEST(PointerQueue, BothEnds)
{
    int a = 0, b = 0, c = 0;
    CQZ_PointerQueue front(false);
    front.PushFront(&a);
    front.PushBack(&b);
    front.PushFront(&c);
    EXPECT_EQ(&b, front.PopBack());
    EXPECT_EQ(&c, front.PopFront());
    EXPECT_EQ(&a, front.PopFront());
    EXPECT_TRUE(front.IsEmpty());
}

TEST(PointerQueue, AnOwningQueueDeletesWhatIsLeftWhenCleared)
{
    {
        CQZ_PointerQueue queue(true);
        queue.PushBack(new Tracked(1));
        queue.PushBack(new Tracked(2));
        queue.PushFront(nullptr);
        queue.Clear();
        EXPECT_EQ(0, Tracked::sLive);
        EXPECT_EQ(3, queue.GetSlotCount());
        queue.PushBack(new Tracked(3));
    }
    EXPECT_EQ(0, Tracked::sLive);
}
