// The style runs of a paragraph, and the map from a selector's text to its computed block.
#pragma once

#include <cstdint>

#include "QZ_Object.h"
#include "QZ_StringToPointerMap.h"

class CQZ_CSSComputedStyle;

// A paragraph's style runs, one after another through its text: each run's first and last character
// beside the style it reads. Each run holds its style, one the process keeps for every run of equal
// declarations and marks (CQZ_CSSSharedStyles), so a paragraph that goes back and forth between its
// text and its code spans reads two, and so does every such paragraph of the page. Stale until its
// owner rebuilds it. Every paragraph holds one: 16 bytes, the runs in one pool block.
class CQZ_CSSStyleRuns
{
public:
    CQZ_CSSStyleRuns() : mCapacity(0), mStale(true) {}
    CQZ_CSSStyleRuns(const CQZ_CSSStyleRuns&) = delete;
    CQZ_CSSStyleRuns& operator=(const CQZ_CSSStyleRuns&) = delete;
    ~CQZ_CSSStyleRuns();

    int32_t GetSize() const { return mCount; }
    CQZ_CSSComputedStyle* GetStyle(int32_t i) const { return mRuns[i].moStyle; }
    int32_t GetFirst(int32_t i) const { return mRuns[i].mFirst; }
    int32_t GetLast(int32_t i) const { return mRuns[i].mLast; }
    // The run covering the index; -1 when none does.
    int32_t FindRun(int32_t index) const;
    // A run from the character after the last run's to `last`, taking over one hold of `held`
    // (CQZ_CSSSharedStyles::Hold), which RemoveAll gives back.
    void Add(CQZ_CSSComputedStyle* held, int32_t last);
    // The last run, which there must be, reaches on to `last`.
    void Extend(int32_t last) { mRuns[mCount - 1].mLast = last; }
    // Built: the spare room the runs grew into goes back.
    void Trim();
    void RemoveAll();
    bool IsStale() const { return mStale; }
    void SetStale(bool stale) { mStale = stale; }

private:
    struct SRun
    {
        int32_t mFirst;
        int32_t mLast;
        CQZ_CSSComputedStyle* moStyle; // held
    };

    void Reallocate(int32_t capacity);

    SRun* mRuns = nullptr; // a pool block of mCapacity runs
    int32_t mCount = 0;
    uint32_t mCapacity : 31;
    uint32_t mStale : 1;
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
