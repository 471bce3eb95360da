// CQP_EditControl: making the control, and appending to and clearing the log it holds.
#include "QP_EditControl.h"

#include "QP_APIShim.h"
#include "QP_Application.h"

CQP_EditControl::~CQP_EditControl()
{
    DestroyControl();
}

bool CQP_EditControl::Create(HWND parent, DWORD style, DWORD extendedStyle)
{
    if (GetWindow() || !parent)
        return false;
    Subclass(QP_CreateWindowEx(extendedStyle, L"edit", L"", style, 0, 0, 0, 0, parent, nullptr,
                               CQP_Application::GetInstance(), nullptr));
    return GetWindow() != nullptr;
}

void CQP_EditControl::ClearLog()
{
    if (GetWindow())
        QP_SetWindowText(GetWindow(), L"");
}

// The selection moves to the end first, so the text goes there whatever the user selected.
void CQP_EditControl::AppendToLog(const wchar_t* text)
{
    if (!GetWindow() || !text)
        return;
    const int32_t length = QP_GetWindowTextLength(GetWindow());
    QP_SendMessage(GetWindow(), EM_SETSEL, static_cast<WPARAM>(length), length);
    QP_SendMessage(GetWindow(), EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text));
}

void CQP_EditControl::UpdateLog()
{
    if (GetWindow())
        UpdateWindow(GetWindow());
}
