// The program's private window messages, the command code of a deferred selection change and the two registered message names.
#pragma once

#include "QP_Windows.h"

enum : UINT
{
    // Posted to the user-interface thread, without a window: run one event of the CQZ_VThread in lParam; with
    // milliseconds in wParam, once they have passed (its next event waits for a deadline).
    QP_MSG_PUMP_EVENT = 20001,
    // To the parent of an embedded frame: adopt the frame window in wParam; and forget it.
    QP_MSG_ATTACH_EMBEDDED = 20002,
    QP_MSG_DETACH_EMBEDDED = 20003,
    // To the active main frame: refresh the toolbar states (wParam 1 after a mouse button release, 2 after a key).
    QP_MSG_UPDATE_TOOLBARS = 20004,
    // From an activated child frame to its main frame: refresh the menu states.
    QP_MSG_UPDATE_MENUS = 20005,
    // A command with the id in the low word and the notification code in the high word of wParam, and data in lParam.
    QP_MSG_COMMAND = 20006,
    // From a toolbar field to its toolbar: the field's text was committed (lParam the field's window).
    QP_MSG_FIELD_COMMITTED = 20007,
    // Posted by a panel to itself at its first paint.
    QP_MSG_PANEL_PAINTED = 20008,
};

// Reasons of QP_MSG_UPDATE_TOOLBARS.
enum : WPARAM
{
    kQP_AfterMouseRelease = 1,
    kQP_AfterKeyRelease = 2,
};

// The notification code of a WM_COMMAND without a control: a panel's deferred selection change.
constexpr WORD kQP_DeferredSelectionChange = 20000;

// Every program window answers this message with its object.
inline constexpr wchar_t kQP_WindowObjectMessageName[] = L"Brelloc_QP_Window";
// Asks a frame to lay its document out after a resize.
inline constexpr wchar_t kQP_AfterResizeMessageName[] = L"BC_AFTER_RESIZE";
