// CQZ_LayoutUpdate: the dirty rectangle of a layout update.
#include "QZ_LayoutUpdate.h"

void CQZ_LayoutUpdate::AddDirtyRect(const CQZ_Rect& rect)
{
    if (rect.IsEmpty())
        return;
    if (mDirtyRect.IsEmpty())
        mDirtyRect = rect;
    else
        mDirtyRect.Union(rect);
}
