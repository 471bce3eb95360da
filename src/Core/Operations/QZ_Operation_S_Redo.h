// CQZ_Operation_S_Redo: "redo", which performs the top of the editor's redo stack again and puts it back on the undo stack.
#pragma once

#include "QZ_OperationKind.h"

// Like undo, it does nothing and says so when the redo stack has emptied before it runs.
class CQZ_Operation_S_Redo : public TQZ_OperationKind<CQZ_Operation_S_Redo, kQZ_OperationRedo>
{
public:
    bool IsUndoable() const override { return false; }
    void Perform(CQZ_OperationContext& context) override;
};
