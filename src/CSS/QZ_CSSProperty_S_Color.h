// CQZ_CSSProperty_S_Color ("color") and the colour value helpers every colour-valued property uses.
#pragma once

#include <cstdint>

#include "QZ_CSSProperty.h"
#include "QZ_CSSPropertyKind.h"

class CQZ_Color;
class CQZ_CSSValue;
class CQZ_DocumentContext;
class CQZ_HTMLTag;
class CQZ_String;

// What a value looks like as a colour. The characters after "#" are not examined.
enum QZ_CSSColorKind : int32_t
{
    QZ_CSS_COLOR_NONE = 0,
    QZ_CSS_COLOR_NAMED = 1,
    QZ_CSS_COLOR_SHORT_HEX = 3,
    QZ_CSS_COLOR_LONG_HEX = 4,
    QZ_CSS_COLOR_RGB = 5,
};

bool QZ_IsNamedColor(const wchar_t* text);
QZ_CSSColorKind QZ_GetColorKind(const CQZ_CSSValue& value);
// A new colour owned by the caller, or null when the value is no colour.
CQZ_Color* QZ_ParseColorValue(const CQZ_CSSValue& value);
// A colour typed as CSS text ("light blue", "#f80", "rgb(1, 2, 3)"), read through the CSS parser so
// it means what it would in a sheet. Messages go to the owner's delegate only when report is true.
bool QZ_ParseCSSColor(const wchar_t* text, CQZ_Color& out, CQZ_DocumentContext* owner, bool report);
// "#rrggbb" in lower case, each channel × 255 truncated.
void QZ_FormatColorLower(CQZ_String& out, const CQZ_Color& color);
// "#RRGGBB" in upper case: the form of colours in HTML attributes.
void QZ_FormatColorUpper(CQZ_String& out, const CQZ_Color& color);
// One value that is a colour: the check of "color" and the border colours.
bool QZ_ValidateColorValues(CQZ_CSSProperty& property, CQZ_ParserMessages& messages);

class CQZ_CSSProperty_S_Color : public TQZ_CSSPropertyKind<CQZ_CSSProperty_S_Color, QZ_CSS_PROPERTY_COLOR>
{
public:
    using TQZ_CSSPropertyKind::TQZ_CSSPropertyKind;
    CQZ_CSSProperty_S_Color() = default;
    explicit CQZ_CSSProperty_S_Color(const wchar_t* text);
    // The copy parses its values again rather than sharing the cached colour.
    CQZ_CSSProperty_S_Color(const CQZ_CSSProperty_S_Color& other);
    ~CQZ_CSSProperty_S_Color() override;
    CQZ_CSSProperty_S_Color& operator=(const CQZ_CSSProperty_S_Color&) = delete;

    bool Validate(CQZ_ParserMessages& messages) override;
    bool IsNoneValue() override;
    void UpdateCache() override;
    void ApplyToColor(CQZ_CSSComputedColor& record) override;
    void ExportICFBegin(CQZ_ICFWriter& writer) override;
    void ExportICFEnd(CQZ_ICFWriter& writer) override;
    void Export(int32_t ignored, CQZ_ExportContext& context) override;

    // Sets the attribute to "#RRGGBB" when a colour is cached; an empty name sets nothing.
    void SetColorAttribute(CQZ_HTMLTag& tag, const wchar_t* attributeName);
    const CQZ_Color* GetColor();

private:
    const CQZ_CSSValue* FindRGBValue() const;

    CQZ_Color* moColor = nullptr;
};
