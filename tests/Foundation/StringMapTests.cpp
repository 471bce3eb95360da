// Tests of the string-keyed hash maps: lookup, removal, iteration order and node reuse.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "QZ_StringToPointerMap.h"
#include "QZ_StringToStringMap.h"
#include "TestSupport.h"

// Checks two maps keyed by strings, one holding pointers and one holding strings, through the same
// kind of chained bucket table. A key's hash chooses its bucket and a case-sensitive text
// comparison finds it within the chain. The tests add, look up, remove and walk keys, and watch
// the bucket table appear with the first key and go with the last. The later ones change the
// number of buckets while keys are stored and pass hashes in from outside, neither of which may
// lose or mix up an entry.
TEST(StringMap, LookupIsCaseSensitive)
{
    CQZ_StringToPointerMap map;
    int value = 0;
    map.SetAt(L"key", &value);
    void* found = nullptr;
    EXPECT_TRUE(map.Lookup(L"key", found));
    EXPECT_EQ(&value, found);
    EXPECT_FALSE(map.Lookup(L"Key", found));
    EXPECT_FALSE(map.RemoveKey(L"KEY"));
    EXPECT_EQ(1, map.GetCount());
}

TEST(StringMap, RemovingTheLastKeyFreesTheTableAndTheMapStillWorks)
{
    CQZ_StringToStringMap map;
    EXPECT_FALSE(map.HasBucketTable());
    map[L"only"] = L"one";
    EXPECT_TRUE(map.HasBucketTable());
    EXPECT_TRUE(map.RemoveKey(L"only"));
    EXPECT_FALSE(map.HasBucketTable());
    EXPECT_EQ(0, map.GetCount());
    // The slot is a reference to the value of a key that is added if absent, so this assignment
    // has to bring the freed table back.
    map.GetValueSlot(L"again") = L"two";
    EXPECT_TRUE(map.HasBucketTable());
    EXPECT_EQ(17u, map.GetBucketCount());
    CQZ_String value;
    EXPECT_TRUE(map.Lookup(L"again", value));
    EXPECT_EQ(value, L"two");
}

TEST(StringMap, IterationGoesBucketByBucketNewestFirst)
{
    CQZ_StringToStringMap empty;
    EXPECT_EQ(nullptr, empty.GetStartPosition());

    // "a" (97) and "r" (114) share bucket 12 of 17; "b" (98) is bucket 13.
    CQZ_StringToStringMap map;
    // b is added first but visited last, because bucket 13 comes after bucket 12. Within bucket
    // 12, r was added after a and so stands ahead of it.
    map[L"b"] = L"2";
    map[L"a"] = L"1";
    map[L"r"] = L"3";
    std::vector<std::string> order;
    QZ_POSITION position = map.GetStartPosition();
    // GetNextAssoc hands out the current pair and moves the position on; the position turns null
    // after the last pair, which ends the loop.
    while (position) {
        CQZ_String key, value;
        map.GetNextAssoc(position, key, value);
        order.push_back(QZ_TestNarrow(key) + "=" + QZ_TestNarrow(value));
    }
    EXPECT_EQ((std::vector<std::string>{"r=3", "a=1", "b=2"}), order);

    std::vector<std::string> visited;
    map.ForEach([&visited](const CQZ_String& key, const CQZ_String& value) {
        visited.push_back(QZ_TestNarrow(key) + "=" + QZ_TestNarrow(value));
    });
    EXPECT_EQ(order, visited) << "ForEach walks in the order of GetNextAssoc";
    empty.ForEach([](const CQZ_String&, const CQZ_String&) { ADD_FAILURE() << "an empty map has nothing to visit"; });
}

TEST(StringMap, ManyKeysAcrossNodeBlocksSurviveRemovalAndReuse)
{
    CQZ_StringToPointerMap map;
    std::vector<CQZ_String> keys;
    for (int i = 0; i < 250; ++i) {
        CQZ_String key;
        key.Format(L"key-%d", i);
        keys.push_back(key);
        // i + 1 keeps the first value from being a null pointer, which could not be told from the
        // null that value is set to before each lookup.
        map.SetAt(key, reinterpret_cast<void*>(static_cast<intptr_t>(i + 1)));
    }
    EXPECT_EQ(250, map.GetCount());
    for (int i = 0; i < 250; i += 2)
        EXPECT_TRUE(map.RemoveKey(keys[i]));
    EXPECT_EQ(125, map.GetCount());
    for (int i = 0; i < 250; ++i) {
        void* value = nullptr;
        // The even keys were removed, so only odd numbers may be found: 125 of the 250.
        EXPECT_EQ(i % 2 == 1, map.Lookup(keys[i], value)) << QZ_TestNarrow(keys[i]);
        if (i % 2 == 1) {
            EXPECT_EQ(i + 1, static_cast<int>(reinterpret_cast<intptr_t>(value)));
        }
    }
    std::set<std::string> seen;
    // The loop has no step of its own, since GetNextAssoc advances p.
    for (QZ_POSITION p = map.GetStartPosition(); p;) {
        CQZ_String key;
        void* value;
        map.GetNextAssoc(p, key, value);
        seen.insert(QZ_TestNarrow(key));
    }
    EXPECT_EQ(125u, seen.size());
    map.RemoveAll();
    EXPECT_EQ(0, map.GetCount());
    EXPECT_EQ(nullptr, map.GetStartPosition());
}

TEST(StringMap, InitHashTableChangesTheBucketCount)
{
    CQZ_StringToPointerMap map;
    map.InitHashTable(101, true);
    EXPECT_EQ(101u, map.GetBucketCount());
    // With these arguments the table exists before any key is added.
    EXPECT_TRUE(map.HasBucketTable());
    // A null value is still an entry: presence depends on the key, not on what is stored under it.
    map.SetAt(L"x", nullptr);
    EXPECT_TRUE(map.Contains(L"x"));
}

TEST(StringMap, RehashingKeepsEveryKeyAndItsValue)
{
    CQZ_StringToPointerMap map;
    map.Rehash(5);
    EXPECT_EQ(5u, map.GetBucketCount()) << "before any table: the size of the first one";
    static int values[300];
    for (int i = 0; i < 300; ++i)
        map.SetAt(std::to_wstring(i).c_str(), &values[i]);
    map.Rehash(257);
    EXPECT_EQ(257u, map.GetBucketCount());
    EXPECT_EQ(300, map.GetCount());
    // Counting the steps shows a key that is linked twice or dropped by the move to 257 buckets,
    // which the lookups below might not show.
    int walked = 0;
    for (QZ_POSITION position = map.GetStartPosition(); position; ++walked) {
        CQZ_String key;
        void* value = nullptr;
        map.GetNextAssoc(position, key, value);
    }
    EXPECT_EQ(300, walked);
    for (int i = 0; i < 300; ++i) {
        void* value = nullptr;
        ASSERT_TRUE(map.Lookup(std::to_wstring(i).c_str(), value)) << i;
        EXPECT_EQ(&values[i], value);
    }
    // Removal has to find the key in its new bucket, chosen with 257 and no longer with 5.
    EXPECT_TRUE(map.RemoveKey(L"7"));
    EXPECT_FALSE(map.Contains(L"7"));
}

// A registry that keeps taking URLs grows its table as it goes: never more than two keys a bucket, every key kept.
TEST(StringMap, AMapGrownAsItFillsKeepsFewKeysABucketAndEveryKey)
{
    CQZ_StringToPointerMap map;
    static int values[1000];
    for (int i = 0; i < 1000; ++i) {
        map.SetAt(std::to_wstring(i).c_str(), &values[i]);
        map.GrowIfCrowded();
        // The limit is an average over the table, not a bound on one chain: 17 buckets are enough
        // for 34 keys, but the 35th needs a larger table.
        ASSERT_LE(static_cast<uint32_t>(map.GetCount()), 2 * map.GetBucketCount()) << i;
    }
    // 1000 keys at two a bucket need at least 500 buckets, well above the 272 asked for here.
    EXPECT_GT(map.GetBucketCount(), 17u * 16);
    for (int i = 0; i < 1000; ++i) {
        void* value = nullptr;
        ASSERT_TRUE(map.Lookup(std::to_wstring(i).c_str(), value)) << i;
        EXPECT_EQ(&values[i], value);
    }
}

// "ab" and "bA" have one hash: keys added either way are found either way, each with its own value,
// also when the text looked up is a copy that shares the stored key's units.
TEST(StringMap, KeysWithTheirHashGivenMeetTheKeysWithout)
{
    // 97 * 33 + 98 and 98 * 33 + 65 are both 3299. The two keys therefore share a bucket whatever
    // the table size, and only comparing their texts keeps them apart.
    ASSERT_EQ(QZ_HashText(L"ab"), QZ_HashText(L"bA"));
    CQZ_StringToPointerMap map;
    int values[3] = {};
    const CQZ_String ab(L"ab");
    // The caller supplies the hash, which must be the one the map would compute itself; otherwise
    // the plain Lookup below would search another bucket.
    map.GetValueSlot(ab, QZ_HashString(ab)) = &values[0];
    map.SetAt(L"bA", &values[1]);
    const CQZ_String shared(ab);
    void* found = nullptr;
    EXPECT_TRUE(map.Lookup(L"ab", found));
    EXPECT_EQ(&values[0], found);
    EXPECT_TRUE(map.Lookup(shared, QZ_HashString(shared), found));
    EXPECT_EQ(&values[0], found);
    EXPECT_TRUE(map.Lookup(CQZ_String(L"bA"), QZ_HashText(L"bA"), found));
    EXPECT_EQ(&values[1], found);
    // "ba" has the same letters but hashes to 98 * 33 + 97 = 3331.
    EXPECT_FALSE(map.Lookup(CQZ_String(L"ba"), QZ_HashText(L"ba"), found));
    map.Rehash(3);
    // bA was first added without a given hash. Finding it with one must reuse that entry, so its
    // value is replaced and the count stays at 2.
    map.GetValueSlot(CQZ_String(L"bA"), QZ_HashText(L"bA")) = &values[2];
    EXPECT_EQ(2, map.GetCount());
    // Taking ab out of the chain must leave bA, its neighbour in the same bucket, reachable.
    EXPECT_TRUE(map.RemoveKey(L"ab"));
    EXPECT_FALSE(map.Lookup(shared, QZ_HashString(shared), found));
    EXPECT_TRUE(map.Lookup(L"bA", found));
    EXPECT_EQ(&values[2], found);
}
