// Tests of the status bar in a main frame: its text on one line, the help text over it, its layout, its toggle picture and its click.
#include <gtest/gtest.h>

#include <string>

#include "QP_APIShim.h"
#include "TestFrameEditor.h"
#include "TestWindow.h"
#include "TestWindowInput.h"

namespace {

// Reads at most 255 characters, the buffer's last place being for the terminator; a longer text
// would be cut before the comparison. The zeroed buffer gives an empty string when nothing is
// read.
std::wstring TextOf(HWND window)
{
    wchar_t text[256] = {};
    GetWindowTextW(window, text, 256);
    return text;
}

// Puts the button face colour back after a test that changed it.
class CFaceColour
{
public:
    // Takes the colour at construction, so the object has to exist before the first Set; otherwise
    // the changed colour would be the one put back.
    CFaceColour() : mKept(GetSysColor(COLOR_BTNFACE)) {}
    ~CFaceColour() { Set(mKept); }
    CFaceColour(const CFaceColour&) = delete;
    CFaceColour& operator=(const CFaceColour&) = delete;

    // SetSysColors changes the colour for the whole desktop, not just for this process, which is
    // why the destructor must undo it.
    static void Set(COLORREF colour)
    {
        const INT element = COLOR_BTNFACE;
        SetSysColors(1, &element, &colour);
    }

private:
    COLORREF mKept;
};

// mSetUp is declared first, so it is constructed before the editor and destroyed after it. Bar
// goes through the editor's frame, so each test opens the frame before calling it.
class StatusbarWindows : public testing::Test
{
protected:
    CQP_Window_S_Statusbar& Bar() const { return mEditor.GetFrame()->GetStatusbar(); }

    CQZ_TestFrameSetUp mSetUp;
    CQZ_TestFrameEditor mEditor;
};

} // namespace

TEST_F(StatusbarWindows, ShowsTheStatusTextOnOneLineAndTheHelpTextOverIt)
{
    QZ_REQUIRE_WINDOW(mEditor.OpenFrame());
    // Tab, carriage return and line feed become one space each, hence two spaces before "three".
    Bar().SetStatusText(L"one\ttwo\r\nthree");
    EXPECT_EQ(L"one two  three", TextOf(Bar().GetTextControl()));
    Bar().SetStatusText(nullptr);
    EXPECT_EQ(L"one two  three", TextOf(Bar().GetTextControl())) << "nothing for no text";

    Bar().SetHelpText(L"Shows or hides the status bar");
    Bar().SetStatusText(L"later");
    EXPECT_EQ(L"Shows or hides the status bar", TextOf(Bar().GetTextControl())) << "kept under the help text";
    Bar().SetHelpText(L"");
    EXPECT_EQ(L"later", TextOf(Bar().GetTextControl()));
}

TEST_F(StatusbarWindows, SendsTheTextControlOnlyATextItDoesNotShowYet)
{
    QZ_REQUIRE_WINDOW(mEditor.OpenFrame());
    const HWND control = Bar().GetTextControl();
    Bar().SetStatusText(L"ready");
    // The mark makes a repeated send visible: had the bar sent "ready" again, the mark would be
    // gone.
    SetWindowTextW(control, L"mark"); // a text the bar did not send: it stays unless the bar sends again

    Bar().SetStatusText(L"ready");
    EXPECT_EQ(L"mark", TextOf(control)) << "the same status text again sends nothing";
    Bar().SetStatusText(L"next");
    EXPECT_EQ(L"next", TextOf(control));

    Bar().SetHelpText(L"help");
    EXPECT_EQ(L"help", TextOf(control));
    Bar().SetHelpText(L"");
    EXPECT_EQ(L"next", TextOf(control)) << "the status text comes back when the help text goes";
    // An empty status text clears the control, unlike a null one, which leaves the text as it was.
    Bar().SetStatusText(L"");
    EXPECT_EQ(L"", TextOf(control));
}

TEST_F(StatusbarWindows, PlacesItsTextAndProgressByItsWidth)
{
    QZ_REQUIRE_WINDOW(mEditor.OpenFrame());
    struct Case
    {
        int width;
        RECT text;
        RECT progress;
    };
    // e = width - 38; w = (e - 10) * 40 / 100: text (22, 4, e - 10 - w, 16), progress (width - 16 - w, 2, w, 18).
    const Case cases[] = {
        {400, {22, 4, 22 + 212, 20}, {244, 2, 384, 20}},
        {600, {22, 4, 22 + 332, 20}, {364, 2, 584, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        MoveWindow(Bar().GetWindow(), 0, 0, c.width, 20, TRUE);
        const RECT text = QZ_TestChildRect(Bar().GetTextControl());
        const RECT progress = QZ_TestChildRect(Bar().GetProgressControl());
        EXPECT_TRUE(EqualRect(&c.text, &text)) << text.left << "," << text.top << "-" << text.right << "," << text.bottom;
        EXPECT_TRUE(EqualRect(&c.progress, &progress))
            << progress.left << "," << progress.top << "-" << progress.right << "," << progress.bottom;
    }
}

TEST_F(StatusbarWindows, TheTogglePictureTakesANewFaceColourAfterTheColourChange)
{
    QZ_REQUIRE_WINDOW(mEditor.OpenFrame());
    // Declared before the colour is changed, so its destructor restores the face colour however
    // the test ends.
    CFaceColour kept;
    HWND frame = mEditor.GetFrame()->GetWindow();
    CQZ_TestShownWindow shown(frame);
    const COLORREF changed = RGB(200, 150, 100);
    CFaceColour::Set(changed);
    // The message goes to the frame, as Windows sends it to top-level windows, so the check below
    // also covers that the change reaches the bar.
    SendMessageW(frame, WM_SYSCOLORCHANGE, 0, 0);
    // RDW_UPDATENOW has the bar painted before the call returns, so GetPixel does not read the old
    // picture.
    RedrawWindow(Bar().GetWindow(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    HDC dc = GetDC(Bar().GetWindow());
    // The picture is drawn at (2, 3); its pixel (2, 2) is the light grey that becomes the face colour.
    EXPECT_EQ(changed, GetPixel(dc, 2 + 2, 3 + 2));
    ReleaseDC(Bar().GetWindow(), dc);
}

TEST_F(StatusbarWindows, AClickOnTheToggleShowsAndHidesTheLog)
{
    QZ_REQUIRE_WINDOW(mEditor.OpenFrame());
    CQP_Window_S_Frame* frame = mEditor.GetFrame();
    // The clicks toggle, so the expectations below hold only when the log starts hidden.
    ASSERT_FALSE(frame->IsLogShown());
    // x = 20 lies to the right of the picture, which starts at x = 2; x = 5 in the later clicks
    // hits it.
    SendMessageW(Bar().GetWindow(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 5));
    EXPECT_FALSE(frame->IsLogShown()) << "beside the picture";
    SendMessageW(Bar().GetWindow(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    EXPECT_TRUE(frame->IsLogShown());
    SendMessageW(Bar().GetWindow(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    EXPECT_FALSE(frame->IsLogShown());
}
