// CQZ_VView: the entries of the window's input events, each run under the editor's document lock.
#include "QZ_VView.h"

#include "QZ_DocumentContext.h"
#include "QZ_VEditor_S_Document.h"
#include "QZ_VEvent.h"
#include "QZ_VThread.h"
#include "QZ_VThreadLock.h"

// A background layout holds the document for a whole slice, and in the continuous view a slice can be the
// whole rest of the page: the input cancels it first and waits only for its next cancel check. The idle work
// queues it again once the input has stopped, as it does after an edit's Abort.
void CQZ_VView::RunInputEvent(CQZ_VEvent& event)
{
    CQZ_DocumentContext context(GetThread(), GetUIDelegate());
    if (CQZ_VThread* thread = GetThread(); thread && thread->HasChildThreads())
        thread->CancelEvents(&context, kQZ_EventUpdateLayoutsInBackground);
    CQZ_VThreadLockGuard guard;
    if (CQZ_VEditor_S_Document* editor = GetEditor())
        guard.Bind(editor->GetDocumentLock());
    guard.Lock();
    event.SetTarget(this);
    event.ProcessEvent(context);
}

void CQZ_VView::KeyDown(CQZ_VEvent& event)
{
    ++mInputCount;
    RunInputEvent(event);
}

void CQZ_VView::Character(CQZ_VEvent& event)
{
    RunInputEvent(event);
}
