// The "color" property and the colour value helpers.
#include "QZ_CSSProperty_S_Color.h"

#include <cwctype>
#include <memory>

#include "QZ_CSSComputedGroups.h"
#include "QZ_CSSParser.h"
#include "QZ_CSSPropertyList.h"
#include "QZ_CSSRule.h"
#include "QZ_CSSTagAttributes.h"
#include "QZ_CSSValue.h"
#include "QZ_Color.h"
#include "QZ_ExportContext.h"
#include "QZ_ICFWriter.h"
#include "QZ_NamedColors.h"
#include "QZ_ParserMessages.h"
#include "QZ_String.h"

namespace {

// Recognises, parses, validates and formats colours, and implements the "color" property on top of
// that. QZ_GetColorKind decides what form a value has, QZ_ParseColorValue turns that form into a
// new colour with channels from 0 to 1, and validation accepts just what the first of these
// recognises. The property keeps the parsed colour of its first value in moColor, which it owns;
// methods that need the colour call UpdateCache first. Both export directions work from the
// declared values instead of that cache.
constexpr float kByteFraction = 0.003921569f; // 1/255 as the channels of rgb() are read
constexpr float kPercentFraction = 0.01f;
constexpr float kShortHexDivisor = 15.0f;
constexpr float kLongHexDivisor = 255.0f;
constexpr int32_t kShortHexLength = 4;
constexpr int32_t kLongHexLength = 7;

// Anything that is not a hexadecimal digit reads as 0, so "#xyz" is black.
int32_t HexDigit(wchar_t c)
{
    if (c >= L'0' && c <= L'9')
        return c - L'0';
    // Lowering the case first lets one range test serve both "F" and "f".
    wchar_t lower = static_cast<wchar_t>(std::towlower(c));
    if (lower >= L'a' && lower <= L'f')
        return lower - L'a' + 10;
    return 0;
}

float ClampChannel(float channel)
{
    if (channel > 1.0f)
        return 1.0f;
    return channel < 0.0f ? 0.0f : channel;
}

// One digit divided by 15 equals the doubled digit divided by 255: in "#f80" the 8 gives 8/15 =
// 0.533, the same as 0x88 = 136/255. The text must hold at least four characters, which
// QZ_GetColorKind has checked.
CQZ_Color* ParseShortHex(const CQZ_String& text)
{
    return new CQZ_Color(CQZ_Color::ConstructRaw(HexDigit(text[1]) / kShortHexDivisor,
                                                 HexDigit(text[2]) / kShortHexDivisor,
                                                 HexDigit(text[3]) / kShortHexDivisor));
}

// Reads two digits from index first: "80" gives 8 * 16 + 0 = 128, then 128/255 = 0.502. Index 0
// holds the "#", so the pairs begin at 1, 3 and 5.
float HexPair(const CQZ_String& text, int32_t first)
{
    return (HexDigit(text[first]) * 16 + HexDigit(text[first + 1])) / kLongHexDivisor;
}

CQZ_Color* ParseLongHex(const CQZ_String& text)
{
    return new CQZ_Color(CQZ_Color::ConstructRaw(HexPair(text, 1), HexPair(text, 3), HexPair(text, 5)));
}

// The argument is taken as an integer and scaled by its unit, then clamped: 50% gives 0.5, while
// 300 gives about 1.18 and ends as 1.
float RGBChannel(const CQZ_CSSValue& argument)
{
    float factor = argument.GetType() == QZ_CSS_VALUE_PERCENT ? kPercentFraction : kByteFraction;
    return ClampChannel(static_cast<float>(argument.GetInteger()) * factor);
}

// Channels not given stay at full strength: rgb(10) is a pale cyan.
CQZ_Color* ParseRGB(const CQZ_CSSValue& value)
{
    float channels[3] = {1.0f, 1.0f, 1.0f};
    // Arguments after the third are ignored, and the limit keeps the loop inside channels.
    int32_t count = value.GetArgumentCount() < 3 ? value.GetArgumentCount() : 3;
    for (int32_t i = 0; i < count; ++i)
        channels[i] = RGBChannel(*value.GetArgument(i));
    return new CQZ_Color(CQZ_Color::ConstructRaw(channels[0], channels[1], channels[2]));
}

// Expects a channel from 0 to 1, so that the result fits two hexadecimal digits. The cast drops
// the fraction: 0.5 * 255 = 127.5 becomes 127, written as 7f.
int32_t ToByte(float channel)
{
    return static_cast<int32_t>(channel * 255.0f);
}

// A text with a blank before any "(" would read as several values; quoted it reads as one name.
bool NeedsQuotes(const wchar_t* text)
{
    // A text that brings its own quotes must not be quoted twice, and a "#" colour has to stay
    // unquoted to be read as one.
    if (*text == L'"' || *text == L'\'' || *text == L'#')
        return false;
    for (const wchar_t* c = text; *c && *c != L'('; ++c) {
        if (std::iswspace(*c))
            return true;
    }
    return false;
}

} // namespace

bool QZ_IsNamedColor(const wchar_t* text)
{
    return text && *text && QZ_LookupNamedColor(text) != nullptr;
}

// The order of the tests matters: a value with arguments is settled first, so a function other
// than rgb() is no colour even if its name is a colour name. The lengths compared for the
// hexadecimal forms include the "#".
QZ_CSSColorKind QZ_GetColorKind(const CQZ_CSSValue& value)
{
    const CQZ_String& text = value.GetText();
    if (text.IsEmpty())
        return QZ_CSS_COLOR_NONE;
    if (value.HasArguments())
        return value.IsFunction(L"rgb") ? QZ_CSS_COLOR_RGB : QZ_CSS_COLOR_NONE;
    if (QZ_IsNamedColor(text))
        return QZ_CSS_COLOR_NAMED;
    if (text[0] == L'#' && text.GetLength() == kShortHexLength)
        return QZ_CSS_COLOR_SHORT_HEX;
    if (text[0] == L'#' && text.GetLength() == kLongHexLength)
        return QZ_CSS_COLOR_LONG_HEX;
    return QZ_CSS_COLOR_NONE;
}

CQZ_Color* QZ_ParseColorValue(const CQZ_CSSValue& value)
{
    switch (QZ_GetColorKind(value)) {
    case QZ_CSS_COLOR_NAMED:
        return QZ_NewColorByName(value.GetText());
    case QZ_CSS_COLOR_SHORT_HEX:
        return ParseShortHex(value.GetText());
    case QZ_CSS_COLOR_LONG_HEX:
        return ParseLongHex(value.GetText());
    case QZ_CSS_COLOR_RGB:
        return ParseRGB(value);
    default:
        return nullptr;
    }
}

bool QZ_ParseCSSColor(const wchar_t* text, CQZ_Color& out, CQZ_DocumentContext* owner, bool report)
{
    if (!text)
        return false;
    CQZ_String declaration;
    // The text becomes the value of a complete "color" declaration, so "light blue" is parsed as
    // color: "light blue"; and "#f80" as color: #f80;.
    declaration.Format(NeedsQuotes(text) ? L"color: \"%s\";" : L"color: %s;", text);
    CQZ_ParserMessages context;
    context.mContext = owner;
    context.mSilent = !report;
    CQZ_CSSParser parser;
    parser.SetContext(context);
    CQZ_CSSRule rule;
    parser.ParseDeclarations(declaration, rule);
    const CQZ_CSSPropertyList& declarations = rule.GetDeclarations();
    // The text may itself contain a semicolon or several values, so the parsed result must be
    // exactly one "color" declaration with one value before it is used.
    if (declarations.GetSize() != 1)
        return false;
    CQZ_CSSProperty* property = declarations.GetProperty(0);
    if (property->GetID() != QZ_CSS_PROPERTY_COLOR || property->GetValueCount() != 1)
        return false;
    // The parsed colour is a new object; the smart pointer frees it once it has been copied to
    // out. On failure out is left as it was.
    std::unique_ptr<CQZ_Color> color(QZ_ParseColorValue(*property->GetValueAt(0)));
    if (!color)
        return false;
    out = *color;
    return true;
}

void QZ_FormatColorLower(CQZ_String& out, const CQZ_Color& color)
{
    out.Format(L"#%02x%02x%02x", ToByte(color.GetRed()), ToByte(color.GetGreen()), ToByte(color.GetBlue()));
}

void QZ_FormatColorUpper(CQZ_String& out, const CQZ_Color& color)
{
    out.Format(L"#%02X%02X%02X", ToByte(color.GetRed()), ToByte(color.GetGreen()), ToByte(color.GetBlue()));
}

CQZ_CSSProperty_S_Color::CQZ_CSSProperty_S_Color(const wchar_t* text) : TQZ_CSSPropertyKind(text) {}

// moColor keeps its null initialiser here, so the two objects do not both delete the same colour.
CQZ_CSSProperty_S_Color::CQZ_CSSProperty_S_Color(const CQZ_CSSProperty_S_Color& other) : TQZ_CSSPropertyKind(other) {}

CQZ_CSSProperty_S_Color::~CQZ_CSSProperty_S_Color()
{
    delete moColor;
}

// No values at all pass the check. Two or more fail before their contents are looked at, so the
// loop sees at most one value.
bool QZ_ValidateColorValues(CQZ_CSSProperty& property, CQZ_ParserMessages& messages)
{
    if (property.GetValueCount() >= 2) {
        // Unlike the other classes, the colour classes introduce this error with the note header.
        messages.BeginNote();
        messages.WriteFormat(L"Found '%s' property with too many values.\n", property.GetName());
        return false;
    }
    for (int32_t i = 0; i < property.GetValueCount(); ++i) {
        const CQZ_CSSValue& value = *property.GetValueAt(i);
        if (QZ_GetColorKind(value) == QZ_CSS_COLOR_NONE) {
            property.ReportValueError(messages, L"Invalid value for '%s': '%s'\nExpected: <color>\n", value);
            return false;
        }
    }
    return true;
}

bool CQZ_CSSProperty_S_Color::Validate(CQZ_ParserMessages& messages)
{
    return QZ_ValidateColorValues(*this, messages);
}

// Besides an empty property and "transparent", a colour equal to the named black counts as none.
// The channels are compared exactly. A value that is neither a colour nor "transparent" does not
// count as none.
bool CQZ_CSSProperty_S_Color::IsNoneValue()
{
    UpdateCache();
    if (!moColor)
        return GetValueCount() == 0 || GetValueAt(0)->IsKeyword(L"transparent");
    const CQZ_Color* black = QZ_LookupNamedColor(L"black");
    return black && moColor->GetRed() == black->GetRed() && moColor->GetGreen() == black->GetGreen() &&
           moColor->GetBlue() == black->GetBlue();
}

// Replaces the owned colour when the values changed, which ends the life of a pointer handed out
// earlier by GetColor. Only the first value is parsed; if it is no colour, moColor becomes null.
void CQZ_CSSProperty_S_Color::UpdateCache()
{
    if (!HaveValuesChanged())
        return;
    ClearCacheMarks();
    delete moColor;
    moColor = GetValueCount() > 0 ? QZ_ParseColorValue(*GetValueAt(0)) : nullptr;
}

const CQZ_Color* CQZ_CSSProperty_S_Color::GetColor()
{
    UpdateCache();
    return moColor;
}

void CQZ_CSSProperty_S_Color::ApplyToColor(CQZ_CSSComputedColor& record)
{
    UpdateCache();
    // The record is given a clone because this object deletes its own colour on the next change or
    // on destruction.
    record.SetTextColor(moColor ? moColor->Clone() : nullptr);
}

// Searches all values, not just the first, for an rgb() with at least three arguments. Named and
// hexadecimal colours give null, and so does rgb(1, 2), although ParseRGB would accept it.
const CQZ_CSSValue* CQZ_CSSProperty_S_Color::FindRGBValue() const
{
    for (int32_t i = 0; i < GetValueCount(); ++i) {
        const CQZ_CSSValue* value = GetValueAt(i);
        if (value->IsFunction(L"rgb") && value->GetArgumentCount() >= 3)
            return value;
    }
    return nullptr;
}

void CQZ_CSSProperty_S_Color::ExportICFBegin(CQZ_ICFWriter& writer)
{
    const CQZ_CSSValue* value = FindRGBValue();
    if (!value)
        return;
    writer.BeginField(L"BCL");
    writer.WriteUnsigned(0);
    // The declared integers are written without the scaling and clamping of RGBChannel, so rgb(10,
    // 20, 30) gives 10, 20 and 30.
    for (int32_t i = 0; i < 3; ++i)
        writer.WriteUnsigned(static_cast<uint32_t>(value->GetArgumentInteger(i)));
    writer.EndRecord();
}

void CQZ_CSSProperty_S_Color::ExportICFEnd(CQZ_ICFWriter& writer)
{
    // The same test as in ExportICFBegin keeps the two records paired: without a full rgb() value
    // neither is written. The values must not change between the two calls.
    if (FindRGBValue())
        writer.BeginRecord(L"ECL");
}

void CQZ_CSSProperty_S_Color::Export(int32_t, CQZ_ExportContext& context)
{
    // Returning early avoids a "color=" with nothing after it.
    if (GetValueCount() == 0)
        return;
    context.Write(L"color=");
    QZ_ExportValueListAsAttribute(GetValues(), context);
}

void CQZ_CSSProperty_S_Color::SetColorAttribute(CQZ_HTMLTag& tag, const wchar_t* attributeName)
{
    UpdateCache();
    // The name is tested for null before its first character is read.
    if (attributeName && *attributeName)
        QZ_SetTagColorAttribute(tag, attributeName, moColor);
}
