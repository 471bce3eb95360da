// The "elevation" property: the last number or length counts, a keyword means none.
#include "QZ_CSSProperty_S_Elevation.h"

#include "QZ_CSSValue.h"

void CQZ_CSSProperty_S_Elevation::ApplyToBox(CQZ_CSSComputedBox&)
{
    if (!HaveValuesChanged())
        return;
    ClearCacheMarks();
    mNumber = 0.0f;
    mUnit = 0;
    for (int32_t i = 0; i < GetValueCount(); ++i) {
        const CQZ_CSSValue& value = *GetValueAt(i);
        if (value.GetText().IsEmpty())
            continue;
        bool keyword = value.GetType() == QZ_CSS_VALUE_IDENTIFIER;
        mNumber = keyword ? 0.0f : value.GetNumber();
        mUnit = keyword ? 0 : value.GetType();
    }
}
