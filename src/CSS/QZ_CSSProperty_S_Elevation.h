// CQZ_CSSProperty_S_Elevation ("elevation"): read and written back, computed into nothing.
#pragma once

#include "QZ_CSSProperty.h"

class CQZ_CSSProperty_S_Elevation : public CQZ_CSSProperty
{
public:
    CQZ_CSSProperty_S_Elevation() = default;
    explicit CQZ_CSSProperty_S_Elevation(const wchar_t* text) : CQZ_CSSProperty(text) {}
    CQZ_CSSProperty_S_Elevation(const CQZ_CSSProperty_S_Elevation& other) : CQZ_CSSProperty(other) {}

    CQZ_CSSProperty* Clone() const override { return new CQZ_CSSProperty_S_Elevation(*this); }
    int32_t GetID() const override { return QZ_CSS_PROPERTY_ELEVATION; }
    bool IsInherited() const override { return false; }
    const wchar_t* GetName() const override { return L"elevation"; }
    bool IsInBoxGroup() const override { return true; }
    // Refreshes the number and unit; the box record is left as it is.
    void ApplyToBox(CQZ_CSSComputedBox& record) override;

    float GetNumber() const { return mNumber; }
    int32_t GetUnit() const { return mUnit; }

private:
    float mNumber = 0.0f;
    int32_t mUnit = 0;
};
