// CQP_Window_S_Frame: construction and destruction, the children made at creation, messages, activation, system changes and progress.
#include "QP_Window_S_Frame.h"

#include "QP_APIShim.h"
#include "QP_Application.h"
#include "QP_Messages.h"
#include "QP_Window_S_Dock.h"
#include "QP_Window_S_Toolbar.h"
#include "QZ_NamedColors.h"
#include "QZ_SettingsKeys.h"
#include "QZ_SettingsStore.h"
#include "QZ_String.h"
#include "QZ_VApplication.h"
#include "QZ_VCommandRecord.h"
#include "QZ_VEditor.h"
#include "QZ_VEvent.h"

namespace {

// Runs the life of a main editor window: it builds the child windows on creation, sorts incoming
// messages, and spreads activation, progress and system changes to toolbars, MDI client and
// application. Messages pass the menu handler first, then the frame's own cases, then the base
// class; false means handled and stops the chain. The flag byte holds the visibility of log and
// status bar. Creation order matters, since the log area needs the splitter's window and the first
// layout needs the children.
constexpr DWORD kLogStyle = WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE | ES_AUTOVSCROLL |
                            ES_READONLY | ES_NOHIDESEL;
constexpr DWORD kTreeViewStyle = WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT;

} // namespace

// The log flag starts set so that the first hide at creation lays the frame out.
CQP_Window_S_Frame::CQP_Window_S_Frame()
    : mFrameFlags(static_cast<uint8_t>((QZ_GetBoolSetting(kQZ_KeyShowStatusbar) ? kStatusbarShown : 0) | kLogShown))
{
    // Only the dock objects are made here, indexed by side; their windows follow in
    // CreateChildren, once the frame has a window to be their parent.
    for (int32_t side = CQP_Window_S_Dock::kTop; side <= CQP_Window_S_Dock::kBottom; ++side)
        moDocks[side] = new CQP_Window_S_Dock(side);
}

// The window forgets this object first: destroying the children sends it messages while it is half gone.
CQP_Window_S_Frame::~CQP_Window_S_Frame()
{
    // Deleting a toolbar must not take it off mToolbars, as this loop is still walking the list.
    for (CQP_Window_S_Toolbar* toolbar : mToolbars)
        delete toolbar;
    mToolbars.clear();
    // The reference lets each slot be set to null, so GetDock gives null and not a dead dock
    // during the rest of the teardown.
    for (CQP_Window_S_Dock*& dock : moDocks) {
        delete dock;
        dock = nullptr;
    }
    // Destroying a window also destroys the menu attached to it, and this bar belongs to the
    // editor's menu model, so it has to come off first.
    DetachMenuBar();
    // Members are destroyed after this body ends, so the link is cut before the status bar,
    // splitter, log and MDI client go.
    if (GetWindow())
        QP_SetWindowLong(GetWindow(), GWLP_USERDATA, 0);
}

CQP_Window_S_Dock* CQP_Window_S_Frame::GetDock(int32_t side) const
{
    return side >= CQP_Window_S_Dock::kTop && side <= CQP_Window_S_Dock::kBottom ? moDocks[side] : nullptr;
}

HWND CQP_Window_S_Frame::GetMDIClient(UINT, WPARAM, LPARAM)
{
    return mMDIClient.GetWindow();
}

// The editor's table, made when a key first asks for it: making it reads the keyboard layout, which Wine
// loads on first use (about 10 ms), and nothing before the first key needs it.
HACCEL CQP_Window_S_Frame::GetAccelerators()
{
    CQZ_VEditor* editor = GetEditor();
    if (!editor)
        return nullptr;
    editor->GetCommandKeys().BuildNative();
    return editor->GetCommandKeys().GetNative();
}

void CQP_Window_S_Frame::OnCreate(CREATESTRUCTW*)
{
    CreateChildren();
    // Has to follow CreateChildren, because hiding the log lays out the frame and the status bar.
    SetLogVisible(false);
    InstallDefaultToolbars();
    LoadToolbars();
}

void CQP_Window_S_Frame::CreateChildren()
{
    mStatusbar.Create(this);
    // The splitter holds two panes, filled in CreateLogArea: the tree view at (0, 0) and the log
    // at (0, 1).
    mLogSplitter.Create(GetWindow(), 1, 2);
    mLogSplitter.SetPaneSize(0, 0, -1);
    mMDIClient.Create(GetWindow());
    for (int32_t side : {CQP_Window_S_Dock::kLeft, CQP_Window_S_Dock::kTop, CQP_Window_S_Dock::kRight,
                         CQP_Window_S_Dock::kBottom})
        moDocks[side]->Create(this);
    CreateLogArea();
    mSizeGrip = QP_CreateWindowEx(0, L"SCROLLBAR", L"", WS_CHILD | WS_VISIBLE | SBS_SIZEGRIP, 0, 0, 0, 0, GetWindow(),
                                  nullptr, CQP_Application::GetInstance(), nullptr);
}

void CQP_Window_S_Frame::CreateLogArea()
{
    // For a child window the menu argument carries the control id, hence the cast of kTreeViewID.
    mTreeView = QP_CreateWindowEx(WS_EX_CLIENTEDGE, WC_TREEVIEWW, L"", kTreeViewStyle, 0, 0, 0, 0,
                                  mLogSplitter.GetWindow(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(kTreeViewID)),
                                  CQP_Application::GetInstance(), nullptr);
    mLogSplitter.SetPaneWindow(0, 0, mTreeView);
    mLog.Create(mLogSplitter.GetWindow(), kLogStyle, WS_EX_CLIENTEDGE);
    mLog.SetOwner(this);
    mLogSplitter.SetPaneWindow(0, 1, mLog.GetWindow());
    mLogHeight = kDefaultLogHeight;
}

void CQP_Window_S_Frame::ShowLog(int32_t)
{
    // A height of 9 becomes 75, while 10 is kept.
    if (mLogHeight < 10)
        mLogHeight = kDefaultLogHeight;
    SetLogVisible(true);
}

void CQP_Window_S_Frame::SetLogVisible(bool shown)
{
    if (IsLogShown() == shown)
        return;
    mFrameFlags = static_cast<uint8_t>(shown ? mFrameFlags | kLogShown : mFrameFlags & ~kLogShown);
    // Set before the layout, so that both bars are placed in one pass. From flags 0x00, showing
    // the log gives 0x03; hiding it again gives 0x01, so the status bar stays.
    if (shown)
        mFrameFlags |= kStatusbarShown;
    Layout();
    mStatusbar.Layout();
}

void CQP_Window_S_Frame::SetStatusbarShown(bool shown)
{
    // Changes the flag only; the caller has to lay out the frame for it to show.
    mFrameFlags = static_cast<uint8_t>(shown ? mFrameFlags | kStatusbarShown : mFrameFlags & ~kStatusbarShown);
}

void CQP_Window_S_Frame::SetStatusText(const wchar_t* text)
{
    // Null leaves the present text standing, whereas in SetTitle null empties the title.
    if (text)
        mStatusbar.SetStatusText(text);
}

void CQP_Window_S_Frame::SetTitle(const wchar_t* text)
{
    if (GetWindow())
        QP_SetWindowText(GetWindow(), text ? text : L"");
}

void CQP_Window_S_Frame::ShowProgress(const CQZ_VEventStatus& progress)
{
    // A total of 0 gives 0 percent and avoids the division. 30 of 120 gives 25, and 2 of 3 gives
    // 66, since the cast below cuts off the fraction.
    const float percent = progress.mTotal != 0 ? progress.mPosition * 100 / progress.mTotal : 0;
    mStatusbar.SetProgress(static_cast<int32_t>(percent));
    // The toolbars are told on every call, busy or not, so they also learn when the work has
    // ended.
    CQZ_VCommandRecord record(CQZ_VCommandRecord::kProgressChanged);
    if (progress.mFlags & CQZ_VEventStatus::kBusy)
        record.mBusyFlags |= CQZ_VCommandRecord::kBusy;
    UpdateToolbarStates(record);
}

void CQP_Window_S_Frame::OnInitMenu() {}

void CQP_Window_S_Frame::OnSize(int32_t, int32_t, int32_t)
{
    Layout();
}

bool CQP_Window_S_Frame::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    if (!HandleFrameMessage(message, wParam, lParam, result))
        return false;
    return CQP_Window::HandleMessage(message, wParam, lParam, result);
}

// False when the message was the frame's own; the rest goes on to the slots.
bool CQP_Window_S_Frame::HandleFrameMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT&)
{
    if (!HandleMenuMessage(message, wParam, lParam))
        return false;
    switch (message) {
    case WM_INITMENU:
        OnInitMenu();
        return false;
    case WM_ENTERSIZEMOVE:
        // The flag marks the whole drag and is cleared in OnExitSizeMoveMessage. Both messages
        // return true, so the base class still gets them.
        if (CQP_Application* application = CQP_Application::Get())
            application->SetFlags(CQP_Application::kMovingOrSizing, true);
        return true;
    case WM_EXITSIZEMOVE:
        OnExitSizeMoveMessage();
        return true;
    // The sender puts the reason of the update in wParam.
    case QP_MSG_UPDATE_TOOLBARS: {
        CQZ_VCommandRecord record(static_cast<int32_t>(wParam));
        UpdateToolbarStates(record);
        return false;
    }
    default:
        return true;
    }
}

void CQP_Window_S_Frame::OnExitSizeMoveMessage()
{
    if (CQP_Application* application = CQP_Application::Get())
        application->SetFlags(CQP_Application::kMovingOrSizing, false);
    bool maximized = false;
    // Only a maximized active child is told that the drag is over.
    if (HWND child = mMDIClient.GetActiveChild(&maximized); child && maximized)
        QP_SendMessage(child, QP_RegisterWindowMessage(kQP_AfterResizeMessageName), 0, 0);
    if (!QZ_GetBoolSetting(kQZ_KeySaveEditorSizeOnResize) || !GetWindow())
        return;
    RECT outer = {};
    GetWindowRect(GetWindow(), &outer);
    CQZ_String size;
    // Stores the outer size in pixels without the position: a window from (100, 50) to (900, 650)
    // is saved as "800 600". The key comes from the derived frame.
    size.Format(L"%d %d", static_cast<int>(outer.right - outer.left), static_cast<int>(outer.bottom - outer.top));
    QZ_SetStringSetting(GetSizeSettingKey(), size.GetText());
}

bool CQP_Window_S_Frame::IsToolbarWindow(HWND window) const
{
    // Without this check a null handle would match a toolbar that has no window yet.
    if (!window)
        return false;
    for (const CQP_Window_S_Toolbar* toolbar : mToolbars)
        if (toolbar->GetWindow() == window)
            return true;
    return false;
}

// A floating palette of this frame does not take the activation from it. The default procedure runs too, so
// that the activated frame gets the keyboard.
void CQP_Window_S_Frame::OnActivate(WPARAM state, int32_t, HWND other)
{
    MarkUnhandled();
    // Losing the activation to one of the frame's own toolbars, or getting it back from one
    // without a click, changes nothing, so the editor stays active while a palette is used. A
    // click on the frame always goes on.
    if (LOWORD(state) != WA_CLICKACTIVE && IsToolbarWindow(other))
        return;
    CQZ_VApplication* core = CQZ_VApplication::GetApplication();
    CQP_Application* application = CQP_Application::Get();
    // The high word carries the minimized state, so only the low word is compared.
    const bool active = LOWORD(state) != WA_INACTIVE;
    if (active) {
        if (CQZ_VEditor* editor = GetEditor())
            editor->NotifyActivated();
    } else if (core) {
        core->SetActiveEditor(nullptr);
    }
    // Between two frames of one thread, Windows deactivates the old one before activating the new
    // one, so the null set here is soon replaced by the new frame's window.
    if (application)
        application->SetActiveMainFrame(active ? GetWindow() : nullptr);
    SendToolbarsActivation(active);
}

void CQP_Window_S_Frame::SendToolbarsActivation(bool active)
{
    // WM_NCACTIVATE makes a floating toolbar draw its caption as active or inactive together with
    // the frame, though it does not hold the activation itself.
    for (CQP_Window_S_Toolbar* toolbar : mToolbars)
        if (toolbar->GetWindow())
            QP_SendMessage(toolbar->GetWindow(), WM_NCACTIVATE, active ? TRUE : FALSE, 0);
}

// The colours are shared by every frame: the active one (or the first to hear, with none active) reads them.
// The bitmap cache keeps its bitmaps as loaded, so nothing of it changes with the colours.
void CQP_Window_S_Frame::OnSysColorChange()
{
    CQP_Application* application = CQP_Application::Get();
    // With several frames open, a background frame leaves the work to the active one, so the
    // shared colours are not read once per frame.
    if (application && (application->GetActiveMainFrame() == GetWindow() || !application->GetActiveMainFrame())) {
        application->NoteColorChange();
        QZ_RefreshSystemColors();
    }
}

void CQP_Window_S_Frame::OnSettingChange(WPARAM flag, const CQZ_String& section)
{
    // The metrics are read before the MDI client is told, so windows that react to the message
    // find the new values.
    if (CQP_Application* application = CQP_Application::Get())
        application->ReadSystemMetrics();
    // Windows broadcasts this message to top-level windows only, so the frame has to pass it down.
    if (mMDIClient.GetWindow())
        QP_SendMessage(mMDIClient.GetWindow(), WM_SETTINGCHANGE, flag, reinterpret_cast<LPARAM>(section.GetText()));
}
