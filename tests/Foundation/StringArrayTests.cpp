// Tests of the string array: sizing, insertion and removal.
#include <gtest/gtest.h>

#include "QZ_StringArray.h"
#include "TestSupport.h"

// Drives one array through growth, shrinking, insertion and removal, and uses the reference count
// of a string held outside it to show when an element lets go of its text.
TEST(StringArray, SetSizeMakesEmptyStringsAndDestroysTheTail)
{
    CQZ_StringArray array;
    array.SetAtGrow(4, L"five");
    ASSERT_EQ(5, array.GetSize());
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_TRUE(array[i].IsSharedEmpty());
    EXPECT_EQ(array.GetAt(4), L"five");

    CQZ_String shared(L"shared");
    array[3] = shared;
    EXPECT_EQ(2, shared.GetReferenceCount());
    int32_t capacity = array.GetCapacity();
    // Going from 5 to 3 destroys elements 3 and 4 but keeps the storage; going to 0 below gives
    // the storage up too.
    array.SetSize(3);
    EXPECT_EQ(1, shared.GetReferenceCount()); // the dropped element released its text
    EXPECT_EQ(capacity, array.GetCapacity());
    array.SetSize(0);
    EXPECT_EQ(0, array.GetCapacity());
}

TEST(StringArray, InsertAndRemove)
{
    CQZ_StringArray array;
    array.Add(L"a");
    array.Add(L"d");
    array.InsertAt(1, L"x", 2);
    ASSERT_EQ(4, array.GetSize());
    EXPECT_EQ(array[0], L"a");
    EXPECT_EQ(array[1], L"x");
    EXPECT_EQ(array[2], L"x");
    EXPECT_EQ(array[3], L"d");

    array.InsertAt(6, L"z", 2); // past the end: size becomes index + n
    // 6 + 2 = 8: the gap at 4 and 5 gets empty strings, and the two new items follow at 6 and 7.
    ASSERT_EQ(8, array.GetSize());
    EXPECT_TRUE(array[4].IsEmpty());
    EXPECT_EQ(array[7], L"z");

    array.RemoveAt(1, 2);
    ASSERT_EQ(6, array.GetSize());
    EXPECT_EQ(array[1], L"d");
    EXPECT_EQ(array[5], L"z");
}
