// Tests of one edit from end to end: the Perform protocol under the document lock, and the events an edit sets going on the editor's thread.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "ContentTestTree.h"
#include "QZ_DocumentContext.h"
#include "QZ_HTMLDocument.h"
#include "QZ_LayoutUpdate.h"
#include "QZ_OperationContext.h"
#include "QZ_OperationKind.h"
#include "QZ_Operation_S_Redo.h"
#include "QZ_Operation_S_Undo.h"
#include "QZ_ParserMessages.h"
#include "QZ_UIDelegate.h"
#include "QZ_UndoChain.h"
#include "QZ_VEditor_S_Document.h"
#include "QZ_VEvent_S_PerformOperation.h"
#include "QZ_VPane_S_Body.h"
#include "QZ_VThread.h"
#include "QZ_VThreadLock.h"
#include "QZ_VView.h"
#include "TestSupport.h"

namespace {

// Whether a thread other than the caller's holds the lock, as a probe thread sees it.
bool HeldByCaller(CQZ_VThreadLock& lock)
{
    bool held = false;
    std::thread probe([&] { held = lock.IsHeldElsewhere(); });
    probe.join();
    return held;
}

// Replaces the text of the selected paragraph as a real operation does: nothing done on an empty
// selection, the document lock held from the inverse until the views are told, the layout update
// queued after the lock is released.
class CQZ_RetextOperation : public TQZ_OperationKind<CQZ_RetextOperation, kQZ_OperationChangeTextSelection>
{
public:
    CQZ_RetextOperation(const wchar_t* text, std::string& log) : mText(text), mLog(log) {}

    void Perform(CQZ_OperationContext& context) override
    {
        if (GetSelection().IsEmpty()) {
            SetFlag(kNothingDone, true);
            return;
        }
        CQZ_VThreadLock* lock = GetDocumentLock(context);
        {
            CQZ_VThreadLockHold hold(*lock);
            mLog += "locked;";
            WalkSelection(context, CQZ_OperationContext::kWalkParagraphs);
            context.GetChangedRange() = GetSelection();
            context.GetResultingSelection() = GetSelection();
            TellViews(context);
        }
        mLog += std::string("released ") + (HeldByCaller(*lock) ? "no;" : "yes;");
        QueueLayoutUpdate(context, CQZ_LayoutUpdate::kTypedLetters);
    }

    void VisitParagraph(CQZ_Content_S_Paragraph& paragraph, CQZ_OperationContext& context, bool) override
    {
        if (NeedsInverse(context)) {
            CQZ_String old;
            paragraph.GetText(old, 0, -1);
            auto* inverse = new CQZ_RetextOperation(old.GetText(), mLog);
            inverse->SetSelection(GetSelection());
            SetInverse(inverse);
            mLog += "inverse;";
        }
        while (paragraph.GetCharacterCount() > 0)
            paragraph.DeleteChar(0);
        paragraph.AppendText(mText.GetText());
    }

private:
    CQZ_String mText;
    std::string& mLog;
};

// Notes what the editor tells it: the operation (and whether the document lock was held then) and
// each layout update.
class CQZ_NotingView : public CQZ_VView
{
public:
    CQZ_NotingView(std::string& log, CQZ_VThreadLock& lock) : mLog(log), mLock(lock) {}

    void NoteOperation(uintptr_t originator, const CQZ_ContentRange& resultingSelection) override
    {
        CQZ_VView::NoteOperation(originator, resultingSelection);
        mLog += std::string("told ") + (HeldByCaller(mLock) ? "locked;" : "unlocked;");
    }
    void OnLayoutUpdated(CQZ_LayoutUpdate& update) override { mLog += "layout " + std::to_string(update.GetCode()) + ";"; }

private:
    std::string& mLog;
    CQZ_VThreadLock& mLock;
};

// A document editor whose body panes note their redraw.
class CQZ_NotingEditor : public CQZ_VEditor_S_Document
{
public:
    CQZ_NotingEditor(CQZ_UIDelegate* delegate, std::string& log) : CQZ_VEditor_S_Document(delegate), mLog(log) {}
    void RefreshPanes() override { mLog += "views;"; }

private:
    std::string& mLog;
};

// One chapter of the paragraphs "one" and "two", shown by one body pane with a noting view, on an
// editor thread attached to the test's thread.
class EditChain : public ::testing::Test
{
protected:
    EditChain() : mEditor(&mDelegate, mLog), mView(mLog, mEditor.GetDocumentLock())
    {
        CQZ_ParserMessages messages;
        auto* chapter = static_cast<CQZ_Content_S_Block*>(mDocument.AddChapter(nullptr, messages));
        chapter->AppendChild(QZ_TestParagraph(L"one"));
        chapter->AppendChild(QZ_TestParagraph(L"two"));
        chapter->RenumberChildren();
        mDocument.FinishLastChapter(messages);
        mEditor.SetDocument(&mDocument);
        mEditor.AddPane(new CQZ_VPane_S_Body(&mEditor, chapter, &mView));
        mEditor.GetThread().RunHere();
    }

    CQZ_Operation* Retext(const wchar_t* text, bool selected = true)
    {
        auto* operation = new CQZ_RetextOperation(text, mLog);
        if (selected)
            operation->SetSelection(CQZ_ContentRange::ConstructFromPaths(QZ_TestPath({0, 1}), QZ_TestPath({0, 2})));
        operation->SetOriginator(reinterpret_cast<uintptr_t>(&mView));
        return operation;
    }

    std::string SecondText()
    {
        CQZ_String text;
        static_cast<CQZ_Content_S_Paragraph*>(mDocument.GetContentAt(0)->GetChildAt(1))->GetText(text, 0, -1);
        return QZ_TestNarrow(text.GetText());
    }

    std::string Take()
    {
        std::string log = mLog;
        mLog.clear();
        return log;
    }

    std::string mLog;
    CQZ_UIDelegate mDelegate;
    CQZ_HTMLDocument mDocument;
    CQZ_NotingEditor mEditor;
    CQZ_NotingView mView;
};

} // namespace

// Queued urgent from the editor's own thread, the edit, its layout update and the redraw all run
// inside the queueing call, in that order.
TEST_F(EditChain, AnEditRunsPerformLayoutAndRedrawInsideTheQueueingCall)
{
    mEditor.GetThread().QueueEvent(new CQZ_VEvent_S_PerformOperation(Retext(L"TWO")), true);
    EXPECT_EQ("locked;inverse;told locked;released yes;layout 4;views;", Take());
    EXPECT_EQ("TWO", SecondText());
    EXPECT_TRUE(mView.IssuedLastOperation());
    EXPECT_EQ("[0,1]", QZ_TestPathText(mView.GetSelectionAfterOperation().GetStart()));
    EXPECT_EQ("[0,1]", QZ_TestPathText(mView.GetSelection().GetStart())) << "the issuing view took it with the update";
    EXPECT_TRUE(mDocument.IsModified());
    EXPECT_EQ(1, mEditor.GetUndoChain()->GetUndoCount());
    EXPECT_EQ(0, mEditor.GetThread().GetEventCount());
}

// Another thread holds the document lock while the edit runs; an empty selection never asks for it.
TEST_F(EditChain, AnEmptySelectionDoesNothingWithoutTheLock)
{
    // Queued from another thread, the edit waits for the editor's thread to pump it.
    std::thread([this] {
        mEditor.GetThread().QueueEvent(new CQZ_VEvent_S_PerformOperation(Retext(L"TWO", false)), true);
    }).join();
    ASSERT_EQ(1, mEditor.GetThread().GetEventCount());
    CQZ_VThreadLock& lock = mEditor.GetDocumentLock();
    std::atomic<bool> holding(false);
    std::atomic<bool> release(false);
    std::thread holder([&] {
        CQZ_VThreadLockHold hold(lock);
        holding = true;
        while (!release)
            std::this_thread::yield();
    });
    while (!holding)
        std::this_thread::yield();
    mEditor.GetThread().PumpEvent();
    release = true;
    holder.join();
    EXPECT_EQ("", Take());
    EXPECT_EQ("two", SecondText());
    EXPECT_FALSE(mDocument.IsModified());
    EXPECT_EQ(0, mEditor.GetUndoChain()->GetUndoCount());
    EXPECT_EQ(0, mEditor.GetThread().GetEventCount());
}

// The inverse of the first Perform serves every undo; an undo brings the inverse's ranges back.
TEST_F(EditChain, TheInverseIsBuiltOnceAcrossUndoAndRedo)
{
    CQZ_DocumentContext context(&mEditor.GetThread(), &mDelegate);
    CQZ_Operation* operation = Retext(L"TWO");
    CQZ_OperationContext first(&context);
    operation->Perform(first);
    CQZ_Operation* inverse = operation->GetInverse();
    for (const char* step : {"undo", "redo", "undo"}) {
        SCOPED_TRACE(step);
        CQZ_OperationContext again(&context);
        if (std::string(step) == "undo")
            operation->Undo(again);
        else
            operation->Redo(again);
        EXPECT_EQ(inverse, operation->GetInverse());
        EXPECT_EQ(std::string(step) == "undo" ? "two" : "TWO", SecondText());
        EXPECT_EQ("[0,1]", QZ_TestPathText(again.GetChangedRange().GetStart()));
        EXPECT_EQ("[0,2]", QZ_TestPathText(again.GetResultingSelection().GetEnd()));
    }
    EXPECT_EQ(1, [&] {
        const std::string log = Take();
        int32_t count = 0;
        for (size_t at = log.find("inverse;"); at != std::string::npos; at = log.find("inverse;", at + 1))
            ++count;
        return count;
    }());
    delete operation;
}
