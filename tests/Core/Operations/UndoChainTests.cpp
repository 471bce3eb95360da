// Tests of the undo chain: its stacks, the trim by the threshold setting, and the undo and redo operations.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QZ_DocumentContext.h"
#include "QZ_OperationContext.h"
#include "QZ_OperationKind.h"
#include "QZ_Operation_S_Redo.h"
#include "QZ_Operation_S_Undo.h"
#include "QZ_SettingsKeys.h"
#include "QZ_SettingsStore.h"
#include "QZ_UIDelegate.h"
#include "QZ_UndoChain.h"
#include "QZ_VEditor_S_Document.h"
#include "TestDebugOutput.h"
#include "TestSupport.h"

namespace {

// An operation known by its mark; its deaths are counted, and its own and its inverse's Performs noted.
class CQZ_MarkedOperation : public TQZ_OperationKind<CQZ_MarkedOperation, kQZ_OperationSetTableCaption>
{
public:
    CQZ_MarkedOperation(int32_t mark, int32_t* deaths, std::string* log = nullptr)
        : mMark(mark), moDeaths(deaths), moLog(log)
    {
    }
    ~CQZ_MarkedOperation() override
    {
        if (moDeaths)
            ++*moDeaths;
    }

    // The first Perform leaves an inverse (mark negated) that shares the log.
    void Perform(CQZ_OperationContext& context) override
    {
        if (NeedsInverse(context))
            SetInverse(new CQZ_MarkedOperation(-mMark, moDeaths, moLog));
        if (moLog)
            *moLog += "perform " + std::to_string(mMark) + ";";
    }

    int32_t mMark;

private:
    int32_t* moDeaths;
    std::string* moLog;
};

std::vector<int32_t> UndoMarks(const CQZ_UndoChain& chain)
{
    std::vector<int32_t> marks;
    for (int32_t i = 0; i < chain.GetUndoCount(); ++i)
        marks.push_back(static_cast<CQZ_MarkedOperation*>(chain.GetUndoAt(i))->mMark);
    return marks;
}

std::vector<int32_t> Range(int32_t first, int32_t last)
{
    std::vector<int32_t> marks;
    for (int32_t mark = first; mark <= last; ++mark)
        marks.push_back(mark);
    return marks;
}

int32_t CountTraces(const std::string& output)
{
    const std::string line = "Shrinking undo chain...\n";
    int32_t count = 0;
    for (size_t at = output.find(line); at != std::string::npos; at = output.find(line, at + 1))
        ++count;
    return count;
}

} // namespace

// The threshold is read at every push; below 1, absent or not a number it stands for 4. The oldest
// half of it goes once the stack holds more.
TEST(UndoChain, TheThresholdSettingTrimsTheOldestHalfAtThePushThatPassesIt)
{
    struct Case
    {
        const wchar_t* threshold; // null: absent
        int32_t pushes;
        std::vector<int32_t> kept;
        int32_t traces;
    };
    const Case cases[] = {
        {L"100", 100, Range(1, 100), 0},
        {L"100", 101, Range(51, 101), 1},
        {L"0", 4, Range(1, 4), 0},
        {L"0", 5, Range(3, 5), 1},
        {L"-3", 5, Range(3, 5), 1},
        {L"abc", 5, Range(3, 5), 1},
        {nullptr, 5, Range(3, 5), 1},
        {nullptr, 7, Range(5, 7), 2},
        {L"1", 1, Range(1, 1), 0},
        {L"1", 3, Range(1, 3), 2},
    };
    CQZ_TestMainSettings keep;
    for (const Case& c : cases) {
        SCOPED_TRACE((c.threshold ? QZ_TestNarrow(c.threshold) : std::string("absent")) + " x"
                     + std::to_string(c.pushes));
        QZ_GetSettingsStore().RemoveAll();
        if (c.threshold)
            QZ_SetStringSetting(kQZ_KeyUndoChainThreshold, c.threshold);
        int32_t deaths = 0;
        {
            CQZ_TestDebugOutput output;
            CQZ_UndoChain chain;
            for (int32_t mark = 1; mark <= c.pushes; ++mark)
                chain.Push(new CQZ_MarkedOperation(mark, &deaths), true);
            EXPECT_EQ(c.kept, UndoMarks(chain));
            EXPECT_EQ(c.pushes - static_cast<int32_t>(c.kept.size()), deaths) << "trimmed operations are deleted";
            EXPECT_EQ(c.traces, CountTraces(output.Take()));
        }
        EXPECT_EQ(c.pushes, deaths) << "the chain deletes what it holds";
    }
}

TEST(UndoChain, ANewOperationEmptiesTheRedoStackAndARedoDoesNot)
{
    int32_t deaths = 0;
    CQZ_UndoChain chain;
    chain.Push(new CQZ_MarkedOperation(1, &deaths), true);
    chain.Push(new CQZ_MarkedOperation(2, &deaths), true);
    chain.PushRedo(chain.PopUndo());
    chain.PushRedo(chain.PopUndo());
    ASSERT_EQ(2, chain.GetRedoCount());
    EXPECT_EQ(1, static_cast<CQZ_MarkedOperation*>(chain.GetRedoAt(1))->mMark) << "the last undone is on top";

    chain.Push(chain.PopRedo(), false);
    EXPECT_EQ(1, chain.GetRedoCount());
    EXPECT_EQ(std::vector<int32_t>{1}, UndoMarks(chain));
    chain.Push(new CQZ_MarkedOperation(3, &deaths), true);
    EXPECT_EQ(0, chain.GetRedoCount());
    EXPECT_EQ(1, deaths) << "the redo stack's operation went";
    EXPECT_EQ((std::vector<int32_t>{1, 3}), UndoMarks(chain));

    chain.PushRedo(chain.PopUndo());
    chain.Clear();
    EXPECT_EQ(0, chain.GetUndoCount());
    EXPECT_EQ(0, chain.GetRedoCount());
    EXPECT_EQ(3, deaths);
    EXPECT_EQ(nullptr, chain.PopUndo());
    EXPECT_EQ(nullptr, chain.PopRedo());
    EXPECT_EQ(nullptr, chain.GetUndoTop());
}

class UndoOperations : public ::testing::Test
{
protected:
    UndoOperations() : mEditor(&mDelegate), mContext(&mEditor.GetThread(), &mDelegate) {}

    // Performs an undo or redo as its event would: in a fresh context.
    bool Run(CQZ_Operation&& operation)
    {
        CQZ_OperationContext context(&mContext);
        context.SetOperation(&operation);
        operation.Perform(context);
        return !operation.IsNothingDone();
    }

    CQZ_UndoChain& Chain() { return *mEditor.GetUndoChain(); }

    CQZ_UIDelegate mDelegate;
    CQZ_VEditor_S_Document mEditor;
    CQZ_DocumentContext mContext;
};

TEST_F(UndoOperations, UndoThenRedoLeavesTheSameOperationWithTheSameInverseOnTop)
{
    int32_t deaths = 0;
    std::string log;
    auto* operation = new CQZ_MarkedOperation(7, &deaths, &log);
    CQZ_OperationContext first(&mContext);
    operation->Perform(first);
    Chain().Push(operation, true);
    CQZ_Operation* inverse = operation->GetInverse();
    ASSERT_NE(nullptr, inverse);

    EXPECT_TRUE(Run(CQZ_Operation_S_Undo()));
    EXPECT_EQ(0, Chain().GetUndoCount());
    ASSERT_EQ(1, Chain().GetRedoCount());
    EXPECT_EQ(operation, Chain().GetRedoAt(0));
    EXPECT_TRUE(Run(CQZ_Operation_S_Redo()));
    EXPECT_EQ(0, Chain().GetRedoCount());
    EXPECT_EQ(operation, Chain().GetUndoTop());
    EXPECT_EQ(inverse, operation->GetInverse()) << "the first Perform's inverse stays";
    EXPECT_EQ("perform 7;perform -7;perform 7;", log);
    EXPECT_EQ(0, deaths);
    Chain().Clear();
    EXPECT_EQ(2, deaths) << "the operation and its inverse";
}

// Queued normal, an undo may find its stack emptied by an earlier one: it then does nothing.
TEST_F(UndoOperations, AnUndoOrRedoAtAnEmptyStackDoesNothing)
{
    CQZ_Operation_S_Undo undo;
    CQZ_Operation_S_Redo redo;
    EXPECT_FALSE(undo.IsUndoable());
    EXPECT_FALSE(redo.IsUndoable());
    EXPECT_TRUE(undo.ModifiesDocument());
    EXPECT_STREQ(L"undo", undo.GetName());
    EXPECT_EQ(4, redo.GetTypeCode());
    EXPECT_FALSE(Run(CQZ_Operation_S_Undo()));
    EXPECT_FALSE(Run(CQZ_Operation_S_Redo()));
    EXPECT_EQ(0, Chain().GetUndoCount());
    EXPECT_EQ(0, Chain().GetRedoCount());
}
