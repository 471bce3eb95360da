// Times a table of 2,000 rows by 10 columns: building it, renumbering after one row is inserted, and its HTML export.
#include <chrono>
#include <cstdio>

#include "BenchSeeded.h"
#include "QZ_Content_S_Block_S_Table.h"
#include "QZ_Content_S_Block_S_TableCell.h"
#include "QZ_Content_S_Block_S_TableRow.h"
#include "QZ_Content_S_Paragraph.h"
#include "QZ_ExportContext.h"
#include "QZ_HTMLTag.h"
#include "QZ_Stream.h"

namespace {

constexpr int32_t kRows = 2000;
constexpr int32_t kColumns = 10;

using Clock = std::chrono::steady_clock;

// Builds from the inside out: each cell is filled and renumbered before it joins the row, and the
// row is renumbered once all its cells are in. The row comes back unattached, for the caller to
// put into a table.
CQZ_Content_S_Block_S_TableRow* NewRow(int32_t number)
{
    auto* row = static_cast<CQZ_Content_S_Block_S_TableRow*>(CQZ_Content_S_Block::NewTagged(25, L"tr"));
    for (int32_t c = 0; c < kColumns; ++c) {
        CQZ_Content_S_Block_S_TableCell* cell = CQZ_Content_S_Block_S_TableRow::NewCell();
        auto* paragraph = static_cast<CQZ_Content_S_Paragraph*>(CQZ_Content_S_Block::NewParagraph(L"Cell"));
        CQZ_String text;
        text.Format(L"row %d column %d", number, c);
        paragraph->AppendText(text.GetText());
        cell->AppendChild(paragraph);
        cell->RenumberChildren();
        row->AppendChild(cell);
    }
    row->RenumberChildren();
    return row;
}

} // namespace

int main()
{
    Clock::time_point start = Clock::now();
    auto* table = static_cast<CQZ_Content_S_Block_S_Table*>(CQZ_Content_S_Block::NewTagged(24, L"table"));
    for (int32_t r = 0; r < kRows; ++r)
        table->AppendChild(NewRow(r));
    // One pass after the last row, inside the timed span, rather than one for each row appended.
    table->RenumberChildren();
    const double built = QZ_BenchMillisecondsSince(start);

    start = Clock::now();
    // The new row is labelled 2000 but goes in at position 1000, so half of the old rows come
    // after it. NewRow runs as an argument here, so building its ten cells counts in the insert
    // time.
    table->InsertChildChecked(NewRow(kRows), kRows / 2);
    const double inserted = QZ_BenchMillisecondsSince(start);

    start = Clock::now();
    CQZ_Stream stream;
    stream.OpenMemory();
    CQZ_ExportContext context;
    context.SetStream(&stream);
    // The export covers the inserted row too, so it writes 2,001 rows. Opening the memory stream
    // is part of the time.
    table->Export(context);
    const double exported = QZ_BenchMillisecondsSince(start);

    std::printf("table of %d rows x %d columns (%d cells)\n", table->GetRowCount(), table->GetColumnCount(),
                table->GetRowCount() * table->GetColumnCount());
    std::printf("build and renumber:           %8.1f ms\n", built);
    std::printf("insert a row (renumbered):    %8.1f ms\n", inserted);
    std::printf("HTML export (%8d bytes):   %8.1f ms\n", stream.GetByteLength(), exported);
    delete table;
    return 0;
}
