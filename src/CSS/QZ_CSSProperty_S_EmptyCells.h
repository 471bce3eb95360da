// CQZ_CSSProperty_S_EmptyCells ("empty-cells"): whether empty table cells get borders.
#pragma once

#include "QZ_CSSProperty.h"

class CQZ_CSSProperty_S_EmptyCells : public CQZ_CSSProperty
{
public:
    CQZ_CSSProperty_S_EmptyCells() = default;
    explicit CQZ_CSSProperty_S_EmptyCells(const wchar_t* text) : CQZ_CSSProperty(text) {}
    CQZ_CSSProperty_S_EmptyCells(const CQZ_CSSProperty_S_EmptyCells& other) : CQZ_CSSProperty(other) {}

    CQZ_CSSProperty* Clone() const override { return new CQZ_CSSProperty_S_EmptyCells(*this); }
    int32_t GetID() const override { return QZ_CSS_PROPERTY_EMPTY_CELLS; }
    bool IsInherited() const override { return false; }
    const wchar_t* GetName() const override { return L"empty-cells"; }
    void UpdateCache() override;
    bool IsInTableGroup() const override { return true; }
    void ApplyToTable(CQZ_CSSComputedTable& record) override;

    // "borders" 1, "no-borders" 2, else 0.
    static int32_t ParseKeyword(const CQZ_String& text);

private:
    bool mBorders = false;
};
