// CQZ_Content_S_Element_S_HTab: the horizontal tab, written as its start tag and laid out without a frame.
#pragma once

#include "QZ_Content_S_Element.h"

class CQZ_Content_S_Element_S_HTab : public CQZ_Content_S_Element
{
public:
    static constexpr int32_t kType = kTypeHTab;

    CQZ_Content_S_Element_S_HTab() : CQZ_Content_S_Element(kType) {}

    CQZ_Content_S_Element_S_HTab* Clone() const override { return new CQZ_Content_S_Element_S_HTab(*this); }
};
