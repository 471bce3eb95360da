// The wait cursor's scopes and counts, and the idle tick's restore.
#include "QZ_VWaitCursor.h"

namespace {

int32_t gWaitCount = 0;
bool gWaitShown = false;
QZ_CursorSetter gSetter = QZ_SetSystemCursor;

void ShowWait()
{
    gWaitShown = true;
    gSetter(EQZ_Cursor::kWait);
}

} // namespace

CQZ_VWaitCursor::CQZ_VWaitCursor()
{
    QZ_BeginWaitCursor();
}

// The shown mark stays until the next idle tick, which finds nothing left to do but clear it.
CQZ_VWaitCursor::~CQZ_VWaitCursor()
{
    if (--gWaitCount == 0 && gWaitShown)
        gSetter(EQZ_Cursor::kArrow);
}

void QZ_BeginWaitCursor()
{
    ++gWaitCount;
    if (!gWaitShown)
        ShowWait();
}

void QZ_ShowWaitCursor()
{
    if (!gWaitShown)
        ShowWait();
}

// Windows may have set another cursor since the last tick; this puts the right one back.
void QZ_RestoreCursor()
{
    if (gWaitCount > 0) {
        gSetter(EQZ_Cursor::kWait);
    } else if (gWaitShown) {
        gWaitShown = false;
        gSetter(EQZ_Cursor::kArrow);
    }
}

int32_t QZ_GetWaitCursorCount()
{
    return gWaitCount;
}

bool QZ_IsWaitCursorShown()
{
    return gWaitShown;
}

QZ_CursorSetter QZ_SetCursorSetter(QZ_CursorSetter setter)
{
    QZ_CursorSetter previous = gSetter;
    gSetter = setter ? setter : QZ_SetSystemCursor;
    return previous;
}
