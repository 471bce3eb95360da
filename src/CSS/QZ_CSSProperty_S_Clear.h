// CQZ_CSSProperty_S_Clear ("clear"), with the program's placement extensions.
#pragma once

#include "QZ_CSSProperty.h"
#include "QZ_CSSPropertyKind.h"
#include "QZ_CSSValueRecords.h"

class CQZ_CSSProperty_S_Clear : public TQZ_CSSPropertyKind<CQZ_CSSProperty_S_Clear, QZ_CSS_PROPERTY_CLEAR>
{
public:
    using TQZ_CSSPropertyKind::TQZ_CSSPropertyKind;

    bool Validate(CQZ_ParserMessages& messages) override;
    void UpdateCache() override;
    void ApplyToBox(CQZ_CSSComputedBox& record) override;
    void SetHTMLAttributes(int32_t mode, CQZ_HTMLTag& tag) override;

    const CQZ_CSSClearValue& GetClearValue();

private:
    CQZ_CSSClearValue mClear;
};
