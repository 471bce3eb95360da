// CQZ_Content_S_Block_S_Table: the table's records of the intermediate file.
#include "QZ_Content_S_Block_S_Table.h"

#include "QZ_ICFWriter.h"

namespace {

constexpr uint32_t kColumnDefinitionKind = 8;

} // namespace

// "CDS": kind 8, the column count, each column's edges in tenths and then in twentieths of the
// text area's width; "BCM" follows. A table counts at least one column.
void CQZ_Content_S_Block_S_Table::ExportICFBegin(CQZ_ICFWriter& writer)
{
    CQZ_ICFExportContext* state = writer.GetExportContext();
    int32_t columns = GetColumnCount();
    if (columns < 1)
        columns = 1;
    const int32_t leftEdge = state ? state->GetLeftEdge() : 0;
    const int32_t totalWidth = state ? state->GetRightEdge() : 0;
    const int32_t leftIndent = state ? state->GetLeftMargin() : 0;
    const int32_t rightIndent = state ? state->GetRightMargin() : 0;
    const int64_t width = (static_cast<int64_t>(totalWidth) - rightIndent - leftIndent - leftEdge) / columns;
    const int64_t x = static_cast<int64_t>(leftEdge) + leftIndent;
    writer.BeginField(L"CDS");
    writer.WriteHex2(kColumnDefinitionKind);
    writer.WriteSigned(columns);
    auto writeEdges = [&](bool tenths) {
        auto scaled = [tenths](int64_t edge) { return static_cast<int32_t>(tenths ? edge / 10 : edge * 20); };
        for (int32_t i = 0; i < columns; ++i) {
            writer.WriteSigned(scaled(x + i * width));
            writer.WriteSigned(scaled(x + (i + 1) * width));
            writer.WriteSigned(0);
        }
    };
    writeEdges(true);
    writeEdges(false);
    writer.EndRecord();
    writer.BeginRecord(L"BCM");
    if (state) {
        state->SetCurrentColumn(1);
        state->SetColumnCount(columns);
    }
}

void CQZ_Content_S_Block_S_Table::ExportICFEnd(CQZ_ICFWriter& writer)
{
    writer.BeginRecord(L"ECM");
}
