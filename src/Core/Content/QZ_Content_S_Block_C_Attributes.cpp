// CQZ_Content_S_Block: presentational attributes of blocks turned into declarations, and declarations written back as attributes.
#include "QZ_Content_S_Block.h"

#include "QZ_CSSProperty.h"
#include "QZ_CSSPropertyFactory.h"
#include "QZ_CSSPropertyList.h"
#include "QZ_CSSValue.h"
#include "QZ_HTMLTag.h"
#include "QZ_NamedColors.h"
#include "QZ_ParserMessages.h"
#include "QZ_URL.h"

namespace {

constexpr const wchar_t* kUnitsAttribute = L"units";

struct SQZ_ListTypeName
{
    const wchar_t* type;
    const wchar_t* style;
};

constexpr SQZ_ListTypeName kListTypeNames[] = {
    {L"1", L"decimal"}, {L"i", L"lower-roman"}, {L"I", L"upper-roman"}, {L"a", L"lower-alpha"}, {L"A", L"upper-alpha"},
};

} // namespace

// The attribute leaves the tag; the text it had is answered (null when it was not there).
// A block asks for many attributes that its tag lacks: they are read through the tag as it is held, and
// only one that is taken out makes the tag the block's own.
bool CQZ_Content_S_Block::TakeAttribute(const wchar_t* name, CQZ_String& text)
{
    const CQZ_HTMLTag* tag = GetTagObject();
    const wchar_t* value = tag ? tag->GetAttributeText(name) : nullptr;
    if (!value)
        return false;
    text = value;
    GetTag().RemoveAttribute(name);
    return true;
}

void CQZ_Content_S_Block::AddDeclarationFromHTML(const wchar_t* property, const CQZ_String& value)
{
    CQZ_CSSProperty* declaration = QZ_CreateCSSProperty(property, CQZ_URL());
    if (!declaration)
        return;
    declaration->SetValueText(value.GetText());
    declaration->SetFromHTMLAttribute(true);
    GetElementStyle().EditDeclarations().AddProperty(declaration);
}

void CQZ_Content_S_Block::AddImported(CQZ_ParserMessages& parser, const wchar_t* property, const CQZ_String& value)
{
    if (parser.mConvertPresentationalAttributes)
        AddDeclarationFromHTML(property, value);
}

bool CQZ_Content_S_Block::ImportAttributeAs(const wchar_t* attribute, const wchar_t* property, CQZ_ParserMessages& parser)
{
    CQZ_String text;
    if (!TakeAttribute(attribute, text))
        return false;
    AddImported(parser, property, text);
    return true;
}

// A bare number takes the unit the tag's "units" attribute names, pixels by default.
CQZ_String CQZ_Content_S_Block::WithHTMLUnit(const CQZ_String& text)
{
    CQZ_CSSValue value(text.GetText());
    const CQZ_HTMLTag* tag = GetTagObject();
    value.AddHTMLUnit(tag ? tag->GetAttributeText(kUnitsAttribute) : nullptr);
    return value.GetText();
}

bool CQZ_Content_S_Block::ImportLengthAttributeAs(const wchar_t* attribute, const wchar_t* property,
                                                  CQZ_ParserMessages& parser)
{
    CQZ_String text;
    if (!TakeAttribute(attribute, text))
        return false;
    AddImported(parser, property, WithHTMLUnit(text));
    return true;
}

// A colour that is neither a name nor begins with "#" is a bare hexadecimal value.
CQZ_String CQZ_Content_S_Block::AsHTMLColor(const CQZ_String& text)
{
    if (text.IsEmpty() || text.GetText()[0] == L'#' || QZ_LookupNamedColor(text.GetText()))
        return text;
    CQZ_String hashed;
    hashed.Format(L"#%s", text.GetText());
    return hashed;
}

void CQZ_Content_S_Block::ImportColorAttributeAs(const wchar_t* attribute, const wchar_t* property,
                                                 CQZ_ParserMessages& parser)
{
    CQZ_String text;
    if (TakeAttribute(attribute, text))
        AddImported(parser, property, AsHTMLColor(text));
}

void CQZ_Content_S_Block::ImportBackgroundAttributes(CQZ_ParserMessages& parser)
{
    ImportColorAttributeAs(L"bgcolor", L"background-color", parser);
    CQZ_String image;
    if (TakeAttribute(L"background", image)) {
        CQZ_String url;
        url.Format(L"url(%s)", image.GetText());
        AddImported(parser, L"background-image", url);
        AddImported(parser, L"background-repeat", CQZ_String(L"repeat"));
        AddImported(parser, L"background-attachment", CQZ_String(L"scroll"));
    }
}

// clear, bgcolor, background, then the style attribute last so that what it says wins over the
// presentational attributes; its declarations are written back as one style attribute on export.
void CQZ_Content_S_Block::ImportCommonAttributes(CQZ_ParserMessages& parser)
{
    ImportAttributeAs(L"clear", L"clear", parser);
    ImportBackgroundAttributes(parser);
    if (HasTag() && GetTagObject()->HasAttribute(CQZ_HTMLTag::kStyleAttribute))
        GetElementStyle().ImportStyleAttribute(GetTag(), parser, nullptr);
}

void CQZ_Content_S_Block::ImportRowOrCellAttributes(CQZ_ParserMessages& parser)
{
    ImportBackgroundAttributes(parser);
    CQZ_String align;
    if (TakeAttribute(L"valign", align))
        AddImported(parser, L"cell-content-align", align.EqualNoCase(L"middle") ? CQZ_String(L"center") : align);
    ImportColorAttributeAs(L"bordercolor", L"border-color", parser);
}

void CQZ_Content_S_Block::ImportAttributes(CQZ_ParserMessages& parser)
{
    ImportAttributeAs(L"align", L"text-align", parser);
    ImportAttributeAs(L"halign", L"text-align", parser);
    ImportLengthAttributeAs(L"width", L"width", parser);
    ImportLengthAttributeAs(L"height", L"height", parser);
    ImportCommonAttributes(parser);
}

// Declarations of the listed property ids, last to first, add their HTML forms to the tag.
void CQZ_Content_S_Block::AddAttributesOfDeclarations(CQZ_HTMLTag& tag, const CQZ_CSSPropertyList& declarations,
                                                      bool (*listed)(int32_t id))
{
    for (int32_t i = declarations.GetSize() - 1; i >= 0; --i) {
        CQZ_CSSProperty* property = declarations.GetProperty(i);
        if (listed(property->GetID()))
            property->SetHTMLAttributes(0, tag);
    }
}

void CQZ_Content_S_Block::ImportListType(bool parseOthers, CQZ_ParserMessages& parser)
{
    CQZ_String type;
    if (!TakeAttribute(L"type", type))
        return;
    for (const SQZ_ListTypeName& name : kListTypeNames)
        if (type == name.type) {
            AddImported(parser, L"list-style", CQZ_String(name.style));
            return;
        }
    if (parseOthers)
        AddImported(parser, L"list-style", type);
}
