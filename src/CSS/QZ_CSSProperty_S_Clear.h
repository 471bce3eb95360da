// CQZ_CSSProperty_S_Clear ("clear"), with the program's placement extensions.
#pragma once

#include "QZ_CSSProperty.h"
#include "QZ_CSSValueRecords.h"

class CQZ_CSSProperty_S_Clear : public CQZ_CSSProperty
{
public:
    CQZ_CSSProperty_S_Clear() = default;
    explicit CQZ_CSSProperty_S_Clear(const wchar_t* text) : CQZ_CSSProperty(text) {}
    CQZ_CSSProperty_S_Clear(const CQZ_CSSProperty_S_Clear& other) = default;

    CQZ_CSSProperty* Clone() const override { return new CQZ_CSSProperty_S_Clear(*this); }
    int32_t GetID() const override { return QZ_CSS_PROPERTY_CLEAR; }
    bool IsInherited() const override { return false; }
    bool IsFrameProperty() const override { return true; }
    const wchar_t* GetName() const override { return L"clear"; }
    bool Validate(CQZ_ParserMessages& messages) override;
    void UpdateCache() override;
    bool IsInBoxGroup() const override { return true; }
    void ApplyToBox(CQZ_CSSComputedBox& record) override;
    void SetHTMLAttributes(int32_t mode, CQZ_HTMLTag& tag) override;

    const CQZ_CSSClearValue& GetClearValue();

private:
    CQZ_CSSClearValue mClear;
};
