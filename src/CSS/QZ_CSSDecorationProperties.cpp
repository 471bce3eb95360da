// Registration of the background, border, colour, decoration, placement and list property classes.
#include "QZ_CSSDecorationProperties.h"

#include "QZ_CSSPropertyFactory.h"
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

namespace {

// Makes a Property and ignores the base URL. The unnamed parameter gives this template the same
// signature as MakeWithBaseURL, so that the table can hold the address of either as a
// QZ_CSSPropertyMaker. Property needs a default constructor and has to convert to
// CQZ_CSSProperty*; a class that doesn't stops the build at its row.
template <typename Property>
CQZ_CSSProperty* Make(const CQZ_URL&)
{
    // Ownership goes out with the raw pointer: neither maker keeps a reference to what it made, so
    // the caller has to hand the object to an owner or delete it.
    return new Property;
}

// The URL-valued classes resolve their url(...) values against the base URL the parser gives.
template <typename Property>
CQZ_CSSProperty* MakeWithBaseURL(const CQZ_URL& baseURL)
{
    // The pointer keeps the concrete type because SetBaseURL is called through it before the
    // result is converted to CQZ_CSSProperty*. A class without that method can't be used with this
    // template.
    auto* property = new Property;
    // The base goes in before the object is returned, so it is already there when the caller adds
    // the first value.
    property->SetBaseURL(baseURL);
    return property;
}

// One row ties a property ID to the function that builds its class. The compiler doesn't check
// that the two belong together: a row with the ID of one property and the class of another still
// compiles.
struct DecorationMaker
{
    int32_t mID;
    // A plain pointer to one instantiation of Make or MakeWithBaseURL.
    QZ_CSSPropertyMaker mMaker;
};

// To add a property, add a row and raise kDecorationClassCount. Use MakeWithBaseURL for a class
// that takes url(...) values; here those are background, background-image, background-internal,
// list-style and list-style-image. The shorthands need it as much as the image properties, since a
// URL can be written in either. No ID occurs twice in the table.
const DecorationMaker kDecorationMakers[] = {
    {QZ_CSS_PROPERTY_TEXT_DECORATION_UNDERLINE, &Make<CQZ_CSSProperty_S_TextDecorationUnderline>},
    {QZ_CSS_PROPERTY_TEXT_DECORATION_OVERLINE, &Make<CQZ_CSSProperty_S_TextDecorationOverline>},
    {QZ_CSS_PROPERTY_TEXT_DECORATION_LINE_THROUGH, &Make<CQZ_CSSProperty_S_TextDecorationLineThrough>},
    {QZ_CSS_PROPERTY_TEXT_DECORATION_BOX, &Make<CQZ_CSSProperty_S_TextDecorationBox>},
    {QZ_CSS_PROPERTY_TEXT_DECORATION_BLINK, &Make<CQZ_CSSProperty_S_TextDecorationBlink>},
    {QZ_CSS_PROPERTY_TEXT_DECORATION, &Make<CQZ_CSSProperty_S_TextDecoration>},
    {QZ_CSS_PROPERTY_COLOR, &Make<CQZ_CSSProperty_S_Color>},
    {QZ_CSS_PROPERTY_BACKGROUND, &MakeWithBaseURL<CQZ_CSSProperty_S_Background>},
    {QZ_CSS_PROPERTY_BACKGROUND_COLOR, &Make<CQZ_CSSProperty_S_BackgroundColor>},
    {QZ_CSS_PROPERTY_BACKGROUND_IMAGE, &MakeWithBaseURL<CQZ_CSSProperty_S_BackgroundImage>},
    {QZ_CSS_PROPERTY_BACKGROUND_ATTACHMENT, &Make<CQZ_CSSProperty_S_BackgroundAttachment>},
    {QZ_CSS_PROPERTY_BACKGROUND_REPEAT, &Make<CQZ_CSSProperty_S_BackgroundRepeat>},
    {QZ_CSS_PROPERTY_BACKGROUND_POSITION, &Make<CQZ_CSSProperty_S_BackgroundPosition>},
    {QZ_CSS_PROPERTY_DISPLAY, &Make<CQZ_CSSProperty_S_Display>},
    {QZ_CSS_PROPERTY_FLOAT, &Make<CQZ_CSSProperty_S_Float>},
    {QZ_CSS_PROPERTY_CLEAR, &Make<CQZ_CSSProperty_S_Clear>},
    {QZ_CSS_PROPERTY_CLIP, &Make<CQZ_CSSProperty_S_Clip>},
    {QZ_CSS_PROPERTY_BORDER_STYLE, &Make<CQZ_CSSProperty_S_BorderStyle>},
    {QZ_CSS_PROPERTY_BORDER_WIDTH, &Make<CQZ_CSSProperty_S_BorderWidth>},
    {QZ_CSS_PROPERTY_BORDER_COLOR, &Make<CQZ_CSSProperty_S_BorderColor>},
    {QZ_CSS_PROPERTY_BORDER_TOP_COLOR, &Make<CQZ_CSSProperty_S_BorderTopColor>},
    {QZ_CSS_PROPERTY_BORDER_LEFT_COLOR, &Make<CQZ_CSSProperty_S_BorderLeftColor>},
    {QZ_CSS_PROPERTY_BORDER_RIGHT_COLOR, &Make<CQZ_CSSProperty_S_BorderRightColor>},
    {QZ_CSS_PROPERTY_BORDER_BOTTOM_COLOR, &Make<CQZ_CSSProperty_S_BorderBottomColor>},
    {QZ_CSS_PROPERTY_BORDER_TOP_WIDTH, &Make<CQZ_CSSProperty_S_BorderTopWidth>},
    {QZ_CSS_PROPERTY_BORDER_LEFT_WIDTH, &Make<CQZ_CSSProperty_S_BorderLeftWidth>},
    {QZ_CSS_PROPERTY_BORDER_RIGHT_WIDTH, &Make<CQZ_CSSProperty_S_BorderRightWidth>},
    {QZ_CSS_PROPERTY_BORDER_BOTTOM_WIDTH, &Make<CQZ_CSSProperty_S_BorderBottomWidth>},
    {QZ_CSS_PROPERTY_BORDER_TOP_STYLE, &Make<CQZ_CSSProperty_S_BorderTopStyle>},
    {QZ_CSS_PROPERTY_BORDER_LEFT_STYLE, &Make<CQZ_CSSProperty_S_BorderLeftStyle>},
    {QZ_CSS_PROPERTY_BORDER_RIGHT_STYLE, &Make<CQZ_CSSProperty_S_BorderRightStyle>},
    {QZ_CSS_PROPERTY_BORDER_BOTTOM_STYLE, &Make<CQZ_CSSProperty_S_BorderBottomStyle>},
    {QZ_CSS_PROPERTY_BORDER_TOP, &Make<CQZ_CSSProperty_S_BorderTop>},
    {QZ_CSS_PROPERTY_BORDER_LEFT, &Make<CQZ_CSSProperty_S_BorderLeft>},
    {QZ_CSS_PROPERTY_BORDER_RIGHT, &Make<CQZ_CSSProperty_S_BorderRight>},
    {QZ_CSS_PROPERTY_BORDER_BOTTOM, &Make<CQZ_CSSProperty_S_BorderBottom>},
    {QZ_CSS_PROPERTY_BORDER_SPACING, &Make<CQZ_CSSProperty_S_BorderSpacing>},
    {QZ_CSS_PROPERTY_BORDER_COLLAPSE, &Make<CQZ_CSSProperty_S_BorderCollapse>},
    {QZ_CSS_PROPERTY_EMPTY_CELLS, &Make<CQZ_CSSProperty_S_EmptyCells>},
    {QZ_CSS_PROPERTY_LIST_STYLE, &MakeWithBaseURL<CQZ_CSSProperty_S_ListStyle>},
    {QZ_CSS_PROPERTY_LIST_STYLE_TYPE, &Make<CQZ_CSSProperty_S_ListStyleType>},
    {QZ_CSS_PROPERTY_LIST_STYLE_IMAGE, &MakeWithBaseURL<CQZ_CSSProperty_S_ListStyleImage>},
    {QZ_CSS_PROPERTY_LIST_STYLE_POSITION, &Make<CQZ_CSSProperty_S_ListStylePosition>},
    {QZ_CSS_PROPERTY_BACKGROUND_INTERNAL, &MakeWithBaseURL<CQZ_CSSProperty_S_BackgroundInternal>},
    {QZ_CSS_PROPERTY_BASED_ON, &Make<CQZ_CSSProperty_S_BasedOn>},
    {QZ_CSS_PROPERTY_CONTENT_ALIGN, &Make<CQZ_CSSProperty_S_ContentAlign>},
    {QZ_CSS_PROPERTY_CELL_CONTENT_ALIGN, &Make<CQZ_CSSProperty_S_CellContentAlign>},
    {QZ_CSS_PROPERTY_BORDER, &Make<CQZ_CSSProperty_S_Border>},
    {QZ_CSS_PROPERTY_ELEVATION, &Make<CQZ_CSSProperty_S_Elevation>},
    {QZ_CSS_PROPERTY_CAPTION, &Make<CQZ_CSSProperty_S_Caption>},
    {QZ_CSS_PROPERTY_CATEGORY, &Make<CQZ_CSSProperty_S_Category>},
    {QZ_CSS_PROPERTY_FLOW, &Make<CQZ_CSSProperty_S_Flow>},
    {QZ_CSS_PROPERTY_BEGIN, &Make<CQZ_CSSProperty_S_Begin>},
    {QZ_CSS_PROPERTY_COLUMNS, &Make<CQZ_CSSProperty_S_Columns>},
    {QZ_CSS_PROPERTY_COLUMN_RULE, &Make<CQZ_CSSProperty_S_ColumnRule>},
    {QZ_CSS_PROPERTY_ROW_RULE, &Make<CQZ_CSSProperty_S_RowRule>},
    {QZ_CSS_PROPERTY_CELL_BORDER, &Make<CQZ_CSSProperty_S_CellBorder>},
    {QZ_CSS_PROPERTY_CELL_BORDER_LEFT, &Make<CQZ_CSSProperty_S_CellBorderLeft>},
    {QZ_CSS_PROPERTY_CELL_BORDER_RIGHT, &Make<CQZ_CSSProperty_S_CellBorderRight>},
    {QZ_CSS_PROPERTY_CELL_BORDER_TOP, &Make<CQZ_CSSProperty_S_CellBorderTop>},
    {QZ_CSS_PROPERTY_CELL_BORDER_BOTTOM, &Make<CQZ_CSSProperty_S_CellBorderBottom>},
};

// Has to change together with the table: a 62nd row stops the build until this number is 62.
constexpr size_t kDecorationClassCount = 61;
// The size of the array divided by the size of one row gives the row count at compile time. The
// check catches a row dropped or added by accident, but not an ID listed twice or paired with the
// wrong class.
static_assert(sizeof kDecorationMakers / sizeof kDecorationMakers[0] == kDecorationClassCount, "one maker per class");

} // namespace

// Hands the rows to the factory one by one, in table order. Nothing records that it has run, so a
// second call registers the same pairs again.
void QZ_RegisterDecorationPropertyClasses()
{
    for (const DecorationMaker& row : kDecorationMakers)
        QZ_RegisterCSSPropertyMaker(row.mID, row.mMaker);
}
