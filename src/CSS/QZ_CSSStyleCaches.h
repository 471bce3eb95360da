// The per-run style cache of paragraphs and tables, and the map from a selector's text to its computed block.
#pragma once

#include <cstdint>

#include "QZ_Object.h"
#include "QZ_ObjectArray.h"
#include "QZ_StringToPointerMap.h"

class CQZ_CSSComputedStyle;

// Owns the computed blocks of a paragraph's runs or a table's cells; stale until its owner rebuilds it.
class CQZ_CSSStyleCacheArray : public TQZ_ObjectArray<CQZ_CSSComputedStyle>
{
public:
    CQZ_CSSStyleCacheArray() : TQZ_ObjectArray(true) {}

    CQZ_CSSComputedStyle* GetStyle(int32_t i) const;
    bool IsStale() const { return mStale; }
    void SetStale(bool stale) { mStale = stale; }

private:
    bool mStale = true;
};

// Owns the blocks it maps; keyed by the selector's text.
class CQZ_CSSComputedStyleCache : public CQZ_Exportable
{
public:
    static constexpr int32_t kBuckets = 10;

    CQZ_CSSComputedStyleCache() : mMap(kBuckets) {}
    CQZ_CSSComputedStyleCache(const CQZ_CSSComputedStyleCache&) = delete;
    CQZ_CSSComputedStyleCache& operator=(const CQZ_CSSComputedStyleCache&) = delete;
    ~CQZ_CSSComputedStyleCache() override;

    CQZ_CSSComputedStyle* Find(const wchar_t* selectorText) const;
    void Insert(CQZ_CSSComputedStyle* block, const wchar_t* selectorText);
    CQZ_CSSComputedStyle* FindOrCreate(const wchar_t* selectorText);
    // The same with the text's hash given (CQZ_CSSSelector::GetTextHash): every element's style
    // looks up the path of each of its ancestors, and a path is as long as the nesting is deep.
    CQZ_CSSComputedStyle* Find(const CQZ_String& selectorText, uint32_t hash) const;
    // The same, also giving the text the cache keeps for the selector (equal to selectorText).
    CQZ_CSSComputedStyle* Find(const CQZ_String& selectorText, uint32_t hash, const CQZ_String*& storedText) const;
    CQZ_CSSComputedStyle* FindOrCreate(const CQZ_String& selectorText, uint32_t hash);
    void RemoveAll();
    int32_t GetCount() const { return mMap.GetCount(); }

private:
    static constexpr uint32_t kMostPerBucket = 2;

    void GrowIfCrowded();

    CQZ_StringToPointerMap mMap;
};
