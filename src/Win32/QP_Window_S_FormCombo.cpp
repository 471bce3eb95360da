// CQP_Window_S_FormCombo: the list box of an open selection list, its texts, its selection and its closing.
#include "QP_Window_S_FormCombo.h"

#include "QP_APIShim.h"
#include "QP_NarrowRecords.h"
#include "QZ_VFrame_S_Element_S_Select.h"

bool CQP_Window_S_FormCombo::Create(HWND parent, bool multiple)
{
    if (!CreateControl(L"LISTBOX", WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | (multiple ? LBS_MULTIPLESEL : 0), parent))
        return false;
    QP_SendMessage(GetWindow(), WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(ANSI_FIXED_FONT)), FALSE);
    SetCapture(GetWindow());
    SetFocus(GetWindow());
    return true;
}

void CQP_Window_S_FormCombo::AddString(const wchar_t* text)
{
    if (QP_IsWideAPI())
        QP_SendMessage(GetWindow(), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    else
        QP_SendMessage(GetWindow(), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(CQP_NarrowArgument(text).Get()));
}

void CQP_Window_S_FormCombo::RemoveAllStrings()
{
    QP_SendMessage(GetWindow(), LB_RESETCONTENT, 0, 0);
}

bool CQP_Window_S_FormCombo::IsSelected(int32_t index) const
{
    return GetWindow() && QP_SendMessage(GetWindow(), LB_GETSEL, static_cast<WPARAM>(index), 0) > 0;
}

bool CQP_Window_S_FormCombo::IsOutside(LPARAM clientPoint) const
{
    // Signed: a point left of or above the list is negative.
    POINT point{static_cast<short>(LOWORD(clientPoint)), static_cast<short>(HIWORD(clientPoint))};
    ClientToScreen(GetWindow(), &point);
    RECT rect;
    GetWindowRect(GetWindow(), &rect);
    return !PtInRect(&rect, point);
}

bool CQP_Window_S_FormCombo::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
        if (IsOutside(lParam)) {
            Close();
            return false; // this object is gone
        }
        break;
    case WM_LBUTTONUP:
        // The list box lets the mouse go after its own click; it keeps it, so that the next click
        // outside still closes it.
        result = CallOldProc(GetWindow(), message, wParam, lParam);
        if (GetWindow())
            SetCapture(GetWindow());
        return false;
    case WM_CLOSE:
        Close();
        return false;
    default:
        break;
    }
    return CQP_Window::HandleMessage(message, wParam, lParam, result);
}

void CQP_Window_S_FormCombo::Close()
{
    if (GetCapture() == GetWindow())
        ReleaseCapture();
    if (moFrame)
        moFrame->ListClosed(this);
    DestroyControl();
    delete this;
}
