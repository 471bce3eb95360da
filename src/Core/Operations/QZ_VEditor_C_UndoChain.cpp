// CQZ_VEditor: the editor's undo chain, made on first use, and its Undo and Redo commands.
#include "QZ_VEditor.h"

#include "QZ_Operation_S_Redo.h"
#include "QZ_Operation_S_Undo.h"
#include "QZ_UndoChain.h"
#include "QZ_VEvent_S_PerformOperation.h"

namespace {

// The editor's own commands queue normal: the operation runs after the events already waiting.
void Issue(CQZ_VThread& thread, CQZ_Operation* operation)
{
    operation->SetOriginator(CQZ_Operation::kIssuedByEditor);
    operation->PostCreate();
    thread.QueueEvent(new CQZ_VEvent_S_PerformOperation(operation), false);
}

} // namespace

// The editor keeps the chain by its root, since it sits below the chain's layer. Workers may ask
// first, so it is made under the editor's lock.
CQZ_UndoChain* CQZ_VEditor::GetUndoChain()
{
    CQZ_VThreadLockHold hold(mMakeLock);
    if (!mUndoChain)
        mUndoChain = new CQZ_UndoChain;
    return static_cast<CQZ_UndoChain*>(mUndoChain);
}

void CQZ_VEditor::Undo()
{
    Issue(GetThread(), new CQZ_Operation_S_Undo);
}

void CQZ_VEditor::Redo()
{
    Issue(GetThread(), new CQZ_Operation_S_Redo);
}

bool CQZ_VEditor::CanUndo()
{
    return GetUndoChain()->GetUndoCount() > 0;
}

bool CQZ_VEditor::CanRedo()
{
    return GetUndoChain()->GetRedoCount() > 0;
}

void CQZ_VEditor::ClearUndoChain()
{
    GetUndoChain()->Clear();
}
