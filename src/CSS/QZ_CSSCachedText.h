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
        : mText(other.mText), mHash(other.mHash), mStale(other.mStale), mPrefixSteps(other.mPrefixSteps)
    {
    }
    CQZ_CSSCachedText& operator=(const CQZ_CSSCachedText& other)
    {
        mText = other.mText;
        mHash = other.mHash;
        mStale = other.mStale;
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
        SetText(text, QZ_HashString(text));
    }
    // `hash` is QZ_HashString of `text`.
    void SetText(const CQZ_String& text, uint32_t hash)
    {
        mText = text;
        mHash = hash;
        mStale = false;
        mPrefixSteps = 0;
    }
    // `text` equals the text held: the hash stays.
    void ShareText(const CQZ_String& text) { mText = text; }
    void Clear()
    {
        mText.Empty();
        mHash = 0;
        mPrefixSteps = 0;
    }

private:
    static constexpr int32_t kMostPrefixSteps = 0xFFFF;

    CQZ_String mText;
    uint32_t mHash = 0;
    bool mStale = true;
    // Fits beside the flag: the record keeps its size.
    uint16_t mPrefixSteps = 0;
};
