// CQZ_VApplication: questions about local files.
#include "QZ_VApplication.h"

#include "QZ_FileInfo.h"

bool CQZ_VApplication::FileExists(const CQZ_URL& url)
{
    if (!url.IsFile())
        return false;
    CQZ_FileInfo info;
    return info.Read(url);
}
