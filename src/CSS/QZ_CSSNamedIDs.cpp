// CQZ_CSSNamedIDs: the process's set of the ids rules name, under one lock.
#include "QZ_CSSNamedIDs.h"

#include <unordered_set>

#include "QZ_String.h"
#include "QZ_VThreadLock.h"

namespace {

struct Table
{
    CQZ_VThreadLock mLock;
    std::unordered_set<uint32_t> mHashes;
};

// Made on first use and never destroyed, so that sheets deleted by static destructors find it.
Table& TheTable()
{
    static Table* table = new Table;
    return *table;
}

// Names EqualNoCase calls equal hash alike.
uint32_t FoldedHash(const CQZ_String& name)
{
    uint32_t hash = 2166136261u;
    for (const wchar_t* c = name.GetText(); *c; ++c)
        hash = (hash ^ static_cast<uint32_t>(*c >= L'A' && *c <= L'Z' ? *c + (L'a' - L'A') : *c)) * 16777619u;
    return hash;
}

} // namespace

void CQZ_CSSNamedIDs::Add(const CQZ_String& id)
{
    if (id.IsEmpty())
        return;
    Table& table = TheTable();
    CQZ_VThreadLockHold hold(table.mLock);
    if (table.mHashes.insert(FoldedHash(id)).second)
        sGeneration.fetch_add(1);
}

bool CQZ_CSSNamedIDs::Keeps(const CQZ_String& id)
{
    if (id.IsEmpty())
        return false;
    if (id.GetLength() == 1 && id[0] == L'*')
        return true;
    Table& table = TheTable();
    CQZ_VThreadLockHold hold(table.mLock);
    return table.mHashes.count(FoldedHash(id)) > 0;
}
