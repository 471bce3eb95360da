// Tests of caret moves through a laid-out document: steps across paragraphs and tables, words, lines, brackets and quotes.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "ContentTestTree.h"

#include "QZ_Content_S_Paragraph.h"
#include "QZ_NavigationContext.h"
#include "QZ_VEditor_S_Document.h"
#include "QZ_VLine.h"
#include "QZ_VLineSearch.h"
#include "TableLayoutSupport.h"

namespace {

// A parsed page in a continuous view 200 points wide with fixed glyphs: at 12 points a character is
// 6 wide and a blank 3; the page, and with it every paragraph's text, starts at x 7.5.
class CQZ_NavigationPage
{
public:
    explicit CQZ_NavigationPage(const wchar_t* html, uint8_t settings = 0, float width = 200.0f)
        : mLayout(html, settings, width)
    {
        mLayout.mEditor.SetDocument(&mLayout.mDocument);
        mLayout.Run();
    }

    CQZ_NavigationContext At(std::initializer_list<int32_t> path) { return CQZ_NavigationContext(&mLayout.mView, QZ_TestPath(path)); }

    CQZ_TestParsedLayout mLayout;
};

constexpr float kLeft = 7.5f;

using Move = bool (*)(CQZ_NavigationContext&);

struct MoveCase
{
    const char* mName;
    std::initializer_list<int32_t> mFrom;
    Move mMove;
    bool mMoves;
    const char* mTo;
    float mCaretX;
};

void ExpectMoves(CQZ_NavigationPage& page, std::initializer_list<MoveCase> cases)
{
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.mName);
        CQZ_NavigationContext walker = page.At(c.mFrom);
        EXPECT_EQ(c.mMoves, c.mMove(walker));
        EXPECT_EQ(c.mTo, QZ_TestPathText(walker.GetPath()));
        if (c.mMoves) {
            EXPECT_FLOAT_EQ(c.mCaretX, walker.GetCaretX());
        }
    }
}

bool StepForward(CQZ_NavigationContext& walker) { return walker.StepForward(); }
bool StepBackward(CQZ_NavigationContext& walker) { return walker.StepBackward(); }
bool WordForward(CQZ_NavigationContext& walker) { return walker.MoveWordForward(); }
bool WordBackward(CQZ_NavigationContext& walker) { return walker.MoveWordBackward(); }
bool LineStart(CQZ_NavigationContext& walker) { return walker.MoveToLineStart(); }
bool LineEnd(CQZ_NavigationContext& walker) { return walker.MoveToLineEnd(); }
bool ParagraphStart(CQZ_NavigationContext& walker) { return walker.MoveToParagraphStart(); }
bool Parentheses(CQZ_NavigationContext& walker) { return walker.FindMatchingForward(')', '(') && walker.ComputeCaretX(); }
// The view exchanges the characters when it searches back from a closing bracket.
bool ParenthesesBack(CQZ_NavigationContext& walker) { return walker.FindMatchingBackward('(', ')') && walker.ComputeCaretX(); }
bool Quote(CQZ_NavigationContext& walker) { return walker.FindMatchingQuote('"') && walker.ComputeCaretX(); }

// Lines at the goal x 100; the caret x is computed afterwards, as the view would for the new place.
bool LineDown(CQZ_NavigationContext& walker)
{
    walker.SetGoalX(100.0f);
    return walker.MoveLineDown(1) && walker.ComputeCaretX();
}
bool LineUp(CQZ_NavigationContext& walker)
{
    walker.SetGoalX(100.0f);
    return walker.MoveLineUp(1) && walker.ComputeCaretX();
}

} // namespace

TEST(Navigation, StepsCrossParagraphsAndEnterTables)
{
    // 0/0 "ab", 0/1 "cd", 0/2 a table whose cell's paragraph is 0/2/0/0/0 "x", 0/3 "e".
    CQZ_NavigationPage page(L"<p>ab</p><p>cd</p><table><tr><td>x</td></tr></table><p>e</p>");
    ExpectMoves(page, {
        {"forward inside a paragraph", {0, 0, 1}, StepForward, true, "[0,0,2]", kLeft + 12},
        {"forward from a paragraph's end", {0, 0, 2}, StepForward, true, "[0,1,0]", kLeft},
        {"forward from a paragraph before a table enters its first cell", {0, 1, 2}, StepForward, true, "[0,2,0,0,0,0]", kLeft + 1.5f + 0.75f},
        {"forward out of the table", {0, 2, 0, 0, 0, 1}, StepForward, true, "[0,3,0]", kLeft},
        // A failed step leaves the path walked up to the top; the views keep their own copy.
        {"forward at the document's end", {0, 3, 1}, StepForward, false, "[0]", 0},
        {"back from index 0 to the previous paragraph's end", {0, 1, 0}, StepBackward, true, "[0,0,2]", kLeft + 12},
        {"back from after a table into its last cell", {0, 3, 0}, StepBackward, true, "[0,2,0,0,0,1]", kLeft + 2.25f + 6},
        {"back at the document's start", {0, 0, 0}, StepBackward, false, "[0]", 0},
    });
}

TEST(Navigation, OutsideParagraphsStepsEnterAndLeaveBlocksWithoutLines)
{
    CQZ_NavigationPage page(L"<p>ab</p><table><tr><td>x</td></tr></table>");
    CQZ_NavigationContext walker = page.At({0, 1});
    ASSERT_TRUE(walker.StepForward());
    EXPECT_EQ("[0,1,0]", QZ_TestPathText(walker.GetPath()));
    EXPECT_FALSE(walker.IsInParagraph());
    EXPECT_EQ(0, walker.GetCharacter()) << "no character outside a paragraph";
    ASSERT_TRUE(walker.MoveForward(3));
    EXPECT_EQ("[0,1,0,0,0,0]", QZ_TestPathText(walker.GetPath()));
    EXPECT_TRUE(walker.IsInParagraph());
    CQZ_NavigationContext out = page.At({0, 1, 0});
    ASSERT_TRUE(out.StepBackward());
    EXPECT_EQ("[0,1]", QZ_TestPathText(out.GetPath()));
    // A one-index path lies in the document's top-level list, which is no container.
    EXPECT_FALSE(page.At({0}).StepForward());
    EXPECT_FALSE(page.At({0}).StepBackward());
}

TEST(Navigation, APositionOneBeyondAParagraphsEndStandsForTheNextParagraphsStart)
{
    CQZ_NavigationPage page(L"<p>ab</p><p>cd</p>");
    CQZ_NavigationContext beyond = page.At({0, 0, 3});
    ASSERT_TRUE(beyond.Resolve());
    EXPECT_EQ("[0,1,0]", QZ_TestPathText(beyond.GetPath()));
    EXPECT_EQ('c', beyond.GetCharacter());
    CQZ_NavigationContext last = page.At({0, 1, 3});
    ASSERT_TRUE(last.Resolve());
    EXPECT_EQ("[0,1,2]", QZ_TestPathText(last.GetPath())) << "no next paragraph: the paragraph's end";
    EXPECT_FALSE(page.At({0, 7, 0}).Resolve());
    EXPECT_FALSE(page.At({0, 7, 0}).StepForward());
}

TEST(Navigation, WordMovesStopAtSeparatorsAndRestoreThePathWhenTheyCannotMove)
{
    // "abc, def": a comma at 3, a blank at 4.
    CQZ_NavigationPage page(L"<p>abc, def</p><p>ghi jk</p>");
    ExpectMoves(page, {
        {"forward from the first character ends on the comma", {0, 0, 0}, WordForward, true, "[0,0,3]", kLeft + 18},
        {"forward from inside the word", {0, 0, 1}, WordForward, true, "[0,0,3]", kLeft + 18},
        {"forward from the comma", {0, 0, 3}, WordForward, false, "[0,0,3]", 0},
        {"forward from the last word ends on the paragraph's end", {0, 0, 5}, WordForward, true, "[0,0,8]", kLeft + 45},
        {"back from the blank after a word", {0, 1, 3}, WordBackward, true, "[0,1,0]", kLeft},
        {"back from the paragraph's end", {0, 1, 6}, WordBackward, true, "[0,1,4]", kLeft + 21},
        {"back with a blank just before the caret", {0, 1, 4}, WordBackward, false, "[0,1,4]", 0},
        {"back from a paragraph's start meets the previous end", {0, 1, 0}, WordBackward, false, "[0,1,0]", 0},
    });
}

TEST(Navigation, LineMovesKeepTheGoalXAndLineEndsComeFromTheLines)
{
    // The first paragraph breaks after "gggg " (index 35); the second is one line.
    CQZ_NavigationPage page(L"<p>aaaa bbbb cccc dddd eeee ffff gggg hhhh iiii</p><p>jjjjjjjjjjjjjjjjjjjj kkkk</p>");
    ExpectMoves(page, {
        // x 92.5 from the origin: index 15 starts at 90 in "jjjj...".
        {"down from a paragraph's last line to the next paragraph's first", {0, 0, 37}, LineDown, true, "[0,1,15]", kLeft + 90},
        {"down from the first line to the nearest place of a shorter line", {0, 0, 2}, LineDown, true, "[0,0,43]", kLeft + 45},
        // In the first line index 17 starts at 93: "aaaa bbbb cccc ddd|d".
        {"up from the second line", {0, 0, 37}, LineUp, true, "[0,0,17]", kLeft + 93},
        {"up from a paragraph's first line to the previous paragraph's last", {0, 1, 3}, LineUp, true, "[0,0,43]", kLeft + 45},
        {"down from the document's last line stays", {0, 1, 3}, LineDown, false, "[0,1,3]", 0},
        {"up from the document's first line stays", {0, 0, 3}, LineUp, false, "[0,0,3]", 0},
        {"line start", {0, 0, 40}, LineStart, true, "[0,0,35]", kLeft},
        {"line end is the last character the line holds", {0, 0, 2}, LineEnd, true, "[0,0,34]", kLeft + 186},
        {"the last line ends on the paragraph's end", {0, 0, 36}, LineEnd, true, "[0,0,44]", kLeft + 51},
        {"paragraph start", {0, 0, 40}, ParagraphStart, true, "[0,0,0]", 0},
        {"paragraph start at 0", {0, 0, 0}, ParagraphStart, false, "[0,0,0]", 0},
    });
}

TEST(Navigation, LineMovesPassOverContentWithoutLines)
{
    // A hidden paragraph between two lines, and one in a table cell between two rows: neither has
    // a line, so a move goes on through it to the next line.
    CQZ_NavigationPage page(L"<p>ab</p><p style=\"display: none\">hidden</p><p>cd</p>"
                            L"<table><tr><td>ef</td></tr><tr><td><p style=\"display: none\">x</p></td></tr>"
                            L"<tr><td>gh</td></tr></table>");
    ExpectMoves(page, {
        {"down over a hidden paragraph", {0, 0, 1}, LineDown, true, "[0,2,1]", kLeft + 6},
        {"up over a hidden paragraph", {0, 2, 0}, LineUp, true, "[0,0,1]", kLeft + 6},
    });
    CQZ_NavigationContext cell = page.At({0, 3, 0, 0, 0, 0});
    ASSERT_TRUE(cell.IsInParagraph());
    cell.SetGoalX(0.0f);
    ASSERT_TRUE(cell.MoveLineDown(1)) << "down from a cell over a row without lines";
    EXPECT_EQ("[0,3,2,0,0,0]", QZ_TestPathText(cell.GetPath()));
}

TEST(Navigation, BracketsAndQuotesFindTheirPartners)
{
    // "a(b(c)d)e": brackets at 1, 3, 5, 7. "x "y" z": quotes at 2 and 4.
    CQZ_NavigationPage page(L"<p>a(b(c)d)e</p><p>x \"y\" z</p><p>(open</p>");
    ExpectMoves(page, {
        {"forward from the first bracket to the last", {0, 0, 1}, Parentheses, true, "[0,0,7]", kLeft + 42},
        {"forward from the inner bracket", {0, 0, 3}, Parentheses, true, "[0,0,5]", kLeft + 30},
        {"forward from any other character stays", {0, 0, 2}, Parentheses, true, "[0,0,2]", kLeft + 12},
        {"back from the last bracket to the first", {0, 0, 7}, ParenthesesBack, true, "[0,0,1]", kLeft + 6},
        {"an unclosed bracket reaches the document's end", {0, 2, 0}, Parentheses, false, "[0]", 0},
        {"from the second quote to just after the first", {0, 1, 4}, Quote, true, "[0,1,3]", kLeft + 15},
        {"from the first quote to just after the second", {0, 1, 2}, Quote, true, "[0,1,5]", kLeft + 27},
        {"before any quote", {0, 1, 1}, Quote, false, "[0,1,1]", 0},
        {"an unpaired quote", {0, 0, 1}, Quote, false, "[0,0,1]", 0},
    });
}

TEST(Navigation, WordCharactersAreAllButTheSeparators)
{
    const int32_t separators[] = {1, 9, 10, 13, 32, 34, 38, 40, 41, 43, 44, 45, 46, 58, 59, 61, 64, 91, 93, 160, 8211, 8212};
    for (int32_t c : separators) {
        SCOPED_TRACE(c);
        EXPECT_FALSE(CQZ_NavigationContext::IsWordCharacter(c));
    }
    const int32_t words[] = {'a', 'Z', '0', '_', '\'', '!', '/', '?', '*', 0xE9, 0x2013 + 2, 0x3042};
    for (int32_t c : words) {
        SCOPED_TRACE(c);
        EXPECT_TRUE(CQZ_NavigationContext::IsWordCharacter(c));
    }
}

// The view's line lookup descends the pages by position: every position of paragraphs split over
// pages finds the line that holds it, in document order, the same line the plain scan finds.
TEST(Navigation, EveryPositionOfAPagedDocumentFindsItsLine)
{
    std::wstring html;
    for (int32_t p = 0; p < 12; ++p) {
        html += L"<p>";
        for (int32_t w = 0; w < 150; ++w)
            html += L"word ";
        html += L"end</p><p></p>";
    }
    CQZ_NavigationPage page(html.c_str(), CQZ_VEditor_S_Document::kPageLayout, 612.0f);
    ASSERT_GT(page.mLayout.Layout().GetPageCount(), 2);
    int32_t positions = 0;
    CQZ_Content* body = page.mLayout.mDocument.GetContentAt(0);
    for (int32_t i = 0; i < body->GetChildCount(); ++i)
        positions += body->GetChildAt(i)->GetChildCount();
    CQZ_NavigationContext walker = page.At({0, 0, 0});
    int32_t steps = 0;
    float lastY = -1.0f;
    int32_t lastParagraph = -1;
    bool splitSeen = false;
    for (bool more = true; more; more = walker.StepForward()) {
        ++steps;
        float origin = 0.0f;
        float y = 0.0f;
        CQZ_VLine* line = page.mLayout.mView.FindLineAtPosition(walker.GetPath(), origin, y);
        ASSERT_NE(nullptr, line) << QZ_TestPathText(walker.GetPath());
        const int32_t index = walker.GetPath().GetLast();
        ASSERT_TRUE(index >= line->GetFirst() && index < line->GetFirst() + line->GetLength()) << QZ_TestPathText(walker.GetPath());
        ASSERT_GE(y, lastY) << QZ_TestPathText(walker.GetPath());
        CQZ_VLineSearch search(walker.GetPath());
        ASSERT_EQ(search.FindByScan(page.mLayout.Layout()), search.FindByDescent(page.mLayout.Layout())) << QZ_TestPathText(walker.GetPath());
        splitSeen = splitSeen || (walker.GetPath()[1] == lastParagraph && y - lastY > 100.0f);
        lastY = y;
        lastParagraph = walker.GetPath()[1];
    }
    EXPECT_EQ(positions, steps) << "every position of every paragraph, once";
    EXPECT_TRUE(splitSeen) << "a paragraph goes on on the next page";
}
