// Helpers of the CSS parser tests: parsing text with collected messages, and sheets dumped as short text.
#pragma once

#include <string>

#include "QZ_CSSDefinition.h"
#include "QZ_CSSImport.h"
#include "QZ_CSSParser.h"
#include "QZ_CSSProperty.h"
#include "QZ_CSSRule.h"
#include "QZ_CSSSelector.h"
#include "QZ_CSSSimpleSelector.h"
#include "QZ_CSSStyleSheet.h"
#include "QZ_CSSValue.h"
#include "QZ_Stream.h"
#include "QZ_String.h"

// A value as "name(arg, arg)" or its text; "|" between the values shows where each one ends.
inline void QZ_TestAppendValue(CQZ_String& out, const CQZ_CSSValue& value)
{
    out += value.GetText();
    if (!value.HasArguments())
        return;
    out += L"(";
    for (int32_t i = 0; i < value.GetArgumentCount(); ++i) {
        if (i > 0)
            out += L", ";
        QZ_TestAppendValue(out, *value.GetArgument(i));
    }
    out += L")";
}

inline void QZ_TestAppendDeclarations(CQZ_String& out, const CQZ_CSSPropertyList& list)
{
    out += L"{";
    for (int32_t i = 0; i < list.GetSize(); ++i) {
        CQZ_CSSProperty* property = list.GetProperty(i);
        out += L" ";
        out += property->GetName();
        out += L":";
        for (int32_t v = 0; v < property->GetValueCount(); ++v) {
            out += v == 0 ? L" " : L"|";
            QZ_TestAppendValue(out, *property->GetValueAt(v));
        }
        if (property->IsImportant())
            out += L" !important";
        out += L";";
    }
    out += L" }";
}

// A step with its names in the case they were read.
inline void QZ_TestAppendSimpleSelector(CQZ_String& out, const CQZ_CSSSimpleSelector& simple)
{
    out += simple.GetElement();
    if (!simple.GetID().IsEmpty())
        (out += L"#") += simple.GetID();
    if (!simple.GetClass().IsEmpty())
        (out += L".") += simple.GetClass();
    if (!simple.GetPseudoClass().IsEmpty())
        (out += L":") += simple.GetPseudoClass();
}

inline CQZ_String QZ_TestDumpRule(const CQZ_CSSRule& rule)
{
    CQZ_String out;
    for (int32_t s = 0; s < rule.GetSelectors().GetSize(); ++s) {
        if (s > 0)
            out += L", ";
        const CQZ_CSSSelector& selector = *rule.GetSelectors().GetSelector(s);
        for (int32_t i = 0; i < selector.GetCount(); ++i) {
            if (i > 0)
                out += L" ";
            QZ_TestAppendSimpleSelector(out, *selector.GetAt(i));
        }
    }
    out += L" ";
    QZ_TestAppendDeclarations(out, rule.GetDeclarations());
    return out;
}

// Imports, definitions and rules of a sheet, one per line.
inline CQZ_String QZ_TestDumpSheet(CQZ_CSSStyleSheet& sheet)
{
    CQZ_String out;
    for (int32_t i = 0; i < sheet.GetImportCount(); ++i) {
        CQZ_CSSImport* import = sheet.GetImportAt(i);
        out += L"@import ";
        out += import->GetURL().GetText();
        if (import->IsSaveFile())
            out += L" save-file";
        CQZ_String method;
        import->GetSaveMethodText(method);
        if (import->GetSaveMethod() != 0) {
            out += L" ";
            out += method;
        }
        out += L"\n";
    }
    const int32_t kinds[] = {CQZ_CSSDefinition::kKindFrame, CQZ_CSSDefinition::kKindPage,
                             CQZ_CSSDefinition::kKindTemplate};
    for (int32_t kind : kinds)
        for (int32_t i = 0; i < sheet.GetDefinitions().GetCount(kind); ++i) {
            CQZ_CSSDefinition* definition = sheet.GetDefinitions().GetAt(kind, i);
            out += L"@";
            out += definition->GetKindName();
            out += L" \"";
            out += definition->GetName();
            out += L"\" ";
            QZ_TestAppendDeclarations(out, definition->GetDeclarations());
            out += L"\n";
        }
    for (int32_t i = 0; i < sheet.GetRuleCount(); ++i) {
        out += QZ_TestDumpRule(*sheet.GetRuleAt(i));
        out += L"\n";
    }
    return out;
}

// A parser whose messages are collected in a memory stream; heading conversion off unless asked.
class CQZ_TestCSSParser
{
public:
    CQZ_TestCSSParser()
    {
        mMessages.OpenMemory();
        mParser.SetMessageStream(&mMessages);
        mParser.SetOption(CQZ_CSSParser::kHeadingConversion, false);
    }

    // A sheet's text reaches the parser as UTF-16 units (inline style text) or as the 8-bit units
    // of a file, whose tokens the scanner reads where they lie.
    enum class Reading
    {
        kWide,
        kEightBit,
    };
    static constexpr Reading kReadings[] = {Reading::kWide, Reading::kEightBit};

    CQZ_CSSParser& Get() { return mParser; }
    // An 8-bit reading takes each unit of the text (all below 256) as one byte.
    bool ParseSheet(const wchar_t* text, CQZ_CSSStyleSheet& sheet, Reading reading = Reading::kWide)
    {
        CQZ_Stream input;
        std::string bytes;
        if (reading == Reading::kWide) {
            input.OpenText(text);
        } else {
            for (const wchar_t* unit = text; *unit; ++unit)
                bytes += static_cast<char>(*unit);
            input.OpenBuffer(bytes.data(), static_cast<int32_t>(bytes.size()));
            input.SetEightBitInput(true);
        }
        return mParser.ParseStyleSheet(input, &sheet);
    }
    CQZ_String GetMessages()
    {
        CQZ_String text;
        mMessages.ReadAll(text);
        return text;
    }

private:
    CQZ_Stream mMessages;
    CQZ_CSSParser mParser;
};
