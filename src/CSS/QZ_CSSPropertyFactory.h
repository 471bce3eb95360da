// The property factory: a declaration object made from a property name, and the registration of classes.
//
// Built-in declarations (default sheet, built-in definitions) are made from literal values by
// QZ_CreateCSSDeclaration; the named page sizes are CQZ_CSSPageSizeTable (10 buckets, which fix the order of its
// names).
#pragma once

#include <cstdint>
#include <type_traits>
#include <utility>

class CQZ_CSSProperty;
class CQZ_URL;
struct QZ_CSSPropertyRow;

// Makes a new, empty declaration of one class; URL-valued classes take the base URL.
using QZ_CSSPropertyMaker = CQZ_CSSProperty* (*)(const CQZ_URL& baseURL);

// Whether a class resolves url(...) values, and so takes the parser's base URL.
template <typename Class, typename = void>
struct QZ_TakesCSSBaseURL : std::false_type
{
};
template <typename Class>
struct QZ_TakesCSSBaseURL<Class, std::void_t<decltype(std::declval<Class&>().SetBaseURL(std::declval<const CQZ_URL&>()))>>
    : std::true_type
{
};

// The maker of every class.
template <typename Class>
CQZ_CSSProperty* QZ_MakeCSSProperty([[maybe_unused]] const CQZ_URL& baseURL)
{
    auto* property = new Class();
    if constexpr (QZ_TakesCSSBaseURL<Class>::value)
        property->SetBaseURL(baseURL);
    return property;
}

// A property class joins the factory here; registering an id again replaces its maker.
void QZ_RegisterCSSPropertyMaker(int32_t id, QZ_CSSPropertyMaker maker);

// Each class joins under the id of its row (TQZ_CSSPropertyKind).
template <typename... Classes>
void QZ_RegisterCSSPropertyClasses()
{
    (QZ_RegisterCSSPropertyMaker(Classes::kPropertyID, &QZ_MakeCSSProperty<Classes>), ...);
}

// The built classes register themselves from this one place, once, before the first look-up.
void QZ_RegisterBuiltCSSPropertyClasses();

// A declaration of the named property (ignoring case), or null for a name the table does not
// hold (or whose maker a test has taken away).
CQZ_CSSProperty* QZ_CreateCSSProperty(const wchar_t* name, const CQZ_URL& baseURL);
// The same for a row already found by name: a parser finds each name of a sheet once.
CQZ_CSSProperty* QZ_CreateCSSPropertyOfRow(const QZ_CSSPropertyRow& row, const CQZ_URL& baseURL);

// A declaration built from literal values, as the built-in sheet and definitions are: the values
// are separated by "|", and a value "name(a, b)" is a function value with its arguments.
CQZ_CSSProperty* QZ_CreateCSSDeclaration(const wchar_t* name, const wchar_t* values, const CQZ_URL& baseURL);
