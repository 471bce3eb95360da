// The measuring context's screen device context.
#include "QZ_VFrameContext.h"

#include "QP_APIShim.h"
#include "QZ_CSSUnits.h"

// The screen's "DISPLAY" device, mapped one device unit per logical unit.
HDC__* QZ_CreateScreenDC()
{
    HDC dc = QP_CreateDC(L"DISPLAY", nullptr, nullptr, nullptr);
    if (!dc)
        return nullptr;
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowExtEx(dc, 100, 100, nullptr);
    SetViewportExtEx(dc, 100, 100, nullptr);
    SetViewportOrgEx(dc, 0, 0, nullptr);
    return dc;
}

CQZ_VFrameContext::~CQZ_VFrameContext()
{
    if (mOwnsDC && mDC)
        DeleteDC(mDC);
}

void CQZ_VFrameContext::CreateDisplayDC()
{
    mDC = QZ_CreateScreenDC();
    mOwnsDC = false;
    mScaleX = mScaleY = static_cast<float>(QZ_GetPixel2PointFactor());
}

void CQZ_VFrameContext::DeleteDisplayDC()
{
    if (mDC)
        DeleteDC(mDC);
    mDC = nullptr;
}
