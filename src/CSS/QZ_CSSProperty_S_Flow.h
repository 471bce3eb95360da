// CQZ_CSSProperty_S_Flow ("flow"): the page flow an element belongs to.
#pragma once

#include "QZ_CSSProperty.h"

class CQZ_CSSProperty_S_Flow : public CQZ_CSSProperty
{
public:
    CQZ_CSSProperty_S_Flow() = default;
    explicit CQZ_CSSProperty_S_Flow(const wchar_t* text) : CQZ_CSSProperty(text) {}
    CQZ_CSSProperty_S_Flow(const CQZ_CSSProperty_S_Flow& other) : CQZ_CSSProperty(other) {}

    CQZ_CSSProperty* Clone() const override { return new CQZ_CSSProperty_S_Flow(*this); }
    int32_t GetID() const override { return QZ_CSS_PROPERTY_FLOW; }
    bool IsPageFlowProperty() const override { return true; }
    bool IsInherited() const override { return false; }
    bool IsFrameProperty() const override { return true; }
    bool IsKeptOnSplit() const override { return false; }
    const wchar_t* GetName() const override { return L"flow"; }
    bool IsInLayoutGroup() const override { return true; }
    void ApplyToLayout(CQZ_CSSComputedLayout& record) override;

    // "body" 1, "header" 2, "footer" 3, else 0.
    static int32_t ParseKeyword(const CQZ_String& text);

private:
    int32_t mCode = 0;
};
