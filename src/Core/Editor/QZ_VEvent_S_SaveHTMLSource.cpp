// The save-html-source event: the source text written, kept by the content cache and adopted as the editor's location.
#include "QZ_VEvent_S_SaveHTMLSource.h"

#include "QZ_DocumentContext.h"
#include "QZ_SettingsKeys.h"
#include "QZ_SettingsStore.h"
#include "QZ_Stream.h"
#include "QZ_UIDelegate.h"
#include "QZ_URLCache.h"
#include "QZ_VEditor_S_Document.h"
#include "QZ_VEvent_S_SaveStream.h"

void CQZ_VEvent_S_SaveHTMLSource::ProcessEvent(CQZ_DocumentContext& context)
{
    SetResult(false, 0);
    CQZ_VEditor_S_Document* editor = CQZ_VEditor_S_Document::FromContext(context);
    CQZ_Stream* stream = GetStream();
    if (!stream)
        return;
    // A file other than the editor's own keeps its old text as a backup whatever the setting says.
    const bool keepBackup =
        QZ_GetBoolSetting(kQZ_KeyKeepBackupFiles) || !editor || !moURL.IsSameLocation(editor->GetURL());
    CQZ_UIDelegate* delegate = context.GetUIDelegate();
    if (delegate && CQZ_UIDelegate::IsVerbose())
        delegate->ShowFormattedTrace(L"Saving HTML source to \n'%s'...\n", moURL.GetText().GetText());
    if (!CQZ_VEvent_S_SaveStream::SaveUnderLock(context, moURL, *stream, keepBackup,
                                                L"CQZ_VEvent_S_SaveHTMLSource::ProcessEvent"))
        return;
    SetResult(true, 0);
    {
        CQZ_URLCache& cache = *QZ_GetDocumentURLCache();
        CQZ_VThreadLockHold hold(cache.GetLock());
        CQZ_URLCacheEntry* entry = cache.Find(moURL);
        if (!entry) {
            entry = new CQZ_URLCacheEntry(moURL);
            cache.Add(entry, moURL);
        }
        stream->Rewind();
        entry->SetStream(stream);
    }
    if (editor)
        editor->SourceSaved(moURL);
}
