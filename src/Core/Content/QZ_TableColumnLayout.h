// CQZ_TableColumnLayout: the table layout's record of one grid column.
#pragma once

#include <cstdint>

#include "QZ_Object.h"
#include "QZ_Rect.h"
#include "QZ_SmallBlockPool.h"

// Lengths are points. The table frame keeps one per column and rebuilds them with every column
// computation; the resize rectangles are in the table's content coordinates (empty: no handle).
// A long page keeps thousands: in the pool they cost no heap header each.
class CQZ_TableColumnLayout : public CQZ_Exportable, public CQZ_PoolAllocated
{
public:
    enum Flag : uint8_t
    {
        kMeasured = 1u << 0, // minimum and maximum come from the cells
        kRelative = 1u << 1, // a cell asks for a percentage or proportional width
        kFixed = 1u << 2,    // the content's own copy only: the width is given, not measured
    };

    CQZ_TableColumnLayout() = default;
    CQZ_TableColumnLayout(const CQZ_TableColumnLayout& other) = default;

    CQZ_TableColumnLayout* Clone() const { return new CQZ_TableColumnLayout(*this); }

    bool HasFlag(Flag flag) const { return (mFlags & flag) != 0; }
    void SetFlag(Flag flag, bool on) { mFlags = static_cast<uint8_t>(on ? (mFlags | flag) : (mFlags & ~flag)); }

    float mWidth = 0;
    float mMinimumWidth = 0;
    float mMaximumWidth = 0;
    float mSpecifiedWidth = 0;
    float mRelativeWidth = 0;
    float mSpacingAfter = 0;
    // The column of the cell that last raised the minimum, as the measurement reports it.
    int32_t mMeasuringIndex = -1;
    uint8_t mFlags = 0;
    // The widest left border of this column's cells while they are placed with collapsed borders.
    float mCollapsedBorderAllowance = 0;
    CQZ_Rect mInnerResizeRect;
    CQZ_Rect mOuterResizeRect;
};
