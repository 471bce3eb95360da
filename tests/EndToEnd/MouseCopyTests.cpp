// Tests of the mouse in Tessel.exe from outside: what clicks, Shift-clicks and drags select is what Copy puts on the clipboard.
#include <algorithm>
#include <string>
#include <vector>

#include "ProgramTest.h"
#include "QP_Window_S_EditView.h"
#include "QP_Window_S_Frame.h"

namespace {

// A line of text on the screen: its rows and the columns its ink spans.
struct SInkLine
{
    int32_t mTop;
    int32_t mBottom;
    int32_t mLeft;
    int32_t mRight;

    int32_t Middle() const { return (mTop + mBottom) / 2; }
    // Inside the first word, away from the paragraph's start (where a triple click selects nothing).
    int32_t InFirstWord() const { return mLeft + 12; }
    // In the selection margin, which ends a few pixels before the line (the paragraphs' margin makes room).
    int32_t InMargin() const { return mLeft - 15; }
};

bool IsInk(uint32_t pixel)
{
    const int32_t r = (pixel >> 16) & 0xFF;
    const int32_t g = (pixel >> 8) & 0xFF;
    const int32_t b = pixel & 0xFF;
    return r + g + b < 3 * 128;
}

// The runs of rows that hold dark pixels, top to bottom.
std::vector<SInkLine> FindInkLines(const SQZ_TestCapture& capture)
{
    std::vector<SInkLine> lines;
    bool inLine = false;
    for (int32_t y = 0; y < capture.mHeight; ++y) {
        int32_t left = capture.mWidth;
        int32_t right = -1;
        for (int32_t x = 0; x < capture.mWidth; ++x) {
            if (IsInk(capture.At(x, y))) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
        if (right < 0) {
            inLine = false;
            continue;
        }
        if (!inLine)
            lines.push_back(SInkLine{y, y, left, right});
        SInkLine& line = lines.back();
        line.mBottom = y;
        line.mLeft = std::min(line.mLeft, left);
        line.mRight = std::max(line.mRight, right);
        inLine = true;
    }
    return lines;
}

class MouseCopyWindows : public CQZ_ProgramTest
{
public:
    void Post(UINT message, WPARAM keys, int32_t x, int32_t y)
    {
        CQZ_TestDriver::Post(mView, message, keys, MAKELPARAM(x, y));
    }
    // Presses in place, quickly enough to count as one double or triple click.
    void Click(int32_t x, int32_t y, int32_t times = 1, WPARAM keys = 0)
    {
        for (int32_t i = 0; i < times; ++i) {
            Post(WM_LBUTTONDOWN, keys | MK_LBUTTON, x, y);
            Post(WM_LBUTTONUP, keys, x, y);
        }
        ASSERT_TRUE(mDriver.WaitUntilIdle(mFrame));
    }
    void Drag(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY)
    {
        Post(WM_LBUTTONDOWN, MK_LBUTTON, fromX, fromY);
        Post(WM_MOUSEMOVE, MK_LBUTTON, (fromX + toX) / 2, (fromY + toY) / 2);
        Post(WM_MOUSEMOVE, MK_LBUTTON, toX, toY);
        Post(WM_LBUTTONUP, 0, toX, toY);
        ASSERT_TRUE(mDriver.WaitUntilIdle(mFrame));
    }
    std::wstring Copy()
    {
        if (OpenClipboard(nullptr)) {
            EmptyClipboard();
            CloseClipboard();
        }
        CQZ_TestDriver::PostCommand(mFrame, CQP_Window_S_Frame::kCopyCommand);
        // The copy may finish on the editor's thread after the window's thread went idle. The program renders
        // the text when it is read; a paragraph's end comes out as a blank line.
        const ULONGLONG end = GetTickCount64() + CQZ_TestDriver::kDefaultLimit;
        while (!IsClipboardFormatAvailable(CF_UNICODETEXT) && GetTickCount64() < end)
            Sleep(CQZ_TestDriver::kPollInterval);
        return CQZ_TestDriver::ReadClipboardText();
    }
    // Each gesture starts a new click count: the double-click time has passed.
    static void Pause() { Sleep(GetDoubleClickTime() + 100); }

    HWND mFrame = nullptr;
    HWND mView = nullptr;
};

} // namespace

TEST_F(MouseCopyWindows, WhatTheMouseSelectsIsWhatCopyPutsOnTheClipboard)
{
    const std::wstring page = mFolder.PathOf(L"two.htm");
    QZ_WriteWholeFile(page,
                      "<html><body><p style=\"margin-left: 24pt\">Alpha beta gamma</p>"
                      "<p style=\"margin-left: 24pt\">Delta epsilon zeta</p></body></html>\n");
    const std::vector<HWND> frames = StartAndWaitForFrames({page}, {L"two"});
    ASSERT_EQ(1u, frames.size());
    mFrame = frames.front();
    const std::vector<HWND> views = CQZ_TestDriver::FindChildren(mFrame, kQP_EditViewClassName);
    ASSERT_EQ(1u, views.size()) << QZ_TestNarrow(mDriver.DumpWindowTree().c_str());
    mView = views.front();
    ASSERT_TRUE(mDriver.WaitUntilIdle(mFrame));
    const std::vector<SInkLine> lines = FindInkLines(CQZ_TestDriver::Capture(mView));
    ASSERT_EQ(2u, lines.size()) << "the two paragraphs, one line each";
    const SInkLine& first = lines[0];
    const SInkLine& second = lines[1];
    Click(first.InFirstWord(), first.Middle()); // the click that brings the focus
    Pause();
    const struct {
        const char* mName;
        void (*mGesture)(MouseCopyWindows&, const SInkLine&, const SInkLine&);
        std::wstring mCopied;
    } cases[] = {
        {"a double click selects the word",
         [](MouseCopyWindows& t, const SInkLine& a, const SInkLine&) { t.Click(a.InFirstWord(), a.Middle(), 2); },
         L"Alpha"},
        {"a triple click selects the paragraph",
         [](MouseCopyWindows& t, const SInkLine& a, const SInkLine&) { t.Click(a.InFirstWord(), a.Middle(), 3); },
         L"Alpha beta gamma"},
        {"a click in the line margin selects the line",
         [](MouseCopyWindows& t, const SInkLine&, const SInkLine& b) { t.Click(b.InMargin(), b.Middle()); },
         L"Delta epsilon zeta\r\n\r\n"}, // up to the next line's start
        {"a Shift-click after a double click extends by words",
         [](MouseCopyWindows& t, const SInkLine& a, const SInkLine& b) {
             t.Click(a.InFirstWord(), a.Middle(), 2);
             Pause();
             t.Click(b.InFirstWord(), b.Middle(), 1, MK_SHIFT);
         },
         L"Alpha beta gamma\r\n\r\nDelta"},
        {"a drag selects across both paragraphs",
         [](MouseCopyWindows& t, const SInkLine& a, const SInkLine& b) {
             t.Drag(a.mLeft + 1, a.Middle(), b.mRight + 1, b.Middle());
         },
         L"Alpha beta gamma\r\n\r\nDelta epsilon zeta"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mName);
        c.mGesture(*this, first, second);
        EXPECT_EQ(c.mCopied, Copy());
        Pause();
    }

    CQZ_TestDriver::Post(mFrame, WM_CLOSE, 0, 0);
    ExitCode();
}
