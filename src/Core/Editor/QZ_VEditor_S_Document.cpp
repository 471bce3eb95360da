// CQZ_VEditor_S_Document: finding the document editor of a piece of work.
#include "QZ_VEditor_S_Document.h"

#include "QZ_DocumentContext.h"

CQZ_VEditor_S_Document* CQZ_VEditor_S_Document::FromContext(const CQZ_DocumentContext& context)
{
    return context.GetDocumentEditor();
}
