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
#include "TestVsftpdSession.h"

// Takes one logged-in session per transfer mode through listing, folder making, upload, download,
// rename and tree deletion. The order matters: later steps check the files and folders that
// earlier ones left on the server, and the closing DeleteTree removes them again.
TEST(FTPServer, FilesAndFoldersRoundTripInBothModes)
{
    QZ_REQUIRE_TEST_SERVICES();
    if (CQZ_TestFTPServer::GetVsftpdPort() == 0)
        GTEST_SKIP() << "vsftpd runs only where scripts/test-services runs as root";
    std::string everyByte;
    // Every byte value occurs once, NUL, CR and LF among them, so a transfer left in ASCII type
    // would show up as changed line ends.
    for (int i = 0; i < 256; ++i)
        everyByte += static_cast<char>(i);
    for (bool passive : {true, false}) {
        SCOPED_TRACE(passive ? "passive" : "active");
        CQZ_VsftpdSession ftp(passive);
        ASSERT_TRUE(ftp.loggedIn);
        // The process id and tick count keep a run from meeting folders left by another. The path
        // has no trailing slash; the calls below add one where they need it.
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

        // The page is uploaded as page.htm_tmp and then renamed, so afterwards the size query must
        // find the final name and miss the temporary one.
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
        // The two names are the folder deepest and the file page.htm.
        EXPECT_EQ(2, names.GetSize());

        // vsftpd lists numeric owners and groups.
        EXPECT_EQ(L"inner/ renamed.bin ", ftp.Collect(folder + L"/"));
        EXPECT_EQ(L"deepest/ page.htm ", ftp.Collect(folder + L"/inner/"));

        EXPECT_TRUE(ftp.session.DeleteTree(ftp.URL(folder), ftp.context));
        EXPECT_FALSE(ftp.session.ChangeFolder(ftp.URL(folder + L"/"), ftp.context));
        // Dropping the five characters of /pub/ leaves the bare folder name, the form in which
        // Collect gives names.
        EXPECT_EQ(std::wstring::npos, ftp.Collect(L"/pub/").find(folder.substr(5)));
    }
}
