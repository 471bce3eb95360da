// Tests of the incremental relayout after an edit removed whole blocks: the frames of the removed elements go unread and the survivors move up.
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "ContentTestTree.h"
#include "QZ_VEditor_S_Document.h"
#include "TestPaneLayout.h"

namespace {

struct SQZ_RemovalCase
{
    const char* name;
    std::vector<int32_t> removed; // indexes in the body, removed in this order
    std::initializer_list<int32_t> start;
    std::initializer_list<int32_t> end;
    int32_t code;
    uint8_t settings;
};

CQZ_Content* TestTable()
{
    return QZ_TestBlock(kTypeTable, {QZ_TestBlock(kTypeTableRow, {QZ_TestBlock(kTypeTableCell, {QZ_TestParagraph(L"A")})})});
}

// The body's frames name the body's children in order, each below the one before.
void ExpectFramesFollowBody(CQZ_TestPaneLayout& test)
{
    CQZ_Content_S_Block& body = *test.mBody;
    CQZ_VFrame_S_Box& frame = test.BodyFrame();
    ASSERT_EQ(body.GetChildCount(), frame.GetChildCount());
    float bottom = 0;
    for (int32_t i = 0; i < frame.GetChildCount(); ++i) {
        CQZ_VFrame& child = *frame.GetChild(i);
        EXPECT_EQ(body.GetChildAt(i), child.GetContent()) << "frame " << i;
        EXPECT_LE(bottom, child.GetRect().GetY()) << "frame " << i;
        bottom = child.GetRect().GetBottom();
    }
}

} // namespace

TEST(RemovedBlockUpdate, TheFramesOfRemovedBlocksAreNotReadAndTheSurvivorsMoveUp)
{
    const SQZ_RemovalCase cases[] = {
        {"a table in front of the caret", {1}, {0, 1}, {0, 1, 0}, CQZ_LayoutUpdate::kPasted, 0},
        {"a division", {2}, {0, 2}, {0, 2, 0}, CQZ_LayoutUpdate::kPasted, 0},
        {"a table and a division", {2, 1}, {0, 1}, {0, 1, 0}, CQZ_LayoutUpdate::kPasted, 0},
        {"a table, paged", {1}, {0, 1}, {0, 1, 0}, CQZ_LayoutUpdate::kPasted, CQZ_VEditor_S_Document::kPageLayout},
        {"a table, deleted in one paragraph", {1}, {0, 1, 0}, {0, 1, 0}, CQZ_LayoutUpdate::kDeletedInParagraph, 0},
    };
    for (const SQZ_RemovalCase& c : cases) {
        SCOPED_TRACE(c.name);
        CQZ_TestPaneLayout test({QZ_TestParagraph(L"One"), TestTable(), QZ_TestBlock(kTypeDiv, {QZ_TestParagraph(L"in")}),
                                 QZ_TestParagraph(L"Two")},
                                c.settings);
        for (int32_t index : c.removed)
            delete test.mBody->DetachChild(index);
        test.mBody->RenumberChildren();
        test.Run(c.code, CQZ_ContentRange::ConstructFromPaths(QZ_TestPath(c.start), QZ_TestPath(c.end)));
        ExpectFramesFollowBody(test);
    }
}
