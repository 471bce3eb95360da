// CQZ_TableColumnLayout: the table layout's record of one grid column.
#pragma once

#include <cstdint>

#include "QZ_Object.h"

// The table layout alone reads and writes the values; one of them is the column's specified
// width in points.
class CQZ_TableColumnLayout : public CQZ_Exportable
{
public:
    CQZ_TableColumnLayout() = default;
    CQZ_TableColumnLayout(const CQZ_TableColumnLayout& other) = default;

    CQZ_TableColumnLayout* Clone() const { return new CQZ_TableColumnLayout(*this); }

    static constexpr int32_t kValueCount = 6;
    static constexpr int32_t kRecordValueCount = 4;

    int32_t mValues[kValueCount] = {};
    int32_t mColumn = -1;
    uint32_t mFlags = 0; // three flag bits
    int32_t mExtra = 0;
    int32_t mFirstRecord[kRecordValueCount] = {};
    int32_t mSecondRecord[kRecordValueCount] = {};
};
