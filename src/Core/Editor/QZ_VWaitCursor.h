// CQZ_VWaitCursor: the hourglass for long work on the user-interface thread, and the idle tick that puts the right cursor back.
//
// Two process-wide counts, used on the user-interface thread only: how many wait scopes are open, and whether the
// wait cursor was set and not yet taken back. The cursor is set through one setter, which tests replace.
#pragma once

#include <cstdint>

// Shows the wait cursor from its construction until the outermost scope ends.
class CQZ_VWaitCursor
{
public:
    CQZ_VWaitCursor();
    ~CQZ_VWaitCursor();
    CQZ_VWaitCursor(const CQZ_VWaitCursor&) = delete;
    CQZ_VWaitCursor& operator=(const CQZ_VWaitCursor&) = delete;
};

// Opens a wait scope: the wait cursor unless it is shown already.
void QZ_BeginWaitCursor();
// The wait cursor without a scope; the next idle tick takes it back.
void QZ_ShowWaitCursor();
// The idle tick's: the wait cursor again while a scope is open, else the arrow once after a wait.
void QZ_RestoreCursor();
// Open wait scopes: a window answers the system's cursor question with the wait cursor while above 0.
int32_t QZ_GetWaitCursorCount();
bool QZ_IsWaitCursorShown();

enum class EQZ_Cursor
{
    kArrow,
    kWait,
};
// Sets a system cursor; the setter given replaces the system's, null puts it back; answers the previous.
using QZ_CursorSetter = void (*)(EQZ_Cursor cursor);
QZ_CursorSetter QZ_SetCursorSetter(QZ_CursorSetter setter);
// The system's own setter (QZ_VWaitCursor_CP_Win32.cpp).
void QZ_SetSystemCursor(EQZ_Cursor cursor);
