// CQP_Window: construction and destruction, the base behaviour of the slots, subclassing and the small helpers.
#include "QP_Window.h"

#include <memory>

#include "QP_APIShim.h"
#include "QP_Application.h"
#include "QP_Messages.h"
#include "QP_WindowClasses.h"
#include "QZ_String.h"
#include "QZ_VTransferData.h"

namespace {

// Binds a CQP_Window object to one window handle and supplies the default answer of its slots. The
// binding comes about either through Create, where the window gets the object as its creation
// parameter, or through Subclass, which CreateControl also uses and which stores the control's
// former procedure. That stored procedure decides how the tie is cut: a subclassed control is
// handed back, another window is destroyed. Slots left alone mostly just mark the message
// unhandled, and the helpers test the handle first, since an object can outlive its window.
constexpr UINT kMouseLeaveInterval = 20; // milliseconds

} // namespace

CQP_Window::CQP_Window()
{
    // Called for its side effect: the message number is registered by the time the first object
    // exists.
    GetObjectMessage();
}

CQP_Window::~CQP_Window()
{
    // A stored old procedure means the window is a subclassed control, so it gets its procedure
    // back and is not destroyed here.
    if (mOldProc) {
        Unsubclass();
        return;
    }
    if (!mWindow)
        return;
    HWND window = mWindow;
    // On this path handle and user data are left as they are. Virtual calls that arrive now reach
    // CQP_Window's own slots, because the derived part of the object is already gone.
    if (HasFlags(kMDIChild)) {
        QP_SendMessage(::GetParent(window), WM_MDIDESTROY, reinterpret_cast<WPARAM>(window), 0);
        return;
    }
    // DestroyWindow sends WM_DESTROY and WM_NCDESTROY before it returns. The link is cut first, so
    // those messages do not lead back to a half-destroyed object.
    QP_SetWindowLong(window, GWLP_USERDATA, 0);
    mWindow = nullptr;
    DestroyWindow(window);
}

UINT CQP_Window::GetObjectMessage()
{
    static const UINT message = QP_RegisterWindowMessage(kQP_WindowObjectMessageName);
    return message;
}

void CQP_Window::SetFlags(uint8_t bits, bool on)
{
    // The operators work on int, hence the cast back. Clearing 0x01 in 0x03 gives 0x03 & ~0x01 =
    // 0x02, so the other bits survive.
    mFlags = static_cast<uint8_t>(on ? mFlags | bits : mFlags & ~bits);
}

HWND CQP_Window::GetMDIClient(UINT, WPARAM, LPARAM)
{
    return nullptr;
}

void CQP_Window::ShowLog(int32_t) {}

void CQP_Window::SetDirty()
{
    SetFlags(kDirty, true);
}

void CQP_Window::Invalidate()
{
    if (mWindow)
        InvalidateRect(mWindow, nullptr, TRUE);
}

void* CQP_Window::GetOwner()
{
    // The result is untyped: a CQP_Window when no owner was set, otherwise whatever SetOwner was
    // given. The caller must know which before casting it.
    return moOwner ? moOwner : this;
}

void CQP_Window::GetText(CQZ_String& text)
{
    text.Empty();
    if (!mWindow)
        return;
    const int length = QP_GetWindowTextLength(mWindow);
    // The length leaves out the terminator: for "Log" it is 3, and 4 characters are allocated and
    // offered. The trailing () zeroes the buffer, so it is a valid empty string even if nothing is
    // copied.
    std::unique_ptr<wchar_t[]> buffer(new wchar_t[static_cast<size_t>(length) + 1]());
    QP_GetWindowText(mWindow, buffer.get(), length + 1);
    text = buffer.get();
}

void CQP_Window::Layout() {}

bool CQP_Window::UpdateCommand(CQZ_VCommandRecord&)
{
    return false;
}

bool CQP_Window::Create(HWND parent)
{
    // The returned handle is not used: the window procedure sets mWindow at WM_CREATE, before this
    // call returns, so mWindow is what tells success.
    QP_CreateWindowEx(0, kQP_BaseWindowClassName, L"", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CW_USEDEFAULT,
                      CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, parent, nullptr, CQP_Application::GetInstance(),
                      this);
    return mWindow != nullptr;
}

HACCEL CQP_Window::GetAccelerators()
{
    return nullptr;
}

void CQP_Window::OnChildNotify(HWND, int32_t) {}

bool CQP_Window::OnCommand(int32_t, WPARAM, HWND, void*)
{
    return true;
}

void CQP_Window::OnSize(int32_t, int32_t, int32_t)
{
    MarkUnhandled();
}

void CQP_Window::OnPaint()
{
    MarkUnhandled();
}

void CQP_Window::OnCreate(CREATESTRUCTW*)
{
    MarkUnhandled();
}

void CQP_Window::OnDestroy()
{
    // With the handle cleared, the destructor does not go on to destroy a handle that Windows may
    // have reused.
    mWindow = nullptr;
    MarkUnhandled();
}

void CQP_Window::OnClose()
{
    MarkUnhandled();
}

void CQP_Window::OnActivate(WPARAM, int32_t, HWND)
{
    MarkUnhandled();
}

void CQP_Window::OnCaptureChanged(HWND)
{
    MarkUnhandled();
}

void CQP_Window::OnSetFocus(HWND)
{
    MarkUnhandled();
}

void CQP_Window::OnKillFocus(HWND)
{
    MarkUnhandled();
}

void CQP_Window::OnLButtonDown(WPARAM, int32_t, int32_t)
{
    MarkUnhandled();
}

void CQP_Window::OnLButtonDblClk(WPARAM, int32_t, int32_t)
{
    MarkUnhandled();
}

void CQP_Window::OnLButtonUp(WPARAM, int32_t, int32_t)
{
    MarkUnhandled();
}

void CQP_Window::OnRButtonDown(WPARAM, int32_t, int32_t)
{
    MarkUnhandled();
}

void CQP_Window::OnRButtonDblClk(WPARAM, int32_t, int32_t)
{
    MarkUnhandled();
}

void CQP_Window::OnRButtonUp(WPARAM, int32_t, int32_t)
{
    MarkUnhandled();
}

void CQP_Window::OnMouseMove(WPARAM, int32_t, int32_t)
{
    MarkUnhandled();
}

void CQP_Window::OnChar(WPARAM, int32_t, int32_t)
{
    MarkUnhandled();
}

void CQP_Window::OnKeyDown(WPARAM, int32_t, int32_t)
{
    MarkUnhandled();
}

void CQP_Window::OnContextKey()
{
    MarkUnhandled();
}

void CQP_Window::OnVScroll(HWND, int32_t, int32_t)
{
    MarkUnhandled();
}

void CQP_Window::OnHScroll(HWND, int32_t, int32_t)
{
    MarkUnhandled();
}

void CQP_Window::OnMDIActivate(WPARAM, LPARAM)
{
    MarkUnhandled();
}

void CQP_Window::OnNotify(int32_t, NMHDR*)
{
    MarkUnhandled();
}

void CQP_Window::OnGetMinMaxInfo(MINMAXINFO*)
{
    MarkUnhandled();
}

void CQP_Window::OnMoving(WPARAM, RECT*)
{
    MarkUnhandled();
}

void CQP_Window::OnExitSizeMove()
{
    MarkUnhandled();
}

void CQP_Window::OnSizing(int32_t, RECT*)
{
    MarkUnhandled();
}

void CQP_Window::OnSysColorChange() {}

void CQP_Window::OnSettingChange(WPARAM, const CQZ_String&) {}

void CQP_Window::OnDragOver(CQZ_VTransferData& data)
{
    // Only the effect bits are cleared; the rest of the drop state passes through.
    data.SetDropState(static_cast<uint8_t>(data.GetDropState() & ~CQZ_VTransferData::kDropEffects));
}

void CQP_Window::OnDrop(CQZ_VTransferData& data)
{
    // This is a virtual call, so a subclass that overrides only OnDragOver has the same answer
    // applied at the drop.
    OnDragOver(data);
}

bool CQP_Window::GetDragData(CQZ_VTransferData&)
{
    return false;
}

void CQP_Window::OnDragLeave() {}

HWND CQP_Window::GetParent() const
{
    return mWindow ? ::GetParent(mWindow) : nullptr;
}

void CQP_Window::Subclass(HWND window)
{
    // A null window is ignored, which CreateControl relies on when creation fails. An object
    // already bound keeps its window.
    if (!window || mWindow)
        return;
    mWindow = window;
    // The user data is set before the procedure is swapped, so QP_SubclassProc does not run on a
    // window without its object.
    QP_SetWindowLong(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    mOldProc = reinterpret_cast<WNDPROC>(
        QP_SetWindowLong(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&QP_SubclassProc)));
}

bool CQP_Window::Unsubclass()
{
    if (!mWindow)
        return false;
    // The reverse order of Subclass: the procedure goes back first, then the user data is cleared.
    if (mOldProc)
        QP_SetWindowLong(mWindow, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(mOldProc));
    QP_SetWindowLong(mWindow, GWLP_USERDATA, 0);
    mOldProc = nullptr;
    mWindow = nullptr;
    return true;
}

bool CQP_Window::CreateControl(const wchar_t* className, DWORD style, HWND parent)
{
    if (mWindow || !parent)
        return false;
    // The control starts at 0 by 0 and needs a Move to show. Subclassing follows creation, so the
    // object does not see the messages sent while the control is being made.
    HWND window = QP_CreateWindowEx(0, className, L"", WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0, parent, nullptr,
                                    CQP_Application::GetInstance(), nullptr);
    Subclass(window);
    return mWindow != nullptr;
}

void CQP_Window::DestroyControl()
{
    if (mWindow)
        DestroyWindow(mWindow); // its WM_NCDESTROY unsubclasses it
}

LRESULT CQP_Window::CallOldProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return QP_CallWindowProc(mOldProc, window, message, wParam, lParam);
}

void CQP_Window::Show(bool show)
{
    if (mWindow)
        ShowWindow(mWindow, show ? SW_SHOWNA : SW_HIDE);
}

bool CQP_Window::HasFocusWithin() const
{
    HWND focus = GetFocus();
    // IsChild does not count the window itself, hence the separate comparison.
    return mWindow && focus && (focus == mWindow || IsChild(mWindow, focus));
}

bool CQP_Window::IsInForeground() const
{
    HWND foreground = GetForegroundWindow();
    // For a popup ::GetParent gives the owner, so a popup counts as in the foreground when its
    // owner is.
    for (HWND window = mWindow; window; window = ::GetParent(window))
        if (window == foreground)
            return true;
    return false;
}

void CQP_Window::Move(int32_t x, int32_t y, int32_t width, int32_t height)
{
    if (mWindow)
        MoveWindow(mWindow, x, y, width, height, TRUE);
}

void CQP_Window::StartMouseLeaveTimer()
{
    // Setting a running timer again would restart its interval, so repeated calls during mouse
    // movement could keep the tick from coming.
    if (!mWindow || mMouseLeaveTimer)
        return;
    SetTimer(mWindow, kMouseLeaveTimer, kMouseLeaveInterval, nullptr);
    mMouseLeaveTimer = kMouseLeaveTimer;
}

void CQP_Window::OnMouseLeaveTick()
{
    if (!mWindow)
        return;
    POINT cursor;
    RECT rect;
    // Both are in screen coordinates, and the right and bottom edges count as outside: with right
    // = 300, x = 299 is in and 300 is out. If a query fails, the timer keeps running and the next
    // tick tries again.
    if (!GetCursorPos(&cursor) || !GetWindowRect(mWindow, &rect) || PtInRect(&rect, cursor))
        return;
    // The timer is stopped and its field cleared before the message goes out, so a handler can
    // start a new watch.
    KillTimer(mWindow, kMouseLeaveTimer);
    mMouseLeaveTimer = 0;
    QP_SendMessage(mWindow, WM_MOUSELEAVE, 0, 0);
}

bool QP_RegisterBaseWindowClass()
{
    WNDCLASSW windowClass = {};
    if (GetClassInfoW(CQP_Application::GetInstance(), kQP_BaseWindowClassName, &windowClass))
        return true;
    windowClass.lpfnWndProc = QP_WindowProc;
    windowClass.hInstance = CQP_Application::GetInstance();
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    // Windows takes a system colour index plus one here, so that index 0 is not mistaken for no
    // brush: COLOR_BTNFACE is 15, giving 16.
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = kQP_BaseWindowClassName;
    return QP_RegisterClass(&windowClass) != 0;
}

bool QP_FocusIsEditControl()
{
    HWND focus = GetFocus();
    // The test goes by the answer, not the class name: a window that does not know the message
    // normally returns 0 from the default procedure.
    return focus && QP_SendMessage(focus, EM_GETLIMITTEXT, 0, 0) > 0;
}
