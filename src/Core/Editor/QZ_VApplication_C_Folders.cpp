// The application core's folders, the user's profile folders, and paths made or normalised on disk.
#include "QZ_VApplication.h"

#include <vector>

#include "QP_APIShim.h"
#include "QZ_SettingsKeys.h"
#include "QZ_SettingsStore.h"

namespace {

bool IsSeparator(wchar_t c)
{
    return c == L'\\' || c == L'/';
}

// The length of the part that stays as given: "C:\", or "\\server\share\"; -1 for a UNC path without
// its share.
int32_t FixedPrefixLength(const CQZ_String& path)
{
    if (path.GetLength() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1])) {
        int32_t separators = 0;
        for (int32_t i = 2; i < path.GetLength(); ++i)
            if (IsSeparator(path[i]) && ++separators == 2)
                return i + 1;
        const bool hasShare = separators == 1 && !IsSeparator(path[path.GetLength() - 1]);
        return hasShare ? path.GetLength() : -1;
    }
    if (path.GetLength() >= 2 && path[1] == L':')
        return path.GetLength() >= 3 && IsSeparator(path[2]) ? 3 : 2;
    return 0;
}

// The step's name as stored on disk; a wildcard could match some other name, so it never counts.
bool FindStoredName(const CQZ_String& stepPath, CQZ_String& name)
{
    if (stepPath.Find(L'*') >= 0 || stepPath.Find(L'?') >= 0)
        return false;
    WIN32_FIND_DATAW found;
    HANDLE search = QP_FindFirstFile(stepPath, &found);
    if (search == INVALID_HANDLE_VALUE)
        return false;
    FindClose(search);
    name = found.cFileName;
    return true;
}

CQZ_String EnvironmentText(const wchar_t* name)
{
    wchar_t buffer[MAX_PATH];
    DWORD length = QP_GetEnvironmentVariable(name, buffer, MAX_PATH);
    return length > 0 && length < MAX_PATH ? CQZ_String(buffer) : CQZ_String();
}

CQZ_String WindowsFolder()
{
    wchar_t windows[MAX_PATH];
    UINT length = QP_GetWindowsDirectory(windows, MAX_PATH);
    return length > 0 && length < MAX_PATH ? CQZ_String(windows) : CQZ_String();
}

CQZ_String JoinFolder(CQZ_String path, const wchar_t* name)
{
    if (!path.IsEmpty() && !IsSeparator(path[path.GetLength() - 1]))
        path.AppendChar(L'\\');
    path.AppendWide(name);
    return path;
}

// Where a profile folder is: below the user's profile (no tail: the profile itself; null: never),
// else below the Windows folder, else at a fixed path.
struct QZ_ProfileFolder
{
    const wchar_t* mProfileTail;
    const wchar_t* mWindowsTail;
    const wchar_t* mLastResort;
};

const QZ_ProfileFolder kFavorites = {L"Favorites", L"Favorites", L"C:\\Users\\Default\\Favorites"};
const QZ_ProfileFolder kRecent = {L"Recent", L"Recent", L"C:\\Users\\Default\\Recent"};
const QZ_ProfileFolder kUserProfile = {L"", L"Profiles\\Default", L"C:\\Users\\Default"};
const QZ_ProfileFolder kAllUsers = {nullptr, L"Profiles\\All Users", L"C:\\Users\\All Users"};

CQZ_String ProfilePath(const QZ_ProfileFolder& folder)
{
    if (folder.mProfileTail) {
        CQZ_String profile = EnvironmentText(L"USERPROFILE");
        if (profile.IsEmpty())
            profile = EnvironmentText(L"HOMEPATH");
        if (!profile.IsEmpty())
            return *folder.mProfileTail ? JoinFolder(profile, folder.mProfileTail) : profile;
    }
    CQZ_String windows = WindowsFolder();
    return windows.IsEmpty() ? CQZ_String(folder.mLastResort) : JoinFolder(windows, folder.mWindowsTail);
}

CQZ_URL FolderURL(const CQZ_String& path)
{
    CQZ_URL folder(path, true);
    folder.SetTrailingSlash(true);
    return folder;
}

// The special folders, each computed once and kept until it is forgotten (tests) or the process ends.
enum EFolder
{
    kProgramFileEntry,
    kUserApplicationDataEntry,
    kCommonApplicationDataEntry,
    kAllUsersEntry,
    kRecentEntry,
    kBookmarksEntry,
    kHelpBookmarksEntry,
    kFolderEntries
};

struct CQZ_FolderCache
{
    CQZ_VThreadLock mLock;
    CQZ_URL mFolders[kFolderEntries];
    bool mKnown[kFolderEntries] = {};
    CQZ_String mRecentForTests;
    CQZ_String mApplicationDataForTests;
};

CQZ_FolderCache& Cache()
{
    static CQZ_FolderCache cache;
    return cache;
}

// A folder is made once, when it is first computed; the lock nests, so one folder may build on another.
CQZ_URL CachedFolder(EFolder entry, CQZ_URL (*compute)())
{
    CQZ_FolderCache& cache = Cache();
    CQZ_VThreadLockHold hold(cache.mLock);
    if (!cache.mKnown[entry]) {
        cache.mFolders[entry] = compute();
        cache.mKnown[entry] = true;
        if (cache.mFolders[entry].IsFile() && cache.mFolders[entry].IsFolder()) {
            CQZ_String ignored;
            CQZ_VApplication::MakeFolderPath(cache.mFolders[entry], ignored);
        }
    }
    return cache.mFolders[entry];
}

CQZ_URL ProgramData(const CQZ_String& profile)
{
    return FolderURL(JoinFolder(JoinFolder(profile, L"Application Data"), kQZ_MakerName));
}

} // namespace

CQZ_String CQZ_VApplication::GetFavoritesPath()
{
    return ProfilePath(kFavorites);
}

CQZ_String CQZ_VApplication::GetRecentPath()
{
    return ProfilePath(kRecent);
}

CQZ_String CQZ_VApplication::GetUserProfilePath()
{
    return ProfilePath(kUserProfile);
}

CQZ_String CQZ_VApplication::GetAllUsersPath()
{
    return ProfilePath(kAllUsers);
}

CQZ_URL CQZ_VApplication::GetProgramFile()
{
    return CachedFolder(kProgramFileEntry, [] {
        CQZ_String path = GetProgramFilePath();
        NormalizePath(path);
        return CQZ_URL(path, true);
    });
}

CQZ_URL CQZ_VApplication::GetProgramFolder()
{
    CQZ_URL folder = GetProgramFile();
    folder.RemoveLastSegment();
    return folder;
}

CQZ_URL CQZ_VApplication::GetApplicationFolder()
{
    CQZ_URL folder = GetProgramFolder();
    folder.RemoveLastSegment();
    return folder;
}

CQZ_URL CQZ_VApplication::GetUserApplicationDataFolder()
{
    return CachedFolder(kUserApplicationDataEntry, [] {
        const CQZ_String& forTests = Cache().mApplicationDataForTests;
        return forTests.IsEmpty() ? ProgramData(GetUserProfilePath()) : FolderURL(forTests);
    });
}

CQZ_URL CQZ_VApplication::GetCommonApplicationDataFolder()
{
    return CachedFolder(kCommonApplicationDataEntry, [] { return ProgramData(GetAllUsersPath()); });
}

CQZ_URL CQZ_VApplication::GetAllUsersFolder()
{
    return CachedFolder(kAllUsersEntry, [] { return FolderURL(GetAllUsersPath()); });
}

CQZ_URL CQZ_VApplication::GetRecentFolder()
{
    return CachedFolder(kRecentEntry, [] {
        const CQZ_String& forTests = Cache().mRecentForTests;
        return FolderURL(forTests.IsEmpty() ? GetRecentPath() : forTests);
    });
}

CQZ_URL CQZ_VApplication::GetBookmarksFolder()
{
    return CachedFolder(kBookmarksEntry, [] {
        if (QZ_GetBoolSetting(kQZ_KeyUseIEBookmarks))
            return FolderURL(GetFavoritesPath());
        CQZ_URL folder = GetUserApplicationDataFolder();
        folder.AppendFolder(L"Bookmarks");
        return folder;
    });
}

CQZ_URL CQZ_VApplication::GetHelpBookmarksFolder()
{
    return CachedFolder(kHelpBookmarksEntry, [] {
        CQZ_URL folder = GetUserApplicationDataFolder();
        folder.AppendFolder(L"Help Bookmarks");
        return folder;
    });
}

void CQZ_VApplication::SetUserFoldersForTests(const wchar_t* recent, const wchar_t* applicationData)
{
    CQZ_FolderCache& cache = Cache();
    CQZ_VThreadLockHold hold(cache.mLock);
    cache.mRecentForTests = recent ? recent : L"";
    cache.mApplicationDataForTests = applicationData ? applicationData : L"";
    ForgetFoldersForTests();
}

void CQZ_VApplication::ForgetFoldersForTests()
{
    CQZ_FolderCache& cache = Cache();
    CQZ_VThreadLockHold hold(cache.mLock);
    for (bool& known : cache.mKnown)
        known = false;
}

bool CQZ_VApplication::MakeFolderPath(const CQZ_URL& url, CQZ_String& error)
{
    error.Empty();
    CQZ_URL folder(url);
    if (!folder.IsFolder())
        folder.RemoveLastSegment();
    // A save asks once a file: a folder that is there costs one look, not an attempt a step.
    if (IsDirectory(folder))
        return true;
    const CQZ_String path = folder.GetFilePath();
    const int32_t fixed = FixedPrefixLength(path);
    for (int32_t i = fixed < 0 ? path.GetLength() + 1 : fixed; i <= path.GetLength(); ++i) {
        if (i < path.GetLength() && !IsSeparator(path[i]))
            continue;
        if (i == 0 || IsSeparator(path[i - 1]))
            continue;
        if (QP_CreateDirectory(path.Left(i), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS)
            continue;
        error = GetLastErrorText();
        return false;
    }
    return true;
}

bool CQZ_VApplication::NormalizePath(CQZ_String& path)
{
    const int32_t fixed = FixedPrefixLength(path);
    if (fixed < 0)
        return false;
    CQZ_String normalized = path.Left(fixed);
    int32_t step = fixed;
    for (int32_t i = fixed; i <= path.GetLength(); ++i) {
        if (i < path.GetLength() && !IsSeparator(path[i]))
            continue;
        if (i > step) {
            const CQZ_String name = path.Mid(step, i - step);
            CQZ_String stored;
            if (name.Find(L':') >= 0)
                stored = name;
            else if (!FindStoredName(QZ_ConcatStrings(normalized, name), stored))
                return false;
            normalized.Append(stored);
        }
        if (i < path.GetLength())
            normalized.AppendChar(path[i]);
        step = i + 1;
    }
    path = normalized;
    return true;
}
