// Tests of what laid-out frames add to a style query, the controller's table-selection bits, and frame messages.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "QZ_Attribute.h"
#include "QZ_ColumnSpec.h"
#include "QZ_ContentSelection.h"
#include "QZ_Content_S_Paragraph.h"
#include "QZ_Misspelling.h"
#include "QZ_SpellingSession.h"
#include "QZ_VFrameContext_S_StyleQuery.h"
#include "QZ_VFrameMessage.h"
#include "QZ_VFrame_S_Box_S_PageFrame.h"
#include "QZ_VFrame_S_Text.h"
#include "QZ_VLine.h"
#include "PagedWalkFixture.h"
#include "TableLayoutSupport.h"
#include "TestFrameFinding.h"
#include "TestPaneLayout.h"
#include "TestSpellEngine.h"
#include "TestSupport.h"

namespace {

using Query = CQZ_VFrameContext_S_StyleQuery;

CQZ_Content* StyledParagraph(const wchar_t* text, CQZ_TestDeclarations style)
{
    return QZ_Styled(QZ_TestParagraph(text), style);
}

// A style query of a laid-out pane, filling one record.
class CQZ_TestStyleQuery
{
public:
    // The query keeps the address of this object's own record, so the two must stay together where
    // they were built. The target is set in the constructor body, when mRecord, declared after
    // mQuery, already exists.
    explicit CQZ_TestStyleQuery(CQZ_DocumentContext& documentContext) : mQuery(&documentContext)
    {
        mQuery.SetTarget(&mRecord);
    }

    Query mQuery;
    CQZ_VSelectionProperties mRecord;
};

} // namespace

// Runs the same three blocks through two queries, one without and one with the block option, so
// the difference between meeting an element and taking part in the record shows in the counters.
TEST(FrameStyleQuery, ParagraphsTakePartWithTheBlockOptionAndTheirFontSizesMix)
{
    // The odd size stands in the middle: 12, 14, 12. The last paragraph agrees with the first
    // again, which must not undo the mixed mark that the second one set.
    CQZ_TestPaneLayout test({StyledParagraph(L"a", {{L"font-size", L"12pt"}}),
                             StyledParagraph(L"b", {{L"font-size", L"14pt"}}),
                             StyledParagraph(L"c", {{L"font-size", L"12pt"}})},
                            0);
    // The control query has no option set. moElements still grows to 3 because it lists each
    // element met, while mTextCount and mElementCount stay 0 because they count only what took
    // part.
    CQZ_TestStyleQuery without(test.mDocumentContext);
    for (int32_t i = 0; i < 3; ++i)
        test.Block(i).QueryStyle(without.mQuery);
    EXPECT_EQ(0, without.mRecord.mTextCount) << "paragraphs without the block option give no style";
    EXPECT_EQ(3, without.mRecord.moElements.GetSize()) << "but their elements are met";
    EXPECT_EQ(0, without.mRecord.mElementCount);

    CQZ_TestStyleQuery query(test.mDocumentContext);
    query.mQuery.SetOption(Query::kBlocks, true);
    // The two offsets differ, so an exchange of the axes in the moved rectangle would show. They
    // are set before the blocks are queried because the rectangle is recorded during the query.
    query.mQuery.MoveOrigin(5.0f, 7.0f);
    for (int32_t i = 0; i < 3; ++i)
        test.Block(i).QueryStyle(query.mQuery);
    const CQZ_VSelectionProperties& record = query.mRecord;
    // The merged value keeps the first size it met, 12. The 14 only sets the mixed mark and does
    // not replace the value.
    EXPECT_EQ(12.0f, record.mEntries.mFontSize.mValue);
    EXPECT_TRUE(record.mEntries.mFontSize.IsMixed());
    EXPECT_EQ(3, record.mTextCount);
    EXPECT_EQ(3, record.mElementCount);
    EXPECT_EQ(3, record.mParagraphCount);
    EXPECT_EQ(3, record.moStyles.GetSize());
    // Each block overwrites the record's rectangle, so after the loop it belongs to block 2. The
    // size is not touched by the origin; only the position is moved.
    const CQZ_Rect& last = test.Block(2).GetRect();
    EXPECT_EQ(last.GetX() + 5.0f, record.mFrameRect.GetX()) << "the last frame's rectangle, moved by the origin";
    EXPECT_EQ(last.GetY() + 7.0f, record.mFrameRect.GetY());
    EXPECT_EQ(last.GetWidth(), record.mFrameRect.GetWidth());
    EXPECT_EQ(test.Block(2).GetContent(), record.moBlock);

    // Block 0 comes back after two others, so the repeat is recognised among all elements recorded
    // so far, not just by comparing with the last one.
    test.Block(0).QueryStyle(query.mQuery);
    EXPECT_EQ(3, record.mElementCount) << "geometry once per element";
}

TEST(FrameStyleQuery, TagEntriesAreAddedOncePerElementAndNotWhileInsideASelectedFrame)
{
    CQZ_TestPaneLayout test({QZ_TestParagraph(L"a"), QZ_TestParagraph(L"b")}, 0);
    CQZ_TestStyleQuery query(test.mDocumentContext);
    query.mQuery.SetSwitch(Query::kCollectTags, true);
    // The same frame is queried twice on purpose: the second call finds its element already listed
    // and must leave the count at 1.
    test.Block(0).QueryStyle(query.mQuery);
    test.Block(0).QueryStyle(query.mQuery);
    const CQZ_VTagList& tags = query.mRecord.mTagList;
    ASSERT_EQ(1, tags.GetCount());
    const CQZ_VTagListEntry& entry = *tags.GetAt(0);
    EXPECT_EQ(CQZ_VTagListEntry::kKindElement, entry.mKind);
    EXPECT_EQ(test.Block(0).GetContent(), entry.mElement);
    EXPECT_TRUE(entry.HasFlag(CQZ_VTagListEntry::kMadeByFrame));
    // The label is the element's tag name in capitals, so the expected text is made from a copy of
    // the name. The later check that the label is not empty keeps two empty strings from passing
    // as equal.
    CQZ_String upper = test.Block(0).GetContent()->GetTagName();
    upper.MakeUpper();
    EXPECT_TRUE(entry.mLabel == upper);
    EXPECT_FALSE(entry.mLabel.IsEmpty());
    // mCurrent is an index into the list; with one entry the only valid index is 0.
    EXPECT_EQ(0, tags.mCurrent);

    // The inside flag is set by hand here to put the query in the state a walk has while it is
    // below a selected frame. No range is needed for that.
    CQZ_ContentSelection selection;
    selection.SetFlag(CQZ_ContentSelection::kInside, true);
    query.mQuery.SetSelection(&selection);
    // Block 1 has no entry yet, so the unchanged count comes from the inside flag and not from the
    // rule of one entry per element.
    test.Block(1).QueryStyle(query.mQuery);
    EXPECT_EQ(1, tags.GetCount());
}

// The block option is set as well, so a paragraph would otherwise take part. The table option
// wins, and it acts so early that the paragraph is not even listed among the elements met.
TEST(FrameStyleQuery, InTableModeOnlyTablesTakePart)
{
    CQZ_TestPaneLayout test({QZ_TestParagraph(L"a")}, 0);
    CQZ_TestStyleQuery query(test.mDocumentContext);
    query.mQuery.SetOption(Query::kTablesOnly, true);
    query.mQuery.SetOption(Query::kBlocks, true);
    test.Block(0).QueryStyle(query.mQuery);
    EXPECT_EQ(0, query.mRecord.moElements.GetSize());
    EXPECT_EQ(0, query.mRecord.mTextCount);
}

TEST(FrameStyleQuery, ACellFrameFillsTheCellSlotsWithItsSpans)
{
    // The two spans differ, 2 columns and 3 rows, so a record that exchanged them would fail.
    CQZ_TestParsedLayout test(L"<table><tr><td colspan=2 rowspan=3>x</td></tr></table>");
    test.Run();
    CQZ_TestStyleQuery query(test.mDocumentContext);
    query.mQuery.SetOption(Query::kTableCells, true);
    CQZ_VFrame& cell = *test.Find(kFrameKindTableCell);
    // Only the cell's frame is queried, not the table's or the row's. The table count of 1 below
    // therefore comes from the cell's own query.
    cell.QueryStyle(query.mQuery);
    const CQZ_VSelectionProperties& record = query.mRecord;
    EXPECT_EQ(cell.GetContent(), record.moCell);
    EXPECT_EQ(1, record.mCellCount);
    EXPECT_EQ(3, record.mCellRowSpan);
    EXPECT_EQ(2, record.mCellColSpan);
    EXPECT_EQ(1, record.mElementCount) << "cells take part with their option";
    EXPECT_EQ(1, record.mTableCount);
}

TEST(LayoutQueryProperties, TheTableSelectionBitsFollowWhatTheTwoEndsAre)
{
    CQZ_TestParsedLayout test(L"<table><tr><td>a</td><td>b</td></tr><tr><td>c</td><td>d</td></tr></table>"
                              L"<table><tr><td>e</td></tr></table>");
    // The editor is given the document before the layout runs, and the queries below go through
    // that finished layout.
    test.mEditor.SetDocument(&test.mDocument);
    test.Run();
    CQZ_Content* body = test.mDocument.GetContentAt(0);
    CQZ_Content* first = body->GetChildAt(0);
    CQZ_Content* second = body->GetChildAt(1);
    // Takes row and column as the two child indexes below the first table: its rows are its direct
    // children here, and the cells are the direct children of their row. So cell(1, 0) is the cell
    // with "c".
    auto cell = [first](int32_t row, int32_t column) { return first->GetChildAt(row)->GetChildAt(column); };
    using R = CQZ_VSelectionProperties;
    // Each case names the first and last element of a selection and the complete set of bits it
    // must give. The set is compared as a whole, so a bit too many fails just as a missing one
    // does.
    struct Case
    {
        const char* mName;
        CQZ_Content* mFrom;
        CQZ_Content* mTo;
        uint8_t mBits;
    } cases[] = {
        {"cells in other rows and columns", cell(0, 0), cell(1, 1),
         R::kBothCells | R::kDifferentCells | R::kCellsInDifferentColumns | R::kCellsInDifferentRows},
        {"cells of one row", cell(0, 0), cell(0, 1), R::kBothCells | R::kDifferentCells | R::kCellsInDifferentColumns},
        {"cells of one column", cell(0, 1), cell(1, 1), R::kBothCells | R::kDifferentCells | R::kCellsInDifferentRows},
        {"one cell", cell(1, 0), cell(1, 0), R::kBothCells},
        {"two rows", first->GetChildAt(0), first->GetChildAt(1), R::kBothRows | R::kDifferentRows},
        {"two tables", first, second, R::kBothTables | R::kDifferentTables},
        {"a cell and a table", cell(0, 0), second, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        // A path is a list of child indexes from the root down. The start path points at the first
        // element itself, which is the place right before it.
        CQZ_IntArray start;
        CQZ_IntArray end;
        c.mFrom->GetPath(start);
        c.mTo->GetPath(end);
        // Raises only the last index, so an end path whose last index is 1 now ends in 2. For the
        // "one cell" case, start and end then differ by one and enclose exactly that cell.
        end[end.GetSize() - 1] += 1; // right after the last element
        CQZ_ContentSelection selection(CQZ_ContentRange::ConstructFromPaths(start, end));
        CQZ_TestStyleQuery query(test.mDocumentContext);
        query.mQuery.SetSelection(&selection);
        test.Layout().QueryProperties(query.mQuery);
        // When the ends are of different kinds, as with a cell and a table, none of the bits may
        // be set, so that case expects 0.
        EXPECT_EQ(c.mBits, query.mRecord.mTableSelection);
    }
}

// ---- Messages ----

namespace {

// Counts the frame messages that reach it and handles them.
class CQZ_TestMessageParagraph : public CQZ_Content_S_Paragraph
{
public:
    // Marks the message as handled and also returns true, so the frame's own return value can be
    // checked against whether this method ran.
    bool HandleFrameMessage(CQZ_VFrame*, CQZ_VFrameMessage& message) override
    {
        ++mCalls;
        message.SetHandled(true);
        return true;
    }

    int32_t mCalls = 0;
};

} // namespace

TEST(FrameMessages, AMessageReachesTheElementOnlyWhenItAsksToBeForwarded)
{
    // The paragraph is declared before the cases, so the frames, which refer to it, are destroyed
    // first.
    CQZ_TestMessageParagraph paragraph;
    // The two text frames differ only in the forwarding mark, which shows that the mark alone
    // decides. The plain frame shows that the base class keeps an unforwarded message to itself
    // too.
    struct Case
    {
        const char* mName;
        std::unique_ptr<CQZ_VFrame> mFrame;
        bool mForward;
        bool mHandled;
    } cases[] = {
        {"text frame, forwarded", std::unique_ptr<CQZ_VFrame>(new CQZ_VFrame_S_Text), true, true},
        {"text frame, not forwarded", std::unique_ptr<CQZ_VFrame>(new CQZ_VFrame_S_Text), false, false},
        {"plain frame, not forwarded", std::unique_ptr<CQZ_VFrame>(new CQZ_VFrame), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        // One paragraph serves all cases, so its counter is set back before each of them.
        paragraph.mCalls = 0;
        c.mFrame->SetContent(&paragraph);
        CQZ_VFrameMessage message(4);
        message.SetForwarded(c.mForward);
        // The frame's answer and the call count must agree: true with exactly one call, or false
        // with none.
        EXPECT_EQ(c.mHandled, c.mFrame->HandleMessage(message));
        EXPECT_EQ(c.mHandled ? 1 : 0, paragraph.mCalls);
        // The frame lets go of the paragraph before the next case attaches it to another frame.
        c.mFrame->SetContent(nullptr);
    }
}

TEST(FrameMessages, TheColumnQueryRaisesTheValueToTheWidestAlignmentPrefixOfTheLines)
{
    CQZ_TestPaneLayout test({StyledParagraph(L"abc.d", {{L"text-align", L"decimal"}})}, 0);
    // The cast holds because a paragraph is laid out by a text frame; block 0 is the only
    // paragraph in the pane.
    auto& text = static_cast<CQZ_VFrame_S_Text&>(test.Block(0));
    // With a single line, that line's prefix is also the widest one, so the expected value can be
    // read from it directly.
    ASSERT_EQ(1, text.GetLines().GetSize());
    const float prefix = text.GetLines().GetAt(0)->GetAlignPrefixWidth();
    // The prefix must be above zero, or the check that the message's value was raised to it would
    // say little.
    ASSERT_GT(prefix, 0.0f);
    CQZ_VFrameMessage message(CQZ_VFrameMessage::kAlignPrefixWidth);
    // The frame answers false although it has written to the message. A true would tell the sender
    // that the query is finished, and cells asked later could not raise the value further.
    EXPECT_FALSE(text.HandleMessage(message)) << "the query goes on to the other cells";
    EXPECT_EQ(prefix, message.GetValue());
    // Starts the second query with a value 100 above this frame's prefix, as a wider cell asked
    // earlier would leave it. The frame takes the larger of the two, so the value must come back
    // unchanged.
    message.SetValue(prefix + 100.0f);
    text.HandleMessage(message);
    EXPECT_EQ(prefix + 100.0f, message.GetValue()) << "never lowered";
}

namespace {

// At 700pt one block takes up most of a page, so three of them need at least three pages. The
// tests below assert that count before they rely on it.
CQZ_Content* TallBlock()
{
    return QZ_Styled(QZ_TestBlock(kTypeDiv), {{L"height", L"700pt"}});
}

// A page and its page frames.
std::vector<CQZ_VFrame*> PageFrames(CQZ_VLayout& layout, int32_t i)
{
    // Puts the page itself first and then those of its direct children that are page frames. Other
    // children are left out, and page frames deeper down are not searched for.
    auto* page = static_cast<CQZ_VFrame_S_Box_S_Page*>(layout.GetPage(i));
    std::vector<CQZ_VFrame*> frames = {page};
    for (int32_t c = 0; c < page->GetChildCount(); ++c)
        if (page->GetChild(c)->IsPageFrame())
            frames.push_back(page->GetChild(c));
    return frames;
}

// The declarations given to a page or page frame itself.
CQZ_CSSElementStyle& OwnStyle(CQZ_VFrame& frame)
{
    // A page and a page frame keep their declarations in separate classes, so the cast follows
    // IsPage. Any frame that is not a page is taken for a page frame, so pass only frames that
    // come from PageFrames.
    return frame.IsPage() ? static_cast<CQZ_VFrame_S_Box_S_Page&>(frame).GetElementStyle()
                          : static_cast<CQZ_VFrame_S_Box_S_PageFrame&>(frame).GetElementStyle();
}

} // namespace

TEST(FrameMessages, InvalidatingTheLayoutReachesEveryPageAndItsPageFrames)
{
    CQZ_TestPaneLayout test({TallBlock(), TallBlock(), TallBlock()}, CQZ_VLayout::kPaged);
    CQZ_VLayout& layout = test.Layout();
    ASSERT_GE(layout.GetPageCount(), 3);
    CQZ_VFrameContext_S_Layout context(&test.mDocumentContext);
    // The page and its page frames, each with a background its cached style does not know yet.
    for (int32_t i = 0; i < layout.GetPageCount(); ++i)
        for (CQZ_VFrame* frame : PageFrames(layout, i)) {
            // Besides checking the starting state, this call makes the frame build and keep its
            // style. Without it the first style would be built after the declaration was added,
            // and the test would pass even if Invalidate reached no frame.
            ASSERT_FALSE(frame->GetStyle(context)->HasColorProperties());
            QZ_AddDeclarations(OwnStyle(*frame), {{L"background-color", L"yellow"}});
        }
    // One call on the layout is all that happens between adding the colours and reading the styles
    // again, so every frame that shows its colour was reached by it.
    layout.Invalidate();
    for (int32_t i = 0; i < layout.GetPageCount(); ++i) {
        SCOPED_TRACE(i);
        for (CQZ_VFrame* frame : PageFrames(layout, i))
            EXPECT_TRUE(frame->GetStyle(context)->HasColorProperties());
    }
}

// Pages and page frames of one definition hold one built list of declarations: a declaration
// given to the frames of one page styles that page alone.
TEST(FrameMessages, DeclarationsGivenToOnePageStyleThatPageAlone)
{
    CQZ_TestPaneLayout test({TallBlock(), TallBlock(), TallBlock()}, CQZ_VLayout::kPaged);
    CQZ_VLayout& layout = test.Layout();
    ASSERT_GE(layout.GetPageCount(), 3);
    CQZ_VFrameContext_S_Layout context(&test.mDocumentContext);
    // Every frame builds its style before any declaration is added, so the styles read at the end
    // depend on the invalidation, as in the test above.
    for (int32_t i = 0; i < layout.GetPageCount(); ++i)
        for (CQZ_VFrame* frame : PageFrames(layout, i))
            ASSERT_FALSE(frame->GetStyle(context)->HasColorProperties());
    // Only page 1 is changed. It has a page before and after it, so a change leaking through a
    // shared list in either direction would show.
    for (CQZ_VFrame* frame : PageFrames(layout, 1))
        QZ_AddDeclarations(OwnStyle(*frame), {{L"background-color", L"yellow"}});
    layout.Invalidate();
    for (int32_t i = 0; i < layout.GetPageCount(); ++i) {
        SCOPED_TRACE(i);
        // Expects the colour on page 1 and its absence on all others. A declaration written into
        // the shared list itself, and not into a list of the page's own, would colour the other
        // pages too.
        for (CQZ_VFrame* frame : PageFrames(layout, i))
            EXPECT_EQ(i == 1, frame->GetStyle(context)->HasColorProperties());
    }
}

// ---- The text frame's part ----

namespace {

// One laid-out paragraph and a query over a range of its characters.
class TextStyleQueryTest : public ::testing::Test
{
protected:
    // The helpers build on one another: Paragraph first, then any Run, then LayOut, then Select,
    // and only then Text().CollectContentExtent(Context()). Select can be repeated for further
    // ranges over the same layout.
    CQZ_Content_S_Paragraph* Paragraph(const wchar_t* text)
    {
        mParagraph = QZ_TestParagraph(text);
        return mParagraph;
    }
    // The bounds are half open and count characters of the paragraph: in "ab cd ef", 3 to 5 is
    // "cd". Needs the paragraph to exist and belongs before LayOut, so that the laid-out lines
    // already know the run.
    CQZ_Attribute* Run(int32_t type, int32_t start, int32_t end, CQZ_TestDeclarations style = {})
    {
        CQZ_Attribute* run = QZ_CreateAttribute(type);
        run->SetBounds(start, end);
        mParagraph->AppendAttribute(QZ_Styled(run, style));
        return run;
    }
    void LayOut() { mTest.reset(new CQZ_TestPaneLayout({mParagraph}, 0)); }
    CQZ_VFrame_S_Text& Text() { return static_cast<CQZ_VFrame_S_Text&>(mTest->Block(0)); }
    // Queries the characters [start, end) of the paragraph.
    void Select(int32_t start, int32_t end)
    {
        CQZ_IntArray from;
        mParagraph->GetPath(from);
        // The end path is copied while the path still names only the paragraph. Copying it after
        // the start offset was appended would put the end one level too deep. Equal offsets give a
        // caret.
        CQZ_IntArray to(from);
        from.Append(start);
        to.Append(end);
        mSelection.Reset(CQZ_ContentRange::ConstructFromPaths(from, to));
        // Every selection gets a fresh query with an empty record, so cases do not add up.
        // Options, switches and view flags set earlier are gone with the old query, which is why
        // the tests set them after Select.
        mQuery.reset(new CQZ_TestStyleQuery(mTest->mDocumentContext));
        mQuery->mQuery.SetSelection(&mSelection);
    }
    CQZ_VSelectionProperties& Record() { return mQuery->mRecord; }
    Query& Context() { return mQuery->mQuery; }

    CQZ_Content_S_Paragraph* mParagraph = nullptr;
    std::unique_ptr<CQZ_TestPaneLayout> mTest;
    CQZ_ContentSelection mSelection;
    // Declared last and so destroyed first, while the selection and the layout that the query
    // refers to still exist.
    std::unique_ptr<CQZ_TestStyleQuery> mQuery;
};

} // namespace

TEST_F(TextStyleQueryTest, TheStylesOfTheSelectedRunsMergeOncePerStyle)
{
    Paragraph(L"ab cd ef");
    Run(CQZ_Attribute::kTypeSpan, 3, 5, {{L"font-size", L"20pt"}});
    LayOut();
    // The span covers offsets 3 to 5. The caret at 1 sees only the paragraph's 12pt, the range 3
    // to 5 only the span's 20pt, and the range 0 to 8 both, with 12 kept as the first size and the
    // mixed mark set.
    struct Case
    {
        const char* mName;
        int32_t mStart;
        int32_t mEnd;
        float mSize;
        bool mMixed;
    } cases[] = {
        {"caret in plain text", 1, 1, 12.0f, false},
        {"inside the span", 3, 5, 20.0f, false},
        {"across the span", 0, 8, 12.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        Select(c.mStart, c.mEnd);
        Text().CollectContentExtent(Context());
        EXPECT_EQ(c.mSize, Record().mEntries.mFontSize.mValue);
        EXPECT_EQ(c.mMixed, Record().mEntries.mFontSize.IsMixed());
        // In the range across the span, plain text lies on both sides of it. It shares one style,
        // so the number of merges must equal the number of different styles, not the number of
        // text pieces.
        EXPECT_EQ(Record().moStyles.GetSize(), Record().mTextCount) << "each style merged once";
        EXPECT_EQ(&Text(), Record().moPlaceFrame);
    }
    Select(0, 8);
    // The option is set after Select because Select has just replaced the query. The same range
    // that merged two sizes above must now merge none.
    Context().SetOption(Query::kGeometryOnly, true);
    Text().CollectContentExtent(Context());
    EXPECT_EQ(0, Record().mTextCount) << "geometry only merges no style";
}

TEST_F(TextStyleQueryTest, InlineElementsAreCountedByKindAndTheFirstLinkIsKept)
{
    // The link is "ab" at 0 to 2, the spans are "cd" at 3 to 5 and "ef gh" at 6 to 11. The
    // selection from 1 to 7 touches all three but holds only "cd" completely.
    Paragraph(L"ab cd ef gh");
    CQZ_Attribute* link = Run(CQZ_Attribute::kTypeLink, 0, 2);
    Run(CQZ_Attribute::kTypeSpan, 3, 5);
    Run(CQZ_Attribute::kTypeSpan, 6, 11);
    LayOut();
    Select(1, 7);
    Text().CollectContentExtent(Context());
    // The second pass over the same record must change none of the counts below.
    Text().CollectContentExtent(Context());
    const CQZ_VSelectionProperties& record = Record();
    // The inline count covers every kind: two spans and one link make 3.
    EXPECT_EQ(3, record.mInlineCount) << "each element once";
    EXPECT_EQ(2, record.mSpanCount);
    EXPECT_EQ(1, record.mLinkCount);
    EXPECT_EQ(link, record.moLink);
    EXPECT_FALSE(record.mLinkRange.IsEmpty());
    EXPECT_TRUE(record.mInlineClass.mMixed) << "a span the selection covers only partly";
}

TEST_F(TextStyleQueryTest, TheFirstParagraphRecordsCaretWordTextAndTrailingSpaces)
{
    // Offsets: "hello" is 0 to 5, "world" 6 to 11, the full stop 11, the two spaces 12 and 13, and
    // "x" 14. The caret at 6 stands right before the "w".
    Paragraph(L"hello world.  x");
    LayOut();
    Select(6, 6);
    Context().SetOption(Query::kDescendRecordParagraph, true);
    Context().SetSwitch(Query::kStoreWord, true);
    Text().CollectContentExtent(Context());
    EXPECT_TRUE(Record().HasFact(CQZ_VSelectionProperties::kParagraphSeen));
    EXPECT_TRUE(Record().HasFact(CQZ_VSelectionProperties::kCaret));
    EXPECT_TRUE(Record().HasFact(CQZ_VSelectionProperties::kSingleParagraph));
    // Although nothing is selected, the word at the caret is stored as the selected text. The full
    // stop after it is not part of the word.
    EXPECT_EQ(std::string("world"), QZ_TestNarrow(Record().mSelectedText.GetText()));
    EXPECT_FALSE(Record().mSelectedRange.IsEmpty());
    EXPECT_EQ(0, Record().mTrailingSpaces) << "a caret has none";

    // The range ends right after the full stop, so the two spaces at 12 and 13 lie outside it.
    // They are counted as trailing spaces and are missing from the collected text.
    Select(0, 12);
    Context().SetSwitch(Query::kAppendText, true);
    Text().CollectContentExtent(Context());
    EXPECT_EQ(std::string("hello world."), QZ_TestNarrow(Record().mPlainText.GetText()));
    EXPECT_EQ(2, Record().mTrailingSpaces);
    // The done flag is kept in the selection, not in the record, so a walk over several frames can
    // tell from the selection that it may stop.
    EXPECT_TRUE(mSelection.HasFlag(CQZ_ContentSelection::kDone)) << "the selection ends in this frame";
}

// With spelling marks shown, the marked word at the caret or inside the selection is the
// record's current misspelling, with its range in the paragraph.
TEST_F(TextStyleQueryTest, TheMarkedWordAtTheCaretIsTheCurrentMisspelling)
{
    Paragraph(L"the teh wrod end");
    CQZ_TestSpellEngine engine{L"teh", L"wrod"};
    CQZ_SpellChecker checker;
    checker.SetEngineAnswer(&engine);
    CQZ_SpellingSession session(&checker, nullptr);
    // The check marks the words in the paragraph before it is laid out. The marks stay with the
    // paragraph, so all cases below share this one check.
    mParagraph->CheckSpelling(session);
    LayOut();
    // Offsets: "the" is 0 to 3, "teh" 4 to 7, "wrod" 8 to 12. The first and last case place the
    // same caret inside "teh" and differ only in whether marks are shown, so a hidden mark must
    // not be reported.
    struct Case
    {
        const char* mName;
        int32_t mStart;
        int32_t mEnd;
        bool mMarksShown;
        const char* mWord; // null for none
        int32_t mFirst;
        int32_t mAfter;
    } cases[] = {
        {"caret in a marked word", 5, 5, true, "teh", 4, 7},
        {"selection holding a marked word", 8, 12, true, "wrod", 8, 12},
        {"caret in a good word", 1, 1, true, nullptr, 0, 0},
        {"marks not shown", 5, 5, false, nullptr, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        Select(c.mStart, c.mEnd);
        Context().SetOption(Query::kDescendRecordParagraph, true);
        Context().SetViewFlag(CQZ_VFrameContext::kSpellingMarks, c.mMarksShown);
        Text().CollectContentExtent(Context());
        // Without a current misspelling both the pointer and the range must stay empty, and the
        // checks below, which read through the pointer, are passed over.
        if (!c.mWord) {
            EXPECT_EQ(nullptr, Record().moMisspelling);
            EXPECT_TRUE(Record().mMisspellingRange.IsEmpty());
            continue;
        }
        ASSERT_NE(nullptr, Record().moMisspelling);
        EXPECT_EQ(std::string(c.mWord), QZ_TestNarrow(Record().moMisspelling->GetWord().GetText()));
        CQZ_IntArray path;
        mParagraph->GetPath(path);
        // Positions in the record are full paths, so the expected ends are the paragraph's path
        // with a character offset appended: for "teh", the path followed by 4 and by 7.
        CQZ_IntArray first(path);
        CQZ_IntArray after(path);
        first.Append(c.mFirst);
        after.Append(c.mAfter);
        EXPECT_TRUE(Record().mMisspellingRange.GetStart().IsEqual(first));
        EXPECT_TRUE(Record().mMisspellingRange.GetEnd().IsEqual(after));
    }
}

TEST_F(TextStyleQueryTest, TagEntriesStandForTheParagraphAndItsInlineElements)
{
    Paragraph(L"ab cd ef");
    Run(CQZ_Attribute::kTypeSpan, 3, 5);
    Run(CQZ_Attribute::kTypeSpan, 6, 8);
    LayOut();
    // The selection is the "c" of the first span alone. The second span still gets an entry,
    // because entries are made for all inline elements of the paragraph, and only the overlap flag
    // tells them apart.
    Select(3, 4);
    Context().SetSwitch(Query::kCollectTags, true);
    Text().CollectContentExtent(Context());
    CQZ_VTagList& tags = Record().mTagList;
    ASSERT_EQ(3, tags.GetCount());
    // The paragraph's own entry is not counted as an element entry, so 2 of the 3 entries count.
    // It was added last, at index 2, and mCurrent points there.
    EXPECT_EQ(2, tags.CountElementEntries());
    EXPECT_EQ(2, tags.mCurrent) << "the paragraph's entry is the current one";
    const CQZ_VTagListEntry& own = *tags.GetAt(2);
    EXPECT_EQ(CQZ_VTagListEntry::kKindParagraph, own.mKind);
    EXPECT_EQ(std::string("  text  "), QZ_TestNarrow(own.mLabel.GetText()));
    EXPECT_TRUE(tags.GetAt(0)->HasFlag(CQZ_VTagListEntry::kOverlapsSelection)) << "the span holding the selection";
    EXPECT_FALSE(tags.GetAt(1)->HasFlag(CQZ_VTagListEntry::kOverlapsSelection));
    // After sorting, entries are addressed by their new places. Only the kinds are compared: an
    // inline entry must come first and the paragraph's entry last.
    tags.Sort();
    EXPECT_EQ(CQZ_VTagListEntry::kKindInline, tags.GetAt(0)->mKind);
    EXPECT_EQ(CQZ_VTagListEntry::kKindParagraph, tags.GetAt(2)->mKind);
}

TEST(FrameStyleQuery, ASelectionInsideATableMergesTheStylesOfItsSelectedColumnsOnce)
{
    // The table has 2 rows and 4 columns. The specifications added below cover column 0 with the
    // first and columns 1 and 2 with the second; column 3 has none.
    CQZ_Content_S_Block_S_Table* table = QZ_TestEmptyTable(2, 4);
    // Appends one column specification. Its style is invalidated after the declarations are added,
    // so that no style built earlier without them is used.
    auto column = [table](int32_t span, CQZ_TestDeclarations style) {
        auto* col = new CQZ_ColumnSpec_S_Col;
        col->SetSpan(span);
        QZ_AddDeclarations(col->GetElementStyle(), style);
        col->InvalidateStyle();
        table->AppendColumnSpec(col);
    };
    column(1, {{L"width", L"50pt"}, {L"color", L"red"}});
    column(2, {{L"color", L"blue"}});
    // Both specifications were appended directly, so the table's children are renumbered once,
    // after the last of them and before the layout uses them.
    table->RenumberChildren();
    CQZ_TestParsedLayout test(QZ_TestBlock(kTypeBody, {table}));
    test.Run();
    CQZ_VFrame& frame = *test.Find(kFrameKindTable);
    // Columns 0 and 1 have two specifications, red and blue, so two colours merge and are mixed.
    // Columns 1 and 2 share one specification, which must merge once: one column, one colour, not
    // mixed. Column 3 has nothing to merge.
    struct Case
    {
        const char* mName;
        int32_t mFirst;
        int32_t mLast;
        int32_t mColumns;
        int32_t mColorCount;
        bool mMixed;
    } cases[] = {
        {"first two columns", 0, 1, 2, 2, true},
        {"the spanning column's two columns", 1, 2, 1, 1, false},
        {"a column without a specification", 3, 3, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        CQZ_IntArray start;
        CQZ_IntArray end;
        // The start lies in the first row and the end in the second, so the selection covers both
        // rows between the two columns. Each column's style must still merge once and not once per
        // row.
        table->GetChildAt(0)->GetChildAt(c.mFirst)->GetPath(start);
        table->GetChildAt(1)->GetChildAt(c.mLast)->GetPath(end);
        end[end.GetSize() - 1] += 1;
        CQZ_ContentSelection selection(CQZ_ContentRange::ConstructFromPaths(start, end));
        CQZ_TestStyleQuery query(test.mDocumentContext);
        query.mQuery.SetSelection(&selection);
        frame.QueryStyle(query.mQuery);
        EXPECT_EQ(c.mColumns, query.mQuery.moColumns.GetSize());
        EXPECT_EQ(c.mColorCount, query.mRecord.mColorCount);
        EXPECT_EQ(c.mMixed, query.mRecord.mEntries.mColor.IsMixed());
        // Only the first specification gives a width, 50pt, so the check applies just to the case
        // that begins in column 0.
        if (c.mFirst == 0) {
            EXPECT_EQ(50.0f, query.mQuery.mColumnWidth.mNumber) << "the first column's width";
        }
    }
}

TEST_F(TextStyleQueryTest, AGeometryQueryOfAnObjectSelectedAloneRecordsItsFrameAndEnds)
{
    Paragraph(L"ab");
    // The picture takes one character position in the paragraph: "a" is 0, "b" 1, the picture 2
    // and "c" 3. The range 2 to 3 is therefore the picture alone, and 1 to 3 is "b" and the
    // picture.
    mParagraph->AppendElement(QZ_Styled(QZ_CreateContent(kTypeImage), {{L"width", L"30pt"}, {L"height", L"20pt"}}));
    mParagraph->AppendCharacter(L'c');
    LayOut();
    struct Case
    {
        const char* mName;
        int32_t mStart;
        int32_t mEnd;
        bool mRecorded;
    } cases[] = {{"the object alone", 2, 3, true}, {"the object and a letter", 1, 3, false}, {"a caret", 2, 2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        Select(c.mStart, c.mEnd);
        Context().SetOption(Query::kGeometryOnly, true);
        Text().CollectContentExtent(Context());
        const CQZ_VSelectionProperties& record = Record();
        EXPECT_EQ(c.mRecorded, record.moMovableFrame != nullptr);
        EXPECT_EQ(0, record.mTextCount);
        // In the other two cases no frame is recorded, so the checks below, which follow that
        // pointer, do not apply.
        if (!c.mRecorded)
            continue;
        // The object ends the query from inside the paragraph's own pass. The paragraph must
        // notice this and not record itself as the place afterwards.
        EXPECT_TRUE(Context().IsDone());
        EXPECT_EQ(nullptr, record.moPlaceFrame) << "the paragraph adds nothing after it";
        EXPECT_EQ(30.0f, record.mMovableBounds.GetWidth());
        EXPECT_EQ(20.0f, record.mMovableBounds.GetHeight());
        EXPECT_EQ(1, record.mElementCount) << "the object's geometry";
        EXPECT_EQ(record.moMovableFrame->GetContent(), record.moGeometryElements.GetAt(0));
    }
}

namespace {

int32_t CountTagEntries(const CQZ_VSelectionProperties& record, int32_t kind)
{
    int32_t count = 0;
    for (int32_t i = 0; i < record.mTagList.GetCount(); ++i)
        if (record.mTagList.GetAt(i)->mKind == kind)
            ++count;
    return count;
}

// Only entries of the element kind count. A paragraph listed under the paragraph kind is not found
// here, which lets the test below tell the two apart.
bool HasElementEntry(const CQZ_VSelectionProperties& record, const CQZ_Content* element)
{
    for (int32_t i = 0; i < record.mTagList.GetCount(); ++i)
        if (record.mTagList.GetAt(i)->mKind == CQZ_VTagListEntry::kKindElement &&
            record.mTagList.GetAt(i)->mElement == element)
            return true;
    return false;
}

} // namespace

// A selection from inside "a" to inside "d" runs through the div. Without a descending option
// the div answers for its content; with one its paragraph is queried inside it: its style and
// its runs' styles merge, but it adds no tag entry of its own.
TEST(FrameStyleQuery, ADescendingQueryWalksTheContentOfASelectedFrameInsideIt)
{
    CQZ_TestParsedLayout test(L"<p>a</p><div><p>b <span style=\"font-size: 20pt\">c</span></p></div><p>d</p>");
    test.Run();
    CQZ_Content* body = test.mDocument.GetContentAt(0);
    CQZ_Content* div = body->GetChildAt(1);
    CQZ_Content* inner = div->GetChildAt(0);
    CQZ_IntArray start;
    CQZ_IntArray end;
    body->GetChildAt(0)->GetPath(start);
    body->GetChildAt(2)->GetPath(end);
    // The offsets turn the two paragraph paths into text positions: before the "a" and after the
    // "d". The div between them is then covered completely.
    start.Append(0);
    end.Append(1);
    struct Case
    {
        const char* mName;
        // A value of 0 stands for no option at all, and the guard below keeps it from being passed
        // to SetOption.
        Query::Option mDescend;
        // Without descending, only the paragraphs "a" and "d" count. With it the paragraph in the
        // div makes 3, and the 20pt of its span mixes the font size.
        int32_t mParagraphs;
        bool mMixedSize;
    } cases[] = {
        {"not descending", static_cast<Query::Option>(0), 2, false},
        {"descending", Query::kDescend, 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        CQZ_ContentSelection selection(CQZ_ContentRange::ConstructFromPaths(start, end));
        CQZ_TestStyleQuery query(test.mDocumentContext);
        query.mQuery.SetSelection(&selection);
        query.mQuery.SetOption(Query::kBlocks, true);
        if (c.mDescend)
            query.mQuery.SetOption(c.mDescend, true);
        query.mQuery.SetSwitch(Query::kCollectTags, true);
        test.Layout().QueryProperties(query.mQuery);
        const CQZ_VSelectionProperties& record = query.mRecord;
        EXPECT_TRUE(selection.HasFlag(CQZ_ContentSelection::kDone));
        EXPECT_FALSE(selection.HasFlag(CQZ_ContentSelection::kInside)) << "cleared by the frame that set it";
        EXPECT_EQ(c.mParagraphs, record.mParagraphCount);
        EXPECT_EQ(c.mMixedSize, record.mEntries.mFontSize.IsMixed());
        EXPECT_TRUE(HasElementEntry(record, div));
        // This holds in both cases for different reasons: without descending the inner paragraph
        // is not queried, and with it the inside flag keeps it from adding an entry.
        EXPECT_FALSE(HasElementEntry(record, inner));
        // The pointer is tested before use, so a missing place frame is reported as a failed
        // comparison and does not stop the test program.
        EXPECT_EQ(body->GetChildAt(2), record.moPlaceFrame ? record.moPlaceFrame->GetContent() : nullptr)
            << "the last paragraph is reached after the div";
    }
}

// A selection of one element as a whole ends the walk at its frame, which records itself.
TEST(FrameStyleQuery, AWholeSelectedFrameRecordsItselfAndEndsTheWalk)
{
    CQZ_TestParsedLayout test(L"<div>a</div><p>b</p><p>c</p>");
    test.Run();
    CQZ_Content* body = test.mDocument.GetContentAt(0);
    struct Case
    {
        const char* mName;
        int32_t mChild;
        bool mBox;
    } cases[] = {{"a div", 0, true}, {"a paragraph", 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        CQZ_IntArray start;
        body->GetChildAt(c.mChild)->GetPath(start);
        // The end is the start with its last index raised by one, so the range holds the element
        // as a whole and does not reach into its text.
        CQZ_IntArray end(start);
        end[end.GetSize() - 1] += 1;
        CQZ_ContentSelection selection(CQZ_ContentRange::ConstructFromPaths(start, end));
        CQZ_TestStyleQuery query(test.mDocumentContext);
        query.mQuery.SetSelection(&selection);
        query.mQuery.SetOption(Query::kBlocks, true);
        test.Layout().QueryProperties(query.mQuery);
        const CQZ_VSelectionProperties& record = query.mRecord;
        EXPECT_TRUE(selection.HasFlag(CQZ_ContentSelection::kDone));
        // Only the div is recorded as a selected box. The paragraph, selected in the same way,
        // must not set that fact, though both become the record's block.
        EXPECT_EQ(c.mBox, record.HasFact(CQZ_VSelectionProperties::kBoxSelected));
        EXPECT_EQ(body->GetChildAt(c.mChild), record.moBlock);
        // A count of 1 shows that neither content inside the selected element nor a sibling after
        // it added geometry.
        EXPECT_EQ(1, record.mElementCount) << "the walk ends at the selected frame";
        EXPECT_EQ(nullptr, record.moPositionedFrame);
    }
}

namespace {

// The query the walk tests run over one range: blocks and tags collected over its own selection.
struct SWalkQuery
{
    // The query is given the address of this object's own selection, so a walk query must stay
    // where it was built. Blocks and tags are switched on to give the comparison more to compare.
    SWalkQuery(const CQZ_ContentRange& range, CQZ_DocumentContext& documentContext)
        : mSelection(range), mStyle(documentContext)
    {
        mStyle.mQuery.SetSelection(&mSelection);
        mStyle.mQuery.SetOption(Query::kBlocks, true);
        mStyle.mQuery.SetSwitch(Query::kCollectTags, true);
    }
    bool IsDone() const { return mSelection.HasFlag(CQZ_ContentSelection::kDone); }

    // Each walk needs a selection of its own, because the walk writes its done flag into it. A
    // second walk over the same selection would count as finished before it began.
    CQZ_ContentSelection mSelection;
    CQZ_TestStyleQuery mStyle;
};

// What a plain walk recorded, which it must have, against what the walk under test recorded.
void ExpectSameRecords(const CQZ_VSelectionProperties& a, const CQZ_VSelectionProperties& b)
{
    // Two empty records would agree in everything below, so the plain walk must have met or
    // recorded at least one element.
    EXPECT_GT(a.mElementCount + a.moElements.GetSize(), 0);
    EXPECT_EQ(a.mElementCount, b.mElementCount);
    EXPECT_EQ(a.mParagraphCount, b.mParagraphCount);
    EXPECT_EQ(a.moElements.GetSize(), b.moElements.GetSize());
    EXPECT_EQ(a.mTagList.GetCount(), b.mTagList.GetCount());
    EXPECT_EQ(a.mSelectionFacts, b.mSelectionFacts);
    EXPECT_EQ(a.moBlock, b.moBlock);
    EXPECT_EQ(a.moPlaceFrame, b.moPlaceFrame);
    EXPECT_EQ(a.moPositionedFrame, b.moPositionedFrame);
    EXPECT_TRUE(a.mFrameRect.Equals(b.mFrameRect));
    EXPECT_TRUE(a.mPageRect.Equals(b.mPageRect));
    EXPECT_TRUE(a.mPageContentRect.Equals(b.mPageContentRect));
}

} // namespace

// The controller's query starts at the page before the first one that reaches the selection; from
// the first page on, every page goes through the same walk, and it must record the same, also when
// one block wraps the body's content and so stops inside on every page.
TEST(FrameStyleQuery, TheWalkFromTheSelectionsPageRecordsWhatTheWalkOfEveryPageDoes)
{
    for (const bool wrapped : {false, true}) {
        SCOPED_TRACE(wrapped ? "wrapped" : "flat");
        CQZ_Content_S_Block* body = QZ_TestPagedWalkBody(wrapped);
        CQZ_TestParsedLayout test(body, CQZ_VLayout::kPaged);
        CQZ_VLayout& layout = QZ_TestLayOutWhole(test);
        // There must be enough pages in front of a selection for the shorter walk to leave some
        // out; otherwise both walks would take the same way.
        ASSERT_GE(layout.GetPageCount(), 6);
        for (const SQZ_TestWalkRange& c : QZ_TestPagedWalkRanges(QZ_TestPagedWalkHolder(*body, wrapped))) {
            SCOPED_TRACE(c.mName);
            SWalkQuery fast(c.mRange, test.mDocumentContext);
            layout.QueryProperties(fast.mStyle.mQuery);
            SWalkQuery plain(c.mRange, test.mDocumentContext);
            // The loop asks before each page whether the walk is done, so it starts at page 0 and
            // stops after the page on which the selection ended.
            for (int32_t i = 0; i < layout.GetPageCount() && !plain.IsDone(); ++i)
                layout.GetPage(i)->CollectExtent(plain.mStyle.mQuery);
            // Both must also agree on having reached the end, since equal records alone would not
            // show that one walk ran past the selection.
            EXPECT_EQ(plain.IsDone(), fast.IsDone());
            ExpectSameRecords(plain.mStyle.mRecord, fast.mStyle.mRecord);
        }
    }
}

// Outside the selection, children in their elements' order are passed by halving up to its start;
// with the marks cleared every child goes through its own test. Both must record the same, on pages
// and in the one page frame that holds every element.
TEST(FrameStyleQuery, ChildrenPassedByHalvingRecordWhatTheWalkOfEveryChildDoes)
{
    // Both values are cast to the same type because the element type of the list is deduced from
    // them. The value 0 lays the body out without pages, in a single page frame.
    for (const uint8_t settings : {uint8_t(CQZ_VLayout::kPaged), uint8_t(0)}) {
        SCOPED_TRACE(settings ? "pages" : "no pages");
        CQZ_Content_S_Block* body = QZ_TestPagedWalkBody();
        CQZ_TestParsedLayout test(body, settings);
        CQZ_VLayout& layout = QZ_TestLayOutWhole(test);
        for (const SQZ_TestWalkRange& c : QZ_TestPagedWalkRanges(*body)) {
            SCOPED_TRACE(c.mName);
            SWalkQuery fast(c.mRange, test.mDocumentContext);
            layout.QueryProperties(fast.mStyle.mQuery);
            SWalkQuery plain(c.mRange, test.mDocumentContext);
            {
                // Lives in a block of its own so that the marks are cleared for the plain query
                // alone. The quick walk of the next range needs them again.
                const CQZ_TestPlainChildWalks unmarked(layout);
                // Makes sure there were marks to clear: at least 5 marked children in one frame on
                // pages, and all children of the body without pages. With fewer, both queries
                // might test every child and the comparison would prove little.
                ASSERT_GE(unmarked.GetMostMarkedChildren(), settings ? 5 : body->GetChildCount());
                layout.QueryProperties(plain.mStyle.mQuery);
            }
            EXPECT_EQ(plain.IsDone(), fast.IsDone());
            ExpectSameRecords(plain.mStyle.mRecord, fast.mStyle.mRecord);
        }
    }
}

// A move of a selected positioned object measures from its containing block's content origin and writes in the units
// of its offsets: the record's bounds and containing rectangle together give that origin, also for a picture that
// stands in a line below the paragraph's first and for one placed against a relatively positioned box.
TEST(FrameStyleQuery, ASelectedPositionedObjectRecordsItsContainingBlockAndTheUnitsOfItsOffsets)
{
    struct Case
    {
        const char* mName;
        const wchar_t* mHtml;
        const wchar_t* mObject;
        const wchar_t* mContainer; // null: the page frame
        // The units are those written for left and top, not those of the width or height: the box
        // with left 30pt and top 2em must record points and ems separately.
        int32_t mLeftUnit;
        int32_t mTopUnit;
    } cases[] = {
        {"a picture in a paragraph's second line",
         L"<p>text<br>more <img id=\"picture\" src=\"none.png\" width=\"40\" height=\"30\" style=\"position: "
         L"absolute; left: 60px; top: 40px\"></p>",
         L"picture", nullptr, QZ_CSS_VALUE_PX, QZ_CSS_VALUE_PX},
        {"a box", L"<p>text</p><div id=\"box\" style=\"position: absolute; left: 30pt; top: 2em; width: 100pt\">b</div>",
         L"box", nullptr, QZ_CSS_VALUE_PT, QZ_CSS_VALUE_EM},
        {"a picture in a relative box",
         L"<p>text</p><div id=\"outer\" style=\"position: relative; left: 20pt; padding: 5pt\"><p>a<br>b "
         L"<img id=\"picture\" src=\"none.png\" width=\"40\" height=\"30\" style=\"position: absolute; left: 10pt; "
         L"top: 10pt\"></p></div>",
         L"picture", L"outer", QZ_CSS_VALUE_PT, QZ_CSS_VALUE_PT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        CQZ_TestParsedLayout test(c.mHtml, CQZ_VEditor_S_Document::kEnableElementPositioning);
        test.Run();
        CQZ_VFrame* page = test.Layout().GetPage(0);
        CQZ_VFrame* object = QZ_TestFindFrameById(page, c.mObject);
        ASSERT_NE(nullptr, object);
        // For the relative box the container is looked up by its id, and the next line checks that
        // the object names the same frame. Without an id the object's own answer is used.
        const CQZ_VFrame* container = c.mContainer ? QZ_TestFindFrameById(page, c.mContainer) : object->GetContainingBlock();
        ASSERT_EQ(container, object->GetContainingBlock());
        // The containing block's content area in document coordinates.
        CQZ_Rect inside(0, 0, container->GetContentRect().GetWidth(), container->GetContentRect().GetHeight());
        container->ContentToDocument(inside);

        CQZ_ContentRange whole;
        object->GetContent()->GetRange(whole);
        CQZ_ContentSelection selection(whole);
        CQZ_TestStyleQuery query(test.mDocumentContext);
        query.mQuery.SetSelection(&selection);
        // Positioning is switched on for the query as well as for the editor above, and geometry
        // only is enough because the checks concern frames, bounds and units, not merged styles.
        query.mQuery.SetFlag(CQZ_VFrameContext::kPositioning, true);
        query.mQuery.SetOption(Query::kGeometryOnly, true);
        test.Layout().QueryProperties(query.mQuery);
        const CQZ_VSelectionProperties& record = query.mRecord;
        ASSERT_EQ(object, record.moPositionedFrame);
        EXPECT_TRUE(record.mPositionedBounds.Equals(QZ_TestWhereDrawn(*object))) << "where it is drawn";
        // The containing rectangle's position is relative to the object's bounds, so their sum is
        // the content origin. If an object is drawn 30pt to the right of that origin, the
        // rectangle's X is -30. The small tolerance allows for rounding in the sums.
        EXPECT_NEAR(inside.GetX(), record.mPositionedBounds.GetX() + record.mContainingRect.GetX(), 0.01f);
        EXPECT_NEAR(inside.GetY(), record.mPositionedBounds.GetY() + record.mContainingRect.GetY(), 0.01f);
        EXPECT_EQ(container->GetContentRect().GetWidth(), record.mContainingRect.GetWidth());
        EXPECT_EQ(c.mLeftUnit, record.mLeftUnit);
        EXPECT_EQ(c.mTopUnit, record.mTopUnit);
    }
}

TEST(FrameStyleQuery, AQueryOfASelectionAcrossTwoThousandPagesEnds)
{
    CQZ_Content_S_Block* body = QZ_TestBlock(kTypeBody);
    // Each div is 700pt high and takes a page for itself, so 2,000 of them give at least 2,000
    // pages. They are renumbered once at the end and not after each append.
    for (int32_t i = 0; i < 2000; ++i)
        body->AppendChild(QZ_Styled(QZ_TestBlock(kTypeDiv, {QZ_TestParagraph(L"x y")}), {{L"height", L"700pt"}}));
    body->RenumberChildren();
    CQZ_TestParsedLayout test(body, CQZ_VLayout::kPaged);
    // The visible rectangle is 2,000 times 800 high, more than the 700 of each block, so the whole
    // run of pages lies within view. The assert after the layout checks that they are really
    // there.
    test.mView.SetVisibleRect(CQZ_Rect(0, 0, 627, 2000 * 800.0f));
    test.Run();
    ASSERT_GE(test.Layout().GetPageCount(), 2000);
    CQZ_IntArray start;
    CQZ_IntArray end;
    body->GetChildAt(0)->GetChildAt(0)->GetPath(start);
    body->GetChildAt(1999)->GetChildAt(0)->GetPath(end);
    start.Append(0);
    // "x y" has three characters, so offset 3 is the end of the last paragraph, and the selection
    // covers all the text of the body.
    end.Append(3);
    CQZ_ContentSelection selection(CQZ_ContentRange::ConstructFromPaths(start, end));
    CQZ_TestStyleQuery query(test.mDocumentContext);
    query.mQuery.SetSelection(&selection);
    query.mQuery.SetOption(Query::kBlocks, true);
    query.mQuery.SetOption(Query::kDescend, true);
    query.mQuery.SetSwitch(Query::kCollectTags, true);
    test.Layout().QueryProperties(query.mQuery);
    EXPECT_TRUE(selection.HasFlag(CQZ_ContentSelection::kDone));
    // Every page has a header and a footer paragraph; a body query counts only the body's.
    EXPECT_EQ(2000, query.mRecord.mParagraphCount);
    EXPECT_EQ(2000, CountTagEntries(query.mRecord, CQZ_VTagListEntry::kKindParagraph)) << "an entry per paragraph";
    // The 2,000 divs, and the two paragraphs where the selection ends: those in between are
    // queried inside their selected div.
    EXPECT_EQ(2002, CountTagEntries(query.mRecord, CQZ_VTagListEntry::kKindElement));
    ASSERT_NE(nullptr, query.mRecord.moPlaceFrame);
    EXPECT_EQ(body->GetChildAt(1999)->GetChildAt(0), query.mRecord.moPlaceFrame->GetContent());
}

// The record keeps the tab stops of the last element whose geometry it records, as written and rescaled to that
// element's font (a stop that repeats every few characters lies where that font puts it). Paragraphs with equal stops share one box record, which a long walk copies once: a later
// paragraph with the same record but another font, or with other stops, must still leave its own.
TEST(FrameStyleQuery, TheRecordedTabStopsAreTheLastElementsThoughSharedOnesAreCopiedOnce)
{
    CQZ_TestParsedLayout test(L"<p style=\"text-tab-stops: repeat 4\">a</p><p style=\"text-tab-stops: repeat 4\">b</p>"
                              L"<p style=\"text-tab-stops: repeat 4; font-size: 20pt\">c</p><p>d</p>"
                              L"<p style=\"text-tab-stops: right 3in\">e</p><p style=\"text-tab-stops: repeat 4\">f</p>");
    test.Run();
    CQZ_Content* body = test.mDocument.GetContentAt(0);
    // Describes a list by its written text and by each stop's position. The text alone would not
    // do: "repeat 4" reads the same at any font size, and only the position shows the rescaling.
    auto stops = [](const CQZ_VTabStopList& list) {
        CQZ_String text;
        list.WriteText(text);
        std::string described = QZ_TestNarrow(text);
        for (int32_t i = 0; i < list.GetSize(); ++i)
            described += " at " + std::to_string(list.GetAt(i)->mPosition);
        return described;
    };
    // Gives the position after the single letter of a paragraph, so offset 1 is its end. The start
    // of each walk is therefore after the "a".
    auto pathInto = [&](int32_t paragraph) {
        CQZ_IntArray path;
        body->GetChildAt(paragraph)->GetPath(path);
        path.Append(1);
        return path;
    };
    // Each step ends the walk one paragraph later: at equal stops in the same font, at equal stops
    // in 20pt, at no stops, at other stops, and at last at the first stops again after others came
    // between.
    for (int32_t last = 1; last < body->GetChildCount(); ++last) {
        SCOPED_TRACE(last);
        CQZ_ContentSelection walk(CQZ_ContentRange::ConstructFromPaths(pathInto(0), pathInto(last)));
        CQZ_TestStyleQuery query(test.mDocumentContext);
        query.mQuery.SetSelection(&walk);
        query.mQuery.SetOption(Query::kBlocks, true);
        query.mQuery.SetOption(Query::kDescend, true);
        test.Layout().QueryProperties(query.mQuery);
        // A caret in the last paragraph serves as the reference. Its walk records that paragraph
        // without any earlier one, so nothing copied before can affect its tab stops.
        CQZ_ContentSelection caret(CQZ_ContentRange::ConstructCollapsed(pathInto(last)));
        CQZ_TestStyleQuery alone(test.mDocumentContext);
        alone.mQuery.SetSelection(&caret);
        alone.mQuery.SetOption(Query::kBlocks, true);
        alone.mQuery.SetOption(Query::kDescend, true);
        test.Layout().QueryProperties(alone.mQuery);
        // The comparison only makes sense if the long walk recorded this paragraph's geometry
        // last, so that is asserted first.
        ASSERT_EQ(body->GetChildAt(last), query.mRecord.moGeometryElements.GetAt(query.mRecord.moGeometryElements.GetSize() - 1));
        EXPECT_EQ(stops(alone.mRecord.mTabStops), stops(query.mRecord.mTabStops));
        // The adjusted list is where a copy left from an earlier paragraph would show when the
        // stops are equal but the font is not, as with the 20pt paragraph.
        EXPECT_EQ(stops(alone.mRecord.mAdjustedTabStops), stops(query.mRecord.mAdjustedTabStops));
    }
}
