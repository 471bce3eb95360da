// CQZ_CSSProperty_S_Columns ("columns"): a column count or width, then an optional gap.
#pragma once

#include "QZ_CSSProperty.h"
#include "QZ_CSSValueRecords.h"

class CQZ_CSSProperty_S_Columns : public CQZ_CSSProperty
{
public:
    CQZ_CSSProperty_S_Columns() = default;
    explicit CQZ_CSSProperty_S_Columns(const wchar_t* text) : CQZ_CSSProperty(text) {}
    CQZ_CSSProperty_S_Columns(const CQZ_CSSProperty_S_Columns& other) = default;

    CQZ_CSSProperty* Clone() const override { return new CQZ_CSSProperty_S_Columns(*this); }
    int32_t GetID() const override { return QZ_CSS_PROPERTY_COLUMNS; }
    bool IsPageFlowProperty() const override { return true; }
    bool IsInherited() const override { return false; }
    bool IsFrameProperty() const override { return true; }
    bool IsKeptOnSplit() const override { return false; }
    const wchar_t* GetName() const override { return L"columns"; }
    bool Validate(CQZ_ParserMessages& messages) override;
    bool IsInLayoutGroup() const override { return true; }
    // Rebuilds the columns value from the values each time.
    void ApplyToLayout(CQZ_CSSComputedLayout& record) override;

private:
    CQZ_CSSColumnsValue mColumns;
};
