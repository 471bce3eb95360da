// CQP_Window_S_Frame: command routing from menus, accelerators and toolbars, and the command states that come back.
#include "QP_Window_S_Frame.h"

#include "QP_APIShim.h"
#include "QZ_DebugPrint.h"
#include "QZ_SettingsKeys.h"
#include "QZ_SettingsStore.h"
#include "QZ_String.h"
#include "QZ_StringList.h"
#include "QZ_VApplication.h"
#include "QZ_VCommandKey.h"
#include "QZ_VCommandRecord.h"
#include "QZ_VEditor.h"
#include "QZ_VMenu.h"

namespace {

// The edit commands a focused edit control answers itself, with the message each becomes.
struct EditCommand
{
    // The command is the frame's own ID, after any translation from an accelerator or a menu item.
    int32_t mID;
    UINT mMessage;
};

// SendEditCommand and UpdateCommand both go by this table, so a new row changes both what is sent
// and what is shown as enabled. A row without its own case in EditControlCan falls to the default
// there and is enabled whenever the control holds text.
const EditCommand kEditCommands[] = {
    {CQP_Window_S_Frame::kUndoCommand, WM_UNDO},   {CQP_Window_S_Frame::kCutCommand, WM_CUT},
    {CQP_Window_S_Frame::kCopyCommand, WM_COPY},   {CQP_Window_S_Frame::kPasteCommand, WM_PASTE},
    {CQP_Window_S_Frame::kClearCommand, WM_CLEAR}, {CQP_Window_S_Frame::kSelectAllCommand, EM_SETSEL},
};

// Null means the command is not one for an edit control, and both callers then go on with their
// usual routing.
const EditCommand* FindEditCommand(int32_t id)
{
    for (const EditCommand& command : kEditCommands)
        if (command.mID == id)
            return &command;
    return nullptr;
}

// Both ends belong to the range. An ID in it stands for a position in the list of toolbar names,
// counted from kFirstToolbarCommand.
bool IsToolbarCommand(int32_t id)
{
    return id >= CQP_Window_S_Frame::kFirstToolbarCommand && id <= CQP_Window_S_Frame::kLastToolbarCommand;
}

// Whether the focused edit control would do the command now.
bool EditControlCan(HWND edit, int32_t id)
{
    DWORD start = 0, end = 0;
    // The positions come back through the two pointers because the message's return value packs
    // them into 16 bits each, too little for long texts.
    QP_SendMessage(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    // Equal positions are a bare caret, with nothing to cut, copy or clear.
    const bool selected = start != end;
    // The style is read at each call because EM_SETREADONLY can change it while the control lives.
    // A read-only control still allows copying and selecting all.
    const bool writable = !(GetWindowLongPtrW(edit, GWL_STYLE) & ES_READONLY);
    switch (id) {
    case CQP_Window_S_Frame::kUndoCommand:
        return writable && QP_SendMessage(edit, EM_CANUNDO, 0, 0) != 0;
    case CQP_Window_S_Frame::kCutCommand:
    case CQP_Window_S_Frame::kClearCommand:
        return writable && selected;
    case CQP_Window_S_Frame::kCopyCommand:
        return selected;
    case CQP_Window_S_Frame::kPasteCommand:
        // Either text format will do; a clipboard holding only a picture leaves the paste command
        // disabled.
        return writable && (IsClipboardFormatAvailable(CF_UNICODETEXT) || IsClipboardFormatAvailable(CF_TEXT));
    default:
        // Select all is the one table command left for this case. It needs text but neither a
        // selection nor a writable control.
        return QP_GetWindowTextLength(edit) > 0;
    }
}

} // namespace

// The answer is false when the command was handled.
bool CQP_Window_S_Frame::OnCommand(int32_t notification, WPARAM wParam, HWND control, void* data)
{
    int32_t id = LOWORD(wParam);
    CQZ_String argument(data ? static_cast<const wchar_t*>(data) : L"");
    // Kept apart from the text so that no argument can be handed on as null, not as an empty
    // string.
    bool hasArgument = data != nullptr;
    // This has to come first: every test below compares the translated ID, so an accelerator bound
    // to the cut command reaches the edit control just as a menu pick does.
    TranslateCommand(notification, control, id, argument, hasArgument);
    // A focused edit control takes its commands before any window object, the editor or the
    // application is offered them. The focus test also guards SendEditCommand, which sends to
    // whatever window has the focus.
    if (QP_FocusIsEditControl() && SendEditCommand(id))
        return false;
    switch (id) {
    case kStatusbarCommand:
        SetStatusbarShown(!IsStatusbarShown());
        // The state has already been toggled, so this stores the new one; Layout then places or
        // hides the bar to match it.
        QZ_SetBoolSetting(kQZ_KeyShowStatusbar, IsStatusbarShown());
        Layout();
        return false;
    case kTileVerticallyCommand:
        QP_SendMessage(mMDIClient.GetWindow(), WM_MDITILE, MDITILE_VERTICAL, 0);
        return false;
    case kTileHorizontallyCommand:
        QP_SendMessage(mMDIClient.GetWindow(), WM_MDITILE, MDITILE_HORIZONTAL, 0);
        return false;
    case kCascadeCommand:
        QP_SendMessage(mMDIClient.GetWindow(), WM_MDICASCADE, 0, 0);
        return false;
    default:
        break;
    }
    if (OnSystemCommand(id))
        return false;
    if (IsToolbarCommand(id)) {
        ToggleToolbar(id, hasArgument ? argument.GetText() : nullptr);
        return false;
    }
    // The low word is rebuilt so that the owner and the child get the translated command and not
    // the accelerator's ID. The high word keeps the notification, which OfferCommand unpacks again
    // for them.
    const WPARAM translated = MAKEWPARAM(static_cast<WORD>(id), static_cast<WORD>(notification));
    // The two results run opposite ways: OfferCommand answers true for a handled command, this
    // method false.
    return !OfferCommand(id, translated, control, hasArgument ? argument.GetText() : nullptr);
}

// An accelerator's id becomes its key's command with the key's argument; a pick of the editor's menu (no control,
// no argument) its item's command and argument.
void CQP_Window_S_Frame::TranslateCommand(int32_t notification, HWND control, int32_t& id, CQZ_String& argument,
                                          bool& hasArgument)
{
    if (notification == 0 && !control && !hasArgument) {
        TranslatePick(id, argument, hasArgument);
        return;
    }
    if (notification != 1)
        return;
    CQZ_VEditor* editor = GetEditor();
    // The incoming ID is the one the key was given in the accelerator table, not yet the command
    // the key runs. Without an editor or a matching key it is left unchanged.
    const CQZ_VCommandKey* key = editor ? editor->GetCommandKeys().FindByCommand(id) : nullptr;
    if (!key)
        return;
    id = key->GetCommandID();
    argument = key->GetArgument();
    // A key with an empty argument counts as having none, so the targets get null.
    hasArgument = !argument.IsEmpty();
}

// True means the command belonged to the edit control, not that it had an effect: a paste with an
// empty clipboard still ends the routing here.
bool CQP_Window_S_Frame::SendEditCommand(int32_t id)
{
    const EditCommand* command = FindEditCommand(id);
    if (!command)
        return false;
    HWND focus = GetFocus();
    // Select all is the only row whose message needs parameters: 0 and -1 span the whole text.
    if (command->mMessage == EM_SETSEL)
        QP_SendMessage(focus, EM_SETSEL, 0, -1);
    else
        QP_SendMessage(focus, command->mMessage, 0, 0);
    return true;
}

// System commands that reach the frame as commands act on the active MDI child, if any.
bool CQP_Window_S_Frame::OnSystemCommand(int32_t id)
{
    // Without an active child these commands do nothing but still count as handled, so they are
    // not offered to the editor or the application.
    HWND child = mMDIClient.GetActiveChild();
    switch (static_cast<WPARAM>(id)) {
    case SC_MINIMIZE:
        if (child)
            ShowWindow(child, SW_MINIMIZE);
        return true;
    case SC_CLOSE:
        // WM_CLOSE leaves the closing to the child's own window procedure, which may refuse it.
        if (child)
            QP_SendMessage(child, WM_CLOSE, 0, 0);
        return true;
    case SC_RESTORE:
    case SC_NEXTWINDOW:
    case SC_PREVWINDOW:
        if (child)
            QP_SendMessage(mMDIClient.GetWindow(), WM_MDIRESTORE, reinterpret_cast<WPARAM>(child), 0);
        return true;
    case SC_MAXIMIZE:
        QZ_DebugPrint(L"CQP_Window_S_Frame::OnCommand: SC_MAXIMIZE\n");
        return true;
    default:
        return false;
    }
}

// Window objects own others through CQP_Window pointers only.
CQP_Window* CQP_Window_S_Frame::GetFocusedOwner()
{
    CQP_Window* focused = QP_GetWindowObject(GetFocus());
    return focused ? static_cast<CQP_Window*>(focused->GetOwner()) : nullptr;
}

CQP_Window* CQP_Window_S_Frame::GetActiveChildObject()
{
    return QP_GetWindowObject(mMDIClient.GetActiveChild());
}

// True when one of them handled it: the focused window's owner, the active child, the editor, the application.
bool CQP_Window_S_Frame::OfferCommand(int32_t id, WPARAM wParam, HWND control, const wchar_t* argument)
{
    CQP_Window* owner = GetFocusedOwner();
    // The frame must not be offered the command as an owner, since its OnCommand would lead back
    // here without end. False from a window's OnCommand means handled, hence the negation.
    if (owner && owner != this && !owner->OnCommand(HIWORD(wParam), wParam, control, const_cast<wchar_t*>(argument)))
        return true;
    CQP_Window* child = GetActiveChildObject();
    // The child is passed over when it is also the focused window's owner, which has just
    // declined.
    if (child && child != owner && !child->OnCommand(HIWORD(wParam), wParam, control, const_cast<wchar_t*>(argument)))
        return true;
    CQZ_VCommandRecord record(CQZ_VCommandRecord::kShortcutTyped);
    record.mCommandID = id;
    if (argument) {
        // The argument travels in the label, and the flag tells the receiver to read it as an
        // argument.
        record.mLabel = argument;
        record.mArgumentFlags |= CQZ_VCommandRecord::kLabelIsArgument;
    }
    if (CQZ_VEditor* editor = GetEditor()) {
        // The record starts disabled, so DoCommand runs only if the update enabled it. The result
        // of UpdateCommand is ignored here; only the enabled state counts.
        record.SetEnabled(false);
        editor->UpdateCommand(record);
        if (record.IsEnabled() && editor->DoCommand(record))
            return true;
    }
    CQZ_VApplication* application = CQZ_VApplication::GetApplication();
    if (!application)
        return false;
    // The same record goes on to the application, so an enabled state left by the editor has to be
    // cleared before the second question.
    record.SetEnabled(false);
    application->UpdateCommand(record);
    return record.IsEnabled() && application->DoCommand(record);
}

CQP_Window_S_Frame::SCommandTargets CQP_Window_S_Frame::FindCommandTargets()
{
    SCommandTargets targets;
    targets.mFocus = GetFocus();
    targets.mEditFocused = QP_FocusIsEditControl();
    CQP_Window* focused = QP_GetWindowObject(targets.mFocus);
    CQP_Window* owner = focused ? static_cast<CQP_Window*>(focused->GetOwner()) : nullptr;
    // With the frame itself focused or owning the focus, no owner is recorded; otherwise
    // UpdateCommand would call itself.
    if (focused != this && owner != this)
        targets.moOwner = owner;
    targets.moChild = GetActiveChildObject();
    return targets;
}

// Passes may nest: only the outermost, going from depth 0 to 1, looks up the targets, and inner
// ones reuse them. The focus and the active child are taken as fixed until it ends.
CQP_Window_S_Frame::CUpdatePass::CUpdatePass(CQP_Window_S_Frame& frame) : mFrame(frame)
{
    if (mFrame.mPassDepth++ == 0)
        mFrame.mPassTargets = mFrame.FindCommandTargets();
}

CQP_Window_S_Frame::CUpdatePass::~CUpdatePass()
{
    // Clearing at depth 0 keeps window pointers from outliving the pass they were found for.
    if (--mFrame.mPassDepth == 0)
        mFrame.mPassTargets = SCommandTargets();
}

bool CQP_Window_S_Frame::UpdateCommand(CQZ_VCommandRecord& record)
{
    // Outside a pass the targets are looked up anew for this one record.
    const SCommandTargets targets = mPassDepth > 0 ? mPassTargets : FindCommandTargets();
    // Progress records skip the edit control and go on to the owner, the child, the editor and the
    // application.
    const bool editFocused = record.mReason != CQZ_VCommandRecord::kProgressChanged && targets.mEditFocused;
    const int32_t id = record.mCommandID;
    // The toolbars submenu is built from "ToolbarNames" when it first opens.
    if (id == kToolbarsMenuID && record.mMenuID == kToolbarsMenuID &&
        (record.mReason == CQZ_VCommandRecord::kToolbarCreated || record.mReason == CQZ_VCommandRecord::kMenuOpened)) {
        if (record.moMenu && !record.moMenu->HasFlags(CQZ_VMenu::kFilled))
            RebuildToolbarsMenu(*record.moMenu);
        return true;
    }
    switch (id) {
    case kStatusbarCommand:
        record.SetEnabled(true);
        record.SetChecked(IsStatusbarShown());
        return true;
    case kTileVerticallyCommand:
    case kTileHorizontallyCommand:
    case kCascadeCommand:
        record.SetEnabled(true);
        return true;
    default:
        break;
    }
    if (IsToolbarCommand(id)) {
        record.SetEnabled(true);
        // An empty label becomes null so that the name is found by the ID's position.
        // ToggleToolbar resolves names the same way, which keeps the check mark and the pick on
        // one toolbar.
        record.SetChecked(FindToolbar(ToolbarNameOf(id, record.mLabel.IsEmpty() ? nullptr : record.mLabel.GetText())) !=
                          nullptr);
        return true;
    }
    // The edit control comes before the other targets, as in OnCommand, so the state shown belongs
    // to the receiver that would act.
    if (editFocused && FindEditCommand(id)) {
        record.SetEnabled(EditControlCan(targets.mFocus, id));
        return true;
    }
    // The first target to answer true ends the search, in the same order in which OfferCommand
    // hands commands out.
    if (targets.moOwner && targets.moOwner->UpdateCommand(record))
        return true;
    if (targets.moChild && targets.moChild->UpdateCommand(record))
        return true;
    if (CQZ_VEditor* editor = GetEditor(); editor && editor->UpdateCommand(record))
        return true;
    CQZ_VApplication* application = CQZ_VApplication::GetApplication();
    return application && application->UpdateCommand(record);
}
