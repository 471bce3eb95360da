// CQZ_VTableRowIndex: the rows of a table or row group frame by row index, with sums of their heights and spacings.
#include "QZ_VTableRowIndex.h"

#include <algorithm>
#include <cmath>

#include "QZ_DebugPrint.h"
#include "QZ_VFrame_S_Box_S_TableRow.h"
#include "QZ_VLayoutPass.h"

// Lists a table's rows with running sums, so the height of any row range comes from subtractions
// instead of a loop. Refresh has to run after a change and before lookups or sums, which do not
// check for staleness themselves. Row indexes are shifted by the first row's index to reach a
// position. Only the empty row is owned and deleted here; the listed rows are merely pointed at.
CQZ_VTableRowIndex::~CQZ_VTableRowIndex()
{
    delete moEmptyRow;
}

void CQZ_VTableRowIndex::Refresh(const CQZ_VFrame_S_Box& box)
{
    if (!mStale && mBuiltChildCount == box.GetChildCount())
        return;
    mRows.clear();
    for (int32_t i = 0; i < box.GetChildCount(); ++i)
        if (auto* row = QZ_FrameOfKind<CQZ_VFrame_S_Box_S_TableRow>(box.GetChild(i)))
            mRows.push_back(row);
    mFirstRowIndex = mRows.empty() ? -1 : mRows.front()->GetRowIndex();
    // One entry more than rows: the leading zero lets a range start at the first row without a
    // special case.
    mHeightSums.assign(mRows.size() + 1, 0.0f);
    mSpacingSums.assign(mRows.size() + 1, 0.0f);
    for (size_t i = 0; i < mRows.size(); ++i) {
        mHeightSums[i + 1] = mHeightSums[i] + mRows[i]->GetRect().GetHeight();
        mSpacingSums[i + 1] = mSpacingSums[i] + mRows[i]->GetSpacingBelow();
    }
    mBuiltChildCount = box.GetChildCount();
    mStale = false;
}

CQZ_VFrame_S_Box_S_TableRow* CQZ_VTableRowIndex::At(int32_t position) const
{
    return position >= 0 && position < GetCount() ? mRows[static_cast<size_t>(position)] : nullptr;
}

float CQZ_VTableRowIndex::SumHeights(int32_t first, int32_t last, bool withLastSpacing) const
{
    // The range is clipped to the rows present; with no rows, `to` becomes -1 and the sum is 0.
    const int32_t from = std::max(first - mFirstRowIndex, 0);
    const int32_t to = std::min(last - mFirstRowIndex, GetCount() - 1);
    if (from > to)
        return 0.0f;
    const float heights = mHeightSums[static_cast<size_t>(to + 1)] - mHeightSums[static_cast<size_t>(from)];
    // Heights 20, 30, 40 with spacings of 2: rows 1 to 2 give 70 + 2 = 72, or 74 with the last
    // spacing.
    const int32_t spacingEnd = withLastSpacing ? to + 1 : to;
    const float spacings = mSpacingSums[static_cast<size_t>(spacingEnd)] - mSpacingSums[static_cast<size_t>(from)];
    return heights + spacings;
}

CQZ_VFrame_S_Box_S_TableRow& CQZ_VTableRowIndex::ByIndexOrEmpty(int32_t rowIndex, const wchar_t* source)
{
    if (CQZ_VFrame_S_Box_S_TableRow* row = ByIndex(rowIndex))
        return *row;
    QZ_TraceTableCheck(L"0", source);
    // All failed lookups share this one row, so a size written to it would show up in later ones.
    if (!moEmptyRow)
        moEmptyRow = new CQZ_VFrame_S_Box_S_TableRow;
    return *moEmptyRow;
}

void QZ_TraceTableCheck(const wchar_t* check, const wchar_t* source)
{
    QZ_DebugPrint(L"%s: check \"%s\" failed\n", source, check);
}

void QZ_AdvancePastTableChild(const CQZ_VFrame& child, CQZ_VLayoutPass& pass, float spacing, float lift, bool roundUp)
{
    if (child.HasFlag(CQZ_VFrame::kBesideText))
        return;
    const float bottom = child.GetStaticRect().GetBottom();
    // The spacing moves the pen but not the content bottom: bottom 50.4, spacing 2 and lift 1 give
    // a pen at 52.4 and a reach of 49.4, or 50 rounded up.
    pass.mPen = CQZ_Point(0.0f, bottom + spacing);
    const float reach = roundUp ? std::ceil(bottom - lift) : bottom - lift;
    pass.mContentBottom = std::max(pass.mContentBottom, reach);
}
