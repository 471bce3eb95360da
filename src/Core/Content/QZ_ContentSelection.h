// CQZ_ContentSelection: a range plus what it means for the element it was last computed for.
#pragma once

#include <cstdint>

#include "QZ_ContentRange.h"
#include "QZ_IntArray.h"

class CQZ_Content;

// Export, deletion, formatting and highlighting call ComputeFor on each element before asking for
// its selected part; the derived data is valid only for that element.
class CQZ_ContentSelection
{
public:
    enum Flag : uint8_t
    {
        kDone = 1u << 0,   // a walk over the pages has met the end of the range
        kInside = 1u << 1,
    };

    CQZ_ContentSelection();
    explicit CQZ_ContentSelection(const CQZ_ContentRange& range);

    void Reset(const CQZ_ContentRange& range);
    const CQZ_ContentRange& GetRange() const { return mRange; }

    void ComputeFor(CQZ_Content& element);
    // The comparisons with a frame's path alone; the table bounds of an enclosing table stay.
    void PositionOn(const CQZ_IntArray& path);
    void SetChildRange(int32_t first, int32_t last);
    void SetColumnCount(int32_t columns);

    const CQZ_IntArray& GetElementPath() const { return mElementPath; }
    int32_t GetStartComparison() const { return mStartToElement; }
    int32_t GetEndComparison() const { return mEndToElement; }
    bool IsStartShallower() const { return mStartShallower; }
    bool IsEndShallower() const { return mEndShallower; }
    int32_t GetStartOffset() const { return mStartOffset; }
    int32_t GetEndOffset() const { return mEndOffset; }
    bool IsWholeElement() const { return mWholeElement; }
    // Neither end of the range lies inside the element: the selection takes the element as a whole.
    bool EndsLieOutside() const;
    int32_t GetFirstChild() const { return mFirstChild; }
    int32_t GetLastChild() const { return mLastChild; }
    bool AreChildrenInside() const { return mChildRangeInside; }
    int32_t GetFirstRow() const { return mFirstRow; }
    int32_t GetLastRow() const { return mLastRow; }
    int32_t GetFirstColumn() const { return mFirstColumn; }
    int32_t GetLastColumn() const { return mLastColumn; }
    bool IsAllColumns() const { return mAllColumns; }

    bool HasFlag(Flag flag) const { return (mFlags & flag) != 0; }
    void SetFlag(Flag flag, bool on) { mFlags = static_cast<uint8_t>(on ? (mFlags | flag) : (mFlags & ~flag)); }

private:
    void ClearDerived();
    bool IsInside(const CQZ_IntArray& end) const;
    void ComputeTableColumns(int32_t columns);

    CQZ_ContentRange mRange;
    CQZ_IntArray mElementPath;
    int32_t mStartToElement = 0;
    int32_t mEndToElement = 0;
    bool mStartShallower = false;
    bool mEndShallower = false;
    int32_t mStartOffset = 0;
    int32_t mEndOffset = 0;
    bool mWholeElement = false;
    int32_t mFirstChild = 0;
    int32_t mLastChild = 0;
    bool mChildRangeInside = false;
    int32_t mFirstRow = -1;
    int32_t mLastRow = -1;
    int32_t mFirstColumn = -1;
    int32_t mLastColumn = -1;
    bool mAllColumns = false;
    uint8_t mFlags = 0;
};
