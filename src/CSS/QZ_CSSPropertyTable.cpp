// The property table and its look-ups by id and by name.
#include "QZ_CSSPropertyTable.h"

#include "QZ_CSSPropertyID.h"

namespace {

const QZ_CSSPropertyRow kPropertyRows[] = {
    {QZ_CSS_PROPERTY_NULL, L"<null>", L"CQZ_CSSProperty_S_PageBreak", nullptr, kCSSGroupLayout, false, kCSSTraitPageFlow | kCSSTraitNotKeptOnSplit},
    {QZ_CSS_PROPERTY_UNKNOWN, nullptr, L"CQZ_CSSProperty_S_Unknown", nullptr, kCSSGroupNone, true, 0},
    {QZ_CSS_PROPERTY_FONT, L"font", L"CQZ_CSSProperty_S_Font", nullptr, kCSSGroupText, true, 0},
    {QZ_CSS_PROPERTY_FONT_WEIGHT, L"font-weight", L"CQZ_CSSProperty_S_FontWeight", nullptr, kCSSGroupText, true, 0},
    {QZ_CSS_PROPERTY_FONT_SIZE, L"font-size", L"CQZ_CSSProperty_S_FontSize", nullptr, kCSSGroupText, true, 0},
    {QZ_CSS_PROPERTY_FONT_FAMILY, L"font-family", L"CQZ_CSSProperty_S_FontFamily", nullptr, kCSSGroupText, true, 0},
    {QZ_CSS_PROPERTY_FONT_STYLE, L"font-style", L"CQZ_CSSProperty_S_FontStyle", nullptr, kCSSGroupText, true, 0},
    {QZ_CSS_PROPERTY_FONT_VARIANT, L"font-variant", L"CQZ_CSSProperty_S_FontVariant", nullptr, kCSSGroupText, true, 0},
    {QZ_CSS_PROPERTY_TEXT_DECORATION_UNDERLINE, L"text-decoration-underline", L"CQZ_CSSProperty_S_TextDecorationUnderline", nullptr, kCSSGroupText, true, kCSSTraitExtension | kCSSTraitNoLayoutEffect},
    {QZ_CSS_PROPERTY_TEXT_DECORATION_OVERLINE, L"text-decoration-overline", L"CQZ_CSSProperty_S_TextDecorationOverline", nullptr, kCSSGroupText, true, kCSSTraitExtension | kCSSTraitNoLayoutEffect},
    {QZ_CSS_PROPERTY_TEXT_DECORATION_LINE_THROUGH, L"text-decoration-line-through", L"CQZ_CSSProperty_S_TextDecorationLineThrough", nullptr, kCSSGroupText, true, kCSSTraitExtension | kCSSTraitNoLayoutEffect},
    {QZ_CSS_PROPERTY_TEXT_DECORATION_BOX, L"text-decoration-box", L"CQZ_CSSProperty_S_TextDecorationBox", nullptr, kCSSGroupText, true, kCSSTraitExtension | kCSSTraitNoLayoutEffect},
    {QZ_CSS_PROPERTY_TEXT_DECORATION_BLINK, L"text-decoration-blink", L"CQZ_CSSProperty_S_TextDecorationBlink", nullptr, kCSSGroupText, true, kCSSTraitExtension | kCSSTraitNoLayoutEffect},
    {QZ_CSS_PROPERTY_TEXT_DECORATION, L"text-decoration", L"CQZ_CSSProperty_S_TextDecoration", nullptr, kCSSGroupText, true, kCSSTraitNoLayoutEffect},
    {QZ_CSS_PROPERTY_LINE_HEIGHT, L"line-height", L"CQZ_CSSProperty_S_LineHeight", nullptr, kCSSGroupText, true, 0},
    {QZ_CSS_PROPERTY_LINE_SPACING, L"line-spacing", L"CQZ_CSSProperty_S_LineSpacing", nullptr, kCSSGroupBox, true, kCSSTraitExtension},
    {QZ_CSS_PROPERTY_COLOR, L"color", L"CQZ_CSSProperty_S_Color", nullptr, kCSSGroupColor, true, kCSSTraitNoLayoutEffect},
    {QZ_CSS_PROPERTY_BACKGROUND, L"background", L"CQZ_CSSProperty_S_Background", nullptr, kCSSGroupColor, false, kCSSTraitFrameProperty | kCSSTraitNoLayoutEffect | kCSSTraitURLValued},
    {QZ_CSS_PROPERTY_BACKGROUND_COLOR, L"background-color", L"CQZ_CSSProperty_S_BackgroundColor", nullptr, kCSSGroupColor, false, kCSSTraitFrameProperty | kCSSTraitNoLayoutEffect},
    {QZ_CSS_PROPERTY_BACKGROUND_IMAGE, L"background-image", L"CQZ_CSSProperty_S_BackgroundImage", nullptr, kCSSGroupColor, false, kCSSTraitFrameProperty | kCSSTraitNoLayoutEffect | kCSSTraitURLValued},
    {QZ_CSS_PROPERTY_BACKGROUND_ATTACHMENT, L"background-attachment", L"CQZ_CSSProperty_S_BackgroundAttachment", nullptr, kCSSGroupColor, false, kCSSTraitFrameProperty | kCSSTraitNoLayoutEffect},
    {QZ_CSS_PROPERTY_BACKGROUND_REPEAT, L"background-repeat", L"CQZ_CSSProperty_S_BackgroundRepeat", nullptr, kCSSGroupColor, false, kCSSTraitFrameProperty | kCSSTraitNoLayoutEffect},
    {QZ_CSS_PROPERTY_BACKGROUND_POSITION, L"background-position", L"CQZ_CSSProperty_S_BackgroundPosition", nullptr, kCSSGroupColor, false, kCSSTraitFrameProperty | kCSSTraitNoLayoutEffect},
    {QZ_CSS_PROPERTY_WORD_SPACING, L"word-spacing", L"CQZ_CSSProperty_S_WordSpacing", nullptr, kCSSGroupText, true, 0},
    {QZ_CSS_PROPERTY_LETTER_SPACING, L"letter-spacing", L"CQZ_CSSProperty_S_LetterSpacing", nullptr, kCSSGroupText, true, 0},
    {QZ_CSS_PROPERTY_VERTICAL_ALIGN, L"vertical-align", L"CQZ_CSSProperty_S_VerticalAlign", nullptr, kCSSGroupText, false, 0},
    {QZ_CSS_PROPERTY_TEXT_TRANSFORM, L"text-transform", L"CQZ_CSSProperty_S_TextTransform", nullptr, kCSSGroupText, true, 0},
    {QZ_CSS_PROPERTY_TEXT_ALIGN, L"text-align", L"CQZ_CSSProperty_S_TextAlign", nullptr, kCSSGroupBox, true, kCSSTraitNotInheritedByInline},
    {QZ_CSS_PROPERTY_TEXT_INDENT, L"text-indent", L"CQZ_CSSProperty_S_TextIndent", nullptr, kCSSGroupBox, true, kCSSTraitNotInheritedByInline},
    {QZ_CSS_PROPERTY_TEXT_HIDDEN, L"text-hidden", L"CQZ_CSSProperty_S_TextHidden", nullptr, kCSSGroupText, true, kCSSTraitExtension | kCSSTraitNotInheritedByInline},
    {QZ_CSS_PROPERTY_TEXT_TAB_STOPS, L"text-tab-stops", L"CQZ_CSSProperty_S_TextTabStops", nullptr, kCSSGroupBox, true, kCSSTraitExtension | kCSSTraitNotInheritedByInline},
    {QZ_CSS_PROPERTY_PADDING, L"padding", L"CQZ_CSSProperty_S_Padding", nullptr, kCSSGroupBox, false, kCSSTraitFrameProperty},
    {QZ_CSS_PROPERTY_PADDING_LEFT, L"padding-left", L"CQZ_CSSProperty_S_PaddingLeft", L"CQZ_CSSProperty_S_Padding", kCSSGroupBox, false, kCSSTraitFrameProperty},
    {QZ_CSS_PROPERTY_PADDING_RIGHT, L"padding-right", L"CQZ_CSSProperty_S_PaddingRight", L"CQZ_CSSProperty_S_Padding", kCSSGroupBox, false, kCSSTraitFrameProperty},
    {QZ_CSS_PROPERTY_PADDING_TOP, L"padding-top", L"CQZ_CSSProperty_S_PaddingTop", L"CQZ_CSSProperty_S_Padding", kCSSGroupBox, false, kCSSTraitFrameProperty},
    {QZ_CSS_PROPERTY_PADDING_BOTTOM, L"padding-bottom", L"CQZ_CSSProperty_S_PaddingBottom", L"CQZ_CSSProperty_S_Padding", kCSSGroupBox, false, kCSSTraitFrameProperty},
    {QZ_CSS_PROPERTY_MARGIN, L"margin", L"CQZ_CSSProperty_S_Margin", nullptr, kCSSGroupBox, false, kCSSTraitFrameProperty},
    {QZ_CSS_PROPERTY_MARGIN_LEFT, L"margin-left", L"CQZ_CSSProperty_S_MarginLeft", nullptr, kCSSGroupBox, false, kCSSTraitFrameProperty | kCSSTraitICFPassTwo},
    {QZ_CSS_PROPERTY_MARGIN_RIGHT, L"margin-right", L"CQZ_CSSProperty_S_MarginRight", nullptr, kCSSGroupBox, false, kCSSTraitFrameProperty | kCSSTraitICFPassTwo},
    {QZ_CSS_PROPERTY_MARGIN_TOP, L"margin-top", L"CQZ_CSSProperty_S_MarginTop", nullptr, kCSSGroupBox, false, kCSSTraitFrameProperty},
    {QZ_CSS_PROPERTY_MARGIN_BOTTOM, L"margin-bottom", L"CQZ_CSSProperty_S_MarginBottom", nullptr, kCSSGroupBox, false, kCSSTraitFrameProperty},
    {QZ_CSS_PROPERTY_DISPLAY, L"display", L"CQZ_CSSProperty_S_Display", nullptr, kCSSGroupBox, false, 0},
    {QZ_CSS_PROPERTY_WIDTH, L"width", L"CQZ_CSSProperty_S_Width", nullptr, kCSSGroupBox, false, kCSSTraitFrameProperty | kCSSTraitNotInheritedFromColumn},
    {QZ_CSS_PROPERTY_HEIGHT, L"height", L"CQZ_CSSProperty_S_Height", nullptr, kCSSGroupBox, false, kCSSTraitFrameProperty},
    {QZ_CSS_PROPERTY_FLOAT, L"float", L"CQZ_CSSProperty_S_Float", nullptr, kCSSGroupBox, false, kCSSTraitFrameProperty},
    {QZ_CSS_PROPERTY_CLEAR, L"clear", L"CQZ_CSSProperty_S_Clear", nullptr, kCSSGroupBox, false, kCSSTraitFrameProperty},
    {QZ_CSS_PROPERTY_VISIBILITY, L"visibility", L"CQZ_CSSProperty_S_Visibility", nullptr, kCSSGroupLayout, true, kCSSTraitFrameProperty},
    {QZ_CSS_PROPERTY_OVERFLOW, L"overflow", L"CQZ_CSSProperty_S_Overflow", nullptr, kCSSGroupLayout, false, kCSSTraitFrameProperty | kCSSTraitNotKeptOnSplit},
    {QZ_CSS_PROPERTY_CLIP, L"clip", L"CQZ_CSSProperty_S_Clip", nullptr, kCSSGroupLayout, false, kCSSTraitFrameProperty},
    {QZ_CSS_PROPERTY_Z_INDEX, L"z-index", L"CQZ_CSSProperty_S_ZIndex", nullptr, kCSSGroupLayout, false, kCSSTraitFrameProperty},
    {QZ_CSS_PROPERTY_POSITION, L"position", L"CQZ_CSSProperty_S_Position", nullptr, kCSSGroupLayout, false, kCSSTraitFrameProperty | kCSSTraitNotKeptOnSplit},
    {QZ_CSS_PROPERTY_BORDER_STYLE, L"border-style", L"CQZ_CSSProperty_S_BorderStyle", nullptr, kCSSGroupBox, false, kCSSTraitFrameProperty},
    {QZ_CSS_PROPERTY_BORDER_WIDTH, L"border-width", L"CQZ_CSSProperty_S_BorderWidth", nullptr, kCSSGroupBox, false, kCSSTraitFrameProperty},
    {QZ_CSS_PROPERTY_BORDER_COLOR, L"border-color", L"CQZ_CSSProperty_S_BorderColor", nullptr, kCSSGroupBox, false, kCSSTraitFrameProperty},
    {QZ_CSS_PROPERTY_BORDER_TOP_COLOR, L"border-top-color", L"CQZ_CSSProperty_S_BorderTopColor", L"CQZ_CSSProperty_S_BorderColor", kCSSGroupBox, false, kCSSTraitFrameProperty},
    {QZ_CSS_PROPERTY_BORDER_LEFT_COLOR, L"border-left-color", L"CQZ_CSSProperty_S_BorderLeftColor", L"CQZ_CSSProperty_S_BorderColor", kCSSGroupBox, false, kCSSTraitFrameProperty},
    {QZ_CSS_PROPERTY_BORDER_RIGHT_COLOR, L"border-right-color", L"CQZ_CSSProperty_S_BorderRightColor", L"CQZ_CSSProperty_S_BorderColor", kCSSGroupBox, false, kCSSTraitFrameProperty},
    {QZ_CSS_PROPERTY_BORDER_BOTTOM_COLOR, L"border-bottom-color", L"CQZ_CSSProperty_S_BorderBottomColor", L"CQZ_CSSProperty_S_BorderColor", kCSSGroupBox, false, kCSSTraitFrameProperty},
    {QZ_CSS_PROPERTY_BORDER_TOP_WIDTH, L"border-top-width", L"CQZ_CSSProperty_S_BorderTopWidth", L"CQZ_CSSProperty_S_BorderWidth", kCSSGroupBox, false, kCSSTraitFrameProperty},
    {QZ_CSS_PROPERTY_BORDER_LEFT_WIDTH, L"border-left-width", L"CQZ_CSSProperty_S_BorderLeftWidth", L"CQZ_CSSProperty_S_BorderWidth", kCSSGroupBox, false, kCSSTraitFrameProperty},
    {QZ_CSS_PROPERTY_BORDER_RIGHT_WIDTH, L"border-right-width", L"CQZ_CSSProperty_S_BorderRightWidth", L"CQZ_CSSProperty_S_BorderWidth", kCSSGroupBox, false, kCSSTraitFrameProperty},
    {QZ_CSS_PROPERTY_BORDER_BOTTOM_WIDTH, L"border-bottom-width", L"CQZ_CSSProperty_S_BorderBottomWidth", L"CQZ_CSSProperty_S_BorderWidth", kCSSGroupBox, false, kCSSTraitFrameProperty},
    {QZ_CSS_PROPERTY_BORDER_TOP_STYLE, L"border-top-style", L"CQZ_CSSProperty_S_BorderTopStyle", L"CQZ_CSSProperty_S_BorderStyle", kCSSGroupBox, false, kCSSTraitFrameProperty},
    {QZ_CSS_PROPERTY_BORDER_LEFT_STYLE, L"border-left-style", L"CQZ_CSSProperty_S_BorderLeftStyle", L"CQZ_CSSProperty_S_BorderStyle", kCSSGroupBox, false, kCSSTraitFrameProperty},
    {QZ_CSS_PROPERTY_BORDER_RIGHT_STYLE, L"border-right-style", L"CQZ_CSSProperty_S_BorderRightStyle", L"CQZ_CSSProperty_S_BorderStyle", kCSSGroupBox, false, kCSSTraitFrameProperty},
    {QZ_CSS_PROPERTY_BORDER_BOTTOM_STYLE, L"border-bottom-style", L"CQZ_CSSProperty_S_BorderBottomStyle", L"CQZ_CSSProperty_S_BorderStyle", kCSSGroupBox, false, kCSSTraitFrameProperty},
    {QZ_CSS_PROPERTY_BORDER_TOP, L"border-top", L"CQZ_CSSProperty_S_BorderTop", L"CQZ_CSSProperty_S_Border", kCSSGroupBox, false, kCSSTraitFrameProperty},
    {QZ_CSS_PROPERTY_BORDER_LEFT, L"border-left", L"CQZ_CSSProperty_S_BorderLeft", L"CQZ_CSSProperty_S_Border", kCSSGroupBox, false, kCSSTraitFrameProperty},
    {QZ_CSS_PROPERTY_BORDER_RIGHT, L"border-right", L"CQZ_CSSProperty_S_BorderRight", L"CQZ_CSSProperty_S_Border", kCSSGroupBox, false, kCSSTraitFrameProperty},
    {QZ_CSS_PROPERTY_BORDER_BOTTOM, L"border-bottom", L"CQZ_CSSProperty_S_BorderBottom", L"CQZ_CSSProperty_S_Border", kCSSGroupBox, false, kCSSTraitFrameProperty},
    {QZ_CSS_PROPERTY_BORDER_SPACING, L"border-spacing", L"CQZ_CSSProperty_S_BorderSpacing", nullptr, kCSSGroupTable, true, kCSSTraitInheritedByCells},
    {QZ_CSS_PROPERTY_BORDER_COLLAPSE, L"border-collapse", L"CQZ_CSSProperty_S_BorderCollapse", nullptr, kCSSGroupTable, false, 0},
    {QZ_CSS_PROPERTY_EMPTY_CELLS, L"empty-cells", L"CQZ_CSSProperty_S_EmptyCells", nullptr, kCSSGroupTable, false, 0},
    {QZ_CSS_PROPERTY_LIST_STYLE, L"list-style", L"CQZ_CSSProperty_S_ListStyle", nullptr, kCSSGroupBox, true, kCSSTraitURLValued},
    {QZ_CSS_PROPERTY_LIST_STYLE_TYPE, L"list-style-type", L"CQZ_CSSProperty_S_ListStyleType", nullptr, kCSSGroupBox, true, 0},
    {QZ_CSS_PROPERTY_LIST_STYLE_IMAGE, L"list-style-image", L"CQZ_CSSProperty_S_ListStyleImage", nullptr, kCSSGroupBox, true, kCSSTraitURLValued},
    {QZ_CSS_PROPERTY_LIST_STYLE_POSITION, L"list-style-position", L"CQZ_CSSProperty_S_ListStylePosition", nullptr, kCSSGroupBox, true, 0},
    {QZ_CSS_PROPERTY_WHITE_SPACE, L"white-space", L"CQZ_CSSProperty_S_WhiteSpace", nullptr, kCSSGroupBox, true, 0},
    {QZ_CSS_PROPERTY_PAGE_BREAK_AFTER, L"page-break-after", L"CQZ_CSSProperty_S_PageBreakAfter", L"CQZ_CSSProperty_S_PageBreak", kCSSGroupLayout, false, kCSSTraitPageFlow | kCSSTraitNotKeptOnSplit},
    {QZ_CSS_PROPERTY_PAGE_BREAK_BEFORE, L"page-break-before", L"CQZ_CSSProperty_S_PageBreakBefore", L"CQZ_CSSProperty_S_PageBreak", kCSSGroupLayout, false, kCSSTraitPageFlow | kCSSTraitNotKeptOnSplit},
    {QZ_CSS_PROPERTY_PAGE_BREAK_INSIDE, L"page-break-inside", L"CQZ_CSSProperty_S_PageBreakInside", nullptr, kCSSGroupLayout, false, kCSSTraitPageFlow | kCSSTraitNotKeptOnSplit},
    {QZ_CSS_PROPERTY_BACKGROUND_INTERNAL, L"background-internal", L"CQZ_CSSProperty_S_BackgroundInternal", L"CQZ_CSSProperty_S_Background", kCSSGroupTable, false, kCSSTraitFrameProperty | kCSSTraitNoLayoutEffect | kCSSTraitURLValued},
    {QZ_CSS_PROPERTY_PREFIX, L"prefix", L"CQZ_CSSProperty_S_Prefix", nullptr, kCSSGroupBox, false, 0},
    {QZ_CSS_PROPERTY_FORMAT, L"format", L"CQZ_CSSProperty_S_Format", nullptr, kCSSGroupBox, false, kCSSTraitURLValued},
    {QZ_CSS_PROPERTY_NEXT_CLASS, L"next-class", L"CQZ_CSSProperty_S_NextClass", nullptr, kCSSGroupNone, false, kCSSTraitExtension | kCSSTraitNotApplicable},
    {QZ_CSS_PROPERTY_BASED_ON, L"based-on", L"CQZ_CSSProperty_S_BasedOn", nullptr, kCSSGroupNone, false, kCSSTraitRuleAttribute | kCSSTraitExtension | kCSSTraitNotApplicable},
    {QZ_CSS_PROPERTY_CELL_SPACING, L"cell-spacing", L"CQZ_CSSProperty_S_CellSpacing", nullptr, kCSSGroupBox, true, 0},
    {QZ_CSS_PROPERTY_CELL_PADDING, L"cell-padding", L"CQZ_CSSProperty_S_CellPadding", L"CQZ_CSSProperty_S_Padding", kCSSGroupTable, true, kCSSTraitFrameProperty | kCSSTraitInheritedByCells},
    {QZ_CSS_PROPERTY_CELL_PADDING_LEFT, L"cell-padding-left", L"CQZ_CSSProperty_S_CellPaddingLeft", L"CQZ_CSSProperty_S_Padding", kCSSGroupTable, true, kCSSTraitFrameProperty | kCSSTraitInheritedByCells},
    {QZ_CSS_PROPERTY_CELL_PADDING_RIGHT, L"cell-padding-right", L"CQZ_CSSProperty_S_CellPaddingRight", L"CQZ_CSSProperty_S_Padding", kCSSGroupTable, true, kCSSTraitFrameProperty | kCSSTraitInheritedByCells},
    {QZ_CSS_PROPERTY_CELL_PADDING_TOP, L"cell-padding-top", L"CQZ_CSSProperty_S_CellPaddingTop", L"CQZ_CSSProperty_S_Padding", kCSSGroupTable, true, kCSSTraitFrameProperty | kCSSTraitInheritedByCells},
    {QZ_CSS_PROPERTY_CELL_PADDING_BOTTOM, L"cell-padding-bottom", L"CQZ_CSSProperty_S_CellPaddingBottom", L"CQZ_CSSProperty_S_Padding", kCSSGroupTable, true, kCSSTraitFrameProperty | kCSSTraitInheritedByCells},
    {QZ_CSS_PROPERTY_CONTENT_ALIGN, L"content-align", L"CQZ_CSSProperty_S_ContentAlign", nullptr, kCSSGroupTable, false, kCSSTraitExtension | kCSSTraitFrameProperty},
    {QZ_CSS_PROPERTY_CELL_CONTENT_ALIGN, L"cell-content-align", L"CQZ_CSSProperty_S_CellContentAlign", L"CQZ_CSSProperty_S_ContentAlign", kCSSGroupTable, true, kCSSTraitExtension | kCSSTraitFrameProperty | kCSSTraitInheritedByCells},
    {QZ_CSS_PROPERTY_BORDER, L"border", L"CQZ_CSSProperty_S_Border", nullptr, kCSSGroupBox, false, kCSSTraitFrameProperty},
    {QZ_CSS_PROPERTY_ELEVATION, L"elevation", L"CQZ_CSSProperty_S_Elevation", nullptr, kCSSGroupBox, false, 0},
    {QZ_CSS_PROPERTY_ORIENTATION, L"orientation", L"CQZ_CSSProperty_S_Orientation", nullptr, kCSSGroupLayout, false, kCSSTraitExtension | kCSSTraitFrameProperty},
    {QZ_CSS_PROPERTY_CAPTION, L"caption", L"CQZ_CSSProperty_S_Caption", nullptr, kCSSGroupNone, false, kCSSTraitRuleAttribute | kCSSTraitExtension},
    {QZ_CSS_PROPERTY_CATEGORY, L"category", L"CQZ_CSSProperty_S_Category", nullptr, kCSSGroupNone, false, kCSSTraitRuleAttribute | kCSSTraitExtension},
    {QZ_CSS_PROPERTY_FRAMES, L"frames", L"CQZ_CSSProperty_S_Frames", nullptr, kCSSGroupLayout, false, kCSSTraitPageFlow | kCSSTraitFrameProperty},
    {QZ_CSS_PROPERTY_LAYOUT, L"layout", L"CQZ_CSSProperty_S_Layout", nullptr, kCSSGroupLayout, false, kCSSTraitPageFlow | kCSSTraitFrameProperty},
    {QZ_CSS_PROPERTY_FLOW, L"flow", L"CQZ_CSSProperty_S_Flow", nullptr, kCSSGroupLayout, false, kCSSTraitPageFlow | kCSSTraitFrameProperty | kCSSTraitNotKeptOnSplit},
    {QZ_CSS_PROPERTY_SIZE, L"size", L"CQZ_CSSProperty_S_Size", nullptr, kCSSGroupBox, false, kCSSTraitExtension | kCSSTraitFrameProperty},
    {QZ_CSS_PROPERTY_LEFT, L"left", L"CQZ_CSSProperty_S_Left", nullptr, kCSSGroupBox, false, kCSSTraitFrameProperty | kCSSTraitNotKeptOnSplit},
    {QZ_CSS_PROPERTY_TOP, L"top", L"CQZ_CSSProperty_S_Top", nullptr, kCSSGroupBox, false, kCSSTraitFrameProperty | kCSSTraitNotKeptOnSplit},
    {QZ_CSS_PROPERTY_HEADER, L"header", L"CQZ_CSSProperty_S_Header", nullptr, kCSSGroupLayout, false, kCSSTraitExtension | kCSSTraitPageFlow | kCSSTraitNotKeptOnSplit},
    {QZ_CSS_PROPERTY_HEADER_LEFT, L"header-left", L"CQZ_CSSProperty_S_HeaderLeft", L"CQZ_CSSProperty_S_Header", kCSSGroupLayout, false, kCSSTraitExtension | kCSSTraitPageFlow | kCSSTraitNotKeptOnSplit},
    {QZ_CSS_PROPERTY_HEADER_RIGHT, L"header-right", L"CQZ_CSSProperty_S_HeaderRight", L"CQZ_CSSProperty_S_Header", kCSSGroupLayout, false, kCSSTraitExtension | kCSSTraitPageFlow | kCSSTraitNotKeptOnSplit},
    {QZ_CSS_PROPERTY_FOOTER, L"footer", L"CQZ_CSSProperty_S_Footer", nullptr, kCSSGroupLayout, false, kCSSTraitExtension | kCSSTraitPageFlow | kCSSTraitNotKeptOnSplit},
    {QZ_CSS_PROPERTY_FOOTER_LEFT, L"footer-left", L"CQZ_CSSProperty_S_FooterLeft", L"CQZ_CSSProperty_S_Footer", kCSSGroupLayout, false, kCSSTraitExtension | kCSSTraitPageFlow | kCSSTraitNotKeptOnSplit},
    {QZ_CSS_PROPERTY_FOOTER_RIGHT, L"footer-right", L"CQZ_CSSProperty_S_FooterRight", L"CQZ_CSSProperty_S_Footer", kCSSGroupLayout, false, kCSSTraitExtension | kCSSTraitPageFlow | kCSSTraitNotKeptOnSplit},
    {QZ_CSS_PROPERTY_NEXT_PAGE, L"next-page", L"CQZ_CSSProperty_S_NextPage", nullptr, kCSSGroupLayout, false, kCSSTraitExtension | kCSSTraitPageFlow | kCSSTraitNotKeptOnSplit},
    {QZ_CSS_PROPERTY_BEGIN, L"begin", L"CQZ_CSSProperty_S_Begin", nullptr, kCSSGroupLayout, false, kCSSTraitExtension | kCSSTraitPageFlow | kCSSTraitNotKeptOnSplit},
    {QZ_CSS_PROPERTY_KEEP, L"keep", L"CQZ_CSSProperty_S_Keep", nullptr, kCSSGroupLayout, false, kCSSTraitExtension | kCSSTraitPageFlow | kCSSTraitFrameProperty | kCSSTraitNotKeptOnSplit},
    {QZ_CSS_PROPERTY_COLUMNS, L"columns", L"CQZ_CSSProperty_S_Columns", nullptr, kCSSGroupLayout, false, kCSSTraitPageFlow | kCSSTraitFrameProperty | kCSSTraitNotKeptOnSplit},
    {QZ_CSS_PROPERTY_COLUMN_RULE, L"column-rule", L"CQZ_CSSProperty_S_ColumnRule", L"CQZ_CSSProperty_S_Border", kCSSGroupLayout, false, kCSSTraitPageFlow | kCSSTraitFrameProperty},
    {QZ_CSS_PROPERTY_ROW_RULE, L"row-rule", L"CQZ_CSSProperty_S_RowRule", L"CQZ_CSSProperty_S_Border", kCSSGroupLayout, false, kCSSTraitPageFlow | kCSSTraitFrameProperty},
    {QZ_CSS_PROPERTY_FRAME, L"frame", L"CQZ_CSSProperty_S_Frame", nullptr, kCSSGroupLayout, false, kCSSTraitExtension | kCSSTraitPageFlow},
    {QZ_CSS_PROPERTY_CELL_BORDER, L"cell-border", L"CQZ_CSSProperty_S_CellBorder", L"CQZ_CSSProperty_S_Border", kCSSGroupTable, true, kCSSTraitFrameProperty | kCSSTraitInheritedByCells},
    {QZ_CSS_PROPERTY_CELL_BORDER_LEFT, L"cell-border-left", L"CQZ_CSSProperty_S_CellBorderLeft", L"CQZ_CSSProperty_S_Border", kCSSGroupTable, true, kCSSTraitFrameProperty | kCSSTraitInheritedByCells},
    {QZ_CSS_PROPERTY_CELL_BORDER_RIGHT, L"cell-border-right", L"CQZ_CSSProperty_S_CellBorderRight", L"CQZ_CSSProperty_S_Border", kCSSGroupTable, true, kCSSTraitFrameProperty | kCSSTraitInheritedByCells},
    {QZ_CSS_PROPERTY_CELL_BORDER_TOP, L"cell-border-top", L"CQZ_CSSProperty_S_CellBorderTop", L"CQZ_CSSProperty_S_Border", kCSSGroupTable, true, kCSSTraitFrameProperty | kCSSTraitInheritedByCells},
    {QZ_CSS_PROPERTY_CELL_BORDER_BOTTOM, L"cell-border-bottom", L"CQZ_CSSProperty_S_CellBorderBottom", L"CQZ_CSSProperty_S_Border", kCSSGroupTable, true, kCSSTraitFrameProperty | kCSSTraitInheritedByCells},
    {QZ_CSS_PROPERTY_BINDING_MARGIN, L"binding-margin", L"CQZ_CSSProperty_S_BindingMargin", nullptr, kCSSGroupLayout, false, 0},
};

static_assert(sizeof(kPropertyRows) / sizeof(kPropertyRows[0]) == kCSSPropertyRowCount, "one row per class");

} // namespace

const QZ_CSSPropertyRow& QZ_GetCSSPropertyRow(int32_t index)
{
    return kPropertyRows[index];
}

int32_t QZ_GetCSSPropertyRowIndex(int32_t id)
{
    for (int32_t i = 0; i < kCSSPropertyRowCount; ++i)
        if (kPropertyRows[i].mID == id)
            return i;
    return -1;
}

const QZ_CSSPropertyRow* QZ_FindCSSPropertyRowByID(int32_t id)
{
    int32_t index = QZ_GetCSSPropertyRowIndex(id);
    return index >= 0 ? &kPropertyRows[index] : nullptr;
}

bool QZ_IsCSSParserRow(const QZ_CSSPropertyRow& row)
{
    return row.mID != QZ_CSS_PROPERTY_NULL && row.mID != QZ_CSS_PROPERTY_UNKNOWN;
}

// The parser names by a hash of their ASCII-folded text, in open addressing: every declaration
// of every sheet looks its name up here, without copying it.
namespace {

constexpr uint32_t kNameSlots = 256; // a power of two, twice the parser names and more

wchar_t FoldAscii(wchar_t c)
{
    return (c >= L'A' && c <= L'Z') ? static_cast<wchar_t>(c + (L'a' - L'A')) : c;
}

uint32_t FoldedNameHash(const wchar_t* name)
{
    uint32_t hash = 5381;
    for (; *name; ++name)
        hash = hash * 33 + FoldAscii(*name);
    return hash;
}

// The names of the table are ASCII, so a name with any other letter matches none.
bool EqualFolded(const wchar_t* name, const wchar_t* tableName)
{
    for (; FoldAscii(*name) == FoldAscii(*tableName); ++name, ++tableName)
        if (*name == 0)
            return true;
    return false;
}

struct NameSlots
{
    int16_t mRow[kNameSlots];

    NameSlots()
    {
        for (int16_t& row : mRow)
            row = -1;
        for (int32_t i = 0; i < kCSSPropertyRowCount; ++i) {
            if (!QZ_IsCSSParserRow(kPropertyRows[i]))
                continue;
            uint32_t slot = FoldedNameHash(kPropertyRows[i].mName) & (kNameSlots - 1);
            while (mRow[slot] >= 0)
                slot = (slot + 1) & (kNameSlots - 1);
            mRow[slot] = static_cast<int16_t>(i);
        }
    }
};

} // namespace

const QZ_CSSPropertyRow* QZ_FindCSSPropertyRowByName(const wchar_t* name)
{
    if (!name)
        return nullptr;
    static const NameSlots slots;
    for (uint32_t slot = FoldedNameHash(name) & (kNameSlots - 1); slots.mRow[slot] >= 0;
         slot = (slot + 1) & (kNameSlots - 1)) {
        const QZ_CSSPropertyRow& row = kPropertyRows[slots.mRow[slot]];
        if (EqualFolded(name, row.mName))
            return &row;
    }
    return nullptr;
}
