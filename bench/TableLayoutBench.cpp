// Times laying out and paginating tables of growing size, so that the growth shows whether table layout stays linear.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "BenchPagedPane.h"
#include "QZ_Content_S_Block.h"
#include "QZ_Content_S_Block_S_Table.h"
#include "QZ_Content_S_Block_S_TableCell.h"
#include "QZ_Content_S_Paragraph.h"
#include "QZ_ContentTypes.h"
#include "QZ_DocumentContext.h"
#include "QZ_LayoutUpdate.h"
#include "QZ_String.h"
#include "QZ_UIDelegate.h"
#include "QZ_VEditor_S_Document.h"
#include "QZ_VLayout.h"
#include "QZ_VPane.h"
#include "QZ_VView.h"

namespace {

using Clock = std::chrono::steady_clock;

CQZ_Content_S_Block* Block(int32_t type)
{
    return static_cast<CQZ_Content_S_Block*>(QZ_CreateContent(type));
}

// Rows of cells holding "r.c"; with `staircase` the cell at column r mod 4 of every row spans 4 rows.
CQZ_Content_S_Block* MakeBody(int32_t rows, int32_t columns, bool staircase)
{
    auto* table = static_cast<CQZ_Content_S_Block_S_Table*>(QZ_CreateContent(kTypeTable));
    for (int32_t r = 0; r < rows; ++r) {
        CQZ_Content_S_Block* row = Block(kTypeTableRow);
        for (int32_t c = 0; c < columns; ++c) {
            CQZ_Content_S_Block* cell = Block(kTypeTableCell);
            auto* paragraph = static_cast<CQZ_Content_S_Paragraph*>(QZ_CreateContent(kTypeParagraph));
            CQZ_String text;
            text.Format(L"%d.%d", r, c);
            paragraph->AppendText(text.GetText());
            cell->AppendChild(paragraph);
            cell->RenumberChildren();
            row->AppendChild(cell);
        }
        row->RenumberChildren();
        table->AppendChild(row);
    }
    table->RenumberChildren();
    // The spans go in once the table is complete and numbered, because cells are looked up by row
    // and column. With 4 columns, row 0 spans from column 0, row 1 from column 1, and row 4 is
    // back at column 0, just below where the span of row 0 ends. Spans in the last three rows ask
    // for more rows than remain. The second renumbering follows the changed spans.
    if (staircase) {
        for (int32_t r = 0; r < rows; ++r)
            table->GetCell(r, r % columns)->SetRowSpan(columns);
        table->RenumberChildren();
    }
    CQZ_Content_S_Block* body = Block(kTypeBody);
    body->AppendChild(table);
    body->RenumberChildren();
    return body;
}

void Run(const char* name, int32_t rows, int32_t columns, bool staircase)
{
    // Declared before the pane, which is given only the raw pointer, so that the body is destroyed
    // after it.
    std::unique_ptr<CQZ_Content_S_Block> body(MakeBody(rows, columns, staircase));
    CQZ_BenchPagedPane bench(body.get());
    CQZ_VLayout& layout = bench.Layout();

    // The clock starts once the table and the pane exist, so only the layout is timed.
    const Clock::time_point start = Clock::now();
    bench.LayoutAll();
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    // Widened before multiplying, so the product is not bound by 32 bits. As an example, 250 ms
    // over 1,000 rows of 10 columns gives 25 us per cell; a figure that stays level as the rows
    // grow means linear layout.
    const double cells = static_cast<double>(rows) * columns;
    std::printf("%-28s %7d rows x %4d columns, %6d pages: %10.1f ms, %7.3f us per cell\n", name, rows, columns,
                layout.GetPageCount(), ms, ms * 1000.0 / cells);
}

} // namespace

// TableLayoutBench [ROWS COLUMNS]: without arguments the sizes of the bench script.
int main(int argc, char** argv)
{
    if (argc > 2) {
        Run("rows", std::atoi(argv[1]), std::atoi(argv[2]), false);
        return 0;
    }
    for (int32_t rows : {1000, 10000, 100000})
        Run("rows of 10 columns", rows, 10, false);
    Run("staircase of rowspans", 10000, 4, true);
    // As many cells as the 100,000 rows of 10 columns above, so the two results differ by the
    // table's shape, not by its cell count.
    Run("1,000 x 1,000 cells", 1000, 1000, false);
    return 0;
}
