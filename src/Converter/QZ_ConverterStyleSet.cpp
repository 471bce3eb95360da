// The converter's CSS property sets: hashing, values, merging and declaration texts.
#include "QZ_ConverterStyleSet.h"

// Holds CSS properties in a small hash table, each with a linked list of values, and turns them
// into declaration texts. Queries and changes go through Find, which picks a chain by BucketOf;
// Add, Remove and RemoveValue then work on the entry it returns. Merge and RemoveDefinedBy walk
// another set's chains and apply those single-step methods, so the same rules hold for whole sets.
// The names in this table decide which properties refuse a second value; a name not listed here
// collects several.
const wchar_t* const kQZ_SingleValuedProperties[kQZ_SingleValuedPropertyCount] = {
    L"font-size",   L"font-weight",    L"font-family",    L"color",
    L"margin-left", L"margin-right",   L"margin-top",     L"margin-bottom",
    L"text-align",  L"vertical-align", L"text-transform", L"line-height",
    L"width",       L"height",         L"float",          L"clear",
};

CQZ_ConverterStyleSet::CQZ_ConverterStyleSet(const CQZ_ConverterStyleSet& other)
{
    // Merge walks each chain from its head while AddEntry inserts at the head, so properties
    // sharing a bucket come out in reverse order in the copy. The values of one property keep
    // their order.
    Merge(other);
}

CQZ_ConverterStyleSet::~CQZ_ConverterStyleSet()
{
    RemoveAll();
}

bool CQZ_ConverterStyleSet::HasValue(const CQZ_String& name, const CQZ_String& value) const
{
    const Entry* entry = Find(name);
    for (const ValueNode* node = entry ? entry->mValues : nullptr; node; node = node->mNext) {
        if (node->mValue == value)
            return true;
    }
    return false;
}

int32_t CQZ_ConverterStyleSet::Add(const CQZ_String& name, const CQZ_String& value)
{
    Entry* entry = Find(name);
    if (!entry) {
        AddEntry(name, value);
        return 1;
    }
    // The first value of a single-valued property wins: after "color" is added with "red", adding
    // "blue" returns 0 and "red" stays. Replacing it takes a Remove first.
    if (IsSingleValued(name) || HasValue(name, value))
        return 0;
    AppendValue(*entry, value);
    return 1;
}

int32_t CQZ_ConverterStyleSet::Remove(const CQZ_String& name)
{
    // The result counts properties, so it is 1 however many values the entry had.
    Entry* entry = Find(name);
    if (!entry)
        return 0;
    RemoveEntry(entry);
    return 1;
}

int32_t CQZ_ConverterStyleSet::RemoveValue(const CQZ_String& name, const CQZ_String& value)
{
    Entry* entry = Find(name);
    if (!entry)
        return 0;
    // The loop holds the address of the link rather than the node, so the first value is unlinked
    // in the same way as a later one.
    for (ValueNode** link = &entry->mValues; *link; link = &(*link)->mNext) {
        ValueNode* node = *link;
        if (node->mValue != value)
            continue;
        *link = node->mNext;
        mValueNodes.Release(node);
        // An entry without values must not stay, or Has would still find the property and an empty
        // declaration would be written.
        if (!entry->mValues)
            RemoveEntry(entry);
        return 1;
    }
    return 0;
}

void CQZ_ConverterStyleSet::RemoveAll()
{
    for (Entry* bucket : mBuckets) {
        while (bucket) {
            // The next entry is read first, because RemoveEntry gives the current one back to the
            // pool.
            Entry* next = bucket->mNext;
            RemoveEntry(bucket);
            bucket = next;
        }
    }
}

int32_t CQZ_ConverterStyleSet::Merge(const CQZ_ConverterStyleSet& other)
{
    int32_t added = 0;
    for (const Entry* bucket : other.mBuckets) {
        for (const Entry* entry = bucket; entry; entry = entry->mNext) {
            // Add would refuse these values as well; the test spares the walk over them.
            if (Has(entry->mName) && IsSingleValued(entry->mName))
                continue;
            for (const ValueNode* node = entry->mValues; node; node = node->mNext)
                added += Add(entry->mName, node->mValue);
        }
    }
    return added;
}

int32_t CQZ_ConverterStyleSet::RemoveDefinedBy(const CQZ_ConverterStyleSet& other)
{
    int32_t removed = 0;
    for (const Entry* bucket : other.mBuckets) {
        for (const Entry* entry = bucket; entry; entry = entry->mNext) {
            // The values are not compared here: "color: blue" in the other set also removes
            // "color: red" from this one, and counts as 1.
            if (IsSingleValued(entry->mName)) {
                removed += Remove(entry->mName);
                continue;
            }
            for (const ValueNode* node = entry->mValues; node; node = node->mNext)
                removed += RemoveValue(entry->mName, node->mValue);
        }
    }
    return removed;
}

bool CQZ_ConverterStyleSet::IsSingleValued(const CQZ_String& name)
{
    for (const wchar_t* single : kQZ_SingleValuedProperties) {
        if (name == single)
            return true;
    }
    return false;
}

int32_t CQZ_ConverterStyleSet::BucketOf(const CQZ_String& name)
{
    uint32_t hash = 0;
    // The unsigned sum may wrap, which does no harm to a hash. For "top" it runs 116, 3939,
    // 130099, and 130099 % 17 gives bucket 15; an empty name lands in bucket 0.
    for (int32_t i = 0; i < name.GetLength(); ++i)
        hash = hash * 33u + static_cast<uint16_t>(name[i]);
    return static_cast<int32_t>(hash % kBucketCount);
}

CQZ_String CQZ_ConverterStyleSet::DeclarationOf(const Entry& entry)
{
    CQZ_String text = entry.mName;
    text += L": ";
    for (const ValueNode* node = entry.mValues; node; node = node->mNext) {
        // The blank after each value stays at the end too: "font-family" with the value "Times New
        // Roman" gives "font-family: 'Times New Roman' ".
        if (node->mValue.Find(L' ') >= 0) {
            text += L'\'';
            text += node->mValue;
            text += L"' ";
        } else {
            text += node->mValue;
            text += L' ';
        }
    }
    return text;
}

CQZ_ConverterStyleSet::Entry* CQZ_ConverterStyleSet::Find(const CQZ_String& name) const
{
    for (Entry* entry = mBuckets[BucketOf(name)]; entry; entry = entry->mNext) {
        if (entry->mName == name)
            return entry;
    }
    return nullptr;
}

// The caller must have made sure that Find does not know the name, since no duplicate is looked
// for here.
void CQZ_ConverterStyleSet::AddEntry(const CQZ_String& name, const CQZ_String& value)
{
    Entry* entry = mEntries.Allocate();
    // The bucket is kept in the entry so that RemoveEntry finds the chain without hashing the name
    // again.
    entry->mBucket = BucketOf(name);
    entry->mName = name;
    AppendValue(*entry, value);
    entry->mNext = mBuckets[entry->mBucket];
    mBuckets[entry->mBucket] = entry;
    ++mCount;
}

void CQZ_ConverterStyleSet::AppendValue(Entry& entry, const CQZ_String& value)
{
    ValueNode* node = mValueNodes.Allocate();
    node->mValue = value;
    // Walks to the null link at the tail, which keeps the values in the order they were added.
    ValueNode** link = &entry.mValues;
    while (*link)
        link = &(*link)->mNext;
    *link = node;
}

void CQZ_ConverterStyleSet::RemoveEntry(Entry* entry)
{
    // The entry must be linked in its bucket, because the search has no other stop than meeting
    // it.
    Entry** link = &mBuckets[entry->mBucket];
    while (*link != entry)
        link = &(*link)->mNext;
    *link = entry->mNext;
    // The values go back to their pool before the entry that leads to them. After RemoveValue took
    // the last one, this loop has nothing to do.
    while (entry->mValues) {
        ValueNode* next = entry->mValues->mNext;
        mValueNodes.Release(entry->mValues);
        entry->mValues = next;
    }
    mEntries.Release(entry);
    --mCount;
}
