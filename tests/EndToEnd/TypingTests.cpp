// Tests of typing in Tessel.exe from outside: characters posted to the view mark the frame, one Undo takes the run back, and sent characters are on the screen when their message returns.
#include <string>

#include "ProgramTest.h"
#include "QP_Window_S_EditView.h"
#include "QZ_MenuCommandIDs.h"

namespace {

constexpr wchar_t kModifiedTitle[] = L"First page *";
constexpr DWORD kShowLimit = 1000;

class TypingWindows : public CQZ_ProgramTest
{
protected:
    void TearDown() override
    {
        if (mDriver.IsRunning())
            mDriver.End();
    }

    // The page holding "Hello" in its frame, the thread idle and the picture steady; false when it did not come.
    bool Open()
    {
        const std::wstring page = mFolder.PathOf(L"page.htm");
        QZ_WriteWholeFile(page, QZ_ReadWholeFile(QZ_TestDataPath(L"EndToEnd\\page.htm")));
        const std::vector<HWND> frames = StartAndWaitForFrames({page}, {L"First page"});
        if (frames.size() != 1)
            return false;
        mFrame = frames.front();
        const std::vector<HWND> views = CQZ_TestDriver::FindChildren(mFrame, kQP_EditViewClassName);
        if (views.size() != 1)
            return false;
        mView = views.front();
        return mDriver.TakeFocus() && mDriver.WaitUntilIdle(mFrame);
    }

    // The view's whole text as its edit-control messages copy it, line ends left out; it selects everything.
    std::wstring CopyByMessages()
    {
        const DWORD sequence = GetClipboardSequenceNumber();
        LRESULT ignored = 0;
        EXPECT_TRUE(CQZ_TestDriver::Send(mView, EM_SETSEL, 0, -1, ignored));
        EXPECT_TRUE(CQZ_TestDriver::Send(mView, WM_COPY, 0, 0, ignored));
        EXPECT_TRUE(CQZ_TestDriver::WaitForClipboardAfter(sequence)) << "nothing was copied";
        std::wstring text;
        for (wchar_t c : CQZ_TestDriver::ReadClipboardText())
            if (c != L'\r' && c != L'\n')
                text += c;
        return text;
    }

    // The picture without a caret (the keyboard is in the driver's window), once steady.
    SQZ_TestCapture Steady()
    {
        SQZ_TestCapture capture = mDriver.WaitForSteadyCapture(mView);
        EXPECT_FALSE(capture.mPixels.empty()) << QZ_TestNarrow(mDriver.GetProblem().c_str());
        return capture;
    }

    HWND mFrame = nullptr;
    HWND mView = nullptr;
};

} // namespace

// Characters posted one by one are one typing run: the frame is marked, Copy reads them before the page's text,
// and one posted Undo gives the page back.
TEST_F(TypingWindows, PostedCharactersMarkTheFrameAndOneUndoTakesTheRunBack)
{
    ASSERT_TRUE(Open()) << QZ_TestNarrow(mDriver.DumpWindowTree().c_str());
    for (wchar_t c : {L'a', L'b', L'c'})
        ASSERT_TRUE(CQZ_TestDriver::Post(mView, WM_CHAR, c, 1));
    EXPECT_TRUE(CQZ_TestDriver::WaitForTitle(mFrame, kModifiedTitle))
        << QZ_TestNarrow(CQZ_TestDriver::ReadTitle(mFrame).c_str());
    ASSERT_TRUE(mDriver.WaitUntilIdle(mFrame));
    EXPECT_EQ(L"abcHello", CopyByMessages());

    ASSERT_TRUE(CQZ_TestDriver::PostCommand(mFrame, QZ_MENU_EDIT_UNDO));
    std::wstring copied;
    const ULONGLONG end = GetTickCount64() + CQZ_TestDriver::kDefaultLimit;
    while ((copied = CopyByMessages()) != L"Hello" && GetTickCount64() < end)
        Sleep(CQZ_TestDriver::kPollInterval);
    EXPECT_EQ(L"Hello", copied) << "one Undo did not take the three characters back";
}

// When the send of a character returns the character is drawn: with no further message the screen shows a
// picture other than the one before, and it is the picture the view keeps.
TEST_F(TypingWindows, EachSentCharacterIsOnTheScreenWhenItsMessageReturns)
{
    ASSERT_TRUE(Open()) << QZ_TestNarrow(mDriver.DumpWindowTree().c_str());
    SQZ_TestCapture before = Steady();
    for (wchar_t c : {L'a', L'b', L'c'}) {
        SCOPED_TRACE(static_cast<char>(c));
        LRESULT ignored = 0;
        ASSERT_TRUE(CQZ_TestDriver::Send(mView, WM_CHAR, c, 1, ignored));
        // Nothing more is sent to the program; the system may copy its pixels to the screen a moment after its
        // thread goes back to its loop. Within one start the pictures are compared pixel by pixel: a letter is
        // fewer pixels than a match across starts tolerates.
        const SQZ_TestCapture atOnce = QZ_TestWaitForCapture(
            mView, [&before](const SQZ_TestCapture& now) { return now.CountDifferentFrom(before, 8) > 0; }, kShowLimit);
        EXPECT_GT(atOnce.CountDifferentFrom(before, 8), 0) << "the character was not drawn when its message returned";
        before = Steady();
        EXPECT_EQ(0, atOnce.CountDifferentFrom(before, 8)) << "more was drawn after the message returned";
    }
    EXPECT_EQ(L"abcHello", CopyByMessages());
}
