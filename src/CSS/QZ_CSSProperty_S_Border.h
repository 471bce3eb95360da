// The border properties: the shorthand and its sides, cell borders, column and row rules, the style,
// width and colour longhands, border spacing and collapsing.
#pragma once

#include "QZ_CSSProperty.h"
#include "QZ_CSSValueRecords.h"

class CQZ_Color;
class CQZ_CSSValue;

// What one value of a border shorthand is.
enum QZ_CSSBorderValueKind : int32_t
{
    QZ_CSS_BORDER_VALUE_OTHER = 0,
    QZ_CSS_BORDER_VALUE_WIDTH = 1,
    QZ_CSS_BORDER_VALUE_COLOR = 2,
    QZ_CSS_BORDER_VALUE_STYLE = 3,
};

// Side indexes of a border box, in its own order.
enum QZ_CSSBorderSideIndex : int32_t
{
    QZ_CSS_BORDER_ALL_SIDES = -1,
    QZ_CSS_BORDER_LEFT = 0,
    QZ_CSS_BORDER_RIGHT = 1,
    QZ_CSS_BORDER_TOP = 2,
    QZ_CSS_BORDER_BOTTOM = 3,
};

QZ_CSSBorderValueKind QZ_ClassifyBorderValue(const CQZ_CSSValue& value);
// "thin" 1, "medium" 2, "thick" 3, any quantity 4, else 0.
int32_t QZ_ParseBorderWidth(const CQZ_CSSValue& value);
// The keywords are 2, 4 and 6 px; a quantity keeps its number and unit; anything else is 0pt.
CQZ_CSSLength QZ_BorderWidthToLength(const CQZ_CSSValue& value);
// The keyword lengths by code; any other code gives number 0 and unit 0.
CQZ_CSSLength QZ_BorderWidthLength(int32_t code);

// The shorthand: up to three of a width, a style and a colour, in any order.
class CQZ_CSSProperty_S_Border : public CQZ_CSSProperty
{
public:
    CQZ_CSSProperty_S_Border() = default;
    explicit CQZ_CSSProperty_S_Border(const wchar_t* text) : CQZ_CSSProperty(text) {}
    CQZ_CSSProperty_S_Border(const CQZ_CSSProperty_S_Border& other) = default;

    CQZ_CSSProperty* Clone() const override { return new CQZ_CSSProperty_S_Border(*this); }
    int32_t GetID() const override { return QZ_CSS_PROPERTY_BORDER; }
    bool IsInherited() const override { return false; }
    bool IsFrameProperty() const override { return true; }
    const wchar_t* GetName() const override { return L"border"; }
    bool Validate(CQZ_ParserMessages& messages) override;
    void UpdateCache() override;
    bool IsInBoxGroup() const override { return true; }
    void ApplyToBox(CQZ_CSSComputedBox& record) override;
    // "border" also answers for its sides, and answers the style, width and colour ids with no text.
    bool ExportValueByID(CQZ_CSSValueQuery& query) override;
    void SetHTMLAttributes(int32_t mode, CQZ_HTMLTag& tag) override;

    const CQZ_CSSBorderSide& GetSide();

protected:
    void ApplyToSides(CQZ_CSSBorderBox& box, int32_t side);

private:
    CQZ_CSSBorderSide mSide;
};

class CQZ_CSSProperty_S_BorderLeft : public CQZ_CSSProperty_S_Border
{
public:
    CQZ_CSSProperty_S_BorderLeft() = default;
    explicit CQZ_CSSProperty_S_BorderLeft(const wchar_t* text) : CQZ_CSSProperty_S_Border(text) {}
    CQZ_CSSProperty_S_BorderLeft(const CQZ_CSSProperty_S_BorderLeft& other) = default;

    CQZ_CSSProperty* Clone() const override { return new CQZ_CSSProperty_S_BorderLeft(*this); }
    int32_t GetID() const override { return QZ_CSS_PROPERTY_BORDER_LEFT; }
    const wchar_t* GetName() const override { return L"border-left"; }
    void ApplyToBox(CQZ_CSSComputedBox& record) override;
};

class CQZ_CSSProperty_S_BorderRight : public CQZ_CSSProperty_S_Border
{
public:
    CQZ_CSSProperty_S_BorderRight() = default;
    explicit CQZ_CSSProperty_S_BorderRight(const wchar_t* text) : CQZ_CSSProperty_S_Border(text) {}
    CQZ_CSSProperty_S_BorderRight(const CQZ_CSSProperty_S_BorderRight& other) = default;

    CQZ_CSSProperty* Clone() const override { return new CQZ_CSSProperty_S_BorderRight(*this); }
    int32_t GetID() const override { return QZ_CSS_PROPERTY_BORDER_RIGHT; }
    const wchar_t* GetName() const override { return L"border-right"; }
    void ApplyToBox(CQZ_CSSComputedBox& record) override;
};

class CQZ_CSSProperty_S_BorderTop : public CQZ_CSSProperty_S_Border
{
public:
    CQZ_CSSProperty_S_BorderTop() = default;
    explicit CQZ_CSSProperty_S_BorderTop(const wchar_t* text) : CQZ_CSSProperty_S_Border(text) {}
    CQZ_CSSProperty_S_BorderTop(const CQZ_CSSProperty_S_BorderTop& other) = default;

    CQZ_CSSProperty* Clone() const override { return new CQZ_CSSProperty_S_BorderTop(*this); }
    int32_t GetID() const override { return QZ_CSS_PROPERTY_BORDER_TOP; }
    const wchar_t* GetName() const override { return L"border-top"; }
    void ApplyToBox(CQZ_CSSComputedBox& record) override;
};

class CQZ_CSSProperty_S_BorderBottom : public CQZ_CSSProperty_S_Border
{
public:
    CQZ_CSSProperty_S_BorderBottom() = default;
    explicit CQZ_CSSProperty_S_BorderBottom(const wchar_t* text) : CQZ_CSSProperty_S_Border(text) {}
    CQZ_CSSProperty_S_BorderBottom(const CQZ_CSSProperty_S_BorderBottom& other) = default;

    CQZ_CSSProperty* Clone() const override { return new CQZ_CSSProperty_S_BorderBottom(*this); }
    int32_t GetID() const override { return QZ_CSS_PROPERTY_BORDER_BOTTOM; }
    const wchar_t* GetName() const override { return L"border-bottom"; }
    void ApplyToBox(CQZ_CSSComputedBox& record) override;
};

// The borders of table cells, which cells take over from their table.
class CQZ_CSSProperty_S_CellBorder : public CQZ_CSSProperty_S_Border
{
public:
    CQZ_CSSProperty_S_CellBorder() = default;
    explicit CQZ_CSSProperty_S_CellBorder(const wchar_t* text) : CQZ_CSSProperty_S_Border(text) {}
    CQZ_CSSProperty_S_CellBorder(const CQZ_CSSProperty_S_CellBorder& other) = default;

    CQZ_CSSProperty* Clone() const override { return new CQZ_CSSProperty_S_CellBorder(*this); }
    int32_t GetID() const override { return QZ_CSS_PROPERTY_CELL_BORDER; }
    const wchar_t* GetName() const override { return L"cell-border"; }
    bool IsInherited() const override { return true; }
    bool IsInheritedByCells() const override { return true; }
    bool IsInBoxGroup() const override { return false; }
    bool IsInTableGroup() const override { return true; }
    void ApplyToTable(CQZ_CSSComputedTable& record) override;
};

class CQZ_CSSProperty_S_CellBorderLeft : public CQZ_CSSProperty_S_Border
{
public:
    CQZ_CSSProperty_S_CellBorderLeft() = default;
    explicit CQZ_CSSProperty_S_CellBorderLeft(const wchar_t* text) : CQZ_CSSProperty_S_Border(text) {}
    CQZ_CSSProperty_S_CellBorderLeft(const CQZ_CSSProperty_S_CellBorderLeft& other) = default;

    CQZ_CSSProperty* Clone() const override { return new CQZ_CSSProperty_S_CellBorderLeft(*this); }
    int32_t GetID() const override { return QZ_CSS_PROPERTY_CELL_BORDER_LEFT; }
    const wchar_t* GetName() const override { return L"cell-border-left"; }
    bool IsInherited() const override { return true; }
    bool IsInheritedByCells() const override { return true; }
    bool IsInBoxGroup() const override { return false; }
    bool IsInTableGroup() const override { return true; }
    void ApplyToTable(CQZ_CSSComputedTable& record) override;
};

class CQZ_CSSProperty_S_CellBorderRight : public CQZ_CSSProperty_S_Border
{
public:
    CQZ_CSSProperty_S_CellBorderRight() = default;
    explicit CQZ_CSSProperty_S_CellBorderRight(const wchar_t* text) : CQZ_CSSProperty_S_Border(text) {}
    CQZ_CSSProperty_S_CellBorderRight(const CQZ_CSSProperty_S_CellBorderRight& other) = default;

    CQZ_CSSProperty* Clone() const override { return new CQZ_CSSProperty_S_CellBorderRight(*this); }
    int32_t GetID() const override { return QZ_CSS_PROPERTY_CELL_BORDER_RIGHT; }
    const wchar_t* GetName() const override { return L"cell-border-right"; }
    bool IsInherited() const override { return true; }
    bool IsInheritedByCells() const override { return true; }
    bool IsInBoxGroup() const override { return false; }
    bool IsInTableGroup() const override { return true; }
    void ApplyToTable(CQZ_CSSComputedTable& record) override;
};

class CQZ_CSSProperty_S_CellBorderTop : public CQZ_CSSProperty_S_Border
{
public:
    CQZ_CSSProperty_S_CellBorderTop() = default;
    explicit CQZ_CSSProperty_S_CellBorderTop(const wchar_t* text) : CQZ_CSSProperty_S_Border(text) {}
    CQZ_CSSProperty_S_CellBorderTop(const CQZ_CSSProperty_S_CellBorderTop& other) = default;

    CQZ_CSSProperty* Clone() const override { return new CQZ_CSSProperty_S_CellBorderTop(*this); }
    int32_t GetID() const override { return QZ_CSS_PROPERTY_CELL_BORDER_TOP; }
    const wchar_t* GetName() const override { return L"cell-border-top"; }
    bool IsInherited() const override { return true; }
    bool IsInheritedByCells() const override { return true; }
    bool IsInBoxGroup() const override { return false; }
    bool IsInTableGroup() const override { return true; }
    void ApplyToTable(CQZ_CSSComputedTable& record) override;
};

class CQZ_CSSProperty_S_CellBorderBottom : public CQZ_CSSProperty_S_Border
{
public:
    CQZ_CSSProperty_S_CellBorderBottom() = default;
    explicit CQZ_CSSProperty_S_CellBorderBottom(const wchar_t* text) : CQZ_CSSProperty_S_Border(text) {}
    CQZ_CSSProperty_S_CellBorderBottom(const CQZ_CSSProperty_S_CellBorderBottom& other) = default;

    CQZ_CSSProperty* Clone() const override { return new CQZ_CSSProperty_S_CellBorderBottom(*this); }
    int32_t GetID() const override { return QZ_CSS_PROPERTY_CELL_BORDER_BOTTOM; }
    const wchar_t* GetName() const override { return L"cell-border-bottom"; }
    bool IsInherited() const override { return true; }
    bool IsInheritedByCells() const override { return true; }
    bool IsInBoxGroup() const override { return false; }
    bool IsInTableGroup() const override { return true; }
    void ApplyToTable(CQZ_CSSComputedTable& record) override;
};

// The lines between the columns and the rows of multi-column layout.
class CQZ_CSSProperty_S_ColumnRule : public CQZ_CSSProperty_S_Border
{
public:
    CQZ_CSSProperty_S_ColumnRule() = default;
    explicit CQZ_CSSProperty_S_ColumnRule(const wchar_t* text) : CQZ_CSSProperty_S_Border(text) {}
    CQZ_CSSProperty_S_ColumnRule(const CQZ_CSSProperty_S_ColumnRule& other) = default;

    CQZ_CSSProperty* Clone() const override { return new CQZ_CSSProperty_S_ColumnRule(*this); }
    int32_t GetID() const override { return QZ_CSS_PROPERTY_COLUMN_RULE; }
    const wchar_t* GetName() const override { return L"column-rule"; }
    bool IsPageFlowProperty() const override { return true; }
    bool IsInBoxGroup() const override { return false; }
    bool IsInLayoutGroup() const override { return true; }
    void ApplyToLayout(CQZ_CSSComputedLayout& record) override;
};

class CQZ_CSSProperty_S_RowRule : public CQZ_CSSProperty_S_Border
{
public:
    CQZ_CSSProperty_S_RowRule() = default;
    explicit CQZ_CSSProperty_S_RowRule(const wchar_t* text) : CQZ_CSSProperty_S_Border(text) {}
    CQZ_CSSProperty_S_RowRule(const CQZ_CSSProperty_S_RowRule& other) = default;

    CQZ_CSSProperty* Clone() const override { return new CQZ_CSSProperty_S_RowRule(*this); }
    int32_t GetID() const override { return QZ_CSS_PROPERTY_ROW_RULE; }
    const wchar_t* GetName() const override { return L"row-rule"; }
    bool IsPageFlowProperty() const override { return true; }
    bool IsInBoxGroup() const override { return false; }
    bool IsInLayoutGroup() const override { return true; }
    void ApplyToLayout(CQZ_CSSComputedLayout& record) override;
};

// The style of all four sides; the last style keyword counts.
class CQZ_CSSProperty_S_BorderStyle : public CQZ_CSSProperty
{
public:
    CQZ_CSSProperty_S_BorderStyle() = default;
    explicit CQZ_CSSProperty_S_BorderStyle(const wchar_t* text) : CQZ_CSSProperty(text) {}
    CQZ_CSSProperty_S_BorderStyle(const CQZ_CSSProperty_S_BorderStyle& other) = default;

    CQZ_CSSProperty* Clone() const override { return new CQZ_CSSProperty_S_BorderStyle(*this); }
    int32_t GetID() const override { return QZ_CSS_PROPERTY_BORDER_STYLE; }
    bool IsInherited() const override { return false; }
    bool IsFrameProperty() const override { return true; }
    const wchar_t* GetName() const override { return L"border-style"; }
    void UpdateCache() override;
    bool IsInBoxGroup() const override { return true; }
    void ApplyToBox(CQZ_CSSComputedBox& record) override;
    void SetHTMLAttributes(int32_t mode, CQZ_HTMLTag& tag) override;

    int32_t GetStyle();

protected:
    void ApplyToSides(CQZ_CSSBorderBox& box, int32_t side);

private:
    int32_t mStyle = QZ_CSS_BORDER_NOT_SET;
};

class CQZ_CSSProperty_S_BorderLeftStyle : public CQZ_CSSProperty_S_BorderStyle
{
public:
    CQZ_CSSProperty_S_BorderLeftStyle() = default;
    explicit CQZ_CSSProperty_S_BorderLeftStyle(const wchar_t* text) : CQZ_CSSProperty_S_BorderStyle(text) {}
    CQZ_CSSProperty_S_BorderLeftStyle(const CQZ_CSSProperty_S_BorderLeftStyle& other) = default;

    CQZ_CSSProperty* Clone() const override { return new CQZ_CSSProperty_S_BorderLeftStyle(*this); }
    int32_t GetID() const override { return QZ_CSS_PROPERTY_BORDER_LEFT_STYLE; }
    const wchar_t* GetName() const override { return L"border-left-style"; }
    bool IsNoneValue() override;
    void ApplyToBox(CQZ_CSSComputedBox& record) override;
};

class CQZ_CSSProperty_S_BorderRightStyle : public CQZ_CSSProperty_S_BorderStyle
{
public:
    CQZ_CSSProperty_S_BorderRightStyle() = default;
    explicit CQZ_CSSProperty_S_BorderRightStyle(const wchar_t* text) : CQZ_CSSProperty_S_BorderStyle(text) {}
    CQZ_CSSProperty_S_BorderRightStyle(const CQZ_CSSProperty_S_BorderRightStyle& other) = default;

    CQZ_CSSProperty* Clone() const override { return new CQZ_CSSProperty_S_BorderRightStyle(*this); }
    int32_t GetID() const override { return QZ_CSS_PROPERTY_BORDER_RIGHT_STYLE; }
    const wchar_t* GetName() const override { return L"border-right-style"; }
    bool IsNoneValue() override;
    void ApplyToBox(CQZ_CSSComputedBox& record) override;
};

class CQZ_CSSProperty_S_BorderTopStyle : public CQZ_CSSProperty_S_BorderStyle
{
public:
    CQZ_CSSProperty_S_BorderTopStyle() = default;
    explicit CQZ_CSSProperty_S_BorderTopStyle(const wchar_t* text) : CQZ_CSSProperty_S_BorderStyle(text) {}
    CQZ_CSSProperty_S_BorderTopStyle(const CQZ_CSSProperty_S_BorderTopStyle& other) = default;

    CQZ_CSSProperty* Clone() const override { return new CQZ_CSSProperty_S_BorderTopStyle(*this); }
    int32_t GetID() const override { return QZ_CSS_PROPERTY_BORDER_TOP_STYLE; }
    const wchar_t* GetName() const override { return L"border-top-style"; }
    bool IsNoneValue() override;
    void ApplyToBox(CQZ_CSSComputedBox& record) override;
};

class CQZ_CSSProperty_S_BorderBottomStyle : public CQZ_CSSProperty_S_BorderStyle
{
public:
    CQZ_CSSProperty_S_BorderBottomStyle() = default;
    explicit CQZ_CSSProperty_S_BorderBottomStyle(const wchar_t* text) : CQZ_CSSProperty_S_BorderStyle(text) {}
    CQZ_CSSProperty_S_BorderBottomStyle(const CQZ_CSSProperty_S_BorderBottomStyle& other) = default;

    CQZ_CSSProperty* Clone() const override { return new CQZ_CSSProperty_S_BorderBottomStyle(*this); }
    int32_t GetID() const override { return QZ_CSS_PROPERTY_BORDER_BOTTOM_STYLE; }
    const wchar_t* GetName() const override { return L"border-bottom-style"; }
    bool IsNoneValue() override;
    void ApplyToBox(CQZ_CSSComputedBox& record) override;
};

// The width of all four sides: a length or "thin", "medium", "thick".
class CQZ_CSSProperty_S_BorderWidth : public CQZ_CSSProperty
{
public:
    CQZ_CSSProperty_S_BorderWidth() = default;
    explicit CQZ_CSSProperty_S_BorderWidth(const wchar_t* text) : CQZ_CSSProperty(text) {}
    CQZ_CSSProperty_S_BorderWidth(const CQZ_CSSProperty_S_BorderWidth& other) = default;

    CQZ_CSSProperty* Clone() const override { return new CQZ_CSSProperty_S_BorderWidth(*this); }
    int32_t GetID() const override { return QZ_CSS_PROPERTY_BORDER_WIDTH; }
    bool IsInherited() const override { return false; }
    bool IsFrameProperty() const override { return true; }
    const wchar_t* GetName() const override { return L"border-width"; }
    bool Validate(CQZ_ParserMessages& messages) override;
    void UpdateCache() override;
    bool IsInBoxGroup() const override { return true; }
    void ApplyToBox(CQZ_CSSComputedBox& record) override;
    // "border-width" also answers for the four side widths.
    bool ExportValueByID(CQZ_CSSValueQuery& query) override;
    void SetHTMLAttributes(int32_t mode, CQZ_HTMLTag& tag) override;

    const CQZ_CSSLength& GetWidth();

protected:
    void ApplyToSides(CQZ_CSSBorderBox& box, int32_t side);

private:
    CQZ_CSSLength mWidth;
};

class CQZ_CSSProperty_S_BorderLeftWidth : public CQZ_CSSProperty_S_BorderWidth
{
public:
    CQZ_CSSProperty_S_BorderLeftWidth() = default;
    explicit CQZ_CSSProperty_S_BorderLeftWidth(const wchar_t* text) : CQZ_CSSProperty_S_BorderWidth(text) {}
    CQZ_CSSProperty_S_BorderLeftWidth(const CQZ_CSSProperty_S_BorderLeftWidth& other) = default;

    CQZ_CSSProperty* Clone() const override { return new CQZ_CSSProperty_S_BorderLeftWidth(*this); }
    int32_t GetID() const override { return QZ_CSS_PROPERTY_BORDER_LEFT_WIDTH; }
    const wchar_t* GetName() const override { return L"border-left-width"; }
    void ApplyToBox(CQZ_CSSComputedBox& record) override;
};

class CQZ_CSSProperty_S_BorderRightWidth : public CQZ_CSSProperty_S_BorderWidth
{
public:
    CQZ_CSSProperty_S_BorderRightWidth() = default;
    explicit CQZ_CSSProperty_S_BorderRightWidth(const wchar_t* text) : CQZ_CSSProperty_S_BorderWidth(text) {}
    CQZ_CSSProperty_S_BorderRightWidth(const CQZ_CSSProperty_S_BorderRightWidth& other) = default;

    CQZ_CSSProperty* Clone() const override { return new CQZ_CSSProperty_S_BorderRightWidth(*this); }
    int32_t GetID() const override { return QZ_CSS_PROPERTY_BORDER_RIGHT_WIDTH; }
    const wchar_t* GetName() const override { return L"border-right-width"; }
    void ApplyToBox(CQZ_CSSComputedBox& record) override;
};

class CQZ_CSSProperty_S_BorderTopWidth : public CQZ_CSSProperty_S_BorderWidth
{
public:
    CQZ_CSSProperty_S_BorderTopWidth() = default;
    explicit CQZ_CSSProperty_S_BorderTopWidth(const wchar_t* text) : CQZ_CSSProperty_S_BorderWidth(text) {}
    CQZ_CSSProperty_S_BorderTopWidth(const CQZ_CSSProperty_S_BorderTopWidth& other) = default;

    CQZ_CSSProperty* Clone() const override { return new CQZ_CSSProperty_S_BorderTopWidth(*this); }
    int32_t GetID() const override { return QZ_CSS_PROPERTY_BORDER_TOP_WIDTH; }
    const wchar_t* GetName() const override { return L"border-top-width"; }
    void ApplyToBox(CQZ_CSSComputedBox& record) override;
};

class CQZ_CSSProperty_S_BorderBottomWidth : public CQZ_CSSProperty_S_BorderWidth
{
public:
    CQZ_CSSProperty_S_BorderBottomWidth() = default;
    explicit CQZ_CSSProperty_S_BorderBottomWidth(const wchar_t* text) : CQZ_CSSProperty_S_BorderWidth(text) {}
    CQZ_CSSProperty_S_BorderBottomWidth(const CQZ_CSSProperty_S_BorderBottomWidth& other) = default;

    CQZ_CSSProperty* Clone() const override { return new CQZ_CSSProperty_S_BorderBottomWidth(*this); }
    int32_t GetID() const override { return QZ_CSS_PROPERTY_BORDER_BOTTOM_WIDTH; }
    const wchar_t* GetName() const override { return L"border-bottom-width"; }
    void ApplyToBox(CQZ_CSSComputedBox& record) override;
};

// The colour of all four sides.
class CQZ_CSSProperty_S_BorderColor : public CQZ_CSSProperty
{
public:
    CQZ_CSSProperty_S_BorderColor() = default;
    explicit CQZ_CSSProperty_S_BorderColor(const wchar_t* text) : CQZ_CSSProperty(text) {}
    CQZ_CSSProperty_S_BorderColor(const CQZ_CSSProperty_S_BorderColor& other);
    ~CQZ_CSSProperty_S_BorderColor() override;
    CQZ_CSSProperty_S_BorderColor& operator=(const CQZ_CSSProperty_S_BorderColor&) = delete;

    CQZ_CSSProperty* Clone() const override { return new CQZ_CSSProperty_S_BorderColor(*this); }
    int32_t GetID() const override { return QZ_CSS_PROPERTY_BORDER_COLOR; }
    bool IsInherited() const override { return false; }
    bool IsFrameProperty() const override { return true; }
    const wchar_t* GetName() const override { return L"border-color"; }
    bool Validate(CQZ_ParserMessages& messages) override;
    void UpdateCache() override;
    bool IsInBoxGroup() const override { return true; }
    void ApplyToBox(CQZ_CSSComputedBox& record) override;
    void SetHTMLAttributes(int32_t mode, CQZ_HTMLTag& tag) override;

    const CQZ_Color* GetColor();

protected:
    void ApplyToSides(CQZ_CSSBorderBox& box, int32_t side);

private:
    CQZ_Color* moColor = nullptr;
};

class CQZ_CSSProperty_S_BorderLeftColor : public CQZ_CSSProperty_S_BorderColor
{
public:
    CQZ_CSSProperty_S_BorderLeftColor() = default;
    explicit CQZ_CSSProperty_S_BorderLeftColor(const wchar_t* text) : CQZ_CSSProperty_S_BorderColor(text) {}
    CQZ_CSSProperty_S_BorderLeftColor(const CQZ_CSSProperty_S_BorderLeftColor& other) = default;

    CQZ_CSSProperty* Clone() const override { return new CQZ_CSSProperty_S_BorderLeftColor(*this); }
    int32_t GetID() const override { return QZ_CSS_PROPERTY_BORDER_LEFT_COLOR; }
    const wchar_t* GetName() const override { return L"border-left-color"; }
    void ApplyToBox(CQZ_CSSComputedBox& record) override;
};

class CQZ_CSSProperty_S_BorderRightColor : public CQZ_CSSProperty_S_BorderColor
{
public:
    CQZ_CSSProperty_S_BorderRightColor() = default;
    explicit CQZ_CSSProperty_S_BorderRightColor(const wchar_t* text) : CQZ_CSSProperty_S_BorderColor(text) {}
    CQZ_CSSProperty_S_BorderRightColor(const CQZ_CSSProperty_S_BorderRightColor& other) = default;

    CQZ_CSSProperty* Clone() const override { return new CQZ_CSSProperty_S_BorderRightColor(*this); }
    int32_t GetID() const override { return QZ_CSS_PROPERTY_BORDER_RIGHT_COLOR; }
    const wchar_t* GetName() const override { return L"border-right-color"; }
    void ApplyToBox(CQZ_CSSComputedBox& record) override;
};

class CQZ_CSSProperty_S_BorderTopColor : public CQZ_CSSProperty_S_BorderColor
{
public:
    CQZ_CSSProperty_S_BorderTopColor() = default;
    explicit CQZ_CSSProperty_S_BorderTopColor(const wchar_t* text) : CQZ_CSSProperty_S_BorderColor(text) {}
    CQZ_CSSProperty_S_BorderTopColor(const CQZ_CSSProperty_S_BorderTopColor& other) = default;

    CQZ_CSSProperty* Clone() const override { return new CQZ_CSSProperty_S_BorderTopColor(*this); }
    int32_t GetID() const override { return QZ_CSS_PROPERTY_BORDER_TOP_COLOR; }
    const wchar_t* GetName() const override { return L"border-top-color"; }
    void ApplyToBox(CQZ_CSSComputedBox& record) override;
};

class CQZ_CSSProperty_S_BorderBottomColor : public CQZ_CSSProperty_S_BorderColor
{
public:
    CQZ_CSSProperty_S_BorderBottomColor() = default;
    explicit CQZ_CSSProperty_S_BorderBottomColor(const wchar_t* text) : CQZ_CSSProperty_S_BorderColor(text) {}
    CQZ_CSSProperty_S_BorderBottomColor(const CQZ_CSSProperty_S_BorderBottomColor& other) = default;

    CQZ_CSSProperty* Clone() const override { return new CQZ_CSSProperty_S_BorderBottomColor(*this); }
    int32_t GetID() const override { return QZ_CSS_PROPERTY_BORDER_BOTTOM_COLOR; }
    const wchar_t* GetName() const override { return L"border-bottom-color"; }
    void ApplyToBox(CQZ_CSSComputedBox& record) override;
};

// The spacing between the cells of a table: one or two lengths.
class CQZ_CSSProperty_S_BorderSpacing : public CQZ_CSSProperty
{
public:
    CQZ_CSSProperty_S_BorderSpacing() = default;
    explicit CQZ_CSSProperty_S_BorderSpacing(const wchar_t* text) : CQZ_CSSProperty(text) {}
    CQZ_CSSProperty_S_BorderSpacing(const CQZ_CSSProperty_S_BorderSpacing& other) = default;

    CQZ_CSSProperty* Clone() const override { return new CQZ_CSSProperty_S_BorderSpacing(*this); }
    int32_t GetID() const override { return QZ_CSS_PROPERTY_BORDER_SPACING; }
    bool IsInheritedByCells() const override { return true; }
    const wchar_t* GetName() const override { return L"border-spacing"; }
    bool Validate(CQZ_ParserMessages& messages) override;
    void UpdateCache() override;
    bool IsInTableGroup() const override { return true; }
    void ApplyToTable(CQZ_CSSComputedTable& record) override;
    void SetHTMLAttributes(int32_t mode, CQZ_HTMLTag& tag) override;

    const CQZ_CSSLengthPair& GetSpacing();

private:
    CQZ_CSSLengthPair mSpacing;
};

// Whether the borders of neighbouring cells collapse into one.
class CQZ_CSSProperty_S_BorderCollapse : public CQZ_CSSProperty
{
public:
    CQZ_CSSProperty_S_BorderCollapse() = default;
    explicit CQZ_CSSProperty_S_BorderCollapse(const wchar_t* text) : CQZ_CSSProperty(text) {}
    CQZ_CSSProperty_S_BorderCollapse(const CQZ_CSSProperty_S_BorderCollapse& other) = default;

    CQZ_CSSProperty* Clone() const override { return new CQZ_CSSProperty_S_BorderCollapse(*this); }
    int32_t GetID() const override { return QZ_CSS_PROPERTY_BORDER_COLLAPSE; }
    bool IsInherited() const override { return false; }
    const wchar_t* GetName() const override { return L"border-collapse"; }
    void UpdateCache() override;
    bool IsInTableGroup() const override { return true; }
    void ApplyToTable(CQZ_CSSComputedTable& record) override;

private:
    bool mCollapse = false;
};
