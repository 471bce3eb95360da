// CQZ_Content_S_Block_S_TablePart and its kinds: the row groups tbody, tfoot and thead.
#pragma once

#include <cstdint>

#include "QZ_Content_S_Block.h"

class CQZ_Content_S_Block_S_Table;
struct SQZ_CellWidthRequest;

// A row group holds rows only; the table numbers them with its own.
class CQZ_Content_S_Block_S_TablePart : public CQZ_Content_S_Block
{
public:
    explicit CQZ_Content_S_Block_S_TablePart(int32_t type);
    CQZ_Content_S_Block_S_TablePart(const CQZ_Content_S_Block_S_TablePart& other) = default;

    CQZ_Content_S_Block_S_TablePart* Clone() const override;
    void RenumberChildren() override;
    void RenumberChildrenFrom(int32_t) override { RenumberChildren(); }
    void AddDefaultChild() override;
    void ExportSelectedContents(CQZ_ExportContext& context) override;
    bool CanContain(int32_t type) override;
    CQZ_Content* AdaptChild(CQZ_Content* child, int32_t flag) override;

    CQZ_Content_S_Block_S_Table* GetTable();
    void ComputeCellWidths(SQZ_CellWidthRequest& request);
    // Each row among the container's children, directly or inside row groups, measures its cell.
    static void ComputeCellWidthsIn(CQZ_Content& container, SQZ_CellWidthRequest& request);
    int32_t GetRowCount() const { return mRowCount; }
    void SetRowCount(int32_t count) { mRowCount = count; }

private:
    int32_t mRowCount = 0;
};

class CQZ_Content_S_Block_S_TablePart_S_Body : public CQZ_Content_S_Block_S_TablePart
{
public:
    CQZ_Content_S_Block_S_TablePart_S_Body();
    CQZ_Content_S_Block_S_TablePart_S_Body* Clone() const override;
};

class CQZ_Content_S_Block_S_TablePart_S_Footer : public CQZ_Content_S_Block_S_TablePart
{
public:
    CQZ_Content_S_Block_S_TablePart_S_Footer();
    CQZ_Content_S_Block_S_TablePart_S_Footer* Clone() const override;
};

class CQZ_Content_S_Block_S_TablePart_S_Head : public CQZ_Content_S_Block_S_TablePart
{
public:
    CQZ_Content_S_Block_S_TablePart_S_Head();
    CQZ_Content_S_Block_S_TablePart_S_Head* Clone() const override;
};
