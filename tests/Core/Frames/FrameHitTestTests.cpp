// Tests of frame hit testing through the layout controller: anchor-glyph bands, resize reach, header frames, edges, margin zones, drop targets and whole positioned frames.
#include <gtest/gtest.h>

#include "QZ_CSSDefinitionSet.h"
#include "QZ_CSSStyleSheet.h"
#include "QZ_VCursorRectList.h"
#include "QZ_VFrameContext_S_Pick.h"
#include "QZ_VFrame_S_Anchor.h"
#include "QZ_VFrame_S_Box_S_Block.h"
#include "QZ_VFrame_S_Box_S_PageFrame.h"
#include "QZ_VFrame_S_Box_S_TableRow.h"
#include "QZ_VFrame_S_Placeholder.h"
#include "TableLayoutSupport.h"
#include "TestFrameFinding.h"

namespace {

using Pick = CQZ_VFrameContext_S_Pick;
// Option bits for the test layouts. The positioned-box tests combine the first two with |, and the
// paged tests pass kPaged.
constexpr uint8_t kPositioning = CQZ_VEditor_S_Document::kEnableElementPositioning;
constexpr uint8_t kGlyphs = CQZ_VEditor_S_Document::kShowGlyphsForPositionedObjects;
constexpr uint8_t kPaged = CQZ_VEditor_S_Document::kPageLayout;

// Builds a div around the given children, then puts the style on the div itself. The children keep
// whatever style they came with, so nested calls style each level separately.
CQZ_Content* Div(CQZ_TestDeclarations style, std::initializer_list<CQZ_Content*> children = {})
{
    return QZ_Styled(QZ_TestBlock(kTypeDiv, children), style);
}

// Searches depth first, testing a frame before its children, and compares content by pointer. The
// first match wins, so an element laid out in several frames yields the earliest one below the
// starting frame. Returns null when nothing below it shows the element, which callers assert
// against before use.
CQZ_VFrame* FindFrameOf(CQZ_VFrame* frame, const CQZ_Content* element)
{
    if (frame->GetContent() == element)
        return frame;
    if (!frame->IsBox())
        return nullptr;
    // The cast is valid only because of the IsBox check above.
    auto* box = static_cast<CQZ_VFrame_S_Box*>(frame);
    for (int32_t i = 0; i < box->GetChildCount(); ++i)
        if (CQZ_VFrame* found = FindFrameOf(box->GetChild(i), element))
            return found;
    return nullptr;
}

// The frame's rectangle where the controller's pick point lies.
CQZ_Rect DocumentRect(const CQZ_VFrame& frame, const CQZ_Rect& rect)
{
    // Work on a copy, since ContentToDocument changes the rectangle in place. The rectangle is
    // taken to be in the parent's content coordinates, as a frame's own rectangle and its anchor
    // glyph's both are. A frame without a parent gets it back unchanged.
    CQZ_Rect result = rect;
    if (const CQZ_VFrame* parent = frame.GetParent())
        parent->ContentToDocument(result);
    return result;
}

// The position just after an element: the last index of its path goes up by one, so 0, 2 becomes
// 0, 3. The path must not be empty, because the last index is addressed as size minus one.
CQZ_IntArray PathAfter(const CQZ_IntArray& path)
{
    CQZ_IntArray after(path);
    after[after.GetSize() - 1] += 1;
    return after;
}

// A position inside an element: the index is appended as one more level, so 0, 2 with index 3
// becomes 0, 2, 3. In a paragraph the index counts characters, in a box it counts children.
CQZ_IntArray PathWith(const CQZ_IntArray& path, int32_t index)
{
    CQZ_IntArray result(path);
    result.Append(index);
    return result;
}

// A pick at the point, paged as the view of the layout would be.
class CQZ_TestPick : public CQZ_VFrameContext_S_Pick
{
public:
    // A null context stands for the test's own document context. The header test passes another
    // one.
    CQZ_TestPick(CQZ_TestParsedLayout& test, const CQZ_Point& point, CQZ_DocumentContext* context = nullptr)
        : CQZ_VFrameContext_S_Pick(context ? context : &test.mDocumentContext)
    {
        // The paged flag follows the layout's option, so one pick class serves both the paged and
        // the unpaged layouts.
        SetFlag(kPaged, test.Layout().HasOption(CQZ_VLayout::kPaged));
        mPickPoint = point;
    }
};

// A paged layout whose pages take the built-in page classes: a header, the text, a footer.
class CQZ_TestPagesWithHeaders : public CQZ_TestParsedLayout
{
public:
    explicit CQZ_TestPagesWithHeaders(std::initializer_list<CQZ_Content*> blocks)
        : CQZ_TestParsedLayout(QZ_TestBlock(kTypeBody, blocks), kPaged)
    {
        // The built-in definitions have to be in the effective style sheet before Run lays the
        // pages out, so the constructor calls Run itself. Tests using this class must not expect
        // to add content or options before layout.
        CQZ_CSSDefinitionSet& definitions = mDocument.GetEffectiveStyleSheet()->GetDefinitions();
        definitions.AddBuiltInDefinitions();
        definitions.MarkDirty();
        Run();
    }
    // The first child of the first page, whose own first child is the header frame. The cast is
    // unchecked and relies on Run having produced a page with a box in it.
    CQZ_VFrame_S_Box& BodyPageFrame() { return static_cast<CQZ_VFrame_S_Box&>(*Layout().GetPage(0)->GetChild(0)); }
};

} // namespace

// The glyph of a positioned box stands at 10, 400 in the body; its top and bottom bands are a
// fifth of its height, at most 20 high.
TEST(FrameHitTest, AnAnchorGlyphHasATopBandAMiddleAndABottomBand)
{
    enum Band { kTop, kMiddle, kBottom };
    // For a 40-high glyph a fifth is 8, so the bands are 0 to 8 and 32 to 40. For 200 a fifth
    // would be 40, the cap makes it 20, and the bands are 0 to 20 and 180 to 200. Each sample lies
    // half a point to one side of such a limit, and mY counts from the glyph's top.
    struct Case
    {
        float mHeight;
        float mY;
        Band mBand;
    } cases[] = {
        {40, 7.5f, kTop},    {40, 8.5f, kMiddle},  {40, 31.5f, kMiddle},  {40, 32.5f, kBottom},
        {200, 19.5f, kTop},  {200, 20.5f, kMiddle}, {200, 179.5f, kMiddle}, {200, 180.5f, kBottom},
    };
    // The box stands well to the right of and above the place given to the glyph, so a hit at the
    // glyph cannot come from the box itself.
    CQZ_Content* positioned = Div({{L"position", L"absolute"}, {L"left", L"200pt"}, {L"top", L"20pt"},
                                   {L"width", L"100pt"}, {L"height", L"50pt"}});
    CQZ_TestParsedLayout test(QZ_TestBlock(kTypeBody, {positioned}), kPositioning | kGlyphs);
    test.Run();
    CQZ_VFrame* frame = FindFrameOf(test.Layout().GetPage(0), positioned);
    ASSERT_NE(nullptr, frame);
    ASSERT_NE(nullptr, frame->GetAnchorGlyph());
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mHeight << " high, at " << c.mY);
        // The rectangle set here replaces the one from layout, which makes the glyph's height a
        // free input of each case.
        frame->GetAnchorGlyph()->SetRect(CQZ_Rect(10, 400, 20, c.mHeight));
        const CQZ_Rect glyph = DocumentRect(*frame, frame->GetAnchorGlyph()->GetRect());
        CQZ_TestPick pick(test, CQZ_Point(glyph.GetX() + 10, glyph.GetY() + c.mY));
        // The bands count as hits just as the middle does. They differ in what the pick records.
        EXPECT_EQ(1, test.Layout().HitTest(pick));
        const CQZ_IntArray& path = frame->GetContentPath();
        // The top band and the middle both give the box's own path, and the bottom band gives the
        // position after it. With a path ending in 0, the bottom band answers with 1.
        EXPECT_TRUE(pick.mResultPath.IsEqual(c.mBand == kBottom ? PathAfter(path) : path));
        // Only the middle selects the object, with a result kind, a frame and a glyph range
        // starting at the box. In a band the kind stays 0 and the frame null, leaving a plain
        // position.
        EXPECT_EQ(c.mBand == kMiddle ? Pick::kFrameHit : 0, pick.mResultKind);
        EXPECT_EQ(c.mBand == kMiddle ? frame : nullptr, pick.mResultFrame);
        EXPECT_EQ(c.mBand == kMiddle, pick.mGlyphObjectRange.GetStart().IsEqual(path));
    }
}

TEST(FrameHitTest, FeedbackShadesAGlyphsMiddleAndOutlinesItsBands)
{
    CQZ_Content* positioned = Div({{L"position", L"absolute"}, {L"width", L"100pt"}, {L"height", L"50pt"}});
    CQZ_TestParsedLayout test(QZ_TestBlock(kTypeBody, {positioned}), kPositioning | kGlyphs);
    test.Run();
    CQZ_VFrame* frame = FindFrameOf(test.Layout().GetPage(0), positioned);
    ASSERT_NE(nullptr, frame);
    frame->GetAnchorGlyph()->SetRect(CQZ_Rect(10, 400, 20, 40));
    const CQZ_Rect glyph = DocumentRect(*frame, frame->GetAnchorGlyph()->GetRect());
    CQZ_VCursorRectList zones;
    // 20 down a 40-high glyph is in its middle, between the bands that end at 8 and begin at 32.
    CQZ_TestPick pick(test, CQZ_Point(glyph.GetX() + 5, glyph.GetY() + 20));
    pick.mPickMode = Pick::kPickFeedback;
    // The pick holds only a pointer to the list, so the list is declared first and outlives it.
    pick.mCursorZones = &zones;
    EXPECT_EQ(1, test.Layout().GetPage(0)->HitTest(pick));
    // The order of the zones matters to the checks below: the shaded middle comes first, then an
    // outline for each of the two bands.
    ASSERT_EQ(3, zones.GetCount());
    EXPECT_EQ(Pick::kZoneShaded, zones.GetAt(0).GetKind());
    EXPECT_EQ(Pick::kZoneOutline, zones.GetAt(1).GetKind());
    EXPECT_EQ(Pick::kZoneOutline, zones.GetAt(2).GetKind());
    // A fifth of 40 is 8, so the middle starts 8 down and is 40 - 2 * 8 = 24 high.
    EXPECT_FLOAT_EQ(glyph.GetY() + 8, zones.GetAt(0).GetRect().GetY());
    EXPECT_FLOAT_EQ(24, zones.GetAt(0).GetRect().GetHeight());
}

// While the controller looks for the page under the point, a page answers 15 points around it.
TEST(FrameHitTest, TheControllerFindsAPageFromTenPointsAwayButNotTwenty)
{
    CQZ_TestParsedLayout test(QZ_TestBlock(kTypeBody, {Div({{L"height", L"20pt"}})}), kPaged);
    test.Run();
    CQZ_VFrame* page = test.Layout().GetPage(0);
    const CQZ_Rect& rect = page->GetRect();
    struct Case
    {
        float mOutside;
        bool mFound;
    } cases[] = {{10, true}, {20, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mOutside);
        // The point is moved out only sideways, 100 down from the page's top, so the distance to
        // the page is exactly mOutside.
        CQZ_TestPick pick(test, CQZ_Point(rect.GetRight() + c.mOutside, rect.GetY() + 100));
        // Finding the page and hitting something are separate results: HitTest returns 0 in both
        // cases, while mPage tells whether the page lay within the 15 points.
        EXPECT_EQ(0, test.Layout().HitTest(pick)) << "nothing of the page lies under the point";
        EXPECT_EQ(c.mFound ? page : nullptr, pick.mPage);
    }
}

TEST(FrameHitTest, AHeaderFrameNeverAnswersInTheBodyPassAndItsContentIsNotAsked)
{
    CQZ_TestPagesWithHeaders test({Div({{L"height", L"20pt"}})});
    CQZ_VFrame& header = *test.BodyPageFrame().GetChild(0);
    // The rest of the test depends on the page frame's first child being the header, so stop here
    // if the layer says otherwise.
    ASSERT_EQ(CQZ_VFrame_S_Box_S_PageFrame::kFlowHeader, header.GetLayer());
    const CQZ_Rect rect = DocumentRect(header, header.GetRect());
    CQZ_TestPick pick(test, CQZ_Point(rect.GetX() + 100, rect.GetY() + 30));
    // The header is recorded in the pick, yet the call still returns 0. A caller that looks only
    // at the return value would miss that the point was over a header.
    EXPECT_EQ(0, test.Layout().HitTest(pick));
    EXPECT_EQ(&header, pick.mHeaderOrFooterFrame);
    EXPECT_TRUE(pick.mTextStartPath.IsEmpty()) << "no text frame was asked";
    EXPECT_TRUE(pick.mHitBoxPath.IsEmpty());

    // The feedback picks use a context made from the editor's thread, because the flag switched in
    // the loop is held by the editor.
    CQZ_DocumentContext editorContext(&test.mEditor.GetThread(), &test.mDelegate);
    for (bool flag : {false, true}) {
        SCOPED_TRACE(flag ? "header-frame flag set" : "header-frame flag clear");
        test.mEditor.SetHeaderFrameFlag(flag);
        CQZ_VCursorRectList zones;
        CQZ_TestPick feedback(test, pick.mPickPoint, &editorContext);
        feedback.mPickMode = Pick::kPickFeedback;
        feedback.mCursorZones = &zones;
        // Feedback over a header also returns 0 although it adds a zone. The zone is an outline
        // while the editor's flag is clear and shaded once it is set.
        EXPECT_EQ(0, test.Layout().GetPage(0)->HitTest(feedback));
        ASSERT_EQ(1, zones.GetCount());
        EXPECT_EQ(flag ? Pick::kZoneShaded : Pick::kZoneOutline, zones.GetAt(0).GetKind());
    }
}

TEST(FrameHitTest, APlaceholderNeverAnswers)
{
    CQZ_VFrame_S_Placeholder placeholder;
    CQZ_VFrame_S_Box_S_Block block;
    // The block is the control: it gets the same rectangle, point and mode as the placeholder and
    // does answer, so a silent placeholder cannot be blamed on the setup.
    for (CQZ_VFrame* frame : {static_cast<CQZ_VFrame*>(&placeholder), static_cast<CQZ_VFrame*>(&block)}) {
        SCOPED_TRACE(frame->GetKind());
        frame->SetRect(CQZ_Rect(0, 0, 50, 50));
        // The frames stand alone without a layout, so the pick needs no document context.
        // Whole-frame mode is chosen because a box then answers for itself, even when empty like
        // this one.
        Pick pick(nullptr);
        pick.mPickMode = Pick::kPickWholeFrames;
        pick.mPickPoint = CQZ_Point(25, 25);
        const bool answers = frame == &block;
        EXPECT_EQ(answers ? 1 : 0, frame->HitTest(pick));
        EXPECT_EQ(answers ? frame : nullptr, pick.mResultFrame);
    }
}

// A table below a 30-point block, its cells 20 points high: a row's left edge band puts the edge
// position at the row, its right band after it; the first row whose band holds the point wins.
TEST(FrameHitTest, ARowsEdgeBandsPutTheEdgePositionAtOrAfterTheRow)
{
    CQZ_Content_S_Block_S_Table* table = QZ_TestEmptyTable(2, 2);
    for (int32_t r = 0; r < 2; ++r)
        for (int32_t c = 0; c < 2; ++c)
            QZ_TestFillCell(*table, r, c, L"20pt");
    CQZ_TestParsedLayout test(QZ_TestBlock(kTypeBody, {Div({{L"height", L"30pt"}}), table}));
    test.Run();
    CQZ_VFrame& first = test.Get<CQZ_VFrame_S_Box_S_TableRow>(0);
    const CQZ_Rect row = DocumentRect(first, first.GetRect());
    const CQZ_IntArray& path = first.GetContentPath();
    // The points sit halfway down the row, 1 point in from either side for the bands and 20 points
    // in for the inside. An empty path in mEdge means that no edge position may be set.
    struct Case
    {
        const char* mName;
        float mX;
        float mY;
        CQZ_IntArray mEdge;
    } cases[] = {
        {"left band", row.GetX() + 1, row.GetY() + row.GetHeight() / 2, path},
        {"right band", row.GetRight() - 1, row.GetY() + row.GetHeight() / 2, PathAfter(path)},
        {"inside", row.GetX() + 20, row.GetY() + row.GetHeight() / 2, CQZ_IntArray()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        CQZ_TestPick pick(test, CQZ_Point(c.mX, c.mY));
        // The return value is left unchecked, as the edge position is recorded apart from any hit.
        test.Layout().HitTest(pick);
        EXPECT_TRUE(pick.mEdgePosition.GetStart().IsEqual(c.mEdge));
        // An edge position that was set must be a caret position, with start and end the same, and
        // not a range over the row.
        EXPECT_TRUE(pick.mEdgePosition.IsEmpty() || pick.mEdgePosition.IsCollapsed());
    }
    // A block whose top band also holds the point, asked after the row, leaves the row's position.
    CQZ_VFrame_S_Box_S_Block block;
    // The table serves as the block's content only to give it a path of its own, one that differs
    // from the row's, so the checks can tell who took the edge.
    block.SetContent(table);
    block.SetFlag(CQZ_VFrame::kFirstFragment, true);
    const CQZ_Point point(row.GetX() + 1, row.GetY() + row.GetHeight() / 2);
    // The block's top lies exactly at the point, and the point is 10 points in from its left side,
    // so it is the top band that answers. The block has no parent, so its rectangle is used
    // directly with the document point.
    block.SetRect(CQZ_Rect(point.GetX() - 10, point.GetY(), 100, 50));
    // First show that the block would claim the edge on a fresh pick. Without this, the second
    // half would also pass with a block that never answers.
    CQZ_TestPick alone(test, point);
    block.HitTest(alone);
    EXPECT_TRUE(alone.mEdgePosition.GetStart().IsEqual(block.GetContentPath())) << "alone, the block takes the edge";
    // One pick goes through both calls, layout first. The row sets the edge position and the block
    // asked later must leave it alone.
    CQZ_TestPick after(test, point);
    test.Layout().HitTest(after);
    block.HitTest(after);
    EXPECT_TRUE(after.mEdgePosition.GetStart().IsEqual(path));
}

// The body page frame's content starts 36 points in; the page's own band reaches 10 points out.
TEST(FrameHitTest, MarginZonesAreThePageFramesMarginsAndABandAroundThePage)
{
    CQZ_TestPagesWithHeaders test({Div({{L"height", L"20pt"}})});
    CQZ_VFrame* page = test.Layout().GetPage(0);
    const CQZ_Rect& rect = page->GetRect();
    // Measured from the page's left side: 10 in is less than the 36 of the page frame's margin, 5
    // out is within the page's band of 10, and 12 out is past it, so no zone is expected.
    struct Case
    {
        const char* mName;
        float mX;
        CQZ_VFrame* mZone;
    } cases[] = {
        {"page frame margin", rect.GetX() + 10, &test.BodyPageFrame()},
        {"band around the page", rect.GetX() - 5, page},
        {"beyond the band", rect.GetX() - 12, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        CQZ_TestPick pick(test, CQZ_Point(c.mX, rect.GetY() + 300));
        pick.SetPassFlag(Pick::kMarginZoneOption, true);
        // With the margin zone option on, a zone counts as a hit, so the result is 1 exactly when
        // a zone frame is expected.
        EXPECT_EQ(c.mZone ? 1 : 0, test.Layout().HitTest(pick));
        EXPECT_EQ(c.mZone, pick.mMarginZoneFrame);
    }
}

// The body page frame takes a drop at the end of what it shows; a positioned box at the end of its content.
TEST(FrameHitTest, DropTargetsAreThePageFrameOrAPositionedBoxUnderThePoint)
{
    // The box has two children, so the end of its content is index 2 under its path.
    CQZ_Content* positioned = Div({{L"position", L"absolute"}, {L"left", L"300pt"}, {L"top", L"100pt"},
                                   {L"width", L"100pt"}, {L"height", L"50pt"}},
                                  {Div({{L"height", L"10pt"}}), Div({{L"height", L"10pt"}})});
    CQZ_TestParsedLayout test(QZ_TestBlock(kTypeBody, {Div({{L"height", L"20pt"}}), positioned}), kPositioning);
    test.Run();
    CQZ_VFrame* box = FindFrameOf(test.Layout().GetPage(0), positioned);
    ASSERT_NE(nullptr, box);
    CQZ_VFrame& pageFrame = *test.Layout().GetPage(0)->GetChild(0);
    const CQZ_Rect inBox = DocumentRect(*box, box->GetRect());
    // The first point is 100 left of the box and so falls to the page frame, with GetLastIndex
    // giving the end of what that frame shows. The second is 40 down in the box, below its two
    // 10-point children but within its 50 points of height, so the drop goes after both.
    struct Case
    {
        const char* mName;
        CQZ_Point mPoint;
        CQZ_VFrame* mTarget;
        CQZ_IntArray mPosition;
    } cases[] = {
        {"page frame", CQZ_Point(inBox.GetX() - 100, inBox.GetY() + 40), &pageFrame,
         PathWith(pageFrame.GetContentPath(), pageFrame.GetLastIndex())},
        {"positioned box", CQZ_Point(inBox.GetX() + 50, inBox.GetY() + 40), box, PathWith(box->GetContentPath(), 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        CQZ_TestPick pick(test, c.mPoint);
        // Only the drop target is of interest here, so the return value is not checked.
        test.Layout().HitTest(pick);
        EXPECT_EQ(c.mTarget, pick.mDropTargetFrame);
        EXPECT_TRUE(pick.mDropTargetPosition.IsEqual(c.mPosition));
    }
}

// Right of a short line, no character is under the point; the nearest caret position answers.
TEST(FrameHitTest, WithNothingUnderThePointTheNearestCandidateAnswers)
{
    CQZ_Content_S_Paragraph* paragraph = QZ_TestParagraph(L"abc");
    CQZ_TestParsedLayout test(QZ_TestBlock(kTypeBody, {paragraph}));
    test.Run();
    CQZ_VFrame* frame = FindFrameOf(test.Layout().GetPage(0), paragraph);
    ASSERT_NE(nullptr, frame);
    const CQZ_Rect rect = DocumentRect(*frame, frame->GetRect());
    // 300 points to the right is far past three letters, while 2 points down keeps the point level
    // with the line.
    CQZ_TestPick pick(test, CQZ_Point(rect.GetX() + 300, rect.GetY() + 2));
    EXPECT_EQ(1, test.Layout().HitTest(pick));
    // The flag separates this answer from a direct hit, since both return 1. The caret nearest to
    // the point is the one after the third character, index 3 in the paragraph.
    EXPECT_TRUE(pick.HasResultFlag(Pick::kNearestUsed));
    EXPECT_TRUE(pick.mResultPath.IsEqual(PathWith(frame->GetContentPath(), 3)));
}

// In whole-frame mode a box answers for itself where nothing inside it does; a text frame never
// answers for itself, its lines and characters do.
TEST(FrameHitTest, InWholeFrameModeBoxesAnswerThemselvesAndTextFramesThroughTheirLines)
{
    CQZ_Content_S_Paragraph* paragraph = QZ_TestParagraph(L"abc");
    // The box is made higher than its single line of text, which leaves an area at the bottom
    // where only the box can answer.
    CQZ_Content* box = Div({{L"height", L"40pt"}}, {paragraph});
    CQZ_TestParsedLayout test(QZ_TestBlock(kTypeBody, {box}));
    test.Run();
    CQZ_VFrame* text = FindFrameOf(test.Layout().GetPage(0), paragraph);
    CQZ_VFrame* boxFrame = FindFrameOf(test.Layout().GetPage(0), box);
    ASSERT_TRUE(text && boxFrame);
    const CQZ_Rect line = DocumentRect(*text, text->GetRect());
    const CQZ_Rect below = DocumentRect(*boxFrame, boxFrame->GetRect());
    // On the line, the first character answers with a path ending in 0 and no result frame. Just
    // above the box's bottom, the box gives both its frame and its own path.
    struct Case
    {
        const char* mName;
        CQZ_Point mPoint;
        CQZ_VFrame* mFrame;
        CQZ_IntArray mPath;
    } cases[] = {
        {"on the line", CQZ_Point(line.GetX() + 1, line.GetY() + 2), nullptr, PathWith(text->GetContentPath(), 0)},
        {"below the text", CQZ_Point(below.GetX() + 1, below.GetBottom() - 2), boxFrame, boxFrame->GetContentPath()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        CQZ_TestPick pick(test, c.mPoint);
        pick.mPickMode = Pick::kPickWholeFrames;
        // The page is asked directly here, not through the layout controller, as in the feedback
        // tests.
        EXPECT_EQ(1, test.Layout().GetPage(0)->HitTest(pick));
        EXPECT_EQ(c.mFrame, pick.mResultFrame);
        EXPECT_TRUE(pick.mResultPath.IsEqual(c.mPath));
    }
}

// Asked for whole positioned frames (a Ctrl-click), the innermost absolutely positioned frame under the point is the
// object, also where its text answers; a relatively positioned box is not moved, and without the option a box's text
// answers alone. A positioned picture is the object either way.
TEST(FrameHitTest, AskedForWholePositionedFramesTheInnermostAbsoluteFrameIsTheObject)
{
    const wchar_t kBox[] = L"<p>text</p><div id=\"box\" style=\"position: absolute; left: 30pt; top: 60pt; width: 100pt; "
                           L"height: 50pt\"><p id=\"in\">box <img id=\"inline\" src=\"none.png\" width=\"20\" "
                           L"height=\"10\"></p></div>";
    // The inner box starts 40 points down, below the text of the relative box, so the middle of
    // that text is clear of it.
    const wchar_t kRelative[] = L"<p>text</p><div id=\"box\" style=\"position: relative; left: 30pt; height: 80pt\">"
                                L"<p id=\"in\">box</p><div id=\"inner\" style=\"position: absolute; left: 10pt; "
                                L"top: 40pt; width: 60pt; height: 30pt\"><p>inner</p></div></div>";
    // The inner box covers 50 to 80 of the outer one's 120 points, so a point 2 above the outer
    // bottom, at 118, meets only the outer box.
    const wchar_t kNested[] = L"<p>text</p><div id=\"box\" style=\"position: absolute; left: 30pt; top: 60pt; "
                              L"width: 200pt; height: 120pt\"><p id=\"in\">box</p><div id=\"inner\" style=\"position: "
                              L"absolute; left: 20pt; top: 50pt; width: 60pt; height: 30pt\"><p>inner</p></div></div>";
    const wchar_t kPicture[] = L"<p>text <img id=\"picture\" src=\"none.png\" width=\"40\" height=\"30\" "
                               L"style=\"position: absolute; left: 200pt; top: 100pt\"></p>";
    struct Case
    {
        const char* mName;
        const wchar_t* mHtml;
        const wchar_t* mAt;     // the frame the point lies in: its middle, or just above its bottom
        bool mBottom;
        bool mWhole;            // Ctrl held
        const wchar_t* mObject; // the object selected whole, null for none
    } cases[] = {
        {"on an absolute box's text, Ctrl held", kBox, L"in", false, true, L"box"},
        {"below an absolute box's text, Ctrl held", kBox, L"box", true, true, L"box"},
        {"on an absolute box's text without Ctrl", kBox, L"in", false, false, nullptr},
        {"on an inline picture inside an absolute box, Ctrl held", kBox, L"inline", false, true, L"box"},
        {"on a relative box, Ctrl held", kRelative, L"in", false, true, nullptr},
        {"on an absolute box inside a relative one, Ctrl held", kRelative, L"inner", false, true, L"inner"},
        {"on an absolute box inside another, Ctrl held", kNested, L"inner", false, true, L"inner"},
        {"on the outer of two absolute boxes, Ctrl held", kNested, L"box", true, true, L"box"},
        {"on a positioned picture without Ctrl", kPicture, L"picture", false, false, L"picture"},
        {"on a positioned picture, Ctrl held", kPicture, L"picture", false, true, L"picture"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        // The HTML is parsed and laid out anew for each case, so neither frames nor selection
        // carry over to the next.
        CQZ_TestParsedLayout test(c.mHtml, kPositioning);
        test.Run();
        CQZ_VFrame* page = test.Layout().GetPage(0);
        CQZ_VFrame* at = QZ_TestFindFrameById(page, c.mAt);
        ASSERT_NE(nullptr, at);
        // The point is taken from where the frame is drawn, and the frame is looked up by id, so
        // that inline pictures and positioned boxes are handled alike.
        const CQZ_Rect drawn = QZ_TestWhereDrawn(*at);
        const CQZ_Point point(drawn.GetX() + drawn.GetWidth() / 2,
                              c.mBottom ? drawn.GetBottom() - 2 : drawn.GetY() + drawn.GetHeight() / 2);
        CQZ_TestPick pick(test, point);
        pick.mSelectWholePositioned = c.mWhole;
        EXPECT_NE(0, test.Layout().HitTest(pick));
        // With no object expected, the selection range must stay empty although the text under the
        // point did answer. This covers a relative box with Ctrl held as well as an absolute one
        // without.
        if (!c.mObject) {
            EXPECT_TRUE(pick.mObjectSelectionRange.IsEmpty());
            continue;
        }
        CQZ_VFrame* object = QZ_TestFindFrameById(page, c.mObject);
        ASSERT_NE(nullptr, object);
        // The expected range is taken from the element itself and compared for equality, so a
        // caret or a stretch of text inside the box would not pass for the whole object.
        CQZ_ContentRange whole;
        object->GetContent()->GetRange(whole);
        EXPECT_TRUE(pick.mObjectSelectionRange.IsEqual(whole));
        EXPECT_EQ(object, pick.mObjectFrame) << "the view moves and flashes the object's frame";
        // Besides the object, the pick must still carry an ordinary position, with a path of at
        // least two indexes.
        EXPECT_LT(1, pick.mResultPath.GetSize()) << "a position inside the document";
    }
}
