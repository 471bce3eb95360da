// Tests of the range operations that find objects in a document: element ranges, common paths, table cells.
#include <gtest/gtest.h>

#include "ContentTestTree.h"
#include "QZ_ContentNotification.h"
#include "QZ_ContentPathCursor.h"
#include "QZ_ContentRange.h"
#include "QZ_DocumentContext.h"
#include "QZ_HTMLDocument.h"
#include "QZ_ParserMessages.h"

namespace {

// body [0]: p "Hello"; table T1 [0,1] of two rows: cells "a", "b" and "c", and a cell holding
// table T2 [0,1,1,1,0] with one row of cells "n1", "n2"; p "end" [0,2].
class ContentDocumentRangeTest : public ::testing::Test
{
protected:
    ContentDocumentRangeTest()
    {
        CQZ_ParserMessages messages;
        auto* body = static_cast<CQZ_Content_S_Block*>(mDocument.AddChapter(nullptr, messages));
        auto cell = [](CQZ_Content* content) { return QZ_TestBlock(26, {content}); };
        CQZ_Content* inner = QZ_TestBlock(24, {QZ_TestBlock(25, {cell(QZ_TestParagraph(L"n1")), cell(QZ_TestParagraph(L"n2"))})});
        CQZ_Content* outer = QZ_TestBlock(24, {QZ_TestBlock(25, {cell(QZ_TestParagraph(L"a")), cell(QZ_TestParagraph(L"b"))}),
                                               QZ_TestBlock(25, {cell(QZ_TestParagraph(L"c")), cell(inner)})});
        body->AppendChild(QZ_TestParagraph(L"Hello"));
        body->AppendChild(outer);
        body->AppendChild(QZ_TestParagraph(L"end"));
        body->RenumberChildren();
        mContext.SetDocument(&mDocument);
    }

    static CQZ_ContentRange Range(std::initializer_list<int32_t> anchor, std::initializer_list<int32_t> focus)
    {
        return CQZ_ContentRange::ConstructFromPaths(QZ_TestPath(anchor), QZ_TestPath(focus));
    }

    static std::string Text(const CQZ_ContentRange& range)
    {
        return QZ_TestPathText(range.GetStart()) + " to " + QZ_TestPathText(range.GetEnd());
    }

    CQZ_HTMLDocument mDocument;
    CQZ_DocumentContext mContext;
};

TEST_F(ContentDocumentRangeTest, DocumentDescendsPathsFromItsTopLevel)
{
    CQZ_IntArray path = QZ_TestPath({0, 1, 1, 1, 0, 0, 1, 0, 1});
    CQZ_ContentPathCursor at(path);
    CQZ_Content* found = mDocument.FindContentAtPath(at);
    ASSERT_NE(found, nullptr);
    CQZ_IntArray foundPath;
    found->GetPath(foundPath);
    EXPECT_EQ(QZ_TestPathText(foundPath), "[0,1,1,1,0,0,1,0]");
    CQZ_IntArray pastEnd = QZ_TestPath({1});
    CQZ_ContentPathCursor before(pastEnd);
    EXPECT_EQ(mDocument.FindContentBeforePath(before), mDocument.GetContentAt(0));
    CQZ_ContentPathCursor nowhere(pastEnd);
    EXPECT_EQ(mDocument.FindContentAtPath(nowhere), nullptr);
}

TEST_F(ContentDocumentRangeTest, ExpandToTableCells)
{
    struct Case
    {
        const char* what;
        CQZ_ContentRange range;
        const char* expanded;
    } cases[] = {
        {"two cells of one table", Range({0, 1, 0, 0, 0, 1}, {0, 1, 0, 1, 0, 1}), "[0,1,0,0] to [0,1,0,2]"},
        {"reversed ends", Range({0, 1, 0, 1, 0, 1}, {0, 1, 0, 0, 0, 1}), "[0,1,0,0] to [0,1,0,2]"},
        {"a cell and a cell of the table nested in another cell", Range({0, 1, 0, 0, 0, 1}, {0, 1, 1, 1, 0, 0, 0, 0, 1}),
         "[0,1,0,0] to [0,1,1,2]"},
        {"only the end in a cell", Range({0, 0, 2}, {0, 1, 0, 1, 0, 1}), "[0,0,2] to [0,1,0,2]"},
        {"only the start in a cell", Range({0, 1, 1, 0, 0, 0}, {0, 2, 1}), "[0,1,1,0] to [0,2,1]"},
        {"inside one cell", Range({0, 1, 0, 0, 0, 0}, {0, 1, 0, 0, 0, 1}), "[0,1,0,0,0,0] to [0,1,0,0,0,1]"},
        {"outside tables", Range({0, 0, 1}, {0, 0, 3}), "[0,0,1] to [0,0,3]"},
        {"collapsed", Range({0, 1, 0, 0, 0, 1}, {0, 1, 0, 0, 0, 1}), "[0,1,0,0,0,1] to [0,1,0,0,0,1]"},
        {"top level", Range({0}, {1}), "[0] to [1]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CQZ_ContentRange expanded;
        c.range.ExpandToTableCells(mContext, expanded);
        EXPECT_EQ(Text(expanded), c.expanded);
    }
}

TEST_F(ContentDocumentRangeTest, ElementRangesAndCommonPaths)
{
    struct Case
    {
        const char* what;
        CQZ_ContentRange range;
        const char* elements;
        const char* common;
        bool oneParagraph;
        bool several;
    } cases[] = {
        {"two paragraphs of the body", Range({0, 0, 2}, {0, 2, 1}), "[0,0] to [0,3]", "[0]", false, true},
        {"inside one paragraph", Range({0, 0, 1}, {0, 0, 4}), "[0,0,1] to [0,0,4]", "[0,0]", true, false},
        {"two cells", Range({0, 1, 0, 0, 0, 1}, {0, 1, 1, 0, 0, 0}), "[0,1,0] to [0,1,2]", "[0,1]", false, true},
        {"a whole table", Range({0, 1}, {0, 2}), "[0,1] to [0,2]", "[0,1]", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CQZ_ContentRange elements;
        c.range.GetElementRange(mContext, elements);
        EXPECT_EQ(Text(elements), c.elements);
        CQZ_IntArray common;
        c.range.GetCommonPath(mContext, common);
        EXPECT_EQ(QZ_TestPathText(common), c.common);
        EXPECT_EQ(c.range.IsWithinOneParagraph(mContext), c.oneParagraph);
        EXPECT_EQ(c.range.SpansSeveralElements(mContext), c.several);
    }
}

TEST_F(ContentDocumentRangeTest, DocumentWalksItsContentForwardsAndBackwards)
{
    CQZ_ContentNotification first(CQZ_ContentNotification::kFirstCaretPosition);
    first.SetWalkFlags(CQZ_ContentNotification::kWalkContent);
    mDocument.Notify(first);
    EXPECT_EQ(QZ_TestPathText(first.GetResultPath()), "[0,0,0]");
    CQZ_ContentNotification last(CQZ_ContentNotification::kLastCaretPosition);
    last.SetWalkFlags(CQZ_ContentNotification::kWalkContent);
    mDocument.Notify(last);
    EXPECT_EQ(QZ_TestPathText(last.GetResultPath()), "[0,2,3]");
    CQZ_ContentNotification withoutContent(CQZ_ContentNotification::kFirstCaretPosition);
    mDocument.Notify(withoutContent);
    EXPECT_TRUE(withoutContent.GetResultPath().IsEmpty()) << "walk flag bit 2 asks for the content";
}

} // namespace
