// Tests of a block's child numbering: after any sequence of changes to its list, a child's index is its position.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "ContentTestTree.h"
#include "QZ_ContentRange.h"
#include "QZ_ContentSelection.h"
#include "QZ_ContentTypes.h"
#include "QZ_IntArray.h"
#include "QZ_OperationContext.h"

namespace {

// A block inside a body, changed at random through every method that changes a list of children, beside a plain
// vector of the children in order. Reads come between the changes at random too, so that changes meet children
// numbered up to any point, and every read is checked against the vector.
class CNumberingRun
{
public:
    explicit CNumberingRun(uint32_t seed) : mRandom(seed)
    {
        mBody.reset(QZ_TestBlock(kTypeBody, {QZ_TestParagraph(L"before")}));
        mBlock = QZ_TestBlock(kTypeDiv);
        mBody->AppendChild(mBlock);
        mBody->AppendChild(QZ_TestParagraph(L"after"));
        for (int32_t i = 0; i < 20; ++i)
            Append();
    }

    void Step()
    {
        switch (Pick(10)) {
        case 0: Insert(); break;
        case 1: Append(); break;
        case 2: Detach(); break;
        case 3: Replace(); break;
        case 4: InsertRunAside(); break;
        case 5: InsertChildrenOfContainer(); break;
        case 6: ResizeFromTheEnd(); break;
        case 7: MoveTheBlock(); break;
        case 8: DeleteSelectedChildren(); break;
        default: break;
        }
        for (int32_t reads = Pick(3); reads > 0 && !mChildren.empty(); --reads)
            CheckOne(mChildren[Pick(static_cast<int32_t>(mChildren.size()))]);
    }

    // Reads every child, the block and a path through it.
    void CheckAll()
    {
        ASSERT_EQ(mBlock->GetChildCount(), static_cast<int32_t>(mChildren.size()));
        for (size_t i = 0; i < mChildren.size(); ++i) {
            ASSERT_EQ(mBlock->GetChildAt(static_cast<int32_t>(i)), mChildren[i]) << "child " << i;
            ASSERT_EQ(mChildren[i]->GetIndex(), static_cast<int32_t>(i)) << "child " << i;
        }
        ASSERT_EQ(mBody->GetChildAt(mBlock->GetIndex()), mBlock);
    }

private:
    int32_t Pick(int32_t below) { return static_cast<int32_t>(mRandom() % static_cast<uint32_t>(below)); }
    int32_t Count() const { return static_cast<int32_t>(mChildren.size()); }

    void CheckOne(CQZ_Content* child)
    {
        const int32_t position = static_cast<int32_t>(std::find(mChildren.begin(), mChildren.end(), child) - mChildren.begin());
        CQZ_IntArray path;
        child->GetPath(path);
        ASSERT_EQ(path[path.GetSize() - 1], position);
        ASSERT_EQ(path[path.GetSize() - 2], mBlock->GetIndex());
    }

    void Insert()
    {
        const int32_t at = Pick(Count() + 1);
        CQZ_Content* child = QZ_TestParagraph(L"inserted");
        mBlock->InsertChild(child, at);
        mChildren.insert(mChildren.begin() + at, child);
    }

    void Append()
    {
        CQZ_Content* child = QZ_TestParagraph(L"appended");
        mBlock->AppendChild(child);
        mChildren.push_back(child);
    }

    // A detached child keeps the index it had, as its undo record reads it.
    void Detach()
    {
        if (mChildren.empty())
            return;
        const int32_t at = Pick(Count());
        std::unique_ptr<CQZ_Content> gone(mBlock->DetachChild(at));
        ASSERT_EQ(gone.get(), mChildren[at]);
        ASSERT_EQ(gone->GetIndex(), at);
        mChildren.erase(mChildren.begin() + at);
    }

    void Replace()
    {
        if (mChildren.empty())
            return;
        const int32_t at = Pick(Count());
        CQZ_Content* child = QZ_TestParagraph(L"replacing");
        std::unique_ptr<CQZ_Content> old(mChildren[at]);
        mBlock->ReplaceChild(at, child);
        ASSERT_EQ(old->GetIndex(), at);
        mChildren[at] = child;
    }

    // A paste's run: the children from a point set aside, several inserted there, the others put back after.
    void InsertRunAside()
    {
        const int32_t at = Pick(Count() + 1);
        TQZ_ObjectArray<CQZ_Content> aside(false);
        mBlock->SetChildrenAside(at, aside);
        for (int32_t i = at; i < Count(); ++i)
            ASSERT_EQ(mChildren[i]->GetIndex(), i) << "set aside";
        const int32_t added = 1 + Pick(4);
        for (int32_t i = 0; i < added; ++i) {
            CQZ_Content* child = QZ_TestParagraph(L"pasted");
            mBlock->InsertChild(child, at + i);
            mChildren.insert(mChildren.begin() + at + i, child);
            if (Pick(2))
                CheckOne(child);
        }
        mBlock->PutBackChildren(aside);
    }

    // A container's children go in one by one where it would have gone, as a paste of many blocks does.
    void InsertChildrenOfContainer()
    {
        const int32_t at = Pick(Count() + 1);
        CQZ_Content_S_Block* container = QZ_TestBlock(kTypeDiv);
        std::vector<CQZ_Content*> added;
        for (int32_t i = 1 + Pick(5); i > 0; --i) {
            added.push_back(QZ_TestParagraph(L"unwrapped"));
            container->AppendChild(added.back());
        }
        container->RenumberChildren();
        mBlock->InsertChildrenOf(container, at);
        mChildren.insert(mChildren.begin() + at, added.begin(), added.end());
    }

    // Grows with default children or shrinks from the end.
    void ResizeFromTheEnd()
    {
        const int32_t count = Count() + Pick(7) - 3;
        if (count < 0)
            return;
        mBlock->SetChildCount(count);
        if (count < Count()) {
            mChildren.resize(count);
            return;
        }
        for (int32_t i = Count(); i < count; ++i)
            mChildren.push_back(mBlock->GetChildAt(i));
    }

    // A selection from before one child to before a later one takes the children between, as a delete does.
    void DeleteSelectedChildren()
    {
        if (Count() < 2)
            return;
        const int32_t first = Pick(Count() - 1);
        const int32_t end = first + 1 + Pick(Count() - 1 - first);
        CQZ_IntArray start;
        mBlock->GetPath(start);
        CQZ_IntArray stop = start;
        start.Append(first);
        stop.Append(end);
        CQZ_ContentSelection selection;
        CQZ_OperationContext operation(nullptr);
        operation.SetWalkSelection(&selection);
        operation.GetSelection().Reset(CQZ_ContentRange::ConstructFromPaths(start, stop));
        mBlock->DeleteSelected(operation);
        mChildren.erase(mChildren.begin() + first, mChildren.begin() + end);
    }

    // The block's own index changes while its children may be numbered only in part.
    void MoveTheBlock()
    {
        if (Pick(2))
            mBody->InsertChild(QZ_TestParagraph(L"sibling"), Pick(mBlock->GetIndex() + 1));
        else if (mBlock->GetIndex() > 0)
            delete mBody->DetachChild(Pick(mBlock->GetIndex()));
    }

    std::mt19937 mRandom;
    std::unique_ptr<CQZ_Content_S_Block> mBody;
    CQZ_Content_S_Block* mBlock = nullptr;
    std::vector<CQZ_Content*> mChildren;
};

TEST(BlockNumberingTest, EveryReadAfterRandomChangesOfTheListGivesThePosition)
{
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        CNumberingRun run(seed);
        for (int32_t step = 0; step < 300; ++step) {
            SCOPED_TRACE(testing::Message() << "step " << step);
            run.Step();
            if (HasFatalFailure())
                return;
            if (step % 25 == 24)
                run.CheckAll();
            if (HasFatalFailure())
                return;
        }
        run.CheckAll();
        if (HasFatalFailure())
            return;
    }
}

} // namespace
