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
