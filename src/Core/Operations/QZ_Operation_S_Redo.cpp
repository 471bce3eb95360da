// CQZ_Operation_S_Redo: redoing the top of the redo stack.
#include "QZ_Operation_S_Redo.h"

#include "QZ_DocumentContext.h"
#include "QZ_OperationContext.h"
#include "QZ_UndoChain.h"

// The redone operation keeps the inverse of its first Perform; the push keeps the redo stack, so
// further redos stay available.
void CQZ_Operation_S_Redo::Perform(CQZ_OperationContext& context)
{
    CQZ_DocumentContext* document = context.GetDocumentContext();
    CQZ_UndoChain* chain = document ? document->GetUndoChain() : nullptr;
    CQZ_Operation* redone = chain ? chain->PopRedo() : nullptr;
    if (!redone) {
        SetFlag(kNothingDone, true);
        return;
    }
    CQZ_OperationContext nested(context, redone);
    redone->Redo(nested);
    chain->Push(redone, false);
}
