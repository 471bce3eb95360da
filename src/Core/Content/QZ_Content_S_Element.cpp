// CQZ_Content_S_Element: the answers of an inline element, from its row of the type table, and its inline export.
#include "QZ_Content_S_Element.h"

#include "QZ_CSSProperty.h"
#include "QZ_CSSPropertyFactory.h"
#include "QZ_CSSSelector.h"
#include "QZ_Content_S_Paragraph.h"
#include "QZ_ContentTypes.h"
#include "QZ_ExportContext.h"
#include "QZ_HTMLTag.h"
#include "QZ_URL.h"
#include "QZ_VFrameKind.h"

namespace {

// Answers an inline element's names and frame kind from one table row set at construction, with
// fallbacks when there is no row. It also gives derived kinds the helpers that move data between
// tag attributes and the element style: TakeAttribute lifts a value out of the tag,
// AddConvertedDeclaration turns a value into a marked declaration, and AddHTMLAttributesOf lets
// chosen declarations write themselves to a tag. The style's simple selector serves a second
// purpose, as the last step of the selector path.
constexpr const wchar_t* kElementDisplayName = L"Element";

} // namespace

CQZ_Content_S_Element::CQZ_Content_S_Element() = default;

CQZ_Content_S_Element::CQZ_Content_S_Element(const SQZ_ContentTypeRow* row)
{
    SetKindRow(row);
}

CQZ_Content_S_Element::CQZ_Content_S_Element(int32_t type)
{
    SetKindRow(QZ_FindContentTypeRow(type));
}

CQZ_Content_S_Element::CQZ_Content_S_Element(const CQZ_Content_S_Element& other) : CQZ_Content(other) {}

CQZ_Content_S_Element* CQZ_Content_S_Element::Clone() const
{
    return new CQZ_Content_S_Element(*this);
}

int32_t CQZ_Content_S_Element::GetType() const
{
    return GetKindCode();
}

const wchar_t* CQZ_Content_S_Element::GetDefaultTagName() const
{
    const SQZ_ContentTypeRow* row = GetKindRow();
    // The base class names the tag in two cases: there is no row, or the row has no tag name.
    return row && row->tagName ? row->tagName : CQZ_Content::GetDefaultTagName();
}

const wchar_t* CQZ_Content_S_Element::GetDisplayName()
{
    const SQZ_ContentTypeRow* row = GetKindRow();
    return row ? row->displayName : kElementDisplayName;
}

bool CQZ_Content_S_Element::IsElement() const
{
    return true;
}

int32_t CQZ_Content_S_Element::GetFrameKind()
{
    const SQZ_ContentTypeRow* row = GetKindRow();
    return row ? row->frameKind : kFrameKindLabel;
}

// Neither a line end before the tag nor the line-started flag after it: the element stays in the
// running text.
void CQZ_Content_S_Element::WriteStartTagLine(CQZ_ExportContext& context)
{
    WriteStartTag(context);
}

// Writes nothing. A kind with contents has to override this, as the applet does.
void CQZ_Content_S_Element::WriteEndTag(CQZ_ExportContext&)
{
}

void CQZ_Content_S_Element::Activate(CQZ_ActivationRecord&)
{
}

void CQZ_Content_S_Element::ApplyElementName(const wchar_t* name, bool withClass)
{
    const wchar_t* className = withClass && HasTag() ? GetTag().GetAttributeText(CQZ_HTMLTag::kClassAttribute) : nullptr;
    GetElementStyle().SetSelectorNames(name, className);
    // The element's own selector is the last step of its path, so a path built under the old name
    // must not stay in use.
    InvalidateSelectorPath();
}

bool CQZ_Content_S_Element::TakeAttribute(const wchar_t* name, CQZ_String& value)
{
    const wchar_t* text = HasTag() ? GetTag().GetAttributeText(name) : nullptr;
    // Only a missing attribute gives false. An attribute with empty text is still taken and
    // returns true.
    if (!text)
        return false;
    // The text belongs to the tag, so it goes into value before the attribute is removed.
    value = text;
    GetTag().RemoveAttribute(name);
    return true;
}

CQZ_CSSProperty* CQZ_Content_S_Element::AddConvertedDeclaration(const wchar_t* propertyName, const CQZ_String& value)
{
    CQZ_CSSProperty* property = QZ_CreateCSSProperty(propertyName, CQZ_URL());
    // An unknown property name ends here, before the style is touched.
    if (!property)
        return nullptr;
    property->AddValueText(value.GetText());
    property->SetFromHTMLAttribute(true);
    GetElementStyle().AddProperty(property);
    return property;
}

void CQZ_Content_S_Element::AddHTMLAttributesOf(CQZ_HTMLTag& tag, const int32_t* ids, int32_t count)
{
    const CQZ_CSSPropertyList& declarations = GetElementStyle().GetDeclarations();
    // Attributes are added in the order of the declarations, not of the ids: with ids {602, 904}
    // and declarations 904, 602, the one for 904 comes first.
    for (int32_t i = 0; i < declarations.GetSize(); ++i) {
        CQZ_CSSProperty* property = declarations.GetProperty(i);
        for (int32_t k = 0; k < count; ++k) {
            if (property->GetID() == ids[k])
                property->SetHTMLAttributes(0, tag);
        }
    }
}

void CQZ_Content_S_Element::BuildSelectorPath(CQZ_CSSSelector& selector)
{
    CQZ_Content* parent = GetParent();
    if (!parent || !parent->IsParagraph()) {
        CQZ_Content::BuildSelectorPath(selector);
        return;
    }
    parent->BuildSelectorPath(selector);
    // The cast relies on the IsParagraph check above. The index is the element's character
    // position, which selects the runs that cover it.
    static_cast<CQZ_Content_S_Paragraph*>(parent)->AppendRunSelectors(GetIndex(), selector);
    if (!GetElementStyle().GetSimpleSelector().IsEmpty())
        selector.Append(GetElementStyle().GetPathStep());
}
