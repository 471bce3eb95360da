// CQZ_Content_S_Block_S_TableCell: the cell's records of the intermediate file, within its column's margins.
#include "QZ_Content_S_Block_S_TableCell.h"

#include "QZ_Content_S_Block_S_Table.h"
#include "QZ_ICFWriter.h"

// The margins narrow to the cell's column while its records are written.
void CQZ_Content_S_Block_S_TableCell::ExportICF(CQZ_ICFWriter& writer)
{
    CQZ_ICFExportContext* state = writer.GetExportContext();
    if (!state) {
        CQZ_Content::ExportICF(writer);
        return;
    }
    const int32_t left = state->GetLeftMargin();
    const int32_t right = state->GetRightMargin();
    CQZ_Content_S_Block_S_Table* table = GetTable();
    const int32_t columns = table && table->GetColumnCount() > 0 ? table->GetColumnCount() : 1;
    const int32_t width = (right - left) / columns;
    state->SetLeftMargin(left + width * (mColumn < 0 ? 0 : mColumn));
    state->SetRightMargin(state->GetLeftMargin() + width);
    CQZ_Content::ExportICF(writer);
    state->SetLeftMargin(left);
    state->SetRightMargin(right);
}

// "BCO": the current column, the spans, 1 for a covered cell, 0, 0, 2.
void CQZ_Content_S_Block_S_TableCell::ExportICFBegin(CQZ_ICFWriter& writer)
{
    CQZ_ICFExportContext* state = writer.GetExportContext();
    writer.BeginField(L"BCO");
    writer.WriteSigned(state ? state->GetCurrentColumn() : mColumn + 1);
    writer.WriteSigned(GetColSpan());
    writer.WriteSigned(GetRowSpan());
    writer.WriteSigned(IsCovered() ? 1 : 0);
    writer.WriteSigned(0);
    writer.WriteSigned(0);
    writer.WriteSigned(2);
    writer.EndRecord();
}

void CQZ_Content_S_Block_S_TableCell::ExportICFEnd(CQZ_ICFWriter& writer)
{
    writer.BeginRecord(L"HCB");
}
