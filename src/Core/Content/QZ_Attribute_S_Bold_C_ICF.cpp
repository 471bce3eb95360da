// CQZ_Attribute_S_Bold: the bold records of the intermediate file.
#include "QZ_Attribute.h"

#include "QZ_ICFWriter.h"

void CQZ_Attribute_S_Bold::WriteICFBoldBegin(CQZ_ICFWriter& writer)
{
    writer.BeginRecord(L"BBT");
}

void CQZ_Attribute_S_Bold::WriteICFBoldEnd(CQZ_ICFWriter& writer)
{
    writer.BeginRecord(L"EBT");
}

// A bold run opens and closes with its own records around its declarations'.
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
