// CQZ_CSSProperty_S_Display ("display"): block, inline, list item or none.
#pragma once

#include "QZ_CSSProperty.h"

class CQZ_CSSValue;

class CQZ_CSSProperty_S_Display : public CQZ_CSSProperty
{
public:
    CQZ_CSSProperty_S_Display() = default;
    explicit CQZ_CSSProperty_S_Display(const wchar_t* text) : CQZ_CSSProperty(text) {}
    CQZ_CSSProperty_S_Display(const CQZ_CSSProperty_S_Display& other) : CQZ_CSSProperty(other) {}

    CQZ_CSSProperty* Clone() const override { return new CQZ_CSSProperty_S_Display(*this); }
    int32_t GetID() const override { return QZ_CSS_PROPERTY_DISPLAY; }
    bool IsInherited() const override { return false; }
    const wchar_t* GetName() const override { return L"display"; }
    bool IsInBoxGroup() const override { return true; }
    // Refreshes the code when the values changed: the last recognised keyword wins.
    void ApplyToBox(CQZ_CSSComputedBox& record) override;

    // "block" 1, "inline" 2, "list-item" 3, "none" 4, else 0.
    static int32_t ParseKeyword(const CQZ_String& text);

private:
    int32_t mCode = 0;
};

// The code of the last value that `parse` recognises (code above 0), else 0.
int32_t QZ_LastRecognisedCode(const CQZ_CSSProperty& property, int32_t (*parse)(const CQZ_String& text));
