// CQZ_ConverterStyleSet: the converter's set of CSS properties, each with its list of values.
#pragma once

#include <cstdint>

#include "QZ_ConverterBlockPool.h"
#include "QZ_String.h"

// A hash of 17 chains. The order of the declarations follows the chains: bucket 0 to 16, and in a
// bucket the newest property first; a property's values stay in the order they were added.
// Names and values compare exactly.
class CQZ_ConverterStyleSet
{
public:
    static constexpr int32_t kBucketCount = 17;

    CQZ_ConverterStyleSet() = default;
    // An empty set into which the other is merged.
    CQZ_ConverterStyleSet(const CQZ_ConverterStyleSet& other);
    CQZ_ConverterStyleSet& operator=(const CQZ_ConverterStyleSet&) = delete;
    ~CQZ_ConverterStyleSet();

    bool IsEmpty() const { return mCount == 0; }
    int32_t GetCount() const { return mCount; }
    bool Has(const CQZ_String& name) const { return Find(name) != nullptr; }
    bool HasValue(const CQZ_String& name, const CQZ_String& value) const;

    // 1 when the set changed: a new property, or a new value of a multi-valued one.
    int32_t Add(const CQZ_String& name, const CQZ_String& value);
    int32_t Remove(const CQZ_String& name);
    // The property goes with its last value.
    int32_t RemoveValue(const CQZ_String& name, const CQZ_String& value);
    void RemoveAll();
    // A single-valued property already here keeps its value. Result: the values added.
    int32_t Merge(const CQZ_ConverterStyleSet& other);
    // Single-valued properties of the other set go whole, multi-valued ones value by value.
    int32_t RemoveDefinedBy(const CQZ_ConverterStyleSet& other);

    // One WriteDeclaration(text) per property: the name, ": ", then each value and a blank, a value
    // holding a blank between apostrophes.
    template <typename TWriter>
    void WriteDeclarations(TWriter& writer) const
    {
        for (const Entry* bucket : mBuckets) {
            for (const Entry* entry = bucket; entry; entry = entry->mNext)
                writer.WriteDeclaration(DeclarationOf(*entry));
        }
    }

    static bool IsSingleValued(const CQZ_String& name);
    static int32_t BucketOf(const CQZ_String& name);

private:
    struct ValueNode
    {
        ValueNode* mNext = nullptr;
        CQZ_String mValue;
    };
    struct Entry
    {
        Entry* mNext = nullptr;
        int32_t mBucket = 0;
        CQZ_String mName;
        ValueNode* mValues = nullptr;
    };

    static CQZ_String DeclarationOf(const Entry& entry);
    Entry* Find(const CQZ_String& name) const;
    void AddEntry(const CQZ_String& name, const CQZ_String& value);
    void AppendValue(Entry& entry, const CQZ_String& value);
    void RemoveEntry(Entry* entry);

    Entry* mBuckets[kBucketCount] = {};
    int32_t mCount = 0;
    TQZ_ConverterBlockPool<Entry> mEntries;
    TQZ_ConverterBlockPool<ValueNode> mValueNodes;
};

// The properties that keep one value: a second value is not added.
constexpr int32_t kQZ_SingleValuedPropertyCount = 16;
extern const wchar_t* const kQZ_SingleValuedProperties[kQZ_SingleValuedPropertyCount];
