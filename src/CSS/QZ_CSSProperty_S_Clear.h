// CQZ_CSSProperty_S_Clear ("clear"), with the program's placement extensions.
#pragma once

#include "QZ_CSSKeywordCodeProperty.h"
#include "QZ_CSSPropertyKind.h"
#include "QZ_CSSValueRecords.h"

// Each keyword sets its part of the clear value; a length is the extra distance, and clears the left side
// when no side came before it.
struct QZ_CSSClearKeywords
{
    using Value = CQZ_CSSClearValue;
    struct Pass
    {
        bool mSideGiven = false;
    };

    static void Apply(CQZ_CSSClearValue& value, const CQZ_CSSValue& declared, Pass& pass);
    static bool IsNone(const CQZ_CSSClearValue&) { return false; }
};

class CQZ_CSSProperty_S_Clear
    : public TQZ_CSSPropertyKind<CQZ_CSSProperty_S_Clear, QZ_CSS_PROPERTY_CLEAR, TQZ_CSSKeywordCodeProperty<QZ_CSSClearKeywords>>
{
public:
    using TQZ_CSSPropertyKind::TQZ_CSSPropertyKind;

    bool Validate(CQZ_ParserMessages& messages) override;
    void ApplyToBox(CQZ_CSSComputedBox& record) override;
    void SetHTMLAttributes(int32_t mode, CQZ_HTMLTag& tag) override;
};
