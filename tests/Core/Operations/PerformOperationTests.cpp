// Tests of the perform-operation event: what it does with an operation after its Perform, and the editor's Undo and Redo commands.
#include <gtest/gtest.h>

#include <thread>

#include <functional>
#include <memory>
#include <string>

#include "QZ_DocumentContext.h"
#include "QZ_HTMLDocument.h"
#include "QZ_OperationContext.h"
#include "QZ_OperationKind.h"
#include "QZ_UIDelegate.h"
#include "QZ_UndoChain.h"
#include "QZ_VEditor_S_Document.h"
#include "QZ_VEvent_S_PerformOperation.h"
#include "QZ_VEvent_S_UpdateLayoutsInBackground.h"
#include "QZ_VThread.h"
#include "TestCallEvent.h"

namespace {

// An operation whose answers a test chooses; it notes its Performs and its death.
class CQZ_ScriptedOperation : public TQZ_OperationKind<CQZ_ScriptedOperation, kQZ_OperationChangeZIndex>
{
public:
    struct Script
    {
        bool nothingDone = false;
        bool undoable = true;
        bool merges = false;
        bool clears = false;
        bool modifies = true;
    };

    CQZ_ScriptedOperation(const Script& script, std::string& log) : mScript(script), mLog(log)
    {
        SetFlag(kUndoable, script.undoable);
    }
    ~CQZ_ScriptedOperation() override { mLog += "deleted;"; }

    bool ClearsUndoChain() const override { return mScript.clears; }
    bool ModifiesDocument() const override { return mScript.modifies; }
    int32_t MergeInto(CQZ_Operation&) override { return mScript.merges; }
    void Perform(CQZ_OperationContext& context) override
    {
        mLog += "perform;";
        if (mScript.nothingDone) {
            SetFlag(kNothingDone, true);
            return;
        }
        if (NeedsInverse(context))
            SetInverse(new CQZ_ScriptedOperation(Script(), mLog));
    }

private:
    Script mScript;
    std::string& mLog;
};

// A document editor with a document; its thread is attached to the test's thread only where a test
// says so.
class PerformOperation : public ::testing::Test
{
protected:
    PerformOperation() : mEditor(&mDelegate) { mEditor.SetDocument(&mDocument); }

    CQZ_UndoChain& Chain() { return *mEditor.GetUndoChain(); }
    CQZ_Operation* Make(const CQZ_ScriptedOperation::Script& script) { return new CQZ_ScriptedOperation(script, mLog); }
    void RunNow(CQZ_Operation* operation)
    {
        mEditor.GetThread().DispatchEvent(new CQZ_VEvent_S_PerformOperation(operation));
    }

    std::string mLog; // outlives the editor, whose chain deletes what it holds
    CQZ_UIDelegate mDelegate;
    CQZ_HTMLDocument mDocument;
    CQZ_VEditor_S_Document mEditor;
};

} // namespace

// The chain holds one operation on each stack before; the operation under test comes after them.
TEST_F(PerformOperation, TheOperationIsKeptMergedOrDeletedByItsAnswers)
{
    using Script = CQZ_ScriptedOperation::Script;
    struct Case
    {
        const char* what;
        Script script;
        bool modified;
        int32_t undoCount;
        int32_t redoCount;
        const char* log;
    };
    auto with = [](std::function<void(Script&)> change) {
        Script script;
        change(script);
        return script;
    };
    const Case cases[] = {
        {"plain", Script(), true, 2, 0, "perform;deleted;"},
        {"nothing done", with([](Script& s) { s.nothingDone = true; }), false, 1, 1, "perform;deleted;"},
        {"not undoable", with([](Script& s) { s.undoable = false; }), true, 1, 1, "perform;deleted;"},
        {"merging", with([](Script& s) { s.merges = true; }), true, 1, 1, "perform;deleted;deleted;"},
        {"clearing the chain", with([](Script& s) { s.clears = true; }), true, 0, 0,
         "perform;deleted;deleted;deleted;deleted;"},
        {"not modifying", with([](Script& s) { s.modifies = false; }), false, 2, 0, "perform;deleted;"},
        {"nothing done, clearing", with([](Script& s) { s.nothingDone = s.clears = true; }), false, 1, 1,
         "perform;deleted;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Chain().Clear();
        Chain().Push(Make(Script()), true);
        Chain().PushRedo(Make(Script()));
        mDocument.SetModified(false);
        mLog.clear();
        RunNow(Make(c.script));
        EXPECT_EQ(c.modified, mDocument.IsModified());
        EXPECT_EQ(c.undoCount, Chain().GetUndoCount());
        EXPECT_EQ(c.redoCount, Chain().GetRedoCount());
        EXPECT_EQ(c.log, mLog) << "a push deletes the redo stack; a deleted operation takes its inverse along";
    }
}

TEST_F(PerformOperation, ACancelledEventDeletesItsOperationUnperformed)
{
    CQZ_VThread& thread = mEditor.GetThread();
    thread.DispatchEvent(new CQZ_TestCallEvent([&](CQZ_DocumentContext& context) {
        thread.MarkCancelled(0);
        CQZ_VEvent_S_PerformOperation event(Make(CQZ_ScriptedOperation::Script()));
        event.ProcessEvent(context);
    }));
    EXPECT_EQ("deleted;", mLog);
    EXPECT_FALSE(mDocument.IsModified());
    EXPECT_EQ(0, Chain().GetUndoCount());
}

TEST_F(PerformOperation, ACopyOfTheEventHoldsACopyOfItsOperation)
{
    CQZ_VEvent_S_PerformOperation event(Make(CQZ_ScriptedOperation::Script()));
    std::unique_ptr<CQZ_VEvent> copy(event.Clone());
    auto* other = static_cast<CQZ_VEvent_S_PerformOperation*>(copy.get())->GetOperation();
    ASSERT_NE(nullptr, other);
    EXPECT_NE(event.GetOperation(), other);
    EXPECT_EQ(kQZ_OperationChangeZIndex, other->GetTypeCode());
}

// On an attached thread each command runs inside its call; the commands are offered by the stacks.
TEST_F(PerformOperation, TheEditorsUndoAndRedoMoveTheOperationBetweenTheStacks)
{
    mEditor.GetThread().RunHere();
    EXPECT_FALSE(mEditor.CanUndo());
    EXPECT_FALSE(mEditor.CanRedo());
    mEditor.GetThread().QueueEvent(new CQZ_VEvent_S_PerformOperation(Make(CQZ_ScriptedOperation::Script())), true);
    EXPECT_TRUE(mEditor.CanUndo());
    mDocument.SetModified(false);
    mEditor.Undo();
    EXPECT_FALSE(mEditor.CanUndo());
    EXPECT_TRUE(mEditor.CanRedo());
    EXPECT_TRUE(mDocument.IsModified()) << "an undo modifies the document";
    mEditor.Redo();
    EXPECT_TRUE(mEditor.CanUndo());
    EXPECT_FALSE(mEditor.CanRedo());
    EXPECT_EQ("perform;perform;perform;", mLog) << "the operation, its inverse, the operation again";
}

// Two Undos issued over a stack of one, before either runs: the second finds the stack empty.
TEST_F(PerformOperation, ASecondQuickUndoOverAStackOfOneDoesNothing)
{
    Chain().Push(Make(CQZ_ScriptedOperation::Script()), true);
    CQZ_OperationContext first(nullptr);
    Chain().GetUndoTop()->Perform(first);
    // Issued from another thread, both wait for the editor's thread to pump them.
    std::thread([this] {
        mEditor.Undo();
        mEditor.Undo();
    }).join();
    ASSERT_EQ(2, mEditor.GetThread().GetEventCount());
    mEditor.GetThread().PumpEvent();
    EXPECT_TRUE(mDocument.IsModified());
    mDocument.SetModified(false);
    mEditor.GetThread().PumpEvent();
    EXPECT_FALSE(mDocument.IsModified());
    EXPECT_EQ(0, Chain().GetUndoCount());
    EXPECT_EQ(1, Chain().GetRedoCount());
}

// An edit aborts the editor's background work: a waiting background layout is gone before the edit runs.
TEST_F(PerformOperation, QueueingItRemovesAWaitingBackgroundLayout)
{
    CQZ_VThread& thread = mEditor.GetThread();
    // Queued from another thread, both wait for the editor's thread to pump them.
    std::thread([&] {
        thread.QueueEvent(new CQZ_VEvent_S_UpdateLayoutsInBackground, false);
        ASSERT_EQ(1, thread.GetEventCount());
        thread.QueueEvent(new CQZ_VEvent_S_PerformOperation(Make(CQZ_ScriptedOperation::Script())), false);
    }).join();
    ASSERT_EQ(1, thread.GetEventCount());
    EXPECT_EQ(kQZ_EventPerformOperation, thread.PeekEvent()->GetTypeCode());
    thread.PumpEvent();
    EXPECT_EQ("perform;", mLog);
    EXPECT_EQ(1, Chain().GetUndoCount());
}
