// Tests of floats, clears and prefix frames: placement against the block, column and page, vertical alignment, clear bands and the flow.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "QZ_Attribute.h"
#include "QZ_CSSValueRecords.h"
#include "QZ_Content_S_Paragraph.h"
#include "QZ_VFrame_S_Box_S_Block.h"
#include "QZ_VFrame_S_Text.h"
#include "QZ_VLayoutPass.h"
#include "QZ_VMarkerGlyph.h"
#include "TestPaneLayout.h"

namespace {

CQZ_Content* Div(CQZ_TestDeclarations style, std::initializer_list<CQZ_Content*> children = {})
{
    return QZ_Styled(QZ_TestBlock(kTypeDiv, children), style);
}

// A float 100 by 10 inside a block box that stands 100 in from the page's left, with 10 of
// padding and a border of 5: its content box starts at 115 in the page and is 270 by 40.
CQZ_Content* FloatInBox(const wchar_t* floatValue, const wchar_t* verticalAlign = nullptr)
{
    CQZ_Content* child = verticalAlign
                             ? Div({{L"width", L"100pt"}, {L"height", L"10pt"}, {L"float", floatValue}, {L"vertical-align", verticalAlign}})
                             : Div({{L"width", L"100pt"}, {L"height", L"10pt"}, {L"float", floatValue}});
    return Div({{L"width", L"300pt"}, {L"height", L"70pt"}, {L"margin-left", L"100pt"}, {L"padding", L"10pt"},
                {L"border", L"5pt solid black"}},
               {child});
}

// A continuous layout with positioning on, 600 points wide, of a body made of the given blocks.
class CQZ_TestFloatLayout : public CQZ_TestPaneLayout
{
public:
    explicit CQZ_TestFloatLayout(std::initializer_list<CQZ_Content*> blocks, uint8_t settings = 0)
        : CQZ_TestPaneLayout(blocks, static_cast<uint8_t>(CQZ_VLayout::kPositioning | settings))
    {
    }
    void ExpectDump(const char* name) { CQZ_TestPaneLayout::ExpectDump(std::string("dumps/floats/") + name); }
};

// A paragraph of the text with, where the text holds "#", an image of the given style.
CQZ_Content_S_Paragraph* TextWithImage(const wchar_t* text, CQZ_TestDeclarations image)
{
    CQZ_Content_S_Paragraph* paragraph = QZ_TestParagraph(L"");
    for (const wchar_t* p = text; *p; ++p) {
        if (*p == L'#')
            paragraph->AppendElement(QZ_Styled(QZ_CreateContent(kTypeImage), image));
        else
            paragraph->AppendCharacter(*p);
    }
    return paragraph;
}

// Each box's list of the children that float or hold floats, against a look at every child.
void ExpectFloatChildrenListed(const CQZ_VFrame& frame, const std::string& where)
{
    if (!frame.IsBox())
        return;
    const auto& box = static_cast<const CQZ_VFrame_S_Box&>(frame);
    std::vector<int32_t> expected;
    for (int32_t i = 0; i < box.GetChildCount(); ++i) {
        const CQZ_VFrame& child = *box.GetChild(i);
        if (child.HasFlag(CQZ_VFrame::kFloating) || child.HasFlag(CQZ_VFrame::kHoldsFloats))
            expected.push_back(i);
        ExpectFloatChildrenListed(child, where + "/" + std::to_string(i));
    }
    EXPECT_EQ(expected, box.GetFloatChildIndices()) << where;
}

void ExpectFloatChildrenListed(CQZ_VLayout& layout)
{
    for (int32_t i = 0; i < layout.GetPageCount(); ++i)
        ExpectFloatChildrenListed(*layout.GetPage(i), "page " + std::to_string(i));
}

} // namespace

// In the box's content coordinates: its content box is [0, 270]; with the bounds flag the box
// starts at -115 (its content offset) and takes its available width, 600; the column and the
// page are [-115, 485].
TEST(FloatLayout, FloatsStandAgainstTheirReferenceBox)
{
    CQZ_TestFloatLayout layout({FloatInBox(L"left"), FloatInBox(L"left outside"), FloatInBox(L"right"),
                                FloatInBox(L"right outside"), FloatInBox(L"center"), FloatInBox(L"left frame"),
                                FloatInBox(L"right frame"), FloatInBox(L"left of-column"),
                                FloatInBox(L"right of-column"), FloatInBox(L"right of-column frame"),
                                FloatInBox(L"left of-page"), FloatInBox(L"right of-page")});
    layout.ExpectDump("references");
}

TEST(FloatLayout, ACentredFloatStandsInTheMiddleOfItsBlock)
{
    CQZ_TestFloatLayout layout({Div({{L"width", L"300pt"}, {L"height", L"20pt"}},
                                    {Div({{L"width", L"100pt"}, {L"height", L"10pt"}, {L"float", L"center"}})})});
    EXPECT_FLOAT_EQ(100, layout.Inner(0).GetRect().GetX());
}

// The box's content is 40 high; with the bounds flag it runs from -15, 70 high. An em is 9.
TEST(FloatLayout, VerticalAlignmentPlacesFloatsInTheirReferenceBox)
{
    CQZ_TestFloatLayout layout({FloatInBox(L"left", L"middle"), FloatInBox(L"left", L"middle outside"),
                                FloatInBox(L"left", L"top"), FloatInBox(L"left", L"top outside"),
                                FloatInBox(L"left", L"bottom"), FloatInBox(L"left", L"bottom outside"),
                                FloatInBox(L"left", L"bottom frame"), FloatInBox(L"left", L"top 1em"),
                                FloatInBox(L"left", L"top 50%"), FloatInBox(L"left", L"top 5pt")});
    layout.ExpectDump("vertical");
}

TEST(FloatLayout, ClearsMoveFramesBelowTheFloatsTheyName)
{
    auto floating = [](const wchar_t* side, const wchar_t* height) {
        return Div({{L"width", L"100pt"}, {L"height", height}, {L"float", side}});
    };
    CQZ_TestFloatLayout layout({Div({{L"width", L"300pt"}},
                                    {floating(L"left", L"50pt"), floating(L"right", L"30pt"),
                                     Div({{L"height", L"0pt"}, {L"clear", L"right"}}),
                                     Div({{L"height", L"0pt"}, {L"clear", L"left"}})}),
                                Div({{L"width", L"300pt"}},
                                    {floating(L"left", L"20pt"), floating(L"left", L"20pt"), floating(L"left", L"20pt"),
                                     floating(L"left", L"20pt"), Div({{L"height", L"5pt"}, {L"clear", L"both"}})})});
    layout.ExpectDump("clears-and-flow");
}

// The band a clear is tested against, on a block whose content box is 300 wide (L 0, W 300).
TEST(FloatLayout, ClearBandsLieAtTheEdgesTheClearNames)
{
    struct Case
    {
        const char* mName;
        int32_t mSide;
        bool mOutside;
        float mX;
        float mWidth;
    } cases[] = {
        {"left", 1, false, 0, 1},         {"left outside", 1, true, -1, 1},      {"right", 2, false, 299, 1},
        {"right outside", 2, true, 300, 1}, {"both", 3, false, 0, 300},         {"both outside", 3, true, -1, 302},
        {"none keeps the rectangle", 0, false, 40, 20},
    };
    CQZ_TestLayoutContext test;
    CQZ_VFrame_S_Box_S_Block block;
    block.SetContentRect(CQZ_Rect(5, 5, 300, 100));
    block.SetAvailableContentSize(CQZ_Point(300, 100));
    CQZ_VLayoutPass pass;
    pass.mLayoutContext = &test.mContext;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        CQZ_CSSClearValue clear;
        clear.mSide = c.mSide;
        clear.mFlags = c.mOutside ? CQZ_CSSClearValue::kOutside : 0;
        CQZ_Rect rect(40, 12, 20, 0);
        CQZ_Rect band;
        block.BuildClearBand(pass, rect, band, clear);
        EXPECT_FLOAT_EQ(1, rect.GetHeight()) << "a rectangle without height counts 1 high";
        EXPECT_FLOAT_EQ(c.mX, band.GetX());
        EXPECT_FLOAT_EQ(c.mWidth, band.GetWidth());
        EXPECT_FLOAT_EQ(12, band.GetY());
        EXPECT_FLOAT_EQ(1, band.GetHeight());
    }
}

// Which floats wait for the flow root, and which a box may place in its own band.
TEST(FloatLayout, FloatPlacementKindsFollowTheValues)
{
    struct Case
    {
        const char* mName;
        bool mPositioning;
        const wchar_t* mPosition;
        const wchar_t* mFloat;
        const wchar_t* mVerticalAlign;
        bool mNeedsPlacement;
        bool mSimple;
    } cases[] = {
        {"left in its block", true, L"static", L"left", nullptr, false, true},
        {"positioning off", false, L"static", L"left", nullptr, false, false},
        {"absolute", true, L"absolute", L"left", nullptr, false, true},
        {"of the column", true, L"static", L"left of-column", nullptr, true, false},
        {"of the page", true, L"static", L"right of-page", nullptr, true, false},
        {"outside", true, L"static", L"left outside", nullptr, true, false},
        {"not floating", true, L"static", L"none", nullptr, false, false},
        {"aligned top in its block", true, L"static", L"left", L"top", false, true},
        {"aligned top outside", true, L"static", L"left", L"top outside", true, false},
        {"aligned against the page", true, L"static", L"left", L"top page", true, false},
        {"aligned against the page, not floating", true, L"static", L"none", L"top page", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        std::unique_ptr<CQZ_Content> element(c.mVerticalAlign
                                                 ? Div({{L"position", c.mPosition}, {L"float", c.mFloat}, {L"vertical-align", c.mVerticalAlign}})
                                                 : Div({{L"position", c.mPosition}, {L"float", c.mFloat}}));
        CQZ_TestLayoutContext test;
        test.mContext.SetFlag(CQZ_VFrameContext::kPositioning, c.mPositioning);
        CQZ_VFrame_S_Box_S_Block frame;
        frame.SetContent(element.get());
        frame.SetFlag(CQZ_VFrame::kAbsolute, std::wstring(c.mPosition) == L"absolute");
        EXPECT_EQ(c.mNeedsPlacement, frame.NeedsFloatPlacement(test.mContext));
        EXPECT_EQ(c.mSimple, frame.IsSimpleFloat(test.mContext));
    }
}

// A list item split over two pages: its marker is laid out with its first fragment only, in a frame
// of the item's prefix block (a number) or as the record that stands for that frame (a symbol).
TEST(FloatLayout, AMarkerComesWithTheFirstFragmentOnly)
{
    for (const wchar_t* type : {L"decimal", L"disc"}) {
        SCOPED_TRACE(std::wstring(type));
        auto* item = QZ_Styled(QZ_TestBlock(kTypeDiv), {{L"display", L"list-item"}, {L"list-style-type", type}});
        for (int32_t i = 0; i < 50; ++i)
            item->AppendChild(Div({{L"height", L"20pt"}}));
        item->RenumberChildren();
        CQZ_TestFloatLayout layout({item}, CQZ_VLayout::kPaged);
        ASSERT_GE(layout.Layout().GetPageCount(), 2);
        CQZ_VFrame& first = *static_cast<CQZ_VFrame_S_Box&>(layout.BodyFrame(0)).GetChild(0);
        CQZ_VFrame& second = *static_cast<CQZ_VFrame_S_Box&>(layout.BodyFrame(1)).GetChild(0);
        EXPECT_FALSE(first.HasFlag(CQZ_VFrame::kLastFragment));
        if (std::wstring(type) == L"disc") {
            EXPECT_EQ(nullptr, first.GetPrefixFrame());
            ASSERT_NE(nullptr, first.GetMarkerGlyph());
            EXPECT_EQ(nullptr, item->GetPrefixBlock()) << "let go with the frame";
        } else {
            ASSERT_NE(nullptr, first.GetPrefixFrame());
            EXPECT_EQ(item->GetPrefixBlock(), first.GetPrefixFrame()->GetContent());
            EXPECT_EQ(&first, first.GetPrefixFrame()->GetParent());
        }
        EXPECT_EQ(nullptr, second.GetPrefixFrame());
        EXPECT_EQ(nullptr, second.GetMarkerGlyph());
    }
}

// A marker that shows a symbol and whose frame draws nothing of its own keeps only the record of
// its drawing and of where its frame stood: the frame, its inner frames and its prefix block all go.
// Markers that draw alike hold one record of it, given back with the last of them.
TEST(FloatLayout, ListItemMarkersThatShowASymbolKeepOnlyTheirRecord)
{
    const int32_t held = CQZ_VMarkerGlyph::GetHeldCount();
    {
        std::vector<CQZ_Content*> items;
        for (int32_t i = 0; i < 3; ++i)
            items.push_back(QZ_Styled(QZ_TestBlock(kTypeDiv, {QZ_TestParagraph(L"item")}),
                                      {{L"display", L"list-item"}, {L"list-style-type", L"disc"}}));
        items.push_back(QZ_Styled(QZ_TestBlock(kTypeDiv, {QZ_TestParagraph(L"item")}),
                                  {{L"display", L"list-item"}, {L"list-style-type", L"disc"}, {L"color", L"red"}}));
        CQZ_TestFloatLayout layout({items[0], items[1], items[2], items[3]});
        EXPECT_EQ(held + 2, CQZ_VMarkerGlyph::GetHeldCount());
        EXPECT_EQ(layout.Block(0).GetMarkerGlyph(), layout.Block(2).GetMarkerGlyph());
        EXPECT_NE(layout.Block(0).GetMarkerGlyph(), layout.Block(3).GetMarkerGlyph()) << "another colour";
        for (int32_t i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(nullptr, items[i]->GetPrefixBlock());
            EXPECT_FALSE(items[i]->HasPrefixChanged()) << "the block is built again only when laid out again";
            const CQZ_VFrame& frame = layout.Block(i);
            EXPECT_EQ(nullptr, frame.GetPrefixFrame());
            ASSERT_NE(nullptr, frame.GetMarkerGlyph());
            CQZ_Rect marker;
            ASSERT_TRUE(frame.GetPrefixRect(marker));
            EXPECT_LT(marker.GetRight(), 0.1f) << "outside, left of the item's content";
            EXPECT_GT(marker.GetWidth(), 0.0f);
            EXPECT_GT(frame.GetMarkerGlyph()->GetRect().GetWidth(), 0.0f);
        }
    }
    EXPECT_EQ(held, CQZ_VMarkerGlyph::GetHeldCount());
}

// A list item that keeps only its marker's record keeps it in a small record beside its previous rectangle; a
// frame that needs more takes both into a full record, and gives that up again when it no longer does.
TEST(FloatLayout, AMarkerRecordGivesWayToAFullRecordAndComesBack)
{
    const int32_t held = CQZ_VMarkerGlyph::GetHeldCount();
    {
        CQZ_Content* item = QZ_Styled(QZ_TestBlock(kTypeDiv, {QZ_TestParagraph(L"item")}),
                                      {{L"display", L"list-item"}, {L"list-style-type", L"disc"}});
        CQZ_TestFloatLayout layout({item});
        CQZ_VFrame& frame = layout.Block(0);
        const CQZ_VMarkerGlyph* glyph = frame.GetMarkerGlyph();
        ASSERT_NE(nullptr, glyph);
        ASSERT_EQ(nullptr, frame.GetPrefixFrame());
        const CQZ_Rect previous = frame.GetPreviousRect();
        ASSERT_FALSE(previous.IsEmpty());
        const size_t small = frame.GetAuxiliaryBytes();

        frame.SetRelativeOffset(CQZ_Point(3.0f, 4.0f));
        EXPECT_GT(frame.GetAuxiliaryBytes(), small) << "a full record";
        EXPECT_EQ(glyph, frame.GetMarkerGlyph());
        EXPECT_TRUE(frame.GetPreviousRect().Equals(previous));
        EXPECT_TRUE(frame.GetRelativeOffset().Equals(CQZ_Point(3.0f, 4.0f)));

        frame.SetRelativeOffset(CQZ_Point());
        frame.SetPreviousRect(previous);
        EXPECT_EQ(small, frame.GetAuxiliaryBytes()) << "the small record again";
        EXPECT_EQ(glyph, frame.GetMarkerGlyph());
        EXPECT_TRUE(frame.GetPreviousRect().Equals(previous));
        CQZ_Rect marker;
        EXPECT_TRUE(frame.GetPrefixRect(marker));
        EXPECT_EQ(held + 1, CQZ_VMarkerGlyph::GetHeldCount()) << "one hold passed between the records";
    }
    EXPECT_EQ(held, CQZ_VMarkerGlyph::GetHeldCount());
}

// Edits of text and pictures keep a marker that is still the item's, in a frame or as its record;
// others rebuild it.
TEST(FloatLayout, AnUpdateKeepsTheMarkerOnlyForEditsThatCannotChangeIt)
{
    struct Case
    {
        int32_t mCode;
        bool mValid;
    } cases[] = {
        {CQZ_LayoutUpdate::kTypedCharacters, true},    {CQZ_LayoutUpdate::kTypedLetters, true},
        {CQZ_LayoutUpdate::kPicturesResized, true},    {CQZ_LayoutUpdate::kDeletedInParagraph, true},
        {CQZ_LayoutUpdate::kBackgroundContinuation, true},
        {CQZ_LayoutUpdate::kBlockChanged, false},      {CQZ_LayoutUpdate::kPasted, false},
    };
    for (const wchar_t* type : {L"decimal", L"disc"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::wstring(type) + L" " + std::to_wstring(c.mCode));
            CQZ_Content* item = Div({{L"display", L"list-item"}, {L"list-style-type", type}}, {Div({{L"height", L"20pt"}})});
            CQZ_TestFloatLayout layout({item});
            CQZ_VFrame& frame = layout.Block(0);
            ASSERT_TRUE(frame.GetPrefixFrame() || frame.GetMarkerGlyph());
            CQZ_LayoutUpdate update;
            update.SetCode(c.mCode);
            CQZ_VFrameContext_S_Layout context(&layout.mDocumentContext);
            context.SetLayoutUpdate(&update);
            CQZ_VLayoutPass pass;
            pass.mLayoutContext = &context;
            frame.CheckPrefixFrame(pass);
            EXPECT_EQ(c.mValid, frame.HasFlag(CQZ_VFrame::kValid));
            EXPECT_EQ(c.mValid, !item->HasPrefixChanged()) << "a rebuilt marker starts from a new prefix block";
        }
    }
}

// An edit that changes an item's list style, and its undo, lay the marker out again each time from a
// block built anew: a symbol's record (the block let go again), a number's frame, then the first
// symbol's record once more; a full layout of the unchanged item builds its let-go block again too.
// Records of the markers no longer shown are given back.
TEST(FloatLayout, AListStyleChangedAndChangedBackShowsEachMarkerInTurn)
{
    const int32_t held = CQZ_VMarkerGlyph::GetHeldCount();
    {
        auto* item = QZ_Styled(QZ_TestBlock(kTypeDiv, {QZ_TestParagraph(L"item")}),
                               {{L"display", L"list-item"}, {L"list-style-type", L"disc"}});
        CQZ_TestFloatLayout layout({item});
        ASSERT_NE(nullptr, layout.Block(0).GetMarkerGlyph());
        const std::wstring disc = layout.Block(0).GetMarkerGlyph()->GetText().GetText();
        CQZ_IntArray start;
        item->GetPath(start);
        CQZ_IntArray end = start;
        end[end.GetSize() - 1] += 1;
        struct Step
        {
            const wchar_t* mType;
            bool mRecord;
            int32_t mCode;
        } steps[] = {{L"square", true, CQZ_LayoutUpdate::kBlockChanged},
                     {L"decimal", false, CQZ_LayoutUpdate::kBlockChanged},
                     {L"disc", true, CQZ_LayoutUpdate::kBlockChanged},
                     {nullptr, true, CQZ_LayoutUpdate::kFullLayout}};
        std::wstring shown = disc;
        for (const Step& step : steps) {
            SCOPED_TRACE(std::wstring(step.mType ? step.mType : L"unchanged"));
            if (step.mType) {
                CQZ_CSSProperty* type = QZ_CreateCSSProperty(L"list-style-type", CQZ_URL());
                CQZ_CSSParser().ParsePropertyValue(step.mType, *type);
                item->GetElementStyle().RemoveProperty(type->GetID());
                item->GetElementStyle().AddProperty(type);
                item->InvalidateStyle();
            }
            layout.Run(step.mCode, CQZ_ContentRange::ConstructFromPaths(start, end));
            const CQZ_VFrame& frame = layout.Block(0);
            EXPECT_EQ(step.mRecord, frame.GetPrefixFrame() == nullptr);
            EXPECT_EQ(step.mRecord, item->GetPrefixBlock() == nullptr);
            EXPECT_EQ(step.mRecord, frame.GetMarkerGlyph() != nullptr);
            if (!frame.GetMarkerGlyph())
                continue;
            const std::wstring now = frame.GetMarkerGlyph()->GetText().GetText();
            if (step.mType)
                EXPECT_NE(shown, now) << "the marker of the style before";
            else
                EXPECT_EQ(shown, now);
            shown = now;
        }
        EXPECT_EQ(disc, shown);
        EXPECT_EQ(held + 1, CQZ_VMarkerGlyph::GetHeldCount());
    }
    EXPECT_EQ(held, CQZ_VMarkerGlyph::GetHeldCount());
}

// Six letters a word and a blank of 3 at 12 points: "aaaa " is 27 wide. Images float with a
// margin of 3 (4 pixels) on each side. Lines go beside a float in their own paragraph and beside
// one of an earlier box, and below one that leaves them no room.
TEST(FloatLayout, TextFlowsBesideFloats)
{
    CQZ_TestDeclarations left = {{L"width", L"30pt"}, {L"height", L"30pt"}, {L"float", L"left"}};
    CQZ_TestDeclarations right = {{L"width", L"30pt"}, {L"height", L"20pt"}, {L"float", L"right"}};
    CQZ_TestDeclarations wide = {{L"width", L"118pt"}, {L"height", L"15pt"}, {L"float", L"left"}};
    // The right float stands below the line it is met in and hangs out of its box, the last one.
    CQZ_TestFloatLayout layout(
        {Div({{L"width", L"120pt"}}, {TextWithImage(L"#aaaa bbbb cccc dddd eeee ffff gggg hhhh iiii jjjj", left)}),
         Div({{L"width", L"120pt"}},
             {Div({{L"width", L"50pt"}, {L"height", L"20pt"}, {L"float", L"left"}}), QZ_TestParagraph(L"aaaa bbbb cccc dddd eeee")}),
         Div({{L"width", L"120pt"}}, {TextWithImage(L"#aaaa bbbb cccc dddd", wide)}),
         Div({{L"width", L"120pt"}}, {TextWithImage(L"aaaa bbbb # cccc dddd eeee", right)})});
    layout.ExpectDump("text-beside-floats");
}

// Many floats in one flow, and deeply nested floating boxes, lay out without hanging or running out of stack.
TEST(FloatLayout, ManyFloatsLayOutSideBySideAndInRows)
{
    auto* many = QZ_Styled(QZ_TestBlock(kTypeDiv), {{L"width", L"600pt"}});
    for (int32_t i = 0; i < 10000; ++i)
        many->AppendChild(Div({{L"width", L"50pt"}, {L"height", L"10pt"}, {L"float", i % 3 ? L"left" : L"right"}}));
    many->RenumberChildren();
    CQZ_TestFloatLayout manyLayout({many});
    auto& box = static_cast<CQZ_VFrame_S_Box&>(manyLayout.Block(0));
    ASSERT_EQ(10000, box.GetChildCount());
    for (int32_t i = 0; i < box.GetChildCount(); ++i) {
        const CQZ_Rect& rect = box.GetChild(i)->GetRect();
        ASSERT_TRUE(rect.GetX() >= 0 && rect.GetRight() <= 600) << "float " << i << " stays in its box";
    }
}

TEST(FloatLayout, DeepNestingLaysOut)
{
    CQZ_Content* inner = Div({{L"height", L"10pt"}});
    for (int32_t depth = 0; depth < 1000; ++depth)
        inner = Div({{L"position", L"relative"}, {L"left", L"1pt"}, {L"float", L"left"}}, {inner});
    CQZ_TestFloatLayout deep({inner});
    EXPECT_TRUE(deep.Block(0).HasFlag(CQZ_VFrame::kValid));
}

// A float nested in floats is placed against the floats before it, never against the floats that
// hold it: each right float stands at its holder's right edge, beside the left float before it.
TEST(FloatLayout, NestedFloatsStandInsideTheFloatsThatHoldThem)
{
    constexpr int32_t kDepth = 30;
    auto width = [](int32_t level) { return 400.0f - 10.0f * level; };
    CQZ_Content* inner = nullptr;
    for (int32_t level = kDepth; level >= 1; --level) {
        const std::wstring w = std::to_wstring(static_cast<int32_t>(width(level))) + L"pt";
        const CQZ_TestDeclarations style = {{L"width", w.c_str()}, {L"height", L"10pt"}, {L"float", L"right"}};
        CQZ_Content* sideways = Div({{L"width", L"5pt"}, {L"height", L"5pt"}, {L"float", L"left"}});
        inner = inner ? Div(style, {sideways, inner}) : Div(style, {sideways});
    }
    CQZ_TestFloatLayout layout({Div({{L"width", L"400pt"}}, {inner})});
    const CQZ_VFrame* holder = &layout.Block(0);
    for (int32_t level = 1; level <= kDepth; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        const auto& box = static_cast<const CQZ_VFrame_S_Box&>(*holder);
        ASSERT_EQ(level == 1 ? 1 : 2, box.GetChildCount());
        const CQZ_VFrame& nested = *box.GetChild(box.GetChildCount() - 1);
        EXPECT_FLOAT_EQ(width(level - 1) - width(level), nested.GetRect().GetX());
        if (level > 1) {
            EXPECT_FLOAT_EQ(0, box.GetChild(0)->GetRect().GetX()) << "the left float before it";
        }
        holder = &nested;
    }
}

// A style run that shows as a block, floats or is positioned starts a line of its own; the text
// before it ends its line there.
TEST(FloatLayout, ALineEndsBeforeABlockFloatingOrPositionedStyleRun)
{
    auto paragraph = [](CQZ_TestDeclarations style) {
        CQZ_Content_S_Paragraph* text = QZ_TestParagraph(L"aaaa bbbb cccc");
        CQZ_Attribute* span = QZ_CreateAttribute(CQZ_Attribute::kTypeSpan);
        span->SetBounds(5, 9);
        text->AppendAttribute(QZ_Styled(span, style));
        return text;
    };
    CQZ_TestFloatLayout layout({Div({{L"width", L"300pt"}}, {paragraph({{L"display", L"block"}})}),
                                Div({{L"width", L"300pt"}}, {paragraph({{L"float", L"right"}})}),
                                Div({{L"width", L"300pt"}}, {paragraph({{L"position", L"absolute"}})})});
    layout.ExpectDump("style-runs");
}

// The box stands 100 points in and 30 down: the flow root's floats are in page coordinates.
TEST(FloatLayout, ABlockWithNoRoomBesideAFloatGoesBelowIt)
{
    CQZ_TestFloatLayout layout({Div({{L"height", L"30pt"}}),
                                Div({{L"width", L"300pt"}, {L"margin-left", L"100pt"}},
                                    {Div({{L"width", L"298pt"}, {L"height", L"40pt"}, {L"float", L"left"}}),
                                     Div({{L"height", L"10pt"}})})});
    const CQZ_VFrame& below = layout.Inner(1, 1);
    EXPECT_FLOAT_EQ(40, below.GetRect().GetY());
}

// The float walks of each child placed visit only the children a box keeps apart as floats or
// holders of floats: the list holds them all, and only them, through a full layout, the relayout
// of an edit that makes a float plain and a plain block a float, and across pages.
TEST(FloatLayout, ABoxKeepsApartTheChildrenThatFloatOrHoldFloats)
{
    for (const uint8_t settings : {uint8_t{0}, static_cast<uint8_t>(CQZ_VLayout::kPaged)}) {
        SCOPED_TRACE(settings ? "paged" : "continuous");
        CQZ_TestFloatLayout layout(
            {
                Div({{L"height", L"20pt"}}),
                Div({{L"width", L"50pt"}, {L"height", L"30pt"}, {L"float", L"left"}}),
                Div({{L"height", L"200pt"}}),
                Div({}, {Div({{L"height", L"10pt"}}), Div({{L"width", L"40pt"}, {L"height", L"300pt"}, {L"float", L"right"}})}),
                Div({{L"position", L"absolute"}, {L"top", L"5pt"}},
                    {Div({{L"width", L"20pt"}, {L"height", L"10pt"}, {L"float", L"left"}})}),
                TextWithImage(L"aaaa # aaaa aaaa aaaa", {{L"width", L"20pt"}, {L"height", L"20pt"}, {L"float", L"left"}}),
                Div({{L"height", L"400pt"}}),
                Div({}, {Div({}, {Div({{L"width", L"30pt"}, {L"height", L"30pt"}, {L"float", L"left"}})})}),
                Div({{L"height", L"600pt"}}),
            },
            settings);
        ExpectFloatChildrenListed(layout.Layout());

        CQZ_Content* floating = layout.mBody->GetChildAt(1);
        floating->GetElementStyle().EditDeclarations().RemoveByName(L"float");
        floating->InvalidateStyle();
        QZ_Styled(layout.mBody->GetChildAt(2), {{L"width", L"50pt"}, {L"float", L"right"}});
        layout.Run(CQZ_LayoutUpdate::kBlockChanged, CQZ_ContentRange::ConstructCollapsed(QZ_TestPath({0, 1})));
        for (int32_t slices = 0; layout.Layout().HasStateFlag(CQZ_VLayout::kIncomplete) && slices < 100; ++slices)
            layout.Run(CQZ_LayoutUpdate::kBackgroundContinuation);
        ExpectFloatChildrenListed(layout.Layout());
        EXPECT_FALSE(layout.Block(1).HasFlag(CQZ_VFrame::kFloating));
        EXPECT_TRUE(layout.Block(2).HasFlag(CQZ_VFrame::kFloating));
    }
}
