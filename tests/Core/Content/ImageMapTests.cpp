// Image maps, shapes, the shape parser's results and messages, and the painting of shapes.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "QZ_Attribute_S_Link.h"
#include "QZ_CSSSimpleSelector.h"
#include "QZ_CSSUnits.h"
#include "QZ_Color.h"
#include "QZ_DocumentContext.h"
#include "QZ_HTMLTag.h"
#include "QZ_ImageMap.h"
#include "QZ_ImageMapShape.h"
#include "QZ_Point.h"
#include "QZ_ShapeParser.h"
#include "QZ_VFrameContext_S_Drawing.h"
#include "TestExport.h"
#include "TestMessageOwner.h"
#include "TestSupport.h"

namespace {

CQZ_CSSLength Length(float number, int32_t unit)
{
    return CQZ_CSSLength(number, unit);
}

// The number is compared with a small floating-point tolerance, since percentages are computed
// from fractions; the unit must match exactly.
void ExpectLength(const CQZ_CSSLength& actual, float number, int32_t unit)
{
    EXPECT_FLOAT_EQ(number, actual.mNumber);
    EXPECT_EQ(unit, actual.mUnit);
}

// Owns the parsed shape, which is null when the parser refused the text, and keeps the messages
// beyond the life of their owner.
struct SParsed
{
    std::unique_ptr<CQZ_ImageMapShape> mShape;
    std::vector<CQZ_String> mMessages;
};

SParsed ParseShape(const wchar_t* text, int32_t lineOffset = 0)
{
    CQZ_TestMessageOwner owner;
    CQZ_ShapeParser parser;
    parser.SetMessageOwner(&owner.GetThread());
    parser.SetLineOffset(lineOffset);
    SParsed parsed;
    parsed.mShape.reset(parser.Parse(text));
    // Messages are taken after parsing and stored in the result, because owner is destroyed when
    // this function returns.
    parsed.mMessages = owner.GetMessages();
    return parsed;
}

// Records the drawing calls instead of drawing.
class CQZ_RecordingDrawing : public CQZ_VFrameContext_S_Drawing
{
public:
    struct SLine
    {
        float mX1, mY1, mX2, mY2;
    };
    struct SArc
    {
        float mX, mY, mRadius, mStart, mSweep;
    };

    // The base gets null for its argument, as the two overrides only store what they are given and
    // draw nothing.
    CQZ_RecordingDrawing() : CQZ_VFrameContext_S_Drawing(nullptr) {}

    void DrawLine(float x1, float y1, float x2, float y2, const CQZ_Color* color, int32_t lineStyle,
                  float lineWidth) override
    {
        mLines.push_back({x1, y1, x2, y2});
        // The colour is copied because the pointer need not outlive the call; a null pointer is
        // recorded as a default colour.
        mColors.push_back(color ? *color : CQZ_Color());
        // Style and width share one number, with the width cut to a whole: style 0 and width 0
        // give the 0 that ExpectAllRedThin looks for. Lines and arcs both add to mColors and
        // mStyles, so those follow the order of the calls.
        mStyles.push_back(lineStyle + static_cast<int32_t>(lineWidth));
    }
    void DrawArc(float x, float y, float radius, float start, float sweep, const CQZ_Color* color, int32_t lineStyle,
                 float lineWidth) override
    {
        mArcs.push_back({x, y, radius, start, sweep});
        mColors.push_back(color ? *color : CQZ_Color());
        mStyles.push_back(lineStyle + static_cast<int32_t>(lineWidth));
    }

    std::vector<SLine> mLines;
    std::vector<SArc> mArcs;
    std::vector<CQZ_Color> mColors;
    std::vector<int32_t> mStyles;
};

// The direction counts: the same line drawn from its other end does not match.
void ExpectLine(const CQZ_RecordingDrawing::SLine& line, float x1, float y1, float x2, float y2)
{
    EXPECT_FLOAT_EQ(x1, line.mX1);
    EXPECT_FLOAT_EQ(y1, line.mY1);
    EXPECT_FLOAT_EQ(x2, line.mX2);
    EXPECT_FLOAT_EQ(y2, line.mY2);
}

// With nothing recorded both loops pass, so the callers check the number of lines or arcs first.
void ExpectAllRedThin(const CQZ_RecordingDrawing& drawing)
{
    for (const CQZ_Color& color : drawing.mColors)
        EXPECT_TRUE(color.Equals(CQZ_Color::ConstructRaw(1.0f, 0.0f, 0.0f)));
    for (int32_t style : drawing.mStyles)
        EXPECT_EQ(0, style);
}

} // namespace

TEST(ShapeParserTest, ReadsRectangleCoordinatesWithoutUnit)
{
    SParsed parsed = ParseShape(L"rect 10, 20, 30, 40");
    ASSERT_TRUE(parsed.mShape);
    // The kind is checked before the cast, because static_cast would not notice a different shape.
    ASSERT_EQ(CQZ_ImageMapShape::kRect, parsed.mShape->GetKind());
    auto* rect = static_cast<CQZ_ImageMapShape_S_Rect*>(parsed.mShape.get());
    ExpectLength(rect->mX, 10, QZ_CSS_VALUE_NUMBER);
    ExpectLength(rect->mY, 20, QZ_CSS_VALUE_NUMBER);
    ExpectLength(rect->mWidth, 30, QZ_CSS_VALUE_NUMBER);
    ExpectLength(rect->mHeight, 40, QZ_CSS_VALUE_NUMBER);
    EXPECT_TRUE(parsed.mMessages.empty());
}

// Numbers written as fractions become percentages, 0.25 giving 25 and 0.5 giving 50, while 10px
// keeps its number and unit. The text also shows that the class name may be in capitals and that a
// comma needs no space after it.
TEST(ShapeParserTest, ReadsFractionsAsPercentagesAndKeepsUnits)
{
    SParsed parsed = ParseShape(L"RECT 0.25, 0.25, 0.5,10px");
    ASSERT_TRUE(parsed.mShape);
    auto* rect = static_cast<CQZ_ImageMapShape_S_Rect*>(parsed.mShape.get());
    ExpectLength(rect->mX, 25, QZ_CSS_VALUE_PERCENT);
    ExpectLength(rect->mY, 25, QZ_CSS_VALUE_PERCENT);
    ExpectLength(rect->mWidth, 50, QZ_CSS_VALUE_PERCENT);
    ExpectLength(rect->mHeight, 10, QZ_CSS_VALUE_PX);
}

TEST(ShapeParserTest, ReportsEachMissingCoordinateAndLeavesFieldsZero)
{
    struct SCase
    {
        const wchar_t* mText;
        int32_t mKind;
        std::vector<const wchar_t*> mMessages;
    };
    const SCase cases[] = {
        {L"circle 50, 50", CQZ_ImageMapShape::kCircle,
         {L"*** SHAPE ERROR: At or near line 1:\nMissing 'radius' coordinate of circle shape definition.\n"}},
        {L"circle", CQZ_ImageMapShape::kCircle,
         {L"*** SHAPE ERROR: At or near line 1:\nMissing 'center x' coordinate of circle shape definition.\n",
          L"*** SHAPE ERROR: At or near line 1:\nMissing 'center y' coordinate of circle shape definition.\n",
          L"*** SHAPE ERROR: At or near line 1:\nMissing 'radius' coordinate of circle shape definition.\n"}},
        {L"rect 1 2\n3", CQZ_ImageMapShape::kRect,
         {L"*** SHAPE ERROR: At or near line 2:\nMissing 'height' of rect shape definition.\n"}},
        {L"rect", CQZ_ImageMapShape::kRect,
         {L"*** SHAPE ERROR: At or near line 1:\nMissing 'x' coordinate of rect shape definition.\n",
          L"*** SHAPE ERROR: At or near line 1:\nMissing 'y' coordinate of rect shape definition.\n",
          L"*** SHAPE ERROR: At or near line 1:\nMissing 'width' of rect shape definition.\n",
          L"*** SHAPE ERROR: At or near line 1:\nMissing 'height' of rect shape definition.\n"}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(QZ_TestNarrow(c.mText));
        SParsed parsed = ParseShape(c.mText);
        ASSERT_TRUE(parsed.mShape);
        EXPECT_EQ(c.mKind, parsed.mShape->GetKind());
        ASSERT_EQ(c.mMessages.size(), parsed.mMessages.size());
        for (size_t i = 0; i < c.mMessages.size(); ++i)
            EXPECT_EQ(CQZ_String(c.mMessages[i]), parsed.mMessages[i]);
        // A fresh shape of the same kind shows how many lines a zero shape draws, so one check
        // serves rectangles and circles alike.
        std::unique_ptr<CQZ_ImageMapShape> zero(QZ_CreateImageMapShape(c.mKind));
        CQZ_RecordingDrawing drawn, empty;
        parsed.mShape->Paint(CQZ_Point(100, 100), drawn);
        zero->Paint(CQZ_Point(100, 100), empty);
        ASSERT_EQ(empty.mLines.size(), drawn.mLines.size());
        // All corners must be at zero, even for "rect 1 2\n3", where three values were read: had
        // they been kept, the first line would run from (1, 2) to (4, 2). One missing value thus
        // discards the whole rectangle.
        for (size_t i = 0; i < drawn.mLines.size(); ++i)
            ExpectLine(drawn.mLines[i], 0, 0, 0, 0);
        // For a circle only the radius is checked here; the centre is left open.
        for (const CQZ_RecordingDrawing::SArc& arc : drawn.mArcs)
            EXPECT_FLOAT_EQ(0, arc.mRadius);
    }
}

// Without a known class name there is no shape, and exactly one message. The offset 7 makes the
// text's first line number 8; in the second row the parser skips one line break while looking for
// a name, which gives 9.
TEST(ShapeParserTest, RefusesMissingOrUnknownShapeClassWithTheTagLine)
{
    struct SCase
    {
        const wchar_t* mText;
        const wchar_t* mMessage;
    };
    const SCase cases[] = {
        {L"", L"*** SHAPE ERROR: At or near line 8:\nCan't find a shape class token. ('rect', 'circle', ...)\n"},
        {L"  \n ", L"*** SHAPE ERROR: At or near line 9:\nCan't find a shape class token. ('rect', 'circle', ...)\n"},
        {L"oval 1, 2, 3", L"*** SHAPE ERROR: At or near line 8:\nInvalid HTML shape class: oval.\n"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(QZ_TestNarrow(c.mText));
        SParsed parsed = ParseShape(c.mText, 7);
        EXPECT_FALSE(parsed.mShape);
        ASSERT_EQ(1u, parsed.mMessages.size());
        EXPECT_EQ(CQZ_String(c.mMessage), parsed.mMessages[0]);
    }
}

// Spaces and commas both separate numbers. Seven numbers make three points, and the last 7, an x
// without a y, is dropped without a message, unlike a missing coordinate of a rectangle or circle.
// A polygon without numbers is still a shape, with no points.
TEST(ShapeParserTest, PolygonTakesPairsAndDropsALoneX)
{
    SParsed parsed = ParseShape(L"polygon 0,0 100,0 50,80 7");
    ASSERT_TRUE(parsed.mShape);
    auto* polygon = static_cast<CQZ_ImageMapShape_S_Polygon*>(parsed.mShape.get());
    ASSERT_EQ(3, polygon->GetPointCount());
    ExpectLength(polygon->GetPoint(2).mX, 50, QZ_CSS_VALUE_NUMBER);
    ExpectLength(polygon->GetPoint(2).mY, 80, QZ_CSS_VALUE_NUMBER);
    EXPECT_TRUE(parsed.mMessages.empty());

    SParsed empty = ParseShape(L"Polygon");
    ASSERT_TRUE(empty.mShape);
    EXPECT_EQ(0, static_cast<CQZ_ImageMapShape_S_Polygon*>(empty.mShape.get())->GetPointCount());
    EXPECT_TRUE(empty.mMessages.empty());
}

// The numbers after the name are neither used nor reported as faults.
TEST(ShapeParserTest, DefaultReadsNothingMore)
{
    SParsed parsed = ParseShape(L"default 1 2 3");
    ASSERT_TRUE(parsed.mShape);
    EXPECT_EQ(CQZ_ImageMapShape::kDefault, parsed.mShape->GetKind());
    EXPECT_TRUE(parsed.mMessages.empty());
}

// The valid kinds are not consecutive: 4 lies between them and yields null, as do values outside
// the range. Callers therefore have to check the result for null.
TEST(ImageMapShapeTest, FactoryMakesTheFourKindsOnly)
{
    const int32_t kinds[] = {1, 2, 3, 5};
    for (int32_t kind : kinds) {
        std::unique_ptr<CQZ_ImageMapShape> shape(QZ_CreateImageMapShape(kind));
        ASSERT_TRUE(shape);
        EXPECT_EQ(kind, shape->GetKind());
    }
    for (int32_t kind : {0, 4, 6, -1})
        EXPECT_EQ(nullptr, QZ_CreateImageMapShape(kind));
}

// Each rectangle field has its own number and unit, so a clone that swaps two fields or loses a
// unit is caught.
TEST(ImageMapShapeTest, ClonesEqualTheirOriginals)
{
    CQZ_ImageMapShape_S_Rect rect;
    rect.mX = Length(10, QZ_CSS_VALUE_PX);
    rect.mY = Length(20, QZ_CSS_VALUE_PERCENT);
    rect.mWidth = Length(30, QZ_CSS_VALUE_NUMBER);
    rect.mHeight = Length(40, QZ_CSS_VALUE_PT);
    std::unique_ptr<CQZ_ImageMapShape_S_Rect> rectCopy(rect.Clone());
    ExpectLength(rectCopy->mX, 10, QZ_CSS_VALUE_PX);
    ExpectLength(rectCopy->mY, 20, QZ_CSS_VALUE_PERCENT);
    ExpectLength(rectCopy->mWidth, 30, QZ_CSS_VALUE_NUMBER);
    ExpectLength(rectCopy->mHeight, 40, QZ_CSS_VALUE_PT);

    CQZ_ImageMapShape_S_Circle circle;
    circle.mCenter.mX = Length(5, QZ_CSS_VALUE_NUMBER);
    circle.mCenter.mY = Length(6, QZ_CSS_VALUE_NUMBER);
    circle.mRadius = Length(7, QZ_CSS_VALUE_PERCENT);
    std::unique_ptr<CQZ_ImageMapShape_S_Circle> circleCopy(circle.Clone());
    ExpectLength(circleCopy->mCenter.mY, 6, QZ_CSS_VALUE_NUMBER);
    ExpectLength(circleCopy->mRadius, 7, QZ_CSS_VALUE_PERCENT);

    auto* polygon = new CQZ_ImageMapShape_S_Polygon;
    polygon->AddPoint(Length(1, QZ_CSS_VALUE_NUMBER), Length(2, QZ_CSS_VALUE_NUMBER));
    polygon->AddPoint(Length(3, QZ_CSS_VALUE_PX), Length(4, QZ_CSS_VALUE_PX));
    std::unique_ptr<CQZ_ImageMapShape> polygonCopy(polygon->Clone());
    delete polygon; // the copy owns points of its own
    auto* copied = static_cast<CQZ_ImageMapShape_S_Polygon*>(polygonCopy.get());
    ASSERT_EQ(2, copied->GetPointCount());
    ExpectLength(copied->GetPoint(1).mX, 3, QZ_CSS_VALUE_PX);
    ExpectLength(copied->GetPoint(1).mY, 4, QZ_CSS_VALUE_PX);
}

// Percentages are taken from the image's size: in a 200 wide image x is 50% of 200 = 100 and the
// width 25% of 200 = 50, so the right edge is at 150. The plain numbers are used as they are,
// giving a bottom edge at 10 + 20 = 30. The order is top, bottom, left, right.
TEST(ImageMapShapeTest, RectanglePaintsFourRedLinesResolvedAgainstTheImage)
{
    SParsed parsed = ParseShape(L"rect 0.5 10 0.25 20");
    CQZ_RecordingDrawing drawing;
    parsed.mShape->Paint(CQZ_Point(200, 100), drawing);
    ASSERT_EQ(4u, drawing.mLines.size());
    ExpectLine(drawing.mLines[0], 100, 10, 150, 10);
    ExpectLine(drawing.mLines[1], 100, 30, 150, 30);
    ExpectLine(drawing.mLines[2], 100, 10, 100, 30);
    ExpectLine(drawing.mLines[3], 150, 10, 150, 30);
    EXPECT_TRUE(drawing.mArcs.empty());
    ExpectAllRedThin(drawing);
}

// Three points give three lines, the last joining (50, 80) to the first point. The image's size
// has no influence, since none of the coordinates is a fraction.
TEST(ImageMapShapeTest, PolygonPaintsBackToItsFirstPoint)
{
    SParsed parsed = ParseShape(L"polygon 0,0 100,0 50,80");
    CQZ_RecordingDrawing drawing;
    parsed.mShape->Paint(CQZ_Point(500, 500), drawing);
    ASSERT_EQ(3u, drawing.mLines.size());
    ExpectLine(drawing.mLines[0], 0, 0, 100, 0);
    ExpectLine(drawing.mLines[1], 100, 0, 50, 80);
    ExpectLine(drawing.mLines[2], 50, 80, 0, 0);
    ExpectAllRedThin(drawing);
}

// The centre's x is 50% of the width 80, so 40; y and radius are plain numbers. The sweep of 360
// from 0 closes the circle in a single call.
TEST(ImageMapShapeTest, CirclePaintsOneFullArcAndDefaultPaintsNothing)
{
    SParsed parsed = ParseShape(L"circle 0.5, 20, 15");
    CQZ_RecordingDrawing drawing;
    parsed.mShape->Paint(CQZ_Point(80, 60), drawing);
    ASSERT_EQ(1u, drawing.mArcs.size());
    EXPECT_FLOAT_EQ(40, drawing.mArcs[0].mX);
    EXPECT_FLOAT_EQ(20, drawing.mArcs[0].mY);
    EXPECT_FLOAT_EQ(15, drawing.mArcs[0].mRadius);
    EXPECT_FLOAT_EQ(0, drawing.mArcs[0].mStart);
    EXPECT_FLOAT_EQ(360, drawing.mArcs[0].mSweep);
    EXPECT_TRUE(drawing.mLines.empty());
    ExpectAllRedThin(drawing);

    CQZ_RecordingDrawing nothing;
    // The temporary result lives until the end of this statement, so its shape is still valid
    // while it paints.
    ParseShape(L"default").mShape->Paint(CQZ_Point(80, 60), nothing);
    EXPECT_TRUE(nothing.mLines.empty() && nothing.mArcs.empty());
}

// Checks the exact text, with line breaks and one tab before each area, and then that a clone
// writes the same.
TEST(ImageMapTest, ExportsTheMapWithItsAreasIndented)
{
    auto* mapTag = new CQZ_HTMLTag(L"map");
    mapTag->SetAttributeText(L"name", L"nav");
    // The map tag and the area tags are created here and handed to the map; the test deletes none
    // of them.
    CQZ_ImageMap map(mapTag);
    for (const wchar_t* href : {L"a.htm", L"b.htm"}) {
        auto* area = new CQZ_HTMLTag(L"area");
        area->SetAttributeText(L"href", href);
        map.AddArea(area);
    }
    CQZ_TestExportContext context;
    // Tag names follow this flag, so it is cleared to get the lower-case text expected below; the
    // second context needs the same setting for the comparison to hold.
    context.SetFlag(CQZ_ExportContext::kUpperCaseTags, false);
    map.Export(context);
    EXPECT_EQ(CQZ_String(L"<map name=nav>\r\n\t<area href=a.htm>\r\n\t<area href=b.htm>\r\n</map>"), context.GetText());
    EXPECT_TRUE(context.HasFlag(CQZ_ExportContext::kLineStarted));

    std::unique_ptr<CQZ_ImageMap> copy(map.Clone());
    ASSERT_EQ(2, copy->GetAreaCount());
    // Different pointers show that the clone has area tags of its own, so destroying both maps
    // does not touch the same tag twice.
    EXPECT_NE(map.GetArea(1), copy->GetArea(1));
    CQZ_TestExportContext copyContext;
    copyContext.SetFlag(CQZ_ExportContext::kUpperCaseTags, false);
    copy->Export(copyContext);
    EXPECT_EQ(context.GetText(), copyContext.GetText());
}

// Without areas no line was started, so the end tag follows the indented new line.
TEST(ImageMapTest, EmptyMapWritesStartAndEndTags)
{
    CQZ_ImageMap map(new CQZ_HTMLTag(L"map"));
    CQZ_TestExportContext context;
    context.SetFlag(CQZ_ExportContext::kUpperCaseTags, false);
    map.Export(context);
    EXPECT_EQ(CQZ_String(L"<map>\r\n\t</map>"), context.GetText());
}

TEST(ImageMapTest, LinkReadsItsShapeOnceAndReportsAtTheTagLine)
{
    CQZ_TestMessageOwner owner;
    CQZ_DocumentContext context(&owner.GetThread(), &owner.mDelegate);
    CQZ_Attribute_S_Link link;
    link.GetTag().SetAttributeText(L"shape", L"circle 10, 20");
    link.GetTag().SetSourceLine(41);
    EXPECT_EQ(link.GetImageMap(&context), link.GetImageMap(&context));
    ASSERT_NE(nullptr, link.GetImageMap(&context));
    EXPECT_EQ(CQZ_ImageMapShape::kCircle, link.GetImageMap(&context)->GetKind());
    ASSERT_EQ(1u, owner.GetMessages().size());
    EXPECT_EQ(CQZ_String(L"*** SHAPE ERROR: At or near line 42:\nMissing 'radius' coordinate of circle shape definition.\n"),
              owner.GetMessages()[0]);

    CQZ_Attribute_S_Link plain;
    // A link without a shape attribute has no shape and gives null, which callers must expect.
    EXPECT_EQ(nullptr, plain.GetImageMap(&context));
    CQZ_Attribute_S_Link copy(link);
    // The kept shape is not shared with a copy, which parses the attribute for itself; this is why
    // the two pointers differ below. Both calls also show that the context may be null.
    ASSERT_NE(nullptr, copy.GetImageMap(nullptr)) << "a copy reads the shape again";
    EXPECT_NE(link.GetImageMap(nullptr), copy.GetImageMap(nullptr));
}

// A link keeps its state selector and its shape side by side, whichever it made first: the shape
// (one that reports a fault) is read once.
TEST(ImageMapTest, ALinkKeepsItsStateSelectorAndItsShapeTogether)
{
    // Both orders are tried because creating the second object must not replace or move the first.
    for (const bool selectorFirst : {true, false}) {
        SCOPED_TRACE(selectorFirst ? "selector first" : "shape first");
        CQZ_TestMessageOwner owner;
        CQZ_DocumentContext context(&owner.GetThread(), &owner.mDelegate);
        CQZ_Attribute_S_Link link;
        link.GetTag().SetAttributeText(L"href", L"#x");
        link.GetTag().SetAttributeText(L"shape", L"circle 10, 20");
        // The attributes are set before ApplyTag, and the selector is asked for only afterwards;
        // its pseudo-class is then expected to be "link".
        link.ApplyTag();
        if (selectorFirst)
            link.GetStateSelector();
        // This pointer is held while the selector is requested, and compared again afterwards:
        // making or fetching the selector must leave the shape where it is.
        const CQZ_ImageMapShape* shape = link.GetImageMap(&context);
        ASSERT_NE(nullptr, shape);
        CQZ_CSSSimpleSelector& selector = link.GetStateSelector();
        EXPECT_EQ(&selector, &link.GetStateSelector());
        EXPECT_EQ(CQZ_String(L"link"), selector.GetPseudoClass());
        EXPECT_EQ(shape, link.GetImageMap(&context));
        EXPECT_EQ(CQZ_ImageMapShape::kCircle, shape->GetKind());
        // Only "circle 10, 20" without its radius makes a second reading visible, since each
        // reading would add a message.
        EXPECT_EQ(1u, owner.GetMessages().size()) << "the shape was read again";
    }
}

// A link's rare record goes with it: a link made where a deleted one was (the pool gives its block
// again) reads its own shape, not the one the deleted link kept.
TEST(ImageMapTest, ALinkMadeInADeletedLinksPlaceHasNoneOfItsRecord)
{
    // Several rounds give the pool repeated chances to hand the same block out again; the test
    // does not require that it does.
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        auto gone = std::make_unique<CQZ_Attribute_S_Link>();
        gone->GetTag().SetAttributeText(L"shape", L"circle 10, 20, 5");
        // Asking for the shape makes the first link keep one, so that there is something to be
        // left behind.
        ASSERT_NE(nullptr, gone->GetImageMap(nullptr));
        // The link has to be destroyed before the next one is made, or its block could not be used
        // again.
        gone.reset();
        auto next = std::make_unique<CQZ_Attribute_S_Link>();
        next->GetTag().SetAttributeText(L"href", L"#y");
        next->GetTag().SetAttributeText(L"shape", L"rect 1, 2, 30, 40");
        next->ApplyTag();
        // The selector is requested ahead of the shape, so the new link already keeps something of
        // its own when the shape is looked up.
        EXPECT_EQ(CQZ_String(L"link"), next->GetStateSelector().GetPseudoClass());
        const CQZ_ImageMapShape* shape = next->GetImageMap(nullptr);
        ASSERT_NE(nullptr, shape);
        // The first link held a circle and this one describes a rectangle, so the kind alone tells
        // whether a shape was carried over.
        EXPECT_EQ(CQZ_ImageMapShape::kRect, shape->GetKind());
    }
}
