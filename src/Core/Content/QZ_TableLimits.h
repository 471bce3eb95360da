// The bounds browsers put on table sizes read from documents.
//
// Sizes read from documents are bounded in QZ_TableLimits.h: "COLS", "colspan" and "span" at 1000, "rowspan" at
// 65534.
#pragma once

#include <cstdint>

// "COLS", "colspan" and a column specification's "span" count as at most 1000 columns,
// "rowspan" as at most 65534 rows: a hostile size never makes billions of cells.
constexpr int32_t kQZ_MostTableColumns = 1000;
constexpr int32_t kQZ_MostTableRowSpan = 65534;

// A size not above 0 counts as 1; a larger one as the bound.
inline int32_t QZ_BoundTableSize(int32_t size, int32_t most)
{
    return size < 1 ? 1 : size > most ? most : size;
}
