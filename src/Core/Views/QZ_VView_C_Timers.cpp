// CQZ_VView: the view's tick (the mouse repeat while the button is held) and the layout grid.
#include "QZ_VView.h"

#include <cmath>

#include "QZ_CSSUnits.h"
#include "QZ_CSSValue.h"
#include "QZ_Clock.h"
#include "QZ_SettingsKeys.h"
#include "QZ_SettingsStore.h"

namespace {

constexpr int32_t kDefaultRepeatDelay = 300;
constexpr int32_t kDefaultRepeatInterval = 100;
constexpr wchar_t kDefaultGridSize[] = L"5px";

// A setting that is read once for the process, with its default when it is absent.
int32_t ReadIntSetting(const wchar_t* key, int32_t fallback)
{
    return QZ_GetSettingsStore().Lookup(key) ? QZ_GetIntSetting(key) : fallback;
}

int32_t GetRepeatDelay()
{
    static const int32_t delay = ReadIntSetting(kQZ_KeyMouseDownTimerStartDelay, kDefaultRepeatDelay);
    return delay;
}

int32_t GetRepeatInterval()
{
    static const int32_t interval = ReadIntSetting(kQZ_KeyMouseDownTimerFrequency, kDefaultRepeatInterval);
    return interval;
}

float GridSizeInPoints(const wchar_t* key)
{
    const wchar_t* text = QZ_GetStringSetting(key);
    CQZ_CSSValue value(text ? text : kDefaultGridSize);
    return QZ_ConvertToPoints(value.GetNumber(), value.GetType());
}

float RoundHalfUp(float value)
{
    return std::floor(value + 0.5f);
}

// Moves the coordinate to the nearer grid line by a whole number, keeping its fraction; a
// remainder of half a cell moves it up.
float SnapCoordinate(float value, float cell)
{
    const auto grid = static_cast<int32_t>(RoundHalfUp(cell));
    if (grid == 0)
        return value;
    const int32_t remainder = static_cast<int32_t>(RoundHalfUp(value)) % grid;
    return grid / 2.0f > remainder ? value - remainder : value + (grid - remainder);
}

} // namespace

void CQZ_VView::OnTick()
{
    if (!(mMouseState & kButtonHeld))
        return;
    const uint64_t now = QZ_GetTickTime();
    if (static_cast<int64_t>(now - mNextMouseRepeat) >= GetRepeatInterval()) {
        MouseTimer();
        mNextMouseRepeat = now;
    }
}

void CQZ_VView::StartMouseRepeat()
{
    mNextMouseRepeat = QZ_GetTickTime() + static_cast<uint64_t>(GetRepeatDelay());
}

void CQZ_VView::GetLayoutGrid(float& width, float& height) const
{
    width = GridSizeInPoints(kQZ_KeyLayoutGridWidth);
    height = GridSizeInPoints(kQZ_KeyLayoutGridHeight);
}

void CQZ_VView::SnapToGrid(CQZ_Point& point) const
{
    if (!QZ_GetBoolSetting(kQZ_KeyUseLayoutGrid))
        return;
    float width = 0.0f;
    float height = 0.0f;
    GetLayoutGrid(width, height);
    point = CQZ_Point(SnapCoordinate(point.GetX(), width), SnapCoordinate(point.GetY(), height));
}
