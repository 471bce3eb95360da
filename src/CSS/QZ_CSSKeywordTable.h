// Keyword tables of the property classes: a keyword and the code it stands for.
#pragma once

#include <cstddef>
#include <cstdint>

#include "QZ_String.h"

struct QZ_CSSKeyword
{
    const wchar_t* mKeyword;
    int32_t mCode;
};

// The code of the first row whose keyword equals the text ignoring case, else `missing`.
template <size_t N>
int32_t QZ_LookupCSSKeyword(const QZ_CSSKeyword (&table)[N], const CQZ_String& text, int32_t missing = 0)
{
    if (text.IsEmpty())
        return missing;
    for (const QZ_CSSKeyword& row : table) {
        if (text.EqualNoCase(row.mKeyword))
            return row.mCode;
    }
    return missing;
}

// The first keyword of a code, or null.
template <size_t N>
const wchar_t* QZ_FindCSSKeywordText(const QZ_CSSKeyword (&table)[N], int32_t code)
{
    for (const QZ_CSSKeyword& row : table) {
        if (row.mCode == code)
            return row.mKeyword;
    }
    return nullptr;
}
