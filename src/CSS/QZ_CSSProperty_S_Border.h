// The border properties: the shorthand and its sides, cell borders, column and row rules, the style,
// width and colour longhands, border spacing and collapsing.
#pragma once

#include "QZ_CSSProperty.h"
#include "QZ_CSSPropertyKind.h"
#include "QZ_CSSValueRecords.h"

// Turns border declarations of a style sheet into computed border sides, rules and table settings,
// and into HTML attributes. Values are checked by Validate and read into a cache by UpdateCache,
// which works again after the values have changed. The getters and apply methods refresh that
// cache before using it, then write to a box, table or layout record. The shorthand, style, width
// and colour classes hold the caches and the shared logic; the classes derived from them mainly
// choose the side and the record. The shorthand replaces a whole side, a longhand one part of it,
// so the order of applying matters.
class CQZ_Color;
class CQZ_CSSValue;

// What one value of a border shorthand is.
enum QZ_CSSBorderValueKind : int32_t
{
    // Being 0, this is also what a value with empty text gets. Validate rejects a shorthand that
    // contains it.
    QZ_CSS_BORDER_VALUE_OTHER = 0,
    QZ_CSS_BORDER_VALUE_WIDTH = 1,
    QZ_CSS_BORDER_VALUE_COLOR = 2,
    // This must remain the highest kind, because Validate sizes its table of seen kinds from it.
    QZ_CSS_BORDER_VALUE_STYLE = 3,
};

// Side indexes of a border box, in its own order.
enum QZ_CSSBorderSideIndex : int32_t
{
    // A marker and not an index: it must be handled before a side is passed to GetSide of the box.
    QZ_CSS_BORDER_ALL_SIDES = -1,
    // The order is left, right, top, bottom, not the clockwise order of CSS, so the values of a
    // four-part CSS list cannot be matched to these by position.
    QZ_CSS_BORDER_LEFT = 0,
    QZ_CSS_BORDER_RIGHT = 1,
    QZ_CSS_BORDER_TOP = 2,
    QZ_CSS_BORDER_BOTTOM = 3,
};

// Sorts a value by trying style, width and colour in turn. "solid" is a style, "thin" and "2px"
// are widths, and text matching none of them is OTHER.
QZ_CSSBorderValueKind QZ_ClassifyBorderValue(const CQZ_CSSValue& value);
// "thin" 1, "medium" 2, "thick" 3, any quantity 4, else 0.
int32_t QZ_ParseBorderWidth(const CQZ_CSSValue& value);
// The keywords are 2, 4 and 6 px; a quantity keeps its number and unit; anything else is 0pt.
CQZ_CSSLength QZ_BorderWidthToLength(const CQZ_CSSValue& value);
// The keyword lengths by code; any other code gives number 0 and unit 0.
CQZ_CSSLength QZ_BorderWidthLength(int32_t code);

// The shorthand: up to three of a width, a style and a colour, in any order.
class CQZ_CSSProperty_S_Border : public TQZ_CSSPropertyKind<CQZ_CSSProperty_S_Border, QZ_CSS_PROPERTY_BORDER>
{
public:
    using TQZ_CSSPropertyKind::TQZ_CSSPropertyKind;

    // Accepts up to three recognised values. A repeated kind gives a message but does not fail.
    bool Validate(CQZ_ParserMessages& messages) override;
    // Fills in what the values leave out: a width without a style becomes solid, and a style
    // without a width becomes medium.
    void UpdateCache() override;
    void ApplyToBox(CQZ_CSSComputedBox& record) override;
    // "border" also answers for its sides, and answers the style, width and colour ids with no text.
    bool ExportValueByID(CQZ_CSSValueQuery& query) override;
    // Writes a width and a colour to the tag if the side is visible. The classes for single sides
    // do not override it, so they write the same attributes as "border" does.
    void SetHTMLAttributes(int32_t mode, CQZ_HTMLTag& tag) override;

    // The reference is to the cache itself, whose content is rebuilt when the values change. Copy
    // the side if it has to be kept.
    const CQZ_CSSBorderSide& GetSide();

protected:
    // Overwrites one side, or the four with QZ_CSS_BORDER_ALL_SIDES, including parts the
    // declaration leaves unset.
    void ApplyToSides(CQZ_CSSBorderBox& box, int32_t side);

private:
    // Current only after UpdateCache. It is private, so derived classes reach it through GetSide
    // or ApplyToSides.
    CQZ_CSSBorderSide mSide;
};

// Parsing, checking and caching come from the shorthand; the class adds just the choice of the
// side to overwrite. The other single sides below follow the same pattern.
class CQZ_CSSProperty_S_BorderLeft : public TQZ_CSSPropertyKind<CQZ_CSSProperty_S_BorderLeft, QZ_CSS_PROPERTY_BORDER_LEFT, CQZ_CSSProperty_S_Border>
{
public:
    using TQZ_CSSPropertyKind::TQZ_CSSPropertyKind;

    void ApplyToBox(CQZ_CSSComputedBox& record) override;
};

class CQZ_CSSProperty_S_BorderRight : public TQZ_CSSPropertyKind<CQZ_CSSProperty_S_BorderRight, QZ_CSS_PROPERTY_BORDER_RIGHT, CQZ_CSSProperty_S_Border>
{
public:
    using TQZ_CSSPropertyKind::TQZ_CSSPropertyKind;

    void ApplyToBox(CQZ_CSSComputedBox& record) override;
};

class CQZ_CSSProperty_S_BorderTop : public TQZ_CSSPropertyKind<CQZ_CSSProperty_S_BorderTop, QZ_CSS_PROPERTY_BORDER_TOP, CQZ_CSSProperty_S_Border>
{
public:
    using TQZ_CSSPropertyKind::TQZ_CSSPropertyKind;

    void ApplyToBox(CQZ_CSSComputedBox& record) override;
};

class CQZ_CSSProperty_S_BorderBottom : public TQZ_CSSPropertyKind<CQZ_CSSProperty_S_BorderBottom, QZ_CSS_PROPERTY_BORDER_BOTTOM, CQZ_CSSProperty_S_Border>
{
public:
    using TQZ_CSSPropertyKind::TQZ_CSSPropertyKind;

    void ApplyToBox(CQZ_CSSComputedBox& record) override;
};

// The borders of table cells, which cells take over from their table.
class CQZ_CSSProperty_S_CellBorder : public TQZ_CSSPropertyKind<CQZ_CSSProperty_S_CellBorder, QZ_CSS_PROPERTY_CELL_BORDER, CQZ_CSSProperty_S_Border>
{
public:
    using TQZ_CSSPropertyKind::TQZ_CSSPropertyKind;

    // Writes to the cell border of the table record and not to the table's own border box, so both
    // can differ.
    void ApplyToTable(CQZ_CSSComputedTable& record) override;
};

class CQZ_CSSProperty_S_CellBorderLeft : public TQZ_CSSPropertyKind<CQZ_CSSProperty_S_CellBorderLeft, QZ_CSS_PROPERTY_CELL_BORDER_LEFT, CQZ_CSSProperty_S_Border>
{
public:
    using TQZ_CSSPropertyKind::TQZ_CSSPropertyKind;

    void ApplyToTable(CQZ_CSSComputedTable& record) override;
};

class CQZ_CSSProperty_S_CellBorderRight : public TQZ_CSSPropertyKind<CQZ_CSSProperty_S_CellBorderRight, QZ_CSS_PROPERTY_CELL_BORDER_RIGHT, CQZ_CSSProperty_S_Border>
{
public:
    using TQZ_CSSPropertyKind::TQZ_CSSPropertyKind;

    void ApplyToTable(CQZ_CSSComputedTable& record) override;
};

class CQZ_CSSProperty_S_CellBorderTop : public TQZ_CSSPropertyKind<CQZ_CSSProperty_S_CellBorderTop, QZ_CSS_PROPERTY_CELL_BORDER_TOP, CQZ_CSSProperty_S_Border>
{
public:
    using TQZ_CSSPropertyKind::TQZ_CSSPropertyKind;

    void ApplyToTable(CQZ_CSSComputedTable& record) override;
};

class CQZ_CSSProperty_S_CellBorderBottom : public TQZ_CSSPropertyKind<CQZ_CSSProperty_S_CellBorderBottom, QZ_CSS_PROPERTY_CELL_BORDER_BOTTOM, CQZ_CSSProperty_S_Border>
{
public:
    using TQZ_CSSPropertyKind::TQZ_CSSPropertyKind;

    void ApplyToTable(CQZ_CSSComputedTable& record) override;
};

// The lines between the columns and the rows of multi-column layout.
class CQZ_CSSProperty_S_ColumnRule : public TQZ_CSSPropertyKind<CQZ_CSSProperty_S_ColumnRule, QZ_CSS_PROPERTY_COLUMN_RULE, CQZ_CSSProperty_S_Border>
{
public:
    using TQZ_CSSPropertyKind::TQZ_CSSPropertyKind;

    // Copies the cached side into the layout record, so a rule takes the same values and defaults
    // as a border.
    void ApplyToLayout(CQZ_CSSComputedLayout& record) override;
};

class CQZ_CSSProperty_S_RowRule : public TQZ_CSSPropertyKind<CQZ_CSSProperty_S_RowRule, QZ_CSS_PROPERTY_ROW_RULE, CQZ_CSSProperty_S_Border>
{
public:
    using TQZ_CSSPropertyKind::TQZ_CSSPropertyKind;

    void ApplyToLayout(CQZ_CSSComputedLayout& record) override;
};

// The style of all four sides; the last style keyword counts.
class CQZ_CSSProperty_S_BorderStyle : public TQZ_CSSPropertyKind<CQZ_CSSProperty_S_BorderStyle, QZ_CSS_PROPERTY_BORDER_STYLE>
{
public:
    using TQZ_CSSPropertyKind::TQZ_CSSPropertyKind;

    // Starts from "not set" on each rebuild, so a style from former values cannot linger.
    void UpdateCache() override;
    void ApplyToBox(CQZ_CSSComputedBox& record) override;
    // Writes a border of "1" for a style other than none. Existing attributes are kept, so a width
    // should be written before the style if it is to show.
    void SetHTMLAttributes(int32_t mode, CQZ_HTMLTag& tag) override;

    int32_t GetStyle();

protected:
    // Changes the style field of the chosen sides and leaves their width and colour.
    void ApplyToSides(CQZ_CSSBorderBox& box, int32_t side);

private:
    // QZ_CSS_BORDER_NOT_SET means that no style keyword was found, which differs from an explicit
    // none.
    int32_t mStyle = QZ_CSS_BORDER_NOT_SET;
};

class CQZ_CSSProperty_S_BorderLeftStyle : public TQZ_CSSPropertyKind<CQZ_CSSProperty_S_BorderLeftStyle, QZ_CSS_PROPERTY_BORDER_LEFT_STYLE, CQZ_CSSProperty_S_BorderStyle>
{
public:
    using TQZ_CSSPropertyKind::TQZ_CSSPropertyKind;

    // Lets a caller tell an explicit none from a missing style.
    bool IsNoneValue() override;
    void ApplyToBox(CQZ_CSSComputedBox& record) override;
};

class CQZ_CSSProperty_S_BorderRightStyle : public TQZ_CSSPropertyKind<CQZ_CSSProperty_S_BorderRightStyle, QZ_CSS_PROPERTY_BORDER_RIGHT_STYLE, CQZ_CSSProperty_S_BorderStyle>
{
public:
    using TQZ_CSSPropertyKind::TQZ_CSSPropertyKind;

    bool IsNoneValue() override;
    void ApplyToBox(CQZ_CSSComputedBox& record) override;
};

class CQZ_CSSProperty_S_BorderTopStyle : public TQZ_CSSPropertyKind<CQZ_CSSProperty_S_BorderTopStyle, QZ_CSS_PROPERTY_BORDER_TOP_STYLE, CQZ_CSSProperty_S_BorderStyle>
{
public:
    using TQZ_CSSPropertyKind::TQZ_CSSPropertyKind;

    bool IsNoneValue() override;
    void ApplyToBox(CQZ_CSSComputedBox& record) override;
};

class CQZ_CSSProperty_S_BorderBottomStyle : public TQZ_CSSPropertyKind<CQZ_CSSProperty_S_BorderBottomStyle, QZ_CSS_PROPERTY_BORDER_BOTTOM_STYLE, CQZ_CSSProperty_S_BorderStyle>
{
public:
    using TQZ_CSSPropertyKind::TQZ_CSSPropertyKind;

    bool IsNoneValue() override;
    void ApplyToBox(CQZ_CSSComputedBox& record) override;
};

// The width of all four sides: a length or "thin", "medium", "thick".
class CQZ_CSSProperty_S_BorderWidth : public TQZ_CSSPropertyKind<CQZ_CSSProperty_S_BorderWidth, QZ_CSS_PROPERTY_BORDER_WIDTH>
{
public:
    using TQZ_CSSPropertyKind::TQZ_CSSPropertyKind;

    // Allows one value at most: a length or one of the three keywords.
    bool Validate(CQZ_ParserMessages& messages) override;
    void UpdateCache() override;
    void ApplyToBox(CQZ_CSSComputedBox& record) override;
    // "border-width" also answers for the four side widths.
    bool ExportValueByID(CQZ_CSSValueQuery& query) override;
    // Writes "1" when the width is unset or relative, so even a declaration without values adds a
    // border attribute if the tag has none.
    void SetHTMLAttributes(int32_t mode, CQZ_HTMLTag& tag) override;

    // Returns the cache by reference, refreshed on the call. A width that was not declared has the
    // empty unit.
    const CQZ_CSSLength& GetWidth();

protected:
    void ApplyToSides(CQZ_CSSBorderBox& box, int32_t side);

private:
    // Keywords are already converted, so "thick" is held as 6 pixels and the original word is
    // found only in the values.
    CQZ_CSSLength mWidth;
};

class CQZ_CSSProperty_S_BorderLeftWidth : public TQZ_CSSPropertyKind<CQZ_CSSProperty_S_BorderLeftWidth, QZ_CSS_PROPERTY_BORDER_LEFT_WIDTH, CQZ_CSSProperty_S_BorderWidth>
{
public:
    using TQZ_CSSPropertyKind::TQZ_CSSPropertyKind;

    void ApplyToBox(CQZ_CSSComputedBox& record) override;
};

class CQZ_CSSProperty_S_BorderRightWidth : public TQZ_CSSPropertyKind<CQZ_CSSProperty_S_BorderRightWidth, QZ_CSS_PROPERTY_BORDER_RIGHT_WIDTH, CQZ_CSSProperty_S_BorderWidth>
{
public:
    using TQZ_CSSPropertyKind::TQZ_CSSPropertyKind;

    void ApplyToBox(CQZ_CSSComputedBox& record) override;
};

class CQZ_CSSProperty_S_BorderTopWidth : public TQZ_CSSPropertyKind<CQZ_CSSProperty_S_BorderTopWidth, QZ_CSS_PROPERTY_BORDER_TOP_WIDTH, CQZ_CSSProperty_S_BorderWidth>
{
public:
    using TQZ_CSSPropertyKind::TQZ_CSSPropertyKind;

    void ApplyToBox(CQZ_CSSComputedBox& record) override;
};

class CQZ_CSSProperty_S_BorderBottomWidth : public TQZ_CSSPropertyKind<CQZ_CSSProperty_S_BorderBottomWidth, QZ_CSS_PROPERTY_BORDER_BOTTOM_WIDTH, CQZ_CSSProperty_S_BorderWidth>
{
public:
    using TQZ_CSSPropertyKind::TQZ_CSSPropertyKind;

    void ApplyToBox(CQZ_CSSComputedBox& record) override;
};

// The colour of all four sides.
class CQZ_CSSProperty_S_BorderColor : public TQZ_CSSPropertyKind<CQZ_CSSProperty_S_BorderColor, QZ_CSS_PROPERTY_BORDER_COLOR>
{
public:
    using TQZ_CSSPropertyKind::TQZ_CSSPropertyKind;
    CQZ_CSSProperty_S_BorderColor() = default;
    // Needed because the class owns its colour; a memberwise copy would leave two owners of one
    // object.
    CQZ_CSSProperty_S_BorderColor(const CQZ_CSSProperty_S_BorderColor& other);
    ~CQZ_CSSProperty_S_BorderColor() override;
    // Assignment is ruled out, as the default one would lose the old colour and share the new one.
    // Use the copy constructor instead.
    CQZ_CSSProperty_S_BorderColor& operator=(const CQZ_CSSProperty_S_BorderColor&) = delete;

    bool Validate(CQZ_ParserMessages& messages) override;
    void UpdateCache() override;
    void ApplyToBox(CQZ_CSSComputedBox& record) override;
    void SetHTMLAttributes(int32_t mode, CQZ_HTMLTag& tag) override;

    // The declaration keeps ownership. The pointer may be null, and it becomes invalid when the
    // values change and the cache is rebuilt, so clone the colour to keep it.
    const CQZ_Color* GetColor();

protected:
    void ApplyToSides(CQZ_CSSBorderBox& box, int32_t side);

private:
    // Owned here: freed by the destructor and before each rebuild. Null means that no value gave a
    // colour.
    CQZ_Color* moColor = nullptr;
};

class CQZ_CSSProperty_S_BorderLeftColor : public TQZ_CSSPropertyKind<CQZ_CSSProperty_S_BorderLeftColor, QZ_CSS_PROPERTY_BORDER_LEFT_COLOR, CQZ_CSSProperty_S_BorderColor>
{
public:
    using TQZ_CSSPropertyKind::TQZ_CSSPropertyKind;

    void ApplyToBox(CQZ_CSSComputedBox& record) override;
};

class CQZ_CSSProperty_S_BorderRightColor : public TQZ_CSSPropertyKind<CQZ_CSSProperty_S_BorderRightColor, QZ_CSS_PROPERTY_BORDER_RIGHT_COLOR, CQZ_CSSProperty_S_BorderColor>
{
public:
    using TQZ_CSSPropertyKind::TQZ_CSSPropertyKind;

    void ApplyToBox(CQZ_CSSComputedBox& record) override;
};

class CQZ_CSSProperty_S_BorderTopColor : public TQZ_CSSPropertyKind<CQZ_CSSProperty_S_BorderTopColor, QZ_CSS_PROPERTY_BORDER_TOP_COLOR, CQZ_CSSProperty_S_BorderColor>
{
public:
    using TQZ_CSSPropertyKind::TQZ_CSSPropertyKind;

    void ApplyToBox(CQZ_CSSComputedBox& record) override;
};

class CQZ_CSSProperty_S_BorderBottomColor : public TQZ_CSSPropertyKind<CQZ_CSSProperty_S_BorderBottomColor, QZ_CSS_PROPERTY_BORDER_BOTTOM_COLOR, CQZ_CSSProperty_S_BorderColor>
{
public:
    using TQZ_CSSPropertyKind::TQZ_CSSPropertyKind;

    void ApplyToBox(CQZ_CSSComputedBox& record) override;
};

// The spacing between the cells of a table: one or two lengths.
class CQZ_CSSProperty_S_BorderSpacing : public TQZ_CSSPropertyKind<CQZ_CSSProperty_S_BorderSpacing, QZ_CSS_PROPERTY_BORDER_SPACING>
{
public:
    using TQZ_CSSPropertyKind::TQZ_CSSPropertyKind;

    // Accepts no value, one or two, and each must be a length.
    bool Validate(CQZ_ParserMessages& messages) override;
    void UpdateCache() override;
    void ApplyToTable(CQZ_CSSComputedTable& record) override;
    // Writes the horizontal spacing as cellspacing, rounded to whole pixels.
    void SetHTMLAttributes(int32_t mode, CQZ_HTMLTag& tag) override;

    const CQZ_CSSLengthPair& GetSpacing();

private:
    // Horizontal and vertical distance; a single declared length fills both.
    CQZ_CSSLengthPair mSpacing;
};

// Whether the borders of neighbouring cells collapse into one.
class CQZ_CSSProperty_S_BorderCollapse : public TQZ_CSSPropertyKind<CQZ_CSSProperty_S_BorderCollapse, QZ_CSS_PROPERTY_BORDER_COLLAPSE>
{
public:
    using TQZ_CSSPropertyKind::TQZ_CSSPropertyKind;

    void UpdateCache() override;
    // Sets or clears the collapse flag in the table record, so that the last applied declaration
    // decides.
    void ApplyToTable(CQZ_CSSComputedTable& record) override;

private:
    // False stands for separate borders and also for a declaration without a known keyword.
    bool mCollapse = false;
};
