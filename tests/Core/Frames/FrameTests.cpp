// Tests of the frame base class: the factory, construction flags, the tree walks, the conversions and the tree dump.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "QZ_Content.h"
#include "QZ_Content_S_Block.h"
#include "QZ_Content_S_Paragraph.h"
#include "QZ_IntArray.h"
#include "QZ_VFrameDump.h"
#include "QZ_VFrame_S_Anchor.h"
#include "QZ_VFrame_S_Box_S_Block.h"
#include "QZ_VFrame_S_Box_S_Page.h"
#include "QZ_VFrame_S_Box_S_PageFrame.h"
#include "QZ_VFrame_S_Element_S_Image.h"
#include "QZ_VFrame_S_Text.h"
#include "QZ_VLine.h"
#include "ContentTestTree.h"
#include "TestDump.h"
#include "TestExport.h"
#include "TestSupport.h"

namespace {

// The dump line of a frame alone, without its line end.
std::wstring DumpOf(const CQZ_VFrame& frame)
{
    // The whole tree below the frame is dumped, so a frame with no children gives the single line
    // the callers match against. The trailing line end is cut by keeping everything up to the last
    // character that is neither CR nor LF. If there is no such character, find_last_not_of gives
    // npos, npos + 1 wraps to 0, and the result is an empty string.
    CQZ_TestExportContext out;
    QZ_DumpFrameTree(frame, out);
    std::wstring line = out.GetText().GetText();
    return line.substr(0, line.find_last_not_of(L"\r\n") + 1);
}

// Sets the outer rectangle and a content rectangle inset by the same offset on both sides, then
// hands the frame back so that a new expression can be wrapped in the call. The page of the test
// tree is 612 x 792 with offset 36, so its content is 612 - 72 = 540 by 792 - 72 = 720, which is
// the size given to the page frame.
template <typename T>
T* Placed(T* frame, float x, float y, float width, float height, float offsetX = 0, float offsetY = 0)
{
    frame->SetRect(CQZ_Rect(x, y, width, height));
    frame->SetContentRect(CQZ_Rect(offsetX, offsetY, width - 2 * offsetX, height - 2 * offsetY));
    return frame;
}

// A page at (7.5, 7.5) with content offset (36, 36); its page frame at 0; a block at (10, 20)
// with offset (2, 3); a text frame at (5, 6) with offset (1, 1); a line at (4, 8) in the text
// frame holding an image frame at (3, 2) with offset (1, 1).
struct CQZ_TestPageTree
{
    // The positions and offsets are small and mostly different from one another, so a conversion
    // that skips a level or counts one twice ends at a different sum. Frames are joined from the
    // top down: page, page frame, block, text.
    CQZ_TestPageTree()
    {
        page.reset(Placed(new CQZ_VFrame_S_Box_S_Page, 7.5f, 7.5f, 612, 792, 36, 36));
        pageFrame = Placed(new CQZ_VFrame_S_Box_S_PageFrame, 0, 0, 540, 720);
        block = Placed(new CQZ_VFrame_S_Box_S_Block, 10, 20, 300, 200, 2, 3);
        text = Placed(new CQZ_VFrame_S_Text, 5, 6, 200, 100, 1, 1);
        page->AppendChild(pageFrame);
        pageFrame->AppendChild(block);
        block->AppendChild(text);
        // The line gets its text frame in the constructor and is also added to that frame's list
        // of lines. The image is tied to the line by SetInlineOwner and not by AppendChild, so it
        // stands in no child list. The walk test relies on this difference.
        line = new CQZ_VLine(text);
        line->SetPosition(4, 8);
        text->GetLines().Add(line);
        image = Placed(new CQZ_VFrame_S_Element_S_Image, 3, 2, 20, 10, 1, 1);
        image->SetInlineOwner(line);
        inLine.reset(image);
    }

    // The page and the image are held by unique_ptr; the other pointers are plain handles into the
    // tree, with no delete of their own here. They are valid only while this object lives.
    std::unique_ptr<CQZ_VFrame_S_Box_S_Page> page;
    CQZ_VFrame_S_Box_S_PageFrame* pageFrame;
    CQZ_VFrame_S_Box_S_Block* block;
    CQZ_VFrame_S_Text* text;
    CQZ_VLine* line;
    CQZ_VFrame_S_Element_S_Image* image;
    // Declared last and therefore destroyed first, so the image goes while the line it names as
    // inline owner and the frames above it still exist.
    std::unique_ptr<CQZ_VFrame> inLine; // a line owns its object frames through its runs, which come later
};

} // namespace

TEST(FrameFactory, EveryKindBuildsItsClassOrNothing)
{
    // One row for a kind that Create must build, with the answer expected from each class
    // question. Kinds that have no row must give null, so a kind added to the factory within the
    // swept range needs a row here as well.
    struct Row
    {
        int32_t mKind;
        bool mBox, mText, mElement, mPage, mPageFrame, mContentFrame;
    };
    // The columns follow the order of the fields: box, text, element, page, page frame, content
    // frame. Kinds 2 and 3 are the boxes that do not count as content frames. Kind 40 is the
    // reverse case: a content frame that is neither box, text nor element.
    const Row built[] = {
        {1, false, true, false, false, false, true},   {2, true, false, false, false, true, false},
        {3, true, false, false, true, false, false},   {4, true, false, false, false, false, true},
        {5, true, false, false, false, false, true},   {6, true, false, false, false, false, true},
        {7, true, false, false, false, false, true},   {8, true, false, false, false, false, true},
        {9, true, false, false, false, false, true},   {13, false, false, true, false, false, true},
        {14, false, false, true, false, false, true},  {15, false, false, true, false, false, true},
        {16, false, false, true, false, false, true},  {17, false, false, true, false, false, true},
        {18, false, false, true, false, false, true},  {19, false, false, true, false, false, true},
        {20, false, false, true, false, false, true},  {23, false, false, true, false, false, true},
        {40, false, false, false, false, false, true},
    };
    // Collects the kinds handled by the table, so that the sweep at the end can skip them and
    // expect null for the rest.
    std::set<int32_t> builtKinds;
    for (const Row& row : built) {
        SCOPED_TRACE(row.mKind);
        builtKinds.insert(row.mKind);
        std::unique_ptr<CQZ_VFrame> frame(CQZ_VFrame::Create(row.mKind));
        // An assertion and not an expectation, because the lines below dereference the frame.
        ASSERT_NE(nullptr, frame);
        EXPECT_EQ(row.mKind, frame->GetKind());
        EXPECT_EQ(row.mBox, frame->IsBox());
        EXPECT_EQ(row.mText, frame->IsText());
        EXPECT_EQ(row.mElement, frame->IsElement());
        EXPECT_EQ(row.mPage, frame->IsPage());
        EXPECT_EQ(row.mPageFrame, frame->IsPageFrame());
        EXPECT_EQ(row.mContentFrame, frame->IsContentFrame());
        // HasContent has no column of its own: it is expected exactly for text and element frames.
        // Kind 40 therefore has to answer false here although it is a content frame.
        EXPECT_EQ(row.mText || row.mElement, frame->HasContent());
    }
    // These values lie outside the 0 to 45 sweep below and have to be asked for separately: one
    // negative, two far above the highest kind built.
    for (int32_t kind : {-1, 255, 1000}) {
        builtKinds.insert(kind);
        EXPECT_EQ(nullptr, CQZ_VFrame::Create(kind)) << kind;
    }
    // Covers the gaps between the rows, such as 0, 10 to 12, 21, 22 and 24 to 39, and a few kinds
    // past the last one built, 41 to 45.
    for (int32_t kind = 0; kind <= 45; ++kind) {
        if (!builtKinds.count(kind)) {
            EXPECT_EQ(nullptr, CQZ_VFrame::Create(kind)) << kind;
        }
    }

    // These two are constructed directly and not through Create. The plain box reports the kind
    // "none" and still answers IsBox, so being a box does not follow from having a kind.
    CQZ_VFrame_S_Anchor glyph;
    EXPECT_EQ(kFrameKindAnchorGlyph, glyph.GetKind());
    EXPECT_FALSE(glyph.IsContentFrame());
    CQZ_VFrame_S_Box box;
    EXPECT_EQ(kFrameKindNone, box.GetKind());
    EXPECT_TRUE(box.IsBox());
    EXPECT_FALSE(box.HasContent());
}

TEST(FrameFactory, FramesStartWithTheFlagsOfTheirClass)
{
    // The flags are compared as the names the dump prints, which tests the constructors and the
    // dump's naming and order of flags together. Changing either one changes the strings expected
    // here.
    struct Case
    {
        int32_t mKind; // -1: the base class
        const wchar_t* mFlags;
    } cases[] = {
        {-1, L"flags=styled"},
        {kFrameKindText, L"flags=styled"},
        {kFrameKindBlockBox, L"flags=styled,movable"},
        {kFrameKindTable, L"flags=styled,movable"},
        {kFrameKindLabel, L"flags=firstFragment,lastFragment,styled,movable"},
        {kFrameKindImage, L"flags=firstFragment,lastFragment,styled,movable,isImage"},
        {kFrameKindSelectionList, L"flags=firstFragment,lastFragment,styled,movable,pointerTarget,receivesClick"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mKind);
        // A negative kind cannot go through Create, which answers null for -1, so the base class
        // is constructed directly.
        std::unique_ptr<CQZ_VFrame> frame(c.mKind < 0 ? new CQZ_VFrame : CQZ_VFrame::Create(c.mKind));
        std::wstring line = DumpOf(*frame);
        std::wstring flags(c.mFlags);
        // The line must end with the expected text. Since that text begins with "flags=", an
        // additional flag before, between or after the listed ones makes the match fail. The size
        // is compared first because the subtraction would wrap on a line shorter than the flags.
        EXPECT_TRUE(line.size() > flags.size() && line.substr(line.size() - flags.size()) == flags)
            << QZ_TestNarrow(line.c_str());
        // The index range and both rectangles must be zero and stand directly before the flags, so
        // a field added to the dump between them breaks this match too.
        EXPECT_NE(std::wstring::npos, line.find(L" index=0..0 rect=0,0,0,0 content=0,0,0,0 flags="))
            << QZ_TestNarrow(line.c_str());
        EXPECT_EQ(nullptr, frame->GetParent());
        EXPECT_EQ(nullptr, frame->GetContent());
    }
}

TEST(Frame, SetContentCopiesThePathAndNullEmptiesIt)
{
    std::unique_ptr<CQZ_Content_S_Block> body(static_cast<CQZ_Content_S_Block*>(QZ_CreateContent(kTypeBody)));
    // The second of two paragraphs is used so that its index is 1. With a single paragraph the
    // index would be 0, which could not be told from an entry that was merely cleared.
    auto* paragraph = static_cast<CQZ_Content_S_Paragraph*>(QZ_CreateContent(kTypeParagraph));
    body->AppendChild(static_cast<CQZ_Content_S_Paragraph*>(QZ_CreateContent(kTypeParagraph)));
    body->AppendChild(paragraph);
    // The children are renumbered before the frame is given its content, so that the path is taken
    // from indexes that are already right.
    body->RenumberChildren();
    CQZ_VFrame_S_Text frame;
    frame.SetContent(paragraph);
    EXPECT_EQ(paragraph, frame.GetContent());
    ASSERT_EQ(2, frame.GetContentPath().GetSize());
    EXPECT_EQ(1, frame.GetContentPath()[1]);
    // Null is a valid argument: it detaches the frame from its content, and the path must become
    // empty and not keep its two old entries.
    frame.SetContent(nullptr);
    EXPECT_EQ(0, frame.GetContentPath().GetSize());
}

// Layouts run on threads of their own, which end. A path kept per thread for SetContent was freed at
// thread exit from storage the C runtime had given back already, and it handed the heap's own
// bookkeeping to the small-block pool as a free block: the next paths were written over it.
TEST(Frame, FramesGivenContentOnThreadsThatEndLeaveTheHeapSound)
{
    // The paragraph lies two levels below the body, so the path each thread stores has several
    // entries.
    std::unique_ptr<CQZ_Content> body(QZ_TestBlock(kTypeBody, {QZ_TestBlock(kTypeDiv, {QZ_TestParagraph(L"a")})}));
    CQZ_Content* paragraph = QZ_TestAt(*body, {0, 0});
    // Each round starts a thread, gives one frame its content there and joins before the next
    // round. The frame dies inside the thread and the thread's own storage goes at its end, so
    // whatever SetContent kept per thread is released four times before the check begins. The join
    // also keeps the captured paragraph pointer valid.
    for (int round = 0; round < 4; ++round) {
        std::thread layout([paragraph] {
            CQZ_VFrame_S_Text frame;
            frame.SetContent(paragraph);
        });
        layout.join();
    }
    // Allocates many small arrays after the threads have ended, so that a block wrongly returned
    // to the pool would be given out again here. The values tell the arrays apart: array 5 holds
    // 50, 51 and 52, and with fewer than ten entries each no two arrays share a number.
    std::vector<CQZ_IntArray> paths(64);
    for (size_t i = 0; i < paths.size(); ++i)
        for (int32_t depth = 0; depth < 3; ++depth)
            paths[i].Append(static_cast<int32_t>(i) * 10 + depth);
    // Checked in a second loop, after all the arrays are filled, so that an array overwritten by a
    // later one is noticed. Checking each one straight after filling it would miss that.
    for (size_t i = 0; i < paths.size(); ++i) {
        ASSERT_EQ(3, paths[i].GetSize());
        EXPECT_EQ(static_cast<int32_t>(i) * 10, paths[i][0]);
        EXPECT_EQ(static_cast<int32_t>(i) * 10 + 2, paths[i][2]);
    }
}

TEST(Frame, WalksPassThroughALineToItsTextFrameWhereTheyShould)
{
    CQZ_TestPageTree tree;
    // The image has a parent but no index in it, because it hangs in a line and not in the text
    // frame's child list. The page also answers -1, there because it has no parent at all. An
    // index of -1 therefore does not prove that a frame is a root.
    EXPECT_EQ(-1, tree.image->GetIndexInParent());
    EXPECT_EQ(tree.text, tree.image->GetParent());
    EXPECT_EQ(tree.line, tree.image->GetLine());
    EXPECT_EQ(tree.page.get(), tree.image->GetPage());
    EXPECT_EQ(0, tree.text->GetIndexInParent());
    EXPECT_EQ(-1, tree.page->GetIndexInParent());
    EXPECT_EQ(tree.page.get(), tree.page->GetPage());

    // Not every upward walk goes through a line. GetParent and GetPage do, while IsDescendantOf
    // and MarkAncestors end at the image, so marking from the image leaves its text frame
    // unmarked.
    EXPECT_TRUE(tree.text->IsDescendantOf(tree.page.get()));
    EXPECT_FALSE(tree.image->IsDescendantOf(tree.text)) << "the walk stops at a frame inside a line";
    tree.image->MarkAncestors(true);
    EXPECT_FALSE(tree.text->HasFlag(CQZ_VFrame::kHoldsFloats));
    // Marking from the text frame reaches the page. Clearing then starts at the page frame, which
    // changes the page above it but leaves the mark on the text frame below: the walk goes upwards
    // and does not touch descendants.
    tree.text->MarkAncestors(true);
    EXPECT_TRUE(tree.page->HasFlag(CQZ_VFrame::kHoldsFloats));
    tree.pageFrame->MarkAncestors(false);
    EXPECT_FALSE(tree.page->HasFlag(CQZ_VFrame::kHoldsFloats));
    EXPECT_TRUE(tree.text->HasFlag(CQZ_VFrame::kHoldsFloats));

    // FindForElement does pass through the line: asked of the image, it finds the text frame that
    // holds the paragraph. Taking the styled flag from that frame leaves no other frame that could
    // answer.
    std::unique_ptr<CQZ_Content> paragraph(QZ_CreateContent(kTypeParagraph));
    tree.text->SetContent(paragraph.get());
    EXPECT_EQ(tree.text, tree.image->FindForElement(paragraph.get()));
    tree.text->SetFlag(CQZ_VFrame::kStyled, false);
    EXPECT_EQ(nullptr, tree.image->FindForElement(paragraph.get())) << "only a styled frame answers";

    // The answer depends on the flags of the image and of its ancestors. In normal flow it is the
    // text frame. Once the image is absolute the text frame and the block are passed over and the
    // page frame answers, until the block is made relative and, being nearer, takes its place.
    EXPECT_EQ(tree.text, tree.image->GetContainingBlock());
    tree.image->SetFlag(CQZ_VFrame::kAbsolute, true);
    EXPECT_EQ(tree.pageFrame, tree.image->GetContainingBlock());
    tree.block->SetFlag(CQZ_VFrame::kRelative, true);
    EXPECT_EQ(tree.block, tree.image->GetContainingBlock());
}

TEST(Frame, TheAnchorGlyphIsMadeOnlyWhenAskedFor)
{
    CQZ_VFrame_S_Element_S_Image frame;
    // Both getters must answer null without creating anything, which the repeated call checks.
    // Code that only reads can use them without giving the frame a glyph; GetOrCreateAnchorGlyph
    // makes it once and then returns the same pointer.
    EXPECT_EQ(nullptr, frame.GetAnchorGlyph());
    EXPECT_EQ(nullptr, frame.GetPrefixFrame());
    EXPECT_EQ(nullptr, frame.GetAnchorGlyph()) << "reading made nothing";
    CQZ_VFrame_S_Anchor* glyph = frame.GetOrCreateAnchorGlyph();
    ASSERT_NE(nullptr, glyph);
    EXPECT_EQ(glyph, frame.GetOrCreateAnchorGlyph());
    EXPECT_EQ(glyph, frame.GetAnchorGlyph());
}

// The previous rectangle is the old place an update redraws: it must come back exactly as set, and stay so
// while the frame's rectangle moves or grows afterwards. Most frames keep it without an auxiliary record.
TEST(Frame, ThePreviousRectangleComesBackExactlyWhileTheRectangleChanges)
{
    // Fractions such as 10.3 and 20.7 have no exact float value, so a previous rectangle rebuilt
    // by careless arithmetic would differ in its last bits. The negative inset grows the rectangle
    // by a point on every side.
    const CQZ_Rect rect(10.3f, 20.7f, 100.25f, 14.4f);
    CQZ_Rect oneOut = rect;
    oneOut.Inset(-1.0f);
    // Moved up by a point and made a point taller, so that the bottom edge stays where it was
    // before the rounding: 20.7 + 14.4 and 19.7 + 15.4 are both 35.1.
    CQZ_Rect roundedOut(rect.GetX(), rect.GetY() - 1.0f, rect.GetWidth(), rect.GetHeight() + 1.0f);
    roundedOut.RoundOut();
    const CQZ_Rect far(10.0f, 20.0f, 288.0f, 15.0f);
    // The last field tells whether the frame is expected to need an auxiliary record. The box
    // reaches past its rectangle by 1 on the left, 1.25 at the top, 1 on the right and 1.75 at the
    // bottom and needs none. The cell's content reaches 4.6 past the right edge, 54.75 against
    // 50.15, and needs one.
    const struct
    {
        const char* name;
        CQZ_Rect rect;
        CQZ_Rect previous;
        bool record;
    } cases[] = {
        {"empty", rect, CQZ_Rect(), false},
        {"the rectangle itself", rect, rect, false},
        {"one point out", rect, oneOut, false},
        {"rounded out", rect, roundedOut, false},
        {"negative and one point out", CQZ_Rect(-7.5f, -3.25f, 4.0f, 2.0f), CQZ_Rect(-8.5f, -4.25f, 6.0f, 4.0f), false},
        {"a line wider than the frame", rect, far, true},
        {"a box joining its children's", CQZ_Rect(0.0f, 107.25f, 537.0f, 28.25f), CQZ_Rect(-1.0f, 106.0f, 539.0f, 31.25f),
         false},
        {"a cell's content a fraction beyond", CQZ_Rect(0.0f, 0.0f, 50.15f, 14.25f), CQZ_Rect(-1.0f, -1.0f, 55.75f, 17.0f),
         true},
        {"before a frame placed at all", CQZ_Rect(), CQZ_Rect(3.0f, 4.0f, 5.0f, 6.0f), false},
    };
    // The changes are applied one after another to the same frame and are not undone, so each
    // starts from the rectangle the one before left. The lambdas capture nothing, which lets them
    // convert to the plain function pointer. The last one sets a relative offset, to see that the
    // previous rectangle survives a change that is not to the rectangle.
    const struct
    {
        const char* name;
        void (*change)(CQZ_VFrame&);
    } changes[] = {
        {"set", [](CQZ_VFrame& frame) { frame.SetRect(CQZ_Rect(0.5f, 1.5f, 30.0f, 40.0f)); }},
        {"placed", [](CQZ_VFrame& frame) { frame.SetPosition(frame.GetRect().GetX(), frame.GetRect().GetY() + 12.0f); }},
        {"moved", [](CQZ_VFrame& frame) { frame.MoveBy(-3.0f, 0.25f); }},
        {"given a record", [](CQZ_VFrame& frame) { frame.SetRelativeOffset(CQZ_Point(2.0f, 3.0f)); }},
    };
    // Compares with EXPECT_EQ and not EXPECT_FLOAT_EQ, because the value has to be the same to the
    // last bit; a tolerance would hide a rounding error.
    auto expectExactly = [](const CQZ_Rect& expected, const CQZ_Rect& actual) {
        EXPECT_EQ(expected.GetX(), actual.GetX());
        EXPECT_EQ(expected.GetY(), actual.GetY());
        EXPECT_EQ(expected.GetWidth(), actual.GetWidth());
        EXPECT_EQ(expected.GetHeight(), actual.GetHeight());
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // A new frame for each case, so that a record made in one case cannot satisfy or spoil the
        // check in the next. The rectangle is set before the previous one, as the need for a
        // record depends on how the two compare.
        CQZ_VFrame_S_Text frame;
        frame.SetRect(test.rect);
        frame.SetPreviousRect(test.previous);
        expectExactly(test.previous, frame.GetPreviousRect());
        EXPECT_EQ(test.record, frame.HasAuxiliary());
        for (const auto& change : changes) {
            SCOPED_TRACE(change.name);
            change.change(frame);
            expectExactly(test.previous, frame.GetPreviousRect());
        }
    }
}

// A record that keeps more than the previous rectangle stays when the rectangle needs none; one that kept only
// the rectangle goes.
TEST(Frame, ARecordGoesOnlyWhenItKeptNothingButThePreviousRectangle)
{
    // The second rectangle has the same corner but ends at 298 where the first ends at 110, too
    // far out to be kept without a record.
    const CQZ_Rect rect(10.0f, 20.0f, 100.0f, 14.0f);
    const CQZ_Rect far(10.0f, 20.0f, 288.0f, 15.0f);
    CQZ_VFrame_S_Text kept;
    kept.SetRect(rect);
    kept.SetPreviousRect(far);
    // Without this assertion the check below would also pass on a frame that had never made a
    // record.
    ASSERT_TRUE(kept.HasAuxiliary());
    kept.SetPreviousRect(rect);
    EXPECT_FALSE(kept.HasAuxiliary()) << "nothing else to keep";
    EXPECT_TRUE(kept.GetPreviousRect().Equals(rect));

    // The same two steps on a frame whose record also holds a glyph and a minimum size. The glyph
    // must come back as the same pointer, which shows that it was kept and not made again.
    CQZ_VFrame_S_Element_S_Image shared;
    shared.SetRect(rect);
    CQZ_VFrame_S_Anchor* glyph = shared.GetOrCreateAnchorGlyph();
    shared.SetMinimumSize(CQZ_Point(5.0f, 6.0f));
    shared.SetPreviousRect(far);
    shared.SetPreviousRect(rect);
    ASSERT_TRUE(shared.HasAuxiliary());
    EXPECT_EQ(glyph, shared.GetAnchorGlyph());
    EXPECT_TRUE(shared.GetMinimumSize().Equals(CQZ_Point(5.0f, 6.0f)));
    EXPECT_TRUE(shared.GetPreviousRect().Equals(rect));
}

// What a text frame keeps beyond its own fields (an index range past 16 bits, a content offset, a preferred width
// other than its available content width) comes back exactly, stays while the previous rectangle would let a
// record go, and leaves no record once the frame no longer needs one.
TEST(Frame, WhatATextFrameKeepsBeyondItsFieldsComesBackAndOutlivesThePreviousRectangle)
{
    const CQZ_Rect rect(10.0f, 20.0f, 100.0f, 14.0f);
    const CQZ_Rect far(10.0f, 20.0f, 288.0f, 15.0f);
    // The preferred width of 100 equals the available content width set below and by itself asks
    // for no record, so the range or the offset is the cause in the first five cases. 32768 is one
    // more than a signed 16-bit number holds. INT16_MIN would fit in 16 bits, yet as a first index
    // it is still expected to take a record.
    const struct
    {
        const char* name;
        int32_t first;
        int32_t last;
        CQZ_Point offset;
        float preferredWidth;
    } cases[] = {
        {"a range past 16 bits", 40000, 70000, CQZ_Point(), 100.0f},
        {"a last index one past 16 bits", 0, 32768, CQZ_Point(), 100.0f},
        {"the least 16-bit first index", INT16_MIN, 3, CQZ_Point(), 100.0f},
        {"a negative range far down", -70000, -1, CQZ_Point(), 100.0f},
        {"a content offset", 0, 5, CQZ_Point(3.5f, 14.0f), 100.0f},
        {"a preferred width short of the available width", 0, 5, CQZ_Point(), 60.25f},
        {"everything at once", 33000, 90000, CQZ_Point(0.0f, 7.0f), 0.5f},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        CQZ_VFrame_S_Text frame;
        frame.SetRect(rect);
        frame.SetAvailableContentSize(CQZ_Point(100.0f, 500.0f));
        frame.SetIndexRange(test.first, test.last);
        frame.SetContentRect(CQZ_Rect(test.offset.GetX(), test.offset.GetY(), 90.0f, 12.0f));
        frame.SetPreferredContentSize(CQZ_Point(test.preferredWidth, 0.0f));
        // Captures by reference and runs twice, once after the values are set and once after the
        // previous rectangle has been changed and changed back.
        auto expectKept = [&] {
            EXPECT_EQ(test.first, frame.GetFirstIndex());
            EXPECT_EQ(test.last, frame.GetLastIndex());
            EXPECT_TRUE(frame.GetContentRect().Equals(CQZ_Rect(test.offset.GetX(), test.offset.GetY(), 90.0f, 12.0f)));
            EXPECT_EQ(test.preferredWidth, frame.GetPreferredContentSize().GetX());
        };
        expectKept();
        // The far rectangle needs a record and the frame's own does not, so the second call is the
        // moment when a record holding nothing else would be dropped. Here it has to stay.
        frame.SetPreviousRect(far);
        frame.SetPreviousRect(rect);
        expectKept();
        EXPECT_TRUE(frame.HasAuxiliary());

        // Brings every value back to what the frame's own fields can hold: a small range, no
        // content offset, and a preferred width equal to the available 100. Setting the previous
        // rectangle follows as the last step, and the record is expected to be gone after it.
        frame.SetIndexRange(2, 9);
        frame.SetContentRect(CQZ_Rect(0.0f, 0.0f, 90.0f, 12.0f));
        frame.SetPreferredContentSize(CQZ_Point(100.0f, 0.0f));
        frame.SetPreviousRect(rect);
        EXPECT_EQ(2, frame.GetFirstIndex());
        EXPECT_EQ(9, frame.GetLastIndex());
        EXPECT_EQ(100.0f, frame.GetPreferredContentSize().GetX());
        EXPECT_FALSE(frame.HasAuxiliary()) << "nothing left to keep";
    }
}

// A text frame's preferred width is most often its available content width; it stays as it was set when the
// available content width changes afterwards, as every frame's does.
TEST(Frame, APreferredWidthStaysWhenTheAvailableContentWidthChanges)
{
    // The third case is the one that catches a shortcut: the preferred width of 200 was set apart
    // from the available 300, and then the available width becomes 200 as well. If the frame took
    // the equal numbers to mean "same as available", going back to 300 would wrongly turn the
    // preferred width into 300.
    const struct
    {
        const char* name;
        float available;
        CQZ_Point preferred;
        float availableAfter;
    } cases[] = {
        {"set to the available width, which then narrows", 300.0f, CQZ_Point(300.0f, 0.0f), 200.0f},
        {"set to the available width, which then widens", 300.0f, CQZ_Point(300.0f, 0.0f), 450.5f},
        {"set apart, and the available width comes to it", 300.0f, CQZ_Point(200.0f, 0.0f), 200.0f},
        {"none, while the available width is none", 0.0f, CQZ_Point(), 120.0f},
        {"with a preferred height", 300.0f, CQZ_Point(300.0f, 40.0f), 250.0f},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        CQZ_VFrame_S_Text text;
        CQZ_VFrame_S_Box_S_Block block;
        // The same steps run on a text frame and on a block, since both must behave alike however
        // they store the width. The casts give the two pointers the one type that the braced list
        // needs.
        for (CQZ_VFrame* frame : {static_cast<CQZ_VFrame*>(&text), static_cast<CQZ_VFrame*>(&block)}) {
            SCOPED_TRACE(frame->IsText() ? "text frame" : "box");
            // In the first case the available width goes 300, 200, 300 while the preferred width
            // must read 300 after each change. The order matters: the preferred size is set while
            // the first available width is in force.
            frame->SetAvailableContentSize(CQZ_Point(test.available, 600.0f));
            frame->SetPreferredContentSize(test.preferred);
            frame->SetAvailableContentSize(CQZ_Point(test.availableAfter, 600.0f));
            EXPECT_TRUE(frame->GetPreferredContentSize().Equals(test.preferred));
            frame->SetAvailableContentSize(CQZ_Point(test.available, 600.0f));
            EXPECT_TRUE(frame->GetPreferredContentSize().Equals(test.preferred));
        }
    }
}

TEST(Frame, ConversionsReachThePageAndTheDocumentAndComeBack)
{
    CQZ_TestPageTree tree;
    CQZ_Point point(0, 0);
    // Going up adds each frame's content offset and position. For x that is 1 + 5 for the text
    // frame, 2 + 10 for the block, 0 for the page frame and 36 + 7.5 for the page, 61.5 together.
    // For y it is 1 + 6 + 3 + 20 + 36 + 7.5 = 73.5.
    tree.text->ContentToDocument(point);
    EXPECT_FLOAT_EQ(61.5f, point.GetX());
    EXPECT_FLOAT_EQ(73.5f, point.GetY());
    point = CQZ_Point(0, 0);
    // Stops at the page's content, so the page's own 36 and 7.5 are left out: 6 + 12 = 18 and 7 +
    // 23 = 30. The conversion back has to take off the same amounts and end at the origin.
    tree.text->ContentToPageContent(point);
    EXPECT_FLOAT_EQ(18, point.GetX());
    EXPECT_FLOAT_EQ(30, point.GetY());
    tree.text->PageContentToContent(point);
    EXPECT_FLOAT_EQ(0, point.GetX());
    EXPECT_FLOAT_EQ(0, point.GetY());
    // Local coordinates count from the frame's corner and content coordinates from its content
    // offset. The local point (1, 1) is therefore the content origin, and it lands on the same
    // 61.5 as above.
    point = CQZ_Point(1, 1);
    tree.text->LocalToDocument(point);
    EXPECT_FLOAT_EQ(61.5f, point.GetX()) << "local coordinates lose the content offset first";

    // A round trip for two depths of the tree. The check in the middle makes sure that the
    // rectangle was moved at all; two conversions that did nothing would otherwise pass.
    for (CQZ_VFrame* frame : {static_cast<CQZ_VFrame*>(tree.text), static_cast<CQZ_VFrame*>(tree.block)}) {
        SCOPED_TRACE(frame->GetKind());
        CQZ_Rect rect(3, 4, 5, 6);
        frame->LocalToPage(rect);
        EXPECT_FALSE(rect.Equals(CQZ_Rect(3, 4, 5, 6)));
        frame->PageToLocal(rect);
        EXPECT_TRUE(rect.Equals(CQZ_Rect(3, 4, 5, 6)));
    }
    float x = 0;
    float y = 0;
    // The overload with separate x and y counts the text frame's content offset in: from (0, 0) it
    // gives 1 + 5 + 2 + 10 = 18 and 1 + 6 + 3 + 20 = 30, the same as ContentToPageContent.
    tree.text->LocalToPage(x, y);
    EXPECT_FLOAT_EQ(18, x) << "the page frame's own position is not added";
    EXPECT_FLOAT_EQ(30, y);

    // From the block's content down into the image in the line: text frame, line, then the image.
    point = CQZ_Point(100, 100);
    // Going down subtracts position and content offset at each level: 5 + 1 for the text frame, 4
    // for the line, which has no offset, and 3 + 1 for the image, leaving 86. For y, 100 - 7 - 8 -
    // 3 leaves 82. The line's position has to be counted although the line is not a frame.
    tree.image->AncestorToContent(point, tree.block);
    EXPECT_FLOAT_EQ(100 - 6 - 4 - 4, point.GetX());
    EXPECT_FLOAT_EQ(100 - 7 - 8 - 3, point.GetY());
}

TEST(FrameDump, AHandBuiltTreeDumpsAsItsFixture)
{
    // Declared before the tree and so destroyed after it, which keeps the content alive for as
    // long as the frames point at it.
    std::unique_ptr<CQZ_Content_S_Block> body(static_cast<CQZ_Content_S_Block*>(QZ_CreateContent(kTypeBody)));
    auto* paragraph = static_cast<CQZ_Content_S_Paragraph*>(QZ_CreateContent(kTypeParagraph));
    body->AppendChild(paragraph);
    body->RenumberChildren();

    CQZ_TestPageTree tree;
    tree.pageFrame->SetContent(body.get());
    tree.text->SetContent(paragraph);
    tree.text->SetIndexRange(0, 12);
    tree.text->SetFlag(CQZ_VFrame::kValid, true);
    tree.text->SetFlag(CQZ_VFrame::kLastFragment, true);
    // Values chosen for the way numbers are printed: an exact fraction, a tiny negative number and
    // a third, which has no finite decimal form. Only the outer rectangle is replaced; the content
    // rectangle stays as the tree set it.
    tree.block->SetRect(CQZ_Rect(10.125f, -0.0001f, 300.5f, 1.0f / 3.0f));
    tree.block->AppendChild(Placed(CQZ_VFrame::Create(kFrameKindPlaceholder), 0, 100, 0, 0));
    // The cell is added to the page beside the page frame, not inside the block, and carries two
    // flags not set elsewhere in this tree, so that the dump has to print them.
    CQZ_VFrame* cell = CQZ_VFrame::Create(kFrameKindTableCell);
    cell->SetFlag(CQZ_VFrame::kAbsolute, true);
    cell->SetFlag(CQZ_VFrame::kReceivesAllMoves, true);
    tree.page->AppendChild(cell);

    CQZ_TestExportContext out;
    QZ_DumpFrameTree(*tree.page, out);
    // The expected text is in the named fixture file. A change to the shared test tree, to the
    // steps above or to the format of the dump has to be matched there.
    QZ_DumpCase fixture = {"hand-built", L"", QZ_TestDataPath(L"dumps/layout/hand-built.expected")};
    QZ_ExpectDumpMatches(fixture, out.GetText());
}
