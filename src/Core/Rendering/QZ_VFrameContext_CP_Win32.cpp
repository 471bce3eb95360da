// The frame context's device: the screen device, the current font selected into it, conversions through its mapping.
#include "QZ_VFrameContext.h"

#include <cmath>

#include "QP_APIShim.h"
#include "QP_GDIGuards.h"
#include "QZ_CSSUnits.h"
#include "QZ_VFont.h"
#include "QZ_VParsedFormats.h"

namespace {

int RoundToUnit(float value)
{
    return static_cast<int>(std::floor(value + 0.5f));
}

// A device without a mapping (or none at all) leaves the point as it is.
POINT LogicalToDevice(HDC dc, POINT point)
{
    if (dc)
        LPtoDP(dc, &point, 1);
    return point;
}

POINT DeviceToLogical(HDC dc, POINT point)
{
    if (dc)
        DPtoLP(dc, &point, 1);
    return point;
}

} // namespace

// Measuring needs the screen's resolution and fonts, not the screen: a font selected into the "DISPLAY"
// device also sets up the display driver's rendering of it, a round of calls to the window system on every
// selection, which a layout makes by the thousand. A memory device measures the same and draws nothing.
HDC__* QZ_CreateScreenDC()
{
    HDC dc = CreateCompatibleDC(nullptr);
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

void CQZ_VFrameContext::TakeDC(HDC__* dc)
{
    ReleaseFontSelection();
    if (mOwnsDC && mDC && mDC != dc)
        DeleteDC(mDC);
    mDC = dc;
    mOwnsDC = dc != nullptr;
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

int32_t CQZ_VFrameContext::LogicalToDeviceX(float length) const
{
    return LogicalToDevice(mDC, POINT{RoundToUnit(mScaleX * length), 0}).x;
}

int32_t CQZ_VFrameContext::LogicalToDeviceY(float length) const
{
    return LogicalToDevice(mDC, POINT{0, RoundToUnit(mScaleY * length)}).y;
}

int32_t CQZ_VFrameContext::DeviceToLogicalX(float length) const
{
    return DeviceToLogical(mDC, POINT{RoundToUnit(length), 0}).x;
}

int32_t CQZ_VFrameContext::DeviceToLogicalY(float length) const
{
    return DeviceToLogical(mDC, POINT{0, RoundToUnit(length)}).y;
}

int32_t CQZ_VFrameContext::LogicalToDeviceUnscaledX(float length) const
{
    return LogicalToDevice(mDC, POINT{RoundToUnit(length), 0}).x;
}

// The last font stays selected when the stack empties, and selecting the selected font again does nothing:
// runs mostly share their fonts, and under Wine every font selection is a costly round. A push or pop only
// notes the font, and the device gets it when the device is handed out (GetDC): layout measures most
// characters from the fonts' own tables and never asks for the device, while a line filler pushes and pops a
// font at every style run. The device gets its own font back when the context lets it go.
void CQZ_VFrameContext::SelectCurrentFont()
{
    if (!mDC) {
        ReleaseFontSelection();
        return;
    }
    if (mCurrentFont)
        moPendingFont = mCurrentFont;
}

void CQZ_VFrameContext::SelectPendingFont() const
{
    HFONT font = moPendingFont->GetHandle();
    moPendingFont = nullptr;
    if (!font || font == mSelectedFont)
        return;
    if (!moFontSelection)
        moFontSelection = new CQP_SelectObjectGuard(mDC, font);
    else
        moFontSelection->Select(font);
    mSelectedFont = font;
}

void CQZ_VFrameContext::ReleaseFontSelection()
{
    delete moFontSelection;
    moFontSelection = nullptr;
    mSelectedFont = nullptr;
    moPendingFont = nullptr;
}
