// CQZ_VApplication: questions about local files, and streams saved to URLs.
#include "QZ_VApplication.h"

#include "QZ_FileInfo.h"
#include "QZ_URLSaver.h"

bool CQZ_VApplication::FileExists(const CQZ_URL& url)
{
    if (!url.IsFile())
        return false;
    CQZ_FileInfo info;
    return info.Read(url);
}

bool CQZ_VApplication::SaveStream(CQZ_Stream& stream, const CQZ_URL& url, CQZ_DocumentContext& context, bool keepBackup)
{
    CQZ_URLSaver saver;
    saver.SetKeepBackupFiles(keepBackup);
    if (!saver.Connect(context, url))
        return false;
    const bool saved = saver.SaveStream(context, url, stream);
    saver.Close(context);
    return saved;
}
