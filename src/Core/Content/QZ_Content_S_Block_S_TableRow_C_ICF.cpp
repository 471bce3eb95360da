// CQZ_Content_S_Block_S_TableRow: the row's records of the intermediate file, with the empty cells it lacks.
#include "QZ_Content_S_Block_S_TableRow.h"

#include <initializer_list>

#include "QZ_Content_S_Block_S_TableCell.h"
#include "QZ_ICFWriter.h"

// "BRO": the column count, 0, 0, one 0 in four hexadecimal digits per column, 0.
void CQZ_Content_S_Block_S_TableRow::ExportICFBegin(CQZ_ICFWriter& writer)
{
    CQZ_ICFExportContext* state = writer.GetExportContext();
    const int32_t columns = state ? state->GetColumnCount() : GetChildCount();
    writer.BeginField(L"BRO");
    writer.WriteSigned(columns);
    writer.WriteUnsigned(0);
    writer.WriteUnsigned(0);
    for (int32_t i = 0; i < columns; ++i)
        writer.WriteHex4(0);
    writer.WriteUnsigned(0);
    writer.EndRecord();
    if (state)
        state->SetCurrentColumn(1);
}

// A column the row has no cell for gets the standard empty cell records.
void CQZ_Content_S_Block_S_TableRow::ExportICFContents(CQZ_ICFWriter& writer)
{
    CQZ_ICFExportContext* state = writer.GetExportContext();
    const int32_t columns = state ? state->GetColumnCount() : GetChildCount();
    for (int32_t i = 0; i < columns; ++i) {
        if (CQZ_Content_S_Block_S_TableCell* cell = GetCellAt(i)) {
            cell->ExportICF(writer);
        } else {
            writer.BeginField(L"BCO");
            writer.WriteSigned(state ? state->GetCurrentColumn() : i + 1);
            for (int32_t field : {1, 1, 0, 0, 2, 2})
                writer.WriteSigned(field);
            writer.EndRecord();
            writer.BeginRecord(L"HCB");
        }
        if (state)
            state->SetCurrentColumn(state->GetCurrentColumn() + 1);
    }
}
