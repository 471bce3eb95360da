// TQZ_BlockKind: the constructor and copy shared by the block kinds that answer from their row of the type table.
//
// Blocks take their code, names and frame kind from their row of the type table; a kind is a small class
// (TQZ_BlockKind gives the constructor and copy) that adds only its own rules. The kinds, tables, rows, cells and
// row groups register in QZ_BlockClasses.cpp.
#pragma once

#include <cstdint>

#include "QZ_ContentTypes.h"
#include "QZ_Content_S_Block.h"

// A kind takes its code, names and frame kind from its row; Clone copies the most derived class.
template <class TDerived, int32_t kType, class TBase = CQZ_Content_S_Block>
class TQZ_BlockKind : public TBase
{
public:
    TQZ_BlockKind() : TBase(QZ_FindContentTypeRow(kType)) {}

    CQZ_Content_S_Block* Clone() const override { return new TDerived(static_cast<const TDerived&>(*this)); }
};
