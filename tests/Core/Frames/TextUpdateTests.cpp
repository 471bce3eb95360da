// Tests of typing through the layout controller: the frames after the edited paragraph move and are redrawn.
#include <gtest/gtest.h>

#include <string>

#include "QZ_Content_S_Paragraph.h"
#include "TestPaneLayout.h"

namespace {

// Three paragraphs in the body, 600 wide: the first is one word of 99 letters, 594 wide, so two
// more letters break it.
class TextUpdateTest : public ::testing::Test
{
protected:
    TextUpdateTest()
        : mFirst(QZ_TestParagraph(std::wstring(99, L'a').c_str())),
          mLayout({mFirst, QZ_TestParagraph(L"dddd"), QZ_TestParagraph(L"eeee")}, 0)
    {
    }

    // A letter typed at the end of the first paragraph.
    void Type()
    {
        const int32_t end = mFirst->GetCharacterCount();
        mFirst->InsertChar(end, L'x', false);
        CQZ_IntArray at;
        mFirst->GetPath(at);
        at.Append(end);
        mLayout.Run(CQZ_LayoutUpdate::kTypedLetters, CQZ_ContentRange::ConstructCollapsed(at));
    }
    CQZ_VFrame& Following(int32_t index) { return *mLayout.BodyFrame().GetChild(index); }
    // The frame's rectangle in document coordinates.
    CQZ_Rect InDocument(CQZ_VFrame& frame)
    {
        CQZ_Rect rect = frame.GetRect();
        frame.GetParent()->ContentToDocument(rect);
        return rect;
    }

    CQZ_Content_S_Paragraph* mFirst;
    CQZ_TestPaneLayout mLayout;
};

bool Covers(const CQZ_Rect& outer, const CQZ_Rect& inner)
{
    return outer.GetX() <= inner.GetX() && outer.GetY() <= inner.GetY() && outer.GetRight() >= inner.GetRight() &&
           outer.GetBottom() >= inner.GetBottom();
}

} // namespace

TEST_F(TextUpdateTest, AKeystrokeThatAddsALineMovesTheFollowingFramesAndRedrawsBothPlaces)
{
    Type();
    const CQZ_Rect secondBefore = InDocument(Following(1));
    const CQZ_Rect thirdBefore = InDocument(Following(2));
    Type();
    const CQZ_Rect secondAfter = InDocument(Following(1));
    const CQZ_Rect thirdAfter = InDocument(Following(2));
    EXPECT_FLOAT_EQ(secondBefore.GetY() + 12, secondAfter.GetY());
    EXPECT_FLOAT_EQ(thirdBefore.GetY() + 12, thirdAfter.GetY());
    const CQZ_Rect& dirty = mLayout.mView.mDirty;
    for (const CQZ_Rect* area : {&secondBefore, &thirdBefore, &secondAfter, &thirdAfter})
        EXPECT_TRUE(Covers(dirty, *area)) << area->GetX() << "," << area->GetY();
}

// A mark on a frame survives only in that frame object: a frame made anew starts without it, even
// where the allocator hands it the old one's memory. The edited paragraph's frame is updated in place.
TEST_F(TextUpdateTest, AKeystrokeThatChangesNoLineCountLeavesTheFollowingFramesAsTheyWere)
{
    const CQZ_Rect secondBefore = InDocument(Following(1));
    for (int32_t i = 0; i < 3; ++i)
        Following(i).SetFlag(CQZ_VFrame::kPressed, true);
    Type();
    for (int32_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(Following(i).HasFlag(CQZ_VFrame::kPressed)) << "the same frame object";
    }
    const CQZ_Rect secondAfter = InDocument(Following(1));
    EXPECT_FLOAT_EQ(secondBefore.GetY(), secondAfter.GetY());
}
