// Helpers of the rule and style-sheet tests: selectors, rules and sheets written in short text.
#pragma once

#include <initializer_list>

#include "CSSTestSupport.h"
#include "QZ_CSSRule.h"
#include "QZ_CSSSelector.h"
#include "QZ_CSSStyleSheet.h"
#include "QZ_CSSValue.h"
#include "QZ_String.h"

struct CQZ_TestDeclarationText
{
    const wchar_t* name;
    const wchar_t* value;
    bool important = false;
};

// One step such as "P#top.note:first-line"; names keep the case written.
inline CQZ_CSSSimpleSelector* QZ_TestSimpleSelector(const CQZ_String& text)
{
    auto* simple = new CQZ_CSSSimpleSelector;
    CQZ_String element, id, className, pseudoClass;
    CQZ_String* target = &element;
    for (int32_t i = 0; i < text.GetLength(); ++i) {
        wchar_t c = text[i];
        if (c == L'#')
            target = &id;
        else if (c == L'.')
            target = &className;
        else if (c == L':')
            target = &pseudoClass;
        else
            target->AppendChar(c);
    }
    simple->SetElement(element);
    simple->SetID(id);
    simple->SetClass(className);
    simple->SetPseudoClass(pseudoClass);
    return simple;
}

// Calls take(piece) for each piece of the text between separators.
template <typename Take>
void QZ_TestSplit(const wchar_t* text, wchar_t separator, Take take)
{
    CQZ_String piece;
    for (const wchar_t* c = text;; ++c) {
        if (*c != separator && *c != 0) {
            piece.AppendChar(*c);
            continue;
        }
        take(piece);
        piece.Empty();
        if (*c == 0)
            return;
    }
}

// Steps separated by blanks: "BODY DIV P.x".
inline CQZ_CSSSelector* QZ_TestSelector(const wchar_t* text)
{
    auto* selector = new CQZ_CSSSelector;
    QZ_TestSplit(text, L' ', [selector](const CQZ_String& step) {
        if (!step.IsEmpty())
            selector->Append(QZ_TestSimpleSelector(step));
    });
    return selector;
}

// Selectors separated by commas: "H1, P.x".
inline CQZ_CSSRule* QZ_TestRule(const wchar_t* selectors, std::initializer_list<CQZ_TestDeclarationText> declarations)
{
    auto* rule = new CQZ_CSSRule;
    QZ_TestSplit(selectors, L',', [rule](const CQZ_String& one) { rule->AddSelector(QZ_TestSelector(one)); });
    for (const CQZ_TestDeclarationText& d : declarations)
        rule->GetDeclarations().AddProperty(QZ_TestDeclaration(d.name, {d.value}, d.important).release());
    return rule;
}

// The first value of the last declaration of that name in a computed style, or "".
inline CQZ_String QZ_TestValueOf(const CQZ_CSSPropertyList& list, const wchar_t* name)
{
    for (int32_t i = list.GetSize() - 1; i >= 0; --i) {
        CQZ_CSSProperty* property = list.GetProperty(i);
        if (CQZ_String(property->GetName()).EqualNoCase(name) && property->GetValueCount() > 0)
            return property->GetValueAt(0)->GetText();
    }
    return CQZ_String();
}
