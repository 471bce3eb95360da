// Frame drawing: the order of a frame's parts, the state it puts back, decorations, borders by fragment, the layout grid, marker bitmaps, and how pages and page frames look.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "FrameTestSupport.h"
#include "QP_Windows.h"
#include "QZ_NamedColors.h"
#include "QZ_VFrameContext_S_Drawing.h"
#include "QZ_VFrame_S_Box_S_Block.h"
#include "QZ_VFrame_S_Box_S_Page.h"
#include "QZ_VFrame_S_Box_S_PageFrame.h"
#include "TestBitmapDevice.h"

namespace {

using Drawing = CQZ_VFrameContext_S_Drawing;

// "%g" drops trailing zeros and keeps at most six significant digits, so 40.0f is written as "40"
// and the expected log lines can be spelled with whole numbers.
std::string Number(float value)
{
    char text[32];
    snprintf(text, sizeof text, "%g", value);
    return text;
}

// A drawing context without a device that writes down the lines it is asked for.
class CQZ_LineRecordingContext : public Drawing
{
public:
    // The log is held by reference and must outlive the context. Frames in the same test are given
    // the same vector, so grid lines and drawing steps end up in one sequence whose order can be
    // compared.
    CQZ_LineRecordingContext(CQZ_DocumentContext* documentContext, std::vector<std::string>& log)
        : Drawing(documentContext), mLog(log)
    {
    }
    // Only the four coordinates are kept; colour and the two numbers after it are ignored. The
    // coordinates are logged as passed, relative to the context's origin, so a grid line of a
    // content box at 12,23 still starts at 0,0.
    void DrawLine(float x1, float y1, float x2, float y2, const CQZ_Color*, int32_t, float) override
    {
        mLog.push_back("line " + Number(x1) + "," + Number(y1) + " to " + Number(x2) + "," + Number(y2));
    }

private:
    std::vector<std::string>& mLog;
};

// A frame that writes down each drawing step it is asked for, with the context's origin, flow
// and flags at that moment.
class CQZ_StepRecordingFrame : public CQZ_VFrame
{
public:
    CQZ_StepRecordingFrame(const char* name, std::vector<std::string>& log, int32_t layer = 0)
        : mName(name), mLog(log), mLayer(layer)
    {
    }
    // The layer given at construction decides which flow the frame belongs to; 0 is the default,
    // and the first test passes the header flow to see the context's flow level change during
    // drawing.
    int32_t GetLayer() const override { return mLayer; }
    // None of these overrides calls its base class, so a step paints nothing and leaves only its
    // log entry. What the log shows is therefore the order chosen by Draw, not the work of the
    // steps.
    void DrawBehind(Drawing& context) override { Note("behind", context); }
    void DrawDesignOutline(Drawing& context) override { Note("design outline", context); }
    void DrawOutOfFlow(Drawing& context) override { Note("out of flow", context); }
    void DrawBackground(Drawing& context) override { Note("background", context); }
    void DrawOutline(Drawing& context) override { Note("outline", context); }
    void DrawContent(Drawing& context) override { Note("content", context); }
    void DrawBorder(Drawing& context) override { Note("border", context); }

private:
    // Reads the context at the moment of the call, which makes changes between steps visible. A
    // full entry looks like "frame content at 12,23 flow 2 outlines"; the flag words appear only
    // while the flag is set.
    void Note(const char* step, Drawing& context)
    {
        std::string line = mName + " " + step + " at " + Number(context.GetOrigin().GetX()) + "," +
                           Number(context.GetOrigin().GetY()) + " flow " + std::to_string(context.GetFlowLevel());
        if (context.AreFlowsApart())
            line += " apart";
        if (context.HasOption(Drawing::kDrawDesignOutlines))
            line += " outlines";
        mLog.push_back(line);
    }

    std::string mName;
    std::vector<std::string>& mLog;
    int32_t mLayer;
};

class FrameDrawingTest : public ::testing::Test, protected CQZ_TestLayoutContext
{
protected:
    // A block frame at (10, 10, 60, 40) whose content lies 3 points in, on an element with the declarations.
    CQZ_VFrame_S_Box_S_Block* StyledBlock(CQZ_TestDeclarations declarations, Drawing& context)
    {
        // Each call replaces the element and frame of the call before, so a returned pointer is
        // good only until the next call. Fragment and overflow flags have to be set on the new
        // frame after it is returned.
        mElement.reset(QZ_Styled(QZ_TestBlock(kTypeDiv), declarations));
        mFrame.reset(QZ_FrameOn(new CQZ_VFrame_S_Box_S_Block, mElement.get(), CQZ_Rect(10, 10, 60, 40)));
        // The inset of 3 on each side leaves 60 - 6 = 54 by 40 - 6 = 34. Placed on the page, the
        // content runs from 13 to 67 across and from 13 to 47 down, which the pixel probes below
        // rely on.
        mFrame->SetContentRect(CQZ_Rect(3, 3, 54, 34));
        // No layout runs on this frame, so its border and background state is worked out here from
        // the style before a test draws it.
        mFrame->UpdateHasBorder(context);
        mFrame->UpdateHasBackground(context);
        return mFrame.get();
    }

    // Declared before the frame so that it is destroyed after it: the frame refers to the element
    // without owning it.
    std::unique_ptr<CQZ_Content> mElement;
    std::unique_ptr<CQZ_VFrame_S_Box_S_Block> mFrame;
};

// Counts exact matches only; a pixel blended with its surroundings is not counted.
int CountColor(const CQZ_TestBitmapDevice& device, COLORREF color, int x, int y, int width, int height)
{
    const std::vector<COLORREF> area = device.Area(x, y, width, height);
    return static_cast<int>(std::count(area.begin(), area.end(), color));
}

const COLORREF kWhite = RGB(255, 255, 255);

} // namespace

TEST_F(FrameDrawingTest, PartsAreDrawnInTheirOrderAndTheContextComesBackAsItWas)
{
    std::vector<std::string> log;
    CQZ_LineRecordingContext context(&mDocumentContext, log);
    std::unique_ptr<CQZ_Content> element(QZ_Styled(QZ_TestBlock(kTypeDiv), {{L"list-style-type", L"disc"}}));
    // A positioned frame of the header flow, with a list marker, on a layout grid of 40 by 30.
    CQZ_StepRecordingFrame frame("frame", log, CQZ_VFrame_S_Box_S_PageFrame::kFlowHeader);
    frame.SetContent(element.get());
    frame.SetRect(CQZ_Rect(10, 20, 100, 50));
    frame.SetContentRect(CQZ_Rect(2, 3, 96, 44));
    frame.SetFlag(CQZ_VFrame::kAbsolute, true);
    auto* prefix = new CQZ_StepRecordingFrame("prefix", log);
    prefix->SetContent(element->GetPrefix(context));
    frame.GetAuxiliary().mPrefixFrame = prefix;
    context.SetOption(Drawing::kShowLayoutGrid, true);
    context.SetOption(Drawing::kDrawDesignOutlines, true);
    // In a content box of 96 by 44 this gives vertical lines at 0, 40 and 80 (120 is past the
    // width) and horizontal lines at 0 and 30 (60 is past the height): five lines in all.
    context.SetGridSpacing(40, 30);
    // Level 1 and flows apart are chosen to differ from what the steps should see, level 2 and not
    // apart. Otherwise the checks after Draw could not tell a restored value from one that was
    // never changed.
    context.SetFlowLevel(1);
    context.SetFlowsApart(true);

    frame.Draw(context);

    // The origin moves in two stages: the frame's position 10,20 is added before the design
    // outline, then the content offset 2,3 gives 12,23. The grid comes after the outline and
    // before the prefix. The prefix has no rectangle of its own, so it stays at 12,23, and the
    // design outline option is off while it draws and on again for the frame's content.
    const std::vector<std::string> expected = {
        "frame behind at 0,0 flow 2 outlines",
        "frame design outline at 10,20 flow 2 outlines",
        "frame out of flow at 12,23 flow 2 outlines",
        "frame background at 12,23 flow 2 outlines",
        "frame outline at 12,23 flow 2 outlines",
        "line 0,0 to 0,44",
        "line 40,0 to 40,44",
        "line 80,0 to 80,44",
        "line 0,0 to 96,0",
        "line 0,30 to 96,30",
        "prefix behind at 12,23 flow 2",
        "prefix design outline at 12,23 flow 2",
        "prefix out of flow at 12,23 flow 2",
        "prefix background at 12,23 flow 2",
        "prefix outline at 12,23 flow 2",
        "prefix content at 12,23 flow 2",
        "prefix border at 12,23 flow 2",
        "frame content at 12,23 flow 2 outlines",
        "frame border at 12,23 flow 2 outlines",
    };
    EXPECT_EQ(expected, log);
    // Draw has to undo its moves and settings itself, because a sibling drawn next with the same
    // context would start from whatever was left behind.
    EXPECT_EQ(0.0f, context.GetOrigin().GetX());
    EXPECT_EQ(0.0f, context.GetOrigin().GetY());
    EXPECT_EQ(1, context.GetFlowLevel());
    EXPECT_TRUE(context.AreFlowsApart());
    EXPECT_TRUE(context.HasOption(Drawing::kDrawDesignOutlines));
}

TEST_F(FrameDrawingTest, HiddenFramesDrawTheirContentButNoDecorationsUnlessAllIsDrawn)
{
    struct Case
    {
        const wchar_t* visibility;
        bool drawAll;
        bool decorations;
    };
    // Hidden takes away the background, outline and border, and the draw-all option brings them
    // back. The inherit case expects the same steps as visible.
    const Case cases[] = {
        {L"visible", false, true},
        {L"inherit", false, true},
        {L"hidden", false, false},
        {L"hidden", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.visibility << (c.drawAll ? " drawing all" : ""));
        std::vector<std::string> log;
        CQZ_LineRecordingContext context(&mDocumentContext, log);
        context.SetOption(Drawing::kDrawAll, c.drawAll);
        std::unique_ptr<CQZ_Content> element(QZ_Styled(QZ_TestBlock(kTypeDiv), {{L"visibility", c.visibility}}));
        CQZ_StepRecordingFrame frame("frame", log);
        frame.SetContent(element.get());
        frame.Draw(context);
        // These three steps are expected in every case, whatever the visibility. The frame has no
        // rectangle, so all positions stay at 0,0.
        std::vector<std::string> expected = {"frame behind at 0,0 flow 0", "frame design outline at 0,0 flow 0",
                                             "frame out of flow at 0,0 flow 0"};
        // The decorations are added in two places because the background and outline come before
        // the content and the border after it.
        if (c.decorations)
            expected.insert(expected.end(), {"frame background at 0,0 flow 0", "frame outline at 0,0 flow 0"});
        expected.push_back("frame content at 0,0 flow 0");
        if (c.decorations)
            expected.push_back("frame border at 0,0 flow 0");
        EXPECT_EQ(expected, log);
    }
}

TEST_F(FrameDrawingTest, GridLinesNeedASpacingAboveOnePointAndStopAtTheClip)
{
    struct Case
    {
        const char* name;
        float spacingX, spacingY;
        CQZ_Rect clip;
        std::vector<std::string> lines;
    };
    // A spacing of exactly 1 already gives no lines, and each direction is judged alone: 40 by 0
    // still draws the vertical ones. In the clipped case the vertical lines lie at 12, 52 and 92
    // on the page, and only 92 is within 60 to 95; of the horizontal ones at 23 and 53, only 53 is
    // within 40 to 60. A line that is kept has its full length and is not shortened to the clip.
    const Case cases[] = {
        {"spacings of a point or less", 1.0f, 0.5f, CQZ_Rect(), {}},
        {"vertical lines only", 40.0f, 0.0f, CQZ_Rect(), {"line 0,0 to 0,44", "line 40,0 to 40,44", "line 80,0 to 80,44"}},
        // The content origin is (12, 23): the clip from 60 to 95 keeps x 80 only, y 30 only.
        {"cut to the clip", 40.0f, 30.0f, CQZ_Rect(60, 40, 35, 20), {"line 80,0 to 80,44", "line 0,30 to 96,30"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> log;
        CQZ_LineRecordingContext context(&mDocumentContext, log);
        context.SetOption(Drawing::kShowLayoutGrid, true);
        context.SetGridSpacing(c.spacingX, c.spacingY);
        // An empty rectangle in the table stands for no clip at all, so it is not passed on to the
        // context.
        if (!c.clip.IsEmpty())
            context.SetClipRect(c.clip);
        CQZ_StepRecordingFrame frame("frame", log);
        frame.SetRect(CQZ_Rect(10, 20, 100, 50));
        frame.SetContentRect(CQZ_Rect(2, 3, 96, 44));
        frame.SetFlag(CQZ_VFrame::kRelative, true);
        frame.Draw(context);
        std::vector<std::string> lines;
        // The log also holds the frame's own steps, which begin with "frame"; rfind with position
        // 0 tests for the prefix "line" and keeps just the grid.
        for (const std::string& entry : log)
            if (entry.rfind("line", 0) == 0)
                lines.push_back(entry);
        EXPECT_EQ(c.lines, lines);
    }
}

TEST_F(FrameDrawingTest, ContinuedFramesLeaveOutTheBorderSidesTheirFragmentDoesNotHave)
{
    struct Case
    {
        const char* name;
        bool first, last;
        bool top, bottom;
    };
    // The top side follows the first-fragment flag and the bottom side the last-fragment flag,
    // each independently. Left and right are expected on every fragment.
    const Case cases[] = {
        {"whole", true, true, true, true},
        {"first fragment", true, false, true, false},
        {"continued", false, false, false, false},
        {"last fragment", false, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CQZ_TestBitmapDevice device(80);
        Drawing context(&mDocumentContext, device.GetDC());
        CQZ_VFrame_S_Box_S_Block* frame = StyledBlock({{L"border", L"3pt solid red"}}, context);
        frame->SetFlag(CQZ_VFrame::kFirstFragment, c.first);
        frame->SetFlag(CQZ_VFrame::kLastFragment, c.last);
        frame->Draw(context);
        // The padding box lies at (13, 13, 54, 34): its sides 3 points outside it.
        EXPECT_EQ(RGB(255, 0, 0), device.At(11, 30)) << "left";
        EXPECT_EQ(RGB(255, 0, 0), device.At(68, 30)) << "right";
        // The probes sit inside the 3-point strips: y 11 lies between the frame's top at 10 and
        // the padding box at 13, and y 48 between 47 and 50.
        EXPECT_EQ(c.top ? RGB(255, 0, 0) : kWhite, device.At(40, 11)) << "top";
        EXPECT_EQ(c.bottom ? RGB(255, 0, 0) : kWhite, device.At(40, 48)) << "bottom";
    }
}

TEST_F(FrameDrawingTest, BorderSidesWithoutAColourTakeTheTextColourOverTheBackground)
{
    CQZ_TestBitmapDevice device(80);
    Drawing context(&mDocumentContext, device.GetDC());
    // Left has a style and width but no colour, right has its own colour, and top and bottom are
    // not declared, so one drawing covers all three situations.
    CQZ_VFrame_S_Box_S_Block* frame = StyledBlock({{L"color", L"lime"},
                                                   {L"background-color", L"yellow"},
                                                   {L"border-left", L"3pt solid"},
                                                   {L"border-right", L"3pt solid blue"}},
                                                  context);
    frame->Draw(context);
    EXPECT_EQ(RGB(0, 255, 0), device.At(11, 30)) << "the text colour";
    EXPECT_EQ(RGB(0, 0, 255), device.At(68, 30)) << "its own colour";
    EXPECT_EQ(RGB(255, 255, 0), device.At(40, 30)) << "the background inside";
    // The first row of the padding box, which starts at y 13. Together with the probe at y 11 it
    // pins the edge where the background begins.
    EXPECT_EQ(RGB(255, 255, 0), device.At(40, 13));
    EXPECT_EQ(kWhite, device.At(40, 11)) << "nothing above the padding box without a top side";
}

TEST_F(FrameDrawingTest, MarkerBitmapsSitInsideTheFramesCornersAndPlaceholdersDrawNothing)
{
    // Each bitmap is recognised by one colour that it contains and that the styles used here do
    // not.
    const COLORREF markerRed = RGB(208, 0, 0);
    const COLORREF glyphBlue = RGB(0, 128, 192);
    {
        SCOPED_TRACE("overflowing, drawn over the content");
        CQZ_TestBitmapDevice device(80);
        Drawing context(&mDocumentContext, device.GetDC());
        CQZ_VFrame_S_Box_S_Block* frame = StyledBlock({{L"background-color", L"yellow"}}, context);
        frame->SetFlag(CQZ_VFrame::kOverflowing, true);
        frame->Draw(context);
        // The 8-pixel marker (6 points) ends a point inside the bottom right corner (70, 50).
        EXPECT_GT(CountColor(device, markerRed, 63, 43, 6, 6), 0);
        // Covers everything left of x 60 over the full height, so a marker put in a left corner
        // would be caught.
        EXPECT_EQ(0, CountColor(device, markerRed, 0, 0, 60, 80));
        // The first bitmap already holds the marker, so the second drawing needs a fresh one to
        // show that nothing was added.
        CQZ_TestBitmapDevice again(80);
        Drawing quiet(&mDocumentContext, again.GetDC());
        quiet.SetNoMarker(true);
        frame->Draw(quiet);
        EXPECT_EQ(0, CountColor(again, markerRed, 0, 0, 80, 80)) << "not with the no-marker flag";
    }
    {
        SCOPED_TRACE("anchor glyph of a frame that breaks the page");
        CQZ_TestBitmapDevice device(80);
        Drawing context(&mDocumentContext, device.GetDC());
        context.SetViewFlag(CQZ_VFrameContext::kShowFeatureButtons, true);
        CQZ_VFrame_S_Box_S_Block* frame = StyledBlock({{L"page-break-before", L"always"}}, context);
        EXPECT_EQ(2, frame->GetAnchorGlyphKind(context));
        CQZ_Rect glyph;
        frame->GetAnchorGlyphRect(context, glyph);
        // The rectangle is in the frame's own coordinates: 60 - 9 - 1 = 50 across and 1 down.
        // Adding the frame's position 10,10 gives 60,11, the area searched after drawing.
        EXPECT_TRUE(CQZ_Rect(50, 1, 9, 9).Equals(glyph)) << "9 points, a point in from the top right";
        frame->Draw(context);
        EXPECT_GT(CountColor(device, glyphBlue, 60, 11, 9, 9), 0);
        context.SetViewFlag(CQZ_VFrameContext::kShowFeatureButtons, false);
        EXPECT_EQ(0, frame->GetAnchorGlyphKind(context)) << "only while marks are shown";
    }
    {
        SCOPED_TRACE("placeholder");
        CQZ_TestBitmapDevice device(80);
        Drawing context(&mDocumentContext, device.GetDC());
        context.SetViewFlag(CQZ_VFrameContext::kShowFeatureButtons, true);
        std::unique_ptr<CQZ_VFrame> placeholder(CQZ_VFrame::Create(kFrameKindPlaceholder));
        ASSERT_NE(nullptr, placeholder);
        placeholder->SetRect(CQZ_Rect(10, 10, 60, 40));
        // The overflow flag and the anchor glyph both give the frame something to mark, so the
        // all-white result shows that a placeholder skips them and not that there was nothing to
        // draw.
        placeholder->SetFlag(CQZ_VFrame::kOverflowing, true);
        placeholder->GetOrCreateAnchorGlyph();
        placeholder->Draw(context);
        EXPECT_EQ(80 * 80, CountColor(device, kWhite, 0, 0, 80, 80));
    }
}

TEST_F(FrameDrawingTest, PagesShowPaperAndShadowWhenPagedAndASilverOutlineWhenNot)
{
    const COLORREF shadow = QZ_FindNamedColor(L"3DShadow")->ToColorRef();
    const COLORREF silver = QZ_FindNamedColor(L"silver")->ToColorRef();
    struct Case
    {
        const char* name;
        bool paged;
        bool decorations;
        COLORREF edge, rightShadow, bottomShadow, shadowTop;
    };
    // The page at (10, 10, 50, 40): shadows 4 pixels wide, starting 4 pixels in from the corner.
    const Case cases[] = {
        {"paged", true, true, shadow, shadow, shadow, kWhite},
        {"unpaged", false, true, silver, kWhite, kWhite, kWhite},
        {"without page decorations", true, false, kWhite, kWhite, kWhite, kWhite},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CQZ_TestBitmapDevice device(80);
        Drawing context(&mDocumentContext, device.GetDC());
        context.SetFlag(CQZ_VFrameContext::kPaged, c.paged);
        context.SetOption(Drawing::kDrawPageDecorations, c.decorations);
        CQZ_VFrame_S_Box_S_Page page;
        page.SetRect(CQZ_Rect(10, 10, 50, 40));
        page.Draw(context);
        EXPECT_EQ(c.edge, device.At(10, 30)) << "left edge";
        EXPECT_EQ(c.rightShadow, device.At(62, 30));
        EXPECT_EQ(c.bottomShadow, device.At(30, 52));
        EXPECT_EQ(c.shadowTop, device.At(62, 12)) << "the shadow starts below the top";
    }
}

TEST_F(FrameDrawingTest, PageFramesOutlineThemselvesOnlyWithFrameOutlinesOnScreen)
{
    const COLORREF lightGray = QZ_FindNamedColor(L"lightgray")->ToColorRef();
    struct Case
    {
        const char* name;
        bool onPage, paged, printing, outlines;
        bool outlined;
    };
    // Two conditions hold throughout: the option is on and the context is not printing. After that
    // a frame on a page also needs the paged flag, while a frame without a page is outlined even
    // when unpaged.
    const Case cases[] = {
        {"on a paged page", true, true, false, true, true},
        {"on an unpaged page", true, false, false, true, false},
        {"outside a page", false, false, false, true, true},
        {"without the option", true, true, false, false, false},
        {"printing", true, true, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CQZ_TestBitmapDevice device(80);
        Drawing context(&mDocumentContext, device.GetDC());
        context.SetFlag(CQZ_VFrameContext::kPaged, c.paged);
        context.SetPrinting(c.printing);
        context.SetOption(Drawing::kDrawFrameOutlines, c.outlines);
        CQZ_VFrame_S_Box_S_Page page;
        auto* frame = new CQZ_VFrame_S_Box_S_PageFrame;
        frame->SetRect(CQZ_Rect(10, 10, 50, 40));
        frame->SetContentRect(CQZ_Rect(0, 0, 50, 40));
        // Holds the frame only when it is not appended to the page, so that exactly one of the two
        // has it.
        std::unique_ptr<CQZ_VFrame_S_Box_S_PageFrame> loose;
        if (c.onPage)
            page.AppendChild(frame);
        else
            loose.reset(frame);
        // The frame is drawn directly and not through its page, so the page's own edge and shadow
        // cannot colour the probed pixel.
        frame->Draw(context);
        EXPECT_EQ(c.outlined ? lightGray : kWhite, device.At(10, 30));
    }
}
