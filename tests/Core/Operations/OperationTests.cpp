// Tests of the operation base: its answers, its copy, its undo by the inverse, the kind table and the operation context.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "ContentTestTree.h"
#include "QZ_DocumentContext.h"
#include "QZ_Operation.h"
#include "QZ_OperationContext.h"
#include "QZ_OperationKind.h"
#include "TestSupport.h"

namespace {

// Counts the destructors of its objects, so that a test sees which inverses a delete took along.
class CQZ_CountedOperation : public TQZ_OperationKind<CQZ_CountedOperation, kQZ_OperationChangeBlockSelection>
{
public:
    // A null counter switches the counting off. A clone carries the same pointer, so its death
    // adds to the same count as its source's; the copy test below relies on that.
    explicit CQZ_CountedOperation(int32_t* deaths = nullptr, int32_t mark = 0) : moDeaths(deaths), mMark(mark) {}
    ~CQZ_CountedOperation() override
    {
        // Objects made without a counter are destroyed too, such as the one with mark 7 and its
        // clone.
        if (moDeaths)
            ++*moDeaths;
    }

    // Leaves the run flags it saw and answers with ranges of its own, as an inverse's Perform does.
    void Perform(CQZ_OperationContext& context) override
    {
        // Kept in the object because the context an undo passes in is a nested one that the test
        // cannot reach afterwards.
        mSeenRunFlags = context.GetRunFlags();
        // The four paths all differ, so a test that reads [0,1] as the start of the changed range
        // and [0,4] as the end of the resulting selection would notice the two ranges or their
        // ends being swapped.
        context.GetChangedRange().Set(QZ_TestPath({0, 1}), QZ_TestPath({0, 2}));
        context.GetResultingSelection().Set(QZ_TestPath({0, 3}), QZ_TestPath({0, 4}));
    }

    // Not owned. The counter has to outlive every object that points to it, clones included, since
    // the destructor writes through it.
    int32_t* moDeaths;
    // Tells a real copy from a newly built object: a default one has 0, so finding 7 or 3 again
    // means the value was copied.
    int32_t mMark;
    // Stays -1 until Perform has run, so that running with no flags set (0) differs from not
    // running at all.
    int32_t mSeenRunFlags = -1;
};

// An operation that keeps a counted inverse of its own, as a first Perform would have left it.
class CQZ_InvertedOperation : public TQZ_OperationKind<CQZ_InvertedOperation, kQZ_OperationChangeTextStyle>
{
public:
    // Hands the inverse over: from here on the operation owns it and deletes it in its destructor.
    // It must therefore come from new, and the caller must not delete it.
    void GiveInverse(CQZ_Operation* inverse) { SetInverse(inverse); }
};

} // namespace

TEST(OperationBase, TheBaseAnswersEveryQuestionAsItsDefaults)
{
    // Flags, codes, pointers tested against null and yes-or-no answers are all widened to int64_t,
    // so that one table and one comparison serve them all.
    struct Case
    {
        const char* question;
        std::function<int64_t(CQZ_Operation&)> ask;
        int64_t answer;
    };
    // The merge question captures this object by reference, so it has to be declared before the
    // table and live as long as it.
    CQZ_Operation previous;
    const Case cases[] = {
        {"type code", [](CQZ_Operation& o) { return o.GetTypeCode(); }, 0},
        {"name is the unknown one", [](CQZ_Operation& o) { return std::wstring(o.GetName()) == L"<unknown operation>"; }, 1},
        {"flags of a new operation", [](CQZ_Operation& o) { return o.GetFlags(); }, CQZ_Operation::kUndoable},
        {"undoable when new", [](CQZ_Operation& o) { return o.IsUndoable(); }, 1},
        {"undoable follows bit 0",
         [](CQZ_Operation& o) {
             // The one question that changes the operation it is asked of. New operations answer
             // 1, as the row before shows; with the bit cleared the answer must turn to 0.
             o.SetFlag(CQZ_Operation::kUndoable, false);
             return o.IsUndoable();
         },
         0},
        {"clears the undo chain", [](CQZ_Operation& o) { return o.ClearsUndoChain(); }, 0},
        {"modifies the document", [](CQZ_Operation& o) { return o.ModifiesDocument(); }, 1},
        {"merges", [&previous](CQZ_Operation& o) { return o.MergeInto(previous); }, 0},
        {"originator", [](CQZ_Operation& o) { return static_cast<int64_t>(o.GetOriginator()); }, 0},
        {"update-code override", [](CQZ_Operation& o) { return o.GetUpdateCodeOverride(); }, 0},
        {"inverse", [](CQZ_Operation& o) { return o.GetInverse() != nullptr; }, 0},
        {"selection is empty", [](CQZ_Operation& o) { return o.GetSelection().IsEmpty(); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.question);
        // Each question gets a new operation, because the row that clears kUndoable would
        // otherwise change what later rows see.
        CQZ_Operation operation;
        EXPECT_EQ(c.answer, c.ask(operation));
    }
}

TEST(OperationBase, AKindAnswersFromItsRowAndClonesItsOwnClass)
{
    // Only the mark matters here; no deaths are counted.
    CQZ_CountedOperation operation(nullptr, 7);
    EXPECT_EQ(kQZ_OperationChangeBlockSelection, operation.GetTypeCode());
    EXPECT_STREQ(L"change-block-selection", operation.GetName());
    // Clone returns an object that the caller owns, hence the unique_ptr.
    std::unique_ptr<CQZ_Operation> copy(operation.Clone());
    // An assertion rather than an expectation: the static_cast below is valid only if the copy
    // really is a CQZ_CountedOperation, so the test must stop if the kind is another.
    ASSERT_EQ(kQZ_OperationChangeBlockSelection, copy->GetTypeCode());
    EXPECT_EQ(7, static_cast<CQZ_CountedOperation&>(*copy).mMark) << "the derived class's data came along";
}

// Bits 4 to 7 belong to one object's run; the copy gets an inverse of its own, so deleting it leaves
// the first one's whole.
TEST(OperationBase, ACopyTakesTheLowFlagsAndAnInverseOfItsOwn)
{
    // Declared before the operation, so that it is destroyed after it: the operation's own inverse
    // still adds to the counter when the test function ends.
    int32_t inverseDeaths = 0;
    CQZ_InvertedOperation operation;
    // All eight bits are set so that the copy shows which ones pass: 0xFF in the source has to
    // become 0x0F in the copy.
    operation.SetFlag(0xFF, true);
    operation.SetOriginator(CQZ_Operation::kIssuedByEditor);
    operation.SetUpdateCodeOverride(14);
    operation.SetSelection(CQZ_ContentRange::ConstructFromPaths(QZ_TestPath({0, 1}), QZ_TestPath({0, 2})));
    // Given after the originator is set, and the inverse is expected to carry that originator.
    // Mark 3 identifies this inverse and its clone below.
    operation.GiveInverse(new CQZ_CountedOperation(&inverseDeaths, 3));
    EXPECT_FALSE(operation.GetInverse()->IsUndoable()) << "an inverse is never undoable itself";
    EXPECT_EQ(CQZ_Operation::kIssuedByEditor, operation.GetInverse()->GetOriginator()) << "it is the operation's";

    CQZ_Operation* copy = operation.Clone();
    EXPECT_EQ(0x0F, copy->GetFlags());
    EXPECT_EQ(CQZ_Operation::kIssuedByEditor, copy->GetOriginator());
    EXPECT_EQ(14, copy->GetUpdateCodeOverride());
    EXPECT_TRUE(copy->GetSelection().IsEqual(operation.GetSelection()));
    ASSERT_NE(nullptr, copy->GetInverse());
    // Different addresses but the same mark: the copy's inverse is a second object cloned from the
    // first, not a shared pointer, which both operations would delete.
    EXPECT_NE(operation.GetInverse(), copy->GetInverse());
    EXPECT_EQ(3, static_cast<CQZ_CountedOperation*>(copy->GetInverse())->mMark);

    // Deleted by hand in the middle of the test, so that the count can be read while the first
    // operation and its inverse are still alive.
    delete copy;
    EXPECT_EQ(1, inverseDeaths) << "the copy took its own inverse along";
    ASSERT_NE(nullptr, operation.GetInverse());
    // Reads the mark through the pointer once the copy is gone, to show that the first operation
    // still has its own inverse with its data.
    EXPECT_EQ(3, static_cast<CQZ_CountedOperation*>(operation.GetInverse())->mMark);
}

TEST(OperationBase, DeletingAnOperationDeletesItsInverse)
{
    int32_t deaths = 0;
    auto* operation = new CQZ_InvertedOperation;
    operation->GiveInverse(new CQZ_CountedOperation(&deaths));
    delete operation;
    // The test never deletes the inverse itself, so the one death can only come from the
    // operation's destructor.
    EXPECT_EQ(1, deaths);
}

// The inverse runs in a nested context marked as an undo, and what it changed comes back to the caller.
TEST(OperationBase, UndoPerformsTheInverseAndCopiesItsRangesBack)
{
    CQZ_InvertedOperation operation;
    // The operation owns the inverse; this pointer is kept only to read the flags it saw, and is
    // valid as long as the operation keeps it.
    auto* inverse = new CQZ_CountedOperation;
    operation.GiveInverse(inverse);
    // No document context is needed, because the inverse's Perform touches nothing but the run
    // flags and two ranges.
    CQZ_OperationContext context(nullptr);
    // A flag of the caller's own that must not reach the inverse: the check below asks for
    // kRunPerformsInverse alone, not for both bits together.
    context.SetRunFlags(CQZ_OperationContext::kRunVisitsCells);
    operation.Undo(context);
    EXPECT_EQ(CQZ_OperationContext::kRunPerformsInverse, inverse->mSeenRunFlags);
    EXPECT_EQ("[0,1]", QZ_TestPathText(context.GetChangedRange().GetStart()));
    EXPECT_EQ("[0,4]", QZ_TestPathText(context.GetResultingSelection().GetEnd()));

    CQZ_CountedOperation plain;
    // A second context, because the first already holds the ranges that the undo above brought
    // back and could not show that nothing was written.
    CQZ_OperationContext untouched(nullptr);
    plain.Undo(untouched);
    EXPECT_TRUE(untouched.GetResultingSelection().IsEmpty()) << "without an inverse there is nothing to undo";
}

// Each row of the table against the catalogue as written down (tests/data/Operations).
TEST(OperationKinds, TheTableHoldsTheCatalogueInItsOrder)
{
    // The file is read as lines of a name, a code and then any number of slot words, separated by
    // white space.
    std::istringstream lines(QZ_ReadWholeFile(QZ_TestDataPath(L"Operations/operation-kinds.txt")));
    int32_t count = 0;
    const QZ_OperationKindRow* rows = QZ_GetOperationKindRows(&count);
    // Turns the slot words of the catalogue into the bits of a row's mVisits.
    const std::pair<const char*, uint8_t> slots[] = {
        {"element", QZ_OperationKindRow::kVisitsElement},
        {"paragraph", QZ_OperationKindRow::kVisitsParagraph},
        {"block", QZ_OperationKindRow::kVisitsBlock},
        {"text", QZ_OperationKindRow::kVisitsText},
    };
    // The next table row to compare. It moves on only for catalogue lines, not for blank lines or
    // those starting with '#', so the order of the file has to be the order of the table.
    int32_t index = 0;
    std::string line;
    while (std::getline(lines, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        SCOPED_TRACE(line);
        // Stops the test before the row is read when the catalogue is longer than the table; going
        // on would index past the table's end.
        ASSERT_LT(index, count);
        std::istringstream fields(line);
        std::string name;
        int32_t code = 0;
        fields >> name >> code;
        uint8_t visits = 0;
        // Gathers the remaining words into one set of bits: a line ending in "paragraph text"
        // gives kVisitsParagraph | kVisitsText, and a line with no words after the code gives 0.
        for (std::string slot; fields >> slot;)
            for (const auto& s : slots)
                visits |= slot == s.first ? s.second : 0;
        const QZ_OperationKindRow& row = rows[index++];
        EXPECT_EQ(name, QZ_TestNarrow(row.mName));
        EXPECT_EQ(code, row.mCode);
        EXPECT_EQ(visits, row.mVisits);
        // Compares addresses, not contents: the lookup must return this very row of the table, so
        // a code used by two rows would fail at the second of them.
        EXPECT_EQ(&row, &QZ_FindOperationKindRow(code)) << "the code finds its row";
    }
    // The fixed number notices a row added to or dropped from both table and catalogue. The
    // comparison with count below catches table rows left over after the last catalogue line.
    EXPECT_EQ(48, index);
    EXPECT_EQ(count, index);
    // A code without a row still gets a row to refer to, the one with the unknown name, so callers
    // need no null check.
    EXPECT_STREQ(L"<unknown operation>", QZ_FindOperationKindRow(99).mName);
}

// A nested context takes the outer one's document, the undo and batch bits and both border-side
// sets; the rest starts as in a new context.
TEST(OperationContext, ANewAndANestedContextStartFieldByField)
{
    CQZ_DocumentContext document;
    CQZ_ContentSelection selection;
    CQZ_Operation outerOperation;
    CQZ_Operation innerOperation;
    CQZ_OperationContext fresh(&document);
    CQZ_OperationContext outer(&document);
    outer.SetOperation(&outerOperation);
    outer.SetWalkSelection(&selection);
    // This and the settings below differ from what a new context holds, so that a value carried
    // into the nested context can be told from a fresh one.
    outer.SetWalkFlags(0x42);
    outer.SetRunFlags(0x0F);
    outer.SetWorkFlag(0);
    // A new context starts with all sides set, so they are cleared first; what remains is inner
    // vertical alone, which the nested context must then show.
    outer.GetOutlineSides().SetAll(false);
    outer.GetOutlineSides().AddInnerVertical(true);
    outer.GetInnerSides().AddInnerHorizontal(true);
    for (CQZ_ContentRange* range : {&outer.GetChangedRange(), &outer.GetResultingSelection(), &outer.GetWorkRange(),
                                    &outer.GetSecondWorkRange(), &outer.GetThirdWorkRange(), &outer.GetDeletedRange(),
                                    &outer.GetMergeRange()})
        range->Set(QZ_TestPath({0, 1}), QZ_TestPath({0, 2}));
    outer.GetWorkList().Append(5);
    outer.GetCaretPath().Append(5);
    // Made only once the outer context is filled, since the constructor is what takes values over
    // from it.
    CQZ_OperationContext nested(outer, &innerOperation);

    struct Case
    {
        const char* field;
        std::function<int64_t(CQZ_OperationContext&)> read;
        int64_t fresh;
        int64_t nested;
    };
    // Turns a range getter into a reader for the table. The member pointer is captured by value
    // because the returned lambda is called long after this one has ended.
    auto empty = [](CQZ_ContentRange& (CQZ_OperationContext::*get)()) {
        return [get](CQZ_OperationContext& c) -> int64_t { return (c.*get)().IsEmpty(); };
    };
    // The two numbers are the answers of the new and the nested context. For the run flags the
    // outer context has 0x0F; bits 1 and 3 are 0x02 and 0x08, so the nested one has 0x0A. The
    // operation row gives 0 and 1, since the nested context names the inner operation, not the
    // outer one.
    const Case cases[] = {
        {"document", [&](CQZ_OperationContext& c) { return c.GetDocumentContext() == &document; }, 1, 1},
        {"walk selection is null", [](CQZ_OperationContext& c) { return c.GetWalkSelection() == nullptr; }, 1, 1},
        {"operation", [&](CQZ_OperationContext& c) { return c.GetOperation() == &innerOperation; }, 0, 1},
        {"walk flags", [](CQZ_OperationContext& c) { return c.GetWalkFlags(); }, 1, 1},
        {"run flags (bits 1 and 3 carried)", [](CQZ_OperationContext& c) { return c.GetRunFlags(); }, 0, 0x0A},
        {"changed range empty", empty(&CQZ_OperationContext::GetChangedRange), 1, 1},
        {"resulting selection empty", empty(&CQZ_OperationContext::GetResultingSelection), 1, 1},
        {"work range empty", empty(&CQZ_OperationContext::GetWorkRange), 1, 1},
        {"second work range empty", empty(&CQZ_OperationContext::GetSecondWorkRange), 1, 1},
        {"third work range empty", empty(&CQZ_OperationContext::GetThirdWorkRange), 1, 1},
        {"deleted range empty", empty(&CQZ_OperationContext::GetDeletedRange), 1, 1},
        {"merge range empty", empty(&CQZ_OperationContext::GetMergeRange), 1, 1},
        {"work list", [](CQZ_OperationContext& c) { return c.GetWorkList().GetSize(); }, 0, 0},
        {"caret path", [](CQZ_OperationContext& c) { return c.GetCaretPath().GetSize(); }, 0, 0},
        {"work flag", [](CQZ_OperationContext& c) { return c.GetWorkFlag(); }, 1, 1},
        {"border sides to change", [](CQZ_OperationContext& c) { return c.GetOutlineSides().GetFlags(); },
         [] {
             CQZ_BorderSides all;
             all.SetAll(true);
             return static_cast<int64_t>(all.GetFlags());
         }(),
         CQZ_BorderSides::kInnerVertical},
        {"second border-side set", [](CQZ_OperationContext& c) { return c.GetInnerSides().GetFlags(); }, 0,
         CQZ_BorderSides::kInnerHorizontal},
        {"fills emptied blocks", [](CQZ_OperationContext& c) { return c.FillsEmptiedBlocks(); }, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        EXPECT_EQ(c.fresh, c.read(fresh)) << "new";
        EXPECT_EQ(c.nested, c.read(nested)) << "nested";
    }
}
