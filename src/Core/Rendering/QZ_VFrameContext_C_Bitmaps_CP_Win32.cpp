// The frame context's bitmap sizes, read from the program's bitmap resources.
#include "QZ_VFrameContext.h"

#include "QP_APIShim.h"
#include "QP_Application.h"
#include "QZ_CSSUnits.h"

void CQZ_VFrameContext::GetBitmapSize(int32_t resource, CQZ_Point& size) const
{
    HBITMAP bitmap = QP_LoadBitmap(CQP_Application::GetInstance(), MAKEINTRESOURCEW(resource));
    if (!bitmap)
        return;
    BITMAP record = {};
    if (QP_GetObject(bitmap, sizeof record, &record))
        size = CQZ_Point(QZ_PixelsToPoints(static_cast<float>(record.bmWidth)),
                         QZ_PixelsToPoints(static_cast<float>(record.bmHeight)));
    DeleteObject(bitmap);
}
