// CQP_Window_S_SystemControl: making, subclassing, moving and destroying a system control child window.
#include "QP_Window_S_SystemControl.h"

#include "QP_APIShim.h"
#include "QP_Application.h"

// Wraps one child window of a system class and puts Procedure in front of the class's own window
// procedure. CreateChild ties window and object together, Procedure finds the object through the
// window's user data, and HandleMessage passes on what a derived class does not take. The tie ends
// at WM_NCDESTROY, whether the object or something else destroyed the window.
CQP_Window_S_SystemControl::~CQP_Window_S_SystemControl()
{
    DestroyOwnWindow();
}

HWND CQP_Window_S_SystemControl::GetParent() const
{
    return mWindow ? ::GetParent(mWindow) : nullptr;
}

void CQP_Window_S_SystemControl::Move(int x, int y, int width, int height)
{
    if (mWindow)
        MoveWindow(mWindow, x, y, width, height, TRUE);
}

bool CQP_Window_S_SystemControl::CreateChild(const wchar_t* className, DWORD style, HWND parent)
{
    if (mWindow || !parent)
        return false;
    mWindow = QP_CreateWindowEx(0, className, L"", WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0, parent, nullptr,
                                CQP_Application::GetInstance(), nullptr);
    if (!mWindow)
        return false;
    // Stored before the procedure is replaced: without it Procedure would send messages to the
    // default procedure and bypass the class. Messages sent during creation have already gone
    // straight to the class.
    QP_SetWindowLong(mWindow, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    mClassProcedure = reinterpret_cast<WNDPROC>(
        QP_SetWindowLong(mWindow, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CQP_Window_S_SystemControl::Procedure)));
    return true;
}

LRESULT CQP_Window_S_SystemControl::CallClassProcedure(UINT message, WPARAM wParam, LPARAM lParam)
{
    return QP_CallWindowProc(mClassProcedure, mWindow, message, wParam, lParam);
}

LRESULT CQP_Window_S_SystemControl::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    return CallClassProcedure(message, wParam, lParam);
}

void CQP_Window_S_SystemControl::DestroyOwnWindow()
{
    // Called from the destructor, this reaches only the base HandleMessage, as the derived part is
    // already gone.
    if (mWindow)
        DestroyWindow(mWindow); // WM_NCDESTROY detaches
    mWindow = nullptr;
}

// The class procedure gets its window back before the last message, so that nothing reaches an
// object that may be gone.
void CQP_Window_S_SystemControl::Detach()
{
    QP_SetWindowLong(mWindow, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(mClassProcedure));
    QP_SetWindowLong(mWindow, GWLP_USERDATA, 0);
}

LRESULT CALLBACK CQP_Window_S_SystemControl::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* control = reinterpret_cast<CQP_Window_S_SystemControl*>(QP_GetWindowLong(window, GWLP_USERDATA));
    if (!control)
        return QP_DefWindowProc(window, message, wParam, lParam);
    if (message != WM_NCDESTROY)
        return control->HandleMessage(message, wParam, lParam);
    // Copied first, so that the last call needs nothing from the object after it is detached.
    const WNDPROC classProcedure = control->mClassProcedure;
    control->Detach();
    control->mWindow = nullptr;
    return QP_CallWindowProc(classProcedure, window, message, wParam, lParam);
}
