// QZ_BenchStyle: a declaration read as CSS text and added to an element's own style, for the benches that build documents.
#pragma once

#include "QZ_CSSParser.h"
#include "QZ_CSSProperty.h"
#include "QZ_CSSPropertyFactory.h"
#include "QZ_Content.h"
#include "QZ_URL.h"

inline void QZ_BenchStyle(CQZ_Content& element, const wchar_t* name, const wchar_t* value)
{
    CQZ_CSSParser parser;
    CQZ_CSSProperty* property = QZ_CreateCSSProperty(name, CQZ_URL());
    parser.ParsePropertyValue(value, *property);
    element.GetElementStyle().AddProperty(property);
    element.InvalidateStyle();
}
