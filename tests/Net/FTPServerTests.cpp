// Tests of the FTP client against the real vsftpd that scripts/test-services runs on loopback.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "QZ_Bookmark.h"
#include "QZ_DocumentContext.h"
#include "QZ_FTPSession.h"
#include "QZ_Stream.h"
#include "QZ_StringArray.h"
#include "QZ_URL.h"
#include "TestFTPServer.h"
#include "TestHTTPServer.h"
#include "TestSupport.h"

namespace {

// A logged-in anonymous session on vsftpd, with URLs of the server made from paths.
struct CQZ_VsftpdSession
{
    explicit CQZ_VsftpdSession(bool passive)
        : host(URL(L"/"))
    {
        session.SetHostURL(&host);
        session.SetOption(CQZ_FTPSession::kPassive, passive);
        loggedIn = session.LookUpHost(context) && session.Login(L"anonymous", L"tests@", context);
    }
    ~CQZ_VsftpdSession() { session.Quit(context); }

    static CQZ_URL URL(const std::wstring& path)
    {
        const std::wstring text = L"ftp://127.0.0.1:" + std::to_wstring(CQZ_TestFTPServer::GetVsftpdPort()) + path;
        return CQZ_URL(text.c_str(), false);
    }

    bool Store(const std::wstring& path, const std::string& bytes)
    {
        CQZ_Stream source;
        source.OpenMemory();
        source.WriteBytes(bytes.data(), static_cast<int32_t>(bytes.size()));
        return session.StoreFile(URL(path), source, context);
    }

    std::string Fetch(const std::wstring& path)
    {
        CQZ_Stream target;
        target.OpenMemory();
        if (!session.Retrieve(URL(path), target, context))
            return "(failed)";
        std::string bytes(static_cast<size_t>(target.GetByteLength()), '\0');
        target.Rewind();
        if (!bytes.empty())
            target.ReadBytes(&bytes[0], static_cast<int32_t>(bytes.size()));
        return bytes;
    }

    // The names and kinds of a folder's entries, "name/" for folders, in the server's order.
    std::wstring Collect(const std::wstring& path)
    {
        CQZ_Bookmark folder(URL(path));
        if (!session.CollectFolder(folder, context))
            return L"(failed)";
        std::wstring names;
        for (int32_t i = 0; i < folder.GetChildCount(); ++i) {
            const CQZ_Bookmark* child = folder.GetChild(i);
            CQZ_String name;
            child->GetURL().GetLastSegment()->GetText(name);
            names += std::wstring(name.GetText()) + (child->IsFolder() ? L"/ " : L" ");
        }
        return names;
    }

    CQZ_URL host;
    CQZ_DocumentContext context;
    CQZ_FTPSession session;
    bool loggedIn = false;
};

} // namespace

TEST(FTPServer, FilesAndFoldersRoundTripInBothModes)
{
    QZ_REQUIRE_TEST_SERVICES();
    if (CQZ_TestFTPServer::GetVsftpdPort() == 0)
        GTEST_SKIP() << "vsftpd runs only where scripts/test-services runs as root";
    std::string everyByte;
    for (int i = 0; i < 256; ++i)
        everyByte += static_cast<char>(i);
    for (bool passive : {true, false}) {
        SCOPED_TRACE(passive ? "passive" : "active");
        CQZ_VsftpdSession ftp(passive);
        ASSERT_TRUE(ftp.loggedIn);
        const std::wstring folder = L"/pub/" + std::wstring(passive ? L"passive" : L"active") +
            std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(GetTickCount());

        // A listing leaves ASCII type behind; the upload after it still keeps every byte.
        CQZ_Stream listing;
        listing.OpenMemory();
        EXPECT_TRUE(ftp.session.List(ftp.URL(L"/"), listing, ftp.context));
        EXPECT_GT(listing.GetByteLength(), 0);
        EXPECT_TRUE(ftp.session.MakeFolders(ftp.URL(folder + L"/inner/deepest/"), ftp.context));
        EXPECT_TRUE(ftp.session.ChangeFolder(ftp.URL(folder + L"/inner/deepest/"), ftp.context));
        ASSERT_TRUE(ftp.Store(folder + L"/all.bin", everyByte));
        EXPECT_TRUE(ftp.Fetch(folder + L"/all.bin") == everyByte);

        ftp.session.SetOption(CQZ_FTPSession::kStoreTemporary, true);
        ASSERT_TRUE(ftp.Store(folder + L"/inner/page.htm", "<p>page</p>"));
        ftp.session.SetOption(CQZ_FTPSession::kStoreTemporary, false);
        EXPECT_TRUE(ftp.session.QuerySize(ftp.URL(folder + L"/inner/page.htm"), ftp.context));
        EXPECT_FALSE(ftp.session.QuerySize(ftp.URL(folder + L"/inner/page.htm_tmp"), ftp.context));
        EXPECT_TRUE(ftp.session.Rename(ftp.URL(folder + L"/all.bin"), L"renamed.bin", ftp.context));
        EXPECT_FALSE(ftp.session.QuerySize(ftp.URL(folder + L"/all.bin"), ftp.context));
        ASSERT_TRUE(ftp.Store(folder + L"/inner/deepest/leaf.txt", "leaf"));

        CQZ_StringArray names;
        EXPECT_TRUE(ftp.session.ListNames(ftp.URL(folder + L"/inner/"), names, ftp.context));
        EXPECT_EQ(2, names.GetSize());

        // vsftpd lists numeric owners and groups.
        EXPECT_EQ(L"inner/ renamed.bin ", ftp.Collect(folder + L"/"));
        EXPECT_EQ(L"deepest/ page.htm ", ftp.Collect(folder + L"/inner/"));

        EXPECT_TRUE(ftp.session.DeleteTree(ftp.URL(folder), ftp.context));
        EXPECT_FALSE(ftp.session.ChangeFolder(ftp.URL(folder + L"/"), ftp.context));
        EXPECT_EQ(std::wstring::npos, ftp.Collect(L"/pub/").find(folder.substr(5)));
    }
}
