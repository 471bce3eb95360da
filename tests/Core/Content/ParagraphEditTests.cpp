// Tests of paragraph edits: characters, elements, runs through inserts and deletes, splitting, joining and run tidying.
#include <gtest/gtest.h>

#include <memory>

#include "ContentTestTree.h"
#include "ElementTestSupport.h"
#include "TestParagraph.h"
#include "TestSupport.h"
#include "QZ_Attribute.h"
#include "QZ_ContentNotification.h"
#include "QZ_OperationContext.h"
#include "QZ_ParserMessages.h"
#include "QZ_StringList.h"

namespace {

// Each run as type:start-end, in list order.
std::string Runs(const CQZ_Content_S_Paragraph& paragraph)
{
    // The result is compared as one string, so a test checks types, ranges and list order
    // together. An empty run still shows, as "5:1-1", and a paragraph without runs gives "".
    std::string text;
    for (int32_t i = 0; i < paragraph.GetAttributeCount(); ++i) {
        const CQZ_Attribute* run = paragraph.GetAttributeAt(i);
        text += (i ? " " : "") + std::to_string(run->GetType()) + ":" + std::to_string(run->GetStart()) + "-"
            + std::to_string(run->GetEnd());
    }
    return text;
}

// The caller gets a bare pointer and hands it on at once to the paragraph or block that takes the
// element in.
CQZ_Content* Element()
{
    return QZ_CreateContent(kTypeHTab);
}

// These types appear as plain numbers in the expected strings: bold prints as 5, italic as 8, and
// further down a link as 1 and a span as 35.
constexpr int32_t kBold = CQZ_Attribute::kTypeBold;
constexpr int32_t kItalic = 8;

// "abcdef" with a bold run over "bc", an italic one over "ef", and elements put in at 2 and then 5.
CQZ_Content_S_Paragraph* MarkedParagraph()
{
    // The first insert makes "ab#cdef", with # for the element: bold 1-3 grows to 1-4 and italic
    // moves to 5-7. The second goes in at 5, where italic now starts, so italic moves on to 6-8.
    // The text ends as "ab#cd#ef", and the tests below count from these positions.
    CQZ_Content_S_Paragraph* paragraph = QZ_TestParagraph(L"abcdef");
    paragraph->AppendAttribute(QZ_TestRun(kBold, 1, 3));
    paragraph->AppendAttribute(QZ_TestRun(kItalic, 4, 6));
    paragraph->InsertElement(2, Element());
    paragraph->InsertElement(5, Element());
    return paragraph;
}

} // namespace

TEST(ParagraphEditTest, PositionsRunToTheParagraphEnd)
{
    // The paragraph end counts as a position of its own: with no characters there is still one
    // child, and reading position 0 gives 10. Loops over positions must therefore allow for one
    // more than the character count.
    std::unique_ptr<CQZ_Content_S_Paragraph> empty(QZ_TestParagraph(L""));
    EXPECT_EQ(empty->GetCharacterCount(), 0);
    EXPECT_EQ(empty->GetCharAt(0), 10);
    EXPECT_EQ(empty->GetChildCount(), 1);
    // A typed newline is stored as 13, since 10 is what the end position reads as.
    empty->InsertChar(0, L'\n', false);
    EXPECT_EQ(empty->GetCharAt(0), 13);
    // Code 1 is what an element's position reads as, so a typed 1 is stored as 0xFFFD. Otherwise
    // the text would claim an element that the list does not hold.
    empty->InsertChar(0, 1, false);
    EXPECT_EQ(empty->GetCharAt(0), 0xFFFD);
    EXPECT_EQ(QZ_TestParagraphText(*empty), "\\uFFFD\\u000D\\u000A");
}

TEST(ParagraphEditTest, InsertAndDeleteMoveRunsAndElements)
{
    std::unique_ptr<CQZ_Content_S_Paragraph> paragraph(MarkedParagraph());
    EXPECT_EQ(Runs(*paragraph), "5:1-4 8:6-8"); // an insert at a run's start goes before it
    EXPECT_EQ(paragraph->GetElementAt(2)->GetIndex(), 2);
    EXPECT_EQ(paragraph->GetElementAt(5)->GetParent(), paragraph.get());

    // An insert before everything moves both runs and both elements up by one: bold 1-4 becomes
    // 2-5, italic 6-8 becomes 7-9, and the elements go from 2 and 5 to 3 and 6.
    paragraph->InsertChar(0, L'x', false);
    EXPECT_EQ(Runs(*paragraph), "5:2-5 8:7-9");
    EXPECT_EQ(paragraph->GetNthElement(0)->GetIndex(), 3);
    EXPECT_EQ(paragraph->GetNthElement(1)->GetIndex(), 6);

    // Deleting the element's position also takes it off the element list. Position 3 lies inside
    // bold 2-5, which shrinks to 2-4; italic and the second element lie behind it and move down by
    // one.
    paragraph->DeleteChar(3); // the first element
    EXPECT_EQ(paragraph->GetElementCount(), 1);
    EXPECT_EQ(paragraph->GetNthElement(0)->GetIndex(), 5);
    EXPECT_EQ(Runs(*paragraph), "5:2-4 8:6-8");
    EXPECT_EQ(paragraph->GetCharAt(5), 1);

    // The element comes back to the caller, who now owns it. Its position stays and reads as a
    // space, so no run or later index has to move. A second call finds a plain space there and
    // returns null.
    std::unique_ptr<CQZ_Content> detached(paragraph->ReplaceElementWithSpace(5));
    ASSERT_NE(detached, nullptr);
    EXPECT_EQ(paragraph->GetElementCount(), 0);
    EXPECT_EQ(paragraph->GetCharAt(5), L' ');
    EXPECT_EQ(paragraph->ReplaceElementWithSpace(5), nullptr);
}

// A range goes in one step: the text, the element inside it, the run it empties; what follows keeps its place.
TEST(ParagraphEditTest, DeletingARangeTakesItsTextElementsAndRunsTogether)
{
    std::unique_ptr<CQZ_Content_S_Paragraph> paragraph(MarkedParagraph());
    ASSERT_EQ(Runs(*paragraph), "5:1-4 8:6-8");

    // The end is exclusive: positions 1, 2 and 3 go from "ab#cd#ef". Bold 1-4 lay wholly inside
    // and stays in the list as the empty run 1-1. Italic 6-8 and the element at 5 move down by
    // three, to 3-5 and 2.
    paragraph->DeleteChars(1, 4); // "b", the first element, "c"
    EXPECT_EQ(QZ_TestParagraphText(*paragraph), "ad\\u0001ef");
    ASSERT_EQ(paragraph->GetElementCount(), 1);
    EXPECT_EQ(paragraph->GetNthElement(0)->GetIndex(), 2);
    EXPECT_EQ(paragraph->GetElementAt(2), paragraph->GetNthElement(0));
    EXPECT_EQ(Runs(*paragraph), "5:1-1 8:3-5") << "the bold run emptied, the italic one still over \"ef\"";

    // An end past the text is cut to the character count, here 5, so just "ef" goes.
    paragraph->DeleteChars(3, 99); // cut at the end
    EXPECT_EQ(QZ_TestParagraphText(*paragraph), "ad\\u0001");
    paragraph->DeleteChars(2, 2);
    EXPECT_EQ(paragraph->GetElementCount(), 1) << "an empty range takes nothing";
}

TEST(ParagraphEditTest, ElementsAreLookedUpByTheirPosition)
{
    std::unique_ptr<CQZ_Content_S_Paragraph> paragraph(QZ_TestParagraph(L"abc"));
    // The second index counts the first element: "abc" becomes "a#bc" and then "a#b#c", which puts
    // the elements at 1 and 3 and the paragraph end at 5.
    paragraph->InsertElement(1, Element());
    paragraph->InsertElement(3, Element());
    const CQZ_Content* first = paragraph->GetNthElement(0);
    const CQZ_Content* second = paragraph->GetNthElement(1);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Counting by order gives null on both sides of the list, so a loop may run until null comes
    // back.
    EXPECT_EQ(paragraph->GetNthElement(2), nullptr);
    EXPECT_EQ(paragraph->GetNthElement(-1), nullptr);
    struct Case
    {
        int32_t index;
        const CQZ_Content* expected;
    } cases[] = {
        {0, nullptr}, {1, first}, {2, nullptr}, {3, second}, {4, nullptr},
        {5, nullptr}, // the paragraph end
        {6, nullptr}, {-1, nullptr},
    };
    // The cases take in positions before, between and after the elements, the paragraph end and
    // both out-of-range sides. A search that settled for the nearest element would fail at 0, 2 or
    // 4.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(paragraph->GetElementAt(c.index), c.expected);
    }

    // A code 1 typed as a character stores no element; no position reads past the empty list.
    std::unique_ptr<CQZ_Content_S_Paragraph> typed(QZ_TestParagraph(L"ab"));
    typed->InsertChar(1, 1, false);
    // The text has three characters, so the loop covers one position before the start, each
    // character, the end at 3 and one beyond it.
    for (int32_t index = -1; index <= 4; ++index) {
        SCOPED_TRACE(index);
        EXPECT_EQ(typed->GetElementAt(index), nullptr);
    }
}

TEST(ParagraphEditTest, TextReplacesSpecialCodes)
{
    // The literals are split because a hex escape takes in every hex digit after it: without the
    // break, the "b" and "c" would become part of the codes.
    std::unique_ptr<CQZ_Content_S_Paragraph> paragraph(QZ_TestParagraph(L"a\x00A0" L"b\x00AD" L"c"));
    paragraph->InsertChar(1, L'\r', false);
    // GetText appends and does not replace. As the string already holds "before", a line break
    // comes between it and the paragraph's text. An end of -1 reads to the paragraph's end; the
    // stored 13 comes out as CR LF, 00A0 as a space and 00AD as a hyphen.
    CQZ_String text(L"before");
    paragraph->GetText(text, 0, -1);
    EXPECT_EQ(text, CQZ_String(L"before\r\na\r\n b-c"));
    // With an empty string no line break is put in front. The end index is inclusive here: 2 to 3
    // gives two characters, the space and "b", unlike the exclusive end of DeleteChars.
    text.Empty();
    paragraph->GetText(text, 2, 3);
    EXPECT_EQ(text, CQZ_String(L" b"));
}

TEST(ParagraphEditTest, WordsStopAtSeparatorsAndMarks)
{
    std::unique_ptr<CQZ_Content_S_Paragraph> paragraph(QZ_TestParagraph(L"see (www.example.com/a.htm), then"));
    struct Case
    {
        int32_t index;
        bool keepDots;
        const wchar_t* word;
    };
    // Index 9 is the first letter of "example". Without keepDots the word stops at the dots on
    // both sides; with it, dots and the slash belong to the word, and the brackets still end it.
    // Index 30 is the "h" of "then".
    const Case cases[] = {
        {1, false, L"see"}, {9, false, L"example"}, {9, true, L"www.example.com/a.htm"}, {30, false, L"then"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        CQZ_String word;
        int32_t start = 0;
        int32_t end = 0;
        paragraph->GetWordAt(word, c.index, -1, start, end, c.keepDots);
        EXPECT_EQ(word, CQZ_String(c.word));
    }
    CQZ_String word;
    int32_t start = 0;
    int32_t end = 0;
    // The index equal to the character count is the paragraph end, where no word stands: start
    // reports -1 and the string stays empty, so callers have to test start before using the range.
    paragraph->GetWordAt(word, paragraph->GetCharacterCount(), -1, start, end, false);
    EXPECT_EQ(start, -1);
    EXPECT_TRUE(word.IsEmpty());
}

TEST(ParagraphEditTest, SplitAtZeroMovesEverythingAndLeavesNoLinkOrVariable)
{
    std::unique_ptr<CQZ_Content_S_Paragraph> paragraph(QZ_TestParagraph(L"ab"));
    paragraph->AppendElement(Element());
    paragraph->AppendAttribute(QZ_TestRun(CQZ_Attribute::kTypeLink, 0, 2));
    paragraph->AppendAttribute(QZ_TestRun(kBold, 0, 3));
    std::unique_ptr<CQZ_Content_S_Paragraph> second(QZ_TestParagraph(L""));
    // The second paragraph takes both characters, the element and both runs at unchanged
    // positions. The first keeps an empty bold run at 0-0, so its formatting survives, while the
    // link leaves nothing behind.
    paragraph->SplitAt(*second, 0);
    EXPECT_EQ(paragraph->GetCharacterCount(), 0);
    EXPECT_EQ(Runs(*paragraph), "5:0-0");
    EXPECT_EQ(Runs(*second), "1:0-2 5:0-3");
    // A moved element needs its new parent set, or it would still point to the paragraph it came
    // from.
    EXPECT_EQ(second->GetNthElement(0)->GetParent(), second.get());
    EXPECT_EQ(second->GetNthElement(0)->GetIndex(), 2);
}

TEST(ParagraphEditTest, SplitInsideKeepsRunsOnBothSides)
{
    std::unique_ptr<CQZ_Content_S_Paragraph> paragraph(QZ_TestParagraph(L"abcdef"));
    paragraph->AppendAttribute(QZ_TestRun(kBold, 1, 5));
    paragraph->AppendAttribute(QZ_TestRun(kItalic, 4, 6));
    std::unique_ptr<CQZ_Content_S_Paragraph> second(QZ_TestParagraph(L""));
    // Bold 1-5 crosses the cut at 3, so it stays as 1-3 and goes on as 3-5 less 3, which is 0-2.
    // Italic 4-6 lies wholly behind the cut and moves as 1-3, leaving no empty run in the first
    // paragraph.
    paragraph->SplitAt(*second, 3);
    EXPECT_EQ(QZ_TestParagraphText(*paragraph), "abc");
    EXPECT_EQ(QZ_TestParagraphText(*second), "def");
    EXPECT_EQ(Runs(*paragraph), "5:1-3");
    EXPECT_EQ(Runs(*second), "5:0-2 8:1-3");
}

TEST(ParagraphEditTest, JoiningAdjacentEqualBoldRunsLeavesOne)
{
    std::unique_ptr<CQZ_Content_S_Paragraph> first(QZ_TestParagraph(L"abc"));
    first->AppendAttribute(QZ_TestRun(kBold, 1, 3));
    std::unique_ptr<CQZ_Content_S_Paragraph> second(QZ_TestParagraph(L"de"));
    second->AppendElement(Element());
    second->AppendAttribute(QZ_TestRun(kBold, 0, 1));
    // The second paragraph's positions move up by the first one's three characters: its bold 0-1
    // becomes 3-4 and its element goes from 2 to 5. Bold 1-3 and 3-4 now touch and are equal, so
    // they merge into 1-4. The second object is emptied but still belongs to the test.
    first->Join(*second);
    EXPECT_EQ(QZ_TestParagraphText(*first), "abcde\\u0001");
    EXPECT_EQ(Runs(*first), "5:1-4");
    EXPECT_EQ(first->GetNthElement(0)->GetIndex(), 5);
    EXPECT_EQ(second->GetCharacterCount(), 0);
    EXPECT_EQ(second->GetAttributeCount(), 0);
}

TEST(ParagraphEditTest, AddRunMergesExactRangesAndCutsOverlaps)
{
    std::unique_ptr<CQZ_Content_S_Paragraph> paragraph(QZ_TestParagraph(L"abcdefgh"));
    CQZ_Attribute* old = QZ_TestRun(kBold, 2, 4);
    old->GetTag().SetAttributeText(L"title", L"kept");
    paragraph->AppendAttribute(old);
    paragraph->AppendAttribute(QZ_TestRun(kBold, 0, 3));
    paragraph->AppendAttribute(QZ_TestRun(kBold, 5, 8));
    paragraph->AppendAttribute(QZ_TestRun(kItalic, 0, 8));
    CQZ_Attribute* added = QZ_CreateAttribute(kBold);
    // The bold run with exactly the range 2-4 gives way to the new one and passes on its title.
    // Bold 0-3 overlaps and is cut to 0-2, bold 5-8 does not touch, and italic is another type.
    // The new run goes to the end of the list.
    paragraph->AddRun(added, 2, 4);
    EXPECT_EQ(Runs(*paragraph), "5:0-2 5:5-8 8:0-8 5:2-4");
    EXPECT_STREQ(added->GetTag().GetAttributeText(L"title"), L"kept");

    // Bold 0-2 is cut back to 0-1. Bold 2-4 lies inside 1-7 and goes. Bold 5-8 starts inside it
    // and goes too, including the part from 7 to 8.
    paragraph->AddRun(QZ_CreateAttribute(kBold), 1, 7);
    EXPECT_EQ(Runs(*paragraph), "5:0-1 8:0-8 5:1-7");
}

TEST(ParagraphEditTest, RemovingRunsSparesLinksAndSpans)
{
    std::unique_ptr<CQZ_Content_S_Paragraph> paragraph(QZ_TestParagraph(L"abcdefgh"));
    paragraph->AppendAttribute(QZ_TestRun(kBold, 0, 6));
    paragraph->AppendAttribute(QZ_TestRun(kItalic, 3, 5));
    paragraph->AppendAttribute(QZ_TestRun(CQZ_Attribute::kTypeLink, 2, 6));
    paragraph->AppendAttribute(QZ_TestRun(CQZ_Attribute::kTypeSpan, 2, 6));
    // Bold 0-6 starts before the range and is kept up to 2; nothing of it comes back behind 4.
    // Italic 3-5 starts inside the range and goes entirely. The link and span overlap it just as
    // much but stay whole.
    paragraph->RemoveRunsInRange(2, 4);
    EXPECT_EQ(Runs(*paragraph), "5:0-2 1:2-6 35:2-6");
    EXPECT_EQ(paragraph->FindSpanRun(2, 6)->GetType(), CQZ_Attribute::kTypeSpan);
    // The link and the span both cover 2-6; the span stands later in the list and is the one
    // returned.
    EXPECT_EQ(paragraph->FindRun(2, 6)->GetType(), CQZ_Attribute::kTypeSpan);
    EXPECT_EQ(paragraph->GetLinkAt(3), nullptr); // a link without a tag links nothing
}

TEST(ParagraphEditTest, SplitRunsCutsEarlierRunsOfTheSameType)
{
    std::unique_ptr<CQZ_Content_S_Paragraph> paragraph(QZ_TestParagraph(L"abcdefgh"));
    paragraph->AppendAttribute(QZ_TestRun(kBold, 0, 6));
    paragraph->AppendAttribute(QZ_TestRun(kItalic, 0, 8));
    paragraph->AppendAttribute(QZ_TestRun(kBold, 3, 8));
    paragraph->AppendAttribute(QZ_TestRun(kBold, 3, 4));
    // A later bold run ends an earlier one at its own start: 3-8 cuts 0-6 to 0-3, and 3-4 starts
    // where 3-8 does, which leaves that one nothing. Italic covers the same text but is compared
    // with its own type alone.
    paragraph->SplitRuns();
    EXPECT_EQ(Runs(*paragraph), "5:0-3 8:0-8 5:3-4");
}

TEST(ParagraphEditTest, CopyRunsInRangeClipsClonesAndDropsNamedAttributes)
{
    std::unique_ptr<CQZ_Content_S_Paragraph> paragraph(QZ_TestParagraph(L"abcdefgh"));
    CQZ_Attribute* link = QZ_TestRun(CQZ_Attribute::kTypeLink, 0, 8);
    link->GetTag().SetAttributeText(L"href", L"a.htm");
    link->GetTag().SetAttributeText(L"name", L"n");
    paragraph->AppendAttribute(link);
    paragraph->AppendAttribute(QZ_TestRun(kBold, 0, 8));
    // The list names the attributes a copy must not carry. A copied "name" would give the
    // paragraph two anchors with one name.
    CQZ_StringList names;
    names.Add(L"name");
    paragraph->CopyRunsInRange(names, 2, 4);
    // The copy, later in the list, cuts the link it came from; the untagged bold run is not copied.
    EXPECT_EQ(Runs(*paragraph), "1:0-2 5:0-8 1:2-4");
    EXPECT_FALSE(paragraph->GetAttributeAt(2)->GetTag().HasAttribute(L"name"));
    EXPECT_STREQ(paragraph->GetLinkAt(3)->GetTag().GetAttributeText(L"href"), L"a.htm");
}

TEST(ParagraphEditTest, TidySpansMergesFormattingByStretch)
{
    std::unique_ptr<CQZ_Content_S_Paragraph> paragraph(QZ_TestParagraph(L"abcdef"));
    // The starts and ends of the two spans give three stretches: 0-2 has the class, 2-4 the class
    // and the title, 4-6 the title.
    CQZ_Attribute* red = QZ_TestRun(CQZ_Attribute::kTypeSpan, 0, 4);
    red->GetTag().SetAttributeText(L"class", L"red");
    CQZ_Attribute* wide = QZ_TestRun(CQZ_Attribute::kTypeSpan, 2, 6);
    wide->GetTag().SetAttributeText(L"title", L"t");
    paragraph->AppendAttribute(red);
    paragraph->AppendAttribute(wide);
    paragraph->AppendAttribute(QZ_TestRun(CQZ_Attribute::kTypeSpan, 1, 2)); // nothing to carry
    // The result has one span for each stretch, without overlap. The bare span 1-2 disappears, and
    // its edge at 1 does not divide the stretch 0-2.
    paragraph->TidySpans();
    ASSERT_EQ(Runs(*paragraph), "35:0-2 35:2-4 35:4-6");
    EXPECT_STREQ(paragraph->GetAttributeAt(1)->GetTag().GetAttributeText(L"class"), L"red");
    EXPECT_STREQ(paragraph->GetAttributeAt(1)->GetTag().GetAttributeText(L"title"), L"t");
    EXPECT_FALSE(paragraph->GetAttributeAt(2)->GetTag().HasAttribute(L"class"));

    std::unique_ptr<CQZ_Content_S_Paragraph> lone(QZ_TestParagraph(L"ab"));
    // This span is both empty and without attributes, so tidying has to leave the list empty.
    lone->AppendAttribute(QZ_TestRun(CQZ_Attribute::kTypeSpan, 1, 1));
    lone->TidySpans();
    EXPECT_EQ(lone->GetAttributeCount(), 0);
}

TEST(ParagraphEditTest, ParserAppendsGrowOpenRunsOnly)
{
    std::unique_ptr<CQZ_Content_S_Paragraph> paragraph(QZ_TestParagraph(L"ab"));
    CQZ_ParserMessages messages;
    // The run opens at the present end of the text, so it starts at 2 and not at 0.
    paragraph->OpenAttribute(kBold, CQZ_SharedTag(), messages);
    // This run also reaches the end but was never opened, so the append below must leave it at 0-2
    // while bold grows to 2-4.
    paragraph->AppendAttribute(QZ_TestRun(kItalic, 0, 2));
    paragraph->AppendText(L"cd");
    EXPECT_TRUE(paragraph->IsAttributeOpen(kBold));
    paragraph->CloseAttribute(kBold, nullptr);
    EXPECT_FALSE(paragraph->IsAttributeOpen(kBold));
    // Bold still ends at the paragraph end but is closed by now, so the element at 4 stays outside
    // it.
    paragraph->AppendElement(Element());
    EXPECT_EQ(Runs(*paragraph), "5:2-4 8:0-2");
    EXPECT_EQ(paragraph->GetNthElement(0)->GetIndex(), 4);
}

// While the parser appends, the runs open at the end follow one end kept beside the paragraph. An
// edit between two appends stops them following: the next append must find the runs that reach the
// end by their own ends, and a run the edit deleted must have left the open ones.
TEST(ParagraphEditTest, EditsBetweenAppendsLeaveTheOpenRunsRight)
{
    struct Case
    {
        const char* edit;
        void (*apply)(CQZ_Content_S_Paragraph& paragraph);
        const char* runs;
        bool boldOpen;
    };
    // Each case starts from "abcd" with bold open over 2-4. In the first, the delete gives 2-3,
    // the insert 3-4 and the append 3-5. In the second no run is left to grow. In the third the
    // element moves bold to 3-5 and the append makes it 3-6.
    const Case cases[] = {
        {"a delete at the end, then an insert at the start",
         [](CQZ_Content_S_Paragraph& p) {
             p.DeleteChar(3);
             p.InsertChar(0, L'x', false);
         },
         "5:3-5", true},
        {"the open run cut away", [](CQZ_Content_S_Paragraph& p) { p.RemoveRunsInRange(2, 4); }, "", false},
        {"an element put in at the start", [](CQZ_Content_S_Paragraph& p) { p.InsertElement(0, Element()); }, "5:3-6",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edit);
        std::unique_ptr<CQZ_Content_S_Paragraph> paragraph(QZ_TestParagraph(L"ab"));
        CQZ_ParserMessages messages;
        paragraph->OpenAttribute(kBold, CQZ_SharedTag(), messages);
        paragraph->AppendText(L"cd");
        c.apply(*paragraph);
        paragraph->AppendText(L"e");
        EXPECT_EQ(Runs(*paragraph), c.runs);
        EXPECT_EQ(paragraph->IsAttributeOpen(kBold), c.boldOpen);
    }
}

// The end of the parse gives the record of the open runs back, and with it the rare record when that
// holds nothing else; an element appended while parsing stays.
TEST(ParagraphEditTest, TheParsesEndKeepsTheRunsEndsAndTheElements)
{
    for (const bool element : {false, true}) {
        SCOPED_TRACE(element ? "with an element" : "text only");
        std::unique_ptr<CQZ_Content_S_Paragraph> paragraph(QZ_TestParagraph(L""));
        CQZ_ParserMessages messages;
        paragraph->OpenAttribute(kBold, CQZ_SharedTag(), messages);
        paragraph->AppendText(L"ab");
        if (element)
            paragraph->AppendElement(Element());
        // Text after the element shows that the open run grows over it: "ab#c" gives 0-4, "abc"
        // gives 0-3.
        paragraph->AppendText(L"c");
        EXPECT_GT(paragraph->GetRareBytes(), 0u) << "appending keeps its record";
        paragraph->EndParse();
        EXPECT_FALSE(paragraph->IsAttributeOpen(kBold));
        EXPECT_EQ(Runs(*paragraph), element ? "5:0-4" : "5:0-3");
        ASSERT_EQ(paragraph->GetElementCount(), element ? 1 : 0);
        // Without an element the record of open runs was the rare record's sole content, so the
        // bytes must fall to zero. With one, the element still needs the record.
        EXPECT_EQ(paragraph->GetRareBytes() > 0, element);
        if (element) {
            EXPECT_EQ(paragraph->GetNthElement(0)->GetIndex(), 2);
        }
        // CloseAttribute was never called, so the run keeps its own open mark although
        // IsAttributeOpen now answers false. The append therefore still adds one to its end.
        paragraph->AppendText(L"d");
        EXPECT_EQ(Runs(*paragraph), element ? "5:0-5" : "5:0-4") << "a run still marked open takes a later append";
    }
}

TEST(ParagraphEditTest, CopiesOwnTheirElementsAndRuns)
{
    std::unique_ptr<CQZ_Content_S_Paragraph> paragraph(QZ_TestParagraph(L"ab"));
    paragraph->AppendElement(Element());
    paragraph->AppendAttribute(QZ_TestRun(kBold, 0, 3));
    // Elements hold one parent each, so the copy needs its own, pointing to the copy. The runs are
    // separate objects too, so editing one paragraph cannot move the other's.
    std::unique_ptr<CQZ_Content_S_Paragraph> copy(paragraph->Clone());
    EXPECT_EQ(copy->GetNthElement(0)->GetParent(), copy.get());
    EXPECT_NE(copy->GetNthElement(0), paragraph->GetNthElement(0));
    EXPECT_NE(copy->GetAttributeAt(0), paragraph->GetAttributeAt(0));
    EXPECT_EQ(Runs(*copy), "5:0-3");
}

// The characters go with their elements; the runs stay, empty at the start.
TEST(ParagraphEditTest, EmptyingKeepsTheRunsAndDropsTheElements)
{
    std::unique_ptr<CQZ_Content_S_Paragraph> paragraph(QZ_TestParagraph(L"ab"));
    paragraph->AppendElement(Element());
    paragraph->AppendAttribute(QZ_TestRun(kBold, 1, 3));
    paragraph->EmptyKeepingRuns();
    EXPECT_EQ(0, paragraph->GetCharacterCount());
    EXPECT_EQ(0, paragraph->GetElementCount());
    // The lookup has to go through the emptied list, or it would return a pointer to a removed
    // element.
    EXPECT_EQ(nullptr, paragraph->GetNthElement(0));
    EXPECT_EQ(Runs(*paragraph), "5:0-0");
}

TEST(ParagraphEditTest, DisplayNamesFollowTheTag)
{
    struct Case
    {
        const wchar_t* tag;
        const wchar_t* name;
    };
    // Tag names match in either case, as "h4" and "H5" show. A "p" tag and a missing tag both give
    // the general name.
    const Case cases[] = {{L"h4", L"Heading 4"}, {L"H5", L"Heading 5"}, {L"caption", L"Caption"},
                          {L"DT", L"Term"}, {L"p", L"Paragraph"}, {nullptr, L"Paragraph"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(QZ_TestNarrow(c.name));
        std::unique_ptr<CQZ_Content_S_Paragraph> paragraph(QZ_TestParagraph(L"x"));
        // The paragraph takes over the tag. It is set before ApplyTag, and the name is read after
        // both.
        if (c.tag)
            paragraph->SetTag(new CQZ_HTMLTag(c.tag));
        paragraph->ApplyTag();
        EXPECT_EQ(CQZ_String(paragraph->GetDisplayName()), CQZ_String(c.name));
    }
}

TEST(ParagraphEditTest, CountsItsPositionsForNotification)
{
    std::unique_ptr<CQZ_Content_S_Paragraph> paragraph(QZ_TestParagraph(L"abc"));
    CQZ_ContentNotification notification(CQZ_ContentNotification::kCountPositions);
    paragraph->Notify(notification);
    // The total adds up over calls: three characters and the paragraph end make 4 each time, so
    // two passes give 8.
    paragraph->Notify(notification);
    EXPECT_EQ(notification.GetTotal(), 8);
}

TEST(ParagraphEditTest, DeletingASelectionRemovesItsCharactersAndElements)
{
    std::unique_ptr<CQZ_Content_S_Block> body(QZ_TestBlock(4, {QZ_TestParagraph(L"abcdef")}));
    CQZ_Content_S_Paragraph* paragraph = static_cast<CQZ_Content_S_Paragraph*>(body->GetChildAt(0));
    paragraph->InsertElement(3, Element());
    // The run is added after the element, so its range already counts it: 2-6 in "abc#def" covers
    // "c", the element, "d" and "e".
    paragraph->AppendAttribute(QZ_TestRun(kBold, 2, 6));
    CQZ_ContentSelection selection;
    CQZ_OperationContext context(nullptr);
    context.SetWalkSelection(&selection);
    // The last number of a path is a position in the paragraph and the end is exclusive, so
    // positions 1 to 4 go: "b", "c", the element and "d". Of the bold run just "e" remains, now at
    // 1-2.
    context.GetSelection().Reset(CQZ_ContentRange::ConstructFromPaths(QZ_TestPath({0, 0, 1}), QZ_TestPath({0, 0, 5})));
    EXPECT_TRUE(paragraph->DeleteSelected(context));
    EXPECT_EQ(QZ_TestParagraphText(*paragraph), "aef");
    EXPECT_EQ(paragraph->GetElementCount(), 0);
    EXPECT_EQ(Runs(*paragraph), "5:1-2");
}

TEST(ParagraphEditTest, InsertedBlocksGiveTheirParagraphsSpaceSeparated)
{
    std::unique_ptr<CQZ_Content_S_Paragraph> paragraph(QZ_TestParagraph(L"ad"));
    paragraph->AppendAttribute(QZ_TestRun(kBold, 0, 2));
    CQZ_Content_S_Paragraph* bold = QZ_TestParagraph(L"b");
    bold->AppendAttribute(QZ_TestRun(kItalic, 0, 1));
    // The block's paragraphs go in at 1 with a space between them. Bold 0-2 is divided around the
    // new text, into 0-1 for "a" and 4-5 for "d", so it does not spread to "b" or "c".
    paragraph->InsertParagraph(QZ_TestBlock(20, {bold, QZ_TestParagraph(L"c")}), 1);
    EXPECT_EQ(QZ_TestParagraphText(*paragraph), "ab cd");
    EXPECT_EQ(Runs(*paragraph), "5:0-1 8:1-3 5:4-5"); // the space joins the run it follows, as typing does
    // Content that is no block goes in as a single element and takes one position, raising the
    // count from 5 to 6.
    paragraph->InsertParagraph(Element(), 0);
    EXPECT_EQ(paragraph->GetNthElement(0)->GetIndex(), 0);
    EXPECT_EQ(paragraph->GetCharacterCount(), 6);
}
