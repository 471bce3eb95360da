// Paragraph records: alignment, indents, margins, line height, spacing, page breaks and borders.
#include <gtest/gtest.h>

#include "QZ_ConverterContextTables.h"
#include "RecordTestSupport.h"

namespace {

// One paragraph holding "a" with the given style declarations.
std::wstring Styled(const std::wstring& declarations)
{
    // The declarations are compared exactly, so each must end in a space, a semicolon and a space,
    // the last one included.
    return kQZ_FirstParagraph + L" style=\"" + declarations + L"\"><span>a</span>" + kQZ_BodyEnd;
}

// A paragraph without declarations has no style attribute at all, not an empty one.
const std::wstring kPlain = kQZ_FirstParagraph + L"><span>a</span>" + kQZ_BodyEnd;

std::string Rsm(const std::vector<std::string>& fields)
{
    // The two empty leading fields put the caller's first value in the third field of the record.
    std::vector<std::string> all = {"", ""};
    all.insert(all.end(), fields.begin(), fields.end());
    return QZ_Rec("RSM", all);
}

} // namespace

TEST(ConverterParagraphRecords, BorderStyleTable)
{
    EXPECT_EQ(sizeof(kQZ_BorderStyles) / sizeof(kQZ_BorderStyles[0]), static_cast<size_t>(kQZ_BorderStyleCount));
    // The positions matter as well as the count: the PBC case 0x9000 below expects none for digit
    // 9, in line with entry 9.
    EXPECT_STREQ(kQZ_BorderStyles[8], L"outset\tmedium");
    EXPECT_STREQ(kQZ_BorderStyles[9], L"none");
}

TEST(ConverterParagraphRecords, AlignmentAndSpacing)
{
    // Undoing an alignment writes left and does not remove the declaration. RSP counts in steps of
    // 55%, so 2 gives 110% and 3 gives 165%, but a twips field replaces that with points: 280 / 20
    // = 14pt. The four hexadecimal digits of PBC stand for top, bottom, right and left, highest
    // digit first, and a digit of 0 gives none just as 9 does.
    QZ_ExpectBodies({
        {"BRJ then EAT gives left alone", QZ_Rec("BRJ") + QZ_Rec("EAT") + "a", Styled(L"text-align: left ; ")},
        {"CTX centres, ECT takes the centre back to left", QZ_Rec("CTX") + QZ_Rec("ECT") + "a",
         Styled(L"text-align: left ; ")},
        {"ECT removes only center: right stays", QZ_Rec("BRA") + QZ_Rec("ECT") + "a", Styled(L"text-align: right ; ")},
        {"ERJ after BCA", QZ_Rec("BCA") + QZ_Rec("ERJ") + "a", Styled(L"text-align: left ; ")},
        {"AFR 10 aligns right", QZ_Rec("AFR", {"10"}) + "a", Styled(L"text-align: right ; ")},
        {"AFR 44 and 46 write tabs, other kinds nothing",
         "a" + QZ_Rec("AFR", {"44"}) + QZ_Rec("AFR", {"46"}) + QZ_Rec("AFR", {"3"}),
         kQZ_FirstParagraph + L"><span>a&#9;&#9;</span>" + kQZ_BodyEnd},
        {"RSP 2 gives 110%", QZ_Rec("RSP", {"", "2"}) + "a", Styled(L"line-height: 110% ; ")},
        {"RSP 3 gives 165%", QZ_Rec("RSP", {"", "3"}) + "a", Styled(L"line-height: 165% ; ")},
        {"RSP with twips gives points", QZ_Rec("RSP", {"", "2", "280"}) + "a", Styled(L"line-height: 14pt ; ")},
        {"SAF and SBF", QZ_Rec("SAF", {"240"}) + QZ_Rec("SBF", {"120"}) + "a",
         Styled(L"margin-bottom: 12pt ; margin-top: 6pt ; ")},
        {"HNP starts a page", QZ_Rec("HNP") + "a", Styled(L"begin: page ; ")},
        {"PBC 0x1234", QZ_Rec("PBC", {"1234"}) + "a",
         Styled(L"border-top: solid\tthin ; border-bottom: dashed\tthin ; border-right: dotted\tthin ; "
                L"border-left: double\tthin ; ")},
        {"PBC 0x9000", QZ_Rec("PBC", {"9000"}) + "a",
         Styled(L"border-top: none ; border-bottom: none ; border-right: none ; border-left: none ; ")},
    });
}

// Edges are twips measured from the page edge, and the page margins of 70pt are taken off. For IPS
// 1440, 1800, 2880 the left margin is 72 - 70 = 2pt, the indent 90 - 72 = 18pt and the right
// margin 144 - 70 = 74pt. With 1300 alone the left margin is 65 - 70 = -5pt, and the missing
// first-line edge counts as the page margin, which gives an indent of 5pt.
TEST(ConverterParagraphRecords, IndentsAndMargins)
{
    // LMR adds up: 720 twips are 36pt, so two records give -72pt, while a second one without twips
    // leaves -36pt. A later RSM of document 60 is measured against the first in units of 10pt: the
    // left goes from 7 to 10, which is 30pt, and the right from 50 to 45, which is 50pt.
    QZ_ExpectBodies({
        {"IPS 0,0,1440,1800,2880", QZ_Rec("IPS", {"0", "0", "1440", "1800", "2880"}) + "a",
         Styled(L"margin-right: 74pt ; margin-left: 2pt ; text-indent: 18pt ; ")},
        {"IPS with its two decimals alone", QZ_Rec("IPS", {"0", "0"}) + "a",
         Styled(L"margin-right: 0pt ; margin-left: 0pt ; text-indent: 0pt ; ")},
        {"a left edge short of the page margin is signed", QZ_Rec("IPS", {"0", "0", "1300"}) + "a",
         Styled(L"margin-right: 0pt ; margin-left: -5pt ; text-indent: 5pt ; ")},
        {"LMR twice", QZ_Rec("LMR", {"0", "720"}) + QZ_Rec("LMR", {"0", "720"}) + "a",
         Styled(L"text-indent: -72pt ; ")},
        {"LMR without twips writes the hanging indent again", QZ_Rec("LMR", {"0", "720"}) + QZ_Rec("LMR", {"0"}) + "a",
         Styled(L"text-indent: -36pt ; ")},
        {"STM with its twips", QZ_Rec("STM", {"0", "0", "0", "1800"}) + "a", Styled(L"margin-left: 20pt ; ")},
        {"STM without twips returns to the base indent", QZ_Rec("STM", {"0", "0"}) + "a",
         Styled(L"margin-left: 0pt ; ")},
        {"ETM", QZ_Rec("ETM") + "a", Styled(L"margin-right: 0pt ; margin-left: 0pt ; ")},
        {"RMI without twips", QZ_Rec("RMI", {"0"}) + "a", Styled(L"margin-right: 0pt ; ")},
        {"RMI with twips", QZ_Rec("RMI", {"0", "360"}) + "a", Styled(L"margin-right: 18pt ; ")},
        {"a later RSM of document 60 sets the paragraph margins",
         QZ_Rec("DID", {"60"}) + Rsm({"7", "50"}) + Rsm({"10", "45"}) + "a",
         Styled(L"margin-right: 50pt ; margin-left: 30pt ; ")},
        {"a later RSM of another document changes nothing", Rsm({"7", "50"}) + Rsm({"10", "45"}) + "a", kPlain},
    });
}

TEST(ConverterParagraphRecords, OptionsOffLeaveParagraphsAlone)
{
    // DID 60 has to be there: without it the second RSM would change nothing even with the option
    // on, and the case would prove less.
    const std::string indents = QZ_Rec("DID", {"60"}) + Rsm({"7", "50"}) + Rsm({"10", "45"}) +
                                QZ_Rec("IPS", {"0", "0", "1440"}) + QZ_Rec("STM", {"0", "0"}) + QZ_Rec("ETM") +
                                QZ_Rec("RMI", {"0", "360"}) + QZ_Rec("LMR", {"0", "720"}) + "a";
    // One option is switched off in each call, so that each is shown to hold back its own records
    // without help from the other.
    QZ_ExpectBodies({{"indent records", indents, kPlain}}, QZ_OptionsWithout(kQZ_OptionIndents));
    QZ_ExpectBodies({{"paragraph borders", QZ_Rec("PBC", {"1234"}) + "a", kPlain}},
                    QZ_OptionsWithout(kQZ_OptionBorders));
}
