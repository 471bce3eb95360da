// CQZ_Content_S_Block_S_Prefix: the prefix block's template.
#include "QZ_Content_S_Block_S_Prefix.h"

#include "QZ_CSSDefinition.h"
#include "QZ_ContentTypes.h"
#include "QZ_HTMLTag.h"

CQZ_Content_S_Block_S_Prefix::CQZ_Content_S_Block_S_Prefix()
    : CQZ_Content_S_Block(QZ_FindContentTypeRow(kTypePrefix))
{
}

CQZ_Content_S_Block_S_Prefix::CQZ_Content_S_Block_S_Prefix(const CQZ_Content_S_Block_S_Prefix& other)
    : CQZ_Content_S_Block(other), mOwnsTemplate(other.mOwnsTemplate)
{
    moTemplate = other.mOwnsTemplate && other.moTemplate ? other.moTemplate->Clone() : other.moTemplate;
}

CQZ_Content_S_Block_S_Prefix::~CQZ_Content_S_Block_S_Prefix()
{
    SetTemplate(nullptr, false);
}

CQZ_Content_S_Block_S_Prefix* CQZ_Content_S_Block_S_Prefix::Clone() const
{
    return new CQZ_Content_S_Block_S_Prefix(*this);
}

void CQZ_Content_S_Block_S_Prefix::SetTemplate(CQZ_CSSDefinition* definition, bool owned)
{
    if (mOwnsTemplate && moTemplate != definition)
        delete moTemplate;
    moTemplate = definition;
    mOwnsTemplate = owned;
}

void CQZ_Content_S_Block_S_Prefix::ApplyTag()
{
}

bool CQZ_Content_S_Block_S_Prefix::HasPrefix(CQZ_VFrameContext&)
{
    return false;
}

CQZ_Object* CQZ_Content_S_Block_S_Prefix::GetOuterOwner()
{
    return this;
}

void CQZ_Content_S_Block_S_Prefix::SetSelectorName(const wchar_t* name)
{
    if (!name)
        return;
    CQZ_CSSSimpleSelector& selector = GetElementStyle().GetSimpleSelector();
    selector.Clear();
    selector.SetElement(name);
    InvalidateSelectorPath();
    InvalidateStyle();
}

int32_t CQZ_Content_S_Block_S_Prefix::GetBlockIndex() const
{
    CQZ_Content* owner = GetParent();
    if (!owner)
        return 1;
    CQZ_Content* list = owner->GetParent();
    int32_t start = 1;
    if (list && list->HasTag() && list->GetTag().HasAttribute(L"start"))
        start = list->GetTag().GetAttributeInteger(L"start");
    return start + owner->GetIndex();
}
