// Tests of picking in text lines and of their highlights: caret positions, characters, links and their cursors, objects, the selection margin and the selection's rectangles.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "QZ_Attribute_S_Link.h"
#include "QZ_CSSUnits.h"
#include "QZ_Content.h"
#include "QZ_ContentSelection.h"
#include "QZ_HTMLTag.h"
#include "QZ_SettingsStore.h"
#include "QZ_VCursorHostList.h"
#include "QZ_VCursorRectList.h"
#include "QZ_VEditor_S_Document.h"
#include "QZ_VFrameContext_S_Highlight.h"
#include "QZ_VFrameContext_S_Pick.h"
#include "QZ_VHighlight.h"
#include "TestRecordingDelegate.h"
#include "TestRect.h"
#include "TestSupport.h"
#include "TestTextFrame.h"

namespace {

using Pick = CQZ_VFrameContext_S_Pick;

// Gives an image with its size set through styles, ready to be inserted. The sizes pass through
// int, so a fraction is dropped: 30.5 becomes "30pt".
CQZ_Content* Image(float width, float height)
{
    CQZ_Content* image = QZ_CreateContent(kTypeImage);
    image->SetTag(new CQZ_HTMLTag(image->GetDefaultTagName()));
    image->GetTag().SetAttributeText(L"src", L"a.gif");
    image->ApplyTag();
    // Kept in named strings because the style list takes bare pointers, which have to stay valid
    // until QZ_Styled returns.
    const std::wstring w = std::to_wstring(static_cast<int>(width)) + L"pt";
    const std::wstring h = std::to_wstring(static_cast<int>(height)) + L"pt";
    return QZ_Styled(image, {{L"width", w.c_str()}, {L"height", h.c_str()}});
}

// Lays text out as CQZ_TestTextFrame does, but picks and highlights with the context of an editor
// of its own, so that tests can switch editing on and off. Results pass through shared members:
// the answer, the cursor zones, the selection and the highlight.
class LinePickTest : public ::testing::Test, protected CQZ_TestTextFrame
{
protected:
    LinePickTest() : mEditor(&mDelegate), mEditorContext(&mEditor.GetThread(), &mDelegate) {}

    // A pick at the point over every line, the way a text frame hands it on.
    std::unique_ptr<Pick> PickAt(float x, float y, int32_t mode = Pick::kPickNormal, bool browser = false)
    {
        // The loop below runs only while mAnswer is 0, so a test has to reset it before picking
        // again; otherwise no line is asked and the old answer remains. The pick is returned whole
        // because its results lie in its fields.
        std::unique_ptr<Pick> pick(new Pick(&mEditorContext));
        pick->mPickPoint = CQZ_Point(x, y);
        pick->mPickMode = mode;
        // The zones stay owned by mZones. Replace that list only when earlier picks are no longer
        // used.
        pick->mCursorZones = mZones.get();
        // The far end of the margin band: x -20 lies between it and the line, and the tests expect
        // a hit there.
        pick->mMarginX = -40;
        pick->SetFlag(CQZ_VFrameContext::kBrowserMode, browser);
        for (int32_t i = 0; i < LineCount() && !mAnswer; ++i)
            mAnswer = Line(i).HitTest(*pick);
        return pick;
    }
    // The position of the index in the paragraph.
    CQZ_IntArray At(int32_t index) const
    {
        CQZ_IntArray path = mFrame->GetContentPath();
        path.Append(index);
        return path;
    }
    // Zones pile up over several picks, so the newest one is read. 0 means that the list is empty,
    // which a test can tell from an older cursor only after replacing mZones.
    int32_t LastCursor() const { return mZones->GetCount() ? mZones->GetAt(mZones->GetCount() - 1).GetKind() : 0; }

    // The rectangles a selection adds, line after line until it is done.
    CQZ_VHighlight& Highlight(const CQZ_IntArray& start, const CQZ_IntArray& end, bool grips = false)
    {
        // A new selection for each call, so that kDone from the previous one does not end the loop
        // early. It is a member because tests look at kDone afterwards.
        mSelection.reset(new CQZ_ContentSelection(CQZ_ContentRange::ConstructFromPaths(start, end)));
        mHighlight.Clear();
        CQZ_VFrameContext_S_Highlight context(&mEditorContext);
        context.SetSelection(mSelection.get());
        context.SetTarget(&mHighlight);
        context.SetShowGrips(grips);
        context.SetClipRect(CQZ_Rect(-1000, -1000, 5000, 5000));
        for (int32_t i = 0; i < LineCount() && !mSelection->HasFlag(CQZ_ContentSelection::kDone); ++i)
            Line(i).CollectSelectionHighlight(context);
        // Refers to the one shared highlight, which the next call clears, so the rectangles must
        // be checked before Highlight is called again.
        return mHighlight;
    }

    CQZ_RecordingDelegate mDelegate;
    CQZ_VEditor_S_Document mEditor;
    // Takes the address of the editor's thread and of the delegate, so it is declared after both.
    CQZ_DocumentContext mEditorContext;
    std::unique_ptr<CQZ_VCursorRectList> mZones{new CQZ_VCursorRectList};
    int32_t mAnswer = 0;
    std::unique_ptr<CQZ_ContentSelection> mSelection;
    CQZ_VHighlight mHighlight;
};

TEST_F(LinePickTest, CaretPositionsAndIndexesFollowTheAdvances)
{
    LayOut(L"abc", 200);
    CQZ_VLine& line = Line(0);
    line.SetPosition(10, 0);
    // Three different advances, so that a wrong sum or a skipped character shows. With the line at
    // x 10 the characters cover 10 to 15, 15 to 21 and 21 to 28.
    mFrame->AdvanceAt(0) = 5;
    mFrame->AdvanceAt(1) = 6;
    mFrame->AdvanceAt(2) = 7;
    struct XCase
    {
        int32_t mIndex;
        // Index 2 lies at 10 + 5 + 6 = 21. An index beyond the line falls back to the line's left
        // edge and not to the end of its text.
        float mX;
    } xs[] = {{0, 10}, {1, 15}, {2, 21}, {100, 10}};
    for (const XCase& c : xs) {
        SCOPED_TRACE(testing::Message() << "index " << c.mIndex);
        EXPECT_FLOAT_EQ(c.mX, line.GetXOfIndex(c.mIndex));
    }
    struct IndexCase
    {
        float mX;
        // The nearer side of a character decides: b's middle is at 18, so 17 gives 1 and 19 gives
        // 2. Outside the line the answer is held to the first or last character, so 100 gives 2
        // and not 3.
        int32_t mIndex;
    } indexes[] = {{17, 1}, {19, 2}, {100, 2}, {0, 0}, {-5, 0}};
    for (const IndexCase& c : indexes) {
        SCOPED_TRACE(testing::Message() << "x " << c.mX);
        EXPECT_EQ(c.mIndex, line.GetIndexAtX(c.mX));
    }
}

TEST_F(LinePickTest, ACharactersRightHalfPlacesTheCaretAfterIt)
{
    LayOut(L"abc", 200);
    struct Case
    {
        float mX;
        int32_t mPosition;
        // The character under the point, which need not be the one after the caret: b covers 6 to
        // 12 with its middle at 9, so x 7 and x 11 both hit b but give positions 1 and 2.
        wchar_t mCharacter;
    } cases[] = {{7, 1, L'b'}, {11, 2, L'b'}, {0.5f, 0, L'a'}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "x " << c.mX);
        mAnswer = 0;
        auto pick = PickAt(c.mX, 5);
        EXPECT_EQ(1, mAnswer);
        EXPECT_EQ(QZ_TestPathText(At(c.mPosition)), QZ_TestPathText(pick->mResultPath));
        EXPECT_EQ(c.mCharacter, pick->mHitCharacter);
    }
    mAnswer = 0;
    auto miss = PickAt(100, 5);
    EXPECT_EQ(0, mAnswer) << "right of the text nothing is hit";
    EXPECT_FALSE(miss->mNearestPath.IsEmpty()) << "but the characters offered themselves as nearest";
    mAnswer = 0;
    auto nearest = PickAt(100, 5, Pick::kPickWholeFrames);
    EXPECT_EQ(1, mAnswer);
    // The text ends at 18, so x 100 is beyond it, yet this mode gives index 3, the place behind
    // the last letter, where a normal pick gave no answer.
    EXPECT_EQ(QZ_TestPathText(At(3)), QZ_TestPathText(nearest->mResultPath)) << "mode 2 answers the line's last index";
}

TEST_F(LinePickTest, TheMarginBandSelectsTheLineOrTheWholeOneLineParagraph)
{
    LayOut(L"ab cd ef", 200);
    mFrame->SetFlag(CQZ_VFrame::kFirstFragment, true); // as its box sets it for a paragraph's start
    auto pick = PickAt(-20, 5);
    EXPECT_EQ(1, mAnswer);
    CQZ_ContentRange whole;
    mParagraph->GetRange(whole);
    EXPECT_TRUE(pick->mLineSelectionRange.IsEqual(whole)) << "one line: the whole paragraph";

    // At width 20 a second word no longer fits, as 12 + 3 + 12 = 27, so the paragraph breaks and
    // the margin can select one line of several.
    LayOut(L"ab cd ef", 20);
    ASSERT_GT(LineCount(), 1);
    mAnswer = 0;
    pick = PickAt(-20, Line(1).GetY() + 5);
    EXPECT_EQ(1, mAnswer);
    EXPECT_EQ(QZ_TestPathText(At(Line(1).GetFirst())), QZ_TestPathText(pick->mLineSelectionRange.GetStart()));
    // The range ends on the line's last index and not one past it, hence the - 1.
    EXPECT_EQ(QZ_TestPathText(At(Line(1).GetFirst() + Line(1).GetLength() - 1)),
              QZ_TestPathText(pick->mLineSelectionRange.GetEnd()));

    mAnswer = 0;
    // The returned pick is dropped: in this mode the result of interest is the cursor zone, which
    // is added to mZones.
    PickAt(-20, 5, Pick::kPickFeedback);
    EXPECT_EQ(kCursorLineMargin, LastCursor());
    mAnswer = 0;
    PickAt(-2, 5);
    EXPECT_EQ(0, mAnswer) << "the band ends 5 pixels before the line";
}

TEST(CursorHostListTest, EmptyEntriesMatchNothing)
{
    CQZ_VCursorHostList hosts(L"a.com;;b.org;");
    EXPECT_EQ(2, hosts.GetCount());
    EXPECT_TRUE(hosts.Matches(L"http://www.a.com/page"));
    EXPECT_TRUE(hosts.Matches(L"ftp://b.org"));
    EXPECT_FALSE(hosts.Matches(L"http://c.net/")) << "an empty entry would have matched every address";
    EXPECT_FALSE(CQZ_VCursorHostList(L";;").Matches(L"http://c.net/"));
    EXPECT_FALSE(CQZ_VCursorHostList(nullptr).Matches(L"http://c.net/"));
}

TEST_F(LinePickTest, LinksShowTheirCursorsByModeAndAddress)
{
    // The list is read once for the process, on this first question.
    QZ_SetStringSetting(L"OffensiveCursorHyperlinkHosts", L"listed.test;;relloc-host.test");
    ASSERT_TRUE(QZ_IsOffensiveCursorHost(L"http://listed.test/a.html"));
    ASSERT_FALSE(QZ_IsOffensiveCursorHost(L"http://other.test/a.html")) << "the empty entry matches nothing";
    struct Case
    {
        const char* mName;
        const wchar_t* mHref;
        // Null leaves the attribute out of the tag altogether, which the first two cases depend
        // on.
        const wchar_t* mLinkName;
        bool mBrowser;
        bool mEditing;
        // The cursor of the last zone added, or 0 when the pick must add none.
        int32_t mCursor;
    } cases[] = {
        {"no address but a name", nullptr, L"here", true, false, kCursorIBeam},
        {"neither address nor name", nullptr, nullptr, true, false, kCursorEmptyLink},
        {"relloc wins over a listed host", L"http://listed.test/relloc.html", nullptr, true, false, kCursorRelloc},
        {"a listed host", L"http://listed.test/a.html", nullptr, true, false, kCursorListedHost},
        {"any other link", L"http://other.test/a.html", nullptr, true, false, kCursorLink},
        {"edit mode while editing", L"http://other.test/a.html", nullptr, false, true, kCursorEditLink},
        {"edit mode without editing shows no cursor", L"http://other.test/a.html", nullptr, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        CQZ_Content_S_Paragraph* paragraph = QZ_TestParagraph(L"go there");
        CQZ_Attribute* link = AddRun(paragraph, CQZ_Attribute::kTypeLink, 3, 8);
        if (c.mHref)
            link->GetTag().SetAttributeText(L"href", c.mHref);
        if (c.mLinkName)
            link->GetTag().SetAttributeText(L"name", c.mLinkName);
        link->GetTag().SetAttributeText(L"title", L"a link");
        link->ApplyTag();
        LayOut(paragraph, 200);
        mEditor.SetEditing(c.mEditing);
        // A fresh list for each case. Without it the case that shows no cursor would find the one
        // from the case before.
        mZones.reset(new CQZ_VCursorRectList);
        mAnswer = 0;
        // "go" and the blank take 15 units, so x 20 falls on the t of "there", inside the link.
        auto pick = PickAt(20, 5, Pick::kPickFeedback, c.mBrowser);
        EXPECT_EQ(1, mAnswer);
        // The link is reported in each case, even when no cursor is shown for it.
        EXPECT_EQ(link, pick->mLink);
        EXPECT_EQ(c.mCursor, LastCursor());
    }
    mEditor.SetEditing(false);
}

TEST_F(LinePickTest, AnImagesSideBandsPlaceTheCaretAndItsMiddleMovesIt)
{
    struct Case
    {
        const char* mName;
        float mWidth;
        float mX; // from the image's left edge
        // 1 is the place before the image and 2 the one after it. The cases hold the left band's
        // edge between 5.5 and 6.5 for a width of 30 and between 9.5 and 10.5 for 200, so it does
        // not grow in proportion to the width.
        int32_t mPosition;
        bool mToMove;
        int32_t mCursor;
    } cases[] = {
        {"30 wide: left band", 30, 5.5f, 1, false, kCursorIBeam},
        {"30 wide: middle", 30, 6.5f, 1, true, kCursorMoveObject},
        {"30 wide: right band", 30, 24.5f, 2, false, kCursorIBeam},
        {"200 wide: left band", 200, 9.5f, 1, false, kCursorIBeam},
        {"200 wide: middle", 200, 10.5f, 1, true, kCursorMoveObject},
        {"200 wide: right band", 200, 190.5f, 2, false, kCursorIBeam},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        CQZ_Content_S_Paragraph* paragraph = QZ_TestParagraph(L"ab");
        paragraph->InsertElement(1, Image(c.mWidth, 20));
        LayOut(paragraph, 400);
        ASSERT_EQ(CQZ_VRun::kKindObject, Line(0).GetRun(1)->GetKind());
        ASSERT_NE(nullptr, Line(0).GetRun(1)->GetObject());
        // The right band is counted from the image's far edge, so the run must be exactly as wide
        // as the style asks.
        ASSERT_FLOAT_EQ(c.mWidth, Line(0).GetRunWidth(*Line(0).GetRun(1)));
        // Taken from the laid out line, because an image 20 high makes it taller than a line of
        // plain text.
        const float y = Line(0).GetHeight() - 2;
        mAnswer = 0;
        // The 6 is the width of the letter a, which stands before the image.
        auto pick = PickAt(6 + c.mX, y);
        EXPECT_EQ(1, mAnswer);
        EXPECT_EQ(QZ_TestPathText(At(c.mPosition)), QZ_TestPathText(pick->mResultPath));
        EXPECT_EQ(Line(0).GetRun(1)->GetObject(), pick->mObjectFrame);
        // A range for moving the object is set just for the middle; in the side bands it has to
        // stay empty.
        EXPECT_EQ(c.mToMove, !pick->mObjectSelectionRange.IsEmpty());
        mAnswer = 0;
        PickAt(6 + c.mX, y, Pick::kPickFeedback);
        EXPECT_EQ(c.mCursor, LastCursor());
    }
}

TEST_F(LinePickTest, ASelectionAddsThePartsOfItsRunsAndEndsAtItsEnd)
{
    LayOut(L"abcdef", 200);
    CQZ_VHighlight& part = Highlight(At(1), At(4));
    ASSERT_EQ(1, part.GetRectCount());
    // From b to before e: starts at 6 and is 3 * 6 = 18 wide.
    ExpectRect(part.GetRect(0), 6, 0, 18, 12);
    EXPECT_TRUE(mSelection->HasFlag(CQZ_ContentSelection::kDone));

    CQZ_VHighlight& caret = Highlight(At(2), At(2));
    ASSERT_EQ(1, caret.GetRectCount());
    ExpectRect(caret.GetRect(0), 12, 0, QZ_GetPixelSize(), 12); // one device pixel wide

    LayOut(L"a   b", 200, {{L"word-spacing", L"2pt"}});
    const float blank = mFrame->AdvanceAt(1);
    CQZ_VHighlight& blanks = Highlight(At(1), At(3));
    ASSERT_EQ(1, blanks.GetRectCount());
    ExpectRect(blanks.GetRect(0), 6, 0, 2 * (blank + 2), 12); // each blank with the word spacing once more

    LayOut(L"ab cd ef", 20);
    ASSERT_EQ(3, LineCount());
    // Index 4 lies between c and d on the second of three lines, so the selection is done there
    // and the third line must add nothing.
    CQZ_VHighlight& lines = Highlight(At(1), At(4));
    EXPECT_TRUE(mSelection->HasFlag(CQZ_ContentSelection::kDone));
    EXPECT_GE(lines.GetRectCount(), 2) << "the first line's part and the second's";
    for (int32_t i = 0; i < lines.GetRectCount(); ++i)
        EXPECT_LT(lines.GetRect(i).GetY(), Line(2).GetY()) << "nothing from the line after the end";
}

TEST_F(LinePickTest, AnObjectSelectedAloneShowsGripsWhenItCanBeResized)
{
    CQZ_Content_S_Paragraph* paragraph = QZ_TestParagraph(L"ab");
    paragraph->InsertElement(1, Image(30, 20));
    LayOut(paragraph, 400);
    EXPECT_EQ(1, Highlight(At(1), At(2)).GetRectCount()) << "its rectangle without grips";
    EXPECT_EQ(8, Highlight(At(1), At(2), true).GetRectCount()) << "eight grip handles";
    // Asking for grips is not enough: once the object is no longer movable, the same call gives
    // the single plain rectangle again.
    Line(0).GetRun(1)->GetObject()->SetFlag(CQZ_VFrame::kMovable, false);
    EXPECT_EQ(1, Highlight(At(1), At(2), true).GetRectCount());
}

} // namespace

namespace {

TEST_F(LinePickTest, AFloatHoldingTheSelectionsEndLeavesTheTextBeforeItSelected)
{
    mContext.SetFlag(CQZ_VFrameContext::kPositioning, true);
    CQZ_Content_S_Paragraph* paragraph = QZ_TestParagraph(L"abc");
    CQZ_Content* floating = Image(20, 20);
    QZ_Styled(floating, {{L"float", L"right"}});
    // Placed after c, so the paragraph holds a, b, c and the float, and the selection from 0 to 4
    // ends just behind the float.
    paragraph->InsertElement(3, floating);
    LayOut(paragraph, 200);
    ASSERT_TRUE(Line(0).GetRun(1)->HasFlag(CQZ_VRun::kOutOfFlow));
    CQZ_VHighlight& highlight = Highlight(At(0), At(4));
    EXPECT_TRUE(mSelection->HasFlag(CQZ_ContentSelection::kDone));
    ASSERT_EQ(2, highlight.GetRectCount()) << "the float's own rectangle and the text";
    // The float's rectangle comes first although the float follows the text. The text's own part
    // is second and 3 * 6 = 18 wide, so reaching the end in the float must not cut the text off.
    ExpectRect(highlight.GetRect(1), Line(0).GetX(), Line(0).GetY(), 18, Line(0).GetHeight());
}

} // namespace
