// CQP_Window: the four window procedures, the call-default flag and the table from messages to slots.
#include "QP_Window.h"

#include "QP_APIShim.h"
#include "QP_Messages.h"
#include "QZ_DebugPrint.h"
#include "QZ_String.h"
#include "QZ_VWaitCursor.h"

namespace {

// Set by a slot's base during a dispatch; each dispatch saves the value of the one around it.
bool gCallDefault = false;

CQP_Window* ObjectOf(HWND window)
{
    return reinterpret_cast<CQP_Window*>(QP_GetWindowLong(window, GWLP_USERDATA));
}

} // namespace

// The object and its window meet at WM_CREATE, before the object sees the message, so that whatever
// the window sends itself meanwhile reaches the object; a window that lost its object, or was made
// for another one, gets only the default procedure.
class CQP_WindowBinding
{
public:
    static void Bind(CQP_Window* object, HWND window)
    {
        if (!object)
            return;
        object->mWindow = window;
        QP_SetWindowLong(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(object));
    }
    static bool IsBoundTo(const CQP_Window* object, HWND window) { return object && object->mWindow == window; }
    static void SetMDIChild(CQP_Window* object)
    {
        if (object)
            object->SetFlags(CQP_Window::kMDIChild, true);
    }
    // Gives a subclassed control its procedure back and answers that procedure.
    static WNDPROC Release(CQP_Window* object, HWND window)
    {
        const WNDPROC old = object->mOldProc;
        QP_SetWindowLong(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(old));
        QP_SetWindowLong(window, GWLP_USERDATA, 0);
        object->mOldProc = nullptr;
        if (object->mWindow == window)
            object->mWindow = nullptr;
        return old;
    }
    static LRESULT CallOld(CQP_Window* object, HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        return object->CallOldProc(window, message, wParam, lParam);
    }
};

void CQP_Window::MarkUnhandled()
{
    gCallDefault = true;
}

bool CQP_Window::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    if (message == WM_SETCURSOR && QZ_GetWaitCursorCount() > 0) {
        result = TRUE; // the wait cursor stays
        return false;
    }
    const bool outer = gCallDefault;
    gCallDefault = false;
    // Nothing of this object is touched after the slot: it may have deleted it.
    const bool callDefault = DispatchMessage(message, wParam, lParam) || gCallDefault;
    gCallDefault = outer;
    return callDefault;
}

void CQP_Window::DispatchScroll(UINT message, WPARAM wParam, LPARAM lParam)
{
    HWND bar = reinterpret_cast<HWND>(lParam);
    const int32_t code = LOWORD(wParam);
    int32_t position = static_cast<short>(HIWORD(wParam));
    if (code == SB_THUMBTRACK) {
        // The message carries 16 bits; the bar knows the whole position.
        SCROLLINFO info = {};
        info.cbSize = sizeof info;
        info.fMask = SIF_ALL;
        const int which = bar ? SB_CTL : (message == WM_VSCROLL ? SB_VERT : SB_HORZ);
        if (GetScrollInfo(bar ? bar : mWindow, which, &info))
            position = info.nTrackPos;
        else
            QZ_DebugPrint(L"%s: check \"%s\" failed\n", L"QP_Window", L"res");
    }
    if (message == WM_VSCROLL)
        OnVScroll(bar, code, position);
    else
        OnHScroll(bar, code, position);
}

bool CQP_Window::DispatchMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Signed halves: a point left of or above the window is negative.
    const int32_t x = static_cast<short>(LOWORD(lParam));
    const int32_t y = static_cast<short>(HIWORD(lParam));
    switch (message) {
    case WM_CREATE:
        OnCreate(reinterpret_cast<CREATESTRUCTW*>(lParam));
        return false;
    case WM_DESTROY:
        OnDestroy();
        return false;
    case WM_SIZE:
        OnSize(static_cast<int32_t>(wParam), LOWORD(lParam), HIWORD(lParam));
        return false;
    case WM_ACTIVATE:
        OnActivate(wParam, HIWORD(wParam), reinterpret_cast<HWND>(lParam));
        return false;
    case WM_SETFOCUS:
        OnSetFocus(reinterpret_cast<HWND>(wParam));
        return false;
    case WM_KILLFOCUS:
        OnKillFocus(reinterpret_cast<HWND>(wParam));
        return false;
    case WM_PAINT:
        OnPaint();
        return false;
    case WM_CLOSE:
        OnClose();
        return false;
    case WM_SYSCOLORCHANGE:
        OnSysColorChange();
        return false;
    case WM_SETTINGCHANGE:
        OnSettingChange(wParam, CQZ_String(lParam ? reinterpret_cast<const wchar_t*>(lParam) : L""));
        return false;
    case WM_GETMINMAXINFO:
        OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(lParam));
        return false;
    case WM_NOTIFY:
        OnNotify(static_cast<int32_t>(wParam), reinterpret_cast<NMHDR*>(lParam));
        return false;
    case WM_KEYDOWN:
        if (wParam == VK_APPS)
            OnContextKey();
        else
            OnKeyDown(wParam, LOWORD(lParam), HIWORD(lParam));
        return false;
    case WM_CHAR:
        OnChar(wParam, LOWORD(lParam), HIWORD(lParam));
        return false;
    case WM_COMMAND:
        return OnCommand(HIWORD(wParam), wParam, reinterpret_cast<HWND>(lParam), nullptr);
    case QP_MSG_COMMAND:
        return OnCommand(HIWORD(wParam), wParam, nullptr, reinterpret_cast<void*>(lParam));
    case WM_TIMER:
        OnMouseLeaveTick();
        return false;
    case WM_VSCROLL:
    case WM_HSCROLL:
        DispatchScroll(message, wParam, lParam);
        return false;
    case WM_MOUSEMOVE:
        OnMouseMove(wParam, x, y);
        return false;
    case WM_LBUTTONDOWN:
        OnLButtonDown(wParam, x, y);
        return false;
    case WM_LBUTTONUP:
        OnLButtonUp(wParam, x, y);
        return false;
    case WM_LBUTTONDBLCLK:
        OnLButtonDblClk(wParam, x, y);
        return false;
    case WM_RBUTTONDOWN:
        OnRButtonDown(wParam, x, y);
        return false;
    case WM_RBUTTONUP:
        OnRButtonUp(wParam, x, y);
        return false;
    case WM_RBUTTONDBLCLK:
        OnRButtonDblClk(wParam, x, y);
        return false;
    case WM_SIZING:
        OnSizing(static_cast<int32_t>(wParam), reinterpret_cast<RECT*>(lParam));
        return false;
    case WM_CAPTURECHANGED:
        OnCaptureChanged(reinterpret_cast<HWND>(lParam));
        return false;
    case WM_MOVING:
        OnMoving(wParam, reinterpret_cast<RECT*>(lParam));
        return false;
    case WM_MDIACTIVATE:
        OnMDIActivate(wParam, lParam);
        return false;
    case WM_EXITSIZEMOVE:
        OnExitSizeMove();
        return false;
    default:
        return true;
    }
}

CQP_Window* QP_GetWindowObject(HWND window)
{
    if (!window || !QP_SendMessage(window, CQP_Window::GetObjectMessage(), 0, 0))
        return nullptr;
    return ObjectOf(window);
}

namespace {

// What the four procedures share: the answer to the registered message, then the object's slots for
// a window bound to it. `defaultProc` runs when the slots leave the message unhandled.
template <typename Default>
LRESULT Deliver(CQP_Window* object, HWND window, UINT message, WPARAM wParam, LPARAM lParam, Default defaultProc)
{
    if (message == CQP_Window::GetObjectMessage())
        return reinterpret_cast<LRESULT>(object);
    if (!CQP_WindowBinding::IsBoundTo(object, window))
        return defaultProc();
    LRESULT result = 0;
    if (object->HandleMessage(message, wParam, lParam, result))
        return defaultProc();
    return result;
}

// Messages the frame and MDI child procedures always pass on, whatever the slots did.
bool AlwaysToFrameDefault(UINT message)
{
    return message == WM_SETFOCUS || message == WM_MENUCHAR;
}

bool AlwaysToMDIChildDefault(UINT message)
{
    switch (message) {
    case WM_SIZE:
    case WM_SETFOCUS:
    case WM_CHILDACTIVATE:
    case WM_GETMINMAXINFO:
    case WM_SYSCOMMAND:
    case WM_MENUCHAR:
        return true;
    default:
        return false;
    }
}

// Binds at WM_CREATE and unbinds at WM_DESTROY (the object still sees WM_DESTROY); the object of a
// creation comes from `creationObject`.
template <typename CreationObject>
CQP_Window* TakeObject(HWND window, UINT message, LPARAM lParam, CreationObject creationObject)
{
    if (message == WM_CREATE) {
        CQP_Window* object = creationObject(reinterpret_cast<CREATESTRUCTW*>(lParam));
        CQP_WindowBinding::Bind(object, window);
        return object;
    }
    CQP_Window* object = ObjectOf(window);
    if (message == WM_DESTROY)
        QP_SetWindowLong(window, GWLP_USERDATA, 0);
    return object;
}

CQP_Window* PlainCreationObject(CREATESTRUCTW* creation)
{
    return static_cast<CQP_Window*>(creation->lpCreateParams);
}

} // namespace

LRESULT CALLBACK QP_WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    CQP_Window* object = TakeObject(window, message, lParam, PlainCreationObject);
    return Deliver(object, window, message, wParam, lParam,
                   [&] { return QP_DefWindowProc(window, message, wParam, lParam); });
}

LRESULT CALLBACK QP_FrameWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    CQP_Window* object = TakeObject(window, message, lParam, PlainCreationObject);
    // The client is asked before the slots run: a slot may delete the object.
    HWND client = object ? object->GetMDIClient(message, wParam, lParam) : nullptr;
    auto defaultProc = [&] { return QP_DefFrameProc(window, client, message, wParam, lParam); };
    const LRESULT result = Deliver(object, window, message, wParam, lParam, defaultProc);
    return AlwaysToFrameDefault(message) ? defaultProc() : result;
}

LRESULT CALLBACK QP_MDIChildWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    CQP_Window* object = TakeObject(window, message, lParam, [](CREATESTRUCTW* creation) {
        auto* mdi = static_cast<MDICREATESTRUCTW*>(creation->lpCreateParams);
        auto* child = mdi ? reinterpret_cast<CQP_Window*>(mdi->lParam) : nullptr;
        CQP_WindowBinding::SetMDIChild(child);
        return child;
    });
    auto defaultProc = [&] { return QP_DefMDIChildProc(window, message, wParam, lParam); };
    const LRESULT result = Deliver(object, window, message, wParam, lParam, defaultProc);
    return AlwaysToMDIChildDefault(message) ? defaultProc() : result;
}

// The control keeps its own procedure's WM_DESTROY; it gets that procedure back at WM_NCDESTROY, its last message.
LRESULT CALLBACK QP_SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    CQP_Window* object = ObjectOf(window);
    if (!object)
        return QP_DefWindowProc(window, message, wParam, lParam);
    if (message == WM_NCDESTROY)
        return QP_CallWindowProc(CQP_WindowBinding::Release(object, window), window, message, wParam, lParam);
    // The object may go during its slot; its old procedure is read first.
    CQP_Window* const bound = object;
    return Deliver(bound, window, message, wParam, lParam, [&]() -> LRESULT {
        if (!ObjectOf(window))
            return QP_DefWindowProc(window, message, wParam, lParam);
        return CQP_WindowBinding::CallOld(ObjectOf(window), window, message, wParam, lParam);
    });
}
