// The box geometry properties: width, height, left, top, margins, binding margin, paddings, cell paddings and cell spacing.
#pragma once

#include <cstdint>

#include "QZ_CSSLength.h"
#include "QZ_CSSProperty.h"
#include "QZ_CSSPropertyKind.h"

class CQZ_HTMLTag;

// The HTML width and height attributes that "width", "height" and "size" share.
void QZ_SetWidthAttribute(CQZ_HTMLTag& tag, const CQZ_CSSLength& width);
void QZ_SetHeightAttribute(CQZ_HTMLTag& tag, const CQZ_CSSLength& height);

// One cached length: the last value with text, a keyword giving a length that was not given.
class CQZ_CSSSingleLengthProperty : public CQZ_CSSProperty
{
public:
    using CQZ_CSSProperty::CQZ_CSSProperty;
    CQZ_CSSSingleLengthProperty(const CQZ_CSSSingleLengthProperty& other) : CQZ_CSSProperty(other), mLength(other.mLength) {}

    void UpdateCache() override;

    const CQZ_CSSLength& GetLength() { UpdateCache(); return mLength; }

protected:
    CQZ_CSSLength mLength;
};

// width, height, left and top: one length, percentage or "auto", all frame properties of the box.
class CQZ_CSSPlacementLengthProperty : public CQZ_CSSSingleLengthProperty
{
public:
    using CQZ_CSSSingleLengthProperty::CQZ_CSSSingleLengthProperty;

    bool Validate(CQZ_ParserMessages& messages) override;
};

class CQZ_CSSProperty_S_Width : public TQZ_CSSPropertyKind<CQZ_CSSProperty_S_Width, QZ_CSS_PROPERTY_WIDTH, CQZ_CSSPlacementLengthProperty>
{
public:
    using TQZ_CSSPropertyKind::TQZ_CSSPropertyKind;
    void ApplyToBox(CQZ_CSSComputedBox& record) override;
    void SetHTMLAttributes(int32_t mode, CQZ_HTMLTag& tag) override;
};

class CQZ_CSSProperty_S_Height : public TQZ_CSSPropertyKind<CQZ_CSSProperty_S_Height, QZ_CSS_PROPERTY_HEIGHT, CQZ_CSSPlacementLengthProperty>
{
public:
    using TQZ_CSSPropertyKind::TQZ_CSSPropertyKind;
    void ApplyToBox(CQZ_CSSComputedBox& record) override;
    void SetHTMLAttributes(int32_t mode, CQZ_HTMLTag& tag) override;
};

// left and top: a position that dragging a positioned element moves.
class CQZ_CSSMovablePositionProperty : public CQZ_CSSPlacementLengthProperty
{
public:
    using CQZ_CSSPlacementLengthProperty::CQZ_CSSPlacementLengthProperty;


    // Only a single absolute length moves; the distance is taken in its unit.
    void MoveBy(const CQZ_CSSLength& distance);
};

class CQZ_CSSProperty_S_Left : public TQZ_CSSPropertyKind<CQZ_CSSProperty_S_Left, QZ_CSS_PROPERTY_LEFT, CQZ_CSSMovablePositionProperty>
{
public:
    using TQZ_CSSPropertyKind::TQZ_CSSPropertyKind;
    void ApplyToBox(CQZ_CSSComputedBox& record) override;
};

class CQZ_CSSProperty_S_Top : public TQZ_CSSPropertyKind<CQZ_CSSProperty_S_Top, QZ_CSS_PROPERTY_TOP, CQZ_CSSMovablePositionProperty>
{
public:
    using TQZ_CSSPropertyKind::TQZ_CSSPropertyKind;
    void ApplyToBox(CQZ_CSSComputedBox& record) override;
};

// The four-value rule: top, right, bottom, left, the missing ones taken from the opposite side.
void QZ_ReadFourLengths(const CQZ_CSSProperty& property, CQZ_CSSLengthBox& box);

class CQZ_CSSProperty_S_Margin : public TQZ_CSSPropertyKind<CQZ_CSSProperty_S_Margin, QZ_CSS_PROPERTY_MARGIN>
{
public:
    using TQZ_CSSPropertyKind::TQZ_CSSPropertyKind;
    CQZ_CSSProperty_S_Margin(const CQZ_CSSProperty_S_Margin& other) : TQZ_CSSPropertyKind(other), mBox(other.mBox) {}
    bool Validate(CQZ_ParserMessages& messages) override;
    void ApplyToBox(CQZ_CSSComputedBox& record) override;

private:
    CQZ_CSSLengthBox mBox;
};

// One side's margin: one length, percentage or "auto".
class CQZ_CSSMarginSideProperty : public CQZ_CSSSingleLengthProperty
{
public:
    using CQZ_CSSSingleLengthProperty::CQZ_CSSSingleLengthProperty;

    bool Validate(CQZ_ParserMessages& messages) override;
    bool IsNoneValue() override { return GetLength().mNumber == 0.0f; }
};

// The left and right margins also give the next paragraph's icf margins, in the second pass.
class CQZ_CSSParagraphMarginProperty : public CQZ_CSSMarginSideProperty
{
public:
    using CQZ_CSSMarginSideProperty::CQZ_CSSMarginSideProperty;

protected:
    // Whole points of the last absolute length, or false when there is none.
    bool GetICFMargin(int32_t& points) const;
};

class CQZ_CSSProperty_S_MarginLeft : public TQZ_CSSPropertyKind<CQZ_CSSProperty_S_MarginLeft, QZ_CSS_PROPERTY_MARGIN_LEFT, CQZ_CSSParagraphMarginProperty>
{
public:
    using TQZ_CSSPropertyKind::TQZ_CSSPropertyKind;
    void ApplyToBox(CQZ_CSSComputedBox& record) override;
    void ExportICFBegin(CQZ_ICFWriter& writer) override;
};

class CQZ_CSSProperty_S_MarginRight : public TQZ_CSSPropertyKind<CQZ_CSSProperty_S_MarginRight, QZ_CSS_PROPERTY_MARGIN_RIGHT, CQZ_CSSParagraphMarginProperty>
{
public:
    using TQZ_CSSPropertyKind::TQZ_CSSPropertyKind;
    void ApplyToBox(CQZ_CSSComputedBox& record) override;
    void ExportICFBegin(CQZ_ICFWriter& writer) override;
};

class CQZ_CSSProperty_S_MarginTop : public TQZ_CSSPropertyKind<CQZ_CSSProperty_S_MarginTop, QZ_CSS_PROPERTY_MARGIN_TOP, CQZ_CSSMarginSideProperty>
{
public:
    using TQZ_CSSPropertyKind::TQZ_CSSPropertyKind;
    void ApplyToBox(CQZ_CSSComputedBox& record) override;
};

class CQZ_CSSProperty_S_MarginBottom : public TQZ_CSSPropertyKind<CQZ_CSSProperty_S_MarginBottom, QZ_CSS_PROPERTY_MARGIN_BOTTOM, CQZ_CSSMarginSideProperty>
{
public:
    using TQZ_CSSPropertyKind::TQZ_CSSPropertyKind;
    void ApplyToBox(CQZ_CSSComputedBox& record) override;
};

// The page's binding margin, in the layout record.
class CQZ_CSSProperty_S_BindingMargin : public TQZ_CSSPropertyKind<CQZ_CSSProperty_S_BindingMargin, QZ_CSS_PROPERTY_BINDING_MARGIN, CQZ_CSSSingleLengthProperty>
{
public:
    using TQZ_CSSPropertyKind::TQZ_CSSPropertyKind;
    bool Validate(CQZ_ParserMessages& messages) override;
    bool IsNoneValue() override { return GetLength().mNumber == 0.0f; }
    void ApplyToLayout(CQZ_CSSComputedLayout& record) override;
};

// Padding and its sides, and the cell paddings: 1 to 4 lengths under the four-value rule,
// re-read on every look at the cache.
class CQZ_CSSProperty_S_Padding : public TQZ_CSSPropertyKind<CQZ_CSSProperty_S_Padding, QZ_CSS_PROPERTY_PADDING>
{
public:
    using TQZ_CSSPropertyKind::TQZ_CSSPropertyKind;
    CQZ_CSSProperty_S_Padding(const CQZ_CSSProperty_S_Padding& other) : TQZ_CSSPropertyKind(other), mBox(other.mBox) {}
    bool Validate(CQZ_ParserMessages& messages) override;
    void UpdateCache() override;
    void ApplyToBox(CQZ_CSSComputedBox& record) override;

    const CQZ_CSSLengthBox& GetBox() { UpdateCache(); return mBox; }

protected:
    CQZ_CSSLengthBox mBox;
};

// A padding side takes the first value (the top of the four-value rule).
class CQZ_CSSPaddingSideProperty : public CQZ_CSSProperty_S_Padding
{
public:
    using CQZ_CSSProperty_S_Padding::CQZ_CSSProperty_S_Padding;
    bool IsNoneValue() override;
};

class CQZ_CSSProperty_S_PaddingLeft : public TQZ_CSSPropertyKind<CQZ_CSSProperty_S_PaddingLeft, QZ_CSS_PROPERTY_PADDING_LEFT, CQZ_CSSPaddingSideProperty>
{
public:
    using TQZ_CSSPropertyKind::TQZ_CSSPropertyKind;
    void ApplyToBox(CQZ_CSSComputedBox& record) override;
};

class CQZ_CSSProperty_S_PaddingRight : public TQZ_CSSPropertyKind<CQZ_CSSProperty_S_PaddingRight, QZ_CSS_PROPERTY_PADDING_RIGHT, CQZ_CSSPaddingSideProperty>
{
public:
    using TQZ_CSSPropertyKind::TQZ_CSSPropertyKind;
    void ApplyToBox(CQZ_CSSComputedBox& record) override;
};

class CQZ_CSSProperty_S_PaddingTop : public TQZ_CSSPropertyKind<CQZ_CSSProperty_S_PaddingTop, QZ_CSS_PROPERTY_PADDING_TOP, CQZ_CSSPaddingSideProperty>
{
public:
    using TQZ_CSSPropertyKind::TQZ_CSSPropertyKind;
    void ApplyToBox(CQZ_CSSComputedBox& record) override;
};

class CQZ_CSSProperty_S_PaddingBottom : public TQZ_CSSPropertyKind<CQZ_CSSProperty_S_PaddingBottom, QZ_CSS_PROPERTY_PADDING_BOTTOM, CQZ_CSSPaddingSideProperty>
{
public:
    using TQZ_CSSPropertyKind::TQZ_CSSPropertyKind;
    void ApplyToBox(CQZ_CSSComputedBox& record) override;
};

// Cell paddings belong to the table record and pass from a table to its cells.
class CQZ_CSSCellPaddingBase : public CQZ_CSSProperty_S_Padding
{
public:
    using CQZ_CSSProperty_S_Padding::CQZ_CSSProperty_S_Padding;
    bool IsNoneValue() override { return CQZ_CSSProperty::IsNoneValue(); }
    void ApplyToBox(CQZ_CSSComputedBox&) override {}
};

class CQZ_CSSProperty_S_CellPadding : public TQZ_CSSPropertyKind<CQZ_CSSProperty_S_CellPadding, QZ_CSS_PROPERTY_CELL_PADDING, CQZ_CSSCellPaddingBase>
{
public:
    using TQZ_CSSPropertyKind::TQZ_CSSPropertyKind;
    void ApplyToTable(CQZ_CSSComputedTable& record) override;
};

class CQZ_CSSProperty_S_CellPaddingLeft : public TQZ_CSSPropertyKind<CQZ_CSSProperty_S_CellPaddingLeft, QZ_CSS_PROPERTY_CELL_PADDING_LEFT, CQZ_CSSCellPaddingBase>
{
public:
    using TQZ_CSSPropertyKind::TQZ_CSSPropertyKind;
    void ApplyToTable(CQZ_CSSComputedTable& record) override;
};

class CQZ_CSSProperty_S_CellPaddingRight : public TQZ_CSSPropertyKind<CQZ_CSSProperty_S_CellPaddingRight, QZ_CSS_PROPERTY_CELL_PADDING_RIGHT, CQZ_CSSCellPaddingBase>
{
public:
    using TQZ_CSSPropertyKind::TQZ_CSSPropertyKind;
    void ApplyToTable(CQZ_CSSComputedTable& record) override;
};

class CQZ_CSSProperty_S_CellPaddingTop : public TQZ_CSSPropertyKind<CQZ_CSSProperty_S_CellPaddingTop, QZ_CSS_PROPERTY_CELL_PADDING_TOP, CQZ_CSSCellPaddingBase>
{
public:
    using TQZ_CSSPropertyKind::TQZ_CSSPropertyKind;
    void ApplyToTable(CQZ_CSSComputedTable& record) override;
};

class CQZ_CSSProperty_S_CellPaddingBottom : public TQZ_CSSPropertyKind<CQZ_CSSProperty_S_CellPaddingBottom, QZ_CSS_PROPERTY_CELL_PADDING_BOTTOM, CQZ_CSSCellPaddingBase>
{
public:
    using TQZ_CSSPropertyKind::TQZ_CSSPropertyKind;
    void ApplyToTable(CQZ_CSSComputedTable& record) override;
};

class CQZ_CSSProperty_S_CellSpacing : public TQZ_CSSPropertyKind<CQZ_CSSProperty_S_CellSpacing, QZ_CSS_PROPERTY_CELL_SPACING>
{
public:
    using TQZ_CSSPropertyKind::TQZ_CSSPropertyKind;
    CQZ_CSSProperty_S_CellSpacing(const CQZ_CSSProperty_S_CellSpacing& other) : TQZ_CSSPropertyKind(other), mSpacing(other.mSpacing) {}
    void ApplyToBox(CQZ_CSSComputedBox& record) override;

private:
    CQZ_CSSLengthPair mSpacing;
};
