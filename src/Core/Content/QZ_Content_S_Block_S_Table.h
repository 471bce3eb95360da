// CQZ_Content_S_Block_S_Table: the table block, as far as paths and selections need it.
#pragma once

#include <cstdint>

#include "QZ_Content_S_Block.h"

// Rows are the table's children (or the children of its row groups); a row's cells are its children.
class CQZ_Content_S_Block_S_Table : public CQZ_Content_S_Block
{
public:
    CQZ_Content_S_Block_S_Table();

    CQZ_Content_S_Block_S_Table* Clone() const override;

    // The widest row's cell count.
    int32_t GetColumnCount();
};
