// Tests of the application core's folders and local file operations, in a temporary folder of the scratch prefix.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cwctype>
#include <string>
#include <vector>

#include "QP_Windows.h"
#include "QZ_SettingsKeys.h"
#include "QZ_SettingsStore.h"
#include "QZ_StringArray.h"
#include "QZ_UIDelegate.h"
#include "QZ_VApplication.h"
#include "TestSupport.h"
#include "TestSystemState.h"

namespace {

// The buffer starts zeroed, so a call that writes nothing gives an empty string instead of stray
// characters.
std::wstring WindowsFolder()
{
    wchar_t folder[MAX_PATH] = {};
    GetWindowsDirectoryW(folder, MAX_PATH);
    return folder;
}

// The trailing slash is what makes the last name count as a folder. MakeFolderPath relies on it:
// a\b with the slash creates b, while a\c\page.htm without it creates only c.
CQZ_URL FolderURL(const std::wstring& path)
{
    CQZ_URL url(path.c_str(), true);
    url.SetTrailingSlash(true);
    return url;
}

bool IsDirectoryOnDisk(const std::wstring& path)
{
    const DWORD attributes = GetFileAttributesW(path.c_str());
    // The test for the invalid value has to stay: INVALID_FILE_ATTRIBUTES has all bits set, so the
    // directory bit alone would report a missing path as a folder.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// The paths of the URLs below `folder`, sorted, each with "/" after a folder.
std::wstring Listed(const TQZ_ObjectArray<CQZ_URL>& urls, const std::wstring& folder)
{
    std::vector<std::wstring> paths;
    for (int32_t i = 0; i < urls.GetSize(); ++i) {
        std::wstring path = urls.GetAt(i)->GetFilePath().GetText();
        // The prefix is cut only when a backslash follows it, and the + 1 removes that backslash
        // too. A path from elsewhere keeps its full text and so makes the comparison fail visibly.
        if (path.compare(0, folder.size() + 1, folder + L"\\") == 0)
            path.erase(0, folder.size() + 1);
        // The path is empty here if the URL was the folder itself, and back() must not be called
        // on an empty string.
        if (!path.empty() && path.back() == L'\\')
            path.back() = L'/';
        // A folder gets its mark even if its path came without a closing backslash, and one that
        // already ends in "/" does not get a second.
        paths.push_back(urls.GetAt(i)->IsFolder() && path.back() != L'/' ? path + L"/" : path);
    }
    // Sorting makes the result independent of the order in which the file system lists its
    // entries.
    std::sort(paths.begin(), paths.end());
    std::wstring joined;
    for (const std::wstring& path : paths)
        joined += (joined.empty() ? L"" : L" ") + path;
    return joined;
}

// Keeps the errors shown.
class CQZ_ErrorLog : public CQZ_UIDelegate
{
public:
    // Texts are appended with nothing between them, so one comparison at the end of a test checks
    // wording, order and number of the messages together.
    void ShowError(const wchar_t* text) override { mErrors += text; }
    std::wstring mErrors;
};

// The folders are forgotten before and after, so that each test sees its own environment.
class ApplicationFolders : public testing::Test
{
protected:
    // The folders are static state of the application class, so a folder found by an earlier test
    // would otherwise be returned here without a look at the environment.
    ApplicationFolders() { CQZ_VApplication::ForgetFoldersForTests(); }
    // A test may have left folders that point into its own temporary folder, which later tests
    // must not get.
    ~ApplicationFolders() override { CQZ_VApplication::ForgetFoldersForTests(); }
};

} // namespace

TEST_F(ApplicationFolders, ProfilePathsComeFromUserProfileElseHomePathElseTheWindowsFolder)
{
    // Taken from the system instead of written out, because the fallback paths depend on where
    // Windows is installed.
    const std::wstring windows = WindowsFolder();
    struct Case
    {
        const char* name;
        const wchar_t* userProfile;
        const wchar_t* homePath;
        std::wstring favorites;
        std::wstring recent;
        std::wstring profile;
    };
    // The first case sets both variables to different places to show that USERPROFILE wins. With
    // neither set, Favorites and Recent lie directly in the Windows folder, but the profile itself
    // is Profiles\Default below it.
    const Case cases[] = {
        {"USERPROFILE", L"C:\\users\\pat", L"\\home\\other", L"C:\\users\\pat\\Favorites", L"C:\\users\\pat\\Recent",
         L"C:\\users\\pat"},
        {"only HOMEPATH", nullptr, L"\\home\\pat", L"\\home\\pat\\Favorites", L"\\home\\pat\\Recent", L"\\home\\pat"},
        {"neither", nullptr, nullptr, windows + L"\\Favorites", windows + L"\\Recent",
         windows + L"\\Profiles\\Default"},
    };
    // The folders are not forgotten between the cases, yet each case expects other paths. The path
    // getters must therefore read the environment on every call, unlike the folder getters in the
    // next test, which keep their first answer.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared inside the loop, so that each case's substitution ends before the next one
        // begins.
        CQZ_TestEnvironmentVariable userProfile(L"USERPROFILE", c.userProfile);
        CQZ_TestEnvironmentVariable homePath(L"HOMEPATH", c.homePath);
        EXPECT_EQ(CQZ_VApplication::GetFavoritesPath(), c.favorites.c_str());
        EXPECT_EQ(CQZ_VApplication::GetRecentPath(), c.recent.c_str());
        EXPECT_EQ(CQZ_VApplication::GetUserProfilePath(), c.profile.c_str());
        EXPECT_EQ(CQZ_VApplication::GetAllUsersPath(), (windows + L"\\Profiles\\All Users").c_str())
            << "never from the environment";
    }
}

TEST_F(ApplicationFolders, FoldersAreMadeOnFirstUseAndKeptForTheRun)
{
    CQZ_TestTempFolder temp;
    // Declared outside the block, so that both can still be compared after the substituted
    // USERPROFILE is gone.
    CQZ_URL data;
    CQZ_URL help;
    {
        CQZ_TestEnvironmentVariable userProfile(L"USERPROFILE", temp.PathOf(L"profile").c_str());
        data = CQZ_VApplication::GetUserApplicationDataFolder();
        help = CQZ_VApplication::GetHelpBookmarksFolder();
        // Asking for the folder also creates it, which the check of profile\Recent on the disk
        // relies on. The expected path ends in a backslash because the getter returns a folder
        // URL.
        EXPECT_EQ(CQZ_VApplication::GetRecentFolder().GetFilePath(), temp.PathOf(L"profile\\Recent\\").c_str());
        EXPECT_EQ(CQZ_VApplication::GetBookmarksFolder().GetFilePath(),
                  temp.PathOf(L"profile\\Application Data\\Brelloc\\Bookmarks\\").c_str());
    }
    EXPECT_TRUE(data.IsFolder());
    EXPECT_EQ(data.GetFilePath(), temp.PathOf(L"profile\\Application Data\\Brelloc\\").c_str());
    EXPECT_EQ(help.GetFilePath(), temp.PathOf(L"profile\\Application Data\\Brelloc\\Help Bookmarks\\").c_str());
    // The test creates none of these folders itself, so finding the innermost one proves that
    // profile, Application Data and Brelloc were made on the way.
    EXPECT_TRUE(IsDirectoryOnDisk(temp.PathOf(L"profile\\Application Data\\Brelloc\\Help Bookmarks")));
    EXPECT_TRUE(IsDirectoryOnDisk(temp.PathOf(L"profile\\Recent")));
    // USERPROFILE no longer names the temporary profile here, so a path worked out anew would
    // differ from the one in data.
    EXPECT_EQ(CQZ_VApplication::GetUserApplicationDataFolder().GetFilePath(), data.GetFilePath())
        << "kept after the environment changed";
}

TEST(ApplicationFiles, MakingAFolderPathMakesEveryMissingFolderAndAFilesOwnOnly)
{
    CQZ_TestTempFolder temp;
    // Starts with text in it to show that a successful call clears the error and does not merely
    // leave it alone.
    CQZ_String error(L"stale");
    // Neither a nor b exists yet, so a single call has to create two levels.
    EXPECT_TRUE(CQZ_VApplication::MakeFolderPath(FolderURL(temp.PathOf(L"a\\b")), error));
    EXPECT_TRUE(error.IsEmpty());
    EXPECT_TRUE(IsDirectoryOnDisk(temp.PathOf(L"a\\b")));
    // The folder a is already there from the call above, so this also shows that an existing
    // parent is no failure.
    EXPECT_TRUE(CQZ_VApplication::MakeFolderPath(CQZ_URL(temp.PathOf(L"a\\c\\page.htm").c_str(), true), error));
    EXPECT_TRUE(IsDirectoryOnDisk(temp.PathOf(L"a\\c")));
    EXPECT_FALSE(IsDirectoryOnDisk(temp.PathOf(L"a\\c\\page.htm"))) << "a file's own name is no folder";
    EXPECT_TRUE(CQZ_VApplication::IsDirectory(FolderURL(temp.PathOf(L"a"))));

    // A file stands where a folder is needed, so nothing can be created below it. This is a
    // failure that does not depend on access rights.
    QZ_WriteWholeFile(temp.PathOf(L"blocker"), "x");
    EXPECT_FALSE(CQZ_VApplication::MakeFolderPath(FolderURL(temp.PathOf(L"blocker\\inner")), error));
    EXPECT_FALSE(error.IsEmpty()) << "the system says why";
}

TEST(ApplicationFiles, CollectingListsFilesByPatternThroughEverySubFolderAndAMissingFolderAsEmpty)
{
    CQZ_TestTempFolder temp;
    // Parents come before their children, since CreateDirectoryW makes only the last folder of a
    // path.
    for (const wchar_t* folder : {L"sub", L"sub\\deep", L"empty"})
        CreateDirectoryW(temp.PathOf(folder).c_str(), nullptr);
    for (const wchar_t* file : {L"top.css", L"top.txt", L"sub\\inner.css", L"sub\\inner.txt", L"sub\\deep\\low.css"})
        QZ_WriteWholeFile(temp.PathOf(file), "x");
    const CQZ_URL folder = FolderURL(temp.GetPath());
    CQZ_String error;

    TQZ_ObjectArray<CQZ_URL> files(true);
    // The pattern applies to the files and not to the folders walked through: neither sub nor deep
    // matches *.css, yet low.css two levels down is found.
    EXPECT_TRUE(CQZ_VApplication::TryCollectFiles(folder, files, error, true, L"*.css"));
    EXPECT_EQ(L"sub\\deep\\low.css sub\\inner.css top.css", Listed(files, temp.GetPath()));
    // Emptied before each search, so that the next listing can hold only what its own call found.
    files.RemoveAll();
    // Without descending and without a pattern, both files of the top folder are expected and
    // nothing from sub.
    EXPECT_TRUE(CQZ_VApplication::TryCollectFiles(folder, files, error, false));
    EXPECT_EQ(L"top.css top.txt", Listed(files, temp.GetPath()));
    files.RemoveAll();
    EXPECT_TRUE(CQZ_VApplication::TryCollectFiles(folder, files, error, true));
    EXPECT_EQ(L"sub\\deep\\low.css sub\\inner.css sub\\inner.txt top.css top.txt", Listed(files, temp.GetPath()));

    TQZ_ObjectArray<CQZ_URL> folders(true);
    EXPECT_TRUE(CQZ_VApplication::TryCollectFolders(folder, folders, error));
    // Only the direct sub-folders are listed: sub\deep exists but must not appear. The "/" comes
    // from Listed and shows that the entries are folder URLs.
    EXPECT_EQ(L"empty/ sub/", Listed(folders, temp.GetPath()));

    const CQZ_URL missing = FolderURL(temp.PathOf(L"missing"));
    files.RemoveAll();
    folders.RemoveAll();
    EXPECT_TRUE(CQZ_VApplication::TryCollectFiles(missing, files, error, true));
    EXPECT_TRUE(CQZ_VApplication::TryCollectFolders(missing, folders, error));
    // Sizes are not negative, so a sum of 0 means that both lists stayed empty.
    EXPECT_EQ(0, files.GetSize() + folders.GetSize());
    EXPECT_TRUE(CQZ_VApplication::TryCollectFiles(FolderURL(temp.PathOf(L"empty")), files, error, true))
        << "nothing found is no failure for files";
    // The two searches differ here. A missing folder gives true from both, but an existing folder
    // in which no sub-folder matches gives false from the folder search.
    EXPECT_FALSE(CQZ_VApplication::TryCollectFolders(folder, folders, error, L"none*"))
        << "a folder search that finds nothing at all fails";
    // Even the failed call above leaves the error empty, so the return value is the only sign of
    // that failure. The message shown for it accordingly ends in "Error: ." with no reason.
    EXPECT_TRUE(error.IsEmpty());
}

TEST(ApplicationFiles, FilePathsBelowAFolderAreItsOwnFilesFirstThenEachSubFoldersWithSlashes)
{
    CQZ_TestTempFolder temp;
    for (const wchar_t* folder : {L"Images", L"Images\\Deep Er", L"empty"})
        CreateDirectoryW(temp.PathOf(folder).c_str(), nullptr);
    // Mixed case and spaces are used on purpose: the names must come back unchanged and not as
    // escaped URL text.
    for (const wchar_t* file : {L"page.htm", L"Images\\Logo.GIF", L"Images\\Deep Er\\a b.png"})
        QZ_WriteWholeFile(temp.PathOf(file), "x");
    CQZ_StringArray paths;
    CQZ_String error(L"stale");
    ASSERT_TRUE(CQZ_VApplication::TryCollectFilePaths(FolderURL(temp.GetPath()), paths, error));
    EXPECT_TRUE(error.IsEmpty());
    // Copied without sorting, unlike in Listed, because the order is part of what is tested.
    std::vector<std::wstring> listed;
    for (int32_t i = 0; i < paths.GetSize(); ++i)
        listed.push_back(paths[i].GetText());
    // This is not plain alphabetical order, in which "Images" would come before "page.htm". The
    // top folder's own file leads, then Images with its file, then the folder inside it; the
    // folder named empty adds nothing.
    const std::vector<std::wstring> expected = {L"page.htm", L"Images/Logo.GIF", L"Images/Deep Er/a b.png"};
    EXPECT_EQ(expected, listed) << "names as written, each folder's own files before its sub-folders'";

    paths.RemoveAll();
    EXPECT_TRUE(CQZ_VApplication::TryCollectFilePaths(FolderURL(temp.PathOf(L"missing")), paths, error));
    EXPECT_TRUE(CQZ_VApplication::TryCollectFilePaths(FolderURL(temp.PathOf(L"empty")), paths, error));
    // Both calls above use the same list, so one check shows that neither a missing nor an empty
    // folder adds an entry.
    EXPECT_EQ(0, paths.GetSize());
}

TEST(ApplicationFiles, TheSiteDatabaseIsFoundInTheNearestFolderAboveWithTheFirstListedExtension)
{
    CQZ_TestTempFolder temp;
    CreateDirectoryW(temp.PathOf(L"site").c_str(), nullptr);
    for (const wchar_t* folder : {L"site\\a", L"site\\a\\b", L"site\\a\\b\\c"})
        CreateDirectoryW(temp.PathOf(folder).c_str(), nullptr);
    // The search starts in c, and neither c nor b holds a database, so it has to climb. Other.a in
    // site\a is nearer to the start than My.sitedb in site, which lets the cases tell the two
    // apart.
    QZ_WriteWholeFile(temp.PathOf(L"site\\My.sitedb"), "x");
    QZ_WriteWholeFile(temp.PathOf(L"site\\a\\Other.a"), "x");
    const CQZ_URL start = FolderURL(temp.PathOf(L"site\\a\\b\\c"));

    const wchar_t* stored = QZ_GetStringSetting(kQZ_KeySiteDatabaseExtensions);
    // Copied into a string of its own, with null taken as empty text, so that the value can be
    // written back after the setting has been changed.
    const std::wstring old = stored ? stored : L"";
    struct Case
    {
        const wchar_t* extensions;
        const wchar_t* found;
    };
    // The nearest folder counts only if one of its files has a listed extension. With "sitedb" the
    // search passes Other.a and goes on to site, while "a;b" stops at Other.a one level earlier.
    const Case cases[] = {{L"", L"site\\My.sitedb"}, {L"sitedb", L"site\\My.sitedb"}, {L"a;b", L"site\\a\\Other.a"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.extensions)));
        QZ_SetStringSetting(kQZ_KeySiteDatabaseExtensions, c.extensions);
        CQZ_URL result;
        ASSERT_TRUE(CQZ_VApplication::FindSiteDatabase(start, result));
        EXPECT_EQ(result.GetFilePath(), temp.PathOf(c.found).c_str());
    }
    // No file made here has this extension, so the climb leaves the temporary folder and has to
    // end by itself at the drive.
    QZ_SetStringSetting(kQZ_KeySiteDatabaseExtensions, L"none");
    CQZ_URL result;
    EXPECT_FALSE(CQZ_VApplication::FindSiteDatabase(start, result)) << "up to the drive, and no further";
    // The setting outlives this test, so the former value is put back for the tests that follow.
    QZ_SetStringSetting(kQZ_KeySiteDatabaseExtensions, old.c_str());
}

TEST(ApplicationFiles, NormalizingTakesTheStoredLongNamesAndLeavesAMissingFileOrAShareLessPathAlone)
{
    CQZ_TestTempFolder temp;
    CreateDirectoryW(temp.PathOf(L"Long Folder Name").c_str(), nullptr);
    const std::wstring stored = temp.PathOf(L"Long Folder Name\\Mixed Case Page.html");
    QZ_WriteWholeFile(stored, "x");
    wchar_t shortPath[MAX_PATH] = {};
    // The file has to exist before this call, since the system can give a short name only for a
    // stored path.
    ASSERT_NE(0u, GetShortPathNameW(stored.c_str(), shortPath, MAX_PATH));
    std::wstring typed = shortPath;
    // Lower case is applied on top of the short names, so the input differs from the stored path
    // even on a volume that keeps no short names.
    std::transform(typed.begin(), typed.end(), typed.begin(), [](wchar_t c) { return std::towlower(c); });
    // Makes sure there is something to correct; with equal texts the test would pass without any
    // normalizing.
    ASSERT_NE(typed, stored);

    CQZ_String path(typed.c_str());
    EXPECT_TRUE(CQZ_VApplication::NormalizePath(path));
    std::wstring expected = stored;
    // The temporary path may begin with a capital drive letter, while typed was turned to lower
    // case, so the expectation takes its first character from typed.
    expected[0] = typed[0]; // the drive is copied as it was written
    EXPECT_EQ(path, expected.c_str());

    struct Case
    {
        const char* name;
        std::wstring path;
    };
    // The missing file lies in a folder that does exist, typed in lower case. Even that folder's
    // name must stay as typed: a path is corrected as a whole or not at all.
    const Case unchanged[] = {
        {"missing file", temp.PathOf(L"long folder name\\absent.html")},
        {"server without share", L"\\\\server"},
        {"server and slash without share", L"\\\\server\\"},
    };
    for (const Case& c : unchanged) {
        SCOPED_TRACE(c.name);
        CQZ_String kept(c.path.c_str());
        // False reports that nothing was normalized, and the next line checks that the caller's
        // text was not touched on the way.
        EXPECT_FALSE(CQZ_VApplication::NormalizePath(kept));
        EXPECT_EQ(kept, c.path.c_str());
    }
}

TEST(ApplicationFiles, DeletingRenamingAndRecyclingChangeTheFilesAndFailuresShowTheirExactTexts)
{
    CQZ_TestTempFolder temp;
    const std::wstring page = temp.PathOf(L"page.htm");
    const std::wstring renamed = temp.PathOf(L"renamed.htm");
    const std::wstring missing = temp.PathOf(L"missing.htm");
    QZ_WriteWholeFile(page, "x");
    CQZ_ErrorLog log;
    EXPECT_TRUE(CQZ_VApplication::RenameFile(CQZ_URL(page.c_str(), true), CQZ_URL(renamed.c_str(), true), &log));
    // Reading the content under the new name shows that the file itself moved and that no empty
    // one was created.
    EXPECT_EQ("x", QZ_ReadWholeFile(renamed));
    EXPECT_TRUE(CQZ_VApplication::RecycleFile(CQZ_URL(renamed.c_str(), true), &log));
    // No attributes at the old place means the file is gone from there; where it was put is not
    // checked.
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(renamed.c_str()));
    CQZ_String error;
    // Deleting a missing file counts as success, whereas renaming or recycling one fails, as the
    // calls below show.
    EXPECT_TRUE(CQZ_VApplication::TryDeleteFile(CQZ_URL(missing.c_str(), true), error)) << "nothing to delete";
    // None of the successful calls may show anything. It also makes sure that the log is empty
    // before the failing calls, whose texts are compared in full.
    EXPECT_EQ(L"", log.mErrors);

    const CQZ_URL missingURL(missing.c_str(), true);
    // The Try forms hand back the reason as text and show nothing. Each failure is provoked once
    // this way to learn the system's wording, from which the expected message of the showing form
    // is then built.
    CQZ_String renameError;
    EXPECT_FALSE(CQZ_VApplication::TryRenameFile(missingURL, CQZ_URL(page.c_str(), true), renameError));
    CQZ_String recycleError;
    EXPECT_FALSE(CQZ_VApplication::TryRecycleFile(missingURL, recycleError));
    // The folder inner cannot be made below a file, so both CreateFolder and MakeFolderPath fail
    // on it for the same reason.
    QZ_WriteWholeFile(temp.PathOf(L"blocker"), "x");
    const CQZ_URL blocked = FolderURL(temp.PathOf(L"blocker\\inner"));
    CQZ_String createError;
    EXPECT_FALSE(CQZ_VApplication::MakeFolderPath(blocked, createError));
    const CQZ_URL folder = FolderURL(temp.GetPath());
    TQZ_ObjectArray<CQZ_URL> found(true);

    struct Case
    {
        const char* name;
        bool result;
        std::wstring text;
    };
    // The messages quote the path as the URL gives it, with the closing backslash of a folder, so
    // the expected texts take it from the URL as well.
    const std::wstring blockedPath = blocked.GetFilePath().GetText();
    const std::wstring folderPath = folder.GetFilePath().GetText();
    // The operations run while this array is being filled. A braced list is evaluated from first
    // to last, so all five messages are in the log, in case order, before the loop begins. The
    // punctuation is not uniform and must match exactly: only the create text ends in a line
    // break, and the "To" line of the rename text has no full stop.
    const Case cases[] = {
        {"create", CQZ_VApplication::CreateFolder(blocked, &log),
         L"Create Folder Exception:\n\tFile: " + blockedPath + L".\n\tError: " + createError.GetText() + L".\n"},
        {"rename", CQZ_VApplication::RenameFile(missingURL, CQZ_URL(page.c_str(), true), &log),
         L"Rename File Exception:\n\tFrom: " + missing + L".\n\tTo: " + page + L"\n\tError: " +
             renameError.GetText() + L"."},
        {"recycle", CQZ_VApplication::RecycleFile(missingURL, &log),
         L"Recycle File Exception:\n\tFile: " + missing + L".\n\tError: " + recycleError.GetText() + L"."},
        {"collect folders", CQZ_VApplication::CollectFolders(folder, found, &log, L"none*"),
         L"Collect Folders Exception:\n\tFolder: " + folderPath + L".\n\tError: ."},
        {"collect files", CQZ_VApplication::CollectFiles(folder, found, &log, false, L"absent\\*.htm"),
         L"Collect Files Exception:\n\tFolder: " + folderPath + L".\n\tError: ."},
    };
    std::wstring texts;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(c.result);
        // Joined in case order without separators, just as the log collects them, so a message
        // missing, repeated or out of order fails the one comparison below.
        texts += c.text;
    }
    // Without this check, a reason that was empty on both sides would still compare as equal.
    EXPECT_FALSE(renameError.IsEmpty());
    EXPECT_EQ(texts, log.mErrors);
}

TEST(ApplicationFiles, ErrorTextsAreTheRunTimesAndUnknownPastItsLastNumber)
{
    struct Case
    {
        int32_t number;
        const wchar_t* text;
    };
    // The valid numbers run from 0 to _sys_nerr - 1, so _sys_nerr is the first one without a text.
    // Its value belongs to the run-time library, so its expected text cannot be written here and
    // is left null.
    const Case cases[] = {
        {2, L"No such file or directory"},
        {17, L"File exists"},
        {_sys_nerr, nullptr},
        {1000, L"Unknown error code 1000"},
        {-1, L"Unknown error code -1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        CQZ_String text;
        CQZ_VApplication::GetErrorText(c.number, text);
        // A null text stands for the unknown form built from the number itself.
        const std::wstring expected = c.text ? c.text : L"Unknown error code " + std::to_wstring(c.number);
        EXPECT_EQ(text, expected.c_str());
    }
}

TEST(ApplicationSystem, TheProductIsTesselOnAWindowsNTSystemAndNoDeveloperUnlessStored)
{
    EXPECT_STREQ(L"Tessel", CQZ_VApplication::GetProductName());
    EXPECT_FALSE(CQZ_VApplication::IsWindows95());
    // The key test below uses 1 for Ctrl and 3 for Shift; the numbers 0 and 4 must simply read as
    // not held.
    EXPECT_FALSE(CQZ_VApplication::IsModifierKeyDown(0));
    EXPECT_FALSE(CQZ_VApplication::IsModifierKeyDown(4));
    QZ_SetBoolSetting(kQZ_KeyDeveloper, true);
    EXPECT_TRUE(CQZ_VApplication::IsDeveloper());
    // Stored as false again, which also leaves the developer mode off for the tests that follow.
    QZ_SetBoolSetting(kQZ_KeyDeveloper, false);
    EXPECT_FALSE(CQZ_VApplication::IsDeveloper());
}

TEST(ApplicationKeysWindows, AModifierKeyReadsDownForAsLongAsItIsHeld)
{
    const auto press = [](WORD key, bool down) {
        INPUT input = {};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = key;
        // A flag value of 0 means the key goes down; only the release has a flag of its own.
        input.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
        SendInput(1, &input, sizeof input);
        // Input reaches the key state once this thread has looked at its messages.
        MSG message;
        // Twenty rounds with 10 ms of sleep in each give the input at least 200 ms to arrive, and
        // the queue is emptied in every round.
        for (int i = 0; i < 20; ++i) {
            while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
                DispatchMessageW(&message);
            Sleep(10);
        }
    };
    // A window of another test that gains or loses the focus meanwhile makes Wine take the key
    // state from the X server again, where Ctrl is up: the press is repeated until it holds.
    for (int attempt = 0; attempt < 5 && (GetAsyncKeyState(VK_CONTROL) & 0x8000) == 0; ++attempt)
        press(VK_CONTROL, true);
    EXPECT_TRUE(CQZ_VApplication::IsModifierKeyDown(1));
    // GetAsyncKeyState also has a low bit that tells of a press since the last call. A reading
    // based on that bit could be true once and then false, so the second look must agree with the
    // first.
    EXPECT_TRUE(CQZ_VApplication::IsModifierKeyDown(1)) << "still held at the second look";
    EXPECT_FALSE(CQZ_VApplication::IsModifierKeyDown(3)) << "Shift is not";
    // The press was sent to the whole desktop, not to this test alone, so without the release Ctrl
    // would stay down for whatever runs next.
    press(VK_CONTROL, false);
    EXPECT_FALSE(CQZ_VApplication::IsModifierKeyDown(1));
}
