// Tests of box layout: which children a box keeps on a page, what it gives back, breaks, keeps, cut-off content and vertical alignment.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "FrameTestSupport.h"
#include "QZ_VFrame_S_Box_S_Block.h"
#include "QZ_VLayoutPass.h"
#include "TestSupport.h"

namespace {

// The height is set first and the other declarations after it, in a second styling step that an
// empty list skips. The block comes back as a raw pointer for a parent block or a page's body to
// take as its child.
CQZ_Content* Block(const wchar_t* height, CQZ_TestDeclarations more = {}, std::initializer_list<CQZ_Content*> children = {})
{
    CQZ_Content* block = QZ_TestBlock(kTypeDiv, children);
    QZ_Styled(block, {{L"height", height}});
    return more.size() ? QZ_Styled(block, more) : block;
}

// A body laid out into an unstyled box of the given height, 400 points wide, the way a page lays
// out its content: the box's own pass goes to the child loop.
class CQZ_TestBoxPage : public CQZ_TestLayoutContext
{
public:
    // The constructor runs the whole layout, so a test only reads the outcome. The element tree is
    // built before the box that points into it, which the order of the members below guarantees.
    // Flow level 1 stands for the body; other levels are passed in to show what changes outside
    // it.
    CQZ_TestBoxPage(std::initializer_list<CQZ_Content*> children, float height, int32_t flow = 1)
        : mBody(QZ_TestBlock(kTypeBody, children)), mBox(QZ_FrameOn(new CQZ_VFrame_S_Box_S_Block, mBody.get()))
    {
        mBox->SetFlag(CQZ_VFrame::kStyled, false);
        // The given height has to limit the children, so the box must not take its height from
        // them. This is settled before ComputeSize works from the available size.
        mBox->SetBoxFlag(CQZ_VFrame_S_Box::kHeightFollowsContent, false);
        mBox->SetAvailableSize(CQZ_Point(400, height));
        mBox->ComputeSize(mContext);
        mContext.SetFlag(CQZ_VFrameContext::kPaged, true);
        mContext.SetFlowLevel(flow);
        mPass.mLayoutContext = &mContext;
        // The cursor starts at the body here, after paging and flow level are set. The layout
        // moves it on, and ResumeIndex reads where it stopped.
        mContext.PushRoot(mBody.get());
        // The result is stored instead of asserted, because gtest's fatal assertions cannot be
        // used in a constructor. The child loop runs whatever the result is.
        mStarted = mBox->StartLayout(mPass);
        mBox->LayoutChildren(mPass);
        mBox->EndLayout(mPass);
    }

    // Where the next page starts in the body.
    int32_t ResumeIndex() const { return mContext.GetCurrentCursor()->GetIndex(); }
    bool IsFull() const { return mContext.HasStateFlag(CQZ_VFrameContext_S_Layout::kPageFull); }
    // The index counts the frames kept on the page, not the element's children. The cast is
    // unchecked, so the child must be a box.
    CQZ_VFrame_S_Box* ChildBox(int32_t index) const { return static_cast<CQZ_VFrame_S_Box*>(mBox->GetChild(index)); }

    // The body is declared before the box, so it is built first and destroyed last, and the box
    // never outlives its element.
    std::unique_ptr<CQZ_Content> mBody;
    std::unique_ptr<CQZ_VFrame_S_Box_S_Block> mBox;
    CQZ_VLayoutPass mPass;
    bool mStarted = false;
};

} // namespace

TEST(BoxLayout, KeepsWhatFitsAndAlwaysTheFirstChild)
{
    struct Case
    {
        const char* mName;
        const wchar_t* mFirst;
        const wchar_t* mSecond;
        int32_t mKept;
        bool mFull;
    } cases[] = {
        {"a first child taller than the box", L"150pt", L"10pt", 1, true},
        {"a second child 0.1 point too low", L"50pt", L"50.1pt", 1, true},
        {"two that fill the box exactly", L"50pt", L"50pt", 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        CQZ_TestBoxPage page({Block(c.mFirst), Block(c.mSecond)}, 100);
        ASSERT_TRUE(page.mStarted);
        EXPECT_EQ(c.mKept, page.mBox->GetChildCount());
        EXPECT_EQ(c.mFull, page.IsFull());
        if (c.mFull) {
            // Children are numbered from 0, so with one child kept the cursor must stand at index
            // 1.
            EXPECT_EQ(c.mKept, page.ResumeIndex()) << "the next page starts at the child that went";
        }
    }
}

TEST(BoxLayout, AnEmptyElementGetsItsPreferredSize)
{
    CQZ_TestBoxPage page({Block(L"20pt", {{L"width", L"50pt"}})}, 100);
    ASSERT_EQ(1, page.mBox->GetChildCount());
    CQZ_VFrame* child = page.mBox->GetChild(0);
    EXPECT_TRUE(child->HasFlag(CQZ_VFrame::kValid));
    EXPECT_FLOAT_EQ(50, child->GetContentRect().GetWidth());
    EXPECT_FLOAT_EQ(20, child->GetContentRect().GetHeight());
    // The only child is used up, so the pass must report the end of the content and not a full
    // page.
    EXPECT_TRUE(page.mContext.HasStateFlag(CQZ_VFrameContext_S_Layout::kEndOfContent));
}

// The outer block has no fixed height and takes 30 + 25 = 55 points from its children. Its second
// child starts at 30, where the first ends, and the next block of the body starts at 55. The first
// and last index are both inclusive, so two children give 0 and 1.
TEST(BoxLayout, ChildrenStackAndTheBoxFollowsThem)
{
    CQZ_TestBoxPage page({Block(L"auto", {}, {Block(L"30pt"), Block(L"25pt")}), Block(L"10pt")}, 200);
    ASSERT_EQ(2, page.mBox->GetChildCount());
    CQZ_VFrame_S_Box* outer = page.ChildBox(0);
    ASSERT_EQ(2, outer->GetChildCount());
    EXPECT_FLOAT_EQ(30, outer->GetChild(1)->GetRect().GetY());
    EXPECT_FLOAT_EQ(55, outer->GetRect().GetHeight());
    EXPECT_FLOAT_EQ(55, page.mBox->GetChild(1)->GetRect().GetY());
    EXPECT_EQ(0, outer->GetFirstIndex());
    EXPECT_EQ(1, outer->GetLastIndex());
    EXPECT_TRUE(outer->HasFlag(CQZ_VFrame::kLastFragment));
}

// The rest of a box with hidden overflow is cut off: it is not laid out on a later page.
TEST(BoxLayout, HiddenOverflowKeepsWhatFitsAndClosesTheBox)
{
    // Two children take 80 of the 100 points and a third would reach 120, so it is dropped. The
    // page has 400 points, so only the inner box's own height can cause the cut.
    CQZ_TestBoxPage page({Block(L"100pt", {{L"overflow", L"hidden"}}, {Block(L"40pt"), Block(L"40pt"), Block(L"40pt")}), Block(L"10pt")},
           400);
    ASSERT_EQ(2, page.mBox->GetChildCount()) << "the box after the cut one follows on the same page";
    CQZ_VFrame_S_Box* cut = page.ChildBox(0);
    EXPECT_EQ(2, cut->GetChildCount());
    EXPECT_TRUE(cut->HasFlag(CQZ_VFrame::kValid));
    EXPECT_TRUE(cut->HasFlag(CQZ_VFrame::kLastFragment));
    // The overflow flag records that something was cut, while the two flags above show that the
    // box still counts as finished.
    EXPECT_TRUE(cut->HasFlag(CQZ_VFrame::kOverflowing));
    EXPECT_FALSE(page.IsFull());
    EXPECT_TRUE(page.mContext.HasStateFlag(CQZ_VFrameContext_S_Layout::kEndOfContent));
}

// The three blocks need 30 + 30 + 50 = 110 points of 100, so the last one fails in every case.
// Without a keep the first two stay. A keep on either side of the break takes the middle block
// along, so one stays and the next page resumes at index 1.
TEST(BoxLayout, KeepWithNextMovesTheKeptBlockWithTheFailingOne)
{
    struct Case
    {
        const char* mName;
        CQZ_TestDeclarations mKept;
        CQZ_TestDeclarations mFailing;
        int32_t mStay;
    } cases[] = {
        {"no keep", {}, {}, 2},
        {"keep with-next", {{L"keep", L"with-next"}}, {}, 1},
        {"keep with-previous on the failing block", {}, {{L"keep", L"with-previous"}}, 1},
        {"page-break-after avoid", {{L"page-break-after", L"avoid"}}, {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        // The kept block gets its height from a child, so giving it back also has to undo a nested
        // box that was already laid out.
        CQZ_Content* kept = QZ_TestBlock(kTypeDiv, {Block(L"30pt")});
        if (c.mKept.size())
            QZ_Styled(kept, c.mKept);
        CQZ_Content* failing = Block(L"50pt");
        if (c.mFailing.size())
            QZ_Styled(failing, c.mFailing);
        CQZ_TestBoxPage page({Block(L"30pt"), kept, failing}, 100);
        EXPECT_EQ(c.mStay, page.mBox->GetChildCount());
        EXPECT_TRUE(page.IsFull());
        // The count and the cursor must agree: a block taken off this page but not resumed at
        // would be lost.
        EXPECT_EQ(c.mStay, page.ResumeIndex());
    }
}

// The kept paragraph's one line fits; the next paragraph's first line does not.
TEST(BoxLayout, KeepWithNextMovesAOneLineParagraphWithTheFailingOne)
{
    // The first block leaves 20 of the 50 points. The run without the keep shows that the kept
    // paragraph fits by itself, so in the other run only the keep can move it.
    for (bool keep : {false, true}) {
        SCOPED_TRACE(keep);
        CQZ_Content* kept = QZ_TestParagraph(L"kept");
        if (keep)
            QZ_Styled(kept, {{L"keep", L"with-next"}});
        CQZ_TestBoxPage page({Block(L"30pt"), kept, QZ_TestParagraph(L"failing")}, 50);
        const int32_t stay = keep ? 1 : 2;
        EXPECT_EQ(stay, page.mBox->GetChildCount());
        EXPECT_TRUE(page.IsFull());
        EXPECT_EQ(stay, page.ResumeIndex());
    }
}

// The two blocks need 20 of 400 points, so only the requested break can end the page. At flow
// level 1 the second block is held back and the name is passed on. At levels 2 and 3 both blocks
// stay, no break is requested and the name stays empty.
TEST(BoxLayout, PageBreakAfterMovesOnWithTheNextPageNameOnlyInTheBody)
{
    for (int32_t flow : {1, 2, 3}) {
        SCOPED_TRACE(flow);
        CQZ_TestBoxPage page({Block(L"10pt", {{L"page-break-after", L"always"}, {L"next-page", L"wide"}}), Block(L"10pt")}, 400, flow);
        const bool body = flow == 1;
        EXPECT_EQ(body ? 1 : 2, page.mBox->GetChildCount());
        EXPECT_EQ(body, page.mContext.HasFlowFlag(CQZ_VFrameContext_S_Layout::kPageBreakRequested));
        EXPECT_STREQ(body ? L"wide" : L"", page.mPass.mNextPageName.GetText());
    }
}

// The child leaves 100 - 41 = 59 points free. Bottom alignment moves it by all of them, top by
// none, and center by half, where 29.5 comes out as 30.
TEST(BoxLayout, ContentAlignmentMovesTheChildrenDown)
{
    struct Case
    {
        const wchar_t* mAlign;
        float mY;
    } cases[] = {{L"center", 30}, {L"bottom", 59}, {L"top", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mAlign);
        CQZ_TestBoxPage page({Block(L"100pt", {{L"content-align", c.mAlign}}, {Block(L"41pt")})}, 400);
        CQZ_VFrame_S_Box* cell = page.ChildBox(0);
        ASSERT_EQ(1, cell->GetChildCount());
        EXPECT_FLOAT_EQ(c.mY, cell->GetChild(0)->GetRect().GetY());
        EXPECT_FLOAT_EQ(c.mY, cell->GetAlignOffset());
        // Alignment moves the children inside the box and must not change the box's own height.
        EXPECT_FLOAT_EQ(100, cell->GetContentRect().GetHeight());
    }
}

// The argument is the number of children to take off the end. Taking both would empty the box, so
// the call returns false and leaves the children as they were. Taking one succeeds and moves the
// cursor back to index 1, so that child is laid out next.
TEST(BoxLayout, TruncatingEveryChildIsRefused)
{
    CQZ_TestBoxPage page({Block(L"10pt"), Block(L"10pt")}, 100);
    ASSERT_EQ(2, page.mBox->GetChildCount());
    CQZ_VFrame* first = page.mBox->GetChild(0);
    EXPECT_FALSE(page.mBox->TruncateChildren(2, page.mPass));
    ASSERT_EQ(2, page.mBox->GetChildCount());
    // Comparing the pointer shows that the first frame itself is still there, not one rebuilt in
    // its place.
    EXPECT_EQ(first, page.mBox->GetChild(0));
    EXPECT_TRUE(page.mBox->TruncateChildren(1, page.mPass));
    EXPECT_EQ(1, page.mBox->GetChildCount());
    EXPECT_EQ(1, page.ResumeIndex());
}
