// CQZ_Content_S_Block_S_Prefix: the prefix block's template.
#include "QZ_Content_S_Block_S_Prefix.h"

#include "QZ_CSSDefinition.h"
#include "QZ_CSSListStyleTemplates.h"
#include "QZ_ContentTypes.h"
#include "QZ_HTMLTag.h"

CQZ_Content_S_Block_S_Prefix::CQZ_Content_S_Block_S_Prefix()
    : CQZ_Content_S_Block(QZ_FindContentTypeRow(kTypePrefix))
{
}

CQZ_Content_S_Block_S_Prefix::CQZ_Content_S_Block_S_Prefix(const CQZ_Content_S_Block_S_Prefix& other)
    : CQZ_Content_S_Block(other), mHold(other.mHold), mContentsGivenBack(other.mContentsGivenBack),
      mFirstCharacterStyle(other.mFirstCharacterStyle)
{
    moTemplate = other.mHold == kOwned && other.moTemplate ? other.moTemplate->Clone() : other.moTemplate;
    if (mHold == kListStyle)
        CQZ_CSSListStyleTemplates::HoldAgain(static_cast<const CQZ_CSSDefinition_S_Template*>(moTemplate));
}

CQZ_Content_S_Block_S_Prefix::~CQZ_Content_S_Block_S_Prefix()
{
    ReplaceTemplate(nullptr, kBorrowed);
}

CQZ_Content_S_Block_S_Prefix* CQZ_Content_S_Block_S_Prefix::Clone() const
{
    return new CQZ_Content_S_Block_S_Prefix(*this);
}

void CQZ_Content_S_Block_S_Prefix::SetTemplate(CQZ_CSSDefinition* definition, bool owned)
{
    ReplaceTemplate(definition, owned ? kOwned : kBorrowed);
}

void CQZ_Content_S_Block_S_Prefix::SetListStyleTemplate(const CQZ_CSSDefinition_S_Template* held)
{
    ReplaceTemplate(held, kListStyle);
}

void CQZ_Content_S_Block_S_Prefix::ReplaceTemplate(const CQZ_CSSDefinition* definition, TemplateHold hold)
{
    if (mHold == kOwned && moTemplate != definition)
        delete moTemplate;
    else if (mHold == kListStyle)
        CQZ_CSSListStyleTemplates::Release(static_cast<const CQZ_CSSDefinition_S_Template*>(moTemplate));
    moTemplate = definition;
    mHold = hold;
}

void CQZ_Content_S_Block_S_Prefix::GiveBackContents()
{
    SetChildCount(0);
    mContentsGivenBack = true;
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

void CQZ_Content_S_Block_S_Prefix::SetSelectorName(const CQZ_String& name)
{
    GetElementStyle().SetSelectorNames(name);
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
    const CQZ_HTMLTag* tag = list ? list->GetTagObject() : nullptr; // read only: lists share their tags
    if (tag && tag->HasAttribute(L"start"))
        start = tag->GetAttributeInteger(L"start");
    return start + owner->GetIndex();
}
