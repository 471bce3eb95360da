// The platform's double-click time for the click counter.
#include "QZ_VClickCounter.h"

#include "QP_Windows.h"

uint32_t QZ_GetDoubleClickTime()
{
    return GetDoubleClickTime();
}
