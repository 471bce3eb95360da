// CQZ_Operation_S_Undo: "undo", which undoes the top of the editor's undo stack and moves it to the redo stack.
#pragma once

#include "QZ_OperationKind.h"

// Issued by the editor's Undo command and queued normal, so the stack may have emptied by the time it
// runs: it then does nothing and says so.
class CQZ_Operation_S_Undo : public TQZ_OperationKind<CQZ_Operation_S_Undo, kQZ_OperationUndo>
{
public:
    bool IsUndoable() const override { return false; }
    void Perform(CQZ_OperationContext& context) override;
};
