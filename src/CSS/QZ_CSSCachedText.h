// CQZ_CSSCachedText: a text built from something else, kept until that thing changes.
#pragma once

#include <cstdint>

#include "QZ_String.h"

// The owner marks the text stale on every change and rebuilds it on the next request. The text's
// hash (QZ_HashText) is kept with it, for the maps that look long texts up. A plain record without
// virtual operations: every element's selector and path embed one.
class CQZ_CSSCachedText
{
public:
    CQZ_CSSCachedText() = default;
    CQZ_CSSCachedText(const CQZ_CSSCachedText& other)
        : mText(other.mText), mHash(other.mHash), mStale(other.mStale), mHashWhole(other.mHashWhole),
          mPrefixSteps(other.mPrefixSteps)
    {
    }
    CQZ_CSSCachedText& operator=(const CQZ_CSSCachedText& other)
    {
        mText = other.mText;
        mHash = other.mHash;
        mStale = other.mStale;
        mHashWhole = other.mHashWhole;
        mPrefixSteps = other.mPrefixSteps;
        return *this;
    }

    bool IsStale() const { return mStale; }
    void MarkStale()
    {
        mStale = true;
        mPrefixSteps = 0;
    }
    // For a chain of steps that only grew past `stepsBefore`: a text that was whole stays as the
    // text of those first steps, and a text kept for first steps stays, so that the rebuild starts
    // from it (CQZ_CSSSelector::GetText).
    void MarkGrown(int32_t stepsBefore)
    {
        if (!mStale)
            mPrefixSteps = stepsBefore <= kMostPrefixSteps ? static_cast<uint16_t>(stepsBefore) : 0;
        mStale = true;
    }
    // While stale: how many first steps the text and hash held are of; 0 for none.
    int32_t GetPrefixSteps() const { return mPrefixSteps; }
    const CQZ_String& GetText() const { return mText; }
    uint32_t GetHash() const { return mHash; }
    void SetText(const CQZ_String& text)
    {
        SetText(text, QZ_HashString(text), false);
    }
    // `hash` is QZ_HashString of `text`; `whole` says that the text holds no null, so that its hash
    // can go on over a longer text that starts with it (QZ_HashTextFrom).
    void SetText(const CQZ_String& text, uint32_t hash, bool whole)
    {
        mText = text;
        mHash = hash;
        mStale = false;
        mHashWhole = whole;
        mPrefixSteps = 0;
    }
    bool IsHashWhole() const { return mHashWhole; }
    // `text` equals the text held: the hash stays.
    void ShareText(const CQZ_String& text) { mText = text; }
    void Clear()
    {
        mText.Empty();
        mHash = 0;
        mHashWhole = false;
        mPrefixSteps = 0;
    }

private:
    static constexpr int32_t kMostPrefixSteps = 0xFFFF;

    CQZ_String mText;
    uint32_t mHash = 0;
    bool mStale = true;
    bool mHashWhole = false;
    // Fits beside the flags: the record keeps its size.
    uint16_t mPrefixSteps = 0;
};
