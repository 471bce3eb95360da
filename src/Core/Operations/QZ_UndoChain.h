// CQZ_UndoChain: an editor's two stacks of performed operations, undo and redo, and the trim of the undo stack.
//
// Both stacks own their operations, oldest first, the top last. Every operation on them has been performed and
// holds its inverse. The chain is used on the editor's thread only and has no lock of its own.
#pragma once

#include <cstdint>

#include "QZ_ObjectArray.h"

class CQZ_Operation;

class CQZ_UndoChain : public CQZ_Exportable
{
public:
    CQZ_UndoChain();
    ~CQZ_UndoChain() override;
    CQZ_UndoChain(const CQZ_UndoChain&) = delete;
    CQZ_UndoChain& operator=(const CQZ_UndoChain&) = delete;

    // Takes the operation onto the undo stack, first deleting the redo stack when asked (a new
    // operation, not a redo), then trims the undo stack to the threshold setting read now.
    void Push(CQZ_Operation* operation, bool emptyRedo);
    // Take the top of a stack off it; the caller owns it. Null on an empty stack.
    CQZ_Operation* PopUndo();
    CQZ_Operation* PopRedo();
    // Takes an undone operation onto the redo stack, which is never trimmed.
    void PushRedo(CQZ_Operation* operation);
    // Deletes every operation of both stacks.
    void Clear();

    int32_t GetUndoCount() const { return mUndo.GetSize(); }
    int32_t GetRedoCount() const { return mRedo.GetSize(); }
    // The operation undone next, or null.
    CQZ_Operation* GetUndoTop() const;
    CQZ_Operation* GetUndoAt(int32_t index) const { return mUndo.GetAt(index); }
    CQZ_Operation* GetRedoAt(int32_t index) const { return mRedo.GetAt(index); }

private:
    void Trim();

    TQZ_ObjectArray<CQZ_Operation> mUndo{true};
    TQZ_ObjectArray<CQZ_Operation> mRedo{true};
};
