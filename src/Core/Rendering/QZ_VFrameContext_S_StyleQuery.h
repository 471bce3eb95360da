// CQZ_VFrameContext_S_StyleQuery: the frame context of a query of the selection's style and of what the selection spans.
#pragma once

#include <cstdint>

#include "QZ_VFrameContext.h"

class CQZ_ContentSelection;

// The walk over the pages stops when done is set. The span bits say what the two ends of the
// selection are: cells, rows or tables, and whether they differ.
class CQZ_VFrameContext_S_StyleQuery : public CQZ_VFrameContext
{
public:
    enum SpanFlag : uint8_t
    {
        kBothCells = 1u << 0,
        kDifferentCells = 1u << 1,
        kDifferentColumns = 1u << 2,
        kDifferentRows = 1u << 3,
        kBothRows = 1u << 4,
        kDifferentRowElements = 1u << 5,
        kBothTables = 1u << 6,
        kDifferentTables = 1u << 7,
    };

    explicit CQZ_VFrameContext_S_StyleQuery(CQZ_DocumentContext* documentContext)
        : CQZ_VFrameContext(documentContext, true)
    {
    }

    CQZ_VFrameContextKind GetKind() const override { return kFrameContextStyleQuery; }

    CQZ_ContentSelection* GetSelection() const { return mSelection; }
    void SetSelection(CQZ_ContentSelection* selection) { mSelection = selection; }
    bool IsDone() const { return mDone; }
    void SetDone(bool on) { mDone = on; }
    bool HasSpanFlag(SpanFlag flag) const { return (mSpanFlags & flag) != 0; }
    void SetSpanFlag(SpanFlag flag, bool on)
    {
        mSpanFlags = static_cast<uint8_t>(on ? (mSpanFlags | flag) : (mSpanFlags & ~flag));
    }

private:
    CQZ_ContentSelection* mSelection = nullptr;
    bool mDone = false;
    uint8_t mSpanFlags = 0;
};
