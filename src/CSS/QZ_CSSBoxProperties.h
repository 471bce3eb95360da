// The box geometry properties: width, height, left, top, margins, binding margin, paddings, cell paddings and cell spacing.
#pragma once

#include <cstdint>

#include "QZ_CSSLength.h"
#include "QZ_CSSProperty.h"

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

    bool IsInherited() const override { return false; }
    bool IsFrameProperty() const override { return true; }
    bool Validate(CQZ_ParserMessages& messages) override;
    bool IsInBoxGroup() const override { return true; }
};

class CQZ_CSSProperty_S_Width : public CQZ_CSSPlacementLengthProperty
{
public:
    using CQZ_CSSPlacementLengthProperty::CQZ_CSSPlacementLengthProperty;
    CQZ_CSSProperty_S_Width* Clone() const override { return new CQZ_CSSProperty_S_Width(*this); }
    int32_t GetID() const override { return QZ_CSS_PROPERTY_WIDTH; }
    bool IsInheritedFromColumn() const override { return false; }
    const wchar_t* GetName() const override { return L"width"; }
    void ApplyToBox(CQZ_CSSComputedBox& record) override;
    void SetHTMLAttributes(int32_t mode, CQZ_HTMLTag& tag) override;
};

class CQZ_CSSProperty_S_Height : public CQZ_CSSPlacementLengthProperty
{
public:
    using CQZ_CSSPlacementLengthProperty::CQZ_CSSPlacementLengthProperty;
    CQZ_CSSProperty_S_Height* Clone() const override { return new CQZ_CSSProperty_S_Height(*this); }
    int32_t GetID() const override { return QZ_CSS_PROPERTY_HEIGHT; }
    const wchar_t* GetName() const override { return L"height"; }
    void ApplyToBox(CQZ_CSSComputedBox& record) override;
    void SetHTMLAttributes(int32_t mode, CQZ_HTMLTag& tag) override;
};

// left and top: a position that dragging a positioned element moves.
class CQZ_CSSMovablePositionProperty : public CQZ_CSSPlacementLengthProperty
{
public:
    using CQZ_CSSPlacementLengthProperty::CQZ_CSSPlacementLengthProperty;

    bool IsKeptOnSplit() const override { return false; }

    // Only a single absolute length moves; the distance is taken in its unit.
    void MoveBy(const CQZ_CSSLength& distance);
};

class CQZ_CSSProperty_S_Left : public CQZ_CSSMovablePositionProperty
{
public:
    using CQZ_CSSMovablePositionProperty::CQZ_CSSMovablePositionProperty;
    CQZ_CSSProperty_S_Left* Clone() const override { return new CQZ_CSSProperty_S_Left(*this); }
    int32_t GetID() const override { return QZ_CSS_PROPERTY_LEFT; }
    const wchar_t* GetName() const override { return L"left"; }
    void ApplyToBox(CQZ_CSSComputedBox& record) override;
};

class CQZ_CSSProperty_S_Top : public CQZ_CSSMovablePositionProperty
{
public:
    using CQZ_CSSMovablePositionProperty::CQZ_CSSMovablePositionProperty;
    CQZ_CSSProperty_S_Top* Clone() const override { return new CQZ_CSSProperty_S_Top(*this); }
    int32_t GetID() const override { return QZ_CSS_PROPERTY_TOP; }
    const wchar_t* GetName() const override { return L"top"; }
    void ApplyToBox(CQZ_CSSComputedBox& record) override;
};

// The four-value rule: top, right, bottom, left, the missing ones taken from the opposite side.
void QZ_ReadFourLengths(const CQZ_CSSProperty& property, CQZ_CSSLengthBox& box);

class CQZ_CSSProperty_S_Margin : public CQZ_CSSProperty
{
public:
    using CQZ_CSSProperty::CQZ_CSSProperty;
    CQZ_CSSProperty_S_Margin(const CQZ_CSSProperty_S_Margin& other) : CQZ_CSSProperty(other), mBox(other.mBox) {}
    CQZ_CSSProperty_S_Margin* Clone() const override { return new CQZ_CSSProperty_S_Margin(*this); }
    int32_t GetID() const override { return QZ_CSS_PROPERTY_MARGIN; }
    bool IsInherited() const override { return false; }
    bool IsFrameProperty() const override { return true; }
    const wchar_t* GetName() const override { return L"margin"; }
    bool Validate(CQZ_ParserMessages& messages) override;
    bool IsInBoxGroup() const override { return true; }
    void ApplyToBox(CQZ_CSSComputedBox& record) override;

private:
    CQZ_CSSLengthBox mBox;
};

// One side's margin: one length, percentage or "auto".
class CQZ_CSSMarginSideProperty : public CQZ_CSSSingleLengthProperty
{
public:
    using CQZ_CSSSingleLengthProperty::CQZ_CSSSingleLengthProperty;

    bool IsInherited() const override { return false; }
    bool IsFrameProperty() const override { return true; }
    bool Validate(CQZ_ParserMessages& messages) override;
    bool IsNoneValue() override { return GetLength().mNumber == 0.0f; }
    bool IsInBoxGroup() const override { return true; }
};

// The left and right margins also give the next paragraph's icf margins, in the second pass.
class CQZ_CSSParagraphMarginProperty : public CQZ_CSSMarginSideProperty
{
public:
    static constexpr int32_t kICFPass = 2;

    using CQZ_CSSMarginSideProperty::CQZ_CSSMarginSideProperty;
    int32_t GetICFPass() const override { return kICFPass; }

protected:
    // Whole points of the last absolute length, or false when there is none.
    bool GetICFMargin(int32_t& points) const;
};

class CQZ_CSSProperty_S_MarginLeft : public CQZ_CSSParagraphMarginProperty
{
public:
    using CQZ_CSSParagraphMarginProperty::CQZ_CSSParagraphMarginProperty;
    CQZ_CSSProperty_S_MarginLeft* Clone() const override { return new CQZ_CSSProperty_S_MarginLeft(*this); }
    int32_t GetID() const override { return QZ_CSS_PROPERTY_MARGIN_LEFT; }
    const wchar_t* GetName() const override { return L"margin-left"; }
    void ApplyToBox(CQZ_CSSComputedBox& record) override;
    void ExportICFBegin(CQZ_ICFWriter& writer) override;
};

class CQZ_CSSProperty_S_MarginRight : public CQZ_CSSParagraphMarginProperty
{
public:
    using CQZ_CSSParagraphMarginProperty::CQZ_CSSParagraphMarginProperty;
    CQZ_CSSProperty_S_MarginRight* Clone() const override { return new CQZ_CSSProperty_S_MarginRight(*this); }
    int32_t GetID() const override { return QZ_CSS_PROPERTY_MARGIN_RIGHT; }
    const wchar_t* GetName() const override { return L"margin-right"; }
    void ApplyToBox(CQZ_CSSComputedBox& record) override;
    void ExportICFBegin(CQZ_ICFWriter& writer) override;
};

class CQZ_CSSProperty_S_MarginTop : public CQZ_CSSMarginSideProperty
{
public:
    using CQZ_CSSMarginSideProperty::CQZ_CSSMarginSideProperty;
    CQZ_CSSProperty_S_MarginTop* Clone() const override { return new CQZ_CSSProperty_S_MarginTop(*this); }
    int32_t GetID() const override { return QZ_CSS_PROPERTY_MARGIN_TOP; }
    const wchar_t* GetName() const override { return L"margin-top"; }
    void ApplyToBox(CQZ_CSSComputedBox& record) override;
};

class CQZ_CSSProperty_S_MarginBottom : public CQZ_CSSMarginSideProperty
{
public:
    using CQZ_CSSMarginSideProperty::CQZ_CSSMarginSideProperty;
    CQZ_CSSProperty_S_MarginBottom* Clone() const override { return new CQZ_CSSProperty_S_MarginBottom(*this); }
    int32_t GetID() const override { return QZ_CSS_PROPERTY_MARGIN_BOTTOM; }
    const wchar_t* GetName() const override { return L"margin-bottom"; }
    void ApplyToBox(CQZ_CSSComputedBox& record) override;
};

// The page's binding margin, in the layout record.
class CQZ_CSSProperty_S_BindingMargin : public CQZ_CSSSingleLengthProperty
{
public:
    using CQZ_CSSSingleLengthProperty::CQZ_CSSSingleLengthProperty;
    CQZ_CSSProperty_S_BindingMargin* Clone() const override { return new CQZ_CSSProperty_S_BindingMargin(*this); }
    int32_t GetID() const override { return QZ_CSS_PROPERTY_BINDING_MARGIN; }
    bool IsInherited() const override { return false; }
    const wchar_t* GetName() const override { return L"binding-margin"; }
    bool Validate(CQZ_ParserMessages& messages) override;
    bool IsNoneValue() override { return GetLength().mNumber == 0.0f; }
    bool IsInLayoutGroup() const override { return true; }
    void ApplyToLayout(CQZ_CSSComputedLayout& record) override;
};

// Padding and its sides, and the cell paddings: 1 to 4 lengths under the four-value rule,
// re-read on every look at the cache.
class CQZ_CSSProperty_S_Padding : public CQZ_CSSProperty
{
public:
    using CQZ_CSSProperty::CQZ_CSSProperty;
    CQZ_CSSProperty_S_Padding(const CQZ_CSSProperty_S_Padding& other) : CQZ_CSSProperty(other), mBox(other.mBox) {}
    CQZ_CSSProperty_S_Padding* Clone() const override { return new CQZ_CSSProperty_S_Padding(*this); }
    int32_t GetID() const override { return QZ_CSS_PROPERTY_PADDING; }
    bool IsInherited() const override { return false; }
    bool IsFrameProperty() const override { return true; }
    const wchar_t* GetName() const override { return L"padding"; }
    bool Validate(CQZ_ParserMessages& messages) override;
    void UpdateCache() override;
    bool IsInBoxGroup() const override { return true; }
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

class CQZ_CSSProperty_S_PaddingLeft : public CQZ_CSSPaddingSideProperty
{
public:
    using CQZ_CSSPaddingSideProperty::CQZ_CSSPaddingSideProperty;
    CQZ_CSSProperty_S_PaddingLeft* Clone() const override { return new CQZ_CSSProperty_S_PaddingLeft(*this); }
    int32_t GetID() const override { return QZ_CSS_PROPERTY_PADDING_LEFT; }
    const wchar_t* GetName() const override { return L"padding-left"; }
    void ApplyToBox(CQZ_CSSComputedBox& record) override;
};

class CQZ_CSSProperty_S_PaddingRight : public CQZ_CSSPaddingSideProperty
{
public:
    using CQZ_CSSPaddingSideProperty::CQZ_CSSPaddingSideProperty;
    CQZ_CSSProperty_S_PaddingRight* Clone() const override { return new CQZ_CSSProperty_S_PaddingRight(*this); }
    int32_t GetID() const override { return QZ_CSS_PROPERTY_PADDING_RIGHT; }
    const wchar_t* GetName() const override { return L"padding-right"; }
    void ApplyToBox(CQZ_CSSComputedBox& record) override;
};

class CQZ_CSSProperty_S_PaddingTop : public CQZ_CSSPaddingSideProperty
{
public:
    using CQZ_CSSPaddingSideProperty::CQZ_CSSPaddingSideProperty;
    CQZ_CSSProperty_S_PaddingTop* Clone() const override { return new CQZ_CSSProperty_S_PaddingTop(*this); }
    int32_t GetID() const override { return QZ_CSS_PROPERTY_PADDING_TOP; }
    const wchar_t* GetName() const override { return L"padding-top"; }
    void ApplyToBox(CQZ_CSSComputedBox& record) override;
};

class CQZ_CSSProperty_S_PaddingBottom : public CQZ_CSSPaddingSideProperty
{
public:
    using CQZ_CSSPaddingSideProperty::CQZ_CSSPaddingSideProperty;
    CQZ_CSSProperty_S_PaddingBottom* Clone() const override { return new CQZ_CSSProperty_S_PaddingBottom(*this); }
    int32_t GetID() const override { return QZ_CSS_PROPERTY_PADDING_BOTTOM; }
    const wchar_t* GetName() const override { return L"padding-bottom"; }
    void ApplyToBox(CQZ_CSSComputedBox& record) override;
};

// Cell paddings belong to the table record and pass from a table to its cells.
class CQZ_CSSCellPaddingBase : public CQZ_CSSProperty_S_Padding
{
public:
    using CQZ_CSSProperty_S_Padding::CQZ_CSSProperty_S_Padding;
    bool IsInherited() const override { return true; }
    bool IsInheritedByCells() const override { return true; }
    bool IsNoneValue() override { return CQZ_CSSProperty::IsNoneValue(); }
    bool IsInBoxGroup() const override { return false; }
    bool IsInTableGroup() const override { return true; }
    void ApplyToBox(CQZ_CSSComputedBox&) override {}
};

class CQZ_CSSProperty_S_CellPadding : public CQZ_CSSCellPaddingBase
{
public:
    using CQZ_CSSCellPaddingBase::CQZ_CSSCellPaddingBase;
    CQZ_CSSProperty_S_CellPadding* Clone() const override { return new CQZ_CSSProperty_S_CellPadding(*this); }
    int32_t GetID() const override { return QZ_CSS_PROPERTY_CELL_PADDING; }
    const wchar_t* GetName() const override { return L"cell-padding"; }
    void ApplyToTable(CQZ_CSSComputedTable& record) override;
};

class CQZ_CSSProperty_S_CellPaddingLeft : public CQZ_CSSCellPaddingBase
{
public:
    using CQZ_CSSCellPaddingBase::CQZ_CSSCellPaddingBase;
    CQZ_CSSProperty_S_CellPaddingLeft* Clone() const override { return new CQZ_CSSProperty_S_CellPaddingLeft(*this); }
    int32_t GetID() const override { return QZ_CSS_PROPERTY_CELL_PADDING_LEFT; }
    const wchar_t* GetName() const override { return L"cell-padding-left"; }
    void ApplyToTable(CQZ_CSSComputedTable& record) override;
};

class CQZ_CSSProperty_S_CellPaddingRight : public CQZ_CSSCellPaddingBase
{
public:
    using CQZ_CSSCellPaddingBase::CQZ_CSSCellPaddingBase;
    CQZ_CSSProperty_S_CellPaddingRight* Clone() const override { return new CQZ_CSSProperty_S_CellPaddingRight(*this); }
    int32_t GetID() const override { return QZ_CSS_PROPERTY_CELL_PADDING_RIGHT; }
    const wchar_t* GetName() const override { return L"cell-padding-right"; }
    void ApplyToTable(CQZ_CSSComputedTable& record) override;
};

class CQZ_CSSProperty_S_CellPaddingTop : public CQZ_CSSCellPaddingBase
{
public:
    using CQZ_CSSCellPaddingBase::CQZ_CSSCellPaddingBase;
    CQZ_CSSProperty_S_CellPaddingTop* Clone() const override { return new CQZ_CSSProperty_S_CellPaddingTop(*this); }
    int32_t GetID() const override { return QZ_CSS_PROPERTY_CELL_PADDING_TOP; }
    const wchar_t* GetName() const override { return L"cell-padding-top"; }
    void ApplyToTable(CQZ_CSSComputedTable& record) override;
};

class CQZ_CSSProperty_S_CellPaddingBottom : public CQZ_CSSCellPaddingBase
{
public:
    using CQZ_CSSCellPaddingBase::CQZ_CSSCellPaddingBase;
    CQZ_CSSProperty_S_CellPaddingBottom* Clone() const override { return new CQZ_CSSProperty_S_CellPaddingBottom(*this); }
    int32_t GetID() const override { return QZ_CSS_PROPERTY_CELL_PADDING_BOTTOM; }
    const wchar_t* GetName() const override { return L"cell-padding-bottom"; }
    void ApplyToTable(CQZ_CSSComputedTable& record) override;
};

class CQZ_CSSProperty_S_CellSpacing : public CQZ_CSSProperty
{
public:
    using CQZ_CSSProperty::CQZ_CSSProperty;
    CQZ_CSSProperty_S_CellSpacing(const CQZ_CSSProperty_S_CellSpacing& other) : CQZ_CSSProperty(other), mSpacing(other.mSpacing) {}
    CQZ_CSSProperty_S_CellSpacing* Clone() const override { return new CQZ_CSSProperty_S_CellSpacing(*this); }
    int32_t GetID() const override { return QZ_CSS_PROPERTY_CELL_SPACING; }
    const wchar_t* GetName() const override { return L"cell-spacing"; }
    bool IsInBoxGroup() const override { return true; }
    void ApplyToBox(CQZ_CSSComputedBox& record) override;

private:
    CQZ_CSSLengthPair mSpacing;
};

void QZ_RegisterCSSBoxProperties();
