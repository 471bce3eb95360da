// CQZ_UndoChain: pushing, popping, trimming and clearing the two stacks.
#include "QZ_UndoChain.h"

#include "QZ_DebugPrint.h"
#include "QZ_Operation.h"
#include "QZ_SettingsKeys.h"
#include "QZ_SettingsStore.h"

namespace {

// What a threshold below 1 (absent or not a number included) stands for.
constexpr int32_t kSmallestUsefulThreshold = 4;

CQZ_Operation* PopTop(TQZ_ObjectArray<CQZ_Operation>& stack)
{
    const int32_t top = stack.GetSize() - 1;
    if (top < 0)
        return nullptr;
    CQZ_Operation* operation = stack.GetAt(top);
    stack.RemoveAt(top);
    return operation;
}

} // namespace

CQZ_UndoChain::CQZ_UndoChain() = default;

CQZ_UndoChain::~CQZ_UndoChain() = default;

void CQZ_UndoChain::Push(CQZ_Operation* operation, bool emptyRedo)
{
    if (emptyRedo)
        mRedo.DeleteAll();
    mUndo.Add(operation);
    Trim();
}

CQZ_Operation* CQZ_UndoChain::PopUndo()
{
    return PopTop(mUndo);
}

CQZ_Operation* CQZ_UndoChain::PopRedo()
{
    return PopTop(mRedo);
}

void CQZ_UndoChain::PushRedo(CQZ_Operation* operation)
{
    mRedo.Add(operation);
}

void CQZ_UndoChain::Clear()
{
    mUndo.DeleteAll();
    mRedo.DeleteAll();
}

CQZ_Operation* CQZ_UndoChain::GetUndoTop() const
{
    return mUndo.GetSize() > 0 ? mUndo.GetAt(mUndo.GetSize() - 1) : nullptr;
}

// The oldest half of the threshold goes; a threshold of 1 cuts nothing and says so at every push.
void CQZ_UndoChain::Trim()
{
    int32_t threshold = QZ_GetIntSetting(kQZ_KeyUndoChainThreshold);
    if (threshold < 1)
        threshold = kSmallestUsefulThreshold;
    if (mUndo.GetSize() <= threshold)
        return;
    QZ_DebugPrint(L"Shrinking undo chain...\n");
    const int32_t cut = threshold / 2;
    for (int32_t i = 0; i < cut; ++i)
        delete mUndo.GetAt(i);
    mUndo.RemoveAt(0, cut);
}
