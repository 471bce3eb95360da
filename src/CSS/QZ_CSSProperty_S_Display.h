// CQZ_CSSProperty_S_Display ("display"): block, inline, list item or none.
#pragma once

#include "QZ_CSSProperty.h"
#include "QZ_CSSPropertyKind.h"

class CQZ_CSSValue;

class CQZ_CSSProperty_S_Display : public TQZ_CSSPropertyKind<CQZ_CSSProperty_S_Display, QZ_CSS_PROPERTY_DISPLAY>
{
public:
    using TQZ_CSSPropertyKind::TQZ_CSSPropertyKind;
    CQZ_CSSProperty_S_Display() = default;
    CQZ_CSSProperty_S_Display(const CQZ_CSSProperty_S_Display& other) : TQZ_CSSPropertyKind(other) {}

    // Refreshes the code when the values changed: the last recognised keyword wins.
    void ApplyToBox(CQZ_CSSComputedBox& record) override;

    // "block" 1, "inline" 2, "list-item" 3, "none" 4, else 0.
    static int32_t ParseKeyword(const CQZ_String& text);

private:
    int32_t mCode = 0;
};

// The code of the last value that `parse` recognises (code above 0), else 0.
int32_t QZ_LastRecognisedCode(const CQZ_CSSProperty& property, int32_t (*parse)(const CQZ_String& text));
