// Tests of text lines in a text frame: line filling, breaks, alignment, tabs and justification, with fixed glyphs.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "FrameTestSupport.h"
#include "QZ_ContentRange.h"
#include "QZ_ContentTypes.h"
#include "QZ_LayoutUpdate.h"
#include "QZ_VFrame_S_Box_S_PageFrame.h"
#include "QZ_VFontTable.h"
#include "QZ_VFont.h"
#include "QZ_VFrameContext.h"
#include "QZ_VFrameDump.h"
#include "QZ_VGlyphMeasurer.h"
#include "QZ_VFrame_S_Text.h"
#include "QZ_VLayoutPass.h"
#include "QZ_VLine.h"
#include "TestDump.h"
#include "TestExport.h"
#include "TestSupport.h"
#include "TestTextFrame.h"

namespace {

// A paragraph laid out alone in a text frame; at 12 points a character is 6 wide, a blank 3.
class TextLineTest : public ::testing::Test, protected CQZ_TestTextFrame
{
protected:
    CQZ_String Dump() const
    {
        CQZ_TestExportContext out;
        QZ_DumpFrameTree(*mFrame, out);
        return out.GetText();
    }
    float Advance(int32_t index) const { return mFrame->AdvanceAt(index); }
    // The line's characters as text.
    std::string LineText(int32_t index) const
    {
        std::string text;
        const CQZ_VLine& line = Line(index);
        // Characters from 128 up, such as a no-break space or a soft hyphen, come out as '~',
        // which keeps one byte for one character.
        for (int32_t i = line.GetFirst(); i < line.GetFirst() + line.GetLength(); ++i)
            text += static_cast<char>(mParagraph->GetCharAt(i) < 128 ? mParagraph->GetCharAt(i) : '~');
        return text;
    }

    // The lines' lengths add up to the text and its end, each starts where the last ended, and
    // no two runs of a line overlap.
    void ExpectLinesCoverTheText() const
    {
        // The ASSERT macros leave only this helper on a failure, not the test that called it, so
        // the test goes on with its next statement.
        int32_t next = 0;
        for (int32_t i = 0; i < LineCount(); ++i) {
            const CQZ_VLine& line = Line(i);
            ASSERT_EQ(next, line.GetFirst()) << "line " << i;
            int32_t runEnd = line.GetFirst();
            for (int32_t r = 0; r < line.GetRunCount(); ++r) {
                const CQZ_VRun& run = *line.GetRun(r);
                // A gap between two runs is allowed, since characters may belong to no run; only
                // an overlap or a wrong order fails.
                ASSERT_LE(runEnd, run.mStart) << "line " << i << " run " << r;
                runEnd = run.mStart + run.mLength;
            }
            ASSERT_LE(runEnd, line.GetFirst() + line.GetLength()) << "line " << i;
            next += line.GetLength();
        }
        // The paragraph's end counts as one character more, so an empty paragraph must still have
        // lines with a total length of 1.
        EXPECT_EQ(mParagraph->GetCharacterCount() + 1, next);
    }

};

// Letters a tenth wider at the printing scale than on screen, blanks as on screen; in place while it lives.
class CQZ_WidePrintingGlyphs : public CQZ_TestFixedGlyphMeasurer
{
public:
    // The object installs itself while mPrevious is being initialised and the destructor puts the
    // previous measurer back, so nested objects have to end in the reverse order of their
    // creation.
    CQZ_WidePrintingGlyphs() : mPrevious(QZ_SetGlyphMeasurer(this)) {}
    ~CQZ_WidePrintingGlyphs() { QZ_SetGlyphMeasurer(mPrevious); }

    // The base class fills in the fixed widths first, and then the middle part grows by a tenth.
    // MeasureAdvance must use the same factor, or a glyph's width and its advance would disagree.
    bool MeasureWidths(HDC__* dc, const CQZ_VFont& font, float scale, int32_t code, CQZ_VGlyphWidths& widths) override
    {
        CQZ_TestFixedGlyphMeasurer::MeasureWidths(dc, font, scale, code, widths);
        if (Widens(scale, code))
            widths.mB = widths.mB * 11 / 10;
        return true;
    }
    bool MeasureAdvance(HDC__* dc, const CQZ_VFont& font, float scale, int32_t code, int32_t& advance) override
    {
        CQZ_TestFixedGlyphMeasurer::MeasureAdvance(dc, font, scale, code, advance);
        // Multiplying before dividing keeps the last digit in the integer arithmetic: 605 becomes
        // 665, while dividing first would give 660.
        if (Widens(scale, code))
            advance = advance * 11 / 10;
        return true;
    }

private:
    CQZ_VGlyphMeasurer* mPrevious;

    // Both the blank and the no-break space keep their screen width, so a printed line differs
    // from the screen's by its letters alone. At any other scale the base class's numbers stand.
    static bool Widens(float scale, int32_t code)
    {
        return scale == CQZ_VFontTable::kPrintingScale && code != L' ' && code != 0xA0;
    }
};

} // namespace

TEST_F(TextLineTest, LinesBreakAsTheirDumpsShow)
{
    // With letters of 6 and blanks of 3, "aaaa bbbb cccc" needs 78 and fits in 80, while a fourth
    // word would need 105. The two soft hyphen cases hold the same text of 48 points, once in a
    // width of 40 and once in 60.
    struct Case
    {
        const char* mName;
        const wchar_t* mText;
        float mWidth;
        bool mPaged;
    } cases[] = {
        {"words", L"aaaa bbbb cccc dddd", 80, false},
        {"words-paged", L"aaaa bbbb cccc dddd", 80, true},
        {"long-word", L"abcdefghijkl", 30, false},
        {"hanging-blanks", L"aaaa    bbbb", 30, false},
        {"hyphen", L"aaaa-bbbb", 40, false},
        {"no-break-space", L"aaaa\u00A0bbbb", 40, false},
        {"soft-hyphen-breaks", L"aaaa\u00ADbbbb", 40, false},
        {"soft-hyphen-fits", L"aaaa\u00ADbbbb", 60, false},
        // The break goes back to the soft hyphen after the runs behind it have outgrown their room.
        {"soft-hyphen-after-many-runs", L"a b c d\u00ADef\u00A0gh\u00A0ij", 50, false},
        {"empty", L"", 80, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        // The context is shared by all cases, so the flag is written for each one; otherwise the
        // paged case would carry over into those after it.
        mContext.SetFlag(CQZ_VFrameContext::kPaged, c.mPaged);
        LayOut(c.mText, c.mWidth);
        EXPECT_TRUE(mLaidOut);
        const std::string name = c.mName;
        // The case's name is also the name of its dump file. Widening it character by character
        // works because the names are plain ASCII.
        QZ_DumpCase fixture = {name, L"", QZ_TestDataPath((L"dumps/lines/" + std::wstring(name.begin(), name.end()) + L".expected").c_str())};
        QZ_ExpectDumpMatches(fixture, Dump());
        // The element is popped before the next layout uses the same context, as in the other
        // tests that lay out more than once.
        mContext.PopElement();
    }
}

// Text hidden on the screen takes no room, and its run's font goes with it: the filler leaves the
// context with no font of its own pushed, however many hidden runs the lines skipped.
TEST_F(TextLineTest, HiddenRunsTakeNoWidthAndLeaveNoFontSelected)
{
    CQZ_Content_S_Paragraph* paragraph = QZ_TestParagraph(L"aaaa bbbb cccc dddd");
    // The end of a run is exclusive. This one hides "bbbb" and the blank behind it, characters 5
    // to 9, in a font size of its own, and the next one hides "dddd" up to the end of the text. So
    // hidden runs are met both in the middle of a line and at its end.
    AddRun(paragraph, CQZ_Attribute::kTypeSpan, 5, 10, {{L"text-hidden", L"on-screen"}, {L"font-size", L"20pt"}});
    AddRun(paragraph, CQZ_Attribute::kTypeSpan, 15, 19, {{L"text-hidden", L"on-screen"}});
    LayOut(paragraph, 400);
    ASSERT_TRUE(mLaidOut);
    EXPECT_EQ(0.0f, Advance(5));
    EXPECT_EQ(0.0f, Advance(18));
    // Character 10 is the first one after the hidden run, and it has the paragraph's 12 point
    // advance again, not one of 20 points.
    EXPECT_EQ(6.0f, Advance(10));
    EXPECT_EQ(nullptr, mContext.GetCurrentFont());
}

TEST_F(TextLineTest, AlignmentMovesTheLineInItsBox)
{
    // Four letters take 24 of the 60 points. The 36 left over go before the line when it is
    // aligned right, and half of them, 18, when it is centred.
    struct Case
    {
        const wchar_t* mAlign;
        float mX;
    } cases[] = {{L"left", 0}, {L"center", 18}, {L"right", 36}};
    for (const Case& c : cases) {
        SCOPED_TRACE(QZ_TestNarrow(c.mAlign));
        LayOut(L"aaaa", 60, {{L"text-align", c.mAlign}});
        EXPECT_FLOAT_EQ(c.mX, Line(0).GetX());
        mContext.PopElement();
    }
}

TEST_F(TextLineTest, JustificationWidensOnlyTheInnerBlanksOfTheLastTabSection)
{
    // The first line holds "aa bb", which is 12 + 3 + 12 = 27 wide. The 3 points missing from 30
    // all go to its one inner blank, which grows from 3 to 6.
    LayOut(L"aa bb cc dd", 30, {{L"text-align", L"justify"}});
    ASSERT_EQ(2, LineCount());
    EXPECT_EQ("aa bb ", LineText(0));
    EXPECT_FLOAT_EQ(6, Advance(2)) << "the inner blank takes the extra width";
    EXPECT_FLOAT_EQ(3, Advance(5)) << "the trailing blank stays";
    EXPECT_FLOAT_EQ(3, Advance(8)) << "the last line is not stretched";
    mContext.PopElement();

    // The first line is 6 + 3 + 6 + 3 + 6 = 24 wide, 2 short of 26. The no-break space counts when
    // the extra is divided, so the share is 1, but it does not take its own share.
    LayOut(L"a b\u00A0c dd", 26, {{L"text-align", L"justify"}});
    EXPECT_FLOAT_EQ(4, Advance(1)) << "the blank shares the extra 2 with the no-break space";
    EXPECT_FLOAT_EQ(3, Advance(3)) << "the no-break space keeps its width";
    mContext.PopElement();

    // The line ends with the tab, so the section behind its last tab holds no blank to stretch,
    // and the blank at index 2 lies before that tab.
    LayOut(L"aa bb\tcc dd", 30, {{L"text-align", L"justify"}});
    EXPECT_EQ("aa bb\t", LineText(0));
    EXPECT_FLOAT_EQ(3, Advance(2)) << "nothing before the last tab stretches";
    mContext.PopElement();
}

TEST_F(TextLineTest, TabsTakeTheirWidthFromTheNextStop)
{
    // The tab's width is the stop's position less the text that must lie before it. After one
    // letter the left stop gives 36 - 6 = 30. For "abc", 18 wide, the right stop gives 60 - 18 =
    // 42 and the centre stop 60 - 9 = 51. With "12.5" the two digits before the point give 60 - 12
    // = 48, and without a point the whole number counts, as at a right stop.
    struct Case
    {
        const char* mName;
        const wchar_t* mText;
        const wchar_t* mStops;
        int32_t mTabRun;
        float mWidth;
    } cases[] = {
        {"left stop after a letter", L"a\tb", L"tab-stop(left, normal, 36pt)", 1, 30},
        {"right stop", L"\tabc", L"tab-stop(right, normal, 60pt)", 0, 42},
        {"centre stop", L"\tabc", L"tab-stop(center, normal, 60pt)", 0, 51},
        {"decimal stop at the point", L"\t12.5", L"tab-stop(decimal, normal, 60pt)", 0, 48},
        {"decimal stop without a point", L"\t125", L"tab-stop(decimal, normal, 60pt)", 0, 42},
        {"a stop beyond the limit leaves the estimate", L"a\tb", L"tab-stop(left, normal, 300pt)", 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        LayOut(c.mText, 100, {{L"text-tab-stops", c.mStops}});
        // The index counts the runs of the line: the tab is run 1 behind a letter and run 0 at the
        // start. The kind is asserted first, so that the width is not read from a text run.
        ASSERT_EQ(CQZ_VRun::kKindTab, Line(0).GetRun(c.mTabRun)->GetKind());
        EXPECT_FLOAT_EQ(c.mWidth, Line(0).GetRunWidth(*Line(0).GetRun(c.mTabRun)));
        mContext.PopElement();
    }
}

TEST_F(TextLineTest, AParagraphThatFitsIsALastFragmentAndALineWithoutRoomIsDropped)
{
    LayOut(L"aaaa bbbb", 80);
    EXPECT_TRUE(mFrame->HasFlag(CQZ_VFrame::kLastFragment));
    mContext.PopElement();

    // The third argument is the height available. A line here is 12 high, so not even the first
    // one fits into 5, and the frame reports that it was not laid out and that the page is full.
    LayOut(QZ_TestParagraph(L"aaaa bbbb"), 80, 5);
    EXPECT_FALSE(mLaidOut);
    EXPECT_EQ(0, LineCount());
    EXPECT_TRUE(mContext.HasStateFlag(CQZ_VFrameContext_S_Layout::kPageFull));
}

TEST_F(TextLineTest, TheFirstLineAtTheTopOfAPageIsKeptEvenWhenTooTall)
{
    mContext.SetFlag(CQZ_VFrameContext::kPaged, true);
    // The height is again 5, but now the frame stands at the top of a page frame in a paged
    // context. Dropping the line here would only push it on to another page as short as this one,
    // so it is kept.
    LayOutIn(new CQZ_VFrame_S_Box_S_PageFrame, QZ_TestParagraph(L"aaaa bbbb"), 30, 5);
    EXPECT_TRUE(mLaidOut);
    ASSERT_EQ(1, LineCount());
    EXPECT_EQ("aaaa ", LineText(0));
    // The second word is still to be placed, so this cannot be the paragraph's last fragment.
    EXPECT_FALSE(mFrame->HasFlag(CQZ_VFrame::kLastFragment));
}

TEST_F(TextLineTest, TruncatingGivesBackTheLastLinesAndPutsTheCursorBehindTheKeptOnes)
{
    LayOut(L"aaaa bbbb cccc dddd eeee", 30);
    ASSERT_EQ(5, LineCount());
    // The five lines start at 0, 5, 10, 15 and 20. Giving back two keeps characters 0 to 14, and
    // the layout has to go on at 15, the first "d".
    EXPECT_TRUE(mFrame->TruncateLast(2, mPass));
    ASSERT_EQ(3, LineCount());
    EXPECT_EQ(14, mFrame->GetLastIndex());
    EXPECT_FALSE(mFrame->HasFlag(CQZ_VFrame::kLastFragment));
    // The new position is pending until it is resumed, so the cursor is read after this call.
    mContext.ResumePendingCursor();
    EXPECT_EQ(15, mContext.GetCurrentCursor()->GetIndex());
    // Three lines are left at this point, so a request for three would empty the frame and is
    // refused.
    EXPECT_FALSE(mFrame->TruncateLast(3, mPass)) << "giving back every line leaves nothing";
}

TEST_F(TextLineTest, AnEditRebuildsFromTheChangedLineOrTheOneBefore)
{
    // The edit is made at index 12, in the third line. After typed letters the two lines before it
    // are kept; after other typed characters the line just before it is built again as well, and
    // one is kept.
    struct Case
    {
        int32_t mCode;
        int32_t mKept;
    } cases[] = {{CQZ_LayoutUpdate::kTypedLetters, 2}, {CQZ_LayoutUpdate::kTypedCharacters, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mCode);
        LayOut(L"aaaa bbbb cccc dddd eeee ffff", 30);
        ASSERT_EQ(6, LineCount());
        // A mark a rebuilt line loses: kept lines are neither made again nor placed again.
        const CQZ_VLine* before[6];
        for (int32_t i = 0; i < 6; ++i) {
            before[i] = &Line(i);
            // Comparing addresses alone would not do, since a new line can be allocated where an
            // old one was freed. The x of -1 is a position the layout does not give these lines,
            // so a line that still has it was neither rebuilt nor placed again.
            mFrame->GetLines().GetAt(i)->SetPosition(-1, Line(i).GetY());
        }
        // The text is changed before the layout is told of it. The third line then holds "ccxcc",
        // exactly 30 wide, so it still fits and the number of lines stays 6.
        mParagraph->InsertChar(12, L'x', false);
        CQZ_LayoutUpdate update;
        update.SetCode(c.mCode);
        // The update names the place of the edit as a path: the paragraph first, then the
        // character index 12 inside it.
        update.GetStartPosition().Reset(CQZ_ContentRange::ConstructCollapsed(QZ_TestPath({0, 12})));
        mContext.SetLayoutUpdate(&update);
        CQZ_VLayoutPass pass;
        pass.mLayoutContext = &mContext;
        mFrame->FinishLayout(pass);
        // The context was given the address of a local object, so the pointer is cleared before
        // that object goes out of scope.
        mContext.SetLayoutUpdate(nullptr);
        ASSERT_EQ(6, LineCount());
        for (int32_t i = 0; i < 6; ++i)
            EXPECT_EQ(i < c.mKept, before[i] == &Line(i) && Line(i).GetX() == -1) << "line " << i;
        EXPECT_EQ("ccxcc ", LineText(2));
        // Two lines of 12 lie above the third one, so the rebuilt line must start at 24 whether or
        // not the line before it was kept.
        EXPECT_FLOAT_EQ(24, Line(2).GetY());
        ExpectLinesCoverTheText();
        mContext.PopElement();
    }
}

TEST_F(TextLineTest, ABlankRunLongerThanAnyWordAndAVeryLongParagraphKeepTheirIndexes)
{
    // The blanks hang at the end of the first line whatever the width, so that line has 5001
    // characters in two runs, the letter and the blanks, and "b" starts the second line.
    std::wstring text = L"a" + std::wstring(5000, L' ') + L"b";
    LayOut(text.c_str(), 100);
    ASSERT_EQ(2, LineCount());
    EXPECT_EQ(5001, Line(0).GetLength());
    ASSERT_EQ(2, Line(0).GetRunCount());
    EXPECT_EQ(5000, Line(0).GetRun(1)->mLength);
    EXPECT_EQ(5001, Line(1).GetFirst());
    EXPECT_EQ(CQZ_VRun::kKindText, Line(1).GetRun(0)->GetKind());
    mContext.PopElement();

    std::wstring words;
    while (words.size() < 1100000)
        words += L"abcd efghij ";
    // The great height keeps the page from filling up, so the whole paragraph of over a million
    // characters goes through a single layout, and the sum of the line lengths can be checked
    // against the text.
    LayOut(QZ_TestParagraph(words.c_str()), 200, 1e9f);
    ExpectLinesCoverTheText();
    // The last line is the one that carries the paragraph's end, which shows that the filler
    // reached it.
    EXPECT_TRUE(Line(LineCount() - 1).HasFlag(CQZ_VLine::kEndsWithNewline));
}

TEST_F(TextLineTest, TabElementsWithoutFramesTakeNoWidthAndTheTextFollows)
{
    struct Case
    {
        const char* mName;
        const wchar_t* mPattern; // "T" stands for a tab element
    } cases[] = {
        {"starting with one", L"Taaa bbb"},
        {"holding some", L"aa T bb TT cc"},
        {"made only of them", L"TTTT"},
    };
    // A tab element takes one character index in the paragraph although it has no frame. The lines
    // must therefore still cover its index, also where no text stands beside it, as in the last
    // case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        auto* paragraph = QZ_TestParagraph(L"");
        for (const wchar_t* p = c.mPattern; *p; ++p) {
            if (*p == L'T')
                paragraph->AppendElement(QZ_CreateContent(kTypeHTab));
            else
                paragraph->AppendCharacter(*p);
        }
        LayOut(paragraph, 30);
        EXPECT_TRUE(mLaidOut);
        ExpectLinesCoverTheText();
        mContext.PopElement();
    }
}

TEST_F(TextLineTest, SeededParagraphsLayOutAtEveryWidth)
{
    // "T" stands for a tab element, "I" for an image, "L" and "R" for images floating left and right.
    const wchar_t kPieces[] = {L'a', L'b', L' ', L' ', L'\u00A0', L'\t', L'-', L'\u00AD', L'\n', L'x', L'T', L'I', L'L', L'R'};
    mContext.SetFlag(CQZ_VFrameContext::kPositioning, true);
    // The fixed seed makes the same paragraphs on every run, so the round and width in the trace
    // are enough to find a failing one again.
    uint32_t seed = 12345;
    // The result lies from 0 to bound - 1, and bound must not be 0. The upper 16 bits are used
    // because the low bits of such a generator repeat after a few steps; the unsigned
    // multiplication may wrap.
    auto next = [&seed](uint32_t bound) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % bound;
    };
    for (int32_t round = 0; round < 3000; ++round) {
        auto* paragraph = QZ_TestParagraph(L"");
        const uint32_t length = next(60);
        for (uint32_t i = 0; i < length; ++i) {
            const wchar_t piece = kPieces[next(sizeof(kPieces) / sizeof(kPieces[0]))];
            if (piece == L'T')
                paragraph->AppendElement(QZ_CreateContent(kTypeHTab));
            else if (piece == L'I')
                paragraph->AppendElement(QZ_Styled(QZ_CreateContent(kTypeImage), {{L"width", L"20pt"}, {L"height", L"15pt"}}));
            else if (piece == L'L' || piece == L'R')
                paragraph->AppendElement(QZ_Styled(QZ_CreateContent(kTypeImage), {{L"width", L"30pt"},
                                                                                   {L"height", L"20pt"},
                                                                                   {L"float", piece == L'L' ? L"left" : L"right"}}));
            else
                paragraph->AppendCharacter(piece);
        }
        // Widths run from 1 to 200 points. The smallest are narrower than one letter of 6, so the
        // filler must still move forward when nothing fits, and a length of 0 gives an empty
        // paragraph.
        const float width = static_cast<float>(1 + next(200));
        SCOPED_TRACE(testing::Message() << "round " << round << " width " << width);
        LayOut(paragraph, width);
        // Whatever the pieces, the layout has to succeed and lose no character. The lines'
        // positions are not checked, since floating images change the room from line to line.
        ASSERT_TRUE(mLaidOut);
        ExpectLinesCoverTheText();
        mContext.PopElement();
    }
}

TEST_F(TextLineTest, AParagraphIsCheckedWhenTheViewShowsSpellingMarks)
{
    LayOut(L"wrod", 80);
    EXPECT_FALSE(mParagraph->IsSpellingChecked());
    mContext.PopElement();

    // The flag is set between two layouts of the same text, which shows that the check is made by
    // the layout and depends on the view.
    mContext.SetViewFlag(CQZ_VFrameContext::kSpellingMarks, true);
    LayOut(L"wrod", 80);
    EXPECT_TRUE(mParagraph->IsSpellingChecked());
    EXPECT_EQ(nullptr, mParagraph->FindMisspellingsInRange(0, 4)) << "without the editor's checker nothing is marked";
}

TEST_F(TextLineTest, WhenPrintingTheBlanksOfAWidthEndedLineAbsorbWiderGlyphs)
{
    CQZ_WidePrintingGlyphs wide;
    // Printing is switched on before the layout, since the layout is where both the breaks and the
    // printed advances are settled.
    mContext.SetPrinting(true);
    LayOut(L"aaaa bbbb cccc dddd", 80);
    ASSERT_EQ(2, LineCount());
    // At the printed widths three words would need 85.2 and the third would not fit in 80. On the
    // screen they need 78, and the printed line must hold the same words.
    EXPECT_EQ("aaaa bbbb cccc ", LineText(0)) << "breaks follow the screen's advances";
    EXPECT_FLOAT_EQ(6.6f, Advance(0));
    // 12 letters of 6.6 and 2 blanks make 85.2 against a break position of 78: each of the 3
    // blanks gives up at most 0.4 of its 3.
    for (int32_t blank : {4, 9, 14}) {
        SCOPED_TRACE(blank);
        EXPECT_FLOAT_EQ(1.8f, Advance(blank));
    }
    // The natural width stays the screen's, 12 letters of 6 and 2 blanks of 3, although the
    // printed letters and narrowed blanks come to 82.8.
    EXPECT_FLOAT_EQ(78, Line(0).GetNaturalWidth());
}

// The system's glyphs: Times New Roman is pinned to one face in the test prefix.
TEST_F(TextLineTest, WithRealGlyphsLinesAreAsWideAsTheirCharactersAndBreakOnlyWhereTheNextWordCannotFit)
{
    CQZ_VGlyphMeasurer* previous = QZ_SetGlyphMeasurer(&QZ_GetGDIGlyphMeasurer());
    // A second context with its own device context and font table measures the characters one by
    // one, so the expected widths do not come from the layout under test.
    CQZ_VFrameContext measuring(nullptr, false);
    measuring.CreateDisplayDC();
    CQZ_VFont* font = measuring.GetFontTable().FindOrCreate(L"Times New Roman", 12, false, false);
    // Returns the advance of one character by itself. Adding these up is the plain sum that the
    // filler's line widths are compared with.
    auto advance = [&](wchar_t code) {
        CQZ_VCharMetrics metrics;
        font->GetCharMetrics(code, metrics, measuring);
        return metrics.mAdvance;
    };

    uint32_t seed = 4711;
    auto next = [&seed](uint32_t bound) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % bound;
    };
    // Mixed letters, so that narrow and wide glyphs meet at the line ends.
    const wchar_t kLetters[] = L"aeilmtwxMWQfj";
    for (float width : {90.0f, 157.5f, 301.0f}) {
        SCOPED_TRACE(testing::Message() << "width " << width);
        auto* paragraph = QZ_TestParagraph(L"");
        for (int32_t word = 0; word < 80; ++word) {
            if (word > 0)
                paragraph->AppendCharacter(L' ');
            // A word has 1 to 10 letters. The count of letters is one less than the array's size,
            // which leaves out the terminating zero.
            for (uint32_t i = 0, letters = 1 + next(10); i < letters; ++i)
                paragraph->AppendCharacter(kLetters[next(sizeof(kLetters) / sizeof(kLetters[0]) - 1)]);
        }
        LayOut(QZ_Styled(paragraph, {{L"font-family", L"Times New Roman"}, {L"font-size", L"12pt"}}), width);
        ASSERT_TRUE(mLaidOut);
        // At least three lines are needed for the checks below to see lines that were ended by the
        // width, and not just the last one.
        ASSERT_GT(LineCount(), 2);
        ExpectLinesCoverTheText();
        const int32_t end = paragraph->GetCharacterCount();
        for (int32_t i = 0; i < LineCount(); ++i) {
            SCOPED_TRACE(testing::Message() << "line " << i);
            const CQZ_VLine& line = Line(i);
            // The natural width leaves out the blanks hanging at the line's end.
            int32_t last = std::min(line.GetFirst() + line.GetLength(), end);
            // The end was capped at the character count because the last line's length includes
            // the paragraph's end, which has no glyph to measure.
            while (last > line.GetFirst() && paragraph->GetCharAt(last - 1) == L' ')
                --last;
            float sum = 0;
            for (int32_t c = line.GetFirst(); c < last; ++c)
                sum += advance(paragraph->GetCharAt(c));
            EXPECT_NEAR(sum, line.GetNaturalWidth(), 0.01f);
            EXPECT_LE(line.GetNaturalWidth(), width + 0.01f);
            // The last line ends with the text and not for want of room, so there is no next word
            // to test it with.
            if (i + 1 == LineCount())
                continue;
            // The next line's first word with the blank before it would have gone past the width.
            float reach = sum + advance(L' ');
            // Continues from the start of the next line to the next blank or the end of the text.
            // If this reach were clearly below the width, the word would have fitted and the line
            // was broken too early.
            for (int32_t c = line.GetFirst() + line.GetLength(); c < end && paragraph->GetCharAt(c) != L' '; ++c)
                reach += advance(paragraph->GetCharAt(c));
            EXPECT_GT(reach, width - 0.01f);
        }
        mContext.PopElement();
    }
    // Pairs with CreateDisplayDC above and comes after the last use of the advance function, which
    // measures through this context.
    measuring.DeleteDisplayDC();
    QZ_SetGlyphMeasurer(previous);
}

// The filler places most of a word's characters together, from the font's measured advances;
// small capitals measure every character on its own. Upper-case text shows the same glyphs both
// ways, so both must give the same lines and advances, exactly: across style runs inside a word,
// letter spacing, characters the font's table does not keep, hyphens, and words cut by the width,
// also words of many lines and lines of hundreds of characters, which the filler takes in pieces.
TEST_F(TextLineTest, WordsPlacedTogetherEqualWordsMeasuredCharacterByCharacter)
{
    CQZ_VGlyphMeasurer* previous = QZ_SetGlyphMeasurer(&QZ_GetGDIGlyphMeasurer());
    mContext.SetFlag(CQZ_VFrameContext::kPaged, true);
    std::wstring longWord;
    std::wstring references;
    // Seventy copies make a word of 1050 letters and a text of 770 characters without a blank,
    // long enough to be cut many times at the narrow widths.
    for (int32_t i = 0; i < 70; ++i) {
        longWord += L"WAVEMIXILLQUOTA";
        references += L"&#99999999;";
    }
    struct Case
    {
        const char* mName;
        const wchar_t* mText;
        const wchar_t* mLetterSpacing;
        // A run of 18 points over these characters, when the end is past the start.
        int32_t mRunStart;
        int32_t mRunEnd;
    } cases[] = {
        {"words", L"WAVE MIX ILL QUOTA, 1984: ABCDEFGHIJKLMNOPQRSTUVWXYZ AT MW", nullptr, 0, 0},
        {"letter spacing", L"WAVE MIX ILL QUOTA, 1984: ABCDEFGHIJKLMNOPQRSTUVWXYZ", L"1.5pt", 0, 0},
        {"a larger run inside a word", L"WAVEMIXILL QUOTA ABCDEFGHIJ", nullptr, 3, 13},
        {"characters past the table", L"W\u0174LL \u00C4\u0150\u00D6W \u0141ODZ \u00C9T\u00C9", nullptr, 0, 0},
        {"hyphens", L"WAVE-MIX-ILL QUOTA-1984 A-B-C", nullptr, 0, 0},
        {"a word of many lines", longWord.c_str(), nullptr, 0, 0},
        {"a larger run inside a word of many lines", longWord.c_str(), nullptr, 250, 530},
        {"a word of many lines, letter spacing", longWord.c_str(), L"0.5pt", 0, 0},
        {"references left as text", references.c_str(), nullptr, 0, 0},
    };
    for (const Case& c : cases) {
        // The narrow widths cut the long words over and over, while 2600 points puts hundreds of
        // characters on one line.
        for (float width : {40.0f, 97.5f, 301.0f, 2600.0f}) {
            SCOPED_TRACE(testing::Message() << c.mName << ", width " << width);
            // Builds a new paragraph for each call, so that the two ways of measuring start from
            // equal content and differ in the small capitals alone. The letter spacing and the
            // larger run are applied to both.
            auto layOut = [&](bool smallCaps) {
                auto* paragraph =
                    QZ_Styled(QZ_TestParagraph(c.mText), {{L"font-family", L"Times New Roman"}, {L"font-size", L"12pt"}});
                if (c.mLetterSpacing)
                    QZ_Styled(paragraph, {{L"letter-spacing", c.mLetterSpacing}});
                if (smallCaps)
                    QZ_Styled(paragraph, {{L"font-variant", L"small-caps"}});
                if (c.mRunEnd > c.mRunStart)
                    AddRun(paragraph, CQZ_Attribute::kTypeSpan, c.mRunStart, c.mRunEnd, {{L"font-size", L"18pt"}});
                LayOut(paragraph, width, 1e9f);
                // An ASSERT would not compile here, because it returns without a value and this
                // lambda returns one.
                EXPECT_TRUE(mLaidOut);
                ExpectLinesCoverTheText();
                // The numbers are copied out of the frame because they must outlast the pop below
                // and the next layout. Vectors of floats also let one EXPECT_EQ compare a whole
                // layout.
                struct Placed
                {
                    std::vector<std::vector<float>> mLines;
                    std::vector<float> mAdvances;
                } placed;
                for (int32_t i = 0; i < LineCount(); ++i) {
                    const CQZ_VLine& line = Line(i);
                    // First index, length and run count are stored as floats beside the widths and
                    // the height. The indexes stay near a thousand, far below the point where a
                    // float stops holding whole numbers exactly.
                    placed.mLines.push_back({static_cast<float>(line.GetFirst()), static_cast<float>(line.GetLength()),
                                             static_cast<float>(line.GetRunCount()), line.GetNaturalWidth(),
                                             line.GetFullWidth(), line.GetHeight()});
                }
                // Stops before the paragraph's end, which has no character of its own.
                for (int32_t i = 0; i < mParagraph->GetCharacterCount(); ++i)
                    placed.mAdvances.push_back(Advance(i));
                mContext.PopElement();
                return placed;
            };
            const auto together = layOut(false);
            const auto alone = layOut(true);
            // Vectors compare their floats with ==, so there is no tolerance. Adding the same
            // advances in another order or grouping could already change the last bit and fail
            // here.
            EXPECT_EQ(alone.mLines, together.mLines);
            EXPECT_EQ(alone.mAdvances, together.mAdvances);
        }
    }
    QZ_SetGlyphMeasurer(previous);
}
