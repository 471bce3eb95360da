// CQZ_VFrame_S_Box_S_TableCell: the box of a table cell.
#pragma once

#include "QZ_VFrame_S_Box.h"

class CQZ_Content_S_Block_S_TableCell;

// Its row and column come from its element; a hidden cell (row index -1) is one the table content
// did not place in its grid and gets no size. Borders start from the table style's cell borders;
// sides without a visible border show as guides in an editing view.
class CQZ_VFrame_S_Box_S_TableCell : public TQZ_FrameKind<kFrameKindTableCell, CQZ_VFrame_S_Box>
{
public:
    enum CellFlag : uint8_t
    {
        kEmptyCell = 1u << 0, // recomputed each time the border is asked for
    };

    void GetBorder(CQZ_VFrameContext& context, CQZ_CSSBorderBox& border) override;
    void GetPadding(CQZ_VFrameContext& context, CQZ_CSSLengthBox& padding) override;
    void ResetWidths(CQZ_VFrameContext_S_Layout& context) override;
    void DrawBorder(CQZ_VFrameContext_S_Drawing& context) override;
    bool HandleMessage(CQZ_VFrameMessage& message) override;
    CQZ_Point GetMinimumSize() const override { return mMinimumSize; }
    void SetMinimumSize(const CQZ_Point& size) override { mMinimumSize = size; }
    float GetAlignOffset() const override { return mAlignOffset; }
    void SetAlignOffset(float offset) override { mAlignOffset = offset; }

    CQZ_Content_S_Block_S_TableCell* GetCellElement() const;
    // -1 for a hidden cell.
    int32_t GetRowIndex() const;
    int32_t GetColumnIndex() const;
    int32_t GetColSpan() const;
    int32_t GetRowSpan() const;
    bool IsHidden() const { return GetRowIndex() < 0; }
    bool IsEmptyCell() const { return (mCellFlags & kEmptyCell) != 0; }

private:
    uint8_t mCellFlags = 0;
    // Its row gives every cell a width.
    CQZ_Point mMinimumSize;
    // A cell's content is aligned in its row's height: many cells have an offset.
    float mAlignOffset = 0.0f;
};
