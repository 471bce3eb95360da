// The property table and its look-ups by id and by name.
#include "QZ_CSSPropertyTable.h"

#include "QZ_CSSPropertyID.h"
#include "QZ_RowSlots.h"

namespace {

// Keeps the facts of the property classes in one constant array and finds a row in it three ways:
// directly by index, by a scan over the ids, and by name through hash slots built at the first
// such look-up. All of them hand out places in this same array, so a returned row stays valid for
// the whole run, and the header can turn a row back into its index by subtracting addresses. The
// columns are id, name, group, inherited and traits. Two rows, the null and the unknown one, can
// be reached by index or id but not by name.
const QZ_CSSPropertyRow kPropertyRows[] = {
    {QZ_CSS_PROPERTY_NULL, L"<null>", kCSSGroupLayout, false, kCSSTraitPageFlow | kCSSTraitNotKeptOnSplit},
    {QZ_CSS_PROPERTY_UNKNOWN, nullptr, kCSSGroupNone, true, 0},
    {QZ_CSS_PROPERTY_FONT, L"font", kCSSGroupText, true, 0},
    {QZ_CSS_PROPERTY_FONT_WEIGHT, L"font-weight", kCSSGroupText, true, 0},
    {QZ_CSS_PROPERTY_FONT_SIZE, L"font-size", kCSSGroupText, true, 0},
    {QZ_CSS_PROPERTY_FONT_FAMILY, L"font-family", kCSSGroupText, true, 0},
    {QZ_CSS_PROPERTY_FONT_STYLE, L"font-style", kCSSGroupText, true, 0},
    {QZ_CSS_PROPERTY_FONT_VARIANT, L"font-variant", kCSSGroupText, true, 0},
    {QZ_CSS_PROPERTY_TEXT_DECORATION_UNDERLINE, L"text-decoration-underline", kCSSGroupText, true, kCSSTraitExtension | kCSSTraitNoLayoutEffect},
    {QZ_CSS_PROPERTY_TEXT_DECORATION_OVERLINE, L"text-decoration-overline", kCSSGroupText, true, kCSSTraitExtension | kCSSTraitNoLayoutEffect},
    {QZ_CSS_PROPERTY_TEXT_DECORATION_LINE_THROUGH, L"text-decoration-line-through", kCSSGroupText, true, kCSSTraitExtension | kCSSTraitNoLayoutEffect},
    {QZ_CSS_PROPERTY_TEXT_DECORATION_BOX, L"text-decoration-box", kCSSGroupText, true, kCSSTraitExtension | kCSSTraitNoLayoutEffect},
    {QZ_CSS_PROPERTY_TEXT_DECORATION_BLINK, L"text-decoration-blink", kCSSGroupText, true, kCSSTraitExtension | kCSSTraitNoLayoutEffect},
    {QZ_CSS_PROPERTY_TEXT_DECORATION, L"text-decoration", kCSSGroupText, true, kCSSTraitNoLayoutEffect},
    {QZ_CSS_PROPERTY_LINE_HEIGHT, L"line-height", kCSSGroupText, true, 0},
    {QZ_CSS_PROPERTY_LINE_SPACING, L"line-spacing", kCSSGroupBox, true, kCSSTraitExtension},
    {QZ_CSS_PROPERTY_COLOR, L"color", kCSSGroupColor, true, kCSSTraitNoLayoutEffect},
    {QZ_CSS_PROPERTY_BACKGROUND, L"background", kCSSGroupColor, false, kCSSTraitFrameProperty | kCSSTraitNoLayoutEffect | kCSSTraitURLValued},
    {QZ_CSS_PROPERTY_BACKGROUND_COLOR, L"background-color", kCSSGroupColor, false, kCSSTraitFrameProperty | kCSSTraitNoLayoutEffect},
    {QZ_CSS_PROPERTY_BACKGROUND_IMAGE, L"background-image", kCSSGroupColor, false, kCSSTraitFrameProperty | kCSSTraitNoLayoutEffect | kCSSTraitURLValued},
    {QZ_CSS_PROPERTY_BACKGROUND_ATTACHMENT, L"background-attachment", kCSSGroupColor, false, kCSSTraitFrameProperty | kCSSTraitNoLayoutEffect},
    {QZ_CSS_PROPERTY_BACKGROUND_REPEAT, L"background-repeat", kCSSGroupColor, false, kCSSTraitFrameProperty | kCSSTraitNoLayoutEffect},
    {QZ_CSS_PROPERTY_BACKGROUND_POSITION, L"background-position", kCSSGroupColor, false, kCSSTraitFrameProperty | kCSSTraitNoLayoutEffect},
    {QZ_CSS_PROPERTY_WORD_SPACING, L"word-spacing", kCSSGroupText, true, 0},
    {QZ_CSS_PROPERTY_LETTER_SPACING, L"letter-spacing", kCSSGroupText, true, 0},
    {QZ_CSS_PROPERTY_VERTICAL_ALIGN, L"vertical-align", kCSSGroupText, false, 0},
    {QZ_CSS_PROPERTY_TEXT_TRANSFORM, L"text-transform", kCSSGroupText, true, 0},
    {QZ_CSS_PROPERTY_TEXT_ALIGN, L"text-align", kCSSGroupBox, true, kCSSTraitNotInheritedByInline},
    {QZ_CSS_PROPERTY_TEXT_INDENT, L"text-indent", kCSSGroupBox, true, kCSSTraitNotInheritedByInline},
    {QZ_CSS_PROPERTY_TEXT_HIDDEN, L"text-hidden", kCSSGroupText, true, kCSSTraitExtension | kCSSTraitNotInheritedByInline},
    {QZ_CSS_PROPERTY_TEXT_TAB_STOPS, L"text-tab-stops", kCSSGroupBox, true, kCSSTraitExtension | kCSSTraitNotInheritedByInline},
    {QZ_CSS_PROPERTY_PADDING, L"padding", kCSSGroupBox, false, kCSSTraitFrameProperty},
    {QZ_CSS_PROPERTY_PADDING_LEFT, L"padding-left", kCSSGroupBox, false, kCSSTraitFrameProperty},
    {QZ_CSS_PROPERTY_PADDING_RIGHT, L"padding-right", kCSSGroupBox, false, kCSSTraitFrameProperty},
    {QZ_CSS_PROPERTY_PADDING_TOP, L"padding-top", kCSSGroupBox, false, kCSSTraitFrameProperty},
    {QZ_CSS_PROPERTY_PADDING_BOTTOM, L"padding-bottom", kCSSGroupBox, false, kCSSTraitFrameProperty},
    {QZ_CSS_PROPERTY_MARGIN, L"margin", kCSSGroupBox, false, kCSSTraitFrameProperty},
    {QZ_CSS_PROPERTY_MARGIN_LEFT, L"margin-left", kCSSGroupBox, false, kCSSTraitFrameProperty | kCSSTraitICFPassTwo},
    {QZ_CSS_PROPERTY_MARGIN_RIGHT, L"margin-right", kCSSGroupBox, false, kCSSTraitFrameProperty | kCSSTraitICFPassTwo},
    {QZ_CSS_PROPERTY_MARGIN_TOP, L"margin-top", kCSSGroupBox, false, kCSSTraitFrameProperty},
    {QZ_CSS_PROPERTY_MARGIN_BOTTOM, L"margin-bottom", kCSSGroupBox, false, kCSSTraitFrameProperty},
    {QZ_CSS_PROPERTY_DISPLAY, L"display", kCSSGroupBox, false, 0},
    {QZ_CSS_PROPERTY_WIDTH, L"width", kCSSGroupBox, false, kCSSTraitFrameProperty | kCSSTraitNotInheritedFromColumn},
    {QZ_CSS_PROPERTY_HEIGHT, L"height", kCSSGroupBox, false, kCSSTraitFrameProperty},
    {QZ_CSS_PROPERTY_FLOAT, L"float", kCSSGroupBox, false, kCSSTraitFrameProperty},
    {QZ_CSS_PROPERTY_CLEAR, L"clear", kCSSGroupBox, false, kCSSTraitFrameProperty},
    {QZ_CSS_PROPERTY_VISIBILITY, L"visibility", kCSSGroupLayout, true, kCSSTraitFrameProperty},
    {QZ_CSS_PROPERTY_OVERFLOW, L"overflow", kCSSGroupLayout, false, kCSSTraitFrameProperty | kCSSTraitNotKeptOnSplit},
    {QZ_CSS_PROPERTY_CLIP, L"clip", kCSSGroupLayout, false, kCSSTraitFrameProperty},
    {QZ_CSS_PROPERTY_Z_INDEX, L"z-index", kCSSGroupLayout, false, kCSSTraitFrameProperty},
    {QZ_CSS_PROPERTY_POSITION, L"position", kCSSGroupLayout, false, kCSSTraitFrameProperty | kCSSTraitNotKeptOnSplit},
    {QZ_CSS_PROPERTY_BORDER_STYLE, L"border-style", kCSSGroupBox, false, kCSSTraitFrameProperty},
    {QZ_CSS_PROPERTY_BORDER_WIDTH, L"border-width", kCSSGroupBox, false, kCSSTraitFrameProperty},
    {QZ_CSS_PROPERTY_BORDER_COLOR, L"border-color", kCSSGroupBox, false, kCSSTraitFrameProperty},
    {QZ_CSS_PROPERTY_BORDER_TOP_COLOR, L"border-top-color", kCSSGroupBox, false, kCSSTraitFrameProperty},
    {QZ_CSS_PROPERTY_BORDER_LEFT_COLOR, L"border-left-color", kCSSGroupBox, false, kCSSTraitFrameProperty},
    {QZ_CSS_PROPERTY_BORDER_RIGHT_COLOR, L"border-right-color", kCSSGroupBox, false, kCSSTraitFrameProperty},
    {QZ_CSS_PROPERTY_BORDER_BOTTOM_COLOR, L"border-bottom-color", kCSSGroupBox, false, kCSSTraitFrameProperty},
    {QZ_CSS_PROPERTY_BORDER_TOP_WIDTH, L"border-top-width", kCSSGroupBox, false, kCSSTraitFrameProperty},
    {QZ_CSS_PROPERTY_BORDER_LEFT_WIDTH, L"border-left-width", kCSSGroupBox, false, kCSSTraitFrameProperty},
    {QZ_CSS_PROPERTY_BORDER_RIGHT_WIDTH, L"border-right-width", kCSSGroupBox, false, kCSSTraitFrameProperty},
    {QZ_CSS_PROPERTY_BORDER_BOTTOM_WIDTH, L"border-bottom-width", kCSSGroupBox, false, kCSSTraitFrameProperty},
    {QZ_CSS_PROPERTY_BORDER_TOP_STYLE, L"border-top-style", kCSSGroupBox, false, kCSSTraitFrameProperty},
    {QZ_CSS_PROPERTY_BORDER_LEFT_STYLE, L"border-left-style", kCSSGroupBox, false, kCSSTraitFrameProperty},
    {QZ_CSS_PROPERTY_BORDER_RIGHT_STYLE, L"border-right-style", kCSSGroupBox, false, kCSSTraitFrameProperty},
    {QZ_CSS_PROPERTY_BORDER_BOTTOM_STYLE, L"border-bottom-style", kCSSGroupBox, false, kCSSTraitFrameProperty},
    {QZ_CSS_PROPERTY_BORDER_TOP, L"border-top", kCSSGroupBox, false, kCSSTraitFrameProperty},
    {QZ_CSS_PROPERTY_BORDER_LEFT, L"border-left", kCSSGroupBox, false, kCSSTraitFrameProperty},
    {QZ_CSS_PROPERTY_BORDER_RIGHT, L"border-right", kCSSGroupBox, false, kCSSTraitFrameProperty},
    {QZ_CSS_PROPERTY_BORDER_BOTTOM, L"border-bottom", kCSSGroupBox, false, kCSSTraitFrameProperty},
    {QZ_CSS_PROPERTY_BORDER_SPACING, L"border-spacing", kCSSGroupTable, true, kCSSTraitInheritedByCells},
    {QZ_CSS_PROPERTY_BORDER_COLLAPSE, L"border-collapse", kCSSGroupTable, false, 0},
    {QZ_CSS_PROPERTY_EMPTY_CELLS, L"empty-cells", kCSSGroupTable, false, 0},
    {QZ_CSS_PROPERTY_LIST_STYLE, L"list-style", kCSSGroupBox, true, kCSSTraitURLValued},
    {QZ_CSS_PROPERTY_LIST_STYLE_TYPE, L"list-style-type", kCSSGroupBox, true, 0},
    {QZ_CSS_PROPERTY_LIST_STYLE_IMAGE, L"list-style-image", kCSSGroupBox, true, kCSSTraitURLValued},
    {QZ_CSS_PROPERTY_LIST_STYLE_POSITION, L"list-style-position", kCSSGroupBox, true, 0},
    {QZ_CSS_PROPERTY_WHITE_SPACE, L"white-space", kCSSGroupBox, true, 0},
    {QZ_CSS_PROPERTY_PAGE_BREAK_AFTER, L"page-break-after", kCSSGroupLayout, false, kCSSTraitPageFlow | kCSSTraitNotKeptOnSplit},
    {QZ_CSS_PROPERTY_PAGE_BREAK_BEFORE, L"page-break-before", kCSSGroupLayout, false, kCSSTraitPageFlow | kCSSTraitNotKeptOnSplit},
    {QZ_CSS_PROPERTY_PAGE_BREAK_INSIDE, L"page-break-inside", kCSSGroupLayout, false, kCSSTraitPageFlow | kCSSTraitNotKeptOnSplit},
    {QZ_CSS_PROPERTY_BACKGROUND_INTERNAL, L"background-internal", kCSSGroupTable, false, kCSSTraitFrameProperty | kCSSTraitNoLayoutEffect | kCSSTraitURLValued},
    {QZ_CSS_PROPERTY_PREFIX, L"prefix", kCSSGroupBox, false, 0},
    {QZ_CSS_PROPERTY_FORMAT, L"format", kCSSGroupBox, false, kCSSTraitURLValued},
    {QZ_CSS_PROPERTY_NEXT_CLASS, L"next-class", kCSSGroupNone, false, kCSSTraitExtension | kCSSTraitNotApplicable},
    {QZ_CSS_PROPERTY_BASED_ON, L"based-on", kCSSGroupNone, false, kCSSTraitRuleAttribute | kCSSTraitExtension | kCSSTraitNotApplicable},
    {QZ_CSS_PROPERTY_CELL_SPACING, L"cell-spacing", kCSSGroupBox, true, 0},
    {QZ_CSS_PROPERTY_CELL_PADDING, L"cell-padding", kCSSGroupTable, true, kCSSTraitFrameProperty | kCSSTraitInheritedByCells},
    {QZ_CSS_PROPERTY_CELL_PADDING_LEFT, L"cell-padding-left", kCSSGroupTable, true, kCSSTraitFrameProperty | kCSSTraitInheritedByCells},
    {QZ_CSS_PROPERTY_CELL_PADDING_RIGHT, L"cell-padding-right", kCSSGroupTable, true, kCSSTraitFrameProperty | kCSSTraitInheritedByCells},
    {QZ_CSS_PROPERTY_CELL_PADDING_TOP, L"cell-padding-top", kCSSGroupTable, true, kCSSTraitFrameProperty | kCSSTraitInheritedByCells},
    {QZ_CSS_PROPERTY_CELL_PADDING_BOTTOM, L"cell-padding-bottom", kCSSGroupTable, true, kCSSTraitFrameProperty | kCSSTraitInheritedByCells},
    {QZ_CSS_PROPERTY_CONTENT_ALIGN, L"content-align", kCSSGroupTable, false, kCSSTraitExtension | kCSSTraitFrameProperty},
    {QZ_CSS_PROPERTY_CELL_CONTENT_ALIGN, L"cell-content-align", kCSSGroupTable, true, kCSSTraitExtension | kCSSTraitFrameProperty | kCSSTraitInheritedByCells},
    {QZ_CSS_PROPERTY_BORDER, L"border", kCSSGroupBox, false, kCSSTraitFrameProperty},
    {QZ_CSS_PROPERTY_ELEVATION, L"elevation", kCSSGroupBox, false, 0},
    {QZ_CSS_PROPERTY_ORIENTATION, L"orientation", kCSSGroupLayout, false, kCSSTraitExtension | kCSSTraitFrameProperty},
    {QZ_CSS_PROPERTY_CAPTION, L"caption", kCSSGroupNone, false, kCSSTraitRuleAttribute | kCSSTraitExtension},
    {QZ_CSS_PROPERTY_CATEGORY, L"category", kCSSGroupNone, false, kCSSTraitRuleAttribute | kCSSTraitExtension},
    {QZ_CSS_PROPERTY_FRAMES, L"frames", kCSSGroupLayout, false, kCSSTraitPageFlow | kCSSTraitFrameProperty},
    {QZ_CSS_PROPERTY_LAYOUT, L"layout", kCSSGroupLayout, false, kCSSTraitPageFlow | kCSSTraitFrameProperty},
    {QZ_CSS_PROPERTY_FLOW, L"flow", kCSSGroupLayout, false, kCSSTraitPageFlow | kCSSTraitFrameProperty | kCSSTraitNotKeptOnSplit},
    {QZ_CSS_PROPERTY_SIZE, L"size", kCSSGroupBox, false, kCSSTraitExtension | kCSSTraitFrameProperty},
    {QZ_CSS_PROPERTY_LEFT, L"left", kCSSGroupBox, false, kCSSTraitFrameProperty | kCSSTraitNotKeptOnSplit},
    {QZ_CSS_PROPERTY_TOP, L"top", kCSSGroupBox, false, kCSSTraitFrameProperty | kCSSTraitNotKeptOnSplit},
    {QZ_CSS_PROPERTY_HEADER, L"header", kCSSGroupLayout, false, kCSSTraitExtension | kCSSTraitPageFlow | kCSSTraitNotKeptOnSplit},
    {QZ_CSS_PROPERTY_HEADER_LEFT, L"header-left", kCSSGroupLayout, false, kCSSTraitExtension | kCSSTraitPageFlow | kCSSTraitNotKeptOnSplit},
    {QZ_CSS_PROPERTY_HEADER_RIGHT, L"header-right", kCSSGroupLayout, false, kCSSTraitExtension | kCSSTraitPageFlow | kCSSTraitNotKeptOnSplit},
    {QZ_CSS_PROPERTY_FOOTER, L"footer", kCSSGroupLayout, false, kCSSTraitExtension | kCSSTraitPageFlow | kCSSTraitNotKeptOnSplit},
    {QZ_CSS_PROPERTY_FOOTER_LEFT, L"footer-left", kCSSGroupLayout, false, kCSSTraitExtension | kCSSTraitPageFlow | kCSSTraitNotKeptOnSplit},
    {QZ_CSS_PROPERTY_FOOTER_RIGHT, L"footer-right", kCSSGroupLayout, false, kCSSTraitExtension | kCSSTraitPageFlow | kCSSTraitNotKeptOnSplit},
    {QZ_CSS_PROPERTY_NEXT_PAGE, L"next-page", kCSSGroupLayout, false, kCSSTraitExtension | kCSSTraitPageFlow | kCSSTraitNotKeptOnSplit},
    {QZ_CSS_PROPERTY_BEGIN, L"begin", kCSSGroupLayout, false, kCSSTraitExtension | kCSSTraitPageFlow | kCSSTraitNotKeptOnSplit},
    {QZ_CSS_PROPERTY_KEEP, L"keep", kCSSGroupLayout, false, kCSSTraitExtension | kCSSTraitPageFlow | kCSSTraitFrameProperty | kCSSTraitNotKeptOnSplit},
    {QZ_CSS_PROPERTY_COLUMNS, L"columns", kCSSGroupLayout, false, kCSSTraitPageFlow | kCSSTraitFrameProperty | kCSSTraitNotKeptOnSplit},
    {QZ_CSS_PROPERTY_COLUMN_RULE, L"column-rule", kCSSGroupLayout, false, kCSSTraitPageFlow | kCSSTraitFrameProperty},
    {QZ_CSS_PROPERTY_ROW_RULE, L"row-rule", kCSSGroupLayout, false, kCSSTraitPageFlow | kCSSTraitFrameProperty},
    {QZ_CSS_PROPERTY_FRAME, L"frame", kCSSGroupLayout, false, kCSSTraitExtension | kCSSTraitPageFlow},
    {QZ_CSS_PROPERTY_CELL_BORDER, L"cell-border", kCSSGroupTable, true, kCSSTraitFrameProperty | kCSSTraitInheritedByCells},
    {QZ_CSS_PROPERTY_CELL_BORDER_LEFT, L"cell-border-left", kCSSGroupTable, true, kCSSTraitFrameProperty | kCSSTraitInheritedByCells},
    {QZ_CSS_PROPERTY_CELL_BORDER_RIGHT, L"cell-border-right", kCSSGroupTable, true, kCSSTraitFrameProperty | kCSSTraitInheritedByCells},
    {QZ_CSS_PROPERTY_CELL_BORDER_TOP, L"cell-border-top", kCSSGroupTable, true, kCSSTraitFrameProperty | kCSSTraitInheritedByCells},
    {QZ_CSS_PROPERTY_CELL_BORDER_BOTTOM, L"cell-border-bottom", kCSSGroupTable, true, kCSSTraitFrameProperty | kCSSTraitInheritedByCells},
    {QZ_CSS_PROPERTY_BINDING_MARGIN, L"binding-margin", kCSSGroupLayout, false, 0},
};

// The array takes its length from the rows written, while the loops run to kCSSPropertyRowCount.
// With one row missing, a scan would read past the end, and with one too many the last would never
// be found, so either mistake stops the build. The check covers the count only: it does not notice
// an id given twice or a name that belongs to another id.
static_assert(sizeof(kPropertyRows) / sizeof(kPropertyRows[0]) == kCSSPropertyRowCount, "one row per class");

} // namespace

// Gives a row by its place in the table, without a range check: the index must lie in 0 to 123.
// The -1 that the look-up by id returns for a miss must therefore be caught before it gets here.
// Index 0 also serves as the base address for the header's inline overload, which gets 16 for the
// "color" row by subtracting the address of row 0 from it.
const QZ_CSSPropertyRow& QZ_GetCSSPropertyRow(int32_t index)
{
    return kPropertyRows[index];
}

// Turns an id into a row index by a linear scan, so neither the order of the rows nor the values
// of the ids matter. The id need not equal the index, and new rows may go anywhere. Unlike the
// overload in the header, which takes a row already found, this one can miss.
int32_t QZ_GetCSSPropertyRowIndex(int32_t id)
{
    // The first match wins, so if two rows shared an id the later one could never be reached by
    // it. A miss costs 124 comparisons.
    for (int32_t i = 0; i < kCSSPropertyRowCount; ++i)
        if (kPropertyRows[i].mID == id)
            return i;
    // No valid index is negative, so callers test the sign, as QZ_FindCSSPropertyRowByID does.
    return -1;
}

// Gives the row itself, or null for an id that has none, so the result must be tested before use.
// It also finds the rows for QZ_CSS_PROPERTY_NULL and QZ_CSS_PROPERTY_UNKNOWN, which the look-up
// by name leaves out. A caller that reads mName must allow for null in the unknown row.
const QZ_CSSPropertyRow* QZ_FindCSSPropertyRowByID(int32_t id)
{
    int32_t index = QZ_GetCSSPropertyRowIndex(id);
    // The sign is tested before the array is touched, because row -1 would lie in front of it.
    return index >= 0 ? &kPropertyRows[index] : nullptr;
}

// Tells whether a row's name may be written in a sheet. It turns down two rows, which leaves 124 -
// 2 = 122, the value of kCSSPropertyParserNameCount. QZ_FindCSSPropertyRowByName uses it to choose
// the rows it puts into its slots. A further row that the parser must not know by name has to be
// excluded here too.
bool QZ_IsCSSParserRow(const QZ_CSSPropertyRow& row)
{
    // The null row does have a text, "<null>", so a test for a missing name would not be enough to
    // keep it out; the ids decide.
    return row.mID != QZ_CSS_PROPERTY_NULL && row.mID != QZ_CSS_PROPERTY_UNKNOWN;
}

// The parser names by a hash of their ASCII-folded text, in open addressing: every declaration
// of every sheet looks its name up here, without copying it.
namespace {

// 1,024 slots, eight times the parser names: a name that is no property ("--main-color") probes
// until a free slot, so most of them are.
constexpr uint32_t kNameSlotBits = 10;

// Lowers A to Z and leaves every other character as it is, whatever the locale. 'T' (84) becomes
// 84 + 32 = 116, which is 't', while '-' and digits stay unchanged. The hash and the comparison
// must both use this same folding: if they differed, two spellings that compare equal could hash
// apart and the look-up would miss.
wchar_t FoldAscii(wchar_t c)
{
    return (c >= L'A' && c <= L'Z') ? static_cast<wchar_t>(c + (L'a' - L'A')) : c;
}

// Hashes a name letter by letter as if it were already in lower case, so no folded copy has to be
// made. "Top" and "top" both give 193507096: 5381 * 33 + 116 = 177689, then * 33 + 111 = 5863848,
// then * 33 + 112. The name must be non-null and end with a zero, which is why the null-named
// unknown row has to be kept away from it.
uint32_t FoldedNameHash(const wchar_t* name)
{
    // The type is unsigned on purpose of the arithmetic: names of four or more letters exceed 32
    // bits, and only unsigned overflow is defined to wrap. The same wrap happens for table names
    // and for names looked up, so equal names still agree.
    uint32_t hash = 5381;
    for (; *name; ++name)
        hash = hash * 33 + FoldAscii(*name);
    return hash;
}

// The names of the table are ASCII, so a name with any other letter matches none.
bool EqualFolded(const wchar_t* name, const wchar_t* tableName)
{
    // Both names advance together as long as their folded letters agree. The zero needs testing on
    // one side only, because inside the loop the two characters are equal, so both names end
    // there. "TOP" against "top" passes three pairs, meets zero and zero, and returns true.
    for (; FoldAscii(*name) == FoldAscii(*tableName); ++name, ++tableName)
        if (*name == 0)
            return true;
    // Reached at the first difference, which includes one name ending before the other. For
    // "border" against "border-top" the seventh pair is zero and '-', so a prefix does not match,
    // and neither name is read beyond its end.
    return false;
}

} // namespace

// Finds the row for a property name as it was written, in any mix of A-Z case, and gives null for
// a name the parser does not know. "COLOR" gives the row at index 16, "--main-color" gives null.
// The name is only read during the call and no pointer to it stays in the slots, while the
// returned row belongs to the table.
const QZ_CSSPropertyRow* QZ_FindCSSPropertyRowByName(const wchar_t* name)
{
    // FoldedNameHash reads the first character at once, so null has to be answered before it is
    // called.
    if (!name)
        return nullptr;
    // Built once, by the first call that gets here, and reused by later ones; the language makes
    // that first construction run once even with several threads. The first lambda chooses the
    // rows that join, the second gives a row's hash. The choice matters for more than the result:
    // the unknown row has a null name, which FoldedNameHash cannot read. The slots refer to rows
    // by index, so the table holds the only copy of the names.
    static const TQZ_RowSlots<kNameSlotBits> slots(
        kCSSPropertyRowCount, [](int32_t row) { return QZ_IsCSSParserRow(kPropertyRows[row]); },
        [](int32_t row) { return FoldedNameHash(kPropertyRows[row].mName); });
    // The hash only narrows the search: two different names may share a hash or meet in the same
    // run of slots, so EqualFolded has the last word on each candidate. The name is hashed by the
    // same function that hashed the table, otherwise the search would start at the wrong slot.
    const int32_t row =
        slots.Find(FoldedNameHash(name), [name](int32_t row) { return EqualFolded(name, kPropertyRows[row].mName); });
    // A negative row means that no slot held the name. Testing for >= 0 rather than > 0 keeps
    // index 0 an ordinary index, as in the look-up by id.
    return row >= 0 ? &kPropertyRows[row] : nullptr;
}
