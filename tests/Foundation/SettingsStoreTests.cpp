// Tests of the settings store against the registry, and the reading rules of the main store's getters.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "QP_Windows.h"
#include "QZ_SettingsStore.h"
#include "TestSupport.h"

namespace {

// Checks a settings store from two sides: through its own lookups, and through direct registry
// calls that bypass it. The first tests fill the main store with text and read it back through the
// typed getters. Those on the fixture share one scratch section: they seed it, let a store load,
// change and save, then list what the registry holds. A store may also write when it is destroyed,
// so many tests either close its scope before reading the section or clear its key path at the
// end.
const wchar_t kSection[] = L"StoreTest";

// One value as the registry holds it; size is the stored byte count with the terminator, which the
// text alone would not show.
struct RegistryValue
{
    DWORD type;
    std::wstring text;
    DWORD size;
};

// A store section in the scratch section, read and written straight through the registry to check the store.
class SettingsStoreTest : public testing::Test
{
protected:
    SettingsStoreTest() : mPath(QZ_TestRegistryPath(kSection)) {}
    // Runs after the stores local to a test body are gone, so whatever their destructors wrote is
    // deleted too.
    ~SettingsStoreTest() override { QZ_TestDeleteRegistryKey(mPath); }

    // The section name must be the one mPath was built from, or the store and the direct registry
    // calls would look at different keys.
    static void PointAtSection(CQZ_SettingsStore& store) { store.SetKeyPath(L"Tessel", L"Brelloc", kSection); }

    // Creates the key when it is absent, so a test can seed values before any store has saved. The
    // caller closes the handle.
    HKEY OpenSection()
    {
        HKEY key = nullptr;
        RegCreateKeyExW(HKEY_CURRENT_USER, mPath.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
        return key;
    }

    void WriteText(HKEY key, const wchar_t* name, const wchar_t* text)
    {
        // The size is in bytes and counts the terminator: "old" is four units, so eight bytes.
        RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
                       static_cast<DWORD>((wcslen(text) + 1) * sizeof(wchar_t)));
    }

    void WriteNumber(HKEY key, const wchar_t* name, DWORD number)
    {
        RegSetValueExW(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), sizeof number);
    }

    // Opens without creating, since a check that made the key would find it every time.
    bool SectionExists()
    {
        HKEY key = nullptr;
        if (RegOpenKeyExW(HKEY_CURRENT_USER, mPath.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
            return false;
        RegCloseKey(key);
        return true;
    }

    // Lists the values by index until the enumeration fails, which normally means none are left. A
    // missing section gives an empty map, just like a section without values. A name over 255
    // units or data over 1022 bytes also ends the listing, so test values have to stay short.
    std::map<std::wstring, RegistryValue> ReadSection()
    {
        std::map<std::wstring, RegistryValue> values;
        HKEY key = nullptr;
        if (RegOpenKeyExW(HKEY_CURRENT_USER, mPath.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
            return values;
        for (DWORD i = 0;; ++i) {
            wchar_t name[256];
            // The call overwrites both sizes with the lengths it found, so they are set afresh on
            // each pass.
            DWORD nameSize = 256;
            wchar_t data[512] = {};
            // One unit of the zeroed buffer is held back, so the data ends in a null even if it
            // was stored without one.
            DWORD size = sizeof data - sizeof(wchar_t);
            DWORD type = REG_NONE;
            if (RegEnumValueW(key, i, name, &nameSize, nullptr, &type, reinterpret_cast<BYTE*>(data), &size) !=
                ERROR_SUCCESS)
                break;
            values[name] = {type, data, size};
        }
        RegCloseKey(key);
        return values;
    }

    std::wstring mPath;
};

struct APIPathCase
{
    const char* name;
    bool wide;
};
const APIPathCase kBothPaths[] = {{"wide", true}, {"narrow", false}};

// Four defaults, one of them empty, to be set before Load so that stored values can replace them.
void RegisterSampleDefaults(CQZ_SettingsStore& store)
{
    store.SetValue(L"ShowSpace", L"TRUE");
    store.SetValue(L"RecentFileListSize", L"5");
    store.SetValue(L"FindString", L"");
    store.SetValue(L"LayoutGridMenuW", L"2px;3px;4px");
}

} // namespace

// Just the word itself counts, with no trimming: "0", "no", the empty text and " false" with its
// leading blank all read as true.
TEST(Settings, BooleanReadsFalseOnlyForFalseInAnyCaseOrAnAbsentKey)
{
    CQZ_TestMainSettings keep;
    struct Case
    {
        const wchar_t* text;
        bool expected;
    } cases[] = {
        {L"TRUE", true}, {L"FALSE", false}, {L"FaLsE", false}, {L"false", false}, {L"0", true},
        {L"no", true},   {L"", true},       {L" false", true}, {L"falsely", true}, {nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text ? QZ_TestNarrow(c.text) : "absent");
        // Empties the store first, or the null case would read the text left by the case before
        // it.
        QZ_GetSettingsStore().RemoveAll();
        if (c.text)
            QZ_SetStringSetting(L"Flag", c.text);
        EXPECT_EQ(c.expected, QZ_GetBoolSetting(L"Flag"));
    }
}

TEST(Settings, BooleansAreWrittenAsTrueAndFalse)
{
    CQZ_TestMainSettings keep;
    QZ_SetBoolSetting(L"Flag", true);
    EXPECT_STREQ(L"TRUE", QZ_GetStringSetting(L"Flag"));
    QZ_SetBoolSetting(L"Flag", false);
    EXPECT_STREQ(L"FALSE", QZ_GetStringSetting(L"Flag"));
    EXPECT_FALSE(QZ_GetBoolSetting(L"Flag"));
}

// Leading blanks and a sign are accepted, and reading stops at the first unit that doesn't fit:
// "1.9" gives 1 and "0x10" gives 0. Text without a number gives 0 as well, so a caller can't tell
// it from an absent key.
TEST(Settings, IntegerReadsTheLeadingDecimalNumber)
{
    CQZ_TestMainSettings keep;
    struct Case
    {
        const wchar_t* text;
        int32_t expected;
    } cases[] = {
        {L"80", 80}, {L"-3", -3},     {L"5px", 5},     {L"", 0},      {L"abc", 0},
        {L" 42", 42}, {L"+7 ms", 7}, {L"1.9", 1},     {L"0x10", 0},  {nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text ? QZ_TestNarrow(c.text) : "absent");
        QZ_GetSettingsStore().RemoveAll();
        if (c.text)
            QZ_SetStringSetting(L"Number", c.text);
        EXPECT_EQ(c.expected, QZ_GetIntSetting(L"Number"));
    }
}

TEST(Settings, FloatAndStringReadTheirTextOrNothing)
{
    CQZ_TestMainSettings keep;
    QZ_GetSettingsStore().RemoveAll();
    EXPECT_EQ(0.0, QZ_GetFloatSetting(L"Pixel2PointFactor"));
    EXPECT_EQ(nullptr, QZ_GetStringSetting(L"Pixel2PointFactor"));
    QZ_SetStringSetting(L"Pixel2PointFactor", L"1.3333333");
    EXPECT_DOUBLE_EQ(1.3333333, QZ_GetFloatSetting(L"Pixel2PointFactor"));
    EXPECT_STREQ(L"1.3333333", QZ_GetStringSetting(L"Pixel2PointFactor"));
    // Reading the absent key twice added no entry; the single one comes from the set.
    EXPECT_EQ(1, QZ_GetSettingCount());
}

TEST(Settings, DebugSwitchesAreOffWhateverTheMainStoreSays)
{
    CQZ_TestMainSettings keep;
    QZ_SetBoolSetting(L"SimulateThreads", true);
    EXPECT_TRUE(QZ_GetBoolSetting(L"SimulateThreads"));
    EXPECT_FALSE(QZ_GetDebugSwitch(L"SimulateThreads"));
    EXPECT_FALSE(QZ_GetDebugSwitch(L"DisableBackgroundLayout"));
}

// Adding another key must not move or free text already handed out. Keys are matched by case, and
// a null key finds nothing.
TEST(SettingsStore, LookupTextStaysValidUntilItsValueChanges)
{
    CQZ_SettingsStore store;
    store.SetValue(L"Key", L"first");
    store.SetValue(L"Other", L"x");
    const wchar_t* text = store.Lookup(L"Key");
    store.SetValue(L"Third", L"y");
    EXPECT_STREQ(L"first", text);
    EXPECT_EQ(nullptr, store.Lookup(L"key"));
    EXPECT_EQ(nullptr, store.Lookup(nullptr));
}

TEST(SettingsStore, GetAtVisitsEveryEntryOnce)
{
    CQZ_SettingsStore store;
    for (int i = 0; i < 40; ++i) {
        CQZ_String key;
        key.Format(L"Key%d", i);
        store.SetValue(key, key);
    }
    EXPECT_EQ(40, store.GetCount());
    std::map<std::wstring, std::wstring> seen;
    CQZ_String key;
    CQZ_String value;
    // GetAt returns false at the index equal to the count, which ends the loop after index 39.
    for (int32_t i = 0; store.GetAt(i, key, value); ++i)
        seen[key.GetText()] = value.GetText();
    EXPECT_EQ(40u, seen.size());
    EXPECT_EQ(L"Key17", seen[L"Key17"]);
    EXPECT_FALSE(store.GetAt(40, key, value));
}

TEST_F(SettingsStoreTest, RoundTripKeepsChangedValuesAndDefaultsOnBothAPIPaths)
{
    for (const APIPathCase& path : kBothPaths) {
        SCOPED_TRACE(path.name);
        QZ_TestDeleteRegistryKey(mPath);
        CQZ_TestAPIPath apiPath(path.wide);
        {
            CQZ_SettingsStore store;
            PointAtSection(store);
            RegisterSampleDefaults(store);
            store.Load();
            store.SetValue(L"RecentFileListSize", L"9");
            store.SetValue(L"Home", L"file://C:/caf\u00E9.htm");
            store.Save();
        }
        auto stored = ReadSection();
        // Four defaults plus Home: defaults that were never changed are saved too.
        ASSERT_EQ(5u, stored.size());
        EXPECT_EQ(static_cast<DWORD>(REG_SZ), stored[L"RecentFileListSize"].type);
        // Bytes with the terminator: "9" takes two units, so 4, and the empty text below takes
        // one, so 2.
        EXPECT_EQ(4u, stored[L"RecentFileListSize"].size);
        EXPECT_EQ(2u, stored[L"FindString"].size);

        CQZ_SettingsStore reloaded;
        PointAtSection(reloaded);
        RegisterSampleDefaults(reloaded);
        reloaded.Load();
        EXPECT_EQ(5, reloaded.GetCount());
        EXPECT_STREQ(L"9", reloaded.Lookup(L"RecentFileListSize"));
        EXPECT_STREQ(L"file://C:/caf\u00E9.htm", reloaded.Lookup(L"Home"));
        EXPECT_STREQ(L"TRUE", reloaded.Lookup(L"ShowSpace"));
        EXPECT_STREQ(L"", reloaded.Lookup(L"FindString"));
        EXPECT_STREQ(L"2px;3px;4px", reloaded.Lookup(L"LayoutGridMenuW"));
        // With its path cleared the store has no section to write to when it is destroyed.
        reloaded.SetKeyPath(L"", L"", L"");
    }
}

// Save clears out values the store never loaded, whatever their type, so saving without a Load
// first drops what was there.
TEST_F(SettingsStoreTest, SaveLeavesExactlyTheStoresKeysInTheSection)
{
    HKEY key = OpenSection();
    WriteText(key, L"Stale", L"old");
    WriteNumber(key, L"Foreign", 7);
    RegCloseKey(key);

    CQZ_SettingsStore store;
    PointAtSection(store);
    store.SetValue(L"k", L"a");
    store.Save();
    auto stored = ReadSection();
    ASSERT_EQ(1u, stored.size());
    EXPECT_EQ(L"a", stored[L"k"].text);
}

// The number is written ahead of the texts, so a load that gave up on it could miss them. Its key
// keeps the default instead of taking the 7.
TEST_F(SettingsStoreTest, AValueThatIsNotTextIsSkippedAndTheLaterValuesStillLoad)
{
    HKEY key = OpenSection();
    WriteNumber(key, L"Foreign", 7);
    WriteText(key, L"ShowSpace", L"FALSE");
    WriteText(key, L"Extra", L"kept");
    RegCloseKey(key);

    CQZ_SettingsStore store;
    PointAtSection(store);
    store.SetValue(L"ShowSpace", L"TRUE");
    store.SetValue(L"Foreign", L"default");
    store.Load();
    EXPECT_STREQ(L"FALSE", store.Lookup(L"ShowSpace"));
    EXPECT_STREQ(L"kept", store.Lookup(L"Extra"));
    EXPECT_STREQ(L"default", store.Lookup(L"Foreign"));
    store.SetKeyPath(L"", L"", L"");
}

TEST_F(SettingsStoreTest, LoadReplacesStoredKeysAndKeepsTheOthers)
{
    HKEY key = OpenSection();
    WriteText(key, L"Stored", L"from registry");
    RegCloseKey(key);

    CQZ_SettingsStore store;
    PointAtSection(store);
    store.SetValue(L"Stored", L"default");
    store.SetValue(L"Unstored", L"default");
    store.Load();
    EXPECT_STREQ(L"from registry", store.Lookup(L"Stored"));
    EXPECT_STREQ(L"default", store.Lookup(L"Unstored"));

    // Removing everything empties memory alone; the stored value stays until a save. Clearing the
    // path below keeps the destructor from carrying the removal into the registry.
    store.RemoveAll();
    EXPECT_EQ(0, store.GetCount());
    EXPECT_EQ(1u, ReadSection().size());
    store.SetKeyPath(L"", L"", L"");
}

// An empty first part is enough to detach the store, even with the other two set. Load and Save
// then leave the values in memory as they are, and the scope ends before the check so that the
// destructor is covered too.
TEST_F(SettingsStoreTest, AStoreWithoutAProductNeverTouchesTheRegistry)
{
    {
        CQZ_SettingsStore store;
        store.SetKeyPath(L"", L"Brelloc", kSection);
        store.SetValue(L"k", L"a");
        store.Load();
        store.Save();
        EXPECT_STREQ(L"a", store.Lookup(L"k"));
    }
    EXPECT_FALSE(SectionExists());
}

TEST_F(SettingsStoreTest, TheDestructorSaves)
{
    {
        CQZ_SettingsStore store;
        PointAtSection(store);
        store.SetValue(L"AtExit", L"written");
    }
    EXPECT_EQ(L"written", ReadSection()[L"AtExit"].text);
}

// A save deletes every value and writes the store's: a foreign number surviving shows the section was not written.
TEST_F(SettingsStoreTest, TheDestructorWritesOnlyWhenAValueChangedSinceTheLoad)
{
    struct Case
    {
        const char* name;
        std::function<void(CQZ_SettingsStore&)> change;
        // Whether the destructor is expected to rewrite the section after the change.
        bool written;
    };
    const Case cases[] = {
        {"loaded only", [](CQZ_SettingsStore&) {}, false},
        {"the stored text set again", [](CQZ_SettingsStore& store) { store.SetValue(L"Path", L"C:\\Tessel.exe"); }, false},
        {"a key absent removed", [](CQZ_SettingsStore& store) { store.RemoveValue(L"Absent"); }, false},
        {"another text", [](CQZ_SettingsStore& store) { store.SetValue(L"Path", L"D:\\Tessel.exe"); }, true},
        {"a new key", [](CQZ_SettingsStore& store) { store.SetValue(L"New", L"1"); }, true},
        {"a key removed", [](CQZ_SettingsStore& store) { store.RemoveValue(L"Path"); }, true},
        {"all removed", [](CQZ_SettingsStore& store) { store.RemoveAll(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HKEY key = OpenSection();
        WriteText(key, L"Path", L"C:\\Tessel.exe");
        // Load skips a number, so the store can't write this one back, and any save removes it,
        // even one with no values left to write.
        WriteNumber(key, L"Foreign", 7);
        RegCloseKey(key);
        {
            CQZ_SettingsStore store;
            PointAtSection(store);
            store.Load();
            c.change(store);
        }
        EXPECT_EQ(!c.written, ReadSection().count(L"Foreign") == 1);
        QZ_TestDeleteRegistryKey(mPath);
    }
}

TEST_F(SettingsStoreTest, AnUnreachableSectionLeavesTheDefaultsInPlace)
{
    CQZ_SettingsStore store;
    // Registry key names are limited to 255 characters, so a section of 300 can be neither opened
    // nor created, and both Load and Save fail without disturbing the values in memory.
    store.SetKeyPath(L"Tessel", L"Brelloc", std::wstring(300, L'x').c_str());
    store.SetValue(L"ShowSpace", L"TRUE");
    store.Load();
    store.Save();
    EXPECT_STREQ(L"TRUE", store.Lookup(L"ShowSpace"));
    store.SetKeyPath(L"", L"", L"");
}
