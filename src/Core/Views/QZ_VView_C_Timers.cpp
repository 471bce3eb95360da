// CQZ_VView: the view's tick: the mouse repeat, the caret blink and, in browser mode, blinking text and animated pictures.
//
// The editor's idle work sends the tick about ten times a second to every view, so each step first compares
// moments of the monotonic clock and flags and does nothing until its interval has passed.
#include "QZ_VView.h"

#include <atomic>

#include "QZ_Clock.h"
#include "QZ_DocumentContext.h"
#include "QZ_SettingsKeys.h"
#include "QZ_SettingsStore.h"
#include "QZ_VEditor_S_Document.h"
#include "QZ_VFrameContext_S_Update.h"
#include "QZ_VLayout.h"
#include "QZ_VThread.h"
#include "QZ_VThreadLock.h"

namespace {

struct STimerSetting
{
    const wchar_t* mKey;
    int32_t mFallback; // for an absent value, or one of 0 or less
};

const STimerSetting kTimerSettings[CQZ_VView::kTimerSettingCount] = {
    {kQZ_KeyCaretFrequency, 700},
    {kQZ_KeyBlinkFrequency, 700},
    {kQZ_KeyAnimationFrequency, 500},
    {kQZ_KeyMouseDownTimerStartDelay, 300},
    {kQZ_KeyMouseDownTimerFrequency, 100},
};

// Each value read once for the process; 0 stands for not read yet (every value read is above 0).
std::atomic<int32_t> gTimerValues[CQZ_VView::kTimerSettingCount];

} // namespace

int32_t CQZ_VView::GetTimerSetting(TimerSetting setting)
{
    std::atomic<int32_t>& held = gTimerValues[setting];
    int32_t value = held.load();
    if (value == 0) {
        value = QZ_GetIntSetting(kTimerSettings[setting].mKey);
        if (value <= 0)
            value = kTimerSettings[setting].mFallback;
        held.store(value);
    }
    return value;
}

void CQZ_VView::ForgetTimerSettings()
{
    for (std::atomic<int32_t>& held : gTimerValues)
        held.store(0);
}

// ---- The tick ----

void CQZ_VView::OnTick()
{
    const uint64_t now = QZ_GetTickTime();
    if (mMouseState & kButtonHeld) {
        if (static_cast<int64_t>(now - mNextMouseRepeat) >= GetTimerSetting(kMouseRepeatInterval)) {
            MouseTimer();
            mNextMouseRepeat = now;
        }
        return;
    }
    if (IsGestureBlockingTicks())
        return;
    if (IsInteractive() && !IsBrowserMode() && HasFocus() && mCaretBlinkEnabled &&
        now - mLastCaretBlink >= static_cast<uint64_t>(GetTimerSetting(kCaretFrequency))) {
        BlinkCaret();
        mLastCaretBlink = now;
    }
    if (IsBrowserMode()) {
        BlinkText();
        StepAnimations();
    }
}

// A resize, a column edge drag, or a move while an object flashes; a row edge drag lets the tick run.
bool CQZ_VView::IsGestureBlockingTicks() const
{
    const bool resizing = (mDragState & kResizing) != 0;
    const bool moving = (mDragState & kMoving) != 0 && !resizing;
    return resizing || mColumnDrag || (moving && mFlashLevel != 0);
}

void CQZ_VView::StartMouseRepeat()
{
    mNextMouseRepeat = QZ_GetTickTime() + static_cast<uint64_t>(GetTimerSetting(kMouseRepeatDelay));
}

// ---- The caret ----

void CQZ_VView::BlinkCaret()
{
    CQZ_DocumentContext context(GetThread(), GetUIDelegate());
    if (mDragState != 0 || mColumnDrag || !HasFocus() || !moSelection.IsCollapsed())
        return;
    if (moCaretHighlight.HasState(CQZ_VHighlight::kShown)) {
        HideHighlight(moCaretHighlight);
        return;
    }
    CollectCaretIfStale();
    ShowHighlight(moCaretHighlight, true);
}

// The caret stays visible a full interval from now.
void CQZ_VView::ShowCaretNow()
{
    mLastCaretBlink = QZ_GetTickTime();
    if (!HasFocus() || !moSelection.IsCollapsed() || moCaretHighlight.HasState(CQZ_VHighlight::kShown))
        return;
    CollectCaretIfStale();
    ShowHighlight(moCaretHighlight, true);
}

void CQZ_VView::SetCaretBlinking(bool on)
{
    ShowCaretNow();
    mCaretBlinkEnabled = on;
}

// ---- Blinking text and animated pictures ----

void CQZ_VView::BlinkText()
{
    if (!(mAnimationFlags & kMetBlinking)) {
        HideBlinkHighlight();
        return;
    }
    const uint64_t now = QZ_GetTickTime();
    if (now - mLastTextBlink <= static_cast<uint64_t>(GetTimerSetting(kBlinkFrequency)))
        return;
    mLastTextBlink = now;
    if (moBlinkHighlight.HasState(CQZ_VHighlight::kStateMark))
        CollectBlinkingText();
    if (moBlinkHighlight.GetRectCount() == 0)
        return;
    if (moBlinkHighlight.HasState(CQZ_VHighlight::kShown))
        HideBlinkHighlight();
    else
        ShowBlinkHighlight();
}

void CQZ_VView::CollectBlinkingText()
{
    moBlinkHighlight.Clear();
    CollectUpdateRects(CQZ_VFrameContext_S_Update::kBlink, moBlinkHighlight);
    moBlinkHighlight.SetState(CQZ_VHighlight::kStateMark, false);
}

void CQZ_VView::ShowBlinkHighlight()
{
    ShowHighlight(moBlinkHighlight, true);
}

void CQZ_VView::HideBlinkHighlight()
{
    HideHighlight(moBlinkHighlight);
}

// Each due picture advances; each changed area is drawn at once, until the editor's thread is asked to stop.
void CQZ_VView::StepAnimations()
{
    if (!(mAnimationFlags & kMetAnimation))
        return;
    const uint64_t now = QZ_GetTickTime();
    if (now - mLastAnimationStep <= static_cast<uint64_t>(GetTimerSetting(kAnimationFrequency)))
        return;
    mLastAnimationStep = now;
    CQZ_VHighlight changed;
    CollectUpdateRects(CQZ_VFrameContext_S_Update::kAnimation, changed);
    CQZ_VThread* thread = GetThread();
    for (int32_t i = 0; i < changed.GetRectCount(); ++i) {
        if (thread && thread->IsCancelled()) {
            thread->NoteCancelSeen();
            return;
        }
        moDirtyRect = changed.GetRect(i);
        Update();
    }
}

// The frames of the visible pages report what changed in the mode: their rectangles, or one union.
void CQZ_VView::CollectUpdateRects(int32_t mode, CQZ_VHighlight& highlight)
{
    if (!moLayout)
        return;
    CQZ_DocumentContext documentContext(GetThread(), GetUIDelegate());
    documentContext.SetDocument(GetDocument());
    CQZ_VThreadLockGuard guard;
    if (CQZ_VEditor_S_Document* editor = GetEditor())
        guard.Bind(editor->GetDocumentLock());
    if (!guard.Lock())
        return;
    CQZ_VFrameContext_S_Update context(&documentContext, mode);
    PrepareContext(context);
    context.SetClipRect(GetVisibleRect());
    context.SetTarget(&highlight);
    moLayout->VisitPages(context);
    if (!context.GetUnionRect().IsEmpty())
        highlight.AddRect(context.GetUnionRect());
}
