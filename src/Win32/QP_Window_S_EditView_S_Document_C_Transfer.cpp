// CQP_Window_S_EditView_S_Document: commands, the edit messages, activation and dialog codes, the clipboard's rendering and file drops.
#include "QP_Window_S_EditView_S_Document.h"

#include "QP_TransferData.h"
#include "QZ_MenuCommandIDs.h"
#include "QZ_VApplication.h"
#include "QZ_VCommandRecord.h"
#include "QZ_VTransferData.h"
#include "QZ_VView_S_Editor.h"

namespace {

// The edit messages other windows send, and the view's commands that answer them.
struct EditMessageRow
{
    UINT mMessage;
    int32_t mCommandID;
};

// Pairs each message with the view command that does its work. A message without a row, such as
// WM_UNDO, is left to the base class.
constexpr EditMessageRow kEditMessages[] = {
    {EM_SETSEL, QZ_MENU_EDIT_SELECT_ALL}, {WM_CUT, QZ_MENU_EDIT_CUT},      {WM_COPY, QZ_MENU_EDIT_COPY},
    {WM_PASTE, QZ_MENU_EDIT_PASTE},       {WM_CLEAR, QZ_MENU_EDIT_DELETE},
};

// Searches the table in order and returns a pointer into it, which stays valid for the whole run;
// null means the message is not answered here. EM_SETSEL with an lParam of -1 finds the select-all
// row, while an lParam of 5 asks for a partial selection and gets null.
const EditMessageRow* FindEditMessage(UINT message, LPARAM lParam)
{
    // Only the select-everything form of EM_SETSEL.
    if (message == EM_SETSEL && lParam != -1)
        return nullptr;
    for (const EditMessageRow& row : kEditMessages)
        if (row.mMessage == message)
            return &row;
    return nullptr;
}

// Without an application object no modal counts as running.
bool IsModalRunning()
{
    CQZ_VApplication* application = CQZ_VApplication::GetApplication();
    return application && application->GetModalCount() > 0;
}

} // namespace

// ---- Commands ----

// False when handled: the page commands, then whatever the view runs.
bool CQP_Window_S_EditView_S_Document::OnCommand(int32_t notification, WPARAM wParam, HWND control, void* data)
{
    // The base class goes first, and its false means the command is already handled. True from
    // this method therefore tells the caller that nobody took the command.
    if (!CQP_Window_S_EditView::OnCommand(notification, wParam, control, data))
        return false;
    if (!moView)
        return true;
    CQZ_VCommandRecord record(kShortcutReason);
    record.mCommandID = LOWORD(wParam);
    // A non-null data is read as a null-terminated wide string and travels as the command's
    // argument.
    if (data) {
        record.mLabel = static_cast<const wchar_t*>(data);
        record.mArgumentFlags = CQZ_VCommandRecord::kLabelIsArgument;
    }
    // The record starts disabled, so a command that the view's update does not enable is never run
    // and is reported as not handled.
    record.SetEnabled(false);
    moView->UpdateCommand(record);
    // Both conditions count: an enabled command whose DoCommand returns 0 is still passed back as
    // not handled.
    return !(record.IsEnabled() && moView->DoCommand(record) != 0);
}

bool CQP_Window_S_EditView_S_Document::UpdateCommand(CQZ_VCommandRecord& record)
{
    return moView && moView->UpdateCommand(record) != 0;
}

// The edit messages are answered here with or without a view.
bool CQP_Window_S_EditView_S_Document::DispatchMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    const EditMessageRow* row = FindEditMessage(message, lParam);
    if (!row)
        return CQP_Window_S_EditView::DispatchMessage(message, wParam, lParam);
    // The command runs without an UpdateCommand before it, and its result is not used. False is
    // returned even without a view, so the base class does not see a message that has a row.
    if (moView) {
        CQZ_VCommandRecord record;
        record.mCommandID = row->mCommandID;
        moView->DoCommand(record);
    }
    return false;
}

bool CQP_Window_S_EditView_S_Document::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    switch (message) {
    case WM_GETDLGCODE:
        result = kDialogCode;
        return false;
    case WM_MOUSEACTIVATE:
        // A click into a window in the background activates it and is not passed on.
        if (!IsModalRunning() && GetAncestor(GetWindow(), GA_ROOT) != GetForegroundWindow()) {
            ::SetFocus(GetWindow());
            // The click that brings the window forward is swallowed, so it cannot also move the
            // caret or change the selection.
            result = MA_ACTIVATEANDEAT;
        } else {
            // Also taken while a modal is running: the focus is then not moved by hand, and the
            // click is passed on.
            result = MA_ACTIVATE;
        }
        return false;
    case WM_MOUSELEAVE:
        OnMouseLeave();
        return false;
    // Windows asks for one promised format while another program has the clipboard open, so this
    // case must not open or close it. The format number in wParam becomes a flavor, and one
    // without a name is skipped.
    case WM_RENDERFORMAT:
        if (moView) {
            const CQZ_VTransferFlavor flavor(static_cast<uint32_t>(wParam));
            if (!flavor.GetName().IsEmpty())
                moView->RenderFlavor(flavor);
        }
        return false;
    // Sent when the owner is about to go while promises are still unrendered. Here, unlike in
    // WM_RENDERFORMAT, the clipboard must be opened first, and it is closed only if that
    // succeeded.
    case WM_RENDERALLFORMATS:
        if (moView && OpenClipboard(GetWindow())) {
            moView->RenderAllFlavors();
            CloseClipboard();
        }
        return false;
    default:
        return CQP_Window_S_EditView::HandleMessage(message, wParam, lParam, result);
    }
}

// ---- Drops ----

bool CQP_Window_S_EditView_S_Document::AcceptsDrop(const CQZ_VTransferData& data) const
{
    return moView && data.moFlavorList.HasFlavor(CQZ_VTransferFlavor::kFiles);
}

void CQP_Window_S_EditView_S_Document::OnDragOver(CQZ_VTransferData& data)
{
    // The effect chosen by the previous move is cleared first, so a drag that is no longer
    // accepted does not keep showing an old copy or link. The other bits stay, as the shift bit is
    // read below.
    uint8_t state = data.GetDropState() & static_cast<uint8_t>(~CQZ_VTransferData::kDropEffects);
    if (AcceptsDrop(data))
        state |= (state & CQZ_VTransferData::kShiftHeld) ? CQZ_VTransferData::kDropLink : CQZ_VTransferData::kDropCopy;
    data.SetDropState(state);
}

void CQP_Window_S_EditView_S_Document::OnDrop(CQZ_VTransferData& data)
{
    // The effect is worked out again, so that it matches the shift state at the moment of the drop
    // and not that of the last move.
    OnDragOver(data);
    if (!AcceptsDrop(data))
        return;
    // The mouse point is in client coordinates; the document point must be filled in before the
    // view gets the data.
    data.mDocumentPoint = ClientToDocument(data.mClientPoint.GetX(), data.mClientPoint.GetY());
    moView->DropFiles(data);
}

// ---- Clipboard forwarders ----

bool CQP_Window_S_EditView_S_Document::OfferFlavors(const CQZ_VTransferFlavorList& flavors)
{
    return PutTransferOnClipboard(flavors);
}

void CQP_Window_S_EditView_S_Document::PutTransfer(CQZ_VTransferData& data)
{
    QP_RenderTransferFlavor(data);
}

void CQP_Window_S_EditView_S_Document::PutText(const CQZ_VTransferFlavor& flavor, CQZ_Stream& text)
{
    QP_RenderTextFlavor(flavor, text);
}

void CQP_Window_S_EditView_S_Document::RenderAllFormats()
{
    // The qualified name is needed: a bare call would find this method again and recurse without
    // end. The same holds for the two methods below.
    CQP_Window::RenderAllFormats();
}

bool CQP_Window_S_EditView_S_Document::IsClipboardOwner()
{
    return CQP_Window::IsClipboardOwner();
}

bool CQP_Window_S_EditView_S_Document::IsFlavorOnClipboard(const CQZ_VTransferFlavor& flavor)
{
    return CQP_Window::IsFlavorOnClipboard(flavor);
}
