// CQZ_VApplication: questions about local files, streams saved to URLs, and the file host it lends the URL saver.
#include "QZ_VApplication.h"

#include "QZ_FileInfo.h"
#include "QZ_LocalFileHost.h"
#include "QZ_URLSaver.h"

namespace {

// The application's file operations as the URL saver and the recent-file lists reach them.
class CQZ_ApplicationFileHost : public CQZ_LocalFileHost
{
public:
    bool MakeFolderPath(const CQZ_URL& folder, CQZ_String& error) override
    {
        return CQZ_VApplication::MakeFolderPath(folder, error);
    }
    bool CreateFolder(const CQZ_URL& folder, CQZ_UIDelegate* delegate) override
    {
        return CQZ_VApplication::CreateFolder(folder, delegate);
    }
    bool WriteNewFile(CQZ_Stream& stream, const CQZ_URL& file, bool& nameTaken, CQZ_String& error) override
    {
        return CQZ_VApplication::WriteNewFile(stream, file, nameTaken, error);
    }
    bool FileExists(const CQZ_URL& file) override { return CQZ_VApplication::FileExists(file); }
    bool IsFolder(const CQZ_URL& url) override { return CQZ_VApplication::IsFolder(url); }
    bool PutFileInPlace(const CQZ_URL& written, const CQZ_URL& target, const CQZ_URL* backup,
                        CQZ_String& error) override
    {
        return CQZ_VApplication::PutFileInPlace(written, target, backup, error);
    }
    bool RenameFile(const CQZ_URL& from, const CQZ_URL& to, CQZ_UIDelegate* delegate) override
    {
        return CQZ_VApplication::RenameFile(from, to, delegate);
    }
    bool RecycleFile(const CQZ_URL& file, CQZ_UIDelegate* delegate) override
    {
        return CQZ_VApplication::RecycleFile(file, delegate);
    }
    CQZ_URL GetRecentFolder() override { return CQZ_VApplication::GetRecentFolder(); }
    CQZ_URL GetUserApplicationDataFolder() override { return CQZ_VApplication::GetUserApplicationDataFolder(); }
};

} // namespace

void CQZ_VApplication::InstallFileHost()
{
    static CQZ_ApplicationFileHost host;
    CQZ_LocalFileHost::Install(&host);
}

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
