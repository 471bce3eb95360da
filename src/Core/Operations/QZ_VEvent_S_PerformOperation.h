// CQZ_VEvent_S_PerformOperation: the "perform-operation" event that performs one edit operation and keeps it on the undo chain.
#pragma once

#include "QZ_EventKind.h"

class CQZ_Operation;

// Owns its operation until it runs: then the undo chain takes it, or it is deleted (nothing done, not
// undoable, merged into the top of the undo stack, or clearing the chain). A cancelled event deletes
// it unperformed. Queueing it aborts the editor's background work first (its row of the kind table).
class CQZ_VEvent_S_PerformOperation : public TQZ_EventKind<CQZ_VEvent_S_PerformOperation, kQZ_EventPerformOperation>
{
public:
    explicit CQZ_VEvent_S_PerformOperation(CQZ_Operation* operation = nullptr);
    // The copy holds a clone of the operation.
    CQZ_VEvent_S_PerformOperation(const CQZ_VEvent_S_PerformOperation& other);
    ~CQZ_VEvent_S_PerformOperation() override;

    void ProcessEvent(CQZ_DocumentContext& context) override;

    CQZ_Operation* GetOperation() const { return moOperation; }

private:
    // Hands the performed operation to the chain, or deletes it.
    static void Keep(CQZ_Operation* operation, CQZ_DocumentContext& context);

    CQZ_Operation* moOperation;
};
