// The HTML document: what it takes from the document editor that shows it.
#include "QZ_HTMLDocument.h"

#include "QZ_VEditor_S_Document.h"

// Without an editor (a document loaded for export or a test) the document's own base stands in.
void CQZ_HTMLDocument::GetStyleSheetBaseURL(CQZ_URL& out)
{
    if (moEditor)
        out.Assign(moEditor->GetBaseURL());
    else
        GetBaseURL(out, GetURL());
}
