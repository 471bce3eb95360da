// CQZ_Content_S_Block_S_Prefix: the generated block in front of a list item or an element with a CSS prefix.
#pragma once

#include "QZ_Content_S_Block.h"

class CQZ_CSSDefinition;

// Holds the @template its contents are built from; a template made for it is its own to delete.
class CQZ_Content_S_Block_S_Prefix : public CQZ_Content_S_Block
{
public:
    CQZ_Content_S_Block_S_Prefix();
    // A copy shares no template.
    CQZ_Content_S_Block_S_Prefix(const CQZ_Content_S_Block_S_Prefix& other);
    ~CQZ_Content_S_Block_S_Prefix() override;

    CQZ_Content_S_Block_S_Prefix* Clone() const override;

    CQZ_CSSDefinition* GetTemplate() const { return moTemplate; }
    // Replaces (and deletes, when owned) the template it held.
    void SetTemplate(CQZ_CSSDefinition* definition, bool owned);

private:
    CQZ_CSSDefinition* moTemplate = nullptr;
    bool mOwnsTemplate = false;
};
