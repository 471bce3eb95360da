// CQZ_CSSProperty_S_Placeholder: stands for a property class not built yet, with the facts of its table row.
#pragma once

#include "QZ_CSSProperty.h"
#include "QZ_URL.h"

struct QZ_CSSPropertyRow;

// Keeps its values and writes them back; validates true, caches and computes nothing.
class CQZ_CSSProperty_S_Placeholder : public CQZ_CSSProperty
{
public:
    explicit CQZ_CSSProperty_S_Placeholder(const QZ_CSSPropertyRow& row);
    CQZ_CSSProperty_S_Placeholder(const CQZ_CSSProperty_S_Placeholder& other) = default;

    CQZ_CSSProperty_S_Placeholder* Clone() const override;
    int32_t GetID() const override;
    bool IsRuleAttribute() const override;
    bool IsExtension() const override;
    bool IsPageFlowProperty() const override;
    bool IsInherited() const override;
    bool IsFrameProperty() const override;
    bool IsInheritedByCells() const override;
    bool IsInheritedByInline() const override;
    bool IsInheritedFromColumn() const override;
    bool IsKeptOnSplit() const override;
    bool IsApplicable() const override;
    bool AffectsLayout() const override;
    const wchar_t* GetName() const override;
    bool IsInColorGroup() const override;
    bool IsInBoxGroup() const override;
    bool IsInTableGroup() const override;
    bool IsInTextGroup() const override;
    bool IsInLayoutGroup() const override;
    int32_t GetICFPass() const override;

    const QZ_CSSPropertyRow& GetRow() const { return *mRow; }
    // The base URL of the URL-valued names, which the factory sets.
    CQZ_URL& GetBaseURL() { return mBaseURL; }

private:
    const QZ_CSSPropertyRow* mRow;
    CQZ_URL mBaseURL;
};
