// CQZ_Content_S_Element_S_Variable: a placeholder for a document variable, shown by its paragraph.
#pragma once

#include "QZ_Content_S_Element.h"

// Adds no data fields to its base: the class supplies a type, two constants for its display and
// its own FrameCreated, so a clone made by the copy constructor carries just the base element's
// state.
class CQZ_Content_S_Element_S_Variable : public CQZ_Content_S_Element
{
public:
    static constexpr int32_t kType = kTypeVariable;
    static constexpr int32_t kIcon = 10010;
    static constexpr const wchar_t* kLabelText = L"<<---CQZ_Content_S_Element_S_Variable--->>";

    CQZ_Content_S_Element_S_Variable() : CQZ_Content_S_Element(kType) {}

    CQZ_Content_S_Element_S_Variable* Clone() const override { return new CQZ_Content_S_Element_S_Variable(*this); }
    void FrameCreated(CQZ_VFrame* frame, CQZ_VFrameContext& context) override;
};
