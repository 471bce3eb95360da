// CQZ_Operation_S_Undo: undoing the top of the undo stack.
#include "QZ_Operation_S_Undo.h"

#include "QZ_DocumentContext.h"
#include "QZ_OperationContext.h"
#include "QZ_UndoChain.h"

void CQZ_Operation_S_Undo::Perform(CQZ_OperationContext& context)
{
    CQZ_DocumentContext* document = context.GetDocumentContext();
    CQZ_UndoChain* chain = document ? document->GetUndoChain() : nullptr;
    CQZ_Operation* undone = chain ? chain->PopUndo() : nullptr;
    if (!undone) {
        SetFlag(kNothingDone, true);
        return;
    }
    undone->Undo(context);
    chain->PushRedo(undone);
}
