// CQZ_DPanel_S_EnterScale: the least form of the "Enter Scale" dialog.
#include "QZ_DPanel_S_EnterScale.h"

bool CQZ_DPanel_S_EnterScale::DoModal(HWND__*)
{
    return false;
}
