// CQZ_ContentSelection: the per-element offsets, selected children and table rectangle of a range.
#include "QZ_ContentSelection.h"

#include "QZ_Content.h"
#include "QZ_Content_S_Block.h"
#include "QZ_Content_S_Block_S_Table.h"

namespace {

CQZ_IntArray PathPlus(const CQZ_IntArray& path, int32_t index)
{
    CQZ_IntArray result(path);
    result.Append(index);
    return result;
}

// Whether position a lies at or before position b; a shorter path that is a prefix of the other
// stands in front of it.
bool IsAtOrBefore(const CQZ_IntArray& a, const CQZ_IntArray& b)
{
    CQZ_IntArray::Comparison comparison = a.Compare(b);
    if (comparison == CQZ_IntArray::kPrefix)
        return a.GetSize() < b.GetSize();
    return comparison != CQZ_IntArray::kAfter;
}

} // namespace

CQZ_ContentSelection::CQZ_ContentSelection() = default;

CQZ_ContentSelection::CQZ_ContentSelection(const CQZ_ContentRange& range) : mRange(range)
{
}

void CQZ_ContentSelection::Reset(const CQZ_ContentRange& range)
{
    mRange = range;
    mFlags = 0;
    ClearDerived();
}

void CQZ_ContentSelection::ClearDerived()
{
    mElementPath.RemoveAll();
    mStartToElement = mEndToElement = 0;
    mStartShallower = mEndShallower = false;
    mStartOffset = mEndOffset = 0;
    mWholeElement = false;
    mFirstChild = mLastChild = 0;
    mChildRangeInside = false;
    mFirstRow = mLastRow = mFirstColumn = mLastColumn = -1;
    mAllColumns = false;
}

// A path lies inside the element when the element's path is its proper prefix.
bool CQZ_ContentSelection::EndsLieOutside() const
{
    return !QZ_PathLiesInside(mRange.GetStart(), mElementPath) && !QZ_PathLiesInside(mRange.GetEnd(), mElementPath);
}

bool CQZ_ContentSelection::IsInside(const CQZ_IntArray& end) const
{
    return end.GetSize() > mElementPath.GetSize() && end.Compare(mElementPath) == CQZ_IntArray::kPrefix;
}

void CQZ_ContentSelection::ComputeFor(CQZ_Content& element)
{
    const CQZ_IntArray& start = mRange.GetStart();
    const CQZ_IntArray& end = mRange.GetEnd();
    element.GetPath(mElementPath);
    const int32_t depth = mElementPath.GetSize();
    mStartToElement = start.Compare(mElementPath);
    mEndToElement = end.Compare(mElementPath);
    mStartShallower = start.GetSize() < depth;
    mEndShallower = end.GetSize() < depth;

    const int32_t childCount = element.GetChildCount();
    mStartOffset = IsInside(start) ? start[depth] : 0;
    mEndOffset = IsInside(end) ? end[depth] : childCount;
    mWholeElement = mStartOffset == 0 && mEndOffset == childCount;
    mFirstChild = mStartOffset;
    mLastChild = mEndOffset;
    if (mEndOffset >= childCount || end.GetSize() == depth + 1)
        --mLastChild;

    mFirstRow = mLastRow = mFirstColumn = mLastColumn = -1;
    mAllColumns = false;
    if (element.IsTable()) {
        mFirstRow = mFirstChild;
        mLastRow = mLastChild;
        ComputeTableColumns(static_cast<CQZ_Content_S_Block_S_Table&>(element).GetColumnCount());
    }
}

void CQZ_ContentSelection::PositionOn(const CQZ_IntArray& path)
{
    // Appending keeps the buffer, which a walk over thousands of frames would otherwise remake for each.
    mElementPath.RemoveAll();
    for (int32_t i = 0; i < path.GetSize(); ++i)
        mElementPath.Append(path[i]);
    mStartToElement = mRange.GetStart().Compare(path);
    mEndToElement = mRange.GetEnd().Compare(path);
    mStartShallower = mRange.GetStart().GetSize() < path.GetSize();
    mEndShallower = mRange.GetEnd().GetSize() < path.GetSize();
}

// Columns are the indexes two levels below the table: table, row, cell.
void CQZ_ContentSelection::ComputeTableColumns(int32_t columns)
{
    const CQZ_IntArray& start = mRange.GetStart();
    const CQZ_IntArray& end = mRange.GetEnd();
    const int32_t cellLevel = mElementPath.GetSize() + 1;
    mFirstColumn = IsInside(start) && start.GetSize() > cellLevel ? start[cellLevel] : 0;
    if (IsInside(end) && end.GetSize() > cellLevel)
        mLastColumn = end[cellLevel] - (end.GetSize() == cellLevel + 1 ? 1 : 0);
    else
        mLastColumn = columns - 1;
    if (mLastColumn < mFirstColumn)
        mLastColumn = mFirstColumn;
    mAllColumns = mFirstColumn == 0 && mLastColumn == columns - 1;
}

void CQZ_ContentSelection::SetChildRange(int32_t first, int32_t last)
{
    mChildRangeInside = IsAtOrBefore(mRange.GetStart(), PathPlus(mElementPath, first))
        && IsAtOrBefore(PathPlus(mElementPath, last + 1), mRange.GetEnd());
}

void CQZ_ContentSelection::SetColumnCount(int32_t columns)
{
    ComputeTableColumns(columns);
}
