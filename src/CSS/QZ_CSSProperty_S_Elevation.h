// CQZ_CSSProperty_S_Elevation ("elevation"): read and written back, computed into nothing.
#pragma once

#include "QZ_CSSProperty.h"
#include "QZ_CSSPropertyKind.h"

class CQZ_CSSProperty_S_Elevation : public TQZ_CSSPropertyKind<CQZ_CSSProperty_S_Elevation, QZ_CSS_PROPERTY_ELEVATION>
{
public:
    using TQZ_CSSPropertyKind::TQZ_CSSPropertyKind;
    CQZ_CSSProperty_S_Elevation() = default;
    CQZ_CSSProperty_S_Elevation(const CQZ_CSSProperty_S_Elevation& other) : TQZ_CSSPropertyKind(other) {}

    // Refreshes the number and unit; the box record is left as it is.
    void ApplyToBox(CQZ_CSSComputedBox& record) override;

    float GetNumber() const { return mNumber; }
    int32_t GetUnit() const { return mUnit; }

private:
    float mNumber = 0.0f;
    int32_t mUnit = 0;
};
