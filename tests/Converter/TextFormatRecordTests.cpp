// Text attribute, font and colour records: the properties of the span that holds the text.
#include <gtest/gtest.h>

#include "QZ_ConverterContextTables.h"
#include "RecordTestSupport.h"

namespace {

// Checks the attribute lookup table, and then the span properties that text records produce. Each
// body case switches attributes around single letters, so every change of format shows up as a new
// span. The expected text leaves its last span open, because the end tag is added here.
std::wstring Spans(const std::wstring& spans)
{
    return kQZ_FirstParagraph + L">" + spans + L"</span>" + kQZ_BodyEnd;
}

} // namespace

TEST(ConverterTextFormatRecords, AttributeTable)
{
    // Catches a row added without the count constant, or the other way round.
    EXPECT_EQ(sizeof(kQZ_ConverterAttributes) / sizeof(kQZ_ConverterAttributes[0]),
              static_cast<size_t>(kQZ_ConverterAttributeCount));
    const SQZ_ConverterAttributeRow* bold = QZ_FindConverterAttribute("BBT");
    // Stops the test on a null row, which the next check would dereference.
    ASSERT_NE(bold, nullptr);
    EXPECT_EQ(bold->mAction, kQZ_ReplaceValue);
    // BRL has no row in the table, yet the test below expects it to act as BUL, so a null result
    // does not mean that a record has no effect.
    EXPECT_EQ(QZ_FindConverterAttribute("BRL"), nullptr);
}

TEST(ConverterTextFormatRecords, AttributesFontsAndColours)
{
    // Switching off does not work alike for all attributes: italic and small capitals vanish,
    // while bold, upper case and subscript leave medium, none and baseline. The fifth SPF field is
    // the size in twentieths of a point, so 480 gives 24pt. In document 7, 1000 stays at 50pt but
    // 1020, which is 51pt, becomes 6pt, so the two cases hold both sides of the limit. The BBT
    // nested in an SPF field must not make the text bold.
    QZ_ExpectBodies({
        {"underline then strike-out accumulate; EUL leaves line-through",
         QZ_Rec("BUL") + QZ_Rec("BSO") + "a" + QZ_Rec("EUL") + "b",
         Spans(L"<span style=\"text-decoration: underline line-through ; \">a</span>"
               L"<span style=\"text-decoration: line-through ; \">b")},
        {"BRL and ERL act as BUL and EUL", QZ_Rec("BRL") + "a" + QZ_Rec("ERL") + "b",
         Spans(L"<span style=\"text-decoration: underline ; \">a</span><span>b")},
        {"bold off is medium, not absent", QZ_Rec("BBT") + "a" + QZ_Rec("EBT") + "b",
         Spans(L"<span style=\"font-weight: bold ; \">a</span><span style=\"font-weight: medium ; \">b")},
        {"SPS after EPS gives super alone", QZ_Rec("EPS") + QZ_Rec("SPS") + "a",
         Spans(L"<span style=\"vertical-align: super ; \">a")},
        {"italic, small capitals, upper case and subscript on and off",
         QZ_Rec("ITO") + QZ_Rec("BCS") + QZ_Rec("BCU") + QZ_Rec("SBS") + "a" + QZ_Rec("ITF") + QZ_Rec("ECS") +
             QZ_Rec("ECU") + QZ_Rec("EBS") + QZ_Rec("ESO") + "b",
         Spans(L"<span style=\"text-transform: uppercase ; font-variant: small-caps ; font-style: italic ; "
               L"vertical-align: sub ; \">a</span>"
               L"<span style=\"text-transform: none ; vertical-align: baseline ; \">b")},
        {"SPF 480 twips Times New Roman", QZ_Rec("SPF", {"0", "0", "x", "0", "480", "Times New Roman"}) + "a",
         Spans(L"<span style=\"font-size: 24pt ; font-family: 'Times New Roman' ; \">a")},
        {"SPF in document 7 keeps 50pt", QZ_Rec("DID", {"7"}) + QZ_Rec("SPF", {"0", "0", "", "0", "1000"}) + "a",
         Spans(L"<span style=\"font-size: 50pt ; \">a")},
        {"SPF in document 7 scales 51pt to 6pt", QZ_Rec("DID", {"7"}) + QZ_Rec("SPF", {"0", "0", "", "0", "1020"}) + "a",
         Spans(L"<span style=\"font-size: 6pt ; \">a")},
        {"SPF with its first four fields alone changes nothing",
         QZ_Rec("SPF", {"0", "0", "a" + QZ_Rec("BBT"), "0"}) + "a", Spans(L"<span>a")},
        {"BCL sets the colour, white removes it, ECL too",
         QZ_Rec("BCL", {"", "255", "0", "0"}) + "a" + QZ_Rec("BCL", {"", "255", "255", "255"}) + "b" +
             QZ_Rec("BCL", {"", "0", "0", "255"}) + "c" + QZ_Rec("ECL") + "d",
         Spans(L"<span style=\"color: rgb(255,0,0) ; \">a</span><span>b</span>"
               L"<span style=\"color: rgb(0,0,255) ; \">c</span><span>d")},
    });
}
