// CQZ_CSSProperty_S_Clip ("clip"): "auto" or rect(top, right, bottom, left).
#pragma once

#include "QZ_CSSProperty.h"
#include "QZ_CSSPropertyKind.h"
#include "QZ_CSSValueRecords.h"

// Keeps the clip rectangle as a cache of the declared values; ApplyToLayout refreshes it through
// UpdateCache, which hands each rect() value to ReadRect.
class CQZ_CSSProperty_S_Clip : public TQZ_CSSPropertyKind<CQZ_CSSProperty_S_Clip, QZ_CSS_PROPERTY_CLIP>
{
public:
    using TQZ_CSSPropertyKind::TQZ_CSSPropertyKind;

    void UpdateCache() override;
    void ApplyToLayout(CQZ_CSSComputedLayout& record) override;

private:
    void ReadRect(const CQZ_CSSValue& rect);

    CQZ_CSSClipValue mClip;
};
