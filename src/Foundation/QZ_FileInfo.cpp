// The file info: a local file's entry read from its attributes, and strict comparisons of the file times.
#include "QZ_FileInfo.h"

#include "QP_APIShim.h"
#include "QZ_URL.h"

CQZ_FileInfo::CQZ_FileInfo() : mFindData(new WIN32_FIND_DATAW()) {}

CQZ_FileInfo::~CQZ_FileInfo()
{
    delete mFindData;
}

void CQZ_FileInfo::Assign(const CQZ_FileInfo& other)
{
    *mFindData = *other.mFindData;
}

// The entry is made from the file's attributes, which the system answers from the file itself: a directory search
// opens the folder, which under Wine cost several times as much, once for every file a save writes. A wildcard in
// the path would name some other file, and a path that ends in a separator names a folder's contents, no entry.
bool CQZ_FileInfo::Read(const CQZ_URL& url)
{
    mFindData->ftCreationTime = FILETIME();
    mFindData->ftLastWriteTime = FILETIME();
    if (!url.IsFile())
        return false;
    const CQZ_String& path = url.GetFilePath();
    const int32_t length = path.GetLength();
    if (length == 0 || path.Find(L'*') >= 0 || path.Find(L'?') >= 0 || path[length - 1] == L'\\' ||
        path[length - 1] == L'/')
        return false;
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(path, GetFileExInfoStandard, &data))
        return false;
    WIN32_FIND_DATAW found = {};
    found.dwFileAttributes = data.dwFileAttributes;
    found.ftCreationTime = data.ftCreationTime;
    found.ftLastAccessTime = data.ftLastAccessTime;
    found.ftLastWriteTime = data.ftLastWriteTime;
    found.nFileSizeHigh = data.nFileSizeHigh;
    found.nFileSizeLow = data.nFileSizeLow;
    int32_t name = length;
    while (name > 0 && path[name - 1] != L'\\' && path[name - 1] != L'/' && path[name - 1] != L':')
        --name;
    lstrcpynW(found.cFileName, path.GetText() + name, MAX_PATH);
    *mFindData = found;
    return true;
}

bool CQZ_FileInfo::IsNewerThan(const CQZ_FileInfo& other) const
{
    return CompareFileTime(&mFindData->ftLastWriteTime, &other.mFindData->ftLastWriteTime) > 0;
}

bool CQZ_FileInfo::IsCreatedAfter(const CQZ_FileInfo& other) const
{
    return CompareFileTime(&mFindData->ftCreationTime, &other.mFindData->ftCreationTime) > 0;
}

void CQZ_FileInfo::SetTimes(const WIN32_FIND_DATAW& findData)
{
    mFindData->ftCreationTime = findData.ftCreationTime;
    mFindData->ftLastWriteTime = findData.ftLastWriteTime;
}
