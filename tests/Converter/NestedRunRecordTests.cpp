// Nested runs: footnote links, frames, headers and footers, and the bound on their depth.
#include <gtest/gtest.h>

#include "RecordTestSupport.h"

namespace {

// Converts short runs of intermediate-file text and compares the whole body markup that comes
// back. The helpers build opening records and the frame markup expected for them. Each case pairs
// an opening record with its end, FNT with EFN, APO with APF and HF1 or HF2 with HFX, because the
// text between the two belongs to the nested run. The last test opens more runs than the converter
// allows and counts the frames, as the full markup would be too long to spell out.
std::string Apo(const std::string& placement, const std::string& floated, const std::string& width,
                const std::string& borders)
{
    return QZ_Rec("APO", {"0", "0", "0", placement, "0", floated, width, "0", "0", "0", "0", "0", "0", "0", borders});
}

// The second field holds a complete BBT record, so the header and footer cases also cover a record
// nested inside a field of another.
std::string Header(const char* code)
{
    return QZ_Rec(code, {"a", "b" + QZ_Rec("BBT"), "c", "d", "1"});
}

// A frame holding the paragraph "f", as the body's first element.
std::wstring Frame(const std::wstring& style)
{
    return L">\n    \n    <!--  Division  -->\n    <div class=frame style=\"" + style +
           L"\">\n        \n        <!--  New Paragraph  -->\n        <p><span>f</span></p>\n        \n        </div>\n    ";
}

// After a frame the text "a" has to open a paragraph of its own, since the frame's division has
// ended the one before.
const std::wstring kThenA = L"\n    \n    <!--  New Paragraph  -->\n    <p><span>a</span>" + kQZ_BodyEnd;

size_t Occurrences(const std::wstring& text, const std::wstring& part)
{
    size_t count = 0;
    // The search resumes one character after the last match, so overlapping matches would count
    // too; the parts searched for here cannot overlap themselves.
    for (size_t at = text.find(part); at != std::wstring::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

} // namespace

TEST(ConverterNestedRunRecords, FootnoteLinksInTheBody)
{
    const std::wstring p = kQZ_FirstParagraph + L"><span>x</span>";
    // The span is closed before the link, so the link stands between spans and "y" opens a new
    // one. For kind 0 the number is read as hexadecimal: "c" becomes 12 in both the target and the
    // text.
    QZ_ExpectBodies({
        {"kind 0 numbers the note", "x" + QZ_Rec("FNT", {"0", "0", "c"}) + "note" + QZ_Rec("EFN") + "y",
         p + L"<a href=\"#_foot12\">12</a><span>y</span>" + kQZ_BodyEnd},
        {"kind 1 takes its label", "x" + QZ_Rec("FNT", {"1", "*"}) + "note" + QZ_Rec("EFN") + "y",
         p + L"<a href=\"#_foot*\">*</a><span>y</span>" + kQZ_BodyEnd},
        {"a label is escaped", "x" + QZ_Rec("FNT", {"1", "<&>"}) + "note" + QZ_Rec("EFN"),
         p + L"<a href=\"#_foot&lt;&amp;&gt;\">&lt;&amp;&gt;</a>" + kQZ_BodyEnd},
        {"kind 2 leaves the note in place", "x" + QZ_Rec("FNT", {"2"}) + "note" + QZ_Rec("EFN") + "y",
         kQZ_FirstParagraph + L"><span>xnotey</span>" + kQZ_BodyEnd},
    });
}

TEST(ConverterNestedRunRecords, FramesHeadersAndFooters)
{
    // Widths are twentieths of a point: 2880 gives 144pt and 20 gives 1pt. A floated frame has a
    // 0pt margin on the side it floats to and 3pt on the other, while the frame that does not
    // float gets neither side margins nor a width. Each digit of the borders field styles one
    // side, 0 for none and 5 for solid medium.
    QZ_ExpectBodies({
        {"a floated frame", Apo("0", "1", "2880", "0") + "f" + QZ_Rec("APF") + "a",
         Frame(L"float: left; margin-left: 0pt; margin-right: 3pt; margin-top: 3pt; margin-bottom: 3pt; "
               L"width: 144pt; border-left: none; border-top: none; border-right: none; border-bottom: none; ") +
             kThenA},
        {"a frame that does not float", Apo("1", "0", "0", "5555") + "f" + QZ_Rec("APF") + "a",
         Frame(L"margin-top: 3pt; margin-bottom: 3pt; border-left: solid\tmedium; border-top: solid\tmedium; "
               L"border-right: solid\tmedium; border-bottom: solid\tmedium; ") +
             kThenA},
        {"a frame on the right", Apo("4", "1", "20", "0") + "f" + QZ_Rec("APF"),
         Frame(L"float: right; margin-right: 0pt; margin-left: 3pt; margin-top: 3pt; margin-bottom: 3pt; "
               L"width: 1pt; border-left: none; border-top: none; border-right: none; border-bottom: none; ") +
             L"\n    "},
        {"a header with text writes nothing", "a" + Header("HF2") + "head" + QZ_Rec("HNL") + QZ_Rec("HFX") + "b",
         kQZ_FirstParagraph + L"><span>ab</span>" + kQZ_BodyEnd},
        {"an empty footer writes nothing", "a" + Header("HF1") + QZ_Rec("HFX") + "b",
         kQZ_FirstParagraph + L"><span>ab</span>" + kQZ_BodyEnd},
    });
    // Without the option the APO and APF records leave no markup at all, so "f" and "a" join in
    // one span.
    QZ_ExpectBodies({{"frames off: the text stays in place", Apo("0", "1", "2880", "0") + "f" + QZ_Rec("APF") + "a",
                      kQZ_FirstParagraph + L"><span>fa</span>" + kQZ_BodyEnd}},
                    QZ_OptionsWithout(kQZ_OptionFrames));
}

TEST(ConverterNestedRunRecords, RunsGoAtMostThirtyTwoDeep)
{
    std::string icf;
    for (int i = 0; i < 40; ++i)
        icf += Apo("0", "0", "0", "0") + "t";
    for (int i = 0; i < 40; ++i)
        icf += QZ_Rec("APF");
    const SQZ_ConvertedFragment converted = QZ_ConvertFragment(icf + "end");
    // Going past the bound is not a failure: the conversion still finishes.
    EXPECT_EQ(converted.mFailure, L"");
    EXPECT_EQ(Occurrences(converted.mBody, L"class=frame"), 32u);
    // Forty APF records follow but only thirty-two frames exist, so the ends of the eight refused
    // runs must not write closing tags.
    EXPECT_EQ(Occurrences(converted.mBody, L"</div>"), 32u);
    // The 32nd frame holds its own text and, in place, that of the eight runs it could not open.
    EXPECT_EQ(Occurrences(converted.mBody, L"<span>t</span>"), 31u);
    // Nine letters: one of the 32nd frame's own and eight from the refused runs.
    EXPECT_EQ(Occurrences(converted.mBody, L"<span>ttttttttt</span>"), 1u);
    EXPECT_NE(converted.mBody.find(L"<span>end</span>"), std::wstring::npos);
}
