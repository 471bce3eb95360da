// Helpers of the inline element tests: elements made by type with a tag, and their HTML export.
#pragma once

#include <initializer_list>
#include <utility>

#include "QZ_CSSProperty.h"
#include "QZ_CSSValue.h"
#include "QZ_Content.h"
#include "QZ_HTMLTag.h"
#include "QZ_SelectOption.h"
#include "TestExport.h"

// An element of the type, with a tag of its default name holding the attributes.
template <typename T>
T* QZ_TestElement(int32_t type, std::initializer_list<std::pair<const wchar_t*, const wchar_t*>> attributes = {})
{
    T* element = static_cast<T*>(QZ_CreateContent(type));
    auto* tag = new CQZ_HTMLTag(element->GetDefaultTagName());
    for (const auto& attribute : attributes)
        tag->SetAttributeText(attribute.first, attribute.second);
    element->SetTag(tag);
    return element;
}

// An option with the text, selected when asked.
inline CQZ_SelectOption* QZ_TestOption(const wchar_t* text, bool selected)
{
    auto* option = new CQZ_SelectOption;
    for (const wchar_t* c = text; *c; ++c)
        option->AppendChar(*c);
    option->SetSelected(selected);
    return option;
}

// The own declarations as "name value...; ", each marked when not made from an HTML attribute.
inline CQZ_String DeclarationsOf(CQZ_Content& content)
{
    CQZ_String text;
    const CQZ_CSSPropertyList& list = content.GetElementStyle().GetDeclarations();
    for (int32_t i = 0; i < list.GetSize(); ++i) {
        CQZ_CSSProperty* property = list.GetProperty(i);
        text.AppendWide(property->GetName());
        for (int32_t v = 0; v < property->GetValueCount(); ++v) {
            text.AppendWide(L" ");
            text.Append(property->GetValueAt(v)->GetText());
        }
        text.AppendWide(property->IsFromHTMLAttribute() ? L"; " : L" (not from HTML); ");
    }
    return text;
}

// Exports into lower-case tags with LF line ends; starts on a fresh line.
class CQZ_ElementExport
{
public:
    CQZ_ElementExport()
    {
        mContext.SetFlag(CQZ_ExportContext::kUpperCaseTags, false);
        mContext.SetFlag(CQZ_ExportContext::kCRLF, false);
        mContext.SetFlag(CQZ_ExportContext::kInventHTMLAttributes, false);
    }

    CQZ_String operator()(CQZ_Content& content)
    {
        mContext.ClearText();
        mContext.SetFlag(CQZ_ExportContext::kLineStarted, false);
        content.Export(mContext);
        return mContext.GetText();
    }

    CQZ_TestExportContext mContext;
};
