// Tests of the opening commands from Tessel.exe as a user meets them: Open through the real open dialog, Back and
// Forward through what was shown, and New Document from the standard template.
#include <string>
#include <vector>

#include "ProgramTest.h"
#include "QP_Window_S_EditView.h"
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

// What the frame's one view holds, as Ctrl+A and Ctrl+C copy it, without the line ends after the last paragraph.
std::wstring CopyAll(CQZ_TestDriver& driver, HWND frame)
{
    for (const std::vector<WORD>& chord : {std::vector<WORD>{VK_CONTROL, 'A'}, std::vector<WORD>{VK_CONTROL, 'C'}}) {
        const DWORD sequence = GetClipboardSequenceNumber();
        if (!CQZ_TestDriver::PressKeys(frame, chord) || !driver.WaitUntilIdle(frame))
            return L"(keys not taken)";
        if (chord.back() == 'C' && !CQZ_TestDriver::WaitForClipboardAfter(sequence))
            return L"(nothing copied)";
    }
    std::wstring text = CQZ_TestDriver::ReadClipboardText();
    while (!text.empty() && (text.back() == L'\r' || text.back() == L'\n'))
        text.pop_back();
    return text;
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
    // The template's one paragraph is empty: a character typed into it is all the page holds.
    const std::vector<HWND> views = CQZ_TestDriver::FindChildren(frames.front(), kQP_EditViewClassName);
    ASSERT_EQ(1u, views.size()) << QZ_TestNarrow(mDriver.DumpWindowTree().c_str());
    ASSERT_TRUE(CQZ_TestDriver::TypeCharacters(views.front(), L"x"));
    EXPECT_EQ(L"x", CopyAll(mDriver, frames.front()));

    CQZ_TestDriver::Post(frames.front(), WM_CLOSE, 0, 0);
    const HWND question = CQZ_TestDriver::WaitForOwnedBox(frames.front(), L"Document is modified.                  ");
    ASSERT_NE(nullptr, question) << "no save question for the typed page";
    ASSERT_TRUE(CQZ_TestDriver::PressButtonById(question, IDNO));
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
