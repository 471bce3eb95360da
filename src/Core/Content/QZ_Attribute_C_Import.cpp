// CQZ_Attribute: turning the presentational attributes of a run's tag into declarations.
#include "QZ_Attribute.h"

#include "QZ_CSSProperty.h"
#include "QZ_CSSPropertyFactory.h"
#include "QZ_HTMLTag.h"
#include "QZ_NamedColors.h"
#include "QZ_ParserMessages.h"

// How an attribute's value becomes the property's value.
enum class EQZ_AttributeValue : int32_t
{
    kRemoveOnly, // the attribute is dropped, nothing is made
    kAsWritten,
    kFontSize, // "1" to "7" become the size keywords
    kColor, // a bare hexadecimal colour gets its "#"
};

struct SQZ_AttributeConversion
{
    int32_t type;
    const wchar_t* attribute;
    const wchar_t* property;
    EQZ_AttributeValue value;
};

namespace {

using Value = EQZ_AttributeValue;

// In the order each kind converts its attributes.
constexpr SQZ_AttributeConversion kConversions[] = {
    {CQZ_Attribute::kTypeBold, L"type", L"font-weight", Value::kAsWritten},
    {CQZ_Attribute::kTypeFontSize, L"face", nullptr, Value::kRemoveOnly},
    {CQZ_Attribute::kTypeFontSize, L"color", L"color", Value::kAsWritten},
    {CQZ_Attribute::kTypeFontSize, L"size", L"font-size", Value::kFontSize},
    {CQZ_Attribute::kTypeFont, L"size", L"font-size", Value::kFontSize},
    {CQZ_Attribute::kTypeFont, L"color", L"color", Value::kColor},
    {CQZ_Attribute::kTypeFont, L"face", L"font-family", Value::kAsWritten},
    {CQZ_Attribute::kTypeHidden, L"when", L"text-hidden", Value::kAsWritten},
    {CQZ_Attribute::kTypeOverline, L"type", L"text-decoration-overline", Value::kAsWritten},
    {CQZ_Attribute::kTypeStrikethrough, L"type", L"text-decoration-line-through", Value::kAsWritten},
    {CQZ_Attribute::kTypeUnderline, L"type", L"text-decoration-underline", Value::kAsWritten},
    {CQZ_Attribute::kTypeBox, L"type", L"text-decoration-box", Value::kAsWritten},
    {CQZ_Attribute::kTypeBlink, L"rate", L"text-decoration-blink", Value::kAsWritten},
    {CQZ_Attribute::kTypeBackground, L"bg", L"background", Value::kAsWritten},
};

// A tag whose only attribute is one of these bare names stands for that declaration; the
// background takes any colour name instead.
struct SQZ_BareKeywords
{
    int32_t type;
    const wchar_t* property;
    const wchar_t* keywords[6];
};

constexpr SQZ_BareKeywords kBareKeywords[] = {
    {CQZ_Attribute::kTypeHidden, L"text-hidden", {L"none", L"on-printer", L"on-screen"}},
    {CQZ_Attribute::kTypeOverline, L"text-decoration-overline", {L"off", L"normal", L"dashed", L"double", L"by-word"}},
    {CQZ_Attribute::kTypeStrikethrough, L"text-decoration-line-through", {L"off", L"normal", L"dashed", L"double", L"by-word"}},
    {CQZ_Attribute::kTypeUnderline, L"text-decoration-underline", {L"off", L"normal", L"dashed", L"double", L"by-word", L"dotted"}},
};

constexpr const wchar_t* kBackgroundProperty = L"background";
constexpr const wchar_t* kFontSizeKeywords[] = {L"xx-small", L"x-small", L"small", L"medium", L"large", L"x-large", L"xx-large"};

CQZ_String FontSizeValue(const CQZ_String& text)
{
    if (text.GetLength() == 1 && text[0] >= L'1' && text[0] <= L'7')
        return CQZ_String(kFontSizeKeywords[text[0] - L'1']);
    return text;
}

CQZ_String ColorValue(const CQZ_String& text)
{
    if (text.IsEmpty() || text[0] == L'#' || QZ_LookupNamedColor(text.GetText()))
        return text;
    CQZ_String hashed(L"#");
    hashed += text;
    return hashed;
}

bool IsKeywordOf(const SQZ_BareKeywords& row, const CQZ_String& name)
{
    for (const wchar_t* keyword : row.keywords) {
        if (keyword && name.EqualNoCase(keyword))
            return true;
    }
    return false;
}

} // namespace

// The attributes named in the table leave the tag also when no conversion is asked; the "style"
// attribute is read in any case, after them, so that its declarations come last.
void CQZ_Attribute::ImportAttributes(CQZ_ParserMessages& messages)
{
    if (!mTag)
        return;
    const bool convert = messages.mConvertPresentationalAttributes;
    ImportBareKeyword(convert);
    // Asked once: the type is a virtual call, and the table holds a row for every type's attribute.
    const int32_t type = GetType();
    for (const SQZ_AttributeConversion& conversion : kConversions) {
        if (conversion.type == type)
            ImportConversion(conversion, convert);
    }
    if (mTag->HasAttribute(CQZ_HTMLTag::kStyleAttribute))
        mStyle.Edit().ImportStyleAttribute(*mTag.Edit(), messages, nullptr);
}

void CQZ_Attribute::ImportConversion(const SQZ_AttributeConversion& conversion, bool convert)
{
    const wchar_t* text = mTag->GetAttributeText(conversion.attribute);
    if (!text)
        return;
    const CQZ_String value(text);
    mTag.Edit()->RemoveAttribute(conversion.attribute);
    if (!convert || conversion.value == EQZ_AttributeValue::kRemoveOnly)
        return;
    if (conversion.value == EQZ_AttributeValue::kFontSize)
        AddConverted(conversion.property, FontSizeValue(value));
    else if (conversion.value == EQZ_AttributeValue::kColor)
        AddConverted(conversion.property, ColorValue(value));
    else
        AddConverted(conversion.property, value);
}

void CQZ_Attribute::ImportBareKeyword(bool convert)
{
    CQZ_String name;
    if (!mTag->HasOnlyEmptyAttribute(name))
        return;
    const wchar_t* property = nullptr;
    for (const SQZ_BareKeywords& row : kBareKeywords) {
        if (row.type == GetType() && IsKeywordOf(row, name))
            property = row.property;
    }
    if (GetType() == kTypeBackground && QZ_LookupNamedColor(name.GetText()))
        property = kBackgroundProperty;
    if (!property)
        return;
    mTag.Edit()->RemoveAttribute(name.GetText());
    if (convert)
        AddConverted(property, name);
}

void CQZ_Attribute::AddConverted(const wchar_t* propertyName, const CQZ_String& value)
{
    CQZ_CSSProperty* property = QZ_CreateCSSProperty(propertyName, CQZ_URL());
    if (!property)
        return;
    property->AddValueText(value.GetText());
    property->SetFromHTMLAttribute(true);
    mStyle.Edit().AddProperty(property);
}


