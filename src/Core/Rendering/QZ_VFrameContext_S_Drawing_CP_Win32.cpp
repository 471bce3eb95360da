// The drawing context's GDI part: a pen of the colour for each line and arc.
#include "QZ_VFrameContext_S_Drawing.h"

#include <cmath>

#include "QP_GDIGuards.h"
#include "QZ_Color.h"

namespace {

int RoundToDevice(float value)
{
    return static_cast<int>(std::lround(value));
}

// The pen made for one drawing call.
struct CPen
{
    explicit CPen(HPEN pen) : mHandle(pen) {}
    ~CPen()
    {
        if (mHandle)
            DeleteObject(mHandle);
    }
    CPen(const CPen&) = delete;
    CPen& operator=(const CPen&) = delete;

    HPEN mHandle;
};

// A pen of the colour, selected for the length of one drawing call: the old pen goes back before
// this one is deleted (members end in reverse order).
class CPenHold
{
public:
    CPenHold(HDC dc, const CQZ_Color& color, int32_t lineStyle, int32_t lineWidth)
        : mPen(CreatePen(lineStyle, lineWidth, color.ToColorRef())), mSelected(dc, mPen.mHandle)
    {
    }

private:
    CPen mPen;
    CQP_SelectObjectGuard mSelected;
};

} // namespace

void CQZ_VFrameContext_S_Drawing::DrawLine(float x1, float y1, float x2, float y2, const CQZ_Color& color,
                                           int32_t lineStyle, int32_t lineWidth)
{
    HDC dc = GetDC();
    if (!dc)
        return;
    CPenHold pen(dc, color, lineStyle, lineWidth);
    MoveToEx(dc, RoundToDevice(x1), RoundToDevice(y1), nullptr);
    LineTo(dc, RoundToDevice(x2), RoundToDevice(y2));
}

// AngleArc draws a line from the current position to the arc's start: begin there.
void CQZ_VFrameContext_S_Drawing::DrawArc(float centerX, float centerY, float radius, float startAngle,
                                          float sweepAngle, int32_t lineWidth, const CQZ_Color& color,
                                          int32_t lineStyle)
{
    HDC dc = GetDC();
    if (!dc || radius < 0)
        return;
    CPenHold pen(dc, color, lineStyle, lineWidth);
    const double radians = startAngle * 3.14159265358979323846 / 180.0;
    MoveToEx(dc, RoundToDevice(centerX + radius * static_cast<float>(std::cos(radians))),
             RoundToDevice(centerY - radius * static_cast<float>(std::sin(radians))), nullptr);
    AngleArc(dc, RoundToDevice(centerX), RoundToDevice(centerY), static_cast<DWORD>(RoundToDevice(radius)),
             startAngle, sweepAngle);
}
