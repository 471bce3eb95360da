// Characters written into the intermediate file by the entity table's writer hook.
#include "QZ_EntityTable.h"
#include "QZ_ICFWriter.h"

void QZ_WriteCharToICF(wchar_t c, CQZ_ICFExportContext& context, bool)
{
    const wchar_t text[2] = {c, 0};
    if (CQZ_ICFWriter* writer = context.GetWriter())
        writer->WriteText(text);
}
