// Tests of the string list: split, join, escapes, uniqueness, sorting and copies.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "QZ_Stream.h"
#include "QZ_StringList.h"
#include "TestSupport.h"

namespace {

// Checks the string list both as a container and as a text format. Split cuts a text into items
// and Join or WriteJoined puts them together again, escaping what Split would otherwise take for a
// separator or an escape. The round-trip tests feed the output of one into the other and compare
// the items as narrow strings. The later tests cover lookup, removal, truncation and copying,
// where item pointers tell whether two results are the same object.
std::vector<std::string> Items(const CQZ_StringList& list)
{
    std::vector<std::string> items;
    for (int32_t i = 0; i < list.GetSize(); ++i)
        items.push_back(QZ_TestNarrow(list.GetText(i)));
    return items;
}

} // namespace

TEST(StringListSplit, SeparatorsEscapesAndDuplicates)
{
    struct Case {
        const wchar_t* text;
        const wchar_t* separators;
        bool allowDuplicates;
        std::vector<std::string> expected;
    };
    // A separator ends an item, and text after the last one makes another item only if there is
    // some: "a;b;" gives two items and ";" gives one empty item. A backslash is dropped and the
    // next character is taken as it is, so "\x\y" gives "xy" and a lone backslash at the end
    // vanishes. Without duplicates the three empty items of ";;;" become one, and the comparison
    // minds case.
    const Case cases[] = {
        {L"a;;b", L";", true, {"a", "", "b"}},
        {L"a;b;", L";", true, {"a", "b"}},
        {L";", L";", true, {""}},
        {L"", L";", true, {}},
        {L"a;a;b", L";", false, {"a", "b"}},
        {L"a;a;b", L";", true, {"a", "a", "b"}},
        {L";;;", L";", false, {""}},
        {L"a,b;c", L";,", true, {"a", "b", "c"}},
        {L"a\\;b;c", L";", true, {"a;b", "c"}},
        {L"a\\\\;b", L";", true, {"a\\", "b"}},
        {L"\\x\\y", L";", true, {"xy"}},
        {L"ab\\", L";", true, {"ab"}},
        {L"A;a", L";", false, {"A", "a"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QZ_TestNarrow(c.text) + (c.allowDuplicates ? " (duplicates)" : " (unique)"));
        CQZ_StringList list;
        // No expected list holds this item, so each case also checks that Split clears the list
        // first.
        list.Add(L"left over");
        list.Split(c.text, c.separators, c.allowDuplicates);
        EXPECT_EQ(c.expected, Items(list));
    }
}

TEST(StringListSplit, WithoutSeparatorsTheListIsLeftAlone)
{
    CQZ_StringList list;
    list.Add(L"kept");
    list.Split(L"a;b", nullptr, true);
    EXPECT_EQ(std::vector<std::string>{"kept"}, Items(list));
    // A null text empties the list, unlike the null separators above, which leave it as it was.
    list.LoadFromText(nullptr, L";", true);
    EXPECT_EQ(0, list.GetSize());
}

TEST(StringListJoin, EscapesTheSeparatorAndBackslashAndRoundTrips)
{
    CQZ_StringList list;
    list.Add(L"x;y");
    list.Add(L"back\\slash");
    CQZ_String joined;
    list.Join(joined, L';');
    EXPECT_EQ(joined, L"x\\;y;back\\\\slash");

    CQZ_StringList back;
    back.Split(joined, L";", true);
    EXPECT_EQ(Items(list), Items(back));

    // joined still holds the earlier text here, so Join has to replace it even when there are no
    // items.
    CQZ_StringList empty;
    empty.Join(joined, L';');
    EXPECT_TRUE(joined.IsEmpty());
}

TEST(StringListJoin, RoundTripLosesOnlyATrailingEmptyItem)
{
    CQZ_StringList list;
    for (const wchar_t* text : {L"", L"a|b", L"\\", L"c", L""})
        list.Add(text);
    CQZ_String joined;
    // The joined text is "|a\|b|\\|c|". The leading separator brings the first empty item back,
    // but nothing follows the last one, so the final empty item is lost.
    list.Join(joined, L'|');
    CQZ_StringList back;
    back.Split(joined, L"|", true);
    EXPECT_EQ((std::vector<std::string>{"", "a|b", "\\", "c"}), Items(back));
}

TEST(StringListJoin, WriteJoinedWritesAfterTheStreamsContentByItsOutputRule)
{
    CQZ_StringList list;
    list.Add(L"caf\u00E9");
    list.Add(L"a,b");
    CQZ_Stream stream;
    stream.OpenMemory();
    stream.SetEightBitOutput(true);
    stream.WriteText(L"list=");
    list.WriteJoined(stream, L',');
    // 5 bytes of "list=", 4 for the first item with its accented letter as one byte, 1 for the
    // comma and 4 for "a\,b" make 14.
    ASSERT_EQ(14, stream.GetByteLength());
    EXPECT_EQ(0, std::memcmp(stream.GetMemoryBuffer(), "list=caf\xE9,a\\,b", 14));
}

TEST(StringList, FindAddUniqueRemoveAndTruncate)
{
    CQZ_StringList list;
    list.Add(L"One");
    // A null result means the text was added; a non-null one means it was already there and the
    // list did not change.
    EXPECT_EQ(nullptr, list.AddUnique(L"Two"));
    EXPECT_NE(nullptr, list.AddUnique(L"One"));
    EXPECT_EQ(nullptr, list.AddUnique(L"one"));
    EXPECT_NE(nullptr, list.AddUniqueNoCase(L"TWO"));
    EXPECT_EQ(3, list.GetSize());
    EXPECT_EQ(nullptr, list.Find(L"two"));
    EXPECT_EQ(list.GetItem(1), list.FindNoCase(L"two"));

    list.Add(L"One");
    // The list is One, Two, one, One at this point, and a single call removes both exact matches.
    list.Remove(L"One");
    EXPECT_EQ((std::vector<std::string>{"Two", "one"}), Items(list));
    list.RemoveNoCase(L"ONE");
    EXPECT_EQ(std::vector<std::string>{"Two"}, Items(list));

    CQZ_StringList other;
    other.Add(L"Two");
    other.Add(L"Three");
    list.AddAllUnique(other);
    EXPECT_EQ((std::vector<std::string>{"Two", "Three"}), Items(list));

    list.TruncateTo(5);
    EXPECT_EQ(2, list.GetSize());
    list.TruncateTo(1);
    EXPECT_EQ(std::vector<std::string>{"Three"}, Items(list)); // the newest stay
    list.TruncateTo(0);
    EXPECT_EQ(0, list.GetSize());
}

TEST(StringList, SortIgnoresCaseAndCopiesCloneTheItems)
{
    CQZ_StringList list;
    for (const wchar_t* text : {L"delta", L"Alpha", L"charlie", L"Bravo"})
        list.Add(text);
    list.SortNoCase();
    EXPECT_EQ((std::vector<std::string>{"Alpha", "Bravo", "charlie", "delta"}), Items(list));

    CQZ_StringList copy;
    copy = list;
    EXPECT_EQ(Items(list), Items(copy));
    // Each list has item objects of its own, so the two can be changed apart.
    EXPECT_NE(list.GetItem(0), copy.GetItem(0));
    EXPECT_EQ(list.GetText(0).GetText(), copy.GetText(0).GetText()); // texts are shared
}
