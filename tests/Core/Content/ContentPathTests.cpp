// Tests of content objects' paths, descent along paths, caret positions and selections.
#include <gtest/gtest.h>

#include <memory>

#include "ContentTestTree.h"
#include "QZ_ContentPathCursor.h"
#include "QZ_ContentRange.h"
#include "QZ_ContentSelection.h"
#include "QZ_OperationContext.h"

namespace {

class ContentPathTest : public ::testing::Test
{
protected:
    // Takes indices below the body. The body itself is index 0 at the top, so At({1, 0}) is the
    // object whose full path is [0,1,0].
    CQZ_Content* At(std::initializer_list<int32_t> below) { return QZ_TestAt(*mBody, below); }

    std::unique_ptr<CQZ_Content_S_Block> mBody{QZ_TestBody()};
};

TEST_F(ContentPathTest, PathsAndRangesOfObjects)
{
    CQZ_IntArray path;
    At({2, 0, 1})->GetPath(path);
    EXPECT_EQ(QZ_TestPathText(path), "[0,2,0,1]");
    CQZ_ContentRange range;
    // The end is the place just after the object: the same parent, with the last index one higher.
    At({1, 0})->GetRange(range);
    EXPECT_EQ(QZ_TestPathText(range.GetStart()), "[0,1,0]");
    EXPECT_EQ(QZ_TestPathText(range.GetEnd()), "[0,1,1]");
}

// The body answers below the top-level index, so each cursor starts one level down.
TEST_F(ContentPathTest, FindAtAndBeforePath)
{
    // The body has children 0 to 2. At [0,3], just past the last, there is no object, yet child 2
    // lies before it; [0,4] is out of reach for both searches. [0,0] has nothing in front of it
    // and answers the first child itself, and a path that goes on into a paragraph, such as
    // [0,0,3], answers that paragraph.
    struct Case
    {
        std::initializer_list<int32_t> path;
        CQZ_Content* at;
        CQZ_Content* before;
    } cases[] = {
        {{0, 1}, At({1}), At({0})},
        {{0, 0}, At({0}), At({0})},
        {{0, 3}, nullptr, At({2})},
        {{0, 4}, nullptr, nullptr},
        {{0, 0, 3}, At({0}), At({0})},
        {{0, 2, 0, 1, 0, 1}, At({2, 0, 1, 0}), At({2, 0, 1, 0})},
        {{0, 2, 1, 2}, nullptr, At({2, 1, 1})},
        {{0, 2, 0}, At({2, 0}), At({2, 0})},
    };
    for (const Case& c : cases) {
        CQZ_IntArray path = QZ_TestPath(c.path);
        SCOPED_TRACE(QZ_TestPathText(path));
        CQZ_ContentPathCursor at(path);
        at.Descend();
        EXPECT_EQ(mBody->FindAtPath(at), c.at);
        // A second cursor, because the first was moved down by Descend and handed to the other
        // search.
        CQZ_ContentPathCursor before(path);
        before.Descend();
        EXPECT_EQ(mBody->FindBeforePath(before), c.before);
    }
}

TEST_F(ContentPathTest, FirstAndLastCaretPositions)
{
    CQZ_IntArray path;
    mBody->GetFirstCaretPosition(path, nullptr);
    EXPECT_EQ(QZ_TestPathText(path), "[0,0,0]");
    mBody->GetLastCaretPosition(path, nullptr);
    EXPECT_EQ(QZ_TestPathText(path), "[0,2,1,1,0,0]") << "the table gives its empty cells a paragraph";
    // The division's last caret lies in its paragraph [0,1,0], after the two characters of "ab",
    // which gives offset 2.
    At({1})->GetLastCaretPosition(path, nullptr);
    EXPECT_EQ(QZ_TestPathText(path), "[0,1,0,2]");
    At({2, 1, 0})->GetFirstCaretPosition(path, nullptr);
    EXPECT_EQ(QZ_TestPathText(path), "[0,2,1,0,0,0]");
}

TEST_F(ContentPathTest, ComputeForGivesOffsetsAndSelectedChildren)
{
    // The last child depends on how the end path goes on. An end of [0,1,0,1] leads into child 1
    // of the body, so that child counts as the last and the end offset is 1; an end of [0,2] stops
    // in front of child 2, so the last is again 1 but the end offset is 2. In "Hello", selected
    // from 2 onwards, the end offset is 6, one more than its five characters, and the last child
    // is 5.
    struct Case
    {
        std::initializer_list<int32_t> anchor, focus, element;
        int32_t startOffset, endOffset, firstChild, lastChild;
        bool whole;
    } cases[] = {
        // From "Hello" at 2 to "ab" at 1.
        {{0, 0, 2}, {0, 1, 0, 1}, {0}, 0, 1, 0, 1, false},
        {{0, 0, 2}, {0, 1, 0, 1}, {0, 0}, 2, 6, 2, 5, false},
        {{0, 0, 2}, {0, 1, 0, 1}, {0, 1}, 0, 0, 0, 0, false},
        {{0, 0, 2}, {0, 1, 0, 1}, {0, 1, 0}, 0, 1, 0, 0, false},
        // The division lies wholly inside; the end stops just below the body.
        {{0, 0}, {0, 2}, {0, 1}, 0, 1, 0, 0, true},
        {{0, 0}, {0, 2}, {0}, 0, 2, 0, 1, false},
        // Reversed ends give the same answers.
        {{0, 1, 0, 1}, {0, 0, 2}, {0, 0}, 2, 6, 2, 5, false},
    };
    for (const Case& c : cases) {
        CQZ_ContentSelection selection(CQZ_ContentRange::ConstructFromPaths(QZ_TestPath(c.anchor), QZ_TestPath(c.focus)));
        CQZ_IntArray elementPath = QZ_TestPath(c.element);
        SCOPED_TRACE("element " + QZ_TestPathText(elementPath) + " of " + QZ_TestPathText(selection.GetRange().GetStart()));
        CQZ_Content* element = mBody.get();
        // Starts at 1, since index 0 of the path is the body, where element already points.
        for (int32_t i = 1; i < elementPath.GetSize(); ++i)
            element = element->GetChildAt(elementPath[i]);
        selection.ComputeFor(*element);
        EXPECT_EQ(selection.GetStartOffset(), c.startOffset);
        EXPECT_EQ(selection.GetEndOffset(), c.endOffset);
        EXPECT_EQ(selection.GetFirstChild(), c.firstChild);
        EXPECT_EQ(selection.GetLastChild(), c.lastChild);
        EXPECT_EQ(selection.IsWholeElement(), c.whole);
    }
}

TEST_F(ContentPathTest, ComputeForATableGivesItsSelectedRectangle)
{
    // Below the table's [0,2] the next two indices are row and column. An end that leads into a
    // cell takes it in: [0,2,1,1,0] gives row 1 and column 1. An end that stops at a cell, as
    // [0,2,0,1] does, leaves it out, so just column 0 remains. A selection from [0,1] to [0,3]
    // encloses the table and gives all of it.
    struct Case
    {
        std::initializer_list<int32_t> anchor, focus;
        int32_t firstRow, lastRow, firstColumn, lastColumn;
        bool allColumns;
    } cases[] = {
        {{0, 2, 0, 0, 0, 0}, {0, 2, 1, 1, 0}, 0, 1, 0, 1, true},
        {{0, 2, 0, 1, 0, 0}, {0, 2, 1, 1, 0}, 0, 1, 1, 1, false},
        {{0, 2, 0, 0}, {0, 2, 0, 1}, 0, 0, 0, 0, false},
        {{0, 1}, {0, 3}, 0, 1, 0, 1, true},
    };
    for (const Case& c : cases) {
        CQZ_ContentSelection selection(CQZ_ContentRange::ConstructFromPaths(QZ_TestPath(c.anchor), QZ_TestPath(c.focus)));
        SCOPED_TRACE(QZ_TestPathText(selection.GetRange().GetStart()) + " to " + QZ_TestPathText(selection.GetRange().GetEnd()));
        selection.ComputeFor(*At({2}));
        EXPECT_EQ(selection.GetFirstRow(), c.firstRow);
        EXPECT_EQ(selection.GetLastRow(), c.lastRow);
        EXPECT_EQ(selection.GetFirstColumn(), c.firstColumn);
        EXPECT_EQ(selection.GetLastColumn(), c.lastColumn);
        EXPECT_EQ(selection.IsAllColumns(), c.allColumns);
    }
}

TEST_F(ContentPathTest, CellsOutsideTheSelectedRectangleAreKept)
{
    CQZ_ContentSelection selection;
    CQZ_OperationContext operation(nullptr);
    operation.SetWalkSelection(&selection);
    operation.GetSelection().Reset(CQZ_ContentRange::ConstructFromPaths(QZ_TestPath({0, 2, 0, 1, 0, 0}), QZ_TestPath({0, 2, 1, 1, 0})));
    // Computed for the table before the cells are asked, since being inside depends on the
    // rectangle, here column 1 of rows 0 and 1.
    operation.GetSelection().ComputeFor(*At({2}));
    // True is the answer for both cells, inside or outside, and tells the caller to keep the cell.
    EXPECT_TRUE(At({2, 0, 0})->DeleteSelectedIfInside(operation)) << "column 0 lies outside";
    EXPECT_TRUE(At({2, 1, 1})->DeleteSelectedIfInside(operation)) << "inside: a cell is emptied, never removed";
}

TEST_F(ContentPathTest, ChildRangeInsideTheSelection)
{
    CQZ_ContentSelection selection(CQZ_ContentRange::ConstructFromPaths(QZ_TestPath({0, 0, 3}), QZ_TestPath({0, 3})));
    selection.ComputeFor(*mBody);
    // The selection begins at offset 3 of child 0, so a child range from 1 on is inside and one
    // that begins with child 0 is not.
    selection.SetChildRange(1, 2);
    EXPECT_TRUE(selection.AreChildrenInside());
    selection.SetChildRange(0, 2);
    EXPECT_FALSE(selection.AreChildrenInside()) << "the selection starts inside the first paragraph";
}

} // namespace
