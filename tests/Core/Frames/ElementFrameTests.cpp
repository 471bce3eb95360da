// Tests of element frames: their sizes in a line, their place in the line's height, picking and the pressed label.
#include <gtest/gtest.h>

#include <memory>

#include "FrameTestSupport.h"
#include "QZ_Attribute_S_Link.h"
#include "QZ_CSSValueRecords.h"
#include "QZ_FailedURL.h"
#include "QZ_VThreadLock.h"
#include "QZ_Color.h"
#include "QZ_ContentTypes.h"
#include "QZ_Content_S_Paragraph.h"
#include "QZ_HTMLTag.h"
#include "QZ_InstalledFonts.h"
#include "QZ_ParserMessages.h"
#include "QZ_VCursorRectList.h"
#include "QZ_VFontDescription.h"
#include "QZ_VFrameContext_S_Pick.h"
#include "QZ_VFrameTrackingRecord.h"
#include "QZ_Content_S_Element.h"
#include "QZ_VFrame_S_Element.h"
#include "QZ_VFrame_S_Element_S_HorizontalRule.h"
#include "QZ_VFrame_S_Element_S_Label.h"
#include "QZ_VFrame_S_Text.h"
#include "QZ_VLayoutPass.h"
#include "QZ_VLine.h"
#include "TestSupport.h"

namespace {

// A paragraph "ab", one element and "cd", laid out alone in a text frame 200 points wide; at 12
// points a character is 6 wide.
class ElementFrameTest : public ::testing::Test, protected CQZ_TestLayoutContext
{
protected:
    // The attribute run, when given, goes over the paragraph.
    CQZ_VFrame* LayOutWith(CQZ_Content* element, CQZ_Attribute* attribute = nullptr)
    {
        // The old frames go before the content they were laid out from, since a frame points at
        // its content. In the other order they would be left for a moment with pointers to deleted
        // elements.
        mOwner.reset();
        mBody.reset();
        auto* paragraph = QZ_TestParagraph(L"ab");
        // The element lands at index 2, behind "a" at 0 and "b" at 1; "c" and "d" follow at 3 and
        // 4. Link bounds in the tests below count on these positions.
        paragraph->AppendElement(element);
        paragraph->AppendCharacter(L'c');
        paragraph->AppendCharacter(L'd');
        if (attribute)
            paragraph->AppendAttribute(attribute);
        // The body takes the paragraph, and with it the element and the attribute run, so a caller
        // hands over what it passes in and must not delete it.
        mBody.reset(QZ_TestBlock(kTypeBody, {paragraph}));
        auto* text = QZ_FrameOn(new CQZ_VFrame_S_Text, paragraph);
        mOwner.reset(text);
        // The frame returned is part of the tree that mOwner holds, so it can be used until the
        // next call, which drops that tree. Callers check it for null before they use it.
        return QZ_LayOutFindObject(*text, paragraph, mContext, kWidth);
    }

    static constexpr float kWidth = 200.0f;
    std::unique_ptr<CQZ_Content> mBody;
    std::unique_ptr<CQZ_VFrame> mOwner;
};

// Writes the attributes into the element's tag and hands the same pointer back, so that creating
// and tagging fit in one expression. Ownership stays with the caller.
CQZ_Content* WithTag(CQZ_Content* element, std::initializer_list<std::pair<const wchar_t*, const wchar_t*>> attributes)
{
    for (const auto& attribute : attributes)
        element->GetTag().SetAttributeText(attribute.first, attribute.second);
    return element;
}


} // namespace

TEST_F(ElementFrameTest, ElementsTakeTheirIntrinsicSizesRaisedToTheirCSSSizes)
{
    // A break has no size of its own, so its plain case must give 0 by 0 and the styled one
    // exactly the CSS size, 30 by 12.
    struct Case
    {
        const char* mName;
        int32_t mType;
        CQZ_TestDeclarations mStyle;
        float mWidth, mHeight; // the content size
    } cases[] = {
        {"a line break", kTypeBreak, {}, 0, 0},
        {"a line break with a size", kTypeBreak, {{L"width", L"30pt"}, {L"height", L"12pt"}}, 30, 12},
        {"a rule keeps its own width", kTypeRuler, {{L"width", L"50pt"}, {L"height", L"2pt"}}, 50, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        CQZ_VFrame* frame = LayOutWith(QZ_Styled(QZ_CreateContent(c.mType), c.mStyle));
        ASSERT_NE(nullptr, frame);
        // The sizes below mean something only once the frame has been laid out, so this is checked
        // first.
        EXPECT_TRUE(frame->HasFlag(CQZ_VFrame::kValid));
        EXPECT_FLOAT_EQ(c.mWidth, frame->GetContentRect().GetWidth());
        EXPECT_FLOAT_EQ(c.mHeight, frame->GetContentRect().GetHeight());
    }
}

TEST_F(ElementFrameTest, ARuleWithoutWidthSpansTheAvailableWidthLessItsBorder)
{
    struct Case
    {
        const char* mName;
        CQZ_TestDeclarations mStyle;
        float mWidth;
    } cases[] = {
        {"without border", {}, 150},
        {"with a 2-point border", {{L"border-style", L"solid"}, {L"border-width", L"2pt"}}, 146},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        // The rule is built and asked directly, without a layout pass. The element is declared
        // before the frame that points at it and is therefore destroyed after it.
        std::unique_ptr<CQZ_Content> element(QZ_Styled(QZ_CreateContent(kTypeRuler), c.mStyle));
        CQZ_VFrame_S_Element_S_HorizontalRule rule;
        rule.SetContent(element.get());
        // No layout runs here to tell the frame whether its style has a border, so the test does
        // it before asking for the size.
        rule.UpdateHasBorder(mContext);
        rule.SetAvailableContentSize(CQZ_Point(150, 100));
        CQZ_Point size;
        rule.ComputeIntrinsicSize(size, mContext);
        // The border counts on both sides: 150 - 2 * 2 = 146 points. Without a border the whole
        // 150 remain.
        EXPECT_FLOAT_EQ(c.mWidth, size.GetX());
        // The border adds nothing to the intrinsic height, which stays 0 in both cases.
        EXPECT_FLOAT_EQ(0, size.GetY());
    }
}

TEST_F(ElementFrameTest, ALabelIsAsLargeAsItsTextAndItsRowsAndColumns)
{
    // At 6 points a character, "Submit" gives 6 * 6 = 36, ten columns 60 and a size of 8 gives 48.
    // In the last case three columns give 18, not the 48 of the size beside them. "OK" and "Go"
    // are 12 wide, less than the widths expected, so the result there cannot come from the text.
    struct Case
    {
        const char* mName;
        std::initializer_list<std::pair<const wchar_t*, const wchar_t*>> mAttributes;
        const wchar_t* mText;
        float mWidth;
    } cases[] = {
        {"its text", {}, L"Submit", 36},
        {"its columns", {{L"cols", L"10"}}, L"OK", 60},
        {"its size without columns", {{L"size", L"8"}}, L"OK", 48},
        {"its columns before its size", {{L"cols", L"3"}, {L"size", L"8"}}, L"Go", 18},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        CQZ_Content* element = WithTag(QZ_CreateContent(kTypeSymbol), c.mAttributes);
        CQZ_VFrame* frame = LayOutWith(element);
        auto* label = QZ_FrameOfKind<CQZ_VFrame_S_Element_S_Label>(frame);
        ASSERT_NE(nullptr, label);
        label->SetText(c.mText);
        // The text was set after the layout, so the rectangle still belongs to the label without
        // it; this sizes the frame again from the new text.
        label->SizeFromIntrinsic(mContext);
        EXPECT_FLOAT_EQ(c.mWidth, label->GetContentRect().GetWidth());
        EXPECT_GT(label->GetContentRect().GetHeight(), 0.0f);
    }
}

TEST_F(ElementFrameTest, ASymbolShowsTheSameSignInUnicodeWhereItsFontIsMissing)
{
    // In the Symbol font the bullet sits at code B7, so that code is the text while the font
    // exists; without the font the same sign must come from Unicode, at 2022. The folder is
    // U+1F4C1, which needs a surrogate pair in 16-bit text: 1F4C1 - 10000 = F4C1, whose upper bits
    // give D83D and whose lower ten give DCC1.
    struct Case
    {
        const char* mName;
        const wchar_t* mSymbol;
        const wchar_t* mFont;
        bool mFontExists;
        const wchar_t* mShown;
    } cases[] = {
        {"a bullet in the Symbol font", L"bullet", L"Symbol", true, L"\u00B7"},
        {"a bullet without it", L"bullet", L"Symbol", false, L"\u2022"},
        {"a Wingdings square without its font", L"square", L"Wingdings", false, L"\u25A1"},
        {"a folder, beyond 16 bits", L"folder", L"Wingdings", false, L"\xD83D\xDCC1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        // The record of installed fonts outlives this test, so the true answer is kept while the
        // case puts its own in place. That makes the result independent of the fonts on the
        // machine.
        const bool existed = QZ_FontFamilyExists(c.mFont);
        QZ_RememberFontFamily(c.mFont, c.mFontExists);
        CQZ_Content* element = WithTag(QZ_CreateContent(kTypeSymbol), {{L"name", c.mSymbol}});
        CQZ_ParserMessages parser;
        // Carries the "name" from the tag over to the element; it has to happen before the layout,
        // in which the label gets its text.
        element->ImportAttributes(parser);
        auto* label = QZ_FrameOfKind<CQZ_VFrame_S_Element_S_Label>(LayOutWith(element));
        // The true answer goes back before the ASSERT, because a failing ASSERT leaves the
        // function at once and later tests would go on with the made-up one.
        QZ_RememberFontFamily(c.mFont, existed);
        ASSERT_NE(nullptr, label);
        EXPECT_EQ(label->GetText(), c.mShown);
    }
}

TEST_F(ElementFrameTest, TheHyperlinkStateIsThatOfTheLinkOverTheElement)
{
    // The URL is entered as failed under the registry's lock, and the inner block ends the guard
    // before links are updated and frames laid out.
    const CQZ_URL failed(L"http://elements.test/links/failed.html", false);
    {
        CQZ_VThreadLockGuard guard(QZ_GetFailedURLRegistryLock());
        guard.Lock();
        QZ_AddFailedURL(new CQZ_FailedURL(failed, L"Not found"), failed);
    }
    // The end of a link is exclusive: 1 to 4 covers "b", the element and "c", while 0 to 2 covers
    // "ab" and stops just before the element at 2. The empty range 0 to 0 stands for no link at
    // all, so LayOutWith then gets a null attribute.
    struct Case
    {
        const char* mName;
        int32_t mStart, mEnd; // of the link; the element stands at 2
        int32_t mState;
    } cases[] = {
        {"over the element", 1, 4, CQZ_Attribute_S_Link::kStateFailed},
        {"before the element", 0, 2, 0},
        {"no link", 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        CQZ_Attribute_S_Link* link = nullptr;
        if (c.mEnd > c.mStart) {
            link = new CQZ_Attribute_S_Link;
            // The address has to be the text of the failed URL, or the link would not be matched
            // with the entry made above.
            link->GetTag().SetAttributeText(L"href", failed.GetText().GetText());
            link->SetBounds(c.mStart, c.mEnd);
            // The link takes up its state here, after its address is set and before the frame is
            // asked for it.
            link->UpdateLinkState(nullptr);
        }
        auto* element = static_cast<CQZ_VFrame_S_Element*>(LayOutWith(QZ_CreateContent(kTypeBreak), link));
        ASSERT_NE(nullptr, element);
        EXPECT_EQ(c.mState, element->GetHyperlinkState());
    }
    // The registry is shared by the whole test program, so the entry is removed for the tests that
    // follow.
    QZ_ForgetFailedURL(failed);
}

TEST(ElementFrameLine, ALabelIsCentredOnTheMiddleOfItsLine)
{
    struct Case
    {
        const char* mName;
        float mFrameHeight, mHeight2, mAscent, mDescent;
        float mExpectedAscent, mExpectedDescent;
    } cases[] = {
        // A = 10, m = 6, B = 15.
        {"a tall label raises both", 30, 20, 16, 4, 21, 9},
        // A = 20, m = 10, B = 5: nothing is lowered.
        {"a small label raises nothing", 10, 40, 30, 10, 30, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        CQZ_VFrame_S_Element_S_Label label;
        label.SetRect(CQZ_Rect(0, 0, 40, c.mFrameHeight));
        CQZ_VCharMetrics widths;
        CQZ_VFontMetrics metrics;
        // Both sets of metrics start out equal, so the checks below can ask the same result of
        // each.
        metrics.mHeight = metrics.mHeight2 = c.mHeight2;
        metrics.mAscent = metrics.mAscent2 = c.mAscent;
        metrics.mDescent = metrics.mDescent2 = c.mDescent;
        // Starts away from 0, so that the 0 expected at the end shows it was cleared and not just
        // left alone.
        metrics.mExternalLeading = 3;
        CQZ_VFrameContext context(nullptr, false);
        label.GetInlineMetrics(widths, metrics, context);
        // The label stands in the line like one character 40 wide: its whole width is in the
        // advance and in mB, with nothing before it in mA.
        EXPECT_FLOAT_EQ(40, widths.mAdvance);
        EXPECT_FLOAT_EQ(40, widths.mB);
        EXPECT_FLOAT_EQ(0, widths.mA);
        EXPECT_FLOAT_EQ(c.mExpectedAscent, metrics.mAscent);
        EXPECT_FLOAT_EQ(c.mExpectedAscent, metrics.mAscent2);
        EXPECT_FLOAT_EQ(c.mExpectedDescent, metrics.mDescent);
        EXPECT_FLOAT_EQ(c.mExpectedDescent, metrics.mDescent2);
        // The height has to follow the raised values: 21 + 9 = 30 in the first case, and still 40
        // in the second.
        EXPECT_FLOAT_EQ(c.mExpectedAscent + c.mExpectedDescent, metrics.mHeight2);
        EXPECT_FLOAT_EQ(0, metrics.mExternalLeading);
        EXPECT_EQ(0u, metrics.mFlags & CQZ_VFontMetrics::kStale);
    }
}

TEST(ElementFramePick, StripsPlaceTheCaretAndTheMiddleSelectsTheElement)
{
    std::unique_ptr<CQZ_Content> body(QZ_TestBlock(kTypeBody, {QZ_TestParagraph(L"ab")}));
    auto* paragraph = static_cast<CQZ_Content_S_Paragraph*>(QZ_TestAt(*body, {0}));
    CQZ_Content* element = QZ_CreateContent(kTypeImage);
    paragraph->AppendElement(element);
    // The path ends in the element's index in its paragraph, 2 after "ab". A caret before the
    // element has the same path; one behind it ends in 3.
    CQZ_IntArray path;
    element->GetPath(path);
    // On a frame 100 wide the strips take 20 at each side, so 5 and 95 fall into them and 50 into
    // the middle. A strip answers 1 as the middle does, but leaves the object unrecorded. A
    // positioned element has no strips: the same 5 selects it.
    struct Case
    {
        const char* mName;
        float mX;
        bool mAbsolute;
        int32_t mMode;
        int32_t mAnswer;
        bool mHit;         // the object is recorded and selected
        int32_t mLastIndex; // of the result path; -1 for none
    } cases[] = {
        {"left strip", 5, false, CQZ_VFrameContext_S_Pick::kPickNormal, 1, false, 2},
        {"middle", 50, false, CQZ_VFrameContext_S_Pick::kPickNormal, 1, true, 2},
        {"right strip", 95, false, CQZ_VFrameContext_S_Pick::kPickNormal, 1, false, 3},
        {"outside", 105, false, CQZ_VFrameContext_S_Pick::kPickNormal, 0, false, -1},
        {"no elements", 50, false, CQZ_VFrameContext_S_Pick::kPickNoElements, 0, false, -1},
        {"positioned, at its edge", 5, true, CQZ_VFrameContext_S_Pick::kPickNormal, 1, true, 2},
    };
    // The frame lies away from its parent's origin: the point is in the parent's coordinates.
    const float frameX = 200;
    const float frameY = 40;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        CQZ_VFrame_S_Element frame;
        frame.SetContent(element);
        frame.SetRect(CQZ_Rect(frameX, frameY, 100, 20));
        frame.SetFlag(CQZ_VFrame::kAbsolute, c.mAbsolute);
        // A new pick for each case, so that no path, object or range is carried over from the case
        // before.
        CQZ_VFrameContext_S_Pick pick(nullptr);
        pick.mPickMode = c.mMode;
        // For the left strip this is (205, 50). A frame that took the point as relative to itself
        // would miss it, being 100 by 20.
        pick.mPickPoint = CQZ_Point(frameX + c.mX, frameY + 10);
        EXPECT_EQ(c.mAnswer, frame.HitTestResizeHandles(pick));
        EXPECT_EQ(c.mHit ? &frame : nullptr, pick.mObjectFrame);
        EXPECT_EQ(c.mHit ? element : nullptr, pick.mObjectElement);
        EXPECT_EQ(c.mHit, !pick.mObjectSelectionRange.IsEmpty());
        if (c.mLastIndex < 0) {
            EXPECT_EQ(0, pick.mResultPath.GetSize());
        } else {
            // The size is asserted first, since the next line indexes the result with the length
            // of the element's path.
            ASSERT_EQ(path.GetSize(), pick.mResultPath.GetSize());
            EXPECT_EQ(c.mLastIndex, pick.mResultPath[path.GetSize() - 1]);
        }
    }
}

TEST(ElementFramePick, FeedbackGivesTheMiddleAndTheStripsTheirCursors)
{
    std::unique_ptr<CQZ_Content> body(QZ_TestBlock(kTypeBody, {QZ_TestParagraph(L"a")}));
    auto* paragraph = static_cast<CQZ_Content_S_Paragraph*>(QZ_TestAt(*body, {0}));
    CQZ_Content* element = QZ_CreateContent(kTypeImage);
    paragraph->AppendElement(element);
    for (bool absolute : {false, true}) {
        SCOPED_TRACE(absolute ? "positioned" : "in the line");
        CQZ_VFrame_S_Element frame;
        frame.SetContent(element);
        frame.SetRect(CQZ_Rect(0, 0, 50, 20));
        frame.SetFlag(CQZ_VFrame::kAbsolute, absolute);
        CQZ_VCursorRectList zones;
        CQZ_VFrameContext_S_Pick pick(nullptr);
        pick.mPickMode = CQZ_VFrameContext_S_Pick::kPickFeedback;
        pick.mCursorZones = &zones;
        // The point lies in the middle, yet in the line the strips' zones are expected too:
        // feedback describes the whole frame, not just the part under the point.
        pick.mPickPoint = CQZ_Point(25, 10);
        EXPECT_EQ(1, frame.HitTestResizeHandles(pick));
        if (absolute) {
            // Positioned, the frame is one zone across its full 50 points, of the same kind as the
            // middle of a frame in the line.
            ASSERT_EQ(1, zones.GetCount());
            EXPECT_EQ(7, zones.GetAt(0).GetKind());
            EXPECT_FLOAT_EQ(50, zones.GetAt(0).GetRect().GetWidth());
            continue;
        }
        // The strips are 20 % of 50 points wide.
        ASSERT_EQ(3, zones.GetCount());
        EXPECT_EQ(7, zones.GetAt(0).GetKind());
        EXPECT_FLOAT_EQ(10, zones.GetAt(0).GetRect().GetX());
        EXPECT_FLOAT_EQ(30, zones.GetAt(0).GetRect().GetWidth());
        EXPECT_EQ(2, zones.GetAt(1).GetKind());
        EXPECT_FLOAT_EQ(10, zones.GetAt(1).GetRect().GetWidth());
        EXPECT_EQ(2, zones.GetAt(2).GetKind());
        EXPECT_FLOAT_EQ(40, zones.GetAt(2).GetRect().GetX());
    }
}

TEST(ElementFrameLook, APressedLabelInvertsItsBorderAndOutline)
{
    std::unique_ptr<CQZ_Content> element(QZ_Styled(QZ_CreateContent(kTypeSymbol), {{L"border-style", L"outset"}}));
    CQZ_TestLayoutContext layout;
    CQZ_VFrame_S_Element_S_Label label;
    label.SetContent(element.get());
    // One label serves both passes and the flag is all that changes, so the differences below come
    // from being pressed.
    for (bool pressed : {false, true}) {
        SCOPED_TRACE(pressed ? "pressed" : "released");
        label.SetFlag(CQZ_VFrame::kPressed, pressed);
        CQZ_CSSBorderBox border;
        label.GetBorder(layout.mContext, border);
        EXPECT_EQ(pressed ? QZ_CSS_BORDER_INSET : QZ_CSS_BORDER_OUTSET, border.mTop.mStyle);
        CQZ_CSSBackgroundValue outline;
        label.GetOutline(layout.mContext, outline);
        // Released, the label has no outline colour. The pass ends here because the checks below
        // follow that pointer.
        if (!pressed) {
            EXPECT_EQ(nullptr, outline.mColor);
            continue;
        }
        ASSERT_NE(nullptr, outline.mColor);
        EXPECT_EQ(0x000000u, outline.mColor->ToColorRef());
    }
}

namespace {

// An element that keeps what its frame hands it.
class CQZ_MouseTrackingElement : public CQZ_Content_S_Element
{
public:
    CQZ_MouseTrackingElement() : CQZ_Content_S_Element(kTypeImage) {}
    // Copies what the test compares instead of acting on the mouse. The action is copied out of
    // the record, so nothing here depends on the record afterwards.
    void HandleMouse(CQZ_VFrame* frame, CQZ_VFrameTrackingRecord& record) override
    {
        mFrame = frame;
        mAction = record.mAction;
    }

    CQZ_VFrame* mFrame = nullptr;
    int32_t mAction = 0;
};

} // namespace

TEST(ElementFrameMouse, TheFrameHandsTheMouseToItsElement)
{
    // The element lives on the stack and is declared before the frame, so it is still there when
    // the frame that points at it is destroyed.
    CQZ_MouseTrackingElement element;
    CQZ_VFrame_S_Element frame;
    frame.SetContent(&element);
    CQZ_VFrameTrackingRecord record(nullptr, nullptr, &frame);
    record.mAction = CQZ_VFrameTrackingRecord::kActionRelease;
    frame.HandleMouse(record);
    EXPECT_EQ(&frame, element.mFrame);
    EXPECT_EQ(CQZ_VFrameTrackingRecord::kActionRelease, element.mAction);
    // No check follows the second call: it passes if the frame gets by without an element to hand
    // the mouse to.
    frame.SetContent(nullptr);
    frame.HandleMouse(record); // without an element nothing happens
}
