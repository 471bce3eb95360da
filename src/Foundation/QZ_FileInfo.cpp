// The file info: one directory search per read, and strict comparisons of the file times.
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

// A wildcard in the path would find some other file.
bool CQZ_FileInfo::Read(const CQZ_URL& url)
{
    mFindData->ftCreationTime = FILETIME();
    mFindData->ftLastWriteTime = FILETIME();
    if (!url.IsFile())
        return false;
    const CQZ_String& path = url.GetFilePath();
    if (path.Find(L'*') >= 0 || path.Find(L'?') >= 0)
        return false;
    WIN32_FIND_DATAW found;
    HANDLE search = QP_FindFirstFile(path, &found);
    if (search == INVALID_HANDLE_VALUE)
        return false;
    FindClose(search);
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
