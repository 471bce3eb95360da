// Tests of the string list's setting-list helpers on the main settings store.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QZ_SettingsStore.h"
#include "QZ_StringList.h"
#include "TestSupport.h"

namespace {

// Checks how a string list is filled from one stored setting and written back to it, with
// separators between the items and a backslash as the escape. Most tests put a raw text under a
// key, run one list helper on it and compare the resulting items. Loading and AddToSettingList
// leave the setting as it was, while SaveToSetting and AddRecentToSetting can change it, so the
// stored text is compared as well.
std::vector<std::wstring> Texts(const CQZ_StringList& list)
{
    std::vector<std::wstring> texts;
    for (int32_t i = 0; i < list.GetSize(); ++i)
        texts.push_back(list.GetText(i).GetText());
    return texts;
}

std::wstring Stored(const wchar_t* key)
{
    const wchar_t* text = QZ_GetStringSetting(key);
    // A null result becomes a visible marker, because a std::wstring must not be built from a null
    // pointer.
    return text ? text : L"<absent>";
}

using Items = std::vector<std::wstring>;

class StringListSettingsTest : public testing::Test
{
protected:
    CQZ_TestMainSettings mKeep;
};

} // namespace

TEST_F(StringListSettingsTest, LoadSplitsTheStoredValueAndAnAbsentKeyGivesAnEmptyList)
{
    QZ_SetStringSetting(L"List", L"a;b\\;c;a;d,e");
    CQZ_StringList list;
    list.LoadFromSetting(L"List", false, L";");
    EXPECT_EQ((Items{L"a", L"b;c", L"d,e"}), Texts(list));
    // Each load replaces the items of the one before. The second a now stays because duplicates
    // are allowed, and the comma splits d from e.
    list.LoadFromSetting(L"List", true, L";,");
    EXPECT_EQ((Items{L"a", L"b;c", L"a", L"d", L"e"}), Texts(list));
    list.LoadFromSetting(L"Absent", true, L";");
    EXPECT_TRUE(Texts(list).empty());
}

TEST_F(StringListSettingsTest, SaveJoinsWithEscapesAndLoadGivesTheItemsBack)
{
    CQZ_StringList list;
    list.Add(L"semi;colon");
    list.Add(L"back\\slash");
    list.SaveToSetting(L"List", L';');
    EXPECT_EQ(L"semi\\;colon;back\\\\slash", Stored(L"List"));
    CQZ_StringList loaded;
    loaded.LoadFromSetting(L"List", false, L";");
    EXPECT_EQ(Texts(list), Texts(loaded));

    int32_t settings = QZ_GetSettingCount();
    list.SaveToSetting(nullptr, L';');
    EXPECT_EQ(settings, QZ_GetSettingCount());
}

TEST_F(StringListSettingsTest, AddToSettingListAddsOnceKeepsTheNewestAndWritesNothingBack)
{
    QZ_SetStringSetting(L"List", L"a;b;c");
    CQZ_StringList list;
    // Four items against a limit of 3: a, the oldest, is dropped from the front.
    list.AddToSettingList(L"List", L"d", 3, L";");
    EXPECT_EQ((Items{L"b", L"c", L"d"}), Texts(list));
    // The stored a;b;c is read anew, so the d of the previous call is gone; b is already there, so
    // nothing is added.
    list.AddToSettingList(L"List", L"b", 5, L";");
    EXPECT_EQ((Items{L"a", L"b", L"c"}), Texts(list));
    list.AddToSettingList(L"List", L"", 2, L";");
    EXPECT_EQ((Items{L"b", L"c"}), Texts(list));
    EXPECT_EQ(L"a;b;c", Stored(L"List"));
}

TEST_F(StringListSettingsTest, AddRecentAppendsTruncatesAndStoresANewText)
{
    QZ_SetStringSetting(L"Recent", L"one;two;three");
    CQZ_StringList list;
    list.AddRecentToSetting(L"Recent", L"four", 3, L";,");
    EXPECT_EQ((Items{L"two", L"three", L"four"}), Texts(list));
    EXPECT_EQ(L"two;three;four", Stored(L"Recent"));

    // TWO differs from two by case, so it counts as new: it becomes the fourth item and two falls
    // off the front.
    list.AddRecentToSetting(L"Recent", L"TWO", 3, L";");
    EXPECT_EQ(L"three;four;TWO", Stored(L"Recent"));

    list.AddRecentToSetting(L"Absent", L"first", 3, L";");
    EXPECT_EQ(L"first", Stored(L"Absent"));
}

TEST_F(StringListSettingsTest, AddRecentLeavesTheStoredValueAloneForAKnownOrEmptyText)
{
    struct Case
    {
        const char* name;
        const wchar_t* key;
        const wchar_t* text;
        const wchar_t* separators;
    } cases[] = {
        {"text already present", L"Recent", L"two", L";"},
        {"empty text", L"Recent", L"", L";"},
        {"absent key", nullptr, L"x", L";"},
        {"absent text", L"Recent", nullptr, L";"},
        {"absent separators", L"Recent", L"x", nullptr},
        {"empty separators", L"Recent", L"x", L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QZ_SetStringSetting(L"Recent", L"one;two;three;four");
        CQZ_StringList list;
        // The limit of 2 is below the four stored items, so an unchanged value also proves that no
        // shortened list was written back.
        list.AddRecentToSetting(c.key, c.text, 2, c.separators);
        EXPECT_EQ(L"one;two;three;four", Stored(L"Recent"));
    }
}
