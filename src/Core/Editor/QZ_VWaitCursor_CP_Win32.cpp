// The wait cursor's Windows part: the system's wait and arrow cursors.
#include "QP_APIShim.h"
#include "QZ_VWaitCursor.h"

void QZ_SetSystemCursor(EQZ_Cursor cursor)
{
    SetCursor(QP_LoadCursor(nullptr, cursor == EQZ_Cursor::kWait ? IDC_WAIT : IDC_ARROW));
}
