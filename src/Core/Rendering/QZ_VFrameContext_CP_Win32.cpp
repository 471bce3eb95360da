// The measuring context's devices: the screen device, and the current font selected into the device.
#include "QZ_VFrameContext.h"

#include "QP_APIShim.h"
#include "QP_GDIGuards.h"
#include "QZ_CSSUnits.h"
#include "QZ_VFont.h"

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
    ReleaseFontSelection();
    if (mOwnsDC && mDC)
        DeleteDC(mDC);
}

void CQZ_VFrameContext::UseDC(HDC__* dc)
{
    ReleaseFontSelection();
    mDC = dc;
    mOwnsDC = false;
}

void CQZ_VFrameContext::CreateDisplayDC()
{
    ReleaseFontSelection();
    mDC = QZ_CreateScreenDC();
    mOwnsDC = false;
    mScaleX = mScaleY = static_cast<float>(QZ_GetPixel2PointFactor());
}

void CQZ_VFrameContext::DeleteDisplayDC()
{
    ReleaseFontSelection();
    if (mDC)
        DeleteDC(mDC);
    mDC = nullptr;
}

void CQZ_VFrameContext::SelectCurrentFont()
{
    HFONT font = mDC && mCurrentFont ? mCurrentFont->GetHandle() : nullptr;
    if (!font)
        ReleaseFontSelection();
    else if (moFontSelection)
        moFontSelection->Select(font);
    else
        moFontSelection = new CQP_SelectObjectGuard(mDC, font);
}

void CQZ_VFrameContext::ReleaseFontSelection()
{
    delete moFontSelection;
    moFontSelection = nullptr;
}
