// CQZ_CSSListStyleTemplates: templates by their list style's key, each with the count of its holds.
#include "QZ_CSSListStyleTemplates.h"

#include <string>
#include <unordered_map>

#include "QZ_CSSDefinition.h"
#include "QZ_URL.h"
#include "QZ_VThreadLock.h"

namespace {

struct Held
{
    std::wstring mKey;
    uint32_t mHolds;
};

struct Table
{
    CQZ_VThreadLock mLock;
    std::unordered_map<std::wstring, const CQZ_CSSDefinition_S_Template*> mByKey;
    std::unordered_map<const CQZ_CSSDefinition_S_Template*, Held> mHolds;
};

// Made on first use and never destroyed, so that prefixes deleted by static destructors find it.
Table& TheTable()
{
    static Table* table = new Table;
    return *table;
}

// The held template of the key, held once more; null when the table has none.
const CQZ_CSSDefinition_S_Template* HoldExisting(Table& table, const std::wstring& key)
{
    const auto found = table.mByKey.find(key);
    if (found == table.mByKey.end())
        return nullptr;
    ++table.mHolds[found->second].mHolds;
    return found->second;
}

} // namespace

// The template is built outside the lock (it parses its declarations); a thread that built the
// same one meanwhile wins, and this one is deleted.
const CQZ_CSSDefinition_S_Template* CQZ_CSSListStyleTemplates::Hold(const CQZ_CSSListStyleValue& style,
                                                                     const CQZ_URL& baseURL)
{
    const CQZ_String keyText = CQZ_CSSDefinition_S_Template::GetListStyleKey(style, baseURL);
    const std::wstring key(keyText.GetText(), static_cast<size_t>(keyText.GetLength()));
    Table& table = TheTable();
    {
        CQZ_VThreadLockHold hold(table.mLock);
        if (const CQZ_CSSDefinition_S_Template* held = HoldExisting(table, key))
            return held;
    }
    auto* made = new CQZ_CSSDefinition_S_Template;
    made->BuildFromListStyle(style, baseURL);
    CQZ_VThreadLockHold hold(table.mLock);
    if (const CQZ_CSSDefinition_S_Template* held = HoldExisting(table, key)) {
        delete made;
        return held;
    }
    table.mByKey.emplace(key, made);
    table.mHolds.emplace(made, Held{key, 1});
    return made;
}

void CQZ_CSSListStyleTemplates::HoldAgain(const CQZ_CSSDefinition_S_Template* held)
{
    Table& table = TheTable();
    CQZ_VThreadLockHold hold(table.mLock);
    const auto found = table.mHolds.find(held);
    if (found != table.mHolds.end())
        ++found->second.mHolds;
}

void CQZ_CSSListStyleTemplates::Release(const CQZ_CSSDefinition_S_Template* held)
{
    if (!held)
        return;
    Table& table = TheTable();
    {
        CQZ_VThreadLockHold hold(table.mLock);
        const auto found = table.mHolds.find(held);
        if (found == table.mHolds.end() || --found->second.mHolds > 0)
            return;
        table.mByKey.erase(found->second.mKey);
        table.mHolds.erase(found);
    }
    delete held;
}

int32_t CQZ_CSSListStyleTemplates::GetCount()
{
    Table& table = TheTable();
    CQZ_VThreadLockHold hold(table.mLock);
    return static_cast<int32_t>(table.mHolds.size());
}
