// Declarations made from text and computed values read back, for the content style tests.
#pragma once

#include "QZ_CSSComputedStyle.h"
#include "QZ_CSSProperty.h"
#include "QZ_CSSPropertyFactory.h"
#include "QZ_CSSValue.h"
#include "QZ_URL.h"

inline CQZ_CSSProperty* QZ_TestDeclaration(const wchar_t* name, const wchar_t* value, bool important = false)
{
    CQZ_CSSProperty* property = QZ_CreateCSSProperty(name, CQZ_URL());
    property->AddValueText(value);
    property->SetImportant(important);
    return property;
}

// The first value of the last declaration of the name in the computed style; empty without one.
inline CQZ_String QZ_TestValueOf(const CQZ_CSSComputedStyle& style, const wchar_t* name)
{
    const CQZ_CSSPropertyList& list = style.GetProperties();
    for (int32_t i = list.GetSize() - 1; i >= 0; --i) {
        CQZ_CSSProperty* property = list.GetProperty(i);
        if (CQZ_String(property->GetName()).EqualNoCase(name) && property->GetValueCount() > 0)
            return property->GetValueAt(0)->GetText();
    }
    return CQZ_String();
}
