// The property factory and its registry of makers, one per row of the property table.
#include "QZ_CSSPropertyFactory.h"

#include "QZ_CSSProperty.h"
#include "QZ_CSSPropertyTable.h"
#include "QZ_CSSValue.h"
#include "QZ_String.h"

namespace {

// Filled by the registration that runs once before the first look-up, then only read.
QZ_CSSPropertyMaker gMakers[kCSSPropertyRowCount] = {};

// A function-local static rather than std::call_once: its guard is one load once it is set, where
// call_once takes the thread's once state on every declaration the parser makes.
void RegisterBuiltClassesOnce()
{
    static const bool registered = (QZ_RegisterBuiltCSSPropertyClasses(), true);
    (void)registered;
}

constexpr wchar_t kValueSeparator = L'|';

// "name(a, b)" gives a function value; any other text a plain one.
CQZ_CSSValue* MakeLiteralValue(const CQZ_String& text)
{
    int32_t open = text.Find(L'(');
    if (open < 0 || text.IsEmpty() || text[text.GetLength() - 1] != L')')
        return new CQZ_CSSValue(text);
    auto* value = new CQZ_CSSValue(text.Left(open));
    CQZ_String arguments = text.Mid(open + 1, text.GetLength() - open - 2);
    int32_t start = 0;
    for (int32_t i = 0; i <= arguments.GetLength(); ++i) {
        if (i < arguments.GetLength() && arguments[i] != L',')
            continue;
        CQZ_String argument = arguments.Mid(start, i - start);
        argument.TrimLeft();
        argument.TrimRight();
        value->AddArgumentText(argument);
        start = i + 1;
    }
    return value;
}

} // namespace

void QZ_RegisterCSSPropertyMaker(int32_t id, QZ_CSSPropertyMaker maker)
{
    int32_t index = QZ_GetCSSPropertyRowIndex(id);
    if (index < 0)
        return;
    gMakers[index] = maker;
}

CQZ_CSSProperty* QZ_CreateCSSProperty(const wchar_t* name, const CQZ_URL& baseURL)
{
    const QZ_CSSPropertyRow* row = QZ_FindCSSPropertyRowByName(name);
    return row ? QZ_CreateCSSPropertyOfRow(*row, baseURL) : nullptr;
}

CQZ_CSSProperty* QZ_CreateCSSPropertyOfRow(const QZ_CSSPropertyRow& row, const CQZ_URL& baseURL)
{
    RegisterBuiltClassesOnce();
    QZ_CSSPropertyMaker maker = gMakers[QZ_GetCSSPropertyRowIndex(row)];
    return maker ? maker(baseURL) : nullptr;
}

CQZ_CSSProperty* QZ_CreateCSSDeclaration(const wchar_t* name, const wchar_t* values, const CQZ_URL& baseURL)
{
    CQZ_CSSProperty* property = QZ_CreateCSSProperty(name, baseURL);
    if (!property || !values)
        return property;
    CQZ_String text(values);
    int32_t start = 0;
    for (int32_t i = 0; i <= text.GetLength(); ++i) {
        if (i < text.GetLength() && text[i] != kValueSeparator)
            continue;
        property->AddValue(MakeLiteralValue(text.Mid(start, i - start)));
        start = i + 1;
    }
    return property;
}
