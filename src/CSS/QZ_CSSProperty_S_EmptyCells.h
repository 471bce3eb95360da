// CQZ_CSSProperty_S_EmptyCells ("empty-cells"): whether empty table cells get borders.
#pragma once

#include "QZ_CSSProperty.h"
#include "QZ_CSSPropertyKind.h"

// Caches whether borders were asked for, and passes the answer to the table record on request.
class CQZ_CSSProperty_S_EmptyCells : public TQZ_CSSPropertyKind<CQZ_CSSProperty_S_EmptyCells, QZ_CSS_PROPERTY_EMPTY_CELLS>
{
public:
    using TQZ_CSSPropertyKind::TQZ_CSSPropertyKind;
    CQZ_CSSProperty_S_EmptyCells() = default;
    // mBorders is not copied: it starts as false and is worked out from the values by UpdateCache.
    CQZ_CSSProperty_S_EmptyCells(const CQZ_CSSProperty_S_EmptyCells& other) : TQZ_CSSPropertyKind(other) {}

    void UpdateCache() override;
    void ApplyToTable(CQZ_CSSComputedTable& record) override;

    // "borders" 1, "no-borders" 2, else 0.
    static int32_t ParseKeyword(const CQZ_String& text);

private:
    // Current only after UpdateCache, which ApplyToTable calls first.
    bool mBorders = false;
};
