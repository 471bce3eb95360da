// CQZ_Attribute_S_Bold: a bold run opens and closes with its own records around its declarations'.
#include "QZ_Attribute.h"

void CQZ_Attribute_S_Bold::ExportICFBegin(CQZ_ICFWriter& writer)
{
    WriteICFBoldBegin(writer);
    CQZ_Attribute::ExportICFBegin(writer);
}

void CQZ_Attribute_S_Bold::ExportICFEnd(CQZ_ICFWriter& writer)
{
    CQZ_Attribute::ExportICFEnd(writer);
    WriteICFBoldEnd(writer);
}
