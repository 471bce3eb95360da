// CQZ_Content_S_Block_S_Feader: the header or footer block's selector and template.
#include "QZ_Content_S_Block_S_Feader.h"

#include "QZ_Attribute.h"
#include "QZ_ContentTypes.h"
#include "QZ_Content_S_Paragraph.h"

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
        selector.Append(GetElementStyle().GetPathStep());
}

bool CQZ_Content_S_Block_S_Feader::HasPrefix(CQZ_VFrameContext&)
{
    return false;
}

void CQZ_Content_S_Block_S_Feader::SetSelectorName(const wchar_t* name)
{
    GetElementStyle().SetSelectorNames(name);
    InvalidateSelectorPath();
    InvalidateStyle();
}

namespace {

bool HoldsVariable(CQZ_Content& content)
{
    if (content.IsParagraph()) {
        auto& paragraph = static_cast<CQZ_Content_S_Paragraph&>(content);
        for (int32_t i = 0; i < paragraph.GetAttributeCount(); ++i)
            if (paragraph.GetAttributeAt(i)->IsVariable())
                return true;
        return false;
    }
    for (int32_t i = 0; i < content.GetChildCount(); ++i)
        if (HoldsVariable(*content.GetChildAt(i)))
            return true;
    return false;
}

} // namespace

bool CQZ_Content_S_Block_S_Feader::ShowsVariables()
{
    return HoldsVariable(*this);
}
