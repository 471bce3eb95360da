// CQZ_DRowList: the owning list of rows behind a dialog table.
#pragma once

#include <cstdint>

#include "QZ_DRow.h"
#include "QZ_Object.h"
#include "QZ_ObjectArray.h"

class CQZ_DRowList : public CQZ_Exportable
{
public:
    CQZ_DRowList() : mRows(true) {}
    CQZ_DRowList(const CQZ_DRowList&) = delete;
    CQZ_DRowList& operator=(const CQZ_DRowList&) = delete;

    // The list takes the row over.
    void Append(CQZ_DRow* row) { mRows.Add(row); }
    // No range check: callers keep the index below the count.
    CQZ_DRow* GetAt(int32_t index) const { return mRows.GetAt(index); }
    int32_t GetSize() const { return mRows.GetSize(); }

private:
    TQZ_ObjectArray<CQZ_DRow> mRows;
};
