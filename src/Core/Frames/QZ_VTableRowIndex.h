// CQZ_VTableRowIndex: the rows of a table or row group frame by row index, with sums of their heights and spacings.
//
// Cells take x and width from running sums of width plus spacing, and rows are found by index through the prefix
// sums of heights and spacings, so span heights cost O(1).
#pragma once

#include <cstdint>
#include <vector>

#include "QZ_PoolAllocator.h"

class CQZ_VFrame;
class CQZ_VFrame_S_Box;
class CQZ_VLayoutPass;
class CQZ_VFrame_S_Box_S_TableRow;

// Rows are the box's children of the row kind, in child order; row index r sits at position
// r - GetFirstRowIndex(). The sums make a span's height and a row range's minimum cost O(1) however
// many rows the table has. The index goes stale when its box's child count changes or when the
// owner marks it; the owner marks it whenever row heights or spacings change. It owns the empty
// row that a failed lookup answers, so that a caller goes on reading zero sizes.
class CQZ_VTableRowIndex
{
public:
    CQZ_VTableRowIndex() = default;
    CQZ_VTableRowIndex(const CQZ_VTableRowIndex&) = delete;
    CQZ_VTableRowIndex& operator=(const CQZ_VTableRowIndex&) = delete;
    ~CQZ_VTableRowIndex();

    void MarkStale() { mStale = true; }
    // Rebuilds the row list and the sums of heights and spacings below when stale.
    void Refresh(const CQZ_VFrame_S_Box& box);

    int32_t GetCount() const { return static_cast<int32_t>(mRows.size()); }
    int32_t GetFirstRowIndex() const { return mFirstRowIndex; }
    int32_t GetLastRowIndex() const { return mFirstRowIndex + GetCount() - 1; }
    // Null when the position or row index names no row.
    CQZ_VFrame_S_Box_S_TableRow* At(int32_t position) const;
    CQZ_VFrame_S_Box_S_TableRow* ByIndex(int32_t rowIndex) const { return At(rowIndex - mFirstRowIndex); }
    // Heights plus spacings below of the rows first..last (row indexes), the spacing of `last`
    // only when `withLastSpacing`.
    float SumHeights(int32_t first, int32_t last, bool withLastSpacing) const;
    // The row, or, with a trace naming the source, the empty row.
    CQZ_VFrame_S_Box_S_TableRow& ByIndexOrEmpty(int32_t rowIndex, const wchar_t* source);

private:
    std::vector<CQZ_VFrame_S_Box_S_TableRow*, TQZ_PoolAllocator<CQZ_VFrame_S_Box_S_TableRow*>> mRows;
    std::vector<float, TQZ_PoolAllocator<float>> mHeightSums;  // [i] = heights of rows 0..i-1
    std::vector<float, TQZ_PoolAllocator<float>> mSpacingSums; // [i] = spacings below rows 0..i-1
    int32_t mFirstRowIndex = -1;
    int32_t mBuiltChildCount = -1;
    bool mStale = true;
    CQZ_VFrame_S_Box_S_TableRow* moEmptyRow = nullptr;
};

// An internal check that failed: a debug trace naming the check and its source, never an error for the user.
void QZ_TraceTableCheck(const wchar_t* check, const wchar_t* source);

// The pass's pen goes below the child and the spacing that follows it, and its lowest bottom rises
// to the child's (lifted by `lift`, rounded up with `roundUp`); children beside text stay.
void QZ_AdvancePastTableChild(const CQZ_VFrame& child, CQZ_VLayoutPass& pass, float spacing, float lift, bool roundUp);
