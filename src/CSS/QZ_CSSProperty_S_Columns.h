// CQZ_CSSProperty_S_Columns ("columns"): a column count or width, then an optional gap.
#pragma once

#include "QZ_CSSProperty.h"
#include "QZ_CSSPropertyKind.h"
#include "QZ_CSSValueRecords.h"

class CQZ_CSSProperty_S_Columns : public TQZ_CSSPropertyKind<CQZ_CSSProperty_S_Columns, QZ_CSS_PROPERTY_COLUMNS>
{
public:
    using TQZ_CSSPropertyKind::TQZ_CSSPropertyKind;

    bool Validate(CQZ_ParserMessages& messages) override;
    // Rebuilds the columns value from the values each time.
    void ApplyToLayout(CQZ_CSSComputedLayout& record) override;

private:
    CQZ_CSSColumnsValue mColumns;
};
