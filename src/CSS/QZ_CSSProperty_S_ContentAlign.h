// The vertical alignment of content in blocks ("content-align") and table cells ("cell-content-align").
#pragma once

#include "QZ_CSSProperty.h"

class CQZ_CSSProperty_S_ContentAlign : public CQZ_CSSProperty
{
public:
    enum Code : int32_t
    {
        kNotGiven = 0,
        kBaseline = 1,
        kTop = 2,
        kBottom = 3,
        kCenter = 4,
    };

    CQZ_CSSProperty_S_ContentAlign() = default;
    explicit CQZ_CSSProperty_S_ContentAlign(const wchar_t* text) : CQZ_CSSProperty(text) {}
    CQZ_CSSProperty_S_ContentAlign(const CQZ_CSSProperty_S_ContentAlign& other) = default;

    CQZ_CSSProperty* Clone() const override { return new CQZ_CSSProperty_S_ContentAlign(*this); }
    int32_t GetID() const override { return QZ_CSS_PROPERTY_CONTENT_ALIGN; }
    bool IsExtension() const override { return true; }
    bool IsInherited() const override { return false; }
    bool IsFrameProperty() const override { return true; }
    const wchar_t* GetName() const override { return L"content-align"; }
    void UpdateCache() override;
    bool IsInTableGroup() const override { return true; }
    void ApplyToTable(CQZ_CSSComputedTable& record) override;
    void SetHTMLAttributes(int32_t mode, CQZ_HTMLTag& tag) override;

    int32_t GetCode();

private:
    int32_t mCode = kNotGiven;
};

class CQZ_CSSProperty_S_CellContentAlign : public CQZ_CSSProperty_S_ContentAlign
{
public:
    CQZ_CSSProperty_S_CellContentAlign() = default;
    explicit CQZ_CSSProperty_S_CellContentAlign(const wchar_t* text) : CQZ_CSSProperty_S_ContentAlign(text) {}
    CQZ_CSSProperty_S_CellContentAlign(const CQZ_CSSProperty_S_CellContentAlign& other) = default;

    CQZ_CSSProperty* Clone() const override { return new CQZ_CSSProperty_S_CellContentAlign(*this); }
    int32_t GetID() const override { return QZ_CSS_PROPERTY_CELL_CONTENT_ALIGN; }
    bool IsInherited() const override { return true; }
    bool IsInheritedByCells() const override { return true; }
    const wchar_t* GetName() const override { return L"cell-content-align"; }
    void ApplyToTable(CQZ_CSSComputedTable& record) override;
};
