// The property factory and its registry of makers, one per row of the property table.
#include "QZ_CSSPropertyFactory.h"

#include <mutex>

#include "QZ_CSSPropertyTable.h"

namespace {

// Filled by the registration that runs once before the first look-up, then only read.
QZ_CSSPropertyMaker gMakers[kCSSPropertyRowCount] = {};

void RegisterBuiltClassesOnce()
{
    static std::once_flag once;
    std::call_once(once, QZ_RegisterBuiltCSSPropertyClasses);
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
    RegisterBuiltClassesOnce();
    const QZ_CSSPropertyRow* row = QZ_FindCSSPropertyRowByName(name);
    if (!row)
        return nullptr;
    QZ_CSSPropertyMaker maker = gMakers[QZ_GetCSSPropertyRowIndex(row->mID)];
    return maker ? maker(baseURL) : nullptr;
}
