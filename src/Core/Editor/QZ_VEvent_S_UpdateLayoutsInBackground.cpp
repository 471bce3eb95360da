// The update-layouts-in-background event: one continuation pass under the document lock.
#include "QZ_VEvent_S_UpdateLayoutsInBackground.h"

#include "QZ_DocumentContext.h"
#include "QZ_LayoutUpdate.h"
#include "QZ_UIDelegate.h"
#include "QZ_VEditor_S_Document.h"
#include "QZ_VEvent_S_UpdateViews.h"
#include "QZ_VThread.h"
#include "QZ_VThreadLock.h"

void CQZ_VEvent_S_UpdateLayoutsInBackground::ProcessEvent(CQZ_DocumentContext& context)
{
    CQZ_UIDelegate* delegate = context.GetUIDelegate();
    if (delegate)
        delegate->ShowStatus(L"Repaginating...\n");
    CQZ_LayoutUpdate update;
    update.SetCode(CQZ_LayoutUpdate::kBackgroundContinuation);
    update.SetDocumentContext(&context);
    CQZ_VEditor_S_Document* editor = CQZ_VEditor_S_Document::FromContext(context);
    if (editor) {
        CQZ_VThreadLockHold hold(editor->GetDocumentLock());
        if (context.IsCancelled())
            return;
        editor->ApplyLayoutUpdate(update);
    }
    if (context.IsCancelled())
        return;
    if (delegate)
        delegate->ShowStatus(L"");
    const bool laidOut = update.GetBackgroundRounds() > 0 && !update.GetDirtyRect().IsEmpty();
    if (!laidOut || context.IsCancelled())
        return;
    if (CQZ_VThread* thread = context.GetThread())
        thread->QueueEditorEvent(new CQZ_VEvent_S_UpdateViews, false);
}
