// CQZ_Content_S_Block: presentational attributes of blocks turned into declarations, and declarations written back as attributes.
#include "QZ_Content_S_Block.h"

#include "QZ_CSSProperty.h"
#include "QZ_CSSPropertyFactory.h"
#include "QZ_CSSPropertyList.h"
#include "QZ_CSSValue.h"
#include "QZ_HTMLTag.h"
#include "QZ_NamedColors.h"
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
bool CQZ_Content_S_Block::TakeAttribute(const wchar_t* name, CQZ_String& text)
{
    CQZ_HTMLTag* tag = GetTagObject();
    const wchar_t* value = tag ? tag->GetAttributeText(name) : nullptr;
    if (!value)
        return false;
    text = value;
    tag->RemoveAttribute(name);
    return true;
}

void CQZ_Content_S_Block::AddDeclarationFromHTML(const wchar_t* property, const CQZ_String& value)
{
    CQZ_CSSProperty* declaration = QZ_CreateCSSProperty(property, CQZ_URL());
    if (!declaration)
        return;
    declaration->SetValueText(value.GetText());
    declaration->SetFromHTMLAttribute(true);
    GetElementStyle().GetDeclarations().AddProperty(declaration);
}

bool CQZ_Content_S_Block::ImportAttributeAs(const wchar_t* attribute, const wchar_t* property)
{
    CQZ_String text;
    if (!TakeAttribute(attribute, text))
        return false;
    AddDeclarationFromHTML(property, text);
    return true;
}

// A bare number takes the unit the tag's "units" attribute names, pixels by default.
CQZ_String CQZ_Content_S_Block::WithHTMLUnit(const CQZ_String& text) const
{
    CQZ_CSSValue value(text.GetText());
    const CQZ_HTMLTag* tag = GetTagObject();
    value.AddHTMLUnit(tag ? tag->GetAttributeText(kUnitsAttribute) : nullptr);
    return value.GetText();
}

bool CQZ_Content_S_Block::ImportLengthAttributeAs(const wchar_t* attribute, const wchar_t* property)
{
    CQZ_String text;
    if (!TakeAttribute(attribute, text))
        return false;
    AddDeclarationFromHTML(property, WithHTMLUnit(text));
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

void CQZ_Content_S_Block::ImportColorAttributeAs(const wchar_t* attribute, const wchar_t* property)
{
    CQZ_String text;
    if (TakeAttribute(attribute, text))
        AddDeclarationFromHTML(property, AsHTMLColor(text));
}

// clear, bgcolor and background; the style attribute stays on the tag until a CSS parser reads it.
void CQZ_Content_S_Block::ImportCommonAttributes()
{
    ImportAttributeAs(L"clear", L"clear");
    ImportColorAttributeAs(L"bgcolor", L"background-color");
    CQZ_String image;
    if (TakeAttribute(L"background", image)) {
        CQZ_String url;
        url.Format(L"url(%s)", image.GetText());
        AddDeclarationFromHTML(L"background-image", url);
        AddDeclarationFromHTML(L"background-repeat", CQZ_String(L"repeat"));
        AddDeclarationFromHTML(L"background-attachment", CQZ_String(L"scroll"));
    }
}

void CQZ_Content_S_Block::ImportRowOrCellAttributes()
{
    ImportColorAttributeAs(L"bgcolor", L"background-color");
    ImportCommonAttributes();
    CQZ_String align;
    if (TakeAttribute(L"valign", align))
        AddDeclarationFromHTML(L"cell-content-align", align.EqualNoCase(L"middle") ? CQZ_String(L"center") : align);
    ImportColorAttributeAs(L"bordercolor", L"border-color");
}

void CQZ_Content_S_Block::ImportAttributes(CQZ_ParserMessages&)
{
    ImportAttributeAs(L"align", L"text-align");
    ImportAttributeAs(L"halign", L"text-align");
    ImportLengthAttributeAs(L"width", L"width");
    ImportLengthAttributeAs(L"height", L"height");
    ImportCommonAttributes();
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

void CQZ_Content_S_Block::ImportListType(bool parseOthers)
{
    CQZ_String type;
    if (!TakeAttribute(L"type", type))
        return;
    for (const SQZ_ListTypeName& name : kListTypeNames)
        if (type == name.type) {
            AddDeclarationFromHTML(L"list-style", CQZ_String(name.style));
            return;
        }
    if (parseOthers)
        AddDeclarationFromHTML(L"list-style", type);
}
