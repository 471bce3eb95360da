// The update-frame-set-layouts event: the frames panes follow the document's frame set, or give way to the body.
#include "QZ_VEvent_S_UpdateFrameSetLayouts.h"

#include "QZ_DocumentContext.h"
#include "QZ_HTMLDocument.h"
#include "QZ_VEditor_S_Document.h"
#include "QZ_VPane_S_Frames.h"

// The lock is taken before the cancel test, so a cancel that arrives during the wait for it still
// stops the event before any pane changes.
void CQZ_VEvent_S_UpdateFrameSetLayouts::ProcessEvent(CQZ_DocumentContext& context)
{
    CQZ_VEditor_S_Document* editor = CQZ_VEditor_S_Document::FromContext(context);
    if (!editor)
        return;
    CQZ_VThreadLockHold hold(editor->GetDocumentLock());
    if (context.IsCancelled())
        return;
    CQZ_HTMLDocument* document = editor->GetDocument();
    const bool hasFrameSet = document && document->GetFrameSet();
    // A missing Frames pane is made before the loop, which then covers it like the others.
    if (hasFrameSet)
        editor->ShowFramesPane(true);
    for (int32_t i = 0; i < editor->GetPaneCount(); ++i) {
        if (editor->GetPaneAt(i)->GetKind() != CQZ_VPane::kFramesPane)
            continue;
        auto* pane = static_cast<CQZ_VPane_S_Frames*>(editor->GetPaneAt(i));
        if (hasFrameSet) {
            pane->SetSelection(moFramePath);
            pane->Rebuild(context);
        } else {
            pane->Detach(context);
        }
    }
    // The body pane of chapter 0 has its layout built even if it was already open, and no question
    // about source text is asked.
    if (!hasFrameSet)
        editor->ShowBodyPane(0, true, false);
}
