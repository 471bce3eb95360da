// Tests of table frames: column widths, rows, row groups, cells and their spans, and the row heights they share out.
#include <gtest/gtest.h>

#include <string>

#include "QZ_VFrameDump.h"
#include "QZ_VFrame_S_Box_S_Table.h"
#include "QZ_VFrame_S_Box_S_TableCell.h"
#include "QZ_VFrame_S_Box_S_TablePart.h"
#include "QZ_VFrame_S_Box_S_TableRow.h"
#include "TableLayoutSupport.h"
#include "TestDump.h"
#include "TestExport.h"
#include "TestSupport.h"

namespace {

TEST(TableLayout, Probe)
{
    CQZ_TestParsedLayout test(L"<table border=1 cellspacing=2><tr><td>aa bb</td><td>cccc</td></tr><tr><td colspan=2>dd</td></tr></table>");
    test.Run();
    CQZ_TestExportContext out;
    QZ_DumpLayout(test.Layout(), out);
    printf("%s\n", QZ_TestNarrow(out.GetText().GetText()).c_str());
}

} // namespace
