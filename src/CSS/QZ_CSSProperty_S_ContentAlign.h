// The vertical alignment of content in blocks ("content-align") and table cells ("cell-content-align").
#pragma once

#include "QZ_CSSProperty.h"
#include "QZ_CSSPropertyKind.h"

// Holds the alignment as one code, refreshed from the declared values on demand, and offers it to
// the table record and to HTML tags through GetCode.
class CQZ_CSSProperty_S_ContentAlign : public TQZ_CSSPropertyKind<CQZ_CSSProperty_S_ContentAlign, QZ_CSS_PROPERTY_CONTENT_ALIGN>
{
public:
    using TQZ_CSSPropertyKind::TQZ_CSSPropertyKind;

    enum Code : int32_t
    {
        // Has to stay 0, the result of a keyword lookup that finds nothing.
        kNotGiven = 0,
        kBaseline = 1,
        kTop = 2,
        kBottom = 3,
        kCenter = 4,
    };

    void UpdateCache() override;
    void ApplyToTable(CQZ_CSSComputedTable& record) override;
    void SetHTMLAttributes(int32_t mode, CQZ_HTMLTag& tag) override;

    int32_t GetCode();

private:
    int32_t mCode = kNotGiven;
};

// Inherits the keywords, the cached code and the HTML attribute, and overrides ApplyToTable so
// that the code goes to the field for cells.
class CQZ_CSSProperty_S_CellContentAlign : public TQZ_CSSPropertyKind<CQZ_CSSProperty_S_CellContentAlign, QZ_CSS_PROPERTY_CELL_CONTENT_ALIGN, CQZ_CSSProperty_S_ContentAlign>
{
public:
    using TQZ_CSSPropertyKind::TQZ_CSSPropertyKind;

    void ApplyToTable(CQZ_CSSComputedTable& record) override;
};
