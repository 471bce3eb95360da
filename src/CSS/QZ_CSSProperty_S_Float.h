// CQZ_CSSProperty_S_Float ("float"): side, reference area, extent, wrap and flow of a floating box.
#pragma once

#include "QZ_CSSProperty.h"
#include "QZ_CSSPropertyKind.h"
#include "QZ_CSSValueRecords.h"

class CQZ_CSSProperty_S_Float : public TQZ_CSSPropertyKind<CQZ_CSSProperty_S_Float, QZ_CSS_PROPERTY_FLOAT>
{
public:
    using TQZ_CSSPropertyKind::TQZ_CSSPropertyKind;
    CQZ_CSSProperty_S_Float();
    explicit CQZ_CSSProperty_S_Float(const wchar_t* text);
    CQZ_CSSProperty_S_Float(const CQZ_CSSProperty_S_Float& other);

    bool Validate(CQZ_ParserMessages& messages) override;
    void UpdateCache() override;
    void ApplyToBox(CQZ_CSSComputedBox& record) override;
    void SetHTMLAttributes(int32_t mode, CQZ_HTMLTag& tag) override;

    // The keyword's code, 1 to 20; 0 for an empty text and any other text.
    static int32_t ParseKeyword(const CQZ_String& text);

    const CQZ_CSSFloatValue& GetFloatValue();

private:
    CQZ_CSSFloatValue mFloat;
};
