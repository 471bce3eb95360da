// CQZ_Content_S_Block_S_Feader: the header or footer block's selector and template.
#include "QZ_Content_S_Block_S_Feader.h"

#include "QZ_CSSDefinition.h"
#include "QZ_CSSStyleSheet.h"
#include "QZ_ContentTypes.h"

CQZ_Content_S_Block_S_Feader::CQZ_Content_S_Block_S_Feader() : CQZ_Content_S_Block(QZ_FindContentTypeRow(kType))
{
}

CQZ_Content_S_Block_S_Feader* CQZ_Content_S_Block_S_Feader::Clone() const
{
    return new CQZ_Content_S_Block_S_Feader(*this);
}

void CQZ_Content_S_Block_S_Feader::ApplyTag()
{
}

// No ancestors: a contextual rule never reaches a header or footer.
void CQZ_Content_S_Block_S_Feader::BuildSelectorPath(CQZ_CSSSelector& selector)
{
    if (!GetElementStyle().GetSimpleSelector().IsEmpty())
        selector.Append(&GetElementStyle().GetSimpleSelector());
}

bool CQZ_Content_S_Block_S_Feader::HasPrefix(CQZ_VFrameContext&)
{
    return false;
}

void CQZ_Content_S_Block_S_Feader::SetSelectorName(const wchar_t* name)
{
    CQZ_CSSSimpleSelector& selector = GetElementStyle().GetSimpleSelector();
    selector.Clear();
    selector.SetElement(name);
    InvalidateSelectorPath();
    InvalidateStyle();
}

void CQZ_Content_S_Block_S_Feader::AddOwnStyle(CQZ_VFrameContext& context)
{
    CQZ_Content_S_Block::AddOwnStyle(context);
    if (moTemplate)
        GetElementStyle().GetComputedStyle().MergeProperties(moTemplate->GetDeclarations());
}

void CQZ_Content_S_Block_S_Feader::AddInheritedStyle(CQZ_VFrameContext& context, CQZ_CSSComputedStyle& style)
{
    CQZ_Content_S_Block::AddInheritedStyle(context, style);
    if (moTemplate)
        style.MergeProperties(moTemplate->GetDeclarations());
}

// Inherits from the default sheet as the body does; the selector is made once for the process.
void CQZ_Content_S_Block_S_Feader::AddDefaultInheritedStyle(CQZ_VFrameContext& context, CQZ_CSSComputedStyle& style)
{
    CQZ_Content_S_Block::AddDefaultInheritedStyle(context, style);
    static const CQZ_CSSSelector* body = CQZ_CSSSelector::ConstructFromElement(L"body");
    CQZ_CSSStyleSheet::GetDefault()->ComputeInheritedStyle(style, *body);
}
