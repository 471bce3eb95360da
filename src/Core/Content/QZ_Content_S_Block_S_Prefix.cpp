// CQZ_Content_S_Block_S_Prefix: the prefix block's template.
#include "QZ_Content_S_Block_S_Prefix.h"

#include "QZ_CSSDefinition.h"
#include "QZ_ContentTypes.h"

CQZ_Content_S_Block_S_Prefix::CQZ_Content_S_Block_S_Prefix()
    : CQZ_Content_S_Block(QZ_FindContentTypeRow(kTypePrefix))
{
}

CQZ_Content_S_Block_S_Prefix::CQZ_Content_S_Block_S_Prefix(const CQZ_Content_S_Block_S_Prefix& other)
    : CQZ_Content_S_Block(other)
{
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
