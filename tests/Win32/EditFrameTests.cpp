// Tests of the text edit frame: its MDI window, its layout by options and weights, split and sizer drags, its option commands, and the tag list and rulers fed from the selection.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "QP_APIShim.h"
#include "QP_Messages.h"
#include "QP_Window_S_EditFrame_S_Text.h"
#include "QP_Window_S_EditView_S_Document.h"
#include "QZ_SettingsKeys.h"
#include "QZ_SettingsStore.h"
#include "QZ_VTagList.h"
#include "TestCallEvent.h"
#include "TestEditViewFrame.h"
#include "TestSignal.h"
#include "TestFrameEditor.h"
#include "TestViewDocument.h"
#include "TestWindow.h"
#include "TestWindowInput.h"

namespace {

constexpr int kWidth = 400;
constexpr int kHeight = 300;

std::wstring ClassOf(HWND window)
{
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

// Shown by its own style: the test window that holds the frame stays hidden.
bool IsShown(HWND window)
{
    return (GetWindowLongPtrW(window, GWL_STYLE) & WS_VISIBLE) != 0;
}

// Writes a rectangle as its corner and size, so that a failed comparison is readable. A rectangle
// with the edges 31, 0, 400 and 17 becomes 31,0 369x17.
std::string Text(const RECT& rect)
{
    return std::to_string(rect.left) + "," + std::to_string(rect.top) + " " + std::to_string(rect.right - rect.left) +
           "x" + std::to_string(rect.bottom - rect.top);
}

// Takes a width and a height instead of the right and bottom edges. Expected values can be written
// the way a layout is worked out and still be compared with a real window's text.
std::string Text(int x, int y, int width, int height)
{
    return Text(RECT{x, y, x + width, y + height});
}

// The messages one window receives through SendMessage on this thread while it lives.
class CSentMessages
{
public:
    // The hook is set for this thread only. It may already run before the body has set the two
    // statics, and Hook then does nothing because sMessages is still null.
    explicit CSentMessages(HWND window) : mHook(SetWindowsHookExW(WH_CALLWNDPROC, Hook, nullptr, GetCurrentThreadId()))
    {
        sWatched = window;
        sMessages = &mMessages;
    }
    ~CSentMessages()
    {
        // The hook is removed first, so that no call can come in while the list is being let go.
        UnhookWindowsHookEx(mHook);
        sMessages = nullptr;
    }
    bool Saw(UINT message) const
    {
        for (UINT seen : mMessages)
            if (seen == message)
                return true;
        return false;
    }

private:
    // Runs before the window procedure gets a sent message; posted messages do not pass through
    // here. A negative code must not be processed, so the structure is read only after that test,
    // and the call is passed on in either case.
    static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam)
    {
        const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (code >= 0 && sMessages && sent->hwnd == sWatched)
            sMessages->push_back(sent->message);
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }

    // A hook procedure gets no pointer to an object, so the watched window and the list have to be
    // static. For that reason only one CSentMessages can be in use at a time.
    static HWND sWatched;
    static std::vector<UINT>* sMessages;
    HHOOK mHook;
    std::vector<UINT> mMessages;
};
HWND CSentMessages::sWatched = nullptr;
std::vector<UINT>* CSentMessages::sMessages = nullptr;

class EditFrameWindows : public testing::Test
{
protected:
    // A text frame as a plain child of a hidden test window, with the options given.
    bool MakePlain(uint8_t options)
    {
        if (!mParent.Get())
            return false;
        // A test may call this again in a loop. The assignment then destroys the frame of the case
        // before, while the parent window is used again.
        mFrame = std::make_unique<CQP_Window_S_EditFrame_S_Text>(nullptr);
        mFrame->SetEmbedded(nullptr, options, CQP_Window_S_EditFrame::kVerticalScrollBars |
                                                  CQP_Window_S_EditFrame::kHorizontalScrollBar);
        return mFrame->Create(mParent.Get());
    }

    // A text frame made by the window manager in the document frame's MDI client.
    CQP_Window_S_EditFrame_S_Text* MakeInFrame()
    {
        mFrames.emplace_back(mEditor.mManager->CreateTextEditFrame(nullptr));
        return mFrames.back().get();
    }

    RECT ViewRect(int index) const { return QZ_TestChildRect(mFrame->GetView(index)->GetWindow()); }

    CQZ_TestFrameSetUp mSetUp;
    // The order of the members matters: mFrame comes after its parent window, and mFrames after
    // the editor. Members are destroyed in reverse, so the frames go before the window or editor
    // they were made in.
    CQZ_TestWindow mParent{kWidth, kHeight};
    std::unique_ptr<CQP_Window_S_EditFrame_S_Text> mFrame;
    CQZ_TestFrameEditor mEditor;
    std::vector<std::unique_ptr<CQP_Window_S_EditFrame_S_Text>> mFrames;
};

} // namespace

TEST_F(EditFrameWindows, IsAnMDIChildTitledNormalAndMaximizedWhenTheActiveChildIs)
{
    QZ_REQUIRE_WINDOW(mEditor.OpenFrame());
    CQP_Window_S_EditFrame_S_Text* first = MakeInFrame();
    ASSERT_NE(nullptr, first);
    HWND window = first->GetWindow();
    EXPECT_EQ(L"QP_Window_S_EditFrame_S_Text_MDI", ClassOf(window));
    wchar_t title[32] = {};
    GetWindowTextW(window, title, 32);
    EXPECT_EQ(std::wstring(L"Normal"), title);
    EXPECT_TRUE(GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
    EXPECT_EQ(mEditor.GetFrame()->GetMDIClient(0, 0, 0), GetParent(window));
    EXPECT_EQ(mEditor.GetFrame(), first->GetOwnerFrame());
    EXPECT_TRUE(IsZoomed(window)) << "no active child before it";
    EXPECT_FALSE(IsWindowVisible(first->GetSizeBox())) << "no size box while maximized";

    // Only the state of the active child decides how the next one opens. The first is restored, so
    // the second opens at normal size; the second is then maximized, and the third follows it.
    SendMessageW(GetParent(window), WM_MDIRESTORE, reinterpret_cast<WPARAM>(window), 0);
    EXPECT_TRUE(IsWindowVisible(first->GetSizeBox()));
    CQP_Window_S_EditFrame_S_Text* second = MakeInFrame();
    EXPECT_FALSE(IsZoomed(second->GetWindow())) << "the active child is not maximized";
    SendMessageW(GetParent(window), WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(second->GetWindow()), 0);
    CQP_Window_S_EditFrame_S_Text* third = MakeInFrame();
    EXPECT_TRUE(IsZoomed(third->GetWindow())) << "the active child is maximized";
}

TEST_F(EditFrameWindows, LaysOutItsViewsByTheirWeightsAndItsOptions)
{
    const int v = GetSystemMetrics(SM_CXVSCROLL);
    const int s = GetSystemMetrics(SM_CYHSCROLL);
    using Text_ = CQP_Window_S_EditFrame_S_Text;
    struct Case
    {
        const char* name;
        uint8_t options;
        std::vector<int32_t> weights;
    };
    const Case cases[] = {
        {"one view, nothing shown", 0, {100}},
        {"two views with every option", Text_::kVerticalRuler | Text_::kHorizontalRuler | Text_::kTagList, {100, 300}},
        {"three views of weight 0 with the tag list", Text_::kTagList, {0, 0, 0}},
        {"three views with the rulers", Text_::kVerticalRuler | Text_::kHorizontalRuler, {50, 100, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QZ_REQUIRE_WINDOW(MakePlain(c.options));
        const int count = static_cast<int>(c.weights.size());
        for (int i = 1; i < count; ++i)
            mFrame->AddView(i);
        for (int i = 0; i < count; ++i)
            mFrame->SetViewWeight(i, c.weights[static_cast<size_t>(i)]);
        mFrame->Layout();
        // The vertical rulers take 31 pixels on the left when they are shown, and everything else
        // begins to the right of them. On the other side the views stop one scroll bar width short
        // of the frame, while the tag list and the horizontal ruler run across that strip too.
        const int left = (c.options & Text_::kVerticalRuler) ? 31 : 0;
        const int right = kWidth - v;
        const int bottom = kHeight - s;
        EXPECT_EQ(Text(left, bottom, right - left, s), Text(QZ_TestChildRect(mFrame->GetHorizontalScrollBar())));
        int y = 0;
        EXPECT_EQ((c.options & Text_::kTagList) != 0, IsShown(mFrame->GetTagList().GetWindow()));
        if (c.options & Text_::kTagList) {
            EXPECT_EQ(Text(left, 0, right + v - left, s), Text(QZ_TestChildRect(mFrame->GetTagList().GetWindow())));
            y = s;
        }
        EXPECT_EQ((c.options & Text_::kHorizontalRuler) != 0,
                  IsShown(mFrame->GetHorizontalRuler().GetWindow()));
        if (c.options & Text_::kHorizontalRuler) {
            EXPECT_EQ(Text(left, y, right + v - left, 31), Text(QZ_TestChildRect(mFrame->GetHorizontalRuler().GetWindow())));
            y += 31;
        }
        int total = 0;
        for (int32_t weight : c.weights)
            total += weight;
        // Each view takes g + 4 pixels and a sizer of 3 follows it, hence 7 for each. The last
        // view has no sizer below it, so 3 are given back. What remains is shared out by weight.
        const int free = bottom - 7 * count - y + 3;
        for (int i = 0; i < count; ++i) {
            SCOPED_TRACE(i);
            // With a 17 pixel scroll bar, the case with weights 50, 100 and 50 has bottom 283 and
            // y 31, so free is 283 - 21 - 31 + 3 = 234. The first two views get g = 58 and 117,
            // rounded down. The last takes what is left, 59, so no pixel is lost to rounding. If
            // all weights are 0, the views before the last get g = 0.
            const int g = i + 1 == count ? bottom - y - 4 : (total ? free * c.weights[static_cast<size_t>(i)] / total : 0);
            EXPECT_EQ(Text(left, y, right - left, g + 4), Text(ViewRect(i)));
            // The scroll bar begins 7 pixels below the view's top and ends level with its bottom.
            // The gap above it is where a split drag starts. With g below 3 the height would be
            // negative, so it stops at 0.
            EXPECT_EQ(Text(right, y + 7, v, std::max(0, g - 3)), Text(QZ_TestChildRect(mFrame->GetViewScrollBar(i))));
            const bool rulers = (c.options & Text_::kVerticalRuler) != 0;
            EXPECT_EQ(rulers, IsShown(mFrame->GetViewRuler(i)->GetWindow()));
            if (rulers) {
                EXPECT_EQ(Text(0, y, 31, g + 4), Text(QZ_TestChildRect(mFrame->GetViewRuler(i)->GetWindow())));
            }
            // After the last view y has gone 3 pixels too far, for a sizer that is not there. The
            // check below therefore expects bottom + 3.
            y += g + 7;
        }
        EXPECT_EQ(bottom + 3, y) << "the last view reaches the horizontal bar";
        EXPECT_FALSE(IsShown(mFrame->GetSizeBox())) << "a plain child has no size box";
    }
}

TEST_F(EditFrameWindows, ASplitDraggedToTheMiddleAddsAViewAboveAndNotNearAnEdge)
{
    QZ_REQUIRE_WINDOW(MakePlain(0));
    mFrame->Layout();
    const RECT view = ViewRect(0);
    // The point lies 2 pixels into the scroll bar column and 2 below the view's top, in the gap
    // above the scroll bar. A press there starts a split; one between two views would drag a
    // sizer.
    const int x = view.right + 2;
    SendMessageW(mFrame->GetWindow(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, view.top + 2));
    ASSERT_EQ(CQP_Window_S_EditFrame::kDraggingSplit, mFrame->GetDragState());
    // The lower limit is 6 pixels above the view's bottom, and the release is 9 above that limit.
    // This is within 10 pixels, so the drag ends without a new view.
    SendMessageW(mFrame->GetWindow(), WM_LBUTTONUP, 0, MAKELPARAM(x, view.bottom - 6 - 9));
    EXPECT_EQ(1, mFrame->GetViewCount()) << "within 10 pixels of the lower limit";
    EXPECT_EQ(0, mFrame->GetDragState());

    CQP_Window* old = mFrame->GetView(0);
    const int height = view.bottom - view.top;
    const int middle = view.top + height / 2;
    SendMessageW(mFrame->GetWindow(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, view.top + 2));
    SendMessageW(mFrame->GetWindow(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, middle));
    SendMessageW(mFrame->GetWindow(), WM_LBUTTONUP, 0, MAKELPARAM(x, middle));
    ASSERT_EQ(2, mFrame->GetViewCount());
    EXPECT_EQ(old, mFrame->GetView(1)) << "the new view goes above";
    EXPECT_EQ(0, mFrame->GetActiveView());
    // The heights become the weights, with 3 pixels taken out for the new sizer. For a view 283
    // high with its top at 0 the middle is 141, so the upper weight is 140 and the lower one 283 -
    // 140 - 3 = 140.
    EXPECT_EQ(middle - view.top - 1, mFrame->GetViewWeight(0));
    EXPECT_EQ(height - (middle - view.top - 1) - 3, mFrame->GetViewWeight(1));
    EXPECT_EQ(view.top, ViewRect(0).top);
    EXPECT_EQ(view.bottom, ViewRect(1).bottom);
}

TEST_F(EditFrameWindows, ASizerDraggedNearALimitMergesTheViews)
{
    for (bool lower : {true, false}) {
        SCOPED_TRACE(lower ? "near the lower view's bottom" : "near the upper view's top");
        QZ_REQUIRE_WINDOW(MakePlain(0));
        mFrame->AddView(1);
        mFrame->Layout();
        const RECT upper = ViewRect(0);
        const RECT below = ViewRect(1);
        // The view that the sizer is pushed against disappears. Dragged to the lower view's bottom
        // it leaves the upper one, index 0, and dragged to the top it leaves the lower one.
        CQP_Window* kept = mFrame->GetView(lower ? 0 : 1);
        const int both = (upper.bottom - upper.top) + (below.bottom - below.top);
        // Two views are 3 pixels apart, so one pixel below the upper view's bottom is inside the
        // sizer.
        SendMessageW(mFrame->GetWindow(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, upper.bottom + 1));
        ASSERT_EQ(CQP_Window_S_EditFrame::kDraggingSizer, mFrame->GetDragState());
        // Each limit is 6 pixels in from the outer edge, and the release is 5 further in. That is
        // within the 10 pixels that count as near, so the views are merged.
        const int y = lower ? below.bottom - 6 - 5 : upper.top + 6 + 5;
        SendMessageW(mFrame->GetWindow(), WM_LBUTTONUP, 0, MAKELPARAM(20, y));
        ASSERT_EQ(1, mFrame->GetViewCount());
        EXPECT_EQ(kept, mFrame->GetView(0));
        EXPECT_EQ(both + 3, mFrame->GetViewWeight(0)) << "both weights and the sizer";
    }
}

TEST_F(EditFrameWindows, TheFeedbackLineIsThinNearALimitAndThickElsewhere)
{
    QZ_REQUIRE_WINDOW(MakePlain(0));
    mFrame->AddView(1);
    mFrame->Layout();
    CQZ_TestShownWindow shown(mParent.Get());
    // Paints the window and its children at once. A paint still waiting could otherwise change the
    // pixels between the two readings and be counted as part of the line.
    RedrawWindow(mParent.Get(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    const RECT upper = ViewRect(0);
    const RECT below = ViewRect(1);
    HWND window = mFrame->GetWindow();
    const int x = 40;
    HDC dc = GetDC(window);
    const auto changed = [&](int y, COLORREF before) { return GetPixel(dc, x, y) != before; };
    SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, upper.bottom + 1));
    // The first position is halfway and far from both limits; the second is 3 pixels above the
    // lower limit. By the 10 pixel rule only the second gets the thin line.
    for (int y : {(upper.top + below.bottom) / 2, below.bottom - 6 - 3}) {
        SCOPED_TRACE(y);
        const bool thin = y + 10 > below.bottom - 6;
        SendMessageW(window, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, upper.bottom + 10 + (y & 1)));
        std::vector<COLORREF> before;
        // The line is first moved 40 pixels up, so that the rows about y are read without it. Then
        // it is moved to y and the same five rows are read again. The rows that differ are the
        // line's thickness: 1 near a limit, 3 elsewhere.
        SendMessageW(window, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, y - 40));
        for (int row = y - 2; row <= y + 2; ++row)
            before.push_back(GetPixel(dc, x, row));
        SendMessageW(window, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, y));
        int rows = 0;
        for (int row = y - 2; row <= y + 2; ++row)
            rows += changed(row, before[static_cast<size_t>(row - y + 2)]) ? 1 : 0;
        EXPECT_EQ(thin ? 1 : 3, rows);
    }
    // The button is let go halfway, away from both limits, so the drag ends without merging the
    // views.
    SendMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(x, (upper.top + below.bottom) / 2));
    ReleaseDC(window, dc);
}

TEST_F(EditFrameWindows, TheOptionCommandsToggleAndWriteTheEditorsKeys)
{
    using Text_ = CQP_Window_S_EditFrame_S_Text;
    for (bool readOnly : {false, true}) {
        SCOPED_TRACE(readOnly ? "read-only" : "editable");
        CQZ_TestFrameEditor editor;
        editor.SetReadOnly(readOnly);
        QZ_REQUIRE_WINDOW(editor.OpenFrame());
        // The keys of both modes get the same values, the tag list off and the vertical ruler on.
        // They are set before the text frame is made, because that is when it takes its options
        // from them.
        QZ_SetBoolSetting(kQZ_KeyShowTagList, false);
        QZ_SetBoolSetting(kQZ_KeyReadOnlyShowTagList, false);
        QZ_SetBoolSetting(kQZ_KeyShowVerticalRuler, true);
        QZ_SetBoolSetting(kQZ_KeyReadOnlyShowVerticalRuler, true);
        std::unique_ptr<Text_> frame(editor.mManager->CreateTextEditFrame(nullptr));
        ASSERT_NE(nullptr, frame);
        EXPECT_EQ(Text_::kVerticalRuler, frame->GetDisplayOptions() & (Text_::kVerticalRuler | Text_::kTagList));
        EXPECT_FALSE(frame->OnCommand(0, Text_::kTagListCommand, nullptr, nullptr));
        EXPECT_TRUE(frame->GetDisplayOptions() & Text_::kTagList);
        // Only the key of the editor's own mode may change. In an editable editor the plain key
        // becomes true and the read-only one stays false; in a read-only editor it is the other
        // way round.
        EXPECT_EQ(!readOnly, QZ_GetBoolSetting(kQZ_KeyShowTagList));
        EXPECT_EQ(readOnly, QZ_GetBoolSetting(kQZ_KeyReadOnlyShowTagList));
        EXPECT_TRUE(IsWindowVisible(frame->GetTagList().GetWindow()));
        CQZ_VCommandRecord record;
        record.mCommandID = Text_::kTagListCommand;
        EXPECT_TRUE(frame->UpdateCommand(record));
        EXPECT_TRUE(record.IsEnabled());
        EXPECT_TRUE(record.IsChecked());
        frame->OnCommand(0, Text_::kVerticalRulerCommand, nullptr, nullptr);
        EXPECT_FALSE(frame->GetDisplayOptions() & Text_::kVerticalRuler);
        // The ruler was on in both modes and has just been turned off. The plain key is therefore
        // still true only when the editor is read-only and wrote the other key.
        EXPECT_EQ(readOnly, QZ_GetBoolSetting(kQZ_KeyShowVerticalRuler));
        record.Reset();
        record.mCommandID = Text_::kVerticalRulerCommand;
        frame->UpdateCommand(record);
        EXPECT_TRUE(record.IsEnabled()) << "so that it can be turned on again";
        EXPECT_FALSE(record.IsChecked());
    }
}

TEST_F(EditFrameWindows, TheOptionCommandsDoNothingWhileTheEditorsWorkersRun)
{
    using Text_ = CQP_Window_S_EditFrame_S_Text;
    QZ_REQUIRE_WINDOW(mEditor.OpenFrame());
    QZ_SetBoolSetting(kQZ_KeyShowTagList, false);
    CQP_Window_S_EditFrame_S_Text* frame = MakeInFrame();
    ASSERT_NE(nullptr, frame);
    CQZ_TestSignal started;
    CQZ_TestSignal release;
    // The worker reports that it has started and then waits, so it is certain to be running while
    // the commands are tried. It refers to signals on this function's stack and must have ended
    // before the function returns.
    auto* worker = new CQZ_TestCallEvent([&](CQZ_DocumentContext&) {
        started.Raise();
        release.WaitFor();
    });
    worker->SetFlag(CQZ_VEvent::kRunInOwnThread, true);
    mEditor.GetThread().QueueEvent(worker, false);
    started.WaitFor();
    for (int32_t command : {Text_::kVerticalRulerCommand, Text_::kHorizontalRulerCommand, Text_::kTagListCommand}) {
        SCOPED_TRACE(command);
        const uint8_t before = frame->GetDisplayOptions();
        // The command counts as handled although nothing is changed. Returning true would pass it
        // on as one that this frame does not know.
        EXPECT_FALSE(frame->OnCommand(0, command, nullptr, nullptr)) << "handled";
        EXPECT_EQ(before, frame->GetDisplayOptions());
    }
    EXPECT_FALSE(QZ_GetBoolSetting(kQZ_KeyShowTagList));
    // The worker is let go first and waited for second; the other way round, the wait would never
    // end. Only after both steps does the same command take effect and write its key.
    release.Raise();
    mEditor.GetThread().WaitForChildThreads();
    frame->OnCommand(0, Text_::kTagListCommand, nullptr, nullptr);
    EXPECT_TRUE(QZ_GetBoolSetting(kQZ_KeyShowTagList)) << "once the worker ended";
}

TEST_F(EditFrameWindows, ActivatedItHasItsMainFrameRefreshTheMenus)
{
    QZ_REQUIRE_WINDOW(mEditor.OpenFrame());
    CQP_Window_S_EditFrame_S_Text* first = MakeInFrame();
    CQP_Window_S_EditFrame_S_Text* second = MakeInFrame();
    ASSERT_NE(nullptr, second);
    // Made after both children, so that messages sent while they were created are not counted.
    // What it sees comes from activating the first child again.
    CSentMessages sent(mEditor.GetFrame()->GetWindow());
    SendMessageW(mEditor.GetFrame()->GetMDIClient(0, 0, 0), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(first->GetWindow()), 0);
    EXPECT_TRUE(sent.Saw(QP_MSG_UPDATE_MENUS));
}

TEST(TagListRecords, EqualRecordsLeaveTheEntriesAloneOthersRefillThemWithTheLastSelected)
{
    CQP_Window_S_TagList tagList;
    CQZ_VTagList records;
    for (const wchar_t* name : {L"BODY", L"P", L"B"}) {
        auto* entry = new CQZ_VTagListEntry;
        entry->mDisplayName = name;
        records.Append(entry);
    }
    // TakeRecords returns true when it refilled the list, and it then selects the last entry. With
    // three records that is index 2.
    EXPECT_TRUE(tagList.TakeRecords(records));
    ASSERT_EQ(3, tagList.GetCount());
    EXPECT_EQ(L"BODY", std::wstring(tagList.GetEntry(0)->mDisplayName.GetText()));
    EXPECT_EQ(L"B", std::wstring(tagList.GetEntry(2)->mDisplayName.GetText()));
    EXPECT_EQ(2, tagList.GetSelected());

    // The selection is moved off the last entry as a marker. A refill would set it back to 2, so
    // finding 0 shows that equal records changed nothing.
    tagList.Select(0);
    EXPECT_FALSE(tagList.TakeRecords(records)) << "equal records";
    EXPECT_EQ(0, tagList.GetSelected()) << "left alone";

    // The change is made in the test's own list. TakeRecords can notice it only if the tag list
    // keeps copies; with shared entries it would compare an entry with itself and find no
    // difference.
    records.GetAt(2)->mDisplayName = L"I";
    EXPECT_TRUE(tagList.TakeRecords(records));
    EXPECT_EQ(L"I", std::wstring(tagList.GetEntry(2)->mDisplayName.GetText()));
    EXPECT_EQ(2, tagList.GetSelected());
}

TEST(RulerValues, AValueMovedByMoreThanTheToleranceIsAChangeAndLessIsNot)
{
    struct Case
    {
        const char* name;
        // A pointer to a member lets one loop change a different field in each case while the rest
        // of the geometry stays the same.
        float SQP_RulerGeometry::*field;
        float delta;
        bool changed;
    };
    const Case cases[] = {
        {"origin, a thousandth and a half", &SQP_RulerGeometry::mOrigin, 0.0015f, true},
        {"origin, half a thousandth", &SQP_RulerGeometry::mOrigin, 0.0005f, false},
        {"left indent, a hundredth", &SQP_RulerGeometry::mLeftIndent, 0.01f, true},
        {"left indent, half a thousandth back", &SQP_RulerGeometry::mLeftIndent, -0.0005f, false},
        {"band end, one point", &SQP_RulerGeometry::mBandEnd, 1.0f, true},
        {"reference width, half a thousandth", &SQP_RulerGeometry::mReferenceWidth, 0.0005f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CQP_Window_S_Ruler ruler(false);
        SQP_RulerGeometry geometry;
        geometry.mOrigin = 72.0f;
        geometry.mLeftIndent = 36.0f;
        geometry.mBandEnd = 468.0f;
        geometry.mReferenceWidth = 468.0f;
        EXPECT_TRUE(ruler.SetGeometry(geometry));
        EXPECT_FALSE(ruler.SetGeometry(geometry)) << "the same values";
        const float before = geometry.*c.field;
        geometry.*c.field += c.delta;
        EXPECT_EQ(c.changed, ruler.SetGeometry(geometry));
        // A move that is too small is not stored either: an origin of 72 changed by 0.0005 stays
        // 72. The comparison is fine enough to tell, because EXPECT_FLOAT_EQ allows only about
        // 0.00003 at that size.
        EXPECT_FLOAT_EQ(c.changed ? before + c.delta : before, ruler.GetGeometry().*c.field);
    }

    CQP_Window_S_Ruler ruler(false);
    CQZ_VTabStopList stops;
    stops.Add(new CQZ_VTabStop(CQZ_VTabStop::kLeft, 36.0f));
    EXPECT_TRUE(ruler.SetTabStops(stops));
    EXPECT_FALSE(ruler.SetTabStops(stops)) << "equal stops";
    // Changes the test's own stop in place. That the ruler reports a difference shows that it
    // holds a copy of the stops and not these objects.
    stops.GetAt(0)->mLeader = CQZ_VTabStop::kDotted;
    EXPECT_TRUE(ruler.SetTabStops(stops)) << "one stop differs";
    ASSERT_EQ(1, ruler.GetTabStopCount());
    EXPECT_EQ(CQZ_VTabStop::kDotted, ruler.GetTabStop(0)->mLeader);
    EXPECT_EQ(CQP_RulerMark::kTabStop, ruler.GetTabStop(0)->mMarkType);
}

// The rulers and the tag list follow the selection of a real view over a laid-out page.
TEST(EditFrameRulerWindows, TheRulersAndTheTagListTakeTheSelectedParagraphsValues)
{
    CQZ_TestEditViewFrame test(L"<p style=\"margin-left: 36pt; margin-right: 24pt; text-indent: 18pt; "
                               L"text-tab-stops: tab-stop(left, dotted, 100pt)\">first <b>bold</b></p>"
                               L"<p style=\"margin-left: 12pt\">second</p>",
                               500, 300);
    // Has to be done before Open, because the frame reads which parts to show when it is made.
    for (const wchar_t* key : {kQZ_KeyShowHorizontalRuler, kQZ_KeyShowVerticalRuler, kQZ_KeyShowTagList})
        QZ_SetBoolSetting(key, true);
    QZ_REQUIRE_WINDOW(test.Open());
    using Text_ = CQP_Window_S_EditFrame_S_Text;
    CQP_Window_S_EditFrame_S_Text& frame = *test.mFrame;
    ASSERT_EQ(Text_::kHorizontalRuler | Text_::kVerticalRuler | Text_::kTagList,
              frame.GetDisplayOptions() & (Text_::kHorizontalRuler | Text_::kVerticalRuler | Text_::kTagList));
    SetFocus(test.Handle());
    CQZ_VView_S_Editor* view = test.View();
    ASSERT_NE(nullptr, view);
    // Both ends are the same, so this is a caret, placed in the first paragraph. The focus was set
    // before, since the rulers are active only while the view has it.
    view->SetSelection(QZ_TestRange({0, 0, 2}, {0, 0, 2}));
    frame.UpdateTagListAndRulers(true);

    CQP_Window_S_Ruler& horizontal = frame.GetHorizontalRuler();
    // A copy, because the ruler's geometry changes with the second paragraph and the old origin is
    // needed for comparison at the end.
    SQP_RulerGeometry first = horizontal.GetGeometry();
    EXPECT_FLOAT_EQ(36.0f, first.mLeftIndent);
    // The text indent counts from the left indent, but the ruler stores a position: 36 + 18 = 54.
    // The right indent is a position as well, so the margin of 24 is found as its distance from
    // the limit.
    EXPECT_FLOAT_EQ(54.0f, first.mFirstLineIndent) << "the text indent from the left indent";
    EXPECT_TRUE(first.mFirstLineVisible);
    EXPECT_FLOAT_EQ(24.0f, first.mLimit - first.mRightIndent);
    EXPECT_GT(first.mBandEnd, 300.0f) << "the column's width";
    ASSERT_EQ(1, horizontal.GetTabStopCount());
    EXPECT_EQ(CQZ_VTabStop::kDotted, horizontal.GetTabStop(0)->mLeader);
    EXPECT_TRUE(horizontal.IsActive()) << "a paragraph, and the view has the focus";
    CQP_Window_S_Ruler& vertical = test.Window().GetVerticalRuler();
    EXPECT_TRUE(vertical.IsActive());
    const SQP_RulerGeometry down = vertical.GetGeometry();
    EXPECT_GT(down.mExtent, 0.0f) << "the paragraph's height";

    CQP_Window_S_TagList& tagList = frame.GetTagList();
    const CQZ_VTagList& records = view->GetTagListContext().mTagList;
    ASSERT_GT(records.GetCount(), 0);
    ASSERT_EQ(records.GetCount(), tagList.GetCount());
    EXPECT_EQ(tagList.GetCount() - 1, tagList.GetSelected());

    UpdateWindow(frame.GetWindow());
    // Takes away any paint still due, so the ruler starts with nothing to draw. Updating again for
    // the same selection must not invalidate it, or the ruler would be redrawn for no reason.
    ValidateRect(horizontal.GetWindow(), nullptr);
    frame.UpdateTagListAndRulers(true);
    EXPECT_FALSE(GetUpdateRect(horizontal.GetWindow(), nullptr, FALSE)) << "nothing changed";

    view->SetSelection(QZ_TestRange({0, 1, 2}, {0, 1, 2}));
    frame.UpdateTagListAndRulers(false);
    EXPECT_TRUE(GetUpdateRect(horizontal.GetWindow(), nullptr, FALSE));
    const SQP_RulerGeometry second = horizontal.GetGeometry();
    EXPECT_FLOAT_EQ(12.0f, second.mLeftIndent);
    // The second paragraph has no right margin, so its right indent lies exactly on the limit.
    EXPECT_FLOAT_EQ(second.mLimit, second.mRightIndent);
    EXPECT_FLOAT_EQ(first.mOrigin, second.mOrigin) << "the same column";
    for (int32_t i = 0; i < horizontal.GetTabStopCount(); ++i)
        EXPECT_NE(CQZ_VTabStop::kDotted, horizontal.GetTabStop(i)->mLeader) << "the first paragraph's stop went";
    // The vertical ruler's origin follows the paragraph. The second one cannot begin above the
    // first one's origin plus its height.
    EXPECT_GE(vertical.GetGeometry().mOrigin, down.mOrigin + down.mExtent) << "the second paragraph lies lower";

    SetFocus(nullptr);
    // Only the active state is expected to follow here: the selection is still in the second
    // paragraph, but the view no longer has the focus.
    frame.SyncRulers();
    EXPECT_FALSE(horizontal.IsActive()) << "the view lost the focus";
}

// Making a maximised child changes the frame's menu bar again and again; the frame is drawn once, after it.
TEST_F(EditFrameWindows, TheShownFrameIsDrawnOnceAfterItsChildIsMadeAndAHiddenOneStaysHidden)
{
    QZ_REQUIRE_WINDOW(mEditor.OpenFrame());
    HWND frame = mEditor.GetFrame()->GetWindow();
    ShowWindow(frame, SW_SHOW);
    // Carries out the paint that showing the frame caused, so that an update region found later
    // was left by making the child.
    UpdateWindow(frame);
    {
        // The block limits the watch to the making of the child. The frame must get no WM_NCPAINT
        // in that time, and the drawing has to remain due afterwards.
        const CSentMessages sent(frame);
        ASSERT_NE(nullptr, MakeInFrame());
        EXPECT_FALSE(sent.Saw(WM_NCPAINT)) << "drawn while the child was made";
    }
    EXPECT_TRUE(IsShown(frame));
    EXPECT_TRUE(IsZoomed(mFrames.back()->GetWindow()));
    // Either window may hold the pending region, since the maximized child covers the frame's
    // client area. One of the two is enough to show that the drawing was put off and not lost.
    EXPECT_TRUE(GetUpdateRect(frame, nullptr, FALSE) || GetUpdateRect(mFrames.back()->GetWindow(), nullptr, FALSE))
        << "nothing left to draw after the child was made";

    // The same steps with a hidden frame. Whatever holds back the drawing must not leave the
    // visible style set on a frame that did not have it before.
    ShowWindow(frame, SW_HIDE);
    ASSERT_NE(nullptr, MakeInFrame());
    EXPECT_FALSE(IsShown(frame)) << "a hidden frame was shown";
}
