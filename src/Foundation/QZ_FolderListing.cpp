// The folder listing: one directory search per folder read, and the names read kept by folder and pattern while the folder's time stands.
#include "QZ_FolderListing.h"

#include <atomic>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "QP_APIShim.h"
#include "QZ_StringArray.h"
#include "QZ_VThreadLock.h"

namespace {

// A time this much older than the clock when it was read cannot be met again by a later change: file systems
// stamp changes with a clock that ticks every 16 ms at the coarsest. In 100 ns units.
constexpr uint64_t kSettledAge = 100 * 10000;
// Past this many the kept folders are all forgotten: a bound, far above what saves look at.
constexpr size_t kMostKept = 4096;

bool IsDotEntry(const wchar_t* name)
{
    return name[0] == L'.' && (name[1] == 0 || (name[1] == L'.' && name[2] == 0));
}

uint64_t TimeValue(const FILETIME& time)
{
    return (static_cast<uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

// The entries of one folder that matched a pattern, and the folder's last-write time before they were read.
struct SFolderNames
{
    uint64_t mWritten = 0;
    std::vector<CQZ_String> mFiles;
    std::vector<CQZ_String> mFolders;
};
using Names = std::shared_ptr<const SFolderNames>;

CQZ_VThreadLock gKeptLock;
std::unordered_map<std::wstring, Names> gKept; // by folder path and pattern, under gKeptLock

// By drive letter, asked once: 0 not yet, 1 trusted, 2 not.
std::atomic<int8_t> gVolumeTrust[26];

bool IsTimeKeepingVolume(const wchar_t* root)
{
    if (GetDriveTypeW(root) != DRIVE_FIXED)
        return false;
    HANDLE handle = CreateFileW(root, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return false;
    wchar_t system[MAX_PATH + 1] = L"";
    const bool named = GetVolumeInformationByHandleW(handle, nullptr, 0, nullptr, nullptr, nullptr, system,
                                                     MAX_PATH + 1);
    CloseHandle(handle);
    return named && (lstrcmpiW(system, L"NTFS") == 0 || lstrcmpiW(system, L"ReFS") == 0);
}

// A path on a drive letter ("C:\..."); a network path is never trusted.
bool TrustsFolderTimes(const CQZ_String& folderPath)
{
    if (folderPath.GetLength() < 3 || folderPath[1] != L':' || folderPath[2] != L'\\')
        return false;
    const wchar_t letter = static_cast<wchar_t>(folderPath[0] | 0x20);
    if (letter < L'a' || letter > L'z')
        return false;
    std::atomic<int8_t>& trust = gVolumeTrust[letter - L'a'];
    if (trust.load() == 0) {
        const wchar_t root[] = {letter, L':', L'\\', 0};
        trust.store(IsTimeKeepingVolume(root) ? 1 : 2);
    }
    return trust.load() == 1;
}

// The folder's last-write time when it is one to go by: 0 when it is not, or is too close to the clock to tell a
// later change from none.
uint64_t SettledTimeOf(const CQZ_String& folderPath, bool& readable)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    readable = TrustsFolderTimes(folderPath) && GetFileAttributesExW(folderPath, GetFileExInfoStandard, &data);
    if (!readable)
        return 0;
    FILETIME clock;
    GetSystemTimeAsFileTime(&clock);
    const uint64_t written = TimeValue(data.ftLastWriteTime);
    return TimeValue(clock) > written + kSettledAge ? written : 0;
}

// The folder's entries matching the pattern (null: all), the kept ones while its time is unchanged, else read; null
// when it cannot be read.
Names NamesOf(const CQZ_String& folderPath, const wchar_t* pattern)
{
    std::wstring key(folderPath.GetText());
    key.push_back(L'|');
    if (pattern)
        key.append(pattern);
    bool trusted = false;
    const uint64_t written = SettledTimeOf(folderPath, trusted);
    if (trusted) {
        CQZ_VThreadLockHold hold(gKeptLock);
        const auto kept = gKept.find(key);
        if (kept != gKept.end() && kept->second->mWritten == written && written != 0)
            return kept->second;
    }
    auto names = std::make_shared<SFolderNames>();
    if (!CQZ_FolderListing::Search(folderPath, pattern, true, [&names](const wchar_t* name, bool isFolder) {
            (isFolder ? names->mFolders : names->mFiles).emplace_back(name);
            return true;
        }))
        return nullptr;
    names->mWritten = written;
    if (written != 0) {
        CQZ_VThreadLockHold hold(gKeptLock);
        if (gKept.size() >= kMostKept)
            gKept.clear();
        gKept[key] = names;
    }
    return names;
}

bool ListBelow(const CQZ_String& folderPath, const CQZ_String& prefix, CQZ_StringArray& paths)
{
    const Names names = NamesOf(folderPath, nullptr);
    if (!names)
        return false;
    for (const CQZ_String& file : names->mFiles) {
        CQZ_String path(prefix);
        path.Append(file);
        paths.Add(path);
    }
    for (const CQZ_String& folder : names->mFolders) {
        CQZ_String below(prefix);
        below.Append(folder);
        below.AppendChar(L'/');
        if (!ListBelow(CQZ_FolderListing::PathBelow(folderPath, folder), below, paths))
            return false;
    }
    return true;
}

} // namespace

CQZ_String CQZ_FolderListing::PathBelow(const CQZ_String& folderPath, const wchar_t* name)
{
    CQZ_String path = folderPath;
    if (!path.IsEmpty() && path[path.GetLength() - 1] != L'\\')
        path.AppendChar(L'\\');
    path.AppendWide(name);
    return path;
}

bool CQZ_FolderListing::Search(const CQZ_String& folderPath, const wchar_t* pattern, bool nothingIsNormal,
                               const Visit& visit)
{
    WIN32_FIND_DATAW found;
    HANDLE search = QP_FindFirstFile(PathBelow(folderPath, pattern ? pattern : L"*"), &found);
    if (search == INVALID_HANDLE_VALUE)
        return nothingIsNormal && GetLastError() == ERROR_FILE_NOT_FOUND;
    bool visited = true;
    do {
        if (!IsDotEntry(found.cFileName) &&
            !visit(found.cFileName, (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)) {
            visited = false;
            break;
        }
    } while (QP_FindNextFile(search, &found));
    const bool normalEnd = visited && GetLastError() == ERROR_NO_MORE_FILES;
    FindClose(search);
    return normalEnd;
}

bool CQZ_FolderListing::ListFilesBelow(const CQZ_String& folderPath, CQZ_StringArray& paths)
{
    return ListBelow(folderPath, CQZ_String(), paths);
}

bool CQZ_FolderListing::FindFile(const CQZ_String& folderPath, const wchar_t* pattern, CQZ_String& name)
{
    const Names names = NamesOf(folderPath, pattern);
    if (!names || names->mFiles.empty())
        return false;
    name = names->mFiles.front();
    return true;
}
