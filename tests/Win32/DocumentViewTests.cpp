// Tests of the document view window: making its view, its zoom, keys, characters, activation, the mouse, commands, edit messages and drops.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QZ_MenuCommandIDs.h"
#include "QZ_SettingsKeys.h"
#include "QZ_VApplication.h"
#include "QZ_VLayout.h"
#include "QZ_VPane_S_Body.h"
#include "TestEditViewFrame.h"

namespace {

const wchar_t kPage[] = L"<html><body><p>Some text to show in the view.</p><p>And a second paragraph.</p></body></html>";

// The key state the window reads: Shift and Ctrl as a case holds them.
bool gShift = false;
bool gControl = false;

// Answers in the form of GetKeyState, where the high bit of the result means that the key is down.
// It is a plain function without a context pointer, so the state it reports has to live in the two
// globals. Keys other than Shift and Ctrl read as up.
SHORT WINAPI ReadTestKeyState(int virtualKey)
{
    const bool down = (virtualKey == VK_SHIFT && gShift) || (virtualKey == VK_CONTROL && gControl);
    return down ? static_cast<SHORT>(0x8000) : 0;
}

class DocumentViewWindows : public testing::Test
{
protected:
    // SetKeyStateReader returns the reader it replaces, which is kept for the destructor. The
    // reader belongs to the class and not to one window, so it would stay in force for later tests
    // if it were not put back. mFrame is declared first and is thus built before the swap.
    DocumentViewWindows() : mPreviousReader(CQP_Window_S_EditView_S_Document::SetKeyStateReader(ReadTestKeyState)) {}
    ~DocumentViewWindows() override
    {
        CQP_Window_S_EditView_S_Document::SetKeyStateReader(mPreviousReader);
        // The flags are globals and outlive the fixture. A test that ends with a key held would
        // otherwise hand it to the next one.
        gShift = gControl = false;
    }

    // Dereferences the frame's view, so it may be used only once the window is open and a view has
    // been made. The test that begins without a layout asks Window().GetView() instead.
    CQZ_TestRecordingView& View() { return *mFrame.View(); }
    CQP_Window_S_EditView_S_Document& Window() { return mFrame.Window(); }
    HWND Handle() { return mFrame.Handle(); }

    CQZ_TestEditViewFrame mFrame{kPage, 400, 300};
    CQP_Window_S_EditView_S_Document::KeyStateReader mPreviousReader;
};

} // namespace

TEST_F(DocumentViewWindows, TheFirstPaintMakesTheViewOnlyWhenTheDocumentHasContent)
{
    // Removed before the window opens, so that the first paint finds no layout to show.
    // UpdateWindow then sends the paint message at once, and the result can be checked on the next
    // line.
    mFrame.mDocument.mPane->DeleteLayout();
    QZ_REQUIRE_WINDOW(mFrame.Open());
    InvalidateRect(Handle(), nullptr, FALSE);
    UpdateWindow(Handle());
    EXPECT_EQ(nullptr, Window().GetView()) << "no controller: nothing to show";

    CQZ_VPane_S_Body& pane = *mFrame.mDocument.mPane;
    pane.BuildLayout();
    // The layout is both built and laid out to the window's client size before the second paint.
    // That paint makes the view, and the document height checked below is the extent this step
    // produced.
    mFrame.mDocument.LayOut(Window().GetClientDocumentSize());
    InvalidateRect(Handle(), nullptr, FALSE);
    UpdateWindow(Handle());
    CQZ_VView_S_Editor* view = Window().GetView();
    ASSERT_NE(nullptr, view);
    EXPECT_EQ(&Window(), static_cast<CQP_Window_S_EditView_S_Document*>(view->GetWindow()));
    EXPECT_EQ(pane.GetLayout(), view->GetLayout());
    // The link has to exist in both directions: the view knows its layout, and the layout lists
    // the view exactly once.
    ASSERT_EQ(1, pane.GetLayout()->GetViewCount());
    EXPECT_EQ(view, pane.GetLayout()->GetViewAt(0));
    EXPECT_FLOAT_EQ(pane.GetLayout()->GetExtent().GetY(), Window().GetDocumentHeight());
    EXPECT_GT(Window().GetDocumentHeight(), 0.0f);
}

TEST(DocumentViewZoomWindows, TheScaleSettingGivesTheZoomAtLeastATenthAndAnEmbeddedWindowTakesTheEditors)
{
    // The setting 0.05 is raised to the lower limit 0.1, 2.5 is taken as it is, and no setting
    // means 1. The last case has the same 2.5 but an embedded frame, and the zoom is 1 because
    // such a window does not use the setting.
    const struct {
        const wchar_t* setting;
        bool embedded;
        float zoom;
    } cases[] = {
        {L"0.05", false, 0.1f}, {L"2.5", false, 2.5f}, {nullptr, false, 1.0f}, {L"2.5", true, 1.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.setting ? "setting" : "no setting") << (c.embedded ? " embedded" : ""));
        CQZ_TestEditViewFrame frame(kPage, 300, 200);
        // Has to be in force before the frame is opened or created further down. The next case
        // gets its own value and its own frame.
        CQZ_TestSettingValue factor(kQZ_KeyDocumentScaleFactor, c.setting);
        QZ_REQUIRE_WINDOW(frame.mParent.Get());
        if (c.embedded) {
            ShowWindow(frame.mParent.Get(), SW_SHOWNOACTIVATE);
            // Open is not used for the embedded case, because SetEmbedded has to be called between
            // making the frame and creating its window.
            frame.mFrame = std::make_unique<CQZ_TestRecordingTextFrame>(frame.mDocument.mPane);
            frame.mFrame->SetEmbedded(nullptr, 0, CQP_Window_S_EditFrame::kVerticalScrollBars);
            ASSERT_TRUE(frame.mFrame->Create(frame.mParent.Get()));
        } else {
            ASSERT_TRUE(frame.Open());
        }
        ASSERT_NE(nullptr, frame.View());
        EXPECT_FLOAT_EQ(c.zoom, frame.Window().GetZoomX());
        EXPECT_FLOAT_EQ(c.zoom, frame.Window().GetZoomY());
    }
}

TEST_F(DocumentViewWindows, KeysBecomeKeyEventsWithTheirKindAndModifiersOrGoToTheDefault)
{
    QZ_REQUIRE_WINDOW(mFrame.Open());
    // The kind depends on the key and the modifiers are reported beside it: Shift with Left is
    // still kind 8, and Ctrl with Up is still kind 9. Return has two kinds, 1 for the main key and
    // 2 for the keypad. Delete and Home make no event for the view.
    const struct {
        const char* name;
        WPARAM key;
        bool extended, shift, control;
        int32_t kind; // 0: no event
        uint8_t modifiers;
    } cases[] = {
        {"Return", VK_RETURN, false, false, false, 1, 0},
        {"keypad Enter", VK_RETURN, true, false, false, 2, 0},
        {"Backspace", VK_BACK, false, false, false, 4, 0},
        {"Tab", VK_TAB, false, false, false, 6, 0},
        {"Shift Left", VK_LEFT, true, true, false, 8, CQZ_VEvent::kShift},
        {"Ctrl Up", VK_UP, true, false, true, 9, CQZ_VEvent::kControl},
        {"Right", VK_RIGHT, true, false, false, 7, 0},
        {"Ctrl Shift Down", VK_DOWN, true, true, true, 10, CQZ_VEvent::kShift | CQZ_VEvent::kControl},
        {"Delete", VK_DELETE, true, false, false, 0, 0},
        {"Home", VK_HOME, true, false, false, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        View().mInputs.clear();
        gShift = c.shift;
        gControl = c.control;
        // The low word of lParam is the repeat count, here 1, and bit 24 marks an extended key.
        // Both Enter keys send VK_RETURN, so this bit is all that tells them apart. The modifiers
        // are not part of the message and come from ReadTestKeyState.
        SendMessageW(Handle(), WM_KEYDOWN, c.key, 1 | (c.extended ? 0x01000000 : 0));
        if (c.kind == 0) {
            EXPECT_TRUE(View().mInputs.empty());
            continue;
        }
        ASSERT_EQ(1u, View().mInputs.size());
        EXPECT_EQ("key", View().mInputs[0].mKind);
        EXPECT_EQ(c.kind, View().mInputs[0].mCode);
        EXPECT_EQ(c.modifiers, View().mInputs[0].mModifiers);
    }
}

TEST_F(DocumentViewWindows, PrintableCharactersBecomeOneEventEachAndControlCharactersNone)
{
    QZ_REQUIRE_WINDOW(mFrame.Open());
    // The codes 8, 13, 27 and 127 are control characters and must give nothing. Backspace and
    // Return already become events on WM_KEYDOWN, so a second event from WM_CHAR would act twice.
    // 0xFF and 0x20AC show that the test for printable characters does not stop at ASCII or at one
    // byte.
    for (WPARAM character : {WPARAM{'a'}, WPARAM{0x20AC}, WPARAM{0xFF}, WPARAM{8}, WPARAM{13}, WPARAM{27}, WPARAM{127}})
        SendMessageW(Handle(), WM_CHAR, character, 1);
    std::vector<int32_t> typed;
    for (const auto& input : View().mInputs)
        typed.push_back(input.mCode);
    EXPECT_EQ((std::vector<int32_t>{'a', 0x20AC, 0xFF}), typed);
    // The value is the sum of the dialog codes for arrows 1, Tab 2, all keys 4, selection 8 and
    // characters 0x80. With it a dialog leaves these keys to the window instead of using them for
    // navigation.
    EXPECT_EQ(0x8F, SendMessageW(Handle(), WM_GETDLGCODE, 0, 0));
}

TEST_F(DocumentViewWindows, AnActivatingClickIsEatenOnlyInTheBackgroundAndWithoutAModalDialog)
{
    QZ_REQUIRE_WINDOW(mFrame.Open());
    const LPARAM click = MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN);
    SetForegroundWindow(mFrame.mParent.Get());
    // Windows may refuse to bring a window to the foreground, depending on what else is running.
    // The case cannot be set up then, so the test is skipped and does not fail.
    if (GetForegroundWindow() != mFrame.mParent.Get())
        GTEST_SKIP() << "the test window cannot come to the foreground here";
    EXPECT_EQ(MA_ACTIVATE, SendMessageW(Handle(), WM_MOUSEACTIVATE, 0, click)) << "in the foreground";

    CQZ_TestWindow other(50, 50);
    ShowWindow(other.Get(), SW_SHOW);
    SetForegroundWindow(other.Get());
    ASSERT_EQ(other.Get(), GetForegroundWindow());
    {
        // The guard counts a modal dialog as running only inside this block. It has to be gone
        // before the next check, where the same click on the same background window is eaten.
        CQZ_VApplicationCountGuard modal(CQZ_VApplicationCountGuard::ECount::kModal);
        EXPECT_EQ(MA_ACTIVATE, SendMessageW(Handle(), WM_MOUSEACTIVATE, 0, click)) << "while a dialog runs";
    }
    EXPECT_EQ(MA_ACTIVATEANDEAT, SendMessageW(Handle(), WM_MOUSEACTIVATE, 0, click)) << "in the background";
    EXPECT_EQ(Handle(), GetFocus()) << "the window took the focus";
}

TEST_F(DocumentViewWindows, AClickFromAnotherWindowOnlyFocusesAndTheNextOneCapturesUntilTheRelease)
{
    QZ_REQUIRE_WINDOW(mFrame.Open());
    CQZ_TestWindow other(50, 50);
    ShowWindow(other.Get(), SW_SHOW);
    // The focus has to be elsewhere for the first click to count as one that only brings it back.
    // The window must then neither report the click to the view nor capture the mouse.
    SetFocus(other.Get());
    const LPARAM point = MAKELPARAM(30, 40);
    SendMessageW(Handle(), WM_LBUTTONDOWN, MK_LBUTTON, point);
    EXPECT_EQ(Handle(), GetFocus());
    EXPECT_TRUE(View().mInputs.empty()) << "the first click only brings the focus";
    EXPECT_NE(Handle(), GetCapture());

    // Shift is given in the message's wParam while gShift stays false. The modifier checked below
    // therefore comes from the mouse message and not from the key state reader.
    SendMessageW(Handle(), WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, point);
    ASSERT_EQ(1u, View().mInputs.size());
    const CQZ_TestRecordingView::Input& press = View().mInputs[0];
    EXPECT_EQ("down", press.mKind);
    // One press carries two positions: the client point turned into document coordinates, and the
    // same point on the screen. They are checked apart, because mixing them up would go unnoticed
    // only if the window stood at the screen's origin without scroll or zoom.
    const CQZ_Point document = Window().ClientToDocument(30.0f, 40.0f);
    EXPECT_FLOAT_EQ(document.GetX(), press.mPosition.GetX());
    EXPECT_FLOAT_EQ(document.GetY(), press.mPosition.GetY());
    POINT screen = {30, 40};
    ClientToScreen(Handle(), &screen);
    EXPECT_FLOAT_EQ(static_cast<float>(screen.x), press.mScreenPosition.GetX());
    EXPECT_FLOAT_EQ(static_cast<float>(screen.y), press.mScreenPosition.GetY());
    EXPECT_EQ(CQZ_VEvent::kShift, press.mModifiers);
    EXPECT_EQ(Handle(), GetCapture());

    SendMessageW(Handle(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(35, 45));
    SendMessageW(Handle(), WM_LBUTTONUP, 0, MAKELPARAM(36, 46));
    // The list still holds the press at index 0, so the move and the release follow at 1 and 2. A
    // move after the release adds nothing, and the count stays 3.
    ASSERT_EQ(3u, View().mInputs.size());
    EXPECT_EQ("move", View().mInputs[1].mKind);
    EXPECT_EQ("up", View().mInputs[2].mKind);
    EXPECT_NE(Handle(), GetCapture()) << "the release frees the capture";
    SendMessageW(Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(50, 50));
    EXPECT_EQ(3u, View().mInputs.size()) << "no moves without the capture";
}

TEST_F(DocumentViewWindows, CommandsReachTheViewAndCountAsHandledOnlyWhenItRunsThem)
{
    QZ_REQUIRE_WINDOW(mFrame.Open());
    // The three IDs cover the three ways a command can go: 100 is enabled and run, 200 is enabled
    // but not run, and 300 is not enabled. The view is asked about each one first, and a command
    // that is not enabled is never passed on to be done.
    View().mEnabled = {100, 200};
    View().mHandled = {100};
    const struct {
        int32_t id;
        const wchar_t* argument;
        bool done, handled;
    } cases[] = {
        {100, nullptr, true, true},
        {200, L"Heading 1", true, false},
        {300, nullptr, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        View().mUpdated.clear();
        View().mDone.clear();
        // The result is true when the command was not handled, hence the inverted comparison. The
        // last parameter takes a pointer to non-const text, so the literal needs the cast; its
        // text has to arrive as the label of the update record.
        const bool unhandled = Window().OnCommand(0, static_cast<WPARAM>(c.id), nullptr,
                                                  const_cast<wchar_t*>(c.argument));
        EXPECT_EQ(!c.handled, unhandled);
        ASSERT_EQ(1u, View().mUpdated.size());
        EXPECT_EQ(c.id, View().mUpdated[0].mID);
        EXPECT_EQ(10, View().mUpdated[0].mReason);
        EXPECT_EQ(c.argument != nullptr, View().mUpdated[0].mArgument);
        EXPECT_EQ(std::wstring(c.argument ? c.argument : L""), View().mUpdated[0].mLabel);
        EXPECT_EQ(c.done ? 1u : 0u, View().mDone.size());
    }
    View().mUpdated.clear();
    EXPECT_FALSE(Window().OnCommand(0, CQP_Window_S_EditView::kHomeCommand, nullptr, nullptr));
    EXPECT_TRUE(View().mUpdated.empty()) << "the page commands stay with the window";
}

TEST_F(DocumentViewWindows, EditMessagesRunTheViewsEditCommandsAndAreHandledWithoutAView)
{
    QZ_REQUIRE_WINDOW(mFrame.Open());
    // EM_SETSEL with wParam 0 and lParam -1 is the usual request to select everything and becomes
    // a command. The same message with 5 as its end asks for a part and is passed on without a
    // command.
    const struct {
        UINT message;
        LPARAM lParam;
        int32_t command; // 0: passed on
    } cases[] = {
        {EM_SETSEL, -1, QZ_MENU_EDIT_SELECT_ALL}, {WM_CUT, 0, QZ_MENU_EDIT_CUT},      {WM_COPY, 0, QZ_MENU_EDIT_COPY},
        {WM_PASTE, 0, QZ_MENU_EDIT_PASTE},        {WM_CLEAR, 0, QZ_MENU_EDIT_DELETE}, {EM_SETSEL, 5, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        View().mDone.clear();
        SendMessageW(Handle(), c.message, 0, c.lParam);
        if (c.command == 0) {
            EXPECT_TRUE(View().mDone.empty());
            continue;
        }
        ASSERT_EQ(1u, View().mDone.size());
        EXPECT_EQ(c.command, View().mDone[0].mID);
    }

    CQZ_TestEditViewFrame bare(kPage, 200, 100);
    // Without a layout the first paint makes no view, so the messages below reach a window that
    // has nothing to edit.
    bare.mDocument.mPane->DeleteLayout();
    QZ_REQUIRE_WINDOW(bare.Open());
    ASSERT_EQ(nullptr, bare.Window().GetView());
    // DispatchMessage returns true for a message that is passed on. Cut, copy, paste, clear and
    // select all must give false even without a view, while the partial EM_SETSEL still gives
    // true.
    for (const auto& c : cases)
        EXPECT_EQ(c.command == 0, bare.Window().DispatchMessage(c.message, 0, c.lParam));
}

TEST_F(DocumentViewWindows, OnlyOfferedFilesAreDroppedCopiedOrWithShiftLinkedAtTheirDocumentPoint)
{
    QZ_REQUIRE_WINDOW(mFrame.Open());
    const struct {
        const wchar_t* flavor;
        bool shift;
        uint8_t effect;
    } cases[] = {
        {CQZ_VTransferFlavor::kFiles, false, CQZ_VTransferData::kDropCopy},
        {CQZ_VTransferFlavor::kFiles, true, CQZ_VTransferData::kDropLink},
        {CQZ_VTransferFlavor::kText, false, 0},
        {CQZ_VTransferFlavor::kHTML, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
        View().mDrops.clear();
        CQZ_VTransferData data;
        data.moFlavorList.AddFlavor(c.flavor);
        // The drag starts with a move as the offered effect, which is none of the expected
        // results. The window has to replace it with copy, or with link while Shift is held, and
        // has to clear it to 0 for text and HTML.
        data.SetDropState(CQZ_VTransferData::kDropMove | (c.shift ? CQZ_VTransferData::kShiftHeld : 0));
        data.mClientPoint = CQZ_Point(40.0f, 60.0f);
        Window().OnDragOver(data);
        EXPECT_EQ(c.effect, data.GetDropState() & CQZ_VTransferData::kDropEffects);
        // The drop uses the same data as the drag before it, so the effect has to be the same
        // after both calls. Only the drop may reach the view, which is why a single recorded point
        // is expected.
        Window().OnDrop(data);
        EXPECT_EQ(c.effect, data.GetDropState() & CQZ_VTransferData::kDropEffects);
        if (c.effect == 0) {
            EXPECT_TRUE(View().mDrops.empty());
            continue;
        }
        ASSERT_EQ(1u, View().mDrops.size());
        const CQZ_Point document = Window().ClientToDocument(40.0f, 60.0f);
        EXPECT_FLOAT_EQ(document.GetX(), View().mDrops[0].GetX());
        EXPECT_FLOAT_EQ(document.GetY(), View().mDrops[0].GetY());
    }
}
