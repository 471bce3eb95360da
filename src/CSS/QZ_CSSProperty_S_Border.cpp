// The border properties: caches, validation, the border boxes and rules of the records, HTML attributes.
#include "QZ_CSSProperty_S_Border.h"

#include "QZ_CSSComputedGroups.h"
#include "QZ_CSSKeywordTable.h"
#include "QZ_CSSPropertyMessages.h"
#include "QZ_CSSProperty_S_Color.h"
#include "QZ_CSSTagAttributes.h"
#include "QZ_CSSValue.h"
#include "QZ_CSSValueQuery.h"
#include "QZ_Color.h"

namespace {

// The codes double as indexes into kKeywordPixels, so "medium" is 2 and reads the third entry, 4
// pixels. Changing a code means changing the array with it.
constexpr int32_t kThin = 1;
constexpr int32_t kMedium = 2;
constexpr int32_t kThick = 3;
// This code has no entry in kKeywordPixels: a quantity carries its own number and unit, so callers
// must take it from the value and not from the array.
constexpr int32_t kQuantityWidth = 4;
// The limit counts values, not kinds, so a shorthand with two widths and a colour is still within
// it.
constexpr int32_t kMaximumShorthandValues = 3;

const QZ_CSSKeyword kWidthKeywords[] = {{L"thin", kThin}, {L"medium", kMedium}, {L"thick", kThick}};

// The pixel lengths of the width keywords, by code.
const float kKeywordPixels[] = {0.0f, 2.0f, 4.0f, 6.0f};

// No full stop in this family's text, unlike the shared one.
const wchar_t* const kBorderExpected =
    L"Invalid value for '%s': '%s':\nExpected: <border-width> || <border-style> || <color>\n";
// Unlike an invalid value, a repeated kind only leads to this message; validation goes on and can
// still succeed.
const wchar_t* const kBorderOverridingMessage = L"Found '%s' with value '%s' overriding previous value\n";

// Border attributes never replace one the tag already has.
void SetNewAttribute(CQZ_HTMLTag& tag, const wchar_t* name, const wchar_t* text)
{
    // With this mode the first writer wins. When several border declarations write to one tag, the
    // order in which they are called decides which value stays.
    QZ_SetTagAttribute(tag, name, text, QZ_TagAttributeMode::kKeepExisting);
}

// The query is answered with this declaration's own values.
bool AnswerQuery(CQZ_CSSProperty& property, CQZ_CSSValueQuery& query)
{
    // The query is given the address of the declaration itself, not a copy, so the declaration has
    // to outlive the use of the answer.
    query.mAnswer = &property;
    property.ExportValuesToText(query.mText, query.mContextValue, query.IsCollapsing(), -1, -1);
    return true;
}

bool IsPixelWidth(const CQZ_CSSLength& width)
{
    // A cleared length has the empty unit and a keyword has the identifier unit. Neither has a
    // number that can be converted, and a relative width would need a context that is not at hand
    // here.
    return !width.IsRelative() && width.mUnit != QZ_CSS_VALUE_EMPTY && width.mUnit != QZ_CSS_VALUE_IDENTIFIER;
}

// A border attribute says "1" where the width has no absolute size, else the width in pixels.
void SetBorderWidthAttribute(CQZ_HTMLTag& tag, const CQZ_CSSLength& width)
{
    // Without this branch an unset or relative width would reach the conversion below. Writing "1"
    // still gives the tag a border, though its size is not the declared one.
    if (!IsPixelWidth(width)) {
        SetNewAttribute(tag, L"border", L"1");
        return;
    }
    CQZ_String pixels;
    // The format drops the fraction by rounding, so a converted width of 0.4 is written as "0" and
    // one of 1.6 as "2".
    pixels.Format(L"%.0f", QZ_ConvertToPixels(width.mNumber, width.mUnit));
    SetNewAttribute(tag, L"border", pixels);
}

void SetBorderColorAttribute(CQZ_HTMLTag& tag, const CQZ_Color* color)
{
    QZ_SetTagColorAttribute(tag, L"bordercolor", color, QZ_TagAttributeMode::kKeepExisting);
}

// Runs the same change on one side or on the four in turn, which lets the shorthand and the
// longhands share the side handling. A side other than QZ_CSS_BORDER_ALL_SIDES is passed to
// GetSide as it is, with no range check here.
template <typename Apply>
void ForSides(CQZ_CSSBorderBox& box, int32_t side, Apply apply)
{
    if (side != QZ_CSS_BORDER_ALL_SIDES) {
        apply(box.GetSide(side));
        return;
    }
    for (int32_t i = 0; i < CQZ_CSSBorderBox::kSideCount; ++i)
        apply(box.GetSide(i));
}

bool IsBorderShorthandSideID(int32_t id)
{
    // The range test relies on the ids of the four side shorthands standing together, with top
    // first and bottom last. An id inserted between them would be taken for a side as well.
    return id == QZ_CSS_PROPERTY_BORDER || (id >= QZ_CSS_PROPERTY_BORDER_TOP && id <= QZ_CSS_PROPERTY_BORDER_BOTTOM);
}

// The ids a "border" declaration stands in for without a text of its own.
bool IsBorderPartID(int32_t id)
{
    return id == QZ_CSS_PROPERTY_BORDER_STYLE || id == QZ_CSS_PROPERTY_BORDER_WIDTH ||
           id == QZ_CSS_PROPERTY_BORDER_COLOR ||
           (id >= QZ_CSS_PROPERTY_BORDER_TOP_WIDTH && id <= QZ_CSS_PROPERTY_BORDER_BOTTOM_WIDTH);
}

bool IsSideWidthID(int32_t id)
{
    // Like the other ranges here, this needs the four side width ids to stay contiguous, from top
    // to bottom.
    return id >= QZ_CSS_PROPERTY_BORDER_TOP_WIDTH && id <= QZ_CSS_PROPERTY_BORDER_BOTTOM_WIDTH;
}

bool IsCellBorderID(int32_t id)
{
    // The general cell border id opens the range, so it is covered together with its four sides.
    return id >= QZ_CSS_PROPERTY_CELL_BORDER && id <= QZ_CSS_PROPERTY_CELL_BORDER_BOTTOM;
}

} // namespace

// The tests run in a fixed order and the first match wins: style, then width, then colour.
// Validate and UpdateCache of the shorthand both sort values through this function, so a change
// here alters what is accepted and what is stored alike.
QZ_CSSBorderValueKind QZ_ClassifyBorderValue(const CQZ_CSSValue& value)
{
    if (value.GetText().IsEmpty())
        return QZ_CSS_BORDER_VALUE_OTHER;
    // The style parser sees the text alone, so a value with arguments is kept away from it and can
    // still be recognised as a colour below.
    if (!value.HasArguments() && QZ_ParseCSSBorderStyle(value.GetText()) != QZ_CSS_BORDER_NOT_SET)
        return QZ_CSS_BORDER_VALUE_STYLE;
    if (QZ_ParseBorderWidth(value) != 0)
        return QZ_CSS_BORDER_VALUE_WIDTH;
    if (QZ_GetColorKind(value) != QZ_CSS_COLOR_NONE)
        return QZ_CSS_BORDER_VALUE_COLOR;
    return QZ_CSS_BORDER_VALUE_OTHER;
}

int32_t QZ_ParseBorderWidth(const CQZ_CSSValue& value)
{
    // Quantities are tested first, whatever their unit. A caller that wants lengths only has to
    // check that itself, as the Validate of the width longhand does.
    if (value.IsQuantity())
        return kQuantityWidth;
    return value.HasArguments() ? 0 : QZ_LookupCSSKeyword(kWidthKeywords, value.GetText());
}

CQZ_CSSLength QZ_BorderWidthLength(int32_t code)
{
    // This check keeps the array index within 1 to 3. The quantity code 4 would read past the end
    // of the four entries, and 0 would give a real length of 0px instead of an unset one.
    if (code < kThin || code > kThick)
        return CQZ_CSSLength();
    return CQZ_CSSLength(kKeywordPixels[code], QZ_CSS_VALUE_PX);
}

CQZ_CSSLength QZ_BorderWidthToLength(const CQZ_CSSValue& value)
{
    int32_t code = QZ_ParseBorderWidth(value);
    if (code == kQuantityWidth)
        return CQZ_CSSLength(value.GetNumber(), value.GetType());
    // An unknown word gives a zero with a unit, which differs from the empty length of
    // QZ_BorderWidthLength. In the shorthand cache such a width counts as given, so the medium
    // default does not replace it.
    if (code == 0)
        return CQZ_CSSLength(0.0f, QZ_CSS_VALUE_PT);
    return QZ_BorderWidthLength(code);
}

bool CQZ_CSSProperty_S_Border::Validate(CQZ_ParserMessages& messages)
{
    // An empty declaration is reported but still accepted.
    if (GetValueCount() == 0) {
        ReportNoValues(messages);
        return true;
    }
    if (GetValueCount() > kMaximumShorthandValues) {
        ReportTooManyValues(messages);
        return false;
    }
    // Indexed directly by kind. QZ_CSS_BORDER_VALUE_STYLE is the highest kind, so the array has
    // four entries; a kind added after it needs a larger size here.
    bool seen[QZ_CSS_BORDER_VALUE_STYLE + 1] = {};
    for (int32_t i = 0; i < GetValueCount(); ++i) {
        const CQZ_CSSValue& value = *GetValueAt(i);
        QZ_CSSBorderValueKind kind = QZ_ClassifyBorderValue(value);
        if (kind == QZ_CSS_BORDER_VALUE_OTHER) {
            ReportValueError(messages, kBorderExpected, value);
            return false;
        }
        // The first value of a kind passes silently. For "red solid blue" the message is raised at
        // "blue", because the colour slot was marked by "red".
        if (seen[kind])
            QZ_ReportOverridingAs(*this, messages, kBorderOverridingMessage, value);
        seen[kind] = true;
    }
    return true;
}

// Rebuilds the cached side from the declared values when they have changed. The getters and apply
// methods call it first, so they can be used in any order.
void CQZ_CSSProperty_S_Border::UpdateCache()
{
    if (!HaveValuesChanged())
        return;
    // Once the marks are cleared, later calls return early until the values change again.
    ClearCacheMarks();
    // The old side has to go first, since the loop sets just the parts that are declared.
    // Otherwise a colour from earlier values would survive a change to "1px solid".
    mSide.Reset();
    bool widthGiven = false;
    for (int32_t i = 0; i < GetValueCount(); ++i) {
        const CQZ_CSSValue& value = *GetValueAt(i);
        switch (QZ_ClassifyBorderValue(value)) {
        case QZ_CSS_BORDER_VALUE_WIDTH:
            // A width alone is enough to show a border: "3px" gives a solid 3px side. A style that
            // came earlier is kept, and one that follows replaces this solid.
            if (mSide.mStyle == QZ_CSS_BORDER_NOT_SET)
                mSide.mStyle = QZ_CSS_BORDER_SOLID;
            (widthGiven ? mSide.mSecondWidth : mSide.mWidth) = QZ_BorderWidthToLength(value);
            // The first width goes to mWidth and later ones to mSecondWidth, so "1px 5px" stores 1
            // and 5. With three widths the last one stays in mSecondWidth.
            widthGiven = true;
            break;
        case QZ_CSS_BORDER_VALUE_COLOR:
            mSide.SetColor(QZ_ParseColorValue(value));
            break;
        case QZ_CSS_BORDER_VALUE_STYLE:
            mSide.mStyle = QZ_ParseCSSBorderStyle(value.GetText());
            break;
        default:
            break;
        }
    }
    // This runs after the loop because a width may follow the style. With "solid" alone the width
    // becomes 4px, with "solid thin" it is 2px, and with "red" alone both style and width stay
    // unset.
    if (mSide.mStyle != QZ_CSS_BORDER_NOT_SET && mSide.mWidth.mUnit == QZ_CSS_VALUE_EMPTY)
        mSide.mWidth = QZ_BorderWidthLength(kMedium);
}

const CQZ_CSSBorderSide& CQZ_CSSProperty_S_Border::GetSide()
{
    UpdateCache();
    return mSide;
}

void CQZ_CSSProperty_S_Border::ApplyToSides(CQZ_CSSBorderBox& box, int32_t side)
{
    UpdateCache();
    // The whole side is assigned, so parts the shorthand does not mention are overwritten too.
    // Applying "red" after a width longhand replaces that width with an unset one, which makes the
    // order of declarations matter.
    ForSides(box, side, [this](CQZ_CSSBorderSide& target) { target = mSide; });
}

void CQZ_CSSProperty_S_Border::ApplyToBox(CQZ_CSSComputedBox& record)
{
    ApplyToSides(record.EditBorder(), QZ_CSS_BORDER_ALL_SIDES);
}

bool CQZ_CSSProperty_S_Border::ExportValueByID(CQZ_CSSValueQuery& query)
{
    // The base class gets the first chance; the rules below extend its answer to related ids.
    if (CQZ_CSSProperty::ExportValueByID(query))
        return true;
    int32_t id = query.mID;
    // Returning true with no text ends the query as handled. It must not reach AnswerQuery, which
    // would export the complete shorthand as if it were a width, a style or a colour.
    if (GetID() == QZ_CSS_PROPERTY_BORDER && IsBorderPartID(id))
        return true;
    // The check on GetID matters because the side and rule classes inherit this method. A "border"
    // declaration answers a query for its top side with its full text, while a "border-left"
    // declaration gets false here.
    bool covered = (GetID() == QZ_CSS_PROPERTY_BORDER && IsBorderShorthandSideID(id)) ||
                   (GetID() == QZ_CSS_PROPERTY_CELL_BORDER && IsCellBorderID(id));
    return covered && AnswerQuery(*this, query);
}

void CQZ_CSSProperty_S_Border::SetHTMLAttributes(int32_t, CQZ_HTMLTag& tag)
{
    UpdateCache();
    // An invisible side writes nothing, since even a bare border attribute would make the tag show
    // a border.
    if (!mSide.IsVisible())
        return;
    SetBorderWidthAttribute(tag, mSide.mWidth);
    SetBorderColorAttribute(tag, mSide.mColor);
}

void CQZ_CSSProperty_S_BorderLeft::ApplyToBox(CQZ_CSSComputedBox& record)
{
    ApplyToSides(record.EditBorder(), QZ_CSS_BORDER_LEFT);
}

void CQZ_CSSProperty_S_BorderRight::ApplyToBox(CQZ_CSSComputedBox& record)
{
    ApplyToSides(record.EditBorder(), QZ_CSS_BORDER_RIGHT);
}

void CQZ_CSSProperty_S_BorderTop::ApplyToBox(CQZ_CSSComputedBox& record)
{
    ApplyToSides(record.EditBorder(), QZ_CSS_BORDER_TOP);
}

void CQZ_CSSProperty_S_BorderBottom::ApplyToBox(CQZ_CSSComputedBox& record)
{
    ApplyToSides(record.EditBorder(), QZ_CSS_BORDER_BOTTOM);
}

void CQZ_CSSProperty_S_CellBorder::ApplyToTable(CQZ_CSSComputedTable& record)
{
    ApplyToSides(record.mCellBorder, QZ_CSS_BORDER_ALL_SIDES);
}

void CQZ_CSSProperty_S_CellBorderLeft::ApplyToTable(CQZ_CSSComputedTable& record)
{
    ApplyToSides(record.mCellBorder, QZ_CSS_BORDER_LEFT);
}

void CQZ_CSSProperty_S_CellBorderRight::ApplyToTable(CQZ_CSSComputedTable& record)
{
    ApplyToSides(record.mCellBorder, QZ_CSS_BORDER_RIGHT);
}

void CQZ_CSSProperty_S_CellBorderTop::ApplyToTable(CQZ_CSSComputedTable& record)
{
    ApplyToSides(record.mCellBorder, QZ_CSS_BORDER_TOP);
}

void CQZ_CSSProperty_S_CellBorderBottom::ApplyToTable(CQZ_CSSComputedTable& record)
{
    ApplyToSides(record.mCellBorder, QZ_CSS_BORDER_BOTTOM);
}

void CQZ_CSSProperty_S_ColumnRule::ApplyToLayout(CQZ_CSSComputedLayout& record)
{
    // GetSide refreshes the cache first, so the rule is copied from the current values. A rule is
    // a single line, so there is no side to choose.
    record.mColumnRule = GetSide();
}

void CQZ_CSSProperty_S_RowRule::ApplyToLayout(CQZ_CSSComputedLayout& record)
{
    record.mRowRule = GetSide();
}

void CQZ_CSSProperty_S_BorderStyle::UpdateCache()
{
    if (!HaveValuesChanged())
        return;
    ClearCacheMarks();
    // The reset makes a declaration without a style keyword end up as not set, instead of keeping
    // the style of its former values.
    mStyle = QZ_CSS_BORDER_NOT_SET;
    for (int32_t i = 0; i < GetValueCount(); ++i) {
        int32_t style = QZ_ParseCSSBorderStyle(GetValueAt(i)->GetText());
        // Words that are not styles are skipped and do not undo an earlier match, so for two
        // styles the later one stays.
        if (style != QZ_CSS_BORDER_NOT_SET)
            mStyle = style;
    }
}

int32_t CQZ_CSSProperty_S_BorderStyle::GetStyle()
{
    UpdateCache();
    return mStyle;
}

void CQZ_CSSProperty_S_BorderStyle::ApplyToSides(CQZ_CSSBorderBox& box, int32_t side)
{
    int32_t style = GetStyle();
    // Only the style field is written, so widths and colours from earlier declarations remain. A
    // style that is not set is written as well.
    ForSides(box, side, [style](CQZ_CSSBorderSide& target) { target.mStyle = style; });
}

void CQZ_CSSProperty_S_BorderStyle::ApplyToBox(CQZ_CSSComputedBox& record)
{
    ApplyToSides(record.EditBorder(), QZ_CSS_BORDER_ALL_SIDES);
}

void CQZ_CSSProperty_S_BorderStyle::SetHTMLAttributes(int32_t, CQZ_HTMLTag& tag)
{
    int32_t style = GetStyle();
    // HTML's border attribute has no place for a style, so a style other than none is reduced to
    // the smallest border, "1".
    if (style != QZ_CSS_BORDER_NOT_SET && style != QZ_CSS_BORDER_NONE)
        SetNewAttribute(tag, L"border", L"1");
}

bool CQZ_CSSProperty_S_BorderLeftStyle::IsNoneValue()
{
    // GetStyle brings the cache up to date, so the answer follows the current values. A
    // declaration without a style keyword is "not set", which is not the same as "none".
    return GetStyle() == QZ_CSS_BORDER_NONE;
}

void CQZ_CSSProperty_S_BorderLeftStyle::ApplyToBox(CQZ_CSSComputedBox& record)
{
    ApplyToSides(record.EditBorder(), QZ_CSS_BORDER_LEFT);
}

bool CQZ_CSSProperty_S_BorderRightStyle::IsNoneValue()
{
    return GetStyle() == QZ_CSS_BORDER_NONE;
}

void CQZ_CSSProperty_S_BorderRightStyle::ApplyToBox(CQZ_CSSComputedBox& record)
{
    ApplyToSides(record.EditBorder(), QZ_CSS_BORDER_RIGHT);
}

bool CQZ_CSSProperty_S_BorderTopStyle::IsNoneValue()
{
    return GetStyle() == QZ_CSS_BORDER_NONE;
}

void CQZ_CSSProperty_S_BorderTopStyle::ApplyToBox(CQZ_CSSComputedBox& record)
{
    ApplyToSides(record.EditBorder(), QZ_CSS_BORDER_TOP);
}

bool CQZ_CSSProperty_S_BorderBottomStyle::IsNoneValue()
{
    return GetStyle() == QZ_CSS_BORDER_NONE;
}

void CQZ_CSSProperty_S_BorderBottomStyle::ApplyToBox(CQZ_CSSComputedBox& record)
{
    ApplyToSides(record.EditBorder(), QZ_CSS_BORDER_BOTTOM);
}

bool CQZ_CSSProperty_S_BorderWidth::Validate(CQZ_ParserMessages& messages)
{
    // An empty declaration passes without a message here, unlike in the shorthand.
    if (GetValueCount() == 0)
        return true;
    if (GetValueCount() >= 2) {
        ReportTooManyValuesForCount(messages);
        return false;
    }
    const CQZ_CSSValue& value = *GetValueAt(0);
    int32_t width = QZ_ParseBorderWidth(value);
    // The upper bound matters: a quantity that is not a length has the code 4 and has to fail,
    // though the shorthand would take it as a width.
    if (value.IsLength() || (width >= kThin && width <= kThick))
        return true;
    ReportValueError(messages, L"Invalid value for '%s': '%s'\nExpected: <length> | thin | medium | thick\n", value);
    return false;
}

void CQZ_CSSProperty_S_BorderWidth::UpdateCache()
{
    if (!HaveValuesChanged())
        return;
    ClearCacheMarks();
    // With no values the width stays cleared, which IsPixelWidth recognises as having no size.
    // With several, the loop leaves the last one.
    mWidth.Clear();
    for (int32_t i = 0; i < GetValueCount(); ++i)
        mWidth = QZ_BorderWidthToLength(*GetValueAt(i));
}

const CQZ_CSSLength& CQZ_CSSProperty_S_BorderWidth::GetWidth()
{
    UpdateCache();
    return mWidth;
}

void CQZ_CSSProperty_S_BorderWidth::ApplyToSides(CQZ_CSSBorderBox& box, int32_t side)
{
    const CQZ_CSSLength& width = GetWidth();
    // The reference points at the cached width, which does not change while the sides are being
    // written. Style and colour of the sides are left alone.
    ForSides(box, side, [&width](CQZ_CSSBorderSide& target) { target.mWidth = width; });
}

void CQZ_CSSProperty_S_BorderWidth::ApplyToBox(CQZ_CSSComputedBox& record)
{
    ApplyToSides(record.EditBorder(), QZ_CSS_BORDER_ALL_SIDES);
}

bool CQZ_CSSProperty_S_BorderWidth::ExportValueByID(CQZ_CSSValueQuery& query)
{
    if (CQZ_CSSProperty::ExportValueByID(query))
        return true;
    // The side width classes inherit this method, and the id check keeps them from answering for
    // one another. A single declared width holds for the four sides, so its text can be exported
    // unchanged.
    return GetID() == QZ_CSS_PROPERTY_BORDER_WIDTH && IsSideWidthID(query.mID) && AnswerQuery(*this, query);
}

void CQZ_CSSProperty_S_BorderWidth::SetHTMLAttributes(int32_t, CQZ_HTMLTag& tag)
{
    SetBorderWidthAttribute(tag, GetWidth());
}

void CQZ_CSSProperty_S_BorderLeftWidth::ApplyToBox(CQZ_CSSComputedBox& record)
{
    ApplyToSides(record.EditBorder(), QZ_CSS_BORDER_LEFT);
}

void CQZ_CSSProperty_S_BorderRightWidth::ApplyToBox(CQZ_CSSComputedBox& record)
{
    ApplyToSides(record.EditBorder(), QZ_CSS_BORDER_RIGHT);
}

void CQZ_CSSProperty_S_BorderTopWidth::ApplyToBox(CQZ_CSSComputedBox& record)
{
    ApplyToSides(record.EditBorder(), QZ_CSS_BORDER_TOP);
}

void CQZ_CSSProperty_S_BorderBottomWidth::ApplyToBox(CQZ_CSSComputedBox& record)
{
    ApplyToSides(record.EditBorder(), QZ_CSS_BORDER_BOTTOM);
}

// The copy gets its own clone of the colour. Sharing the pointer would make both destructors
// delete the same object.
CQZ_CSSProperty_S_BorderColor::CQZ_CSSProperty_S_BorderColor(const CQZ_CSSProperty_S_BorderColor& other)
    : TQZ_CSSPropertyKind(other), moColor(other.moColor ? other.moColor->Clone() : nullptr)
{
}

CQZ_CSSProperty_S_BorderColor::~CQZ_CSSProperty_S_BorderColor()
{
    delete moColor;
}

bool CQZ_CSSProperty_S_BorderColor::Validate(CQZ_ParserMessages& messages)
{
    return QZ_ValidateColorValues(*this, messages);
}

void CQZ_CSSProperty_S_BorderColor::UpdateCache()
{
    if (!HaveValuesChanged())
        return;
    ClearCacheMarks();
    // The old colour is owned by the cache and is released before the search. Setting the pointer
    // to null also matters for the loop, which runs only while no colour has been found.
    delete moColor;
    moColor = nullptr;
    // Walking backwards and stopping at the first hit makes the last usable colour win without
    // creating and deleting the earlier ones. For "red blue" just "blue" is parsed.
    for (int32_t i = GetValueCount() - 1; i >= 0 && !moColor; --i)
        moColor = QZ_ParseColorValue(*GetValueAt(i));
}

const CQZ_Color* CQZ_CSSProperty_S_BorderColor::GetColor()
{
    UpdateCache();
    return moColor;
}

void CQZ_CSSProperty_S_BorderColor::ApplyToSides(CQZ_CSSBorderBox& box, int32_t side)
{
    const CQZ_Color* color = GetColor();
    // Every side receives a separate clone, so neither the sides nor the cache share a colour
    // object. A missing colour is passed on as null and replaces what the side had.
    ForSides(box, side, [color](CQZ_CSSBorderSide& target) { target.SetColor(color ? color->Clone() : nullptr); });
}

void CQZ_CSSProperty_S_BorderColor::ApplyToBox(CQZ_CSSComputedBox& record)
{
    ApplyToSides(record.EditBorder(), QZ_CSS_BORDER_ALL_SIDES);
}

void CQZ_CSSProperty_S_BorderColor::SetHTMLAttributes(int32_t, CQZ_HTMLTag& tag)
{
    SetBorderColorAttribute(tag, GetColor());
}

void CQZ_CSSProperty_S_BorderLeftColor::ApplyToBox(CQZ_CSSComputedBox& record)
{
    ApplyToSides(record.EditBorder(), QZ_CSS_BORDER_LEFT);
}

void CQZ_CSSProperty_S_BorderRightColor::ApplyToBox(CQZ_CSSComputedBox& record)
{
    ApplyToSides(record.EditBorder(), QZ_CSS_BORDER_RIGHT);
}

void CQZ_CSSProperty_S_BorderTopColor::ApplyToBox(CQZ_CSSComputedBox& record)
{
    ApplyToSides(record.EditBorder(), QZ_CSS_BORDER_TOP);
}

void CQZ_CSSProperty_S_BorderBottomColor::ApplyToBox(CQZ_CSSComputedBox& record)
{
    ApplyToSides(record.EditBorder(), QZ_CSS_BORDER_BOTTOM);
}

bool CQZ_CSSProperty_S_BorderSpacing::Validate(CQZ_ParserMessages& messages)
{
    if (GetValueCount() > 2) {
        ReportTooManyValuesForCount(messages);
        return false;
    }
    // No values means no loop and a silent success. One bad length rejects the whole declaration.
    for (int32_t i = 0; i < GetValueCount(); ++i) {
        if (!GetValueAt(i)->IsLength()) {
            ReportValueError(messages, L"Invalid value for '%s': '%s'\nExpected: <length> <length>?\n", *GetValueAt(i));
            return false;
        }
    }
    return true;
}

void CQZ_CSSProperty_S_BorderSpacing::UpdateCache()
{
    if (!HaveValuesChanged())
        return;
    ClearCacheMarks();
    mSpacing = CQZ_CSSLengthPair();
    int32_t read = 0;
    for (int32_t i = 0; i < GetValueCount(); ++i) {
        const CQZ_CSSValue& value = *GetValueAt(i);
        // Identifiers neither set a length nor count as read, so the first value that is not one
        // still fills both directions.
        if (value.GetType() == QZ_CSS_VALUE_IDENTIFIER)
            continue;
        // The first length goes to both directions and the second replaces the vertical one. "3px"
        // gives 3 and 3, while "3px 5px" gives 3 and 5.
        if (read == 0)
            mSpacing.mHorizontal.SetFromValue(value);
        mSpacing.mVertical.SetFromValue(value);
        ++read;
    }
}

const CQZ_CSSLengthPair& CQZ_CSSProperty_S_BorderSpacing::GetSpacing()
{
    UpdateCache();
    return mSpacing;
}

void CQZ_CSSProperty_S_BorderSpacing::ApplyToTable(CQZ_CSSComputedTable& record)
{
    record.mBorderSpacing = GetSpacing();
}

void CQZ_CSSProperty_S_BorderSpacing::SetHTMLAttributes(int32_t, CQZ_HTMLTag& tag)
{
    // The cellspacing attribute holds one number for both directions, so the vertical spacing is
    // not carried over.
    const CQZ_CSSLength& first = GetSpacing().mHorizontal;
    // Here nothing is written for an unset or relative spacing, whereas a border width falls back
    // to "1".
    if (!IsPixelWidth(first))
        return;
    CQZ_String pixels;
    pixels.Format(L"%.0f", QZ_ConvertToPixels(first.mNumber, first.mUnit));
    SetNewAttribute(tag, L"cellspacing", pixels);
}

void CQZ_CSSProperty_S_BorderCollapse::UpdateCache()
{
    if (!HaveValuesChanged())
        return;
    ClearCacheMarks();
    // Separate borders are the starting point. Of several keywords the last one decides, and other
    // words leave the result as it is.
    mCollapse = false;
    for (int32_t i = 0; i < GetValueCount(); ++i) {
        const CQZ_CSSValue& value = *GetValueAt(i);
        if (value.IsKeyword(L"collapse"))
            mCollapse = true;
        else if (value.IsKeyword(L"separate"))
            mCollapse = false;
    }
}

void CQZ_CSSProperty_S_BorderCollapse::ApplyToTable(CQZ_CSSComputedTable& record)
{
    UpdateCache();
    // Both outcomes are written, so a later "separate" undoes a "collapse" applied before it.
    // Other bits in mTableFlags are preserved; the cast brings the inverted mask back from int to
    // the width of the flags.
    if (mCollapse)
        record.mTableFlags |= CQZ_CSSComputedTable::kCollapse;
    else
        record.mTableFlags &= static_cast<uint8_t>(~CQZ_CSSComputedTable::kCollapse);
}
