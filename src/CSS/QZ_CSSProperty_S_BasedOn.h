// The attributes of a style rule: "based-on", "caption" and "category".
#pragma once

#include "QZ_CSSProperty.h"
#include "QZ_String.h"

// Names the rule whose style this rule's style builds on.
class CQZ_CSSProperty_S_BasedOn : public CQZ_CSSProperty
{
public:
    CQZ_CSSProperty_S_BasedOn() = default;
    explicit CQZ_CSSProperty_S_BasedOn(const wchar_t* text) : CQZ_CSSProperty(text) {}
    CQZ_CSSProperty_S_BasedOn(const CQZ_CSSProperty_S_BasedOn& other) = default;

    CQZ_CSSProperty* Clone() const override { return new CQZ_CSSProperty_S_BasedOn(*this); }
    int32_t GetID() const override { return QZ_CSS_PROPERTY_BASED_ON; }
    bool IsRuleAttribute() const override { return true; }
    bool IsExtension() const override { return true; }
    bool IsInherited() const override { return false; }
    bool IsApplicable() const override { return false; }
    const wchar_t* GetName() const override { return L"based-on"; }
    void UpdateCache() override;

    // The base rule's name, or null when none is given.
    const wchar_t* GetBasedOn();

private:
    CQZ_String mBasedOn;
};

// Labels a rule in the style lists.
class CQZ_CSSProperty_S_Caption : public CQZ_CSSProperty
{
public:
    CQZ_CSSProperty_S_Caption() = default;
    explicit CQZ_CSSProperty_S_Caption(const wchar_t* text) : CQZ_CSSProperty(text) {}
    CQZ_CSSProperty_S_Caption(const CQZ_CSSProperty_S_Caption& other) = default;

    CQZ_CSSProperty* Clone() const override { return new CQZ_CSSProperty_S_Caption(*this); }
    int32_t GetID() const override { return QZ_CSS_PROPERTY_CAPTION; }
    bool IsRuleAttribute() const override { return true; }
    bool IsExtension() const override { return true; }
    bool IsInherited() const override { return false; }
    const wchar_t* GetName() const override { return L"caption"; }
    void UpdateCache() override;

    const CQZ_String& GetCaption();

private:
    CQZ_String mCaption;
};

// Files a rule under a category of the style lists.
class CQZ_CSSProperty_S_Category : public CQZ_CSSProperty
{
public:
    CQZ_CSSProperty_S_Category() = default;
    explicit CQZ_CSSProperty_S_Category(const wchar_t* text) : CQZ_CSSProperty(text) {}
    CQZ_CSSProperty_S_Category(const CQZ_CSSProperty_S_Category& other) = default;

    CQZ_CSSProperty* Clone() const override { return new CQZ_CSSProperty_S_Category(*this); }
    int32_t GetID() const override { return QZ_CSS_PROPERTY_CATEGORY; }
    bool IsRuleAttribute() const override { return true; }
    bool IsExtension() const override { return true; }
    bool IsInherited() const override { return false; }
    const wchar_t* GetName() const override { return L"category"; }
    void UpdateCache() override;

    const CQZ_String& GetCategory();

private:
    CQZ_String mCategory;
};

// The text of the last value, empty without values.
void QZ_GetLastValueText(const CQZ_CSSProperty& property, CQZ_String& out);
