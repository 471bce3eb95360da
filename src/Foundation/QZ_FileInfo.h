// CQZ_FileInfo: the directory entry of a local file, with its times, to notice files changed on disk.
#pragma once

#include <windows.h>

#include "QZ_Object.h"

class CQZ_URL;

class CQZ_FileInfo : public CQZ_Exportable
{
public:
    CQZ_FileInfo();

    // True when the URL names a local file that exists; its creation and last-write times are
    // zero otherwise.
    bool Read(const CQZ_URL& url);
    bool IsNewerThan(const CQZ_FileInfo& other) const;
    bool IsCreatedAfter(const CQZ_FileInfo& other) const;
    void Assign(const CQZ_FileInfo& other) { mFindData = other.mFindData; }
    // Takes only the creation and last-write times of a raw directory entry.
    void SetTimes(const WIN32_FIND_DATAW& findData);
    const WIN32_FIND_DATAW& GetFindData() const { return mFindData; }

private:
    WIN32_FIND_DATAW mFindData;
};
