// CQZ_CSSElementStyle: its declarations' records in the intermediate file.
#include "QZ_CSSElementStyle.h"

#include "QZ_CSSProperty.h"

// Hands the begin and end steps of the intermediate file to a style's declarations in list order.
// The begin step skips a declaration whose GetICFPass shares no bit with passMask; the end step
// takes every declaration.
void CQZ_CSSElementStyle::ExportICFBegin(CQZ_ICFWriter& writer, int32_t passMask)
{
    for (int32_t i = 0; i < mDeclarations.GetSize(); ++i) {
        CQZ_CSSProperty* property = mDeclarations.GetProperty(i);
        if ((property->GetICFPass() & passMask) != 0)
            property->ExportICFBegin(writer);
    }
}

void CQZ_CSSElementStyle::ExportICFEnd(CQZ_ICFWriter& writer)
{
    for (int32_t i = 0; i < mDeclarations.GetSize(); ++i)
        mDeclarations.GetProperty(i)->ExportICFEnd(writer);
}
