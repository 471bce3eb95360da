// The plain UI delegate's Windows part: the system beep.
#include "QP_Windows.h"

#include "QZ_UIDelegate.h"

void CQZ_UIDelegate::Beep()
{
    MessageBeep(0xFFFFFFFF);
}
