// CQZ_VEditor_S_Document: the editor's share of the idle work: progress, view ticks, the title mark, files changed on disk, one event, and the background work.
#include "QZ_VEditor_S_Document.h"

#include <atomic>

#include "QZ_Clock.h"
#include "QZ_DocumentContext.h"
#include "QZ_HTMLDocument.h"
#include "QZ_SettingsKeys.h"
#include "QZ_SettingsStore.h"
#include "QZ_UIDelegate.h"
#include "QZ_VApplication.h"
#include "QZ_VEvent_S_UpdateLayoutsInBackground.h"
#include "QZ_VThread.h"

namespace {

constexpr uint32_t kDefaultFrequency = 200;
// The background layout waits this long after the tick (or the pane's request) that found it needed,
// so typing is not slowed.
constexpr uint32_t kBackgroundLayoutDelay = 1000;
constexpr int32_t kQuestionIcon = 4;
constexpr int32_t kYes = 1;

// Read once per run, separately from the application's own copy; 0 while not read.
std::atomic<uint32_t> gIdleFrequency{0};
std::atomic<uint32_t> gStatusFrequency{0};

uint32_t ReadFrequency(std::atomic<uint32_t>& kept, const wchar_t* key)
{
    uint32_t frequency = kept.load();
    if (frequency == 0) {
        const int32_t setting = QZ_GetIntSetting(key);
        frequency = setting > 0 ? static_cast<uint32_t>(setting) : kDefaultFrequency;
        kept.store(frequency);
    }
    return frequency;
}

} // namespace

void CQZ_VEditor_S_Document::ForgetIdleFrequencies()
{
    gIdleFrequency.store(0);
    gStatusFrequency.store(0);
}

void CQZ_VEditor_S_Document::OnIdle()
{
    CQZ_VApplication* application = CQZ_VApplication::GetApplication();
    if ((application && application->GetBusyCount() != 0) || !GetDocument())
        return;
    const uint64_t now = QZ_GetTickTime();
    const bool tick = now - GetLastIdleTime() >= ReadFrequency(gIdleFrequency, kQZ_KeyIdleFrequency);
    if (tick) {
        SetLastIdleTime(now);
        RefreshProgress(now);
    }
    CQZ_VThread& thread = GetThread();
    if (thread.IsProcessingEvent())
        return;
    CQZ_DocumentContext context(&thread, GetUIDelegate());
    NotifyViewsOfKind(kNotifyTick);
    if (tick) {
        UpdateTitleMark();
        if (CheckFileOnDisk(application))
            return;
    }
    thread.PumpEvent();
    if (thread.IsProcessingEvent() || thread.HasChildThreads())
        return;
    if (QueueBackgroundLayout(context))
        return;
    if (GetLocation().GetDocumentTarget().GetKind() != CQZ_DocumentTarget::kKindNone)
        ServePendingTarget(context);
    FetchNextResource();
}

// Not while one waits already: it goes on with every incomplete layout. It need not be next: pumped
// before its deadline it went back behind the events queued after it, and another queued then would
// start a second continuation a second later still.
bool CQZ_VEditor_S_Document::QueueBackgroundLayout(CQZ_DocumentContext& context)
{
    CQZ_VThread& thread = GetThread();
    if (thread.HasEventOfType(kQZ_EventUpdateLayoutsInBackground))
        return true;
    if (!RequestLayoutUpdate(context))
        return false;
    auto* background = new CQZ_VEvent_S_UpdateLayoutsInBackground;
    background->SetFlag(CQZ_VEvent::kRunInOwnThread, true);
    background->SetDeadline(kBackgroundLayoutDelay);
    background->WillQueue();
    thread.QueueEvent(background, false);
    return true;
}

void CQZ_VEditor_S_Document::RefreshProgress(uint64_t now)
{
    if (now - GetLastStatusTime() < ReadFrequency(gStatusFrequency, kQZ_KeyStatusFrequency))
        return;
    CQZ_VEventStatus& status = GetStatus();
    if (!(status.mFlags & CQZ_VEventStatus::kShown))
        UpdateStatus(status);
    if (status.mFlags & CQZ_VEventStatus::kShown) {
        status.mFlags &= static_cast<uint8_t>(~CQZ_VEventStatus::kShown);
        SetProgress(status);
    }
    SetLastStatusTime(now);
}

// Only the change to modified retitles here; saving retitles the other way.
void CQZ_VEditor_S_Document::UpdateTitleMark()
{
    const bool modified = GetDocument()->IsModified();
    const bool marked = (GetTitleMarks() & kTitleModified) != 0;
    SetTitleMarks(static_cast<uint8_t>(modified ? GetTitleMarks() | kTitleModified : GetTitleMarks() & ~kTitleModified));
    if (modified && !marked)
        UpdateWindowTitle();
}

// True when the file changed and this call dealt with it. Each change is reported once: the new
// entry is kept before the reload starts.
bool CQZ_VEditor_S_Document::CheckFileOnDisk(CQZ_VApplication* application)
{
    const CQZ_URL& url = GetURL();
    if ((application && application->GetModalCount() > 0) || GetThread().HasChildThreads() || !url.IsFile() ||
        !GetDocument()->GetURL().IsSameLocation(url))
        return false;
    CQZ_FileInfo now;
    if (!now.Read(url) || !now.IsNewerThan(GetFileInfo()))
        return false;
    bool reload = !GetDocument()->IsModified();
    if (!reload)
        reload = AskReload(url);
    GetFileInfo().Assign(now);
    if (reload) {
        if (CQZ_UIDelegate* delegate = GetUIDelegate())
            delegate->ShowFormattedStatus(L"'%s' has changed. Reloading...\n", url.GetFilePath().GetText());
        Reload(true);
    }
    return true;
}

// The question's own message loop must not run the idle work again.
bool CQZ_VEditor_S_Document::AskReload(const CQZ_URL& url)
{
    CQZ_UIDelegate* delegate = GetUIDelegate();
    if (!delegate)
        return false;
    CQZ_String text;
    text.Format(L"%s\n\nThis file has been modified outside the editor.\nDo you want to reload it?",
                url.GetText().GetText());
    CQZ_VApplicationCountGuard busy(CQZ_VApplicationCountGuard::ECount::kBusy);
    return delegate->AskYesNo(GetWindowHandle(), L"Reload?", text.GetText(), kQuestionIcon) == kYes;
}
