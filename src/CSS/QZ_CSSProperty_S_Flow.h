// CQZ_CSSProperty_S_Flow ("flow"): the page flow an element belongs to.
#pragma once

#include "QZ_CSSProperty.h"
#include "QZ_CSSPropertyKind.h"

class CQZ_CSSProperty_S_Flow : public TQZ_CSSPropertyKind<CQZ_CSSProperty_S_Flow, QZ_CSS_PROPERTY_FLOW>
{
public:
    using TQZ_CSSPropertyKind::TQZ_CSSPropertyKind;
    CQZ_CSSProperty_S_Flow() = default;
    CQZ_CSSProperty_S_Flow(const CQZ_CSSProperty_S_Flow& other) : TQZ_CSSPropertyKind(other) {}

    void ApplyToLayout(CQZ_CSSComputedLayout& record) override;

    // "body" 1, "header" 2, "footer" 3, else 0.
    static int32_t ParseKeyword(const CQZ_String& text);

private:
    int32_t mCode = 0;
};
