// CQZ_VView: the entries of the window's input events, each run under the editor's document lock.
#include "QZ_VView.h"

#include "QZ_DocumentContext.h"
#include "QZ_VEditor_S_Document.h"
#include "QZ_VEvent.h"
#include "QZ_VThreadLock.h"

void CQZ_VView::RunInputEvent(CQZ_VEvent& event)
{
    CQZ_DocumentContext context(GetThread(), GetUIDelegate());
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
