// CQZ_CSSHeldDeclarations: the process's copies by the spelling of their declarations, each with the count of its holds.
#include "QZ_CSSHeldDeclarations.h"

#include <string>
#include <unordered_map>

#include "QZ_CSSProperty.h"
#include "QZ_CSSPropertyList.h"
#include "QZ_CSSValue.h"
#include "QZ_VThreadLock.h"

struct CQZ_CSSHeldDeclarations::Entry
{
    CQZ_CSSPropertyList mList{true};
    std::wstring mKey;
    uint32_t mHolds = 0;
};

namespace {

struct Table
{
    CQZ_VThreadLock mLock;
    std::unordered_map<std::wstring, void*> mByKey; // the entries
};

// Made on first use and never destroyed, so that holders deleted by static destructors find it.
Table& TheTable()
{
    static Table* table = new Table;
    return *table;
}

// Values compare by their exact text: a family name's or a quote's case is kept as written.
void AppendValueKey(const CQZ_CSSValue& value, std::wstring& key)
{
    key += static_cast<wchar_t>(L'A' + static_cast<int>(value.GetType()));
    key.append(value.GetText().GetText(), static_cast<size_t>(value.GetText().GetLength()));
    if (value.GetArgumentCount() == 0)
        return;
    key += L'(';
    for (int32_t i = 0; i < value.GetArgumentCount(); ++i)
        AppendValueKey(*value.GetArgument(i), key);
    key += L')';
}

std::wstring KeyOf(const CQZ_CSSPropertyList& declarations)
{
    std::wstring key;
    for (int32_t i = 0; i < declarations.GetSize(); ++i) {
        const CQZ_CSSProperty& property = *declarations.GetProperty(i);
        key += property.GetName();
        key += static_cast<wchar_t>(L'0' + static_cast<int>(property.GetOrigin()));
        key += property.IsImportant() ? L'!' : L':';
        key += property.IsFromHTMLAttribute() ? L'@' : L'=';
        for (int32_t v = 0; v < property.GetValueCount(); ++v)
            AppendValueKey(*property.GetValueAt(v), key);
        key += L';';
    }
    return key;
}

} // namespace

CQZ_CSSHeldDeclarations::CQZ_CSSHeldDeclarations(const CQZ_CSSHeldDeclarations& other)
{
    *this = other;
}

CQZ_CSSHeldDeclarations& CQZ_CSSHeldDeclarations::operator=(const CQZ_CSSHeldDeclarations& other)
{
    if (mEntry == other.mEntry)
        return *this;
    Clear();
    if (other.mEntry) {
        Table& table = TheTable();
        CQZ_VThreadLockHold hold(table.mLock);
        ++other.mEntry->mHolds;
        mEntry = other.mEntry;
    }
    return *this;
}

void CQZ_CSSHeldDeclarations::HoldCopyOf(const CQZ_CSSPropertyList& declarations)
{
    Clear();
    if (declarations.GetSize() == 0)
        return;
    std::wstring key = KeyOf(declarations);
    if (HoldFound(key))
        return;
    auto* made = new Entry;
    made->mList.AppendClones(declarations);
    HoldMade(made, std::move(key));
}

void CQZ_CSSHeldDeclarations::HoldInPlaceOf(CQZ_CSSPropertyList& declarations)
{
    Clear();
    if (declarations.GetSize() == 0)
        return;
    std::wstring key = KeyOf(declarations);
    if (HoldFound(key)) {
        declarations.DeleteAll();
        return;
    }
    auto* made = new Entry;
    made->mList.Append(declarations);
    declarations.SetSize(0);
    HoldMade(made, std::move(key));
}

bool CQZ_CSSHeldDeclarations::HoldFound(const std::wstring& key)
{
    Table& table = TheTable();
    CQZ_VThreadLockHold hold(table.mLock);
    const auto found = table.mByKey.find(key);
    if (found == table.mByKey.end())
        return false;
    mEntry = static_cast<Entry*>(found->second);
    ++mEntry->mHolds;
    return true;
}

// The copy is made outside the lock; a thread that made the same copy meanwhile wins.
void CQZ_CSSHeldDeclarations::HoldMade(Entry* made, std::wstring key)
{
    made->mKey = std::move(key);
    Table& table = TheTable();
    CQZ_VThreadLockHold hold(table.mLock);
    const auto placed = table.mByKey.emplace(made->mKey, made);
    if (!placed.second) {
        delete made;
        made = static_cast<Entry*>(placed.first->second);
    }
    ++made->mHolds;
    mEntry = made;
}

void CQZ_CSSHeldDeclarations::Clear()
{
    Entry* entry = mEntry;
    if (!entry)
        return;
    mEntry = nullptr;
    Table& table = TheTable();
    {
        CQZ_VThreadLockHold hold(table.mLock);
        if (--entry->mHolds > 0)
            return;
        table.mByKey.erase(entry->mKey);
    }
    delete entry;
}

const CQZ_CSSPropertyList& CQZ_CSSHeldDeclarations::Get() const
{
    static const CQZ_CSSPropertyList* const kEmpty = new CQZ_CSSPropertyList(false);
    return mEntry ? mEntry->mList : *kEmpty;
}

int32_t CQZ_CSSHeldDeclarations::GetCount()
{
    Table& table = TheTable();
    CQZ_VThreadLockHold hold(table.mLock);
    return static_cast<int32_t>(table.mByKey.size());
}
