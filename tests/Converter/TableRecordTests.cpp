// Table and multi-column records: the table with its columns, rows and cells, and the columns div.
#include <gtest/gtest.h>

#include "QZ_ConverterContextTables.h"
#include "RecordTestSupport.h"

namespace {

// A table definition of columns given by their edges in points from the page's left edge.
std::string Table(const std::vector<std::pair<int, int>>& edges)
{
    // The first field 8 makes the CDS a table, where the column tests use 10 or 0. Three zeros per
    // column come before the edges, which are in twentieths of a point: for {70, 214} the fields
    // are 1400, 4280 and 0.
    std::vector<std::string> fields = {"8", std::to_string(edges.size())};
    fields.resize(fields.size() + 3 * edges.size(), "0");
    for (const std::pair<int, int>& edge : edges) {
        fields.push_back(std::to_string(edge.first * 20));
        fields.push_back(std::to_string(edge.second * 20));
        fields.push_back("0");
    }
    return QZ_Rec("CDS", fields);
}

const std::string kTwoColumns = Table({{70, 214}, {220, 358}});

// The horizontal field picks the alignment: "0" is left, "2" center and "3" right in the expected
// bodies. The fourth field stays "0" here; a "1" there makes a skipped cell, as in the last test.
std::string Cell(const std::string& column, const std::string& spanned, const std::string& horizontal = "0")
{
    return QZ_Rec("BCO", {column, spanned, "1", "0", horizontal, "0", "0"});
}

} // namespace

TEST(ConverterTableRecords, CellAlignmentTable)
{
    // The array and its count constant must agree, so a row added to one without the other fails
    // here.
    EXPECT_EQ(sizeof(kQZ_CellAlignments) / sizeof(kQZ_CellAlignments[0]), static_cast<size_t>(kQZ_CellAlignmentCount));
    // Entry 4 has no vertical text, so code that reads the table must allow for a null pointer.
    EXPECT_EQ(kQZ_CellAlignments[4].mVertical, nullptr);
}

namespace {

// Pieces of the table bodies, each with the writer's line feeds and indentation.
const std::wstring kTableStart = L">\n    \n    <!--  Table Starts Here  -->\n    <table valign=top ";
// A column's share runs to the next column's left edge, so the gap belongs to the column before
// it. Of the 358 - 70 = 288pt in all, the first has 220 - 70 = 150, or 52%, and the second 138, or
// 47%. Fractions are cut off, so the sum may stay below 100.
const std::wstring kTwoCols = L"\n        \n        <col width=\"52%\">\n        \n        <col width=\"47%\">";
const std::wstring kRow = L"\n        \n        <!--  New Table Row  -->\n        <tr>";
// Ends before the colspan, because each expected cell adds its own span, alignment and borders.
const std::wstring kCell = L"\n            \n            <!--  New Table Cell  -->\n            <td rowspan=1 ";
const std::wstring kNoBorders =
    L"style=\"border-left: none; border-right: none; border-top: none; border-bottom: none; \">";
const std::wstring kTableEnd = L"\n        \n        </table>\n    \n    ";

// Runs on past the cell's end tag to the indentation after it, so that another kCell or kRowEnd
// can follow directly.
std::wstring CellText(const wchar_t* text)
{
    return L"\n                \n                <!--  New Paragraph  -->\n                "
           L"<p style=\"margin-right: 0pt ; margin-left: 0pt ; \"><span>" +
           std::wstring(text) + L"</span></p>\n                \n                </td>\n            ";
}

const std::wstring kRowEnd = L"\n            </tr>";

} // namespace

TEST(ConverterTableRecords, TablesRowsAndCells)
{
    // Table margins are measured from the text's edges, at 70pt and 525pt on the page: 70 - 70 =
    // 0pt on the left and 525 - 358 = 167pt on the right.
    const std::wstring twoColumns = kTableStart + L"cols=\"2\" style=\"margin-left: 0pt; margin-right: 167pt; \">" + kTwoCols;
    // BRO gives one border field per column after its first three fields. In the case with
    // passed-over cells, "y" is the first cell written but stands in column 2, so it takes the
    // second field, "2", and gets only a right border. In the spanning case column 2 is already
    // covered, so its BCO opens no cell and "y" joins "x" in the same span. A left edge at 65
    // gives a margin of 65 - 70 = -5pt.
    QZ_ExpectBodies({
        {"a table of two columns with cell borders and alignments",
         "a" + kTwoColumns + QZ_Rec("BRO", {"2", "0", "0", "5555", "0"}) + Cell("1", "1") + "x" + QZ_Rec("HCB") +
             Cell("2", "1", "3") + "y" + QZ_Rec("HCB") + QZ_Rec("ECM") + "b",
         kQZ_FirstParagraph + L"><span>a</span></p>\n    \n    \n    <!--  Table Starts Here  -->\n    <table valign=top "
                              L"cols=\"2\" style=\"margin-left: 0pt; margin-right: 167pt; \">" +
             kTwoCols + kRow + kCell +
             L"colspan=1 align=left valign=top style=\"border-left: solid\tmedium; border-right: solid\tmedium; "
             L"border-top: solid\tmedium; border-bottom: solid\tmedium; \">" +
             CellText(L"x") + kCell + L"colspan=1 align=right valign=top " + kNoBorders + CellText(L"y") +
             kRowEnd + kTableEnd + L"\n    <!--  New Paragraph  -->\n    <p><span>b</span>" + kQZ_BodyEnd},
        {"a spanning cell covers the next column until its HCB",
         kTwoColumns + QZ_Rec("BRO", {"2", "0", "0", "0", "0"}) + Cell("1", "2", "2") + "x" + QZ_Rec("HCB") +
             Cell("2", "1") + "y" + QZ_Rec("HCB") + QZ_Rec("BRO", {"2", "0", "0", "0", "0"}) + Cell("1", "1") + "z" +
             QZ_Rec("ECM"),
         twoColumns + kRow + kCell + L"colspan=2 align=center valign=top " + kNoBorders + CellText(L"xy") + kRowEnd +
             L"\n        " + kRow + kCell + L"colspan=1 align=left valign=top " + kNoBorders + CellText(L"z") + kRowEnd +
             kTableEnd},
        {"cells of columns the table lacks are passed over whole; extra row borders are dropped",
         kTwoColumns + QZ_Rec("BRO", {"3", "0", "0", "1", "2", "3"}) + Cell("0", "2") + Cell("3", "2") +
             Cell("2", "1") + "y" + QZ_Rec("ECM"),
         twoColumns + kRow + kCell +
             L"colspan=1 align=left valign=top style=\"border-left: none; border-right: double\tthin; "
             L"border-top: none; border-bottom: none; \">" +
             CellText(L"y") + kRowEnd + kTableEnd},
        {"a first column left of the page margin", Table({{65, 100}}) + QZ_Rec("ECM"),
         kTableStart + L"cols=\"1\" style=\"margin-left: -5pt; margin-right: 425pt; \">\n        \n        "
                       L"<col width=\"100%\">\n        </table>\n    \n    "},
        {"a table of zero width has 0% columns", Table({{70, 70}, {70, 70}}) + QZ_Rec("ECM"),
         kTableStart + L"cols=\"2\" style=\"margin-left: 0pt; margin-right: 455pt; \">\n        \n        "
                       L"<col width=\"0%\">\n        \n        <col width=\"0%\">\n        </table>\n    \n    "},
        {"a table of no columns has no col", Table({}) + QZ_Rec("ECM"),
         kTableStart + L"cols=\"0\" style=\"margin-left: 0pt; margin-right: 455pt; \">\n        </table>\n    \n    "},
        {"rows and cells outside a table are ignored",
         QZ_Rec("BRO", {"1", "0", "0", "0"}) + Cell("1", "1") + "a" + QZ_Rec("HCB"),
         kQZ_FirstParagraph + L"><span>a</span>" + kQZ_BodyEnd},
    });
    // With tables off, BRO and BCO leave no trace, so "a" and "x" share a span. HNL still breaks
    // the paragraph, and ECM does not, so "y" and "b" stay together.
    QZ_ExpectBodies({{"tables off: rows and cells stay in place",
                      "a" + kTwoColumns + QZ_Rec("BRO", {"2", "0", "0", "5555", "0"}) + Cell("1", "1") + "x" +
                          QZ_Rec("HNL") + "y" + QZ_Rec("ECM") + "b",
                      kQZ_FirstParagraph + L"><span>ax</span></p>" + kQZ_NextParagraph +
                          L" style=\"margin-right: 0pt ; margin-left: 0pt ; \"><span>yb</span>" + kQZ_BodyEnd}},
                    QZ_OptionsWithout(kQZ_OptionTables));
}

TEST(ConverterTableRecords, ColumnDivisions)
{
    // The paragraph after the division is the same in both cases, with its margins written out
    // even where the paragraph before had none.
    const std::wstring afterDiv = L"\n    \n    <!--  New Paragraph  -->\n    "
                                  L"<p style=\"margin-right: 0pt ; margin-left: 0pt ; \"><span>c</span>" + kQZ_BodyEnd;
    // The second CDS field is the number of columns, and the 20pt gap is the same for two and
    // three. HNL before ECM ends the paragraph of "b" inside the division. When CDS comes first in
    // the fragment, the division follows the body tag directly, with no empty paragraph before it.
    QZ_ExpectBodies({
        {"columns with a rule",
         "a" + QZ_Rec("HNL") + QZ_Rec("CDS", {"10", "2"}) + "b" + QZ_Rec("HNL") + QZ_Rec("ECM") + "c",
         kQZ_FirstParagraph + L"><span>a</span></p>\n    \n    \n    <!--  Division  -->\n    "
                              L"<div style=\"columns: 2 20pt; column-rule: solid; \">\n        \n        "
                              L"<!--  New Paragraph  -->\n        <p style=\"margin-right: 0pt ; margin-left: 0pt ; \">"
                              L"<span>b</span></p>\n        \n        </div>\n    " + afterDiv},
        {"columns without a rule", QZ_Rec("CDS", {"0", "3"}) + "b" + QZ_Rec("HNL") + QZ_Rec("ECM") + "c",
         L">\n    \n    <!--  Division  -->\n    <div style=\"columns: 3 20pt; \">\n        \n        "
         L"<!--  New Paragraph  -->\n        <p><span>b</span></p>\n        \n        </div>\n    " + afterDiv},
    });
    // Without the division neither CDS nor ECM breaks the text, so the three letters end up in one
    // span.
    QZ_ExpectBodies({{"columns off", "a" + QZ_Rec("CDS", {"10", "2"}) + "b" + QZ_Rec("ECM") + "c",
                      kQZ_FirstParagraph + L"><span>abc</span>" + kQZ_BodyEnd}},
                    QZ_OptionsWithout(kQZ_OptionColumns));
}

TEST(ConverterTableRecords, ASkippedCellOpensNothingButCoversItsColumns)
{
    // The first BCO is marked as skipped and spans two columns, so it writes no cell, and the BCO
    // for column 2 that follows finds its column covered. Only the last one, for column 1 again,
    // opens a cell.
    const SQZ_ConvertedFragment converted =
        QZ_ConvertFragment(kTwoColumns + QZ_Rec("BRO", {"2", "0", "0", "0", "0"}) +
                           QZ_Rec("BCO", {"1", "2", "1", "1", "2", "0", "0"}) + QZ_Rec("HCB") + Cell("2", "1") +
                           QZ_Rec("HCB") + Cell("1", "1", "2") + "x" + QZ_Rec("ECM"));
    EXPECT_EQ(converted.mFailure, L"");
    const size_t cell = converted.mBody.find(L"<td ");
    // Must stop the test here, because substr with npos as its start would throw.
    ASSERT_NE(cell, std::wstring::npos);
    // A second cell tag would mean that the skipped cell or the covered one was written after all.
    EXPECT_EQ(converted.mBody.find(L"<td ", cell + 1), std::wstring::npos);
    // Span and alignment together identify the last cell: the skipped one is centred too but spans
    // 2, and the covered one spans 1 but is left-aligned. The 41 characters end inside "valign",
    // so the vertical alignment is not compared.
    EXPECT_EQ(converted.mBody.substr(cell, 41), L"<td rowspan=1 colspan=1 align=center vali");
}
