// The property factory: a declaration object made from a property name, and the registration of classes.
//
// Built-in declarations (default sheet, built-in definitions) are made from literal values by
// QZ_CreateCSSDeclaration; the named page sizes are CQZ_CSSPageSizeTable (10 buckets, which fix the order of its
// names).
#pragma once

#include <cstdint>

class CQZ_CSSProperty;
class CQZ_URL;

// Makes a new, empty declaration of one class; URL-valued classes take the base URL.
using QZ_CSSPropertyMaker = CQZ_CSSProperty* (*)(const CQZ_URL& baseURL);

// The maker of a class that needs no base URL.
template <typename Class>
CQZ_CSSProperty* QZ_MakeCSSProperty(const CQZ_URL&)
{
    return new Class();
}

// A property class joins the factory here; registering an id again replaces its maker.
void QZ_RegisterCSSPropertyMaker(int32_t id, QZ_CSSPropertyMaker maker);

// The built classes register themselves from this one place, once, before the first look-up.
void QZ_RegisterBuiltCSSPropertyClasses();

// A declaration of the named property (ignoring case), or null for a name the table does not
// hold (or whose maker a test has taken away).
CQZ_CSSProperty* QZ_CreateCSSProperty(const wchar_t* name, const CQZ_URL& baseURL);

// A declaration built from literal values, as the built-in sheet and definitions are: the values
// are separated by "|", and a value "name(a, b)" is a function value with its arguments.
CQZ_CSSProperty* QZ_CreateCSSDeclaration(const wchar_t* name, const wchar_t* values, const CQZ_URL& baseURL);
