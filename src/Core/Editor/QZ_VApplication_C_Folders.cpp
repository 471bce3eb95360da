// The application core's folders, the user's own folders, and paths made or normalised on disk.
#include "QZ_VApplication.h"

#include "QP_APIShim.h"
#include "QZ_SettingsKeys.h"

namespace {

bool IsSeparator(wchar_t c)
{
    return c == L'\\' || c == L'/';
}

// The length of the part that stays as given: "C:\", or "\\server\share\".
int32_t FixedPrefixLength(const CQZ_String& path)
{
    if (path.GetLength() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1])) {
        int32_t separators = 0;
        for (int32_t i = 2; i < path.GetLength(); ++i)
            if (IsSeparator(path[i]) && ++separators == 2)
                return i + 1;
        return path.GetLength();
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

CQZ_String gRecentFolderForTests;
CQZ_String gApplicationDataFolderForTests;

CQZ_String EnvironmentText(const wchar_t* name)
{
    wchar_t buffer[MAX_PATH];
    DWORD length = QP_GetEnvironmentVariable(name, buffer, MAX_PATH);
    return length > 0 && length < MAX_PATH ? CQZ_String(buffer) : CQZ_String();
}

// USERPROFILE, else HOMEPATH, else the Windows folder; empty when none is known.
CQZ_String ProfileFolder()
{
    CQZ_String profile = EnvironmentText(L"USERPROFILE");
    if (profile.IsEmpty())
        profile = EnvironmentText(L"HOMEPATH");
    if (profile.IsEmpty()) {
        wchar_t windows[MAX_PATH];
        UINT length = QP_GetWindowsDirectory(windows, MAX_PATH);
        if (length > 0 && length < MAX_PATH)
            profile = windows;
    }
    return profile;
}

CQZ_String JoinFolder(CQZ_String path, const wchar_t* name)
{
    if (!path.IsEmpty() && !IsSeparator(path[path.GetLength() - 1]))
        path.AppendChar(L'\\');
    path.AppendWide(name);
    return path;
}

CQZ_URL MadeFolder(const CQZ_String& path)
{
    CQZ_URL folder(path, true);
    folder.SetTrailingSlash(true);
    CQZ_String error;
    CQZ_VApplication::MakeFolderPath(folder, error);
    return folder;
}

} // namespace

CQZ_URL CQZ_VApplication::GetRecentFolder()
{
    if (!gRecentFolderForTests.IsEmpty())
        return MadeFolder(gRecentFolderForTests);
    CQZ_String profile = ProfileFolder();
    return MadeFolder(profile.IsEmpty() ? CQZ_String(L"C:\\Users\\Default\\Recent") : JoinFolder(profile, L"Recent"));
}

CQZ_URL CQZ_VApplication::GetUserApplicationDataFolder()
{
    if (!gApplicationDataFolderForTests.IsEmpty())
        return MadeFolder(gApplicationDataFolderForTests);
    return MadeFolder(JoinFolder(JoinFolder(ProfileFolder(), L"Application Data"), kQZ_MakerName));
}

void CQZ_VApplication::SetUserFoldersForTests(const wchar_t* recent, const wchar_t* applicationData)
{
    gRecentFolderForTests = recent ? recent : L"";
    gApplicationDataFolderForTests = applicationData ? applicationData : L"";
}

bool CQZ_VApplication::MakeFolderPath(const CQZ_URL& url, CQZ_String& error)
{
    error.Empty();
    CQZ_String path = url.GetFilePath();
    for (int32_t i = FixedPrefixLength(path); i <= path.GetLength(); ++i) {
        if (i < path.GetLength() && !IsSeparator(path[i]))
            continue;
        if (i == 0 || IsSeparator(path[i - 1]))
            continue;
        CQZ_String step = path.Left(i);
        if (QP_CreateDirectory(step, nullptr) || GetLastError() == ERROR_ALREADY_EXISTS)
            continue;
        error = GetLastErrorText();
        return false;
    }
    return true;
}

CQZ_URL CQZ_VApplication::GetProgramFolder()
{
    CQZ_URL folder(GetProgramFilePath(), true);
    folder.RemoveLastSegment();
    return folder;
}

CQZ_URL CQZ_VApplication::GetApplicationFolder()
{
    CQZ_URL folder = GetProgramFolder();
    folder.RemoveLastSegment();
    return folder;
}

bool CQZ_VApplication::NormalizeFilePath(CQZ_String& path)
{
    int32_t fixed = FixedPrefixLength(path);
    CQZ_String normalized = path.Left(fixed);
    int32_t step = fixed;
    for (int32_t i = fixed; i <= path.GetLength(); ++i) {
        if (i < path.GetLength() && !IsSeparator(path[i]))
            continue;
        if (i > step) {
            CQZ_String stored;
            if (!FindStoredName(QZ_ConcatStrings(normalized, path.Mid(step, i - step)), stored))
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
