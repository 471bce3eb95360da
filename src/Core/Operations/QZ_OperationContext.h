// CQZ_OperationContext: what one edit operation's run over the content carries.
#pragma once

#include <cstdint>

#include "QZ_ContentSelection.h"

class CQZ_DocumentContext;

// The selection is computed per visited element; the flags say which objects are visited.
class CQZ_OperationContext
{
public:
    enum Flag : uint32_t
    {
        kStopAtVisited = 0x01,
        kSecondVisit = 0x10,
        kVisitBlocks = 0x20,
        kVisitTables = 0x80,
        kVisitCells = 0x100,
    };

    explicit CQZ_OperationContext(CQZ_DocumentContext* context) : moDocumentContext(context) {}

    CQZ_ContentSelection& GetSelection() { return mSelection; }
    CQZ_DocumentContext* GetDocumentContext() const { return moDocumentContext; }
    bool HasFlag(Flag flag) const { return (mFlags & flag) != 0; }
    void SetFlag(Flag flag, bool on) { mFlags = on ? (mFlags | flag) : (mFlags & ~flag); }

private:
    CQZ_ContentSelection mSelection;
    CQZ_DocumentContext* moDocumentContext;
    uint32_t mFlags = 0;
};
