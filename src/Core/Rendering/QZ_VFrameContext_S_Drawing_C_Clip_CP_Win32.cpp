// The drawing context's device clip: a region made from the clip rectangle, the device's own clip put back at the end.
#include "QZ_VFrameContext_S_Drawing.h"

#include <cmath>

#include "QP_Windows.h"
#include "QZ_DebugPrint.h"

namespace {

int RoundHalfUp(double value)
{
    double limit = CQZ_VFrameContext_S_Drawing::kDeviceLimit;
    return static_cast<int>(std::fmax(-limit, std::fmin(limit, std::floor(value + 0.5))));
}

} // namespace

void CQZ_VFrameContext_S_Drawing::ReleaseClip()
{
    ClearClip();
    if (moDeviceClip)
        DeleteObject(moDeviceClip);
    moDeviceClip = nullptr;
    mDeviceClipSaved = false;
}

void CQZ_VFrameContext_S_Drawing::SetClip()
{
    HDC dc = GetDC();
    if (!dc)
        return;
    const CQZ_Rect& clip = GetClipRect();
    if (clip.IsEmpty() && !IsClipHidingAll()) {
        ClearClip();
        return;
    }
    if (!mDeviceClipSaved) {
        // The region of a device that had none is null, so ClearClip removes the clip again.
        moDeviceClip = CreateRectRgn(0, 0, 0, 0);
        if (moDeviceClip && GetClipRgn(dc, moDeviceClip) != 1) {
            DeleteObject(moDeviceClip);
            moDeviceClip = nullptr;
        }
        mDeviceClipSaved = true;
    }
    POINT corners[2] = {{RoundHalfUp(static_cast<double>(clip.GetX()) * GetScaleX()),
                         RoundHalfUp(static_cast<double>(clip.GetY()) * GetScaleY())},
                        {RoundHalfUp(static_cast<double>(clip.GetRight()) * GetScaleX()),
                         RoundHalfUp(static_cast<double>(clip.GetBottom()) * GetScaleY())}};
    LPtoDP(dc, corners, 2);
    if (IsClipHidingAll())
        corners[1] = corners[0];
    HRGN region = CreateRectRgn(corners[0].x, corners[0].y, corners[1].x, corners[1].y);
    if (!region || SelectClipRgn(dc, region) == ERROR)
        QZ_DebugPrint(L"SelectClipRgn failed for the clip (%d, %d, %d, %d)\n", static_cast<int>(corners[0].x),
                      static_cast<int>(corners[0].y), static_cast<int>(corners[1].x), static_cast<int>(corners[1].y));
    if (moClipRegion)
        DeleteObject(moClipRegion);
    moClipRegion = region;
}

void CQZ_VFrameContext_S_Drawing::ClearClip()
{
    if (!moClipRegion)
        return;
    if (HDC dc = GetDC())
        SelectClipRgn(dc, moDeviceClip);
    DeleteObject(moClipRegion);
    moClipRegion = nullptr;
}
