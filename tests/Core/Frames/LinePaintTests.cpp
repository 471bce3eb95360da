// Tests of drawing text lines: run placement, text, colours, formatting marks, decorations, boxes, misspellings, the passes' order, clipping and aborts.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "QP_Windows.h"
#include "QZ_Attribute.h"
#include "QZ_HTMLTag.h"
#include "QZ_CSSValueRecords.h"
#include "QZ_Misspelling.h"
#include "QZ_SpellChecker.h"
#include "QZ_SpellingSession.h"
#include "QZ_VEvent.h"
#include "QZ_VFrame_S_Box_S_PageFrame.h"
#include "QZ_VThread.h"
#include "QZ_LayoutUpdate.h"
#include "QZ_VFrameContext_S_Highlight.h"
#include "QZ_VFrameContext_S_Update.h"
#include "QZ_VHighlight.h"
#include "TestBitmapDevice.h"
#include "TestRect.h"
#include "TestSupport.h"
#include "TestTextFrame.h"

namespace {

// RGB keeps red in the lowest byte, so kRed is 0x0000FF as a number and kGreen is 0x008000.
// Compare recorded colours with these constants rather than with HTML-style hex values.
constexpr uint32_t kRed = RGB(255, 0, 0);
constexpr uint32_t kGreen = RGB(0, 128, 0);
constexpr uint32_t kGray = RGB(128, 128, 128);

TEST(RunPlacementTest, VerticalAlignPlacesTheBoxInItsLine)
{
    // A box 10 high with descent 2 in a line 20 high, ascent 15, descent 5.
    struct Case
    {
        const char* mName;
        int32_t mKind;
        // Expected distance of the box's top from the line's top. The baseline case is 15 - (10 -
        // 2) = 7, bottom is 20 - 10 = 10, center is (20 - 10) / 2 = 5, and sub and super move the
        // baseline's 7 down by 3 and up by 2.
        float mAlignedTop;
    } cases[] = {
        {"baseline", CQZ_CSSVerticalAlignValue::kBaseline, 7},
        {"middle", CQZ_CSSVerticalAlignValue::kMiddle, 7},
        {"sub", CQZ_CSSVerticalAlignValue::kSub, 10},
        {"super", CQZ_CSSVerticalAlignValue::kSuper, 5},
        {"text-top", CQZ_CSSVerticalAlignValue::kTextTop, 0},
        {"text-bottom", CQZ_CSSVerticalAlignValue::kTextBottom, 12},
        {"top", CQZ_CSSVerticalAlignValue::kTop, 0},
        {"bottom", CQZ_CSSVerticalAlignValue::kBottom, 10},
        {"center", CQZ_CSSVerticalAlignValue::kCenter, 5},
        {"absolute-top", CQZ_CSSVerticalAlignValue::kAbsoluteTop, 0},
        {"absolute-bottom", CQZ_CSSVerticalAlignValue::kAbsoluteBottom, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        // No case expects -1, so an output that PlaceVertically leaves unset fails the check
        // instead of passing by luck.
        float baselineTop = -1;
        float alignedTop = -1;
        CQZ_VRun::PlaceVertically(c.mKind, 10, 2, 20, 15, 5, baselineTop, alignedTop);
        // The baseline top must not depend on the kind: it stays 15 - 8 = 7 even where the aligned
        // top differs.
        EXPECT_FLOAT_EQ(7, baselineTop);
        EXPECT_FLOAT_EQ(c.mAlignedTop, alignedTop);
    }
}

TEST(RunMarkTest, EachKindHasItsMarkAndLongerRunsRepeatIt)
{
    // An object run changes its mark with its length: one character gives its own sign, two give a
    // dot for each, as blanks do.
    struct Case
    {
        int32_t mKind;
        int32_t mLength;
        std::wstring mMarks;
    } cases[] = {
        {CQZ_VRun::kKindSpaces, 1, L"\x00B7"},        {CQZ_VRun::kKindSpaces, 3, L"\x00B7\x00B7\x00B7"},
        {CQZ_VRun::kKindNoBreakSpaces, 2, L"\x00B7\x00B7"}, {CQZ_VRun::kKindTab, 1, L"\x00BB"},
        {CQZ_VRun::kKindBreak, 1, L"\x00A6"},         {CQZ_VRun::kKindNewline, 1, L"\x00B6"},
        {CQZ_VRun::kKindSoftHyphen, 1, L"-"},          {CQZ_VRun::kKindHyphenMark, 1, L"-"},
        {CQZ_VRun::kKindObject, 1, L"\x0092"},         {CQZ_VRun::kKindObject, 2, L"\x00B7\x00B7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.mKind << " length " << c.mLength);
        CQZ_VRun run;
        // The kind is written straight into the run's bits, so the mark is tested without a
        // paragraph or a layout. Kind and length are set before the first GetMarkText call because
        // the text is kept after that.
        run.mKindBits = static_cast<uint8_t>(c.mKind);
        run.mLength = c.mLength;
        ASSERT_NE(nullptr, run.GetMarkText());
        EXPECT_EQ(c.mMarks, std::wstring(run.GetMarkText()));
        // Both sides are pointers, so this compares addresses and not characters: the second call
        // must hand back the same buffer. The line before it compares the contents.
        EXPECT_EQ(run.GetMarkText(), run.GetMarkText()) << "made once";
    }
    CQZ_VRun text;
    text.mKindBits = CQZ_VRun::kKindText;
    EXPECT_EQ(nullptr, text.GetMarkText()) << "text has no mark";
}

// A spelling engine that rejects the words it was given.
class CQZ_TestRejectingEngine : public CQZ_SpellEngineAnswer
{
public:
    explicit CQZ_TestRejectingEngine(const wchar_t* rejected) : mRejected(rejected) {}
    // The match is with the whole word, and any other word gets 0, which stands for accepted. The
    // second parameter is left unnamed and untouched, so a rejected word comes without a
    // suggestion.
    int32_t CheckWord(const CQZ_String& word, CQZ_String&) override
    {
        return word == mRejected ? CQZ_SpellChecker::kEngineMisspelled : 0;
    }

private:
    CQZ_String mRejected;
};

class LinePaintTest : public ::testing::Test, protected CQZ_TestTextFrame
{
protected:
    LinePaintTest() : mDevice(200), mDrawing(&mDocumentContext, mDevice.GetDC()) {}

    // Empties the recorder first, so the items describe the latest drawing alone and a test may
    // draw the same layout repeatedly. Flags, the clip and the printing state are not reset here;
    // a test that changes them carries them into its next call.
    void DrawLines()
    {
        mDrawing.mItems.clear();
        for (int32_t i = 0; i < LineCount(); ++i)
            Line(i).Draw(mDrawing);
    }
    // The recorded lines as "y:style" from left to right, top to bottom.
    std::vector<std::pair<float, int32_t>> RuleRows() const
    {
        std::vector<std::pair<float, int32_t>> rows;
        for (const auto& item : mDrawing.Of("line"))
            rows.emplace_back(item.mY1, item.mStyle);
        // Pairs sort by y and then by style, which makes the result independent of the order of
        // drawing. Expected rows have to be written in that same order.
        std::sort(rows.begin(), rows.end());
        return rows;
    }

    // Members are built in the order of their declaration, and the recorder takes its DC from the
    // device, so the device has to stay above it.
    CQZ_TestBitmapDevice mDevice;
    CQZ_TestRecordingDrawing mDrawing;
};

TEST_F(LinePaintTest, TextStandsOnTheBaselineAtItsRunsLeftEdge)
{
    LayOut(L"ab cd", 200);
    DrawLines();
    const auto texts = mDrawing.Of("text");
    // The blank is a run of its own and records no text, hence two items for three runs.
    ASSERT_EQ(2u, texts.size());
    EXPECT_EQ(L"ab", texts[0].mText);
    EXPECT_FLOAT_EQ(0, texts[0].mX1);
    EXPECT_FLOAT_EQ(9, texts[0].mY1);
    EXPECT_EQ(L"cd", texts[1].mText);
    // Two letters of 6 and a blank of 3 put the second word at 12 + 3 = 15.
    EXPECT_FLOAT_EQ(15, texts[1].mX1);
    EXPECT_TRUE(mDrawing.Of("marks").empty()) << "marks are drawn only when shown";
    EXPECT_EQ(nullptr, mDrawing.GetCurrentLine()) << "the current line is put back";
    EXPECT_FLOAT_EQ(0, mDrawing.GetOrigin().GetX()) << "and the origin";
}

TEST_F(LinePaintTest, DecorationsLieWhereTheirStyleSays)
{
    // Line height 12, ascent 9, descent 3: overline at 0, underline at 10, line-through at 6.75.
    using Rows = std::vector<std::pair<float, int32_t>>;
    // The constants are copied into short locals to keep the table below readable.
    const int32_t solid = CQZ_VFrameContext_S_Drawing::kLineSolid;
    const int32_t dashed = CQZ_VFrameContext_S_Drawing::kLineDashed;
    const int32_t dotted = CQZ_VFrameContext_S_Drawing::kLineDotted;
    struct Case
    {
        const wchar_t* mProperty;
        const wchar_t* mValue;
        Rows mRows;
    } cases[] = {
        {L"text-decoration-underline", L"normal", {{10, solid}}},
        {L"text-decoration-underline", L"dashed", {{10, dashed}}},
        {L"text-decoration-underline", L"dotted", {{10, dotted}}},
        {L"text-decoration-underline", L"double", {{10, solid}, {12, solid}}},
        {L"text-decoration-underline", L"off", {}},
        {L"text-decoration-overline", L"normal", {{0, solid}}},
        {L"text-decoration-overline", L"dashed", {{0, dashed}}},
        {L"text-decoration-overline", L"double", {{0, solid}, {2, solid}}},
        {L"text-decoration-line-through", L"normal", {{6.75f, solid}}},
        {L"text-decoration-line-through", L"double", {{5.75f, solid}, {7.75f, solid}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << QZ_TestNarrow(c.mProperty) << ": " << QZ_TestNarrow(c.mValue));
        // Each case is laid out anew, since the decoration is a style of the paragraph and not a
        // setting of the drawing.
        LayOut(L"ab", 200, {{c.mProperty, c.mValue}});
        DrawLines();
        // The pairs compare their floats exactly. That works because values such as 5.75, 6.75 and
        // 7.75 have exact binary forms; a position like 6.7 would need a tolerance.
        EXPECT_EQ(c.mRows, RuleRows());
        // For "off" there are no lines and the loop body does not run; the comparison above is
        // what covers that case.
        for (const auto& line : mDrawing.Of("line")) {
            EXPECT_FLOAT_EQ(0, line.mX1);
            // Two letters of 6 make the run 12 wide, and the decoration spans it fully.
            EXPECT_FLOAT_EQ(12, line.mX2);
            EXPECT_FLOAT_EQ(0, line.mWidth) << "the thinnest pen";
        }
    }
}

TEST_F(LinePaintTest, UnderlinesFollowTheLinesBaselineAndSkipBlanksByWord)
{
    CQZ_Content_S_Paragraph* paragraph = QZ_TestParagraph(L"ab cd");
    // Indexes 3 to 5 are "cd", so one line holds a plain word, a blank and a raised word.
    AddRun(paragraph, CQZ_Attribute::kTypeSpan, 3, 5, {{L"vertical-align", L"super"}});
    QZ_Styled(paragraph, {{L"text-decoration-underline", L"normal"}});
    LayOut(paragraph, 200);
    DrawLines();
    // Taken from the line and not fixed at 9, because a raised run can change the line's height
    // and with it the place of the baseline.
    const float lineBaseline = Line(0).GetHeight() - Line(0).GetDescent();
    const auto rules = mDrawing.Of("line");
    ASSERT_EQ(3u, rules.size()) << "both words and the blank between them";
    // The raised word's underline is held to the same y as the others, so the rules form one
    // straight stroke instead of climbing with the superscript.
    for (const auto& rule : rules)
        EXPECT_FLOAT_EQ(lineBaseline + 1, rule.mY1);
    const auto texts = mDrawing.Of("text");
    ASSERT_EQ(2u, texts.size());
    EXPECT_LT(texts[1].mY1, texts[0].mY1) << "the superscript stands higher than the line's baseline";

    // Without the superscript this time: the same three runs lose one rule, and only because of
    // "by-word".
    LayOut(L"ab cd", 200, {{L"text-decoration-underline", L"normal by-word"}});
    DrawLines();
    EXPECT_EQ(2u, mDrawing.Of("line").size()) << "by word, the blank is left out";
}

TEST_F(LinePaintTest, DecorationsTakeTheirColourElseTheFirstTextColour)
{
    // The underline is given no colour of its own, so red can reach it only from the text it
    // decorates.
    LayOut(L"ab", 200, {{L"text-decoration-underline", L"normal"}, {L"color", L"red"}});
    DrawLines();
    ASSERT_EQ(1u, mDrawing.Of("line").size());
    EXPECT_EQ(kRed, mDrawing.Of("line")[0].mColor);
    EXPECT_EQ(kRed, mDrawing.Of("text")[0].mColor);
}

TEST_F(LinePaintTest, FormattingMarksStandForTheirCharacters)
{
    // In the texts with \x00A0 and \x00AD the literal is split after the escape. A hex escape
    // takes in every hex digit that follows, so "\x00A0b" would be read as one longer number and
    // swallow the letter b.
    struct Case
    {
        const char* mName;
        const wchar_t* mText;
        std::wstring mMarks;
        // The colour is what tells a no-break space from a single ordinary blank, as both are
        // marked with the same dot.
        uint32_t mColor;
    } cases[] = {
        {"three blanks are three dots", L"a   b", L"\x00B7\x00B7\x00B7", kRed},
        {"a no-break space is green", L"a\x00A0" L"b", L"\x00B7", kGreen},
        {"a tab", L"a\tb", L"\x00BB", kRed},
        {"a hidden soft hyphen", L"ab\x00AD" L"cd", L"-", kRed},
        {"the paragraph's end", L"ab", L"\x00B6", kRed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        LayOut(c.mText, 200);
        DrawLines();
        EXPECT_TRUE(mDrawing.Of("marks").empty()) << "no marks unless shown";
        // The flag is raised for a single drawing and lowered at once, because the next case
        // begins by checking that no marks appear without it. No new layout is needed: marks are
        // decided while drawing.
        mDrawing.SetFlag(CQZ_VFrameContext::kShowFormattingMarks, true);
        DrawLines();
        mDrawing.SetFlag(CQZ_VFrameContext::kShowFormattingMarks, false);
        bool found = false;
        // The expected mark is searched for among those recorded, since a line can hold others
        // too, such as the one for the paragraph's end. Colour and position are checked on the
        // match alone, and the flag makes a missing match fail.
        for (const auto& marks : mDrawing.Of("marks")) {
            if (marks.mText == c.mMarks) {
                found = true;
                EXPECT_EQ(c.mColor, marks.mColor);
                EXPECT_FLOAT_EQ(9, marks.mY1) << "on the baseline";
            }
        }
        EXPECT_TRUE(found);
    }
}

TEST_F(LinePaintTest, TextColourFollowsTheLayerTheMarksAndTheNamedLinks)
{
    // Gray in a header on screen, its own colour when printing.
    auto* header = new CQZ_VFrame_S_Box_S_PageFrame;
    // The flow is set before the text is laid out in the frame, so the paragraph belongs to a
    // header from the start.
    header->SetFlow(CQZ_VFrame_S_Box_S_PageFrame::kFlowHeader);
    LayOutIn(header, QZ_Styled(QZ_TestParagraph(L"ab"), {{L"color", L"red"}}), 200);
    DrawLines();
    EXPECT_EQ(kGray, mDrawing.Of("text")[0].mColor);
    // The same layout is drawn again with just the printing state changed, which shows that the
    // gray is chosen at drawing time and the text's own red is kept underneath.
    mDrawing.SetPrinting(true);
    DrawLines();
    // Printing can be switched off before the check, because the recorded items stay until the
    // next DrawLines.
    mDrawing.SetPrinting(false);
    EXPECT_EQ(kRed, mDrawing.Of("text")[0].mColor);

    // A marked style run is green when the view marks style runs.
    LayOut(L"ab", 200, {{L"color", L"red"}});
    // The mark on the run is not enough by itself: the text stays red until the view's flag is set
    // as well, and both drawings use the same layout.
    Line(0).GetRun(0)->SetFlag(CQZ_VRun::kMarked, true);
    DrawLines();
    EXPECT_EQ(kRed, mDrawing.Of("text")[0].mColor);
    mDrawing.SetViewFlag(CQZ_VFrameContext::kMarkStyleRuns, true);
    DrawLines();
    EXPECT_EQ(kGreen, mDrawing.Of("text")[0].mColor);
    // Cleared so that the green expected for named links below cannot come from this flag.
    mDrawing.SetViewFlag(CQZ_VFrameContext::kMarkStyleRuns, false);

    // A link with a name is green when the view marks named links; one without stays.
    mDrawing.SetViewFlag(CQZ_VFrameContext::kMarkNamedLinks, true);
    for (const bool named : {true, false}) {
        SCOPED_TRACE(named ? "named" : "not named");
        CQZ_Content_S_Paragraph* paragraph = QZ_TestParagraph(L"ab");
        // The link covers the whole text, which keeps it in one run, and the check for a single
        // text item relies on that.
        CQZ_Attribute* link = AddRun(paragraph, CQZ_Attribute::kTypeLink, 0, 2);
        link->GetTag().SetAttributeText(named ? L"name" : L"href", named ? L"here" : L"http://example.test/");
        link->ApplyTag();
        LayOut(paragraph, 200);
        DrawLines();
        ASSERT_EQ(1u, mDrawing.Of("text").size());
        // Compares two truth values: a named link must be green, while for the other any colour
        // but green will do.
        EXPECT_EQ(named, mDrawing.Of("text")[0].mColor == kGreen);
    }
}

TEST_F(LinePaintTest, ABoxOpenedAndClosedByOneRunHasFourEdges)
{
    CQZ_Content_S_Paragraph* paragraph = QZ_TestParagraph(L"ab cd");
    // The box is on "ab" alone, so its left and right ends both fall within one run.
    AddRun(paragraph, CQZ_Attribute::kTypeSpan, 0, 2, {{L"text-decoration-box", L"normal"}});
    LayOut(paragraph, 200);
    DrawLines();
    const auto edges = mDrawing.Of("line");
    ASSERT_EQ(4u, edges.size());
    int32_t horizontal = 0;
    for (const auto& edge : edges) {
        // Adds 1 for an edge whose two ends share the same y. With four edges in total, a sum of 2
        // leaves two that are not horizontal, whatever order they are drawn in.
        horizontal += edge.mY1 == edge.mY2;
        EXPECT_GE(std::min(edge.mX1, edge.mX2), -1.0f);
        // The run is 12 wide, so a limit of 11 asks for the right edge to lie inside the run and
        // not on the start of the blank after it. On the left the edge may stand up to 1 outside.
        EXPECT_LE(std::max(edge.mX1, edge.mX2), 11.0f) << "the box ends with its run";
    }
    EXPECT_EQ(2, horizontal);
}

TEST_F(LinePaintTest, AMisspeltWordIsUnderlinedRedExceptWhenPrinting)
{
    CQZ_Content_S_Paragraph* paragraph = QZ_TestParagraph(L"ok wrod");
    CQZ_SpellChecker checker;
    CQZ_TestRejectingEngine engine(L"wrod");
    // The engine has to be in place before the paragraph is checked, since it is what turns "wrod"
    // into a misspelling.
    checker.SetEngineAnswer(&engine);
    CQZ_SpellingSession session(&checker, nullptr);
    paragraph->CheckSpelling(session);
    // Index 3 is the first letter of "wrod", after "ok" and a blank. This stops the test early
    // when nothing was found, as the missing underline would otherwise look like a drawing error.
    ASSERT_NE(nullptr, paragraph->GetMisspellingAt(3));
    LayOut(paragraph, 200);
    DrawLines();
    const auto rules = mDrawing.Of("line");
    ASSERT_EQ(1u, rules.size());
    EXPECT_EQ(kRed, rules[0].mColor);
    EXPECT_FLOAT_EQ(10, rules[0].mY1) << "the baseline + 1";
    // The word starts after 2 * 6 + 3 = 15 and is 4 * 6 = 24 long, which gives the end at 39.
    EXPECT_FLOAT_EQ(15, rules[0].mX1);
    EXPECT_FLOAT_EQ(39, rules[0].mX2);
    // One unit wide, unlike the decorations, which use width 0.
    EXPECT_FLOAT_EQ(1, rules[0].mWidth);
    // The misspelling is still stored in the paragraph and the layout is unchanged; the printing
    // state alone keeps the underline away.
    mDrawing.SetPrinting(true);
    DrawLines();
    EXPECT_TRUE(mDrawing.Of("line").empty());
}

TEST_F(LinePaintTest, TextThenBarTabsThenBoxesAndTheClipDecidesUnlessPrinting)
{
    CQZ_Content_S_Paragraph* paragraph = QZ_TestParagraph(L"ab\tcd");
    // The bar stop at 30pt does not catch the tab: the tab runs on from 12 to the left stop at
    // 60pt and fills the way with a dotted leader, while the bar is drawn as a vertical line of
    // its own.
    QZ_Styled(paragraph, {{L"text-tab-stops", L"tab-stop(bar, normal, 30pt) tab-stop(left, dotted, 60pt)"},
                          {L"text-decoration-box", L"normal"}});
    LayOut(paragraph, 200);
    DrawLines();
    std::string order;
    for (const auto& item : mDrawing.mItems) {
        // The bar is known by both ends lying at x 30. What is neither text, bar nor dotted line
        // counts as a box edge, so a new kind of item would show up as 'b'.
        const bool bar = item.mKind == "line" && item.mX1 == 30 && item.mX2 == 30;
        const bool leader = item.mKind == "line" && item.mStyle == CQZ_VFrameContext_S_Drawing::kLineDotted;
        const char step = item.mKind == "text" ? 't' : bar ? '|' : leader ? '.' : 'b';
        // Neighbouring items of the same kind shrink to one letter, so a box's several edges give
        // a single 'b'. A kind that comes back later adds its letter again, which is how mixed
        // passes would be noticed. The empty test comes first because back() needs a character.
        if (order.empty() || order.back() != step)
            order += step;
    }
    EXPECT_EQ("t.t|b", order) << "text and the tab's leader, the bar stop, then the boxes";

    // The clip begins at y 500, far below this single line. It stays set for the printing below,
    // so the text found there was drawn in spite of it.
    mDrawing.SetClipRect(CQZ_Rect(0, 500, 100, 100));
    DrawLines();
    EXPECT_TRUE(mDrawing.mItems.empty()) << "a line outside the clip draws nothing";
    mDrawing.SetPrinting(true);
    DrawLines();
    EXPECT_FALSE(mDrawing.Of("text").empty()) << "printing draws it all the same";
}

// Draws the lines inside an event of a thread that is cancelled as soon as the first text is drawn.
class CQZ_CancellingDrawing : public CQZ_TestRecordingDrawing
{
public:
    using CQZ_TestRecordingDrawing::CQZ_TestRecordingDrawing;
    // Records first and cancels afterwards, so the text that triggers the cancelling is itself in
    // the list. With no thread set it acts as a plain recorder.
    void DrawTextWithAdvances(const float* advances, int32_t first, int32_t count, float x, float y,
                              const wchar_t* text, const CQZ_Color* color) override
    {
        CQZ_TestRecordingDrawing::DrawTextWithAdvances(advances, first, count, x, y, text, color);
        if (mThread)
            mThread->MarkCancelled(kEventType);
    }
    // CQZ_DrawLinesEvent returns this same code as its type, which is what makes MarkCancelled hit
    // the event that is drawing.
    static constexpr int32_t kEventType = 901;
    // Set after construction, because the inherited constructors know nothing of a thread.
    CQZ_VThread* mThread = nullptr;
};

// Runs the drawing as an event of the thread, so that cancelling that type of event reaches it. It
// refers to the frame and to the caller's list, and both have to outlive it.
class CQZ_DrawLinesEvent : public CQZ_VEvent
{
public:
    CQZ_DrawLinesEvent(CQZ_VFrame_S_Text& frame, HDC dc, std::vector<std::string>& texts)
        : mFrame(frame), mDC(dc), mTexts(texts)
    {
    }
    int32_t GetTypeCode() const override { return CQZ_CancellingDrawing::kEventType; }
    void ProcessEvent(CQZ_DocumentContext& context) override
    {
        // Uses the context handed to the event and not the fixture's, so the drawing belongs to
        // the thread that gets cancelled.
        CQZ_CancellingDrawing drawing(&context, mDC);
        drawing.mThread = context.GetThread();
        // The loop goes on through the remaining lines without asking about the cancelling itself,
        // so stopping is left entirely to Draw.
        for (int32_t i = 0; i < mFrame.GetLines().GetSize(); ++i)
            mFrame.GetLines().GetAt(i)->Draw(drawing);
        // The recorder ends with this method, so its texts are copied out to the caller's list
        // first.
        for (const auto& item : drawing.Of("text"))
            mTexts.push_back(QZ_TestNarrow(CQZ_String(item.mText.c_str())));
    }

private:
    CQZ_VFrame_S_Text& mFrame;
    HDC mDC;
    std::vector<std::string>& mTexts;
};

TEST_F(LinePaintTest, AnAbortStopsTheDrawingBetweenRuns)
{
    // "ab cd" needs 12 + 3 + 12 = 27 and fits in 30, a third word does not. So there is a run left
    // on the first line and also a later line, and neither may be drawn after the abort.
    LayOut(L"ab cd ef gh", 30, {{L"text-decoration-underline", L"normal"}});
    ASSERT_GT(LineCount(), 1);
    CQZ_VThread thread;
    thread.RunHere();
    std::vector<std::string> drawn;
    thread.QueueEvent(new CQZ_DrawLinesEvent(*mFrame, mDevice.GetDC(), drawn), false);
    // Read directly after QueueEvent with no waiting, so the event must have been processed by the
    // time that call returns.
    EXPECT_EQ(std::vector<std::string>({"ab"}), drawn) << "nothing after the first run, on no line";
    thread.Shutdown();
}

} // namespace

namespace {

// Stands in for an object's frame and notes in the recorder where it was drawn.
class CQZ_RecordingObjectFrame : public CQZ_VFrame
{
public:
    void Draw(CQZ_VFrameContext_S_Drawing& context) override
    {
        CQZ_TestRecordingDrawing::Item item;
        item.mKind = "object";
        // The frame's rectangle is relative to the drawing's origin, so the sum gives a position
        // comparable with that of the recorded texts.
        item.mX1 = context.GetOrigin().GetX() + GetRect().GetX();
        item.mY1 = context.GetOrigin().GetY() + GetRect().GetY();
        // The cast is not checked at run time, so this frame may be drawn only with a
        // CQZ_TestRecordingDrawing or a class derived from it.
        static_cast<CQZ_TestRecordingDrawing&>(context).mItems.push_back(item);
    }
};

// Puts a recording frame with the same rectangle in place of the run's object frame.
void RecordObjectOf(CQZ_VRun& run)
{
    // Needs a run that already has its object, so it is called after the layout. The rectangle is
    // copied before the old frame is deleted, and the slot gets the new frame at once so that it
    // does not keep a dangling pointer.
    auto* frame = new CQZ_RecordingObjectFrame;
    frame->SetRect(run.GetObject()->GetRect());
    delete run.moExtra->moObject;
    run.moExtra->moObject = frame;
}

TEST_F(LinePaintTest, OutOfFlowObjectsComeFirstAndAloneOutsideTheClip)
{
    // Set before the layout, which is where the float is taken out of the flow.
    mContext.SetFlag(CQZ_VFrameContext::kPositioning, true);
    CQZ_Content_S_Paragraph* paragraph = QZ_TestParagraph(L"abc");
    CQZ_Content* floating = QZ_CreateContent(kTypeImage);
    floating->SetTag(new CQZ_HTMLTag(floating->GetDefaultTagName()));
    floating->ApplyTag();
    QZ_Styled(floating, {{L"width", L"20pt"}, {L"height", L"20pt"}, {L"float", L"left"}});
    CQZ_Content* inline_ = QZ_CreateContent(kTypeImage);
    inline_->SetTag(new CQZ_HTMLTag(inline_->GetDefaultTagName()));
    inline_->ApplyTag();
    QZ_Styled(inline_, {{L"width", L"10pt"}, {L"height", L"10pt"}});
    // The later position is filled first, so that inserting the float at 0 does not shift index 2.
    // The result is float, a, b, image, c, and thus the runs float, "ab", image, "c".
    paragraph->InsertElement(2, inline_);
    paragraph->InsertElement(0, floating);
    LayOut(paragraph, 200);
    CQZ_VLine& line = Line(0);
    ASSERT_TRUE(line.HasFlag(CQZ_VLine::kHoldsOutOfFlow));
    ASSERT_TRUE(line.GetRun(0)->HasFlag(CQZ_VRun::kOutOfFlow));
    ASSERT_EQ(CQZ_VRun::kKindObject, line.GetRun(2)->GetKind());
    RecordObjectOf(*line.GetRun(0));
    RecordObjectOf(*line.GetRun(2));
    DrawLines();
    std::string order;
    // One letter per item: 'o' for an object, 't' for a text. Nothing is merged here, so an object
    // drawn twice would lengthen the string.
    for (const auto& item : mDrawing.mItems)
        order += item.mKind[0];
    EXPECT_EQ("otot", order) << "the float, then text, the inline object, text";
    // Measured from the line's own x, since a float on the left can move the line's start. The two
    // letters before the image account for the 12.
    EXPECT_FLOAT_EQ(line.GetX() + 12, mDrawing.mItems[2].mX1) << "the inline object stands after \"ab\"";

    mDrawing.SetClipRect(CQZ_Rect(0, 500, 100, 100));
    DrawLines();
    EXPECT_EQ(1u, mDrawing.mItems.size()) << "outside the clip only the float is drawn";
    EXPECT_EQ("object", mDrawing.mItems[0].mKind);
}

} // namespace

namespace {

TEST_F(LinePaintTest, BlinkingRunsCountWhenDrawnAndReportWhenUpdated)
{
    CQZ_Content_S_Paragraph* paragraph = QZ_TestParagraph(L"ab cd");
    // Only "cd" blinks, so the drawing should count one run and the update should report one
    // rectangle.
    AddRun(paragraph, CQZ_Attribute::kTypeSpan, 3, 5, {{L"text-decoration-blink", L"normal"}});
    LayOut(paragraph, 200);
    DrawLines();
    EXPECT_EQ(1, mDrawing.GetBlinkCount());

    CQZ_VHighlight blinking;
    for (const int32_t mode : {CQZ_VFrameContext_S_Update::kBlink, CQZ_VFrameContext_S_Update::kAnimation}) {
        SCOPED_TRACE(mode);
        // The same collector serves both modes, so what the blink update left in it has to go
        // before the animation update is counted.
        blinking.Clear();
        CQZ_VFrameContext_S_Update update(&mDocumentContext, mode);
        update.SetTarget(&blinking);
        update.SetClipRect(CQZ_Rect(0, 0, 500, 500));
        Line(0).Update(update);
        if (mode == CQZ_VFrameContext_S_Update::kBlink) {
            ASSERT_EQ(1, blinking.GetRectCount());
            // "cd" starts at 12 + 3 = 15, is 2 * 6 = 12 wide and takes the line's full height of
            // 12.
            ExpectRect(blinking.GetRect(0), 15, 0, 12, 12);
        } else {
            EXPECT_EQ(0, blinking.GetRectCount()) << "only the blink update collects blinking text";
        }
        EXPECT_EQ(nullptr, update.GetCurrentLine());
    }
}

TEST_F(LinePaintTest, AWhollySelectedLineAddsItsBoxAndObjectsAreRefreshedOnlyAfterPictureChanges)
{
    CQZ_Content_S_Paragraph* paragraph = QZ_TestParagraph(L"ab");
    CQZ_Content* image = QZ_CreateContent(kTypeImage);
    image->SetTag(new CQZ_HTMLTag(image->GetDefaultTagName()));
    image->ApplyTag();
    paragraph->InsertElement(1, QZ_Styled(image, {{L"width", L"30pt"}, {L"height", L"20pt"}}));
    LayOut(paragraph, 200);
    CQZ_VLine& line = Line(0);

    CQZ_VHighlight whole;
    CQZ_VFrameContext_S_Highlight highlight(&mDocumentContext);
    highlight.SetTarget(&whole);
    highlight.SetClipRect(CQZ_Rect(-100, -100, 1000, 1000));
    line.CollectHighlight(highlight);
    ASSERT_EQ(1, whole.GetRectCount());
    // The rectangle has the line's available width and not that of its contents, so the empty
    // space right of the text is highlighted as well.
    ExpectRect(whole.GetRect(0), line.GetX(), line.GetY(), line.GetAvailableWidth(), line.GetHeight());

    CQZ_VFrame* object = line.GetRun(1)->GetObject();
    ASSERT_NE(nullptr, object);
    // A saved extent of 1 by 1 cannot match the image's 30 by 20, so a comparison, when one takes
    // place, must find a change.
    object->SetPreviousRect(CQZ_Rect(0, 0, 1, 1));
    EXPECT_TRUE(line.FinishLayout(mPass)) << "nothing to do without a picture update";
    CQZ_LayoutUpdate update;
    update.SetCode(CQZ_LayoutUpdate::kPicturesResized);
    mContext.SetLayoutUpdate(&update);
    EXPECT_FALSE(line.FinishLayout(mPass)) << "the object's extent changed from the one saved";
    EXPECT_LE(30.0f, object->GetPreviousRect().GetWidth()) << "and the new extent is saved";
    // The update is a local object while the context belongs to the fixture, so the pointer is
    // taken back before the object goes out of scope.
    mContext.SetLayoutUpdate(nullptr);
}

} // namespace

// Capitalisation draws a word's first letter in capitals, wherever the runs start: a style run
// that begins inside a word leaves its first letter alone, as measuring does.
TEST_F(LinePaintTest, CapitalisedTextCapitalisesWordsNotRuns)
{
    CQZ_Content_S_Paragraph* paragraph = QZ_TestParagraph(L"abcd ef");
    QZ_Styled(paragraph, {{L"text-transform", L"capitalize"}});
    CQZ_Attribute* span = QZ_CreateAttribute(CQZ_Attribute::kTypeSpan);
    // The span begins in the middle of "abcd" and its colour splits the word into two runs, so
    // "cd" starts a run without starting a word.
    span->SetBounds(2, 7);
    paragraph->AppendAttribute(QZ_Styled(span, {{L"color", L"red"}}));
    LayOut(paragraph, 200);
    DrawLines();
    std::wstring drawn;
    for (const auto& item : mDrawing.Of("text"))
        drawn += item.mText + L"|";
    // The bars show where the runs end. "cd" keeps its small c, while "ef" gets its capital
    // because a blank precedes it, although it lies in the same span.
    EXPECT_EQ(L"Ab|cd|Ef|", drawn);
}
