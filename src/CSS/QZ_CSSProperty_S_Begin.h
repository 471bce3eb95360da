// CQZ_CSSProperty_S_Begin ("begin"): where a page-flow element starts, and on which named page.
#pragma once

#include "QZ_CSSProperty.h"
#include "QZ_String.h"

class CQZ_CSSProperty_S_Begin : public CQZ_CSSProperty
{
public:
    enum Kind : int32_t
    {
        kAnywhere = 0,
        kPage = 1,
        kFrame = 2,
        kLeftPage = 3,
        kRightPage = 4,
    };

    CQZ_CSSProperty_S_Begin() = default;
    explicit CQZ_CSSProperty_S_Begin(const wchar_t* text) : CQZ_CSSProperty(text) {}
    CQZ_CSSProperty_S_Begin(const CQZ_CSSProperty_S_Begin& other) = default;

    CQZ_CSSProperty* Clone() const override { return new CQZ_CSSProperty_S_Begin(*this); }
    int32_t GetID() const override { return QZ_CSS_PROPERTY_BEGIN; }
    bool IsExtension() const override { return true; }
    bool IsPageFlowProperty() const override { return true; }
    bool IsInherited() const override { return false; }
    bool IsKeptOnSplit() const override { return false; }
    const wchar_t* GetName() const override { return L"begin"; }
    bool IsNoneValue() override;
    void UpdateCache() override;
    bool IsInLayoutGroup() const override { return true; }
    void ApplyToLayout(CQZ_CSSComputedLayout& record) override;

private:
    int32_t mKind = kAnywhere;
    CQZ_String mPageName;
};
