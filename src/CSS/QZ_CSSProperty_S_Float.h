// CQZ_CSSProperty_S_Float ("float"): side, reference area, extent, wrap and flow of a floating box.
#pragma once

#include "QZ_CSSKeywordCodeProperty.h"
#include "QZ_CSSPropertyKind.h"
#include "QZ_CSSValueRecords.h"

// Each keyword sets its part of the float value; a length sets nothing.
struct QZ_CSSFloatKeywords
{
    using Value = CQZ_CSSFloatValue;
    struct Pass
    {
    };

    static void Apply(CQZ_CSSFloatValue& value, const CQZ_CSSValue& declared, Pass& pass);
    static bool IsNone(const CQZ_CSSFloatValue&) { return false; }
};

class CQZ_CSSProperty_S_Float
    : public TQZ_CSSPropertyKind<CQZ_CSSProperty_S_Float, QZ_CSS_PROPERTY_FLOAT, TQZ_CSSKeywordCodeProperty<QZ_CSSFloatKeywords>>
{
public:
    using TQZ_CSSPropertyKind::TQZ_CSSPropertyKind;

    bool Validate(CQZ_ParserMessages& messages) override;
    void ApplyToBox(CQZ_CSSComputedBox& record) override;
    void SetHTMLAttributes(int32_t mode, CQZ_HTMLTag& tag) override;

    // The keyword's code, 1 to 20; 0 for an empty text and any other text.
    static int32_t ParseKeyword(const CQZ_String& text);
};
