// CQZ_VPane: invalidating a pane's window through its window object, which only this layer knows.
#include "QZ_VPane.h"

#include "QP_Window.h"

void CQZ_VPane::Invalidate()
{
    if (CQP_Window* window = QP_GetWindowObject(GetHWND()))
        window->Invalidate();
}
