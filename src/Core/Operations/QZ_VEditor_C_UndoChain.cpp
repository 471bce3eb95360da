// CQZ_VEditor: the editor's undo chain, made on first use.
#include "QZ_VEditor.h"

#include "QZ_UndoChain.h"

// The editor keeps the chain by its root, since it sits below the chain's layer. Workers may ask
// first, so it is made under the editor's lock.
CQZ_UndoChain* CQZ_VEditor::GetUndoChain()
{
    CQZ_VThreadLockHold hold(mMakeLock);
    if (!mUndoChain)
        mUndoChain = new CQZ_UndoChain;
    return static_cast<CQZ_UndoChain*>(mUndoChain);
}
