// Helpers of the property class tests: values written as CSS text, and declarations of them.
#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "CSSTestSupport.h"
#include "QZ_CSSPropertyTable.h"
#include "QZ_CSSProperty_S_Color.h"
#include "QZ_CSSValue.h"
#include "QZ_ICFWriter.h"
#include "QZ_Stream.h"
#include "TestSupport.h"

// A value from its CSS text; "name(a, b)" becomes a function value with its arguments.
inline CQZ_CSSValue* QZ_TestValue(const wchar_t* text)
{
    std::wstring source(text);
    size_t open = source.find(L'(');
    if (open == std::wstring::npos || source.back() != L')')
        return new CQZ_CSSValue(text);
    auto* value = new CQZ_CSSValue(source.substr(0, open).c_str());
    std::wstring arguments = source.substr(open + 1, source.size() - open - 2);
    size_t start = 0;
    while (start <= arguments.size()) {
        size_t comma = arguments.find(L',', start);
        std::wstring argument = arguments.substr(start, comma == std::wstring::npos ? std::wstring::npos : comma - start);
        size_t first = argument.find_first_not_of(L' ');
        value->AddArgumentText(first == std::wstring::npos ? L"" : argument.substr(first).c_str());
        if (comma == std::wstring::npos)
            break;
        start = comma + 1;
    }
    return value;
}

// The factory registers every class before its first look-up.
class CQZ_DecorationTest : public ::testing::Test
{
};

// A declaration made by the factory with the values written as CSS texts and the base URL given.
template <typename Property = CQZ_CSSProperty>
std::unique_ptr<Property> QZ_TestDecoration(const wchar_t* name, std::initializer_list<const wchar_t*> values,
                                            const CQZ_URL& baseURL = CQZ_URL())
{
    CQZ_CSSProperty* made = QZ_CreateCSSProperty(name, baseURL);
    for (const wchar_t* value : values)
        made->AddValue(QZ_TestValue(value));
    Property* typed = dynamic_cast<Property*>(made);
    if (!typed)
        delete made;
    return std::unique_ptr<Property>(typed);
}

// A colour as "#rrggbb", empty for none.
inline CQZ_String QZ_TestColorText(const CQZ_Color* color)
{
    CQZ_String text;
    if (color)
        QZ_FormatColorLower(text, *color);
    return text;
}

// A declaration's validation: its result and every message, exactly.
struct QZ_TestValidationCase
{
    const wchar_t* mName;
    std::initializer_list<const wchar_t*> mValues;
    bool mNotes;
    bool mValid;
    const wchar_t* mText;
};

inline void QZ_ExpectValidation(const QZ_TestValidationCase& testCase)
{
    auto property = QZ_TestDecoration(testCase.mName, testCase.mValues);
    SCOPED_TRACE(QZ_TestNarrow(testCase.mName) + ": " + QZ_TestNarrow(testCase.mText));
    CQZ_TestMessages messages(testCase.mNotes);
    EXPECT_EQ(testCase.mValid, property->Validate(messages.Get()));
    EXPECT_EQ(CQZ_String(testCase.mText), messages.GetText());
}

// What an icf writer wrote, with the record marks made readable: "<" opens a record (ESC GS),
// "|" ends a field (US) and ">" ends the record (RS).
template <typename Write>
CQZ_String QZ_TestICFText(Write write)
{
    CQZ_Stream stream;
    stream.OpenMemory();
    {
        CQZ_ICFWriter writer(stream);
        write(writer);
    }
    stream.SetEightBitInput(true);
    CQZ_String raw;
    stream.ReadAll(raw);
    CQZ_String text;
    for (int32_t i = 0; i < raw.GetLength(); ++i) {
        wchar_t c = raw[i];
        if (c == 27)
            continue;
        text += c == 29 ? L'<' : c == 31 ? L'|' : c == 30 ? L'>' : c;
    }
    return text;
}
