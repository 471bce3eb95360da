// CQZ_VRun's reading of its document editor: whether it edits, so that links and variables answer a pick.
#include "QZ_DocumentContext.h"
#include "QZ_VEditor_S_Document.h"
#include "QZ_VFrameContext.h"
#include "QZ_VLine.h"

bool CQZ_VRun::IsEditorEditing(const CQZ_VFrameContext& context)
{
    const CQZ_DocumentContext* documentContext = context.GetDocumentContext();
    const CQZ_VEditor_S_Document* editor = documentContext ? CQZ_VEditor_S_Document::FromContext(*documentContext) : nullptr;
    return editor && editor->IsEditing();
}
