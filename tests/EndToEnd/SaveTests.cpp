// Tests of saving from Tessel.exe as a user does: the File menu's Save on a page that shows pictures marked to be saved with it.
#include <string>
#include <vector>

#include "ProgramTest.h"

namespace {

using SaveWindows = CQZ_ProgramTest;

// A folder counts as existing too, and a path whose attributes can't be read for whatever reason
// counts as absent.
bool Exists(const std::wstring& path)
{
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// The save runs on the editor's thread: its last file is written after the command's message was handled.
bool WaitForFile(const std::wstring& path)
{
    const ULONGLONG end = GetTickCount64() + CQZ_TestDriver::kDefaultLimit;
    while (!Exists(path)) {
        // The limit is tested only after a failed look, so a file already there succeeds even with
        // no time left.
        if (GetTickCount64() >= end)
            return false;
        Sleep(CQZ_TestDriver::kPollInterval);
    }
    return true;
}

// What the frame's log shows.
std::wstring LogText(HWND frame)
{
    std::wstring text;
    // The texts of all Edit windows under the frame are joined without a separator; a frame with
    // none gives an empty string.
    for (HWND edit : CQZ_TestDriver::FindChildren(frame, L"Edit"))
        text += CQZ_TestDriver::ReadText(edit);
    return text;
}

} // namespace

TEST_F(SaveWindows, SaveMakesTheBookWithThePicturesMarkedToSave)
{
    constexpr int32_t kSave = 1850;
    const std::string picture = QZ_ReadWholeFile(QZ_TestDataPath(L"small.gif"));
    for (const wchar_t* folder : {L"site", L"pics", L"other"})
        ASSERT_TRUE(CreateDirectoryW(mFolder.PathOf(folder).c_str(), nullptr));
    QZ_WriteWholeFile(mFolder.PathOf(L"pics\\a.gif"), picture);
    // The extra bytes make the two pictures differ, so a copy stored under the other's name fails
    // the comparisons below.
    QZ_WriteWholeFile(mFolder.PathOf(L"other\\b.gif"), picture + "other bytes");
    const std::wstring page = mFolder.PathOf(L"site\\page.htm");
    // Both sources climb out of "site": ../pics/a.gif is pics\a.gif beside it, so the save has to
    // bring in files from outside the page's folder.
    QZ_WriteWholeFile(page, "<html><head><title>Page</title></head><body><p>"
                            "<img src=\"../pics/a.gif\" save-file=yes><img src=\"../other/b.gif\" save-file=yes>"
                            "</p></body></html>\n");
    // Counted before the start, as the check after the save expects exactly one more.
    const int32_t recycled = QZ_TestCountRecycled(page);
    const std::vector<HWND> frames = StartAndWaitForFrames({page}, {L"Page"});
    ASSERT_EQ(1u, frames.size());

    ASSERT_TRUE(CQZ_TestDriver::PostCommand(frames.front(), kSave));
    const std::wstring book = mFolder.PathOf(L"site\\page.book");
    ASSERT_TRUE(WaitForFile(book + L"\\page.htm")) << QZ_TestNarrow(LogText(frames.front()).c_str());
    // A file exists from its creation on, before its bytes are complete, so the contents are read
    // only after this wait.
    ASSERT_TRUE(mDriver.WaitUntilIdle(frames.front()));
    EXPECT_EQ(picture, QZ_ReadWholeFile(book + L"\\Images\\a.gif"));
    EXPECT_EQ(picture + "other bytes", QZ_ReadWholeFile(book + L"\\Images\\b.gif"));
    const std::string saved = QZ_ReadWholeFile(book + L"\\page.htm");
    EXPECT_NE(std::string::npos, saved.find("src=\"Images/a.gif\"")) << saved;
    EXPECT_FALSE(Exists(page)) << "the page moved into its book";
    // A negative count means there is no number to compare with, and the check is left out.
    if (recycled >= 0) {
        EXPECT_EQ(recycled + 1, QZ_TestCountRecycled(page)) << "the old page is in the prefix's Recycle Bin";
    }
    const std::wstring log = LogText(frames.front());
    EXPECT_NE(std::wstring::npos, log.find(L"was created to hold the document and its resources.")) << QZ_TestNarrow(log.c_str());

    // No box is answered here: a save question would keep the program running and ExitCode would
    // fail at its limit.
    ASSERT_TRUE(CQZ_TestDriver::Post(frames.front(), WM_CLOSE, 0, 0));
    EXPECT_EQ(0, ExitCode());
}
