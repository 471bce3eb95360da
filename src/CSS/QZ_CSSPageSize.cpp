// The named paper sizes and their look-ups by name and by size.
#include "QZ_CSSPageSize.h"

#include <cstdlib>

#include "QZ_StringList.h"

namespace {

// Fills a process-wide lookup table from a fixed list of sizes and answers searches by name or by
// dimensions. Get builds the table on its first call, and the constructor copies each row into a
// heap entry under a lower-cased key. FindByName goes straight to its key, while FindBySize and
// GetNames walk the map in bucket order, not in the order of the rows. Callers get pointers to
// entries that the table keeps owning.
struct PageSizeRow
{
    const wchar_t* mName;
    float mWidth;
    float mHeight;
};

const PageSizeRow kPageSizes[] = {
    {L"Letter", 612, 792}, {L"Tabloid", 792, 1224}, {L"Ledger", 1224, 792}, {L"Legal", 612, 1008},
    {L"Executive", 540, 720}, {L"A3", 842, 1190}, {L"A4", 595, 842}, {L"A5", 420, 595},
    {L"B4", 729, 1032}, {L"B5", 516, 729},
};

constexpr int kCloseEnough = 5;

bool IsClose(float a, float b)
{
    // The cast drops the fraction before the comparison: for A4's width of 595, 599.9 gives 4 and
    // matches, while 600 gives 5 and does not.
    return std::abs(static_cast<int>(a - b)) < kCloseEnough;
}

const CQZ_CSSPageSize* EntryOf(void* value)
{
    return static_cast<const CQZ_CSSPageSize*>(value);
}

} // namespace

CQZ_CSSPageSizeTable& CQZ_CSSPageSizeTable::Get()
{
    static CQZ_CSSPageSizeTable table;
    return table;
}

CQZ_CSSPageSizeTable::CQZ_CSSPageSizeTable()
{
    InitHashTable(kBucketCount);
    for (const PageSizeRow& row : kPageSizes)
        Add(row.mName, row.mWidth, row.mHeight);
}

CQZ_CSSPageSizeTable::~CQZ_CSSPageSizeTable()
{
    QZ_POSITION position = GetStartPosition();
    while (position) {
        CQZ_String key;
        void* value = nullptr;
        GetNextAssoc(position, key, value);
        // The map stores untyped pointers, so the cast is what lets the entry's destructor run and
        // release its name.
        delete static_cast<CQZ_CSSPageSize*>(value);
    }
}

void CQZ_CSSPageSizeTable::Add(const wchar_t* name, float width, float height)
{
    CQZ_String key(name);
    key.MakeLower();
    SetAt(key, new CQZ_CSSPageSize(name, width, height));
}

const CQZ_CSSPageSize* CQZ_CSSPageSizeTable::FindByName(const wchar_t* name) const
{
    if (!name || !*name)
        return nullptr;
    CQZ_String key(name);
    key.MakeLower();
    void* value = nullptr;
    return Lookup(key, value) ? EntryOf(value) : nullptr;
}

const CQZ_CSSPageSize* CQZ_CSSPageSizeTable::FindBySize(float width, float height) const
{
    QZ_POSITION position = GetStartPosition();
    while (position) {
        CQZ_String key;
        void* value = nullptr;
        GetNextAssoc(position, key, value);
        const CQZ_CSSPageSize* entry = EntryOf(value);
        // Orientation counts: 1224 by 792 finds Ledger, and 792 by 1224 finds Tabloid.
        if (IsClose(entry->mWidth, width) && IsClose(entry->mHeight, height))
            return entry;
    }
    return nullptr;
}

void CQZ_CSSPageSizeTable::GetNames(CQZ_StringList& names) const
{
    QZ_POSITION position = GetStartPosition();
    while (position) {
        CQZ_String key;
        void* value = nullptr;
        GetNextAssoc(position, key, value);
        names.Add(EntryOf(value)->mName);
    }
}
