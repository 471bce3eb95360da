// CQZ_VPane_S_Frames: rebuilding the frame-set editor under a document context of its own.
#include "QZ_VPane_S_Frames.h"

#include "QZ_DocumentContext.h"
#include "QZ_VEditor_S_Document.h"

void CQZ_VPane_S_Frames::RebuildLocked()
{
    CQZ_VEditor_S_Document* editor = GetEditor();
    CQZ_DocumentContext context(&editor->GetThread(), editor->GetUIDelegate());
    CQZ_VThreadLockHold hold(editor->GetDocumentLock());
    Rebuild(context);
}
