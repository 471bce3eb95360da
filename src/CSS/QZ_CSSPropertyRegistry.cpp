// The one place where every built property class joins the factory: one line a class.
#include "QZ_CSSPropertyFactory.h"

#include "QZ_CSSBoxProperties.h"
#include "QZ_CSSFontProperties.h"
#include "QZ_CSSPageFlowProperties.h"
#include "QZ_CSSPositionProperties.h"
#include "QZ_CSSPropertyList.h"
#include "QZ_CSSProperty_S_Background.h"
#include "QZ_CSSProperty_S_BasedOn.h"
#include "QZ_CSSProperty_S_Begin.h"
#include "QZ_CSSProperty_S_Border.h"
#include "QZ_CSSProperty_S_Clear.h"
#include "QZ_CSSProperty_S_Clip.h"
#include "QZ_CSSProperty_S_Color.h"
#include "QZ_CSSProperty_S_Columns.h"
#include "QZ_CSSProperty_S_ContentAlign.h"
#include "QZ_CSSProperty_S_Display.h"
#include "QZ_CSSProperty_S_Elevation.h"
#include "QZ_CSSProperty_S_EmptyCells.h"
#include "QZ_CSSProperty_S_Float.h"
#include "QZ_CSSProperty_S_Flow.h"
#include "QZ_CSSProperty_S_ListStyle.h"
#include "QZ_CSSProperty_S_TextDecoration.h"
#include "QZ_CSSTabStopProperties.h"
#include "QZ_CSSTextLayoutProperties.h"
#include "QZ_URL.h"

namespace {

// A "font" declaration answers the property lists for "font-family" too.
bool ReadShorthandFamilies(CQZ_CSSProperty& font, TQZ_ObjectArray<CQZ_CSSValue>& values)
{
    // The cast is unchecked: the reader may be called only with a declaration that really is a
    // CQZ_CSSProperty_S_Font, since any other class would be read through the wrong type, which is
    // undefined behaviour. The signature names only the base class and the value array, so whoever
    // calls through the pointer needs no definition of the font class. The array is handed on by
    // reference, and the result of GetFamilyValues goes back unchanged.
    return static_cast<CQZ_CSSProperty_S_Font&>(font).GetFamilyValues(values);
}

} // namespace

// Fills the factory in two steps: the classes first, then the reader that lets a "font"
// declaration answer for its families. The list holds 122 classes, as many as
// kCSSPropertyParserNameCount. The other two of the 124 table rows, QZ_CSS_PROPERTY_NULL and
// QZ_CSS_PROPERTY_UNKNOWN, have no line here, because the look-up by name leads to neither. If a
// class is left out, the code still compiles and its row is still found by name, but this function
// gives the factory no maker for it.
void QZ_RegisterBuiltCSSPropertyClasses()
{
    // Each class is a template argument, so a name that is misspelt or not declared by an included
    // header stops the build here. The order is not that of kPropertyRows: position opens this
    // list but follows z-index in the table, and font, third in the table, comes after the border
    // and page classes here. A new class needs its line here, its row in kPropertyRows, and both
    // kCSSPropertyRowCount and kCSSPropertyParserNameCount raised by one. The last class takes no
    // comma after it.
    QZ_RegisterCSSPropertyClasses<
        // position, overflow, visibility, z-index, next class
        CQZ_CSSProperty_S_Position,
        CQZ_CSSProperty_S_Overflow,
        CQZ_CSSProperty_S_Visibility,
        CQZ_CSSProperty_S_ZIndex,
        CQZ_CSSProperty_S_NextClass,
        // background, border, colour, decoration, placement, list and the other page-flow classes
        CQZ_CSSProperty_S_TextDecorationUnderline,
        CQZ_CSSProperty_S_TextDecorationOverline,
        CQZ_CSSProperty_S_TextDecorationLineThrough,
        CQZ_CSSProperty_S_TextDecorationBox,
        CQZ_CSSProperty_S_TextDecorationBlink,
        CQZ_CSSProperty_S_TextDecoration,
        CQZ_CSSProperty_S_Color,
        CQZ_CSSProperty_S_Background,
        CQZ_CSSProperty_S_BackgroundColor,
        CQZ_CSSProperty_S_BackgroundImage,
        CQZ_CSSProperty_S_BackgroundAttachment,
        CQZ_CSSProperty_S_BackgroundRepeat,
        CQZ_CSSProperty_S_BackgroundPosition,
        CQZ_CSSProperty_S_Display,
        CQZ_CSSProperty_S_Float,
        CQZ_CSSProperty_S_Clear,
        CQZ_CSSProperty_S_Clip,
        CQZ_CSSProperty_S_BorderStyle,
        CQZ_CSSProperty_S_BorderWidth,
        CQZ_CSSProperty_S_BorderColor,
        CQZ_CSSProperty_S_BorderTopColor,
        CQZ_CSSProperty_S_BorderLeftColor,
        CQZ_CSSProperty_S_BorderRightColor,
        CQZ_CSSProperty_S_BorderBottomColor,
        CQZ_CSSProperty_S_BorderTopWidth,
        CQZ_CSSProperty_S_BorderLeftWidth,
        CQZ_CSSProperty_S_BorderRightWidth,
        CQZ_CSSProperty_S_BorderBottomWidth,
        CQZ_CSSProperty_S_BorderTopStyle,
        CQZ_CSSProperty_S_BorderLeftStyle,
        CQZ_CSSProperty_S_BorderRightStyle,
        CQZ_CSSProperty_S_BorderBottomStyle,
        CQZ_CSSProperty_S_BorderTop,
        CQZ_CSSProperty_S_BorderLeft,
        CQZ_CSSProperty_S_BorderRight,
        CQZ_CSSProperty_S_BorderBottom,
        CQZ_CSSProperty_S_BorderSpacing,
        CQZ_CSSProperty_S_BorderCollapse,
        CQZ_CSSProperty_S_EmptyCells,
        CQZ_CSSProperty_S_ListStyle,
        CQZ_CSSProperty_S_ListStyleType,
        CQZ_CSSProperty_S_ListStyleImage,
        CQZ_CSSProperty_S_ListStylePosition,
        CQZ_CSSProperty_S_BackgroundInternal,
        CQZ_CSSProperty_S_BasedOn,
        CQZ_CSSProperty_S_ContentAlign,
        CQZ_CSSProperty_S_CellContentAlign,
        CQZ_CSSProperty_S_Border,
        CQZ_CSSProperty_S_Elevation,
        CQZ_CSSProperty_S_Caption,
        CQZ_CSSProperty_S_Category,
        CQZ_CSSProperty_S_Flow,
        CQZ_CSSProperty_S_Begin,
        CQZ_CSSProperty_S_Columns,
        CQZ_CSSProperty_S_ColumnRule,
        CQZ_CSSProperty_S_RowRule,
        CQZ_CSSProperty_S_CellBorder,
        CQZ_CSSProperty_S_CellBorderLeft,
        CQZ_CSSProperty_S_CellBorderRight,
        CQZ_CSSProperty_S_CellBorderTop,
        CQZ_CSSProperty_S_CellBorderBottom,
        // font
        CQZ_CSSProperty_S_Font,
        CQZ_CSSProperty_S_FontFamily,
        CQZ_CSSProperty_S_FontSize,
        CQZ_CSSProperty_S_FontStyle,
        CQZ_CSSProperty_S_FontVariant,
        CQZ_CSSProperty_S_FontWeight,
        // text layout
        CQZ_CSSProperty_S_LetterSpacing,
        CQZ_CSSProperty_S_WordSpacing,
        CQZ_CSSProperty_S_LineHeight,
        CQZ_CSSProperty_S_LineSpacing,
        CQZ_CSSProperty_S_TextAlign,
        CQZ_CSSProperty_S_TextIndent,
        CQZ_CSSProperty_S_TextHidden,
        CQZ_CSSProperty_S_TextTransform,
        CQZ_CSSProperty_S_WhiteSpace,
        // box
        CQZ_CSSProperty_S_Width,
        CQZ_CSSProperty_S_Height,
        CQZ_CSSProperty_S_Left,
        CQZ_CSSProperty_S_Top,
        CQZ_CSSProperty_S_Margin,
        CQZ_CSSProperty_S_MarginLeft,
        CQZ_CSSProperty_S_MarginRight,
        CQZ_CSSProperty_S_MarginTop,
        CQZ_CSSProperty_S_MarginBottom,
        CQZ_CSSProperty_S_BindingMargin,
        CQZ_CSSProperty_S_Padding,
        CQZ_CSSProperty_S_PaddingLeft,
        CQZ_CSSProperty_S_PaddingRight,
        CQZ_CSSProperty_S_PaddingTop,
        CQZ_CSSProperty_S_PaddingBottom,
        CQZ_CSSProperty_S_CellPadding,
        CQZ_CSSProperty_S_CellPaddingLeft,
        CQZ_CSSProperty_S_CellPaddingRight,
        CQZ_CSSProperty_S_CellPaddingTop,
        CQZ_CSSProperty_S_CellPaddingBottom,
        CQZ_CSSProperty_S_CellSpacing,
        // tab stops and vertical alignment
        CQZ_CSSProperty_S_TextTabStops,
        CQZ_CSSProperty_S_VerticalAlign,
        // page flow
        CQZ_CSSProperty_S_Header,
        CQZ_CSSProperty_S_HeaderLeft,
        CQZ_CSSProperty_S_HeaderRight,
        CQZ_CSSProperty_S_Footer,
        CQZ_CSSProperty_S_FooterLeft,
        CQZ_CSSProperty_S_FooterRight,
        CQZ_CSSProperty_S_NextPage,
        CQZ_CSSProperty_S_Frame,
        CQZ_CSSProperty_S_Frames,
        CQZ_CSSProperty_S_Layout,
        CQZ_CSSProperty_S_Keep,
        CQZ_CSSProperty_S_Orientation,
        CQZ_CSSProperty_S_PageBreakAfter,
        CQZ_CSSProperty_S_PageBreakBefore,
        CQZ_CSSProperty_S_PageBreakInside,
        CQZ_CSSProperty_S_Size,
        CQZ_CSSProperty_S_Prefix,
        CQZ_CSSProperty_S_Format
        >();
    // Hands over a plain function pointer, which holds no state and stays valid for the whole run.
    // ReadShorthandFamilies sits in an unnamed namespace, so other files can reach it only through
    // this pointer. The hook is needed because the shorthand has an id of its own: a declaration
    // such as "font: 12px serif" carries QZ_CSS_PROPERTY_FONT, and comparing that id with
    // QZ_CSS_PROPERTY_FONT_FAMILY would never join the two.
    QZ_SetCSSFamilyValuesReader(&ReadShorthandFamilies);
}
