// The perform-operation event: the application's notice, the Perform, the modified mark and the undo chain.
#include "QZ_VEvent_S_PerformOperation.h"

#include "QZ_DocumentContext.h"
#include "QZ_Operation.h"
#include "QZ_OperationContext.h"
#include "QZ_UndoChain.h"
#include "QZ_VApplication.h"
#include "QZ_VEditor.h"

CQZ_VEvent_S_PerformOperation::CQZ_VEvent_S_PerformOperation(CQZ_Operation* operation) : moOperation(operation) {}

CQZ_VEvent_S_PerformOperation::CQZ_VEvent_S_PerformOperation(const CQZ_VEvent_S_PerformOperation& other)
    : TQZ_EventKind(other), moOperation(other.moOperation ? other.moOperation->Clone() : nullptr)
{
}

CQZ_VEvent_S_PerformOperation::~CQZ_VEvent_S_PerformOperation()
{
    delete moOperation;
}

void CQZ_VEvent_S_PerformOperation::ProcessEvent(CQZ_DocumentContext& context)
{
    CQZ_Operation* operation = moOperation;
    moOperation = nullptr;
    if (!operation)
        return;
    if (context.IsCancelled()) {
        delete operation;
        return;
    }
    CQZ_VEditor* editor = CQZ_VEditor::FromContext(context);
    CQZ_VApplication* application = CQZ_VApplication::GetApplication();
    if (operation->ModifiesDocument() && application)
        application->NotifyOperation(editor, operation);
    CQZ_OperationContext run(&context);
    run.SetOperation(operation);
    operation->Perform(run);
    if (!operation->IsNothingDone() && operation->ModifiesDocument() && editor)
        editor->SetModified(true);
    Keep(operation, context);
}

void CQZ_VEvent_S_PerformOperation::Keep(CQZ_Operation* operation, CQZ_DocumentContext& context)
{
    CQZ_UndoChain* chain = context.GetUndoChain();
    const bool done = !operation->IsNothingDone();
    if (done && operation->ClearsUndoChain()) {
        if (chain)
            chain->Clear();
        delete operation;
        return;
    }
    CQZ_Operation* top = chain ? chain->GetUndoTop() : nullptr;
    if (!done || !operation->IsUndoable() || !chain || (top && operation->MergeInto(*top))) {
        delete operation;
        return;
    }
    chain->Push(operation, true);
}
