// CQZ_CSSCachedText: a text built from something else, kept until that thing changes.
#pragma once

#include "QZ_String.h"

// The owner marks the text stale on every change and rebuilds it on the next request. The text's
// hash (QZ_HashText) is kept with it, for the maps that look long texts up. A plain record without
// virtual operations: every element's selector and path embed one.
class CQZ_CSSCachedText
{
public:
    CQZ_CSSCachedText() = default;
    CQZ_CSSCachedText(const CQZ_CSSCachedText& other) : mText(other.mText), mHash(other.mHash), mStale(other.mStale) {}
    CQZ_CSSCachedText& operator=(const CQZ_CSSCachedText& other)
    {
        mText = other.mText;
        mHash = other.mHash;
        mStale = other.mStale;
        return *this;
    }

    bool IsStale() const { return mStale; }
    void MarkStale() { mStale = true; }
    const CQZ_String& GetText() const { return mText; }
    uint32_t GetHash() const { return mHash; }
    void SetText(const CQZ_String& text)
    {
        mText = text;
        mHash = QZ_HashString(text);
        mStale = false;
    }
    // `text` equals the text held: the hash stays.
    void ShareText(const CQZ_String& text) { mText = text; }
    void Clear()
    {
        mText.Empty();
        mHash = 0;
    }

private:
    CQZ_String mText;
    uint32_t mHash = 0;
    bool mStale = true;
};
