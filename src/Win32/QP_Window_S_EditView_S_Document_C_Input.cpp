// CQP_Window_S_EditView_S_Document: the mouse with capture and the pointer's shape without it, activation clicks, keys, characters and focus, each as the view's input event.
#include "QP_Window_S_EditView_S_Document.h"

#include "QP_Window_S_EditFrame.h"
#include "QZ_InputEvents.h"
#include "QZ_KeyCodes.h"
#include "QZ_VApplication.h"
#include "QZ_VCommandKey.h"
#include "QZ_VCommandRecord.h"
#include "QZ_VEditor_S_Document.h"
#include "QZ_VPane_S_Source.h"
#include "QZ_VView_S_Editor.h"

namespace {

CQP_Window_S_EditView_S_Document::KeyStateReader gKeyStateReader = GetKeyState;

// The extended-key flag of a key message's data (the high word of its lParam): the keypad's Enter rather than
// the main Return.
constexpr int32_t kExtendedKey = KF_EXTENDED;
// Keys below this one (the control keys) never run an embedded window's shortcuts.
constexpr WPARAM kFirstShortcutKey = 0x20;

bool IsDown(int virtualKey)
{
    return gKeyStateReader(virtualKey) < 0;
}

} // namespace

CQP_Window_S_EditView_S_Document::KeyStateReader CQP_Window_S_EditView_S_Document::SetKeyStateReader(
    KeyStateReader reader)
{
    const KeyStateReader previous = gKeyStateReader;
    gKeyStateReader = reader ? reader : GetKeyState;
    return previous;
}

uint8_t CQP_Window_S_EditView_S_Document::ReadKeyFlags()
{
    return static_cast<uint8_t>((IsDown(VK_SHIFT) ? CQZ_VEvent::kShift : 0) |
                                (IsDown(VK_CONTROL) ? CQZ_VEvent::kControl : 0));
}

// ---- Mouse ----

void CQP_Window_S_EditView_S_Document::PlaceMouseEvent(CQZ_VEvent& event, int32_t x, int32_t y, WPARAM keys)
{
    event.SetTarget(moView);
    event.SetPosition(ClientToDocument(static_cast<float>(x), static_cast<float>(y)));
    POINT screen = {x, y};
    ClientToScreen(GetWindow(), &screen);
    event.SetScreenPosition(CQZ_Point(static_cast<float>(screen.x), static_cast<float>(screen.y)));
    event.SetMouseModifiers(static_cast<uint32_t>(keys & 0xFFFF));
}

// Unapplied source changes that were applied, or a focus that came from another frame window or another
// top-level window, make the click only a focus change.
bool CQP_Window_S_EditView_S_Document::TakeFocusForClick()
{
    HWND focus = GetFocus();
    if (focus == GetWindow())
        return false;
    CQZ_VEditor_S_Document* editor = GetEditor();
    CQZ_VPane_S_Source* source = editor ? editor->FindSourcePane() : nullptr;
    if (source && source->AskApplyChanges(false) != 0) {
        ::SetFocus(GetWindow());
        return true;
    }
    HWND frame = GetFrame() ? GetFrame()->GetWindow() : nullptr;
    const bool otherTopLevel = !focus || GetAncestor(focus, GA_ROOT) != GetAncestor(GetWindow(), GA_ROOT);
    const bool otherInFrame =
        focus && frame && (focus == frame || IsChild(frame, focus)) && !IsChild(GetWindow(), focus);
    ::SetFocus(GetWindow());
    return otherTopLevel || otherInFrame;
}

void CQP_Window_S_EditView_S_Document::OnLButtonDown(WPARAM keys, int32_t x, int32_t y)
{
    if (!moView || TakeFocusForClick())
        return;
    SetCapture(GetWindow());
    SetViewFlags(kCaptured, true);
    CQZ_VEvent_S_LeftMouseDown event;
    PlaceMouseEvent(event, x, y, keys);
    moView->MouseDown(event);
}

// Without the button the pointer's shape follows the view's zones; the leave watch tells the view when the
// pointer went elsewhere, where other windows set their own cursors.
void CQP_Window_S_EditView_S_Document::OnMouseMove(WPARAM keys, int32_t x, int32_t y)
{
    if (!moView)
        return;
    if (!HasViewFlags(kCaptured)) {
        StartMouseLeaveTimer();
        moView->UpdateMouseCursor(ClientToDocument(static_cast<float>(x), static_cast<float>(y)));
        return;
    }
    CQZ_VEvent_S_LeftMouseMove event;
    PlaceMouseEvent(event, x, y, keys);
    moView->MouseMove(event);
}

void CQP_Window_S_EditView_S_Document::OnMouseLeave()
{
    if (moView)
        moView->ForgetCurrentCursorZone();
}

void CQP_Window_S_EditView_S_Document::OnLButtonUp(WPARAM keys, int32_t x, int32_t y)
{
    if (!moView || !HasViewFlags(kCaptured))
        return;
    // Cleared first: letting the capture go is not another window taking it.
    SetViewFlags(kCaptured, false);
    ReleaseCapture();
    CQZ_VEvent_S_LeftMouseUp event;
    PlaceMouseEvent(event, x, y, keys);
    moView->MouseUp(event);
}

// Another window took the mouse before the release (a menu or a dialog opening): the release will go there, so
// the view's gesture ends now.
void CQP_Window_S_EditView_S_Document::OnCaptureChanged(HWND gaining)
{
    if (gaining == GetWindow() || !HasViewFlags(kCaptured)) {
        MarkUnhandled();
        return;
    }
    SetViewFlags(kCaptured, false);
    if (moView)
        moView->CancelMouseGesture();
}

void CQP_Window_S_EditView_S_Document::OnRButtonDown(WPARAM, int32_t, int32_t)
{
    ::SetFocus(GetWindow());
}

void CQP_Window_S_EditView_S_Document::OnRButtonUp(WPARAM, int32_t x, int32_t y)
{
    if (!moView)
        return;
    POINT screen = {x, y};
    ClientToScreen(GetWindow(), &screen);
    moView->ShowContextMenu(ClientToDocument(static_cast<float>(x), static_cast<float>(y)),
                            CQZ_Point(static_cast<float>(screen.x), static_cast<float>(screen.y)));
}

// ---- Keys and characters ----

bool CQP_Window_S_EditView_S_Document::RunEmbeddedShortcut(WPARAM virtualKey)
{
    CQZ_VEditor_S_Document* editor = GetEditor();
    if (!editor)
        return false;
    const uint8_t flags = ReadKeyFlags();
    const CQZ_VCommandKey* key = editor->GetCommandKeys().FindByKey(
        static_cast<wchar_t>(virtualKey), 0, (flags & CQZ_VEvent::kControl) != 0, (flags & CQZ_VEvent::kShift) != 0,
        false);
    if (!key)
        return false;
    CQZ_String argument(key->GetArgument());
    void* data = argument.IsEmpty() ? nullptr : const_cast<wchar_t*>(argument.GetText());
    if (!OnCommand(0, static_cast<WPARAM>(key->GetCommandID()), nullptr, data))
        return true;
    CQZ_VCommandRecord record(CQZ_VCommandRecord::kShortcutTyped);
    record.mCommandID = key->GetCommandID();
    record.mLabel = argument;
    record.mArgumentFlags = argument.IsEmpty() ? 0 : CQZ_VCommandRecord::kLabelIsArgument;
    record.SetEnabled(false);
    editor->UpdateCommand(record);
    if (record.IsEnabled())
        editor->DoCommand(record);
    return true;
}

void CQP_Window_S_EditView_S_Document::OnKeyDown(WPARAM virtualKey, int32_t repeatCount, int32_t keyData)
{
    if (!moView) {
        MarkUnhandled();
        return;
    }
    const uint8_t flags = ReadKeyFlags();
    if (IsEmbedded() && virtualKey >= kFirstShortcutKey && flags && RunEmbeddedShortcut(virtualKey))
        return;
    const int32_t keyCode = QZ_GetKeyCode(static_cast<uint32_t>(virtualKey), (keyData & kExtendedKey) != 0);
    if (keyCode == kQZ_KeyNone) {
        MarkUnhandled();
        return;
    }
    CQZ_VEvent_S_KeyDown event;
    event.SetTarget(moView);
    event.SetKeyCode(keyCode);
    event.SetRepeatCount(repeatCount);
    event.SetFlag(CQZ_VEvent::kShift, (flags & CQZ_VEvent::kShift) != 0);
    event.SetFlag(CQZ_VEvent::kControl, (flags & CQZ_VEvent::kControl) != 0);
    moView->KeyDown(event);
}

void CQP_Window_S_EditView_S_Document::OnChar(WPARAM character, int32_t repeatCount, int32_t)
{
    if (!moView) {
        MarkUnhandled();
        return;
    }
    if (!QZ_IsCharacterEventCode(static_cast<uint32_t>(character)))
        return;
    CQZ_VEvent_S_Character event;
    event.SetTarget(moView);
    event.SetCharacter(static_cast<int32_t>(character));
    event.SetRepeatCount(repeatCount);
    moView->Character(event);
}

// ---- Focus ----

void CQP_Window_S_EditView_S_Document::OnSetFocus(HWND)
{
    if (GetFrame())
        GetFrame()->SetActiveView(this);
    SyncHorizontalScrollBar();
    if (moView)
        moView->OnFocusIn();
}

void CQP_Window_S_EditView_S_Document::OnKillFocus(HWND)
{
    if (moView)
        moView->OnFocusOut();
}
