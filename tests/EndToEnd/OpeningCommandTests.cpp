// Tests of the opening commands from Tessel.exe as a user meets them: Open through the real open dialog, Back and
// Forward through what was shown, and New Document from the standard template.
#include <string>
#include <vector>

#include "ProgramTest.h"
#include "TestHTTPServer.h"

namespace {

using OpeningWindows = CQZ_ProgramTest;

constexpr int32_t kOpen = 1790;
constexpr int32_t kNewDocument = 2150;
constexpr int32_t kBack = 10250;
constexpr int32_t kForward = 10270;
constexpr int32_t kHome = 10290;
constexpr int32_t kAddBookmark = 10390;

// The program's bookmarks folder in the prefix: "Bookmarks" in the maker's folder of the user's application data.
std::wstring BookmarksFolder()
{
    wchar_t profile[MAX_PATH] = {};
    GetEnvironmentVariableW(L"USERPROFILE", profile, MAX_PATH);
    return std::wstring(profile) + L"\\Application Data\\Brelloc\\Bookmarks";
}

// The open dialog takes the file's path in its name field, as if typed, and is confirmed.
bool ChooseInOpenDialog(CQZ_TestDriver& driver, const std::wstring& path)
{
    const HWND dialog = driver.WaitForShownWindow(L"#32770", L"Open");
    if (!dialog)
        return false;
    const std::vector<HWND> fields = CQZ_TestDriver::FindChildren(dialog, L"Edit");
    if (fields.empty())
        return false;
    LRESULT result = 0;
    CQZ_TestDriver::Send(fields.front(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(path.c_str()), result);
    return CQZ_TestDriver::Post(dialog, WM_COMMAND, IDOK, 0);
}

} // namespace

TEST_F(OpeningWindows, OpenShowsTheChosenPageInTheSameFrameAndBackForwardAndNewDocumentFollow)
{
    const std::wstring first = mFolder.PathOf(L"first.htm");
    const std::wstring second = mFolder.PathOf(L"second.htm");
    QZ_WriteWholeFile(first, "<html><head><title>First</title></head><body><p>one</p></body></html>\n");
    QZ_WriteWholeFile(second, "<html><head><title>Second</title></head><body><p>two</p></body></html>\n");
    const std::vector<HWND> frames = StartAndWaitForFrames({first}, {L"First"});
    ASSERT_EQ(1u, frames.size());

    ASSERT_TRUE(CQZ_TestDriver::PostCommand(frames.front(), kOpen));
    ASSERT_TRUE(ChooseInOpenDialog(mDriver, second)) << QZ_TestNarrow(mDriver.DumpWindowTree().c_str());
    EXPECT_EQ(frames, WaitForFrames({L"Second"})) << "the page opens in the same frame";

    ASSERT_TRUE(CQZ_TestDriver::PostCommand(frames.front(), kBack));
    EXPECT_EQ(frames, WaitForFrames({L"First"}));
    ASSERT_TRUE(CQZ_TestDriver::PostCommand(frames.front(), kForward));
    EXPECT_EQ(frames, WaitForFrames({L"Second"}));

    ASSERT_TRUE(CQZ_TestDriver::PostCommand(frames.front(), kNewDocument));
    EXPECT_EQ(frames, WaitForFrames({L"Untitled"}));

    CQZ_TestDriver::Post(frames.front(), WM_CLOSE, 0, 0);
    EXPECT_EQ(0, ExitCode());
}

TEST_F(OpeningWindows, HomeShowsTheHomePageAndAddBookmarkLeavesItsShortcutFile)
{
    QZ_REQUIRE_TEST_SERVICES();
    CQZ_TestHTTPServer server(CQZ_TestHTTPServer::Send(
        "/home.htm", "HTTP/1.0 200 OK\r\nContent-Type: text/html\r\n\r\n"
                     "<html><head><title>Home page</title></head><body><p>home</p></body></html>"));
    const std::wstring home = server.GetWideURL("/home.htm");
    mDriver.SetStartSetting(L"Home", home.c_str());
    const std::wstring first = mFolder.PathOf(L"first.htm");
    QZ_WriteWholeFile(first, "<html><head><title>First</title></head><body><p>one</p></body></html>\n");
    const std::vector<HWND> frames = StartAndWaitForFrames({first}, {L"First"});
    ASSERT_EQ(1u, frames.size());

    ASSERT_TRUE(CQZ_TestDriver::PostCommand(frames.front(), kHome));
    EXPECT_EQ(frames, WaitForFrames({L"Home page"}));

    const std::wstring shortcut = BookmarksFolder() + L"\\Home page.url";
    DeleteFileW(shortcut.c_str());
    ASSERT_TRUE(CQZ_TestDriver::PostCommand(frames.front(), kAddBookmark));
    // A posted command may run after an idle answer: the file is waited for.
    EXPECT_TRUE(CQZ_TestDriver::WaitForWriteTimeAfter(shortcut, 0)) << "no shortcut file";
    ASSERT_TRUE(mDriver.WaitUntilIdle(frames.front()));
    const std::string written = QZ_ReadWholeFile(shortcut);
    DeleteFileW(shortcut.c_str());
    EXPECT_NE(std::string::npos, written.find("URL=" + server.GetURL("/home.htm"))) << written;

    CQZ_TestDriver::Post(frames.front(), WM_CLOSE, 0, 0);
    EXPECT_EQ(0, ExitCode());
}
