// The style runs of a paragraph, and the map from a selector's text to its computed block.
#pragma once

#include <cstddef>
#include <cstdint>

#include "QZ_Object.h"
#include "QZ_StringToPointerMap.h"

class CQZ_CSSComputedStyle;

// A paragraph's style runs, one after another through its text: each run's first and last character
// beside the style it reads. Each run holds its style, one the process keeps for every run of equal
// declarations and marks (CQZ_CSSSharedStyles), so a paragraph that goes back and forth between its
// text and its code spans reads two, and so does every such paragraph of the page. Stale until its
// owner rebuilds it. Every paragraph holds one: a word, the runs in one pool block while they are
// built. Built, the runs are equal to another paragraph's more often than not (a page's list items,
// code lines and headings repeat their lengths and styles), so they are held in an array the process
// keeps once for all equal runs; it is never changed, and the next build starts a block of its own.
// Both kinds of block keep the count in the four bytes just before the runs.
class CQZ_CSSStyleRuns
{
public:
    CQZ_CSSStyleRuns() = default;
    CQZ_CSSStyleRuns(const CQZ_CSSStyleRuns&) = delete;
    CQZ_CSSStyleRuns& operator=(const CQZ_CSSStyleRuns&) = delete;
    ~CQZ_CSSStyleRuns();

    int32_t GetSize() const { return Runs() ? CountOf(Runs()) : 0; }
    CQZ_CSSComputedStyle* GetStyle(int32_t i) const { return Runs()[i].moStyle; }
    int32_t GetFirst(int32_t i) const { return Runs()[i].mFirst; }
    int32_t GetLast(int32_t i) const { return Runs()[i].mLast; }
    // The run covering the index; -1 when none does.
    int32_t FindRun(int32_t index) const;
    // A run from the character after the last run's to `last`, taking over one hold of `held`
    // (CQZ_CSSSharedStyles::Hold), which RemoveAll gives back.
    void Add(CQZ_CSSComputedStyle* held, int32_t last);
    // The last run, which there must be, reaches on to `last`.
    void Extend(int32_t last);
    // Built: the runs held in the process's equal array in place of the block they grew in.
    void Trim();
    // For the benches' census: the block of runs being built, and the arrays the process holds.
    size_t GetOwnBlockBytes() const { return IsHeld() || !Runs() ? 0 : OwnBlockBytes(OwnHeader(Runs())->mCapacity); }
    static void CountHeld(int32_t& count, size_t& bytes);
    void RemoveAll();
    bool IsStale() const { return (mBits & kStaleBit) != 0; }
    void SetStale(bool stale) { mBits = stale ? mBits | kStaleBit : mBits & ~kStaleBit; }

private:
    struct SRun
    {
        int32_t mFirst;
        int32_t mLast;
        CQZ_CSSComputedStyle* moStyle; // held
    };
    // The header of a block of the paragraph's own, its runs after it.
    struct SOwnHeader
    {
        int32_t mCapacity;
        int32_t mCount;
    };
    // Runs lie at 8-byte steps: the low bits of their address are free for the flags.
    static constexpr uintptr_t kHeldBit = 1;
    static constexpr uintptr_t kStaleBit = 2;
    static constexpr uintptr_t kFlagBits = kHeldBit | kStaleBit;

    SRun* Runs() const { return reinterpret_cast<SRun*>(mBits & ~kFlagBits); }
    bool IsHeld() const { return (mBits & kHeldBit) != 0; }
    void SetRuns(SRun* runs, bool held)
    {
        mBits = reinterpret_cast<uintptr_t>(runs) | (held ? kHeldBit : 0) | (mBits & kStaleBit);
    }
    static int32_t& CountOf(SRun* runs) { return reinterpret_cast<int32_t*>(runs)[-1]; }
    static SOwnHeader* OwnHeader(SRun* runs) { return reinterpret_cast<SOwnHeader*>(runs) - 1; }
    static size_t OwnBlockBytes(int32_t capacity) { return sizeof(SOwnHeader) + static_cast<size_t>(capacity) * sizeof(SRun); }
    // The room of the paragraph's own block; 0 without one.
    int32_t Capacity() const { return Runs() ? OwnHeader(Runs())->mCapacity : 0; }

    void Reallocate(int32_t capacity);
    // A held array to change becomes a block of the paragraph's own again.
    void Unshare();
    // The process's array equal to `count` runs, with one more hold; made from them, taking over
    // their styles' holds, when it keeps none.
    static SRun* HoldEqual(const SRun* runs, int32_t count, bool& made);
    static void ReleaseHeld(SRun* runs);
    static size_t HashOf(const SRun* runs, int32_t count);
    // The hash of the runs after a held array's header.
    static size_t HashOfHeld(const void* header);

    // The runs (a pool block's of their own, or a held array's) and the flags; stale with no runs at first.
    uintptr_t mBits = kStaleBit;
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
