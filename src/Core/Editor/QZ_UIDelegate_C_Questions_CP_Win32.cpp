// The UI delegate's questions and alerts: message boxes through the API shim, the questions under the application's modal count.
#include "QP_APIShim.h"
#include "QZ_UIDelegate.h"
#include "QZ_VApplication.h"

namespace {

// Turns the delegate's icon kinds into message-box styles and shows its questions and alerts. The
// two questions hold a modal count guard until their box is answered; the alert raises no count. A
// null caption or text opens no box, and the questions then give the answer that changes least: 0
// for No, 2 for Cancel.
UINT IconStyle(int32_t iconKind)
{
    switch (iconKind) {
    case CQZ_UIDelegate::kIconExclamation:
    case CQZ_UIDelegate::kIconWarning:
        return MB_ICONEXCLAMATION;
    case CQZ_UIDelegate::kIconInformation:
        return MB_ICONINFORMATION;
    case CQZ_UIDelegate::kIconQuestion:
        return MB_ICONQUESTION;
    case CQZ_UIDelegate::kIconStop:
        return MB_ICONSTOP;
    default:
        return 0;
    }
}

} // namespace

int32_t CQZ_UIDelegate::AskYesNo(HWND__* owner, const wchar_t* caption, const wchar_t* text, int32_t iconKind,
                                 bool defaultNo)
{
    if (!caption || !text)
        return 0;
    // Lives until the return, so the count stays raised for as long as the box is open.
    CQZ_VApplicationCountGuard modal(CQZ_VApplicationCountGuard::ECount::kModal);
    const UINT style = MB_YESNO | IconStyle(iconKind) | (defaultNo ? MB_DEFBUTTON2 : MB_DEFBUTTON1);
    return QP_MessageBox(owner, text, caption, style) == IDYES ? 1 : 0;
}

int32_t CQZ_UIDelegate::AskYesNoCancel(HWND__* owner, const wchar_t* caption, const wchar_t* text, int32_t iconKind)
{
    if (!caption || !text)
        return 2;
    CQZ_VApplicationCountGuard modal(CQZ_VApplicationCountGuard::ECount::kModal);
    switch (QP_MessageBox(owner, text, caption, MB_YESNOCANCEL | IconStyle(iconKind))) {
    case IDYES:
        return 1;
    case IDNO:
        return 0;
    // Whatever is neither Yes nor No, a box that failed to open included, counts as Cancel.
    default:
        return 2;
    }
}

void CQZ_UIDelegate::ShowAlert(HWND__* owner, const wchar_t* caption, const wchar_t* text, int32_t iconKind)
{
    if (caption && text)
        QP_MessageBox(owner, text, caption, MB_OK | IconStyle(iconKind));
}
