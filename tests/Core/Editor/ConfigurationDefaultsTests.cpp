// Tests of the configuration defaults table, their registration and loading, and section "Misc".
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "QP_Windows.h"
#include "QZ_SettingsKeys.h"
#include "QZ_SettingsStore.h"
#include "QZ_VApplication.h"
#include "TestSupport.h"

namespace {

// Reads one text value straight from the registry, below HKEY_CURRENT_USER.
std::wstring ReadRegistryText(const std::wstring& path, const wchar_t* name)
{
    // Zero-filled, and one character is held back from the size below, so the text ends in a null
    // whatever is read.
    wchar_t data[1024] = {};
    // The size is in bytes: 1024 characters of 2 bytes less one terminator leave 2046.
    DWORD size = sizeof data - sizeof(wchar_t);
    // Only string values are accepted. A missing key or name, another type or a text too long for
    // the buffer all read as "<absent>", which a test can tell from an empty value.
    if (RegGetValueW(HKEY_CURRENT_USER, path.c_str(), name, RRF_RT_REG_SZ, nullptr, data, &size) != ERROR_SUCCESS)
        return L"<absent>";
    return data;
}

// Counts the values directly in the key, not its subkeys. A key that cannot be opened counts as 0,
// the same as an empty one.
DWORD CountRegistryValues(const std::wstring& path)
{
    HKEY key = nullptr;
    DWORD values = 0;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return 0;
    RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &values, nullptr, nullptr, nullptr,
                     nullptr);
    RegCloseKey(key);
    return values;
}

} // namespace

TEST(ConfigurationDefaults, TableHas166RegistrationsOf164Keys)
{
    int32_t count = 0;
    const QZ_ConfigurationDefault* table = QZ_GetConfigurationDefaults(&count);
    EXPECT_EQ(166, count);
    // The set folds repeated keys together, so 166 rows against 164 keys means that two rows
    // repeat a key already in the table.
    std::set<std::wstring> keys;
    for (int32_t i = 0; i < count; ++i)
        keys.insert(table[i].mKey);
    EXPECT_EQ(164u, keys.size());

    CQZ_SettingsStore store;
    CQZ_VApplication::RegisterDefaults(store);
    // The store, too, keeps one entry for a repeated key, so its count follows the keys and not
    // the rows.
    EXPECT_EQ(164, store.GetCount());
}

TEST(ConfigurationDefaults, EveryKeyTheProgramReadsIsRegisteredOrListedAsUnregistered)
{
    int32_t count = 0;
    const QZ_ConfigurationDefault* table = QZ_GetConfigurationDefaults(&count);
    std::set<std::wstring> keys;
    for (int32_t i = 0; i < count; ++i)
        keys.insert(table[i].mKey);
    // Kept by hand: a key that the program newly reads belongs either here or among the
    // unregistered keys, and the loops below hold the table to both lists.
    const wchar_t* const registered[] = {
        kQZ_KeyAlwaysLockWithUI, kQZ_KeyVerbose, kQZ_KeyExportTagsInUpperCase, kQZ_KeyExportCSSPropertiesInLowerCase,
        kQZ_KeyDoHeadingTagConversion, kQZ_KeySiteExtensions, kQZ_KeySiteDatabaseExtensions,
        kQZ_KeyTextFileExtensions, kQZ_KeyHTMLFileExtensions, kQZ_KeyStyleSheetFileExtensions,
        kQZ_KeyStyleSheetTemplateFileExtensions, kQZ_KeyURLShortcutFileExtensions, kQZ_KeyPixel2PointFactor,
        kQZ_KeyUseOuterResizeRectsForColumns, kQZ_KeyUseOuterResizeRectsForRows,
        kQZ_KeySocketConnectTimeout, kQZ_KeySocketSendTimeout, kQZ_KeySocketReceiveTimeout, kQZ_KeyMaxTransferTime,
        kQZ_KeyKeepBackupFiles, kQZ_KeySaveToWithoutStyleBlock, kQZ_KeySaveToWithoutStyleImports,
        kQZ_KeySaveToWithoutStylesProperties, kQZ_KeySaveHTMLSamplesWithStylesheets,
        kQZ_KeyMergeBodyRulesWithBodyTagWhenSavingStyleSheets, kQZ_KeyInventHTMLPropertiesForCSSProperties,
        kQZ_KeyInventCSSPropertiesForDruneExtension, kQZ_KeySpellCheck, kQZ_KeyAutoloadSourceWindow,
        kQZ_KeyShowLayoutGrid, kQZ_KeyUseLayoutGrid, kQZ_KeyShowSpace, kQZ_KeyReadOnlyShowSpace, kQZ_KeyShowHotzones,
        kQZ_KeyShowPageFrames, kQZ_KeyShowPageLayoutFrames, kQZ_KeyShowBlockFrames, kQZ_KeyShowStaticFrames,
        kQZ_KeyShowNonBorderedCells, kQZ_KeyShowHiddenFrames, kQZ_KeyShowFeatureButtons, kQZ_KeyShowVariables,
        kQZ_KeyShowTargets, kQZ_KeyPageLayout, kQZ_KeyUseFixedPageWidth, kQZ_KeyEnableElementPositioning,
        kQZ_KeyEnableMarginCollapsing, kQZ_KeyShowGlyphsForPositionedObjects, kQZ_KeyDefaultDocumentTemplate,
        kQZ_KeyRestoreWindowLayoutOnOpen,
    };
    for (const wchar_t* key : registered)
        EXPECT_EQ(1u, keys.count(key)) << QZ_TestNarrow(key) << " is read and must be registered";
    // The opposite check: registering one of these keys makes the test fail until it is taken off
    // that list.
    for (const wchar_t* key : kQZ_UnregisteredKeys)
        EXPECT_EQ(0u, keys.count(key)) << QZ_TestNarrow(key) << " is listed as deliberately unregistered";
}

TEST(ConfigurationDefaults, EveryKeyReadsItsDefaultAndTwiceRegisteredKeysKeepTheLaterOne)
{
    CQZ_SettingsStore store;
    CQZ_VApplication::RegisterDefaults(store);
    struct Case
    {
        const wchar_t* key;
        const wchar_t* value;
    } cases[] = {
        {L"AlwaysLockWithUI", L"FALSE"},
        {L"ShowSpace", L"TRUE"},
        {L"ShowHorizontalRuler", L"TRUE"},
        {L"MaxLineWidthForASCII", L"80"},
        {L"DocumentScaleFactor", L"1.0"},
        {L"LayoutGridMenuW", L"2px;3px;4px;5px;6px;7px;8px;9px;10px"},
        {L"Pixel2PointFactor", L"1.3333333"},
        {L"EditorSize", L"710 700"},
        {L"JavaClassesPath", L"C:\\Temp\\JavaClasses\\"},
        {L"FindString", L""},
        {L"CharacterMenu v3", L"#150;#151;#153;#169;#174"},
        {L"InsertPositionedBlockSample",
         L"<DIV style=\"z-index: auto; position: absolute; top: 50px; left: 50px; width: 200px; height: 200px;\"></DIV>"},
        {L"SaveToWithoutStylesProperties", L"position;z-index;"},
        {L"DefaultDocumentTemplate", L"app:/Templates/Documents/Standard/Document.htt"},
        {L"DoHeadingTagConversion", L"TRUE"},
        {L"SocketReceiveTimeout", L"45"},
        {L"MaxTransferTime", L"300"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QZ_TestNarrow(c.key));
        // EXPECT_STREQ tells null from empty text, so the FindString row shows that the key is
        // registered with an empty value and not absent.
        EXPECT_STREQ(c.value, store.Lookup(c.key));
    }
    // Only the form is checked here: the key is registered and its text holds at least one
    // semicolon.
    const wchar_t* hosts = store.Lookup(L"OffensiveCursorHyperlinkHosts");
    ASSERT_NE(nullptr, hosts);
    EXPECT_NE(nullptr, wcschr(hosts, L';'));
    // The space at the end of "DefaultPageSize " is part of the key. Lookup gives null for a key
    // that was never registered, which callers can tell from an empty default.
    for (const wchar_t* unregistered : {L"SimulateThreads", L"DefaultPageSize ", L"IdleFrequency", L"Developer"})
        EXPECT_EQ(nullptr, store.Lookup(unregistered)) << QZ_TestNarrow(unregistered);
}

TEST(ConfigurationDefaults, StoredValuesWinOverDefaultsAcrossASaveAndANewStore)
{
    const wchar_t section[] = L"DefaultsRoundTrip";
    std::wstring path = QZ_TestRegistryPath(section);
    {
        CQZ_SettingsStore store;
        store.SetKeyPath(L"Tessel", L"Brelloc", section);
        CQZ_VApplication::RegisterDefaults(store);
        // Loading comes after the defaults are registered, so that stored values replace them; the
        // other way round, the defaults could cover what the user had saved.
        store.Load();
        store.SetValue(L"RecentFileListSize", L"9");
        // Home has no default, so this adds a key, while RecentFileListSize above only replaces
        // the value of a registered one.
        store.SetValue(L"Home", L"file://C:/index.htm");
        store.Save();
    }
    // 164 registered keys and the added Home make 165. Defaults that were never changed are
    // therefore written out as well.
    EXPECT_EQ(165u, CountRegistryValues(path));

    // A second store that shares nothing with the first but the registry key, so the values found
    // in it must have come from there.
    CQZ_SettingsStore reloaded;
    reloaded.SetKeyPath(L"Tessel", L"Brelloc", section);
    CQZ_VApplication::RegisterDefaults(reloaded);
    reloaded.Load();
    EXPECT_STREQ(L"9", reloaded.Lookup(L"RecentFileListSize"));
    EXPECT_STREQ(L"file://C:/index.htm", reloaded.Lookup(L"Home"));
    EXPECT_STREQ(L"TRUE", reloaded.Lookup(L"ShowSpace"));
    EXPECT_STREQ(L"80", reloaded.Lookup(L"MaxLineWidthForASCII"));

    // Emptying the store and registering again without loading brings back the bare defaults: 5
    // instead of the saved 9, and no Home at all.
    reloaded.RemoveAll();
    CQZ_VApplication::RegisterDefaults(reloaded);
    EXPECT_STREQ(L"5", reloaded.Lookup(L"RecentFileListSize"));
    EXPECT_EQ(nullptr, reloaded.Lookup(L"Home"));
    // The path is emptied before the key is deleted, so the store no longer points at a key that
    // is gone.
    reloaded.SetKeyPath(L"", L"", L"");
    QZ_TestDeleteRegistryKey(path);
}

// The test program starts the application as the program does, and then empties the settings for
// its tests: loading them again shows what start-up loaded.
TEST(Application, StartsWithTheDefaultsInTheMainStoreAndRecordsTheProgramPath)
{
    CQZ_VApplication* application = CQZ_VApplication::GetApplication();
    ASSERT_NE(nullptr, application);
    // The application is already running, so a further start must hand back the same object and
    // not make a second one.
    EXPECT_EQ(application, CQZ_VApplication::Start());
    EXPECT_EQ(application, CQZ_VApplication::GetApplication());
    CQZ_TestMainSettings keep;
    application->LoadDefaults();
    EXPECT_TRUE(QZ_GetBoolSetting(L"ShowSpace"));
    EXPECT_FALSE(QZ_GetBoolSetting(L"Verbose"));
    EXPECT_EQ(5, QZ_GetIntSetting(L"RecentFileListSize"));
    // A lower bound rather than an exact count, since stored values without a default may add to
    // the registered keys.
    EXPECT_GE(QZ_GetSettingCount(), 160);

    wchar_t program[MAX_PATH] = {};
    // The test program is itself the running program here, so its own path is what start-up must
    // have recorded in "Misc".
    GetModuleFileNameW(nullptr, program, MAX_PATH);
    EXPECT_EQ(std::wstring(program), ReadRegistryText(QZ_TestRegistryPath(L"Misc"), L"Path"));

    // Saving first brings the registry in step with the store, which the comparison of the two
    // counts below relies on.
    QZ_GetSettingsStore().Save();
    std::wstring defaults = QZ_TestRegistryPath(L"Defaults");
    // One registry value for each setting: a key that was left out, or a stale one left behind,
    // would make the counts differ.
    EXPECT_EQ(static_cast<DWORD>(QZ_GetSettingCount()), CountRegistryValues(defaults));
    EXPECT_EQ(L"compute-relative", ReadRegistryText(defaults, L"DefaultSaveMethodForFrameSets"));
}
