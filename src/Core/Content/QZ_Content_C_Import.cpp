// CQZ_Content: the size, space and align attributes of elements turned into declarations of their style.
#include "QZ_Content.h"

#include <initializer_list>

#include "QZ_CSSProperty.h"
#include "QZ_CSSPropertyFactory.h"
#include "QZ_CSSProperty_S_Float.h"
#include "QZ_CSSValue.h"
#include "QZ_HTMLTag.h"
#include "QZ_ParserMessages.h"

namespace {

// Moves presentational attributes out of an element's tag and into its style, as properties marked
// as coming from HTML. Width, height and the two space attributes run through small tables into
// one shared helper, while align has its own path because its keyword decides which property it
// becomes. An element without a tag, or without the attribute, is left as it is.
constexpr const wchar_t* kUnitsAttribute = L"units";
constexpr const wchar_t* kAlignAttribute = L"align";
constexpr const wchar_t* kCaptionTag = L"caption";

// Each HTML attribute and the properties its number, with the tag's unit, becomes.
struct SQZ_LengthAttribute
{
    const wchar_t* attribute;
    // A null second entry means the attribute sets one property. An hspace of 10 fills both
    // entries and becomes a left and a right margin of 10 each.
    const wchar_t* properties[2];
};

constexpr SQZ_LengthAttribute kSizeAttributes[] = {
    {L"width", {L"width", nullptr}},
    {L"height", {L"height", nullptr}},
};

constexpr SQZ_LengthAttribute kSpaceAttributes[] = {
    {L"vspace", {L"margin-top", L"margin-bottom"}},
    {L"hspace", {L"margin-left", L"margin-right"}},
};

} // namespace

void CQZ_Content::ImportSizeAttributes(CQZ_ParserMessages& messages)
{
    for (const SQZ_LengthAttribute& row : kSizeAttributes)
        ImportLengthAttribute(row.attribute, row.properties[0], row.properties[1], messages);
}

void CQZ_Content::ImportSpaceAttributes(CQZ_ParserMessages& messages)
{
    for (const SQZ_LengthAttribute& row : kSpaceAttributes)
        ImportLengthAttribute(row.attribute, row.properties[0], row.properties[1], messages);
}

void CQZ_Content::ImportAlignAttribute(CQZ_ParserMessages& messages)
{
    const wchar_t* text = mTag ? mTag->GetAttributeText(kAlignAttribute) : nullptr;
    // Unlike the length attributes, align stays in the tag when conversion is off, and a caption
    // keeps its align in either case.
    if (!text || !messages.mConvertPresentationalAttributes || mTag->GetName().EqualNoCase(kCaptionTag))
        return;
    // Copied before the removal, since the tag's text need not outlive the attribute.
    CQZ_String value(text);
    mTag.Edit()->RemoveAttribute(kAlignAttribute);
    // A keyword that the float property knows becomes a float; any other value goes to
    // vertical-align, where bottom is written as baseline and the rest pass unchanged.
    const bool floats = CQZ_CSSProperty_S_Float::ParseKeyword(value) != 0;
    if (!floats && value.EqualNoCase(L"bottom"))
        value = L"baseline";
    CQZ_CSSProperty* property = QZ_CreateCSSProperty(floats ? L"float" : L"vertical-align", CQZ_URL());
    property->AddValue(new CQZ_CSSValue(value));
    property->SetFromHTMLAttribute(true);
    mStyle.AddProperty(property);
    InvalidateStyle();
}

// The attribute leaves the tag; without conversion nothing takes its place.
void CQZ_Content::ImportLengthAttribute(const wchar_t* attribute, const wchar_t* first, const wchar_t* second,
                                        CQZ_ParserMessages& messages)
{
    const wchar_t* text = mTag ? mTag->GetAttributeText(attribute) : nullptr;
    if (!text)
        return;
    const CQZ_String value(text);
    mTag.Edit()->RemoveAttribute(attribute);
    if (!messages.mConvertPresentationalAttributes)
        return;
    // Skips an empty second entry as well as a name for which the factory makes no property.
    for (const wchar_t* name : {first, second}) {
        CQZ_CSSProperty* property = name ? QZ_CreateCSSProperty(name, CQZ_URL()) : nullptr;
        if (!property)
            continue;
        // Each property gets a value object of its own, so a vspace makes two values from the same
        // text.
        auto* length = new CQZ_CSSValue(value);
        // The units attribute is read but left in the tag, because the other length attributes of
        // the same element need it too.
        length->AddHTMLUnit(mTag->GetAttributeText(kUnitsAttribute));
        property->AddValue(length);
        property->SetFromHTMLAttribute(true);
        mStyle.AddProperty(property);
    }
    InvalidateStyle();
}
