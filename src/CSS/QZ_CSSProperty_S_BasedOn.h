// The attributes of a style rule: "based-on", "caption" and "category".
#pragma once

#include "QZ_CSSProperty.h"
#include "QZ_CSSPropertyKind.h"
#include "QZ_String.h"

// Names the rule whose style this rule's style builds on.
class CQZ_CSSProperty_S_BasedOn : public TQZ_CSSPropertyKind<CQZ_CSSProperty_S_BasedOn, QZ_CSS_PROPERTY_BASED_ON>
{
public:
    using TQZ_CSSPropertyKind::TQZ_CSSPropertyKind;

    void UpdateCache() override;

    // The base rule's name, or null when none is given.
    const wchar_t* GetBasedOn();

private:
    CQZ_String mBasedOn;
};

// Labels a rule in the style lists.
class CQZ_CSSProperty_S_Caption : public TQZ_CSSPropertyKind<CQZ_CSSProperty_S_Caption, QZ_CSS_PROPERTY_CAPTION>
{
public:
    using TQZ_CSSPropertyKind::TQZ_CSSPropertyKind;

    void UpdateCache() override;

    const CQZ_String& GetCaption();

private:
    CQZ_String mCaption;
};

// Files a rule under a category of the style lists.
class CQZ_CSSProperty_S_Category : public TQZ_CSSPropertyKind<CQZ_CSSProperty_S_Category, QZ_CSS_PROPERTY_CATEGORY>
{
public:
    using TQZ_CSSPropertyKind::TQZ_CSSPropertyKind;

    void UpdateCache() override;

    const CQZ_String& GetCategory();

private:
    CQZ_String mCategory;
};

// The text of the last value, empty without values.
void QZ_GetLastValueText(const CQZ_CSSProperty& property, CQZ_String& out);
