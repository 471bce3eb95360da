// CQZ_HTMLDocument: the document written as an intermediate file, for the converter's foreign formats.
#include "QZ_HTMLDocument.h"

#include "QZ_Content.h"
#include "QZ_ICFWriter.h"

void CQZ_HTMLDocument::ExportICF(CQZ_ICFExportContext& context)
{
    CQZ_ICFWriter* writer = context.GetWriter();
    if (!writer)
        return;
    writer->WriteHeader(context);
    if (GetContentCount() == 1) {
        GetContentAt(0)->ExportICF(*writer);
        return;
    }
    for (int32_t i = 0; i < GetContentCount(); ++i)
        GetContentAt(i)->ExportICFContents(*writer);
}
