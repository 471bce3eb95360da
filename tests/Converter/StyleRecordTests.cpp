// Style definition records: class rules in the head, classes on the body's paragraphs and spans.
#include <gtest/gtest.h>

#include "RecordTestSupport.h"

namespace {

// Checks that style definitions become class rules in the head and class attributes in the body. A
// definition holds its formatting records inside its third field, closed by SEP, and later records
// refer to it by number. Each case converts one fragment and compares both the rules and the body,
// since a style can go wrong in either place.
std::string Syt(const std::string& name, const std::string& number, const std::string& records)
{
    return QZ_Rec("SYT", {name, number, records + QZ_Rec("SEP")});
}

// The word "hidden" stands inside the definition and must not reach the body. SYP 0 gives a "p."
// rule, where SYP 1 gives a "span." rule.
const std::string kQuote =
    Syt("Quote", "3", QZ_Rec("SYP", {"0"}) + QZ_Rec("BBT") + "hidden" + QZ_Rec("SPF", {"0", "0", "", "0", "360"}));
// STY puts style 3 on the paragraph of "q"; after the break, STF takes it off again for "r".
const std::string kQuoted = QZ_Rec("STY", {"", "3"}) + "q" + QZ_Rec("HNL") + QZ_Rec("STF", {"", "3"}) + "r";

struct SStyleCase
{
    const char* mName;
    std::string mICF;
    std::wstring mStyles;
    std::wstring mBody;
};

void ExpectStyles(const std::vector<SStyleCase>& cases,
                  const CQZ_ConverterOptions& options = CQZ_ConverterOptions::ForDocumentConversion())
{
    for (const SStyleCase& row : cases) {
        SCOPED_TRACE(row.mName);
        const SQZ_ConvertedFragment converted = QZ_ConvertFragment(row.mICF, options);
        EXPECT_EQ(converted.mFailure, L"");
        // Only the rules before "@page" are compared; without that mark, find gives npos and the
        // whole text counts.
        EXPECT_EQ(converted.mStyles.substr(0, converted.mStyles.find(L"@page")), row.mStyles);
        EXPECT_EQ(converted.mBody, row.mBody);
    }
}

// The SPF size of 360 is in twentieths of a point, so 360 / 20 = 18pt. The size comes before the
// weight although BBT precedes SPF in the definition.
const std::wstring kQuoteRule =
    L"p.Quote {\n            font-size: 18pt ; \n            font-weight: bold ; \n            \n        }\n        ";

std::wstring Quoted(const wchar_t* attribute)
{
    // The attribute goes on the first paragraph alone; the second must show no class, which proves
    // that STF worked.
    return kQZ_FirstParagraph + attribute + L"><span>q</span></p>" + kQZ_NextParagraph +
           L" style=\"margin-right: 0pt ; margin-left: 0pt ; \"><span>r</span>" + kQZ_BodyEnd;
}

// One tab stop at 100pt from the text's edge: 30pt from the page margin in document 42.
std::string OneTabStop()
{
    // The fields are 32 for the map, 20 for the kinds, 40 for the leaders, then the count 1 and
    // the position 2000, which is 2000 / 20 = 100pt.
    std::vector<std::string> fields(32, "0");
    fields[0] = "1";
    fields.push_back("0");
    fields.resize(fields.size() + 19, "");
    fields.resize(fields.size() + 40, "0");
    fields.push_back("1");
    fields.push_back("2000");
    return QZ_Rec("NTB", fields);
}

} // namespace

TEST(ConverterStyleRecords, DefinitionsAndTheirUse)
{
    // A replaced definition still leaves its rule in the head: both p.Quote and p.Cite are
    // written, but the paragraph takes Cite. In the tab stop case the same record gives 100pt
    // inside the definition and 100 - 70 = 30pt in the body.
    ExpectStyles({
        {"a paragraph style", kQuote + kQuoted, kQuoteRule, Quoted(L" class=Quote")},
        {"a second definition of the number replaces the first", kQuote + Syt("Cite", "3", QZ_Rec("ITO")) + kQuoted,
         kQuoteRule + L"p.Cite {\n            font-style: italic ; \n            \n        }\n        ",
         Quoted(L" class=Cite")},
        {"a character style",
         Syt("Key", "4", QZ_Rec("SYP", {"1"}) + QZ_Rec("BUL")) + "a" + QZ_Rec("STY", {"", "4"}) + "b" +
             QZ_Rec("STF", {"", "4"}) + "c",
         L"span.Key {\n            text-decoration: underline ; \n            \n        }\n        ",
         kQZ_FirstParagraph + L"><span>a</span><span class=Key>b</span><span>c</span>" + kQZ_BodyEnd},
        {"a number without a class changes nothing", QZ_Rec("STY", {"", "9"}) + "a", L"",
         kQZ_FirstParagraph + L"><span>a</span>" + kQZ_BodyEnd},
        {"tab stops of a definition stay off the page margin in document 42",
         QZ_Rec("DID", {"42"}) + Syt("Tabs", "5", OneTabStop()) + OneTabStop() + "a",
         L"p.Tabs {\n            text-tab-stops: 100pt ; \n            \n        }\n        ",
         kQZ_FirstParagraph + L" style=\"text-tab-stops: 30pt ; \"><span>a</span>" + kQZ_BodyEnd},
    });
}

TEST(ConverterStyleRecords, AnRSMInADefinitionLeavesTheDocumentsFirstRSMAlone)
{
    // The definition's RSM comes first in the fragment, yet the later one outside it must count as
    // the document's first.
    const SQZ_ConvertedFragment converted =
        QZ_ConvertFragment(Syt("Wide", "6", QZ_Rec("RSM", {"", "", "1", "2"})) + QZ_Rec("RSM", {"", "", "7", "50"}));
    EXPECT_NE(converted.mStyles.find(L"margin-left: 70pt;\n          margin-right: 95pt;"), std::wstring::npos);
}

TEST(ConverterStyleRecords, StylesOffWriteNoRuleAndApplyNothing)
{
    // With styles off the definition is still consumed whole, so "hidden" stays out of the body
    // here too.
    ExpectStyles({{"a paragraph style", kQuote + kQuoted, L"", Quoted(L"")}}, QZ_OptionsWithout(kQZ_OptionStyles));
}
