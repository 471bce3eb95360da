// CQZ_CSSCachedText: a text built from something else, kept until that thing changes.
#pragma once

#include "QZ_Object.h"
#include "QZ_String.h"

// The owner marks the text stale on every change and rebuilds it on the next request.
class CQZ_CSSCachedText : public CQZ_Exportable
{
public:
    CQZ_CSSCachedText() = default;
    CQZ_CSSCachedText(const CQZ_CSSCachedText& other) : CQZ_Exportable(), mText(other.mText), mStale(other.mStale) {}
    CQZ_CSSCachedText& operator=(const CQZ_CSSCachedText& other)
    {
        mText = other.mText;
        mStale = other.mStale;
        return *this;
    }

    bool IsStale() const { return mStale; }
    void MarkStale() { mStale = true; }
    const CQZ_String& GetText() const { return mText; }
    void SetText(const CQZ_String& text)
    {
        mText = text;
        mStale = false;
    }
    void Clear() { mText.Empty(); }

private:
    CQZ_String mText;
    bool mStale = true;
};
