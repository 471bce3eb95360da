// CQZ_TestPasteDocument: a parsed page in a document editor whose thread is not running, for running edits one step at a time.
#pragma once

#include <cstdint>
#include <string>
#include <thread>

#include "ContentTestTree.h"
#include "QZ_Content.h"
#include "QZ_ContentRange.h"
#include "QZ_DocumentContext.h"
#include "QZ_HTMLDocument.h"
#include "QZ_Operation.h"
#include "QZ_OperationContext.h"
#include "QZ_Parser.h"
#include "QZ_VEditor_S_Document.h"
#include "QZ_VEvent.h"
#include "QZ_VEvent_S_UpdateLayouts.h"
#include "QZ_VLayout.h"
#include "QZ_VLayoutDump.h"
#include "QZ_VPane_S_Body.h"
#include "QZ_VThread.h"
#include "QZ_VThreadLock.h"
#include "TestContentDump.h"
#include "TestExport.h"
#include "TestFixedGlyphs.h"
#include "TestRecordingDelegate.h"
#include "TestSupport.h"

// What one Perform, Undo or Redo left: the context's ranges and the code of the update it queued.
struct SQZ_TestEditResult
{
    bool mDone = false;
    int32_t mUpdateCode = 0;
    CQZ_ContentRange mChanged;
    CQZ_ContentRange mSelection;
};

inline std::string QZ_TestRangeText(const CQZ_ContentRange& range)
{
    if (range.IsEmpty())
        return "none";
    return QZ_TestPathText(range.GetStart()) + "-" + QZ_TestPathText(range.GetEnd());
}

// The edit runs on a thread of its own, so that the update it queues on the editor's thread waits
// there to be read instead of running inside the queueing call.
class CQZ_TestPasteDocument
{
public:
    explicit CQZ_TestPasteDocument(const wchar_t* html) : mEditor(&mDelegate), mContext(&mEditor.GetThread(), &mDelegate)
    {
        CQZ_Parser parser;
        parser.ParseText(html, mDocument);
        mEditor.SetDocument(&mDocument);
        mContext.SetDocument(&mDocument);
    }
    ~CQZ_TestPasteDocument()
    {
        mEditor.DeleteAllPanes();
        mEditor.SetDocument(nullptr);
    }

    // The body laid out in full in a pane 600 points wide; every later step carries the update it queued
    // out on that layout, as the editor's thread would.
    void LayOut()
    {
        mPane = new CQZ_VPane_S_Body(&mEditor, mDocument.GetContentAt(0), nullptr);
        mEditor.AddPane(mPane);
        mPane->GetLayout()->SetViewSize(CQZ_Point(600, 800));
        LayOutInFull();
    }
    void LayOutInFull()
    {
        CQZ_LayoutUpdate update;
        update.SetCode(CQZ_LayoutUpdate::kFullLayout);
        update.SetDocumentContext(&mContext);
        Apply(update);
    }
    CQZ_String DumpLayout()
    {
        CQZ_TestExportContext out;
        QZ_DumpLayout(*mPane->GetLayout(), out);
        return out.GetText();
    }

    SQZ_TestEditResult Perform(CQZ_Operation& operation) { return Run(operation, 0); }
    SQZ_TestEditResult Undo(CQZ_Operation& operation) { return Run(operation, 1); }
    SQZ_TestEditResult Redo(CQZ_Operation& operation) { return Run(operation, 2); }

    CQZ_String Dump() { return QZ_TestDumpContent(*mDocument.GetContentAt(0)); }

    CQZ_RecordingDelegate mDelegate;
    CQZ_HTMLDocument mDocument;
    CQZ_VEditor_S_Document mEditor;
    CQZ_DocumentContext mContext;

private:
    SQZ_TestEditResult Run(CQZ_Operation& operation, int32_t step)
    {
        CQZ_OperationContext run(&mContext);
        run.SetOperation(&operation);
        std::thread([&] {
            if (step == 0)
                operation.Perform(run);
            else if (step == 1)
                operation.Undo(run);
            else
                operation.Redo(run);
        }).join();
        SQZ_TestEditResult result;
        result.mDone = step != 0 || !operation.IsNothingDone();
        result.mChanged = run.GetChangedRange();
        result.mSelection = run.GetResultingSelection();
        CQZ_VThread& thread = mEditor.GetThread();
        if (CQZ_VEvent* update = thread.PeekEventOfType(kQZ_EventUpdateLayouts)) {
            CQZ_LayoutUpdate& queued = static_cast<CQZ_VEvent_S_UpdateLayouts*>(update)->GetUpdate();
            result.mUpdateCode = queued.GetCode();
            if (mPane) {
                CQZ_LayoutUpdate copy = CQZ_LayoutUpdate::ConstructCopy(queued);
                copy.SetDocumentContext(&mContext);
                Apply(copy);
            }
        }
        thread.RemoveEvents(kQZ_EventUpdateLayouts);
        return result;
    }
    void Apply(CQZ_LayoutUpdate& update)
    {
        CQZ_VThreadLockHold hold(mEditor.GetDocumentLock());
        mPane->GetLayout()->Update(update);
    }

    CQZ_TestFixedGlyphs mGlyphs;
    CQZ_VPane_S_Body* mPane = nullptr;
};
