// CQZ_VApplication: the idle routine and the check for style sheets changed on disk.
#include "QZ_VApplication.h"

#include "QZ_CSSStyleSheetCache.h"
#include "QZ_Clock.h"
#include "QZ_HTMLDocument.h"
#include "QZ_SettingsKeys.h"
#include "QZ_SettingsStore.h"
#include "QZ_VEditor_S_Document.h"
#include "QZ_VEvent_S_FetchStyleDocuments.h"
#include "QZ_VWaitCursor.h"

namespace {

constexpr uint32_t kDefaultIdleFrequency = 200;

} // namespace

// The timer keeps calling while message boxes and shell operations run their own loops: the counts
// say what may run meanwhile.
void CQZ_VApplication::OnIdle()
{
    if (mBusyCount.load() != 0)
        return;
    QZ_RestoreCursor();
    int32_t working = 0;
    for (int32_t i = 0; i < GetEditorCount(); ++i)
        if (CQZ_VEditor* editor = GetEditorAt(i))
            working += editor->GetThread().HasChildThreads() ? 1 : 0;
    if (working == 0 && mModalCount.load() <= 0) {
        if (mIdleFrequency == 0) {
            const int32_t frequency = QZ_GetIntSetting(kQZ_KeyIdleFrequency);
            mIdleFrequency = frequency > 0 ? static_cast<uint32_t>(frequency) : kDefaultIdleFrequency;
        }
        const uint64_t now = QZ_GetTickTime();
        if (now - mLastStyleSheetCheck >= mIdleFrequency) {
            mLastStyleSheetCheck = now;
            if (CheckCachedStyleSheets())
                return;
        }
    }
    mThread.PumpEvent();
    if (mThread.IsProcessingEvent())
        return;
    // Clients may leave their lists while they are called: each walk goes over a copy.
    const std::vector<CQZ_VIdleClient*> designers = moDesigners;
    for (CQZ_VIdleClient* designer : designers)
        designer->OnIdle();
    const std::vector<CQZ_VIdleClient*> panels = moIdlePanels;
    for (CQZ_VIdleClient* panel : panels)
        panel->OnIdle();
    for (int32_t i = GetEditorCount() - 1; i >= 0; --i)
        if (CQZ_VEditor* editor = GetEditorAt(i))
            editor->OnIdle();
}

// The editors keep their own copies, forgotten with the application's.
void CQZ_VApplication::ForgetIdleFrequencyForTests()
{
    mIdleFrequency = 0;
    CQZ_VEditor_S_Document::ForgetIdleFrequencies();
}

// The cache and its sheets keep their own lock order (content cache, sheet cache, a sheet's lock
// only after the cache's is let go), so each step takes the locks it needs and no cache lock is held
// while a document lock is taken.
bool CQZ_VApplication::CheckCachedStyleSheets()
{
    if (!CQZ_CSSStyleSheetCache::AnyFileChanged())
        return false;
    CQZ_CSSStyleSheetCache::EvictChanged();
    for (int32_t i = GetEditorCount() - 1; i >= 0; --i) {
        CQZ_VEditor* editor = GetEditorAt(i);
        if (!editor || editor->GetKind() != CQZ_VEditor::kDocumentEditor)
            continue;
        {
            CQZ_VThreadLockHold hold(editor->GetDocumentLock());
            if (CQZ_HTMLDocument* document = editor->GetDocument())
                document->MarkStyleSheetsChanged();
        }
        auto* fetch = new CQZ_VEvent_S_FetchStyleDocuments(CQZ_VEvent_S_FetchStyleDocuments::kRelayoutAlways);
        fetch->SetFlag(CQZ_VEvent::kRunInOwnThread, true);
        editor->GetThread().QueueEvent(fetch, false);
    }
    return true;
}
