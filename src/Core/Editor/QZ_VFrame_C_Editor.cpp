// CQZ_VFrame's reading of its document editor: the page margins positioned frames measure from without pages, the header-frame flag.
#include "QZ_VFrame.h"

#include "QZ_CSSUnits.h"
#include "QZ_DocumentContext.h"
#include "QZ_VEditor.h"
#include "QZ_VEditor_S_Document.h"
#include "QZ_VFrameContext.h"
#include "QZ_VThread.h"

// Answers a frame's questions about the editor behind its context, and gives a default point or
// false when the context has no document context or no fitting editor stands behind it.
CQZ_Point CQZ_VFrame::GetEditorPageMargins(CQZ_VFrameContext& context)
{
    const CQZ_DocumentContext* documentContext = context.GetDocumentContext();
    CQZ_VThread* thread = documentContext ? documentContext->GetThread() : nullptr;
    auto* editor = dynamic_cast<CQZ_VEditor*>(thread ? thread->GetOwner() : nullptr);
    if (!editor)
        return CQZ_Point();
    const CQZ_CSSLength& left = editor->GetPageMarginLeft();
    const CQZ_CSSLength& top = editor->GetPageMarginTop();
    // Each margin is converted with its own unit, so left and top may be stated in different ones.
    return CQZ_Point(QZ_ConvertToPoints(left.mNumber, left.mUnit), QZ_ConvertToPoints(top.mNumber, top.mUnit));
}

bool CQZ_VFrame::EditorHasHeaderFrameFlag(const CQZ_VFrameContext& context)
{
    const CQZ_DocumentContext* documentContext = context.GetDocumentContext();
    // The flag is asked of a document editor only, while the margins above come from any
    // CQZ_VEditor that owns the thread.
    const CQZ_VEditor_S_Document* editor = documentContext ? CQZ_VEditor_S_Document::FromContext(*documentContext) : nullptr;
    return editor && editor->HasHeaderFrameFlag();
}
