// CQZ_CSSProperty_S_Begin ("begin"): where a page-flow element starts, and on which named page.
#pragma once

#include "QZ_CSSProperty.h"
#include "QZ_CSSPropertyKind.h"
#include "QZ_String.h"

// Caches a start kind and a page name from the property's values and passes both to the layout
// record.
class CQZ_CSSProperty_S_Begin : public TQZ_CSSPropertyKind<CQZ_CSSProperty_S_Begin, QZ_CSS_PROPERTY_BEGIN>
{
public:
    using TQZ_CSSPropertyKind::TQZ_CSSPropertyKind;

    enum Kind : int32_t
    {
        // Zero doubles as the initial kind and the none value.
        kAnywhere = 0,
        kPage = 1,
        kFrame = 2,
        kLeftPage = 3,
        kRightPage = 4,
    };

    bool IsNoneValue() override;
    void UpdateCache() override;
    void ApplyToLayout(CQZ_CSSComputedLayout& record) override;

private:
    int32_t mKind = kAnywhere;
    // Stays empty unless a function form names a page.
    CQZ_String mPageName;
};
