// CQZ_Content_S_Block_S_Feader: the style a header or footer takes from its template and, as the body does, from the default sheet.
#include "QZ_Content_S_Block_S_Feader.h"

#include "QZ_CSSComputedStyle.h"
#include "QZ_CSSDefinition.h"
#include "QZ_CSSSelector.h"
#include "QZ_CSSStyleSheet.h"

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
