// CQP_Window_S_EditFrame_S_Text: its windows and classes, its options, its layout, its commands and its activation.
#include "QP_Window_S_EditFrame_S_Text.h"

#include "QP_APIShim.h"
#include "QP_Application.h"
#include "QP_Messages.h"
#include "QP_RedrawHold.h"
#include "QP_WindowClasses.h"
#include "QP_Window_S_EditView_S_Document.h"
#include "QP_Window_S_Frame.h"
#include "QZ_SettingsKeys.h"
#include "QZ_SettingsStore.h"
#include "QZ_VCommandRecord.h"
#include "QZ_VEditor.h"
#include "QZ_VPane_S_Body.h"

namespace {

constexpr int32_t kTextFrameIcon = 303;
constexpr int32_t kScrollRange = 1000;

// A null window is skipped. A hidden window is not moved, so it keeps its old rectangle until it
// is shown again, and SW_SHOWNA shows it without activating it, so that a layout does not take the
// activation from another window.
void Place(HWND window, bool shown, int32_t x, int32_t y, int32_t width, int32_t height)
{
    if (!window)
        return;
    if (shown)
        MoveWindow(window, x, y, width, height, TRUE);
    ShowWindow(window, shown ? SW_SHOWNA : SW_HIDE);
}

} // namespace

CQP_Window_S_EditFrame_S_Text::CQP_Window_S_EditFrame_S_Text(CQZ_VPane_S_Body* pane) : moPane(pane) {}

bool CQP_Window_S_EditFrame_S_Text::CreateInMDIClient(HWND client)
{
    // Set before the window exists, because a layout that runs during creation already reads this
    // flag to decide on the size box.
    SetFlags(kMDIChild, true);
    BOOL maximized = FALSE;
    HWND active = reinterpret_cast<HWND>(
        QP_SendMessage(client, WM_MDIGETACTIVE, 0, reinterpret_cast<LPARAM>(&maximized)));
    // The first child opens maximised, and so does one made while the active child is maximised;
    // otherwise it opens at the default size.
    const DWORD style = WS_CLIPCHILDREN | WS_CLIPSIBLINGS | (!active || maximized ? WS_MAXIMIZE : 0);
    {
        // The frame around the client is drawn once, after the child is made and maximised.
        const CQP_RedrawHold hold(::GetParent(client));
        // While this is set, OnSize does not pass the view size on to the pane, so the sizes that
        // come and go during creation stay inside the frame.
        mMaking = true;
        // What WM_MDICREATE makes, with the client edge from the start: given after its creation, the edge cost a
        // frame change that laid the maximised child out once more.
        QP_CreateWindowEx(WS_EX_MDICHILD | WS_EX_CLIENTEDGE, kQP_TextEditFrameMDIClassName, L"Normal", style,
                          CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, client, nullptr,
                          CQP_Application::GetInstance(), this);
        mMaking = false;
    }
    // Success is judged by the window attached to this object, not by the return value of the
    // creating call.
    return GetWindow() != nullptr;
}

bool CQP_Window_S_EditFrame_S_Text::Create(HWND parent)
{
    SetFlags(kMDIChild, false);
    RECT client = {};
    GetClientRect(parent, &client);
    mMaking = true;
    QP_CreateWindowEx(0, kQP_TextEditFrameClassName, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, 0,
                      0, client.right, client.bottom, parent, nullptr, CQP_Application::GetInstance(), this);
    mMaking = false;
    return GetWindow() != nullptr;
}

// To be called before the window is created: OnCreate skips the stored settings for an embedded
// frame, and AddView hands the flag on to each view it makes. The options given here replace the
// current ones as a whole.
void CQP_Window_S_EditFrame_S_Text::SetEmbedded(CQP_Window_S_EmbeddedFrame* frame, uint8_t options, uint8_t scrollBars)
{
    moEmbeddedFrame = frame;
    mDisplayOptions = static_cast<uint8_t>(options | kEmbedded);
    mScrollBarOptions = scrollBars;
}

// The controls are made with no size and get their places from Layout. The display options are
// settled, and the shared bar, ruler and tag list exist, before the first view is added.
void CQP_Window_S_EditFrame_S_Text::OnCreate(CREATESTRUCTW*)
{
    mSizeBox = QP_CreateWindowEx(0, L"SCROLLBAR", L"", WS_CHILD | WS_VISIBLE | SBS_SIZEBOX, 0, 0, 0, 0, GetWindow(),
                                 nullptr, CQP_Application::GetInstance(), nullptr);
    if (!(mDisplayOptions & kEmbedded))
        ReadOptions();
    mHorizontalScrollBar = QP_CreateWindowEx(0, L"SCROLLBAR", L"", WS_CHILD | WS_VISIBLE | SBS_HORZ, 0, 0, 0, 0,
                                             GetWindow(), nullptr, CQP_Application::GetInstance(), nullptr);
    SetScrollRange(mHorizontalScrollBar, SB_CTL, 0, kScrollRange, FALSE);
    mHorizontalRuler.Create(GetWindow());
    mTagList.Create(GetWindow());
    AddView(0);
}

// Read-only and editable documents keep separate settings for the same option. Without an editor
// the document counts as editable, so the owner frame has to be set before OnCreate reads the
// options.
const wchar_t* CQP_Window_S_EditFrame_S_Text::SettingOf(uint8_t option)
{
    const bool readOnly = GetEditor() && GetEditor()->IsReadOnly();
    switch (option) {
    case kTagList:
        return readOnly ? kQZ_KeyReadOnlyShowTagList : kQZ_KeyShowTagList;
    case kVerticalRuler:
        return readOnly ? kQZ_KeyReadOnlyShowVerticalRuler : kQZ_KeyShowVerticalRuler;
    default:
        return readOnly ? kQZ_KeyReadOnlyShowHorizontalRuler : kQZ_KeyShowHorizontalRuler;
    }
}

// This only adds bits: a setting that is off does not clear an option that is already on.
void CQP_Window_S_EditFrame_S_Text::ReadOptions()
{
    for (uint8_t option : {kTagList, kVerticalRuler, kHorizontalRuler})
        if (QZ_GetBoolSetting(SettingOf(option)))
            mDisplayOptions |= option;
}

CQP_Window_S_EditView_S_Document* CQP_Window_S_EditFrame_S_Text::MakeViewWindow()
{
    return new CQP_Window_S_EditView_S_Document;
}

// A pane with a laid-out document gets its editor view at once.
void CQP_Window_S_EditFrame_S_Text::AddView(int32_t index)
{
    CQP_Window_S_EditView_S_Document* view = MakeViewWindow();
    // The view learns whether it is embedded before its window is created. It goes into the list
    // before its editor view is made, so that the frame can already find it by index and it is the
    // active one.
    view->SetEmbedded((mDisplayOptions & kEmbedded) != 0);
    view->Create(GetWindow(), this);
    InsertView(index, view);
    if (view->IsDocumentReady())
        view->CreateView();
}

// What the view's window still owes the clipboard is rendered before it goes.
void CQP_Window_S_EditFrame_S_Text::PrepareRemoveView(int32_t index)
{
    CQP_Window_S_EditView_S_Document* view = GetView(index);
    if (view && view->GetView() && view->IsClipboardOwner())
        view->RenderAllFormats();
}

void CQP_Window_S_EditFrame_S_Text::OnViewScrolled(int32_t index, int32_t, int32_t dy)
{
    // ScrollView passes exactly one distance that is not 0. A vertical scroll concerns the ruler
    // of that view alone, a horizontal one the ruler shared by all views. Painting it at once
    // keeps the ruler in step with the scrolled picture.
    CQP_Window_S_Ruler* ruler = dy ? GetViewRuler(index) : &mHorizontalRuler;
    if (ruler && ruler->GetWindow()) {
        ruler->Invalidate();
        UpdateWindow(ruler->GetWindow());
    }
}

// Shares of a total weight of 0 are empty: every view but the last gets no height.
void CQP_Window_S_EditFrame_S_Text::Layout()
{
    if (!GetWindow())
        return;
    RECT client = {};
    GetClientRect(GetWindow(), &client);
    const int32_t width = client.right;
    const int32_t height = client.bottom;
    const int32_t barWidth = GetSystemMetrics(SM_CXVSCROLL);
    const int32_t barHeight = GetSystemMetrics(SM_CYHSCROLL);
    const bool verticalBars = (mScrollBarOptions & kVerticalScrollBars) != 0;
    const bool horizontalBar = (mScrollBarOptions & kHorizontalScrollBar) != 0;
    const bool verticalRulers = (mDisplayOptions & kVerticalRuler) != 0;
    const int32_t left = verticalRulers ? CQP_Window_S_Ruler::kThickness : 0;
    const int32_t right = width - (verticalBars ? barWidth : 0);
    const int32_t bottom = height - (horizontalBar ? barHeight : 0);
    Place(mHorizontalScrollBar, horizontalBar, left, bottom, right - left, barHeight);
    int32_t y = 0;
    const bool tagList = (mDisplayOptions & kTagList) != 0;
    Place(mTagList.GetWindow(), tagList, left, 0, right + barWidth - left, barHeight);
    if (tagList)
        y = barHeight;
    const bool horizontalRuler = (mDisplayOptions & kHorizontalRuler) != 0;
    Place(mHorizontalRuler.GetWindow(), horizontalRuler, left, y, right + barWidth - left, CQP_Window_S_Ruler::kThickness);
    if (horizontalRuler)
        y += CQP_Window_S_Ruler::kThickness;
    // The tag list and the ruler begin at left, so the corner beside them is the frame's own
    // background and has to be erased. With neither shown the strip is empty and nothing is
    // invalidated.
    const RECT strip = {0, 0, width, y};
    InvalidateRect(GetWindow(), &strip, TRUE);

    const int32_t count = GetViewCount();
    // 64 bits, because weights can be heights in pixels and the free height is multiplied by them
    // below.
    int64_t total = 0;
    for (int32_t i = 0; i < count; ++i)
        total += GetViewWeight(i);
    // A view takes its length plus 7 pixels: 4 more for itself and 3 for the sizer, which the last
    // view lacks. With y = 0, bottom = 211 and two views, 211 - 14 + 3 leaves 200 to share out.
    const int32_t free = bottom - kHandleHeight * count - y + kSizerHeight;
    for (int32_t i = 0; i < count; ++i) {
        const int32_t share = total > 0 ? static_cast<int32_t>(free * static_cast<int64_t>(GetViewWeight(i)) / total) : 0;
        // The last view takes what is left instead of its share, so rounding leaves no gap. With
        // 200 free and weights 1 and 2, the first length is 66, its view ends at 70 and the next
        // starts at 73; the last length is 134 and its view ends at 211.
        const int32_t length = i + 1 == count ? bottom - y - 4 : share;
        // The bar starts below the split handle and ends level with the view, at y + length + 4.
        Place(GetViewScrollBar(i), verticalBars, right, y + kHandleHeight, barWidth, length - kSizerHeight);
        const RECT handle = {right, y, right + barWidth, y + kHandleHeight};
        // Handles and sizers are not windows but parts of the frame, so their new places must be
        // invalidated by hand.
        InvalidateRect(GetWindow(), &handle, TRUE);
        if (CQP_Window* view = GetView(i))
            Place(view->GetWindow(), true, left, y, right - left, length + 4);
        if (i + 1 < count) {
            const RECT sizer = {left, y + length + 4, right + barWidth, y + length + 7};
            InvalidateRect(GetWindow(), &sizer, TRUE);
        }
        if (CQP_Window_S_Ruler* ruler = GetViewRuler(i))
            Place(ruler->GetWindow(), verticalRulers, 0, y, CQP_Window_S_Ruler::kThickness, length + 4);
        y += length + 7;
    }
    WINDOWPLACEMENT placement = {};
    placement.length = sizeof placement;
    // The size box is shown only on an MDI child that can be resized by its corner, not on a
    // maximised one or on a frame inside another window.
    const bool maximized = GetWindowPlacement(GetWindow(), &placement) && placement.showCmd == SW_SHOWMAXIMIZED;
    Place(mSizeBox, HasFlags(kMDIChild) && !maximized, width - barWidth, height - barHeight, barWidth, barHeight);
}

void CQP_Window_S_EditFrame_S_Text::OnSize(int32_t, int32_t, int32_t)
{
    Layout();
    // The handles are drawn straight away at their new places instead of waiting for the next
    // paint message.
    if (HDC dc = GetDC(GetWindow())) {
        DrawHandles(dc);
        ReleaseDC(GetWindow(), dc);
    }
    CQP_Application* application = CQP_Application::Get();
    // During a move or size drag the pane is not told of each step; HandleMessage tells it once
    // when the drag ends.
    if (!mMaking && (!application || !application->HasFlags(CQP_Application::kMovingOrSizing)))
        TellPaneViewSize();
}

void CQP_Window_S_EditFrame_S_Text::TellPaneViewSize()
{
    // Without an active view GetViewSize would answer in pixels of the frame, which is not the
    // document size the pane expects.
    if (!moPane || GetActiveView() < 0)
        return;
    float width = 0.0f;
    float height = 0.0f;
    GetViewSize(width, height);
    moPane->SetViewSize(CQZ_Point(width, height));
}

bool CQP_Window_S_EditFrame_S_Text::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    CQP_Application* application = CQP_Application::Get();
    // The flag sits on the application, so it is visible to every window for the length of the
    // drag. The messages noted here still go on to the base class, which decides the result.
    if (message == WM_ENTERSIZEMOVE && application)
        application->SetFlags(CQP_Application::kMovingOrSizing, true);
    if (message == WM_EXITSIZEMOVE && application)
        application->SetFlags(CQP_Application::kMovingOrSizing, false);
    // Registered once: every message passes here, and registering asks the system each time.
    static const UINT afterResize = QP_RegisterWindowMessage(kQP_AfterResizeMessageName);
    if (message == WM_EXITSIZEMOVE || message == afterResize)
        TellPaneViewSize();
    return CQP_Window_S_EditFrame::HandleMessage(message, wParam, lParam, result);
}

// The pane's Close puts this object on the deferred deletion, so it outlives this handler.
void CQP_Window_S_EditFrame_S_Text::OnClose()
{
    if (moPane)
        moPane->Close();
}

void CQP_Window_S_EditFrame_S_Text::OnPaint()
{
    PAINTSTRUCT paint = {};
    HDC dc = BeginPaint(GetWindow(), &paint);
    if (!dc)
        return;
    // The views, bars and rulers are child windows that paint themselves, which leaves only the
    // handles to draw here.
    DrawHandles(dc);
    EndPaint(GetWindow(), &paint);
}

void CQP_Window_S_EditFrame_S_Text::OnSettingChange(WPARAM, const CQZ_String&)
{
    // The layout reads the scroll bar sizes from the system each time, so running it again picks
    // up a change to them.
    Layout();
}

// The result 0 means that the command is not a display option; callers use it directly as a
// condition.
uint8_t CQP_Window_S_EditFrame_S_Text::OptionOf(int32_t command)
{
    switch (command) {
    case kVerticalRulerCommand:
        return kVerticalRuler;
    case kHorizontalRulerCommand:
        return kHorizontalRuler;
    case kTagListCommand:
        return kTagList;
    default:
        return 0;
    }
}

// Nothing changes while the editor's workers run (a document is loading).
bool CQP_Window_S_EditFrame_S_Text::ToggleOption(uint8_t option)
{
    CQZ_VEditor* editor = GetEditor();
    if (editor && editor->GetThread().HasChildThreads())
        return false;
    mDisplayOptions ^= option;
    // The option is flipped first, so that the setting stores the new state and Layout shows it. A
    // frame made later starts from the stored value through ReadOptions.
    QZ_SetBoolSetting(SettingOf(option), (mDisplayOptions & option) != 0);
    Layout();
    UpdateTagListAndRulers(option == kTagList);
    return true;
}

// False when handled.
bool CQP_Window_S_EditFrame_S_Text::OnCommand(int32_t notification, WPARAM wParam, HWND control, void* data)
{
    // An option command counts as handled even when ToggleOption refuses it, so it is not offered
    // to the view. Other commands go to the active view, and without one the result is true, not
    // handled.
    if (const uint8_t option = OptionOf(LOWORD(wParam))) {
        ToggleOption(option);
        return false;
    }
    CQP_Window_S_EditView_S_Document* view = GetView(GetActiveView());
    return !view || view->OnCommand(notification, wParam, control, data);
}

// Here true means handled, the opposite of OnCommand. The frame's own options come first, then the
// pane, then the active view.
bool CQP_Window_S_EditFrame_S_Text::UpdateCommand(CQZ_VCommandRecord& record)
{
    if (const uint8_t option = OptionOf(record.mCommandID)) {
        record.SetEnabled(true);
        record.SetChecked((mDisplayOptions & option) != 0);
        return true;
    }
    if (moPane && moPane->UpdateCommand(record))
        return true;
    CQP_Window* view = GetView(GetActiveView());
    return view && view->UpdateCommand(record);
}

// Activated, the frame has the main frame that holds its MDI client refresh the menus.
void CQP_Window_S_EditFrame_S_Text::OnMDIActivate(WPARAM wParam, LPARAM lParam)
{
    CQP_Window::OnMDIActivate(wParam, lParam);
    // In WM_MDIACTIVATE lParam is the window being activated. The child that loses activation gets
    // the message too and must not refresh the menus.
    if (reinterpret_cast<HWND>(lParam) != GetWindow())
        return;
    if (HWND client = GetParent())
        if (HWND frame = ::GetParent(client))
            QP_SendMessage(frame, QP_MSG_UPDATE_MENUS, 0, 0);
}

bool QP_RegisterTextEditFrameMDIClass()
{
    // An MDI child needs its own window procedure, because its default handling differs from that
    // of a plain window. The class has no cursor, so the system does not put one back over the
    // shape that OnMouseMove sets.
    return QP_RegisterProgramClass(kQP_TextEditFrameMDIClassName, QP_MDIChildWindowProc, 0,
                                   LoadIconW(CQP_Application::GetInstance(), MAKEINTRESOURCEW(kTextFrameIcon)), nullptr);
}

bool QP_RegisterTextEditFrameClass()
{
    // The class for a frame made by Create inside an ordinary parent: the same icon and no cursor,
    // but the plain window procedure.
    return QP_RegisterProgramClass(kQP_TextEditFrameClassName, QP_WindowProc, 0,
                                   LoadIconW(CQP_Application::GetInstance(), MAKEINTRESOURCEW(kTextFrameIcon)), nullptr);
}
