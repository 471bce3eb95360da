// CQZ_FileInfo: the directory entry of a local file, with its times, to notice files changed on disk.
#pragma once

#include "QZ_Object.h"

class CQZ_URL;
struct _WIN32_FIND_DATAW;

class CQZ_FileInfo : public CQZ_Exportable
{
public:
    CQZ_FileInfo();
    ~CQZ_FileInfo() override;
    CQZ_FileInfo(const CQZ_FileInfo&) = delete;
    CQZ_FileInfo& operator=(const CQZ_FileInfo&) = delete;

    // True when the URL names a local file that exists; its creation and last-write times are
    // zero otherwise.
    bool Read(const CQZ_URL& url);
    bool IsNewerThan(const CQZ_FileInfo& other) const;
    bool IsCreatedAfter(const CQZ_FileInfo& other) const;
    void Assign(const CQZ_FileInfo& other);
    // Takes only the creation and last-write times of a raw directory entry.
    void SetTimes(const _WIN32_FIND_DATAW& findData);
    const _WIN32_FIND_DATAW& GetFindData() const { return *mFindData; }

private:
    // Held apart, so that this header needs no Windows header.
    _WIN32_FIND_DATAW* mFindData;
};
