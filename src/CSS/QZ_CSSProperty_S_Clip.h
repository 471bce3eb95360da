// CQZ_CSSProperty_S_Clip ("clip"): "auto" or rect(top, right, bottom, left).
#pragma once

#include "QZ_CSSProperty.h"
#include "QZ_CSSValueRecords.h"

class CQZ_CSSProperty_S_Clip : public CQZ_CSSProperty
{
public:
    CQZ_CSSProperty_S_Clip() = default;
    explicit CQZ_CSSProperty_S_Clip(const wchar_t* text) : CQZ_CSSProperty(text) {}
    CQZ_CSSProperty_S_Clip(const CQZ_CSSProperty_S_Clip& other) = default;

    CQZ_CSSProperty* Clone() const override { return new CQZ_CSSProperty_S_Clip(*this); }
    int32_t GetID() const override { return QZ_CSS_PROPERTY_CLIP; }
    bool IsInherited() const override { return false; }
    bool IsFrameProperty() const override { return true; }
    const wchar_t* GetName() const override { return L"clip"; }
    void UpdateCache() override;
    bool IsInLayoutGroup() const override { return true; }
    void ApplyToLayout(CQZ_CSSComputedLayout& record) override;

private:
    void ReadRect(const CQZ_CSSValue& rect);

    CQZ_CSSClipValue mClip;
};
