// Page set-up records and the page rules they give the head's style element.
#include <gtest/gtest.h>

#include <cstdio>

#include "RecordTestSupport.h"

namespace {

// Turns page set-up records into the two page rules of the head and compares them, character for
// character, with rules printed from six expected values. Each row of a table gives the records
// and the page they should lead to, and one helper converts the row and checks the result. The
// body is compared as well, since these records must leave nothing in the text. The order of
// records within a row matters where one depends on another, as when a page is widened before its
// right margin is worked out.
struct SPage
{
    // All in whole points. The rows fill these by position, so the order here must stay as it is:
    // width, height, left, right, top, bottom.
    unsigned mWidth, mHeight, mLeft, mRight, mTop, mBottom;
};

// A value that no record sets keeps its number from here; a row that changes only the width still
// expects 800 and the four default margins.
const SPage kDefaultPage = {595, 800, 70, 70, 60, 60};

// The two rules as the head holds them, each line at the style element's indentation.
std::wstring Rules(const SPage& page)
{
    wchar_t text[1024];
    std::swprintf(text, 1024,
                  L"@page page {\n          width: %upt;\n          height: %upt;\n          frames: ThePageFrame;\n"
                  L"          next-page: page;\n        }\n        \n        @frame ThePageFrame {\n"
                  L"          flow: body;\n          margin-left: %upt;\n          margin-right: %upt;\n"
                  L"          margin-top: %upt;\n          margin-bottom: %upt;\n        }\n        \n        ",
                  page.mWidth, page.mHeight, page.mLeft, page.mRight, page.mTop, page.mBottom);
    return text;
}

std::string Rsm(const std::vector<std::string>& fields)
{
    // Two leading fields stand before the caller's: one that holds a whole BBT record and an empty
    // one. The caller's list therefore begins at the third field.
    std::vector<std::string> all = {"x" + QZ_Rec("BBT"), ""};
    all.insert(all.end(), fields.begin(), fields.end());
    return QZ_Rec("RSM", all);
}

struct SPageCase
{
    const char* mName;
    std::string mICF;
    SPage mPage;
};

void ExpectPages(const std::vector<SPageCase>& cases, const CQZ_ConverterOptions& options)
{
    for (const SPageCase& row : cases) {
        SCOPED_TRACE(row.mName);
        // The added "a" gives every row the same one paragraph, so a single expected body serves
        // them all.
        const SQZ_ConvertedFragment converted = QZ_ConvertFragment(row.mICF + "a", options);
        EXPECT_EQ(converted.mFailure, L"");
        EXPECT_EQ(converted.mStyles, Rules(row.mPage));
        EXPECT_EQ(converted.mBody, kQZ_FirstParagraph + L"><span>a</span>" + kQZ_BodyEnd);
    }
}

} // namespace

TEST(ConverterPageRules, TheDefaultRulesExactly)
{
    // Spelt out instead of built with the Rules helper, so that a mistake in that helper cannot
    // hide a change in the output.
    EXPECT_EQ(QZ_ConvertFragment("a").mStyles,
              L"@page page {\n          width: 595pt;\n          height: 800pt;\n          frames: ThePageFrame;\n"
              L"          next-page: page;\n        }\n        \n        @frame ThePageFrame {\n          flow: body;\n"
              L"          margin-left: 70pt;\n          margin-right: 70pt;\n          margin-top: 60pt;\n"
              L"          margin-bottom: 60pt;\n        }\n        \n        ");
}

// Coarse sizes are units of 12pt: PGW 83 gives 996, SFL 70 gives 840, STP 6 gives 72 and SBP 4
// gives 48. When the twips field is present it wins and is divided by 20 with the fraction
// dropped, so 11906 gives 595 and 16838 gives 841.
TEST(ConverterPageRules, PageSetUpRecords)
{
    // RSM counts in units of 10pt from the left page edge. For 7 and 50 the left margin is 70 and
    // the right one is 595 - 500 = 95, or 600 - 500 = 100 on the widened page. With twips, 10466
    // gives 523 and a right margin of 595 - 523 = 72. An edge beyond the page, such as 700pt,
    // gives 0 and not a negative margin.
    ExpectPages(
        {
            {"no page set-up records", "", kDefaultPage},
            {"PGW 83/11906", QZ_Rec("PGW", {"83", "11906"}), {595, 800, 70, 70, 60, 60}},
            {"PGW 83", QZ_Rec("PGW", {"83"}), {996, 800, 70, 70, 60, 60}},
            {"SFL coarse", QZ_Rec("SFL", {"1", "2", "70", "3"}), {595, 840, 70, 70, 60, 60}},
            {"SFL twips", QZ_Rec("SFL", {"1", "2", "70", "3", "16838", "4"}), {595, 841, 70, 70, 60, 60}},
            {"STP and SBP coarse", QZ_Rec("STP", {"9", "6"}) + QZ_Rec("SBP", {"4"}), {595, 800, 70, 70, 72, 48}},
            {"STP and SBP twips", QZ_Rec("STP", {"9", "6", "1000"}) + QZ_Rec("SBP", {"4", "1100"}),
             {595, 800, 70, 70, 50, 55}},
            {"HTM and FBM go on without output", QZ_Rec("HTM", {"2"}) + QZ_Rec("FBM", {"3", "400"}), kDefaultPage},
            {"first RSM", Rsm({"7", "50"}), {595, 800, 70, 95, 60, 60}},
            {"first RSM with twips", Rsm({"7", "50", "1440", "10466"}), {595, 800, 72, 72, 60, 60}},
            {"first RSM right of the page edge", Rsm({"7", "70"}), {595, 800, 70, 0, 60, 60}},
            {"first RSM twips right of the page edge writes 0pt", Rsm({"7", "50", "1440", "14000"}),
             {595, 800, 72, 0, 60, 60}},
            {"a second RSM leaves the page margins alone", Rsm({"7", "50"}) + Rsm({"1", "2", "20", "40"}),
             {595, 800, 70, 95, 60, 60}},
            {"RSM on a page made wider first", QZ_Rec("PGW", {"0", "12000"}) + Rsm({"7", "50"}),
             {600, 800, 70, 100, 60, 60}},
        },
        CQZ_ConverterOptions::ForDocumentConversion());
}

TEST(ConverterPageRules, PageSetUpOptionOffKeepsTheDefaults)
{
    // With the option on, PGW 83 alone would change the width to 996, so the default page here
    // shows that the records are read but not applied.
    ExpectPages({{"every page set-up record",
                  QZ_Rec("PGW", {"83"}) + QZ_Rec("SFL", {"1", "2", "70", "3"}) + QZ_Rec("STP", {"9", "6"}) +
                      QZ_Rec("SBP", {"4"}) + QZ_Rec("HTM", {"2"}) + QZ_Rec("FBM", {"3"}) + Rsm({"7", "50"}),
                  kDefaultPage}},
                QZ_OptionsWithout(kQZ_OptionPageSetup));
}
