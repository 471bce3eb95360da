// CQZ_Attribute: the intermediate-file records that open and close a run.
#include "QZ_Attribute.h"

namespace {
// Every pass but the paragraph margins'.
constexpr int32_t kRunPassMask = 253;
} // namespace

void CQZ_Attribute::ExportICFBegin(CQZ_ICFWriter& writer)
{
    mStyle.ExportICFBegin(writer, kRunPassMask);
}

void CQZ_Attribute::ExportICFEnd(CQZ_ICFWriter& writer)
{
    mStyle.ExportICFEnd(writer);
}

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
