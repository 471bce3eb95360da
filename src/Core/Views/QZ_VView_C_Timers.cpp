// CQZ_VView: the view's tick (the mouse repeat while the button is held).
#include "QZ_VView.h"

#include "QZ_Clock.h"
#include "QZ_SettingsKeys.h"
#include "QZ_SettingsStore.h"

namespace {

constexpr int32_t kDefaultRepeatDelay = 300;
constexpr int32_t kDefaultRepeatInterval = 100;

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
