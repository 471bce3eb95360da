// CQZ_VApplication: the file host it lends the URL saver and the recent-file lists.
#include "QZ_VApplication.h"

#include "QZ_LocalFileHost.h"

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
    bool IsDirectory(const CQZ_URL& url) override { return CQZ_VApplication::IsDirectory(url); }
    bool PutFileInPlace(const CQZ_URL& written, const CQZ_URL& target, const CQZ_URL* backup,
                        CQZ_String& error) override
    {
        return CQZ_VApplication::PutFileInPlace(written, target, backup, error);
    }
    bool TouchFileHolding(CQZ_Stream& stream, const CQZ_URL& file) override
    {
        return CQZ_VApplication::TouchFileHolding(stream, file);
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
