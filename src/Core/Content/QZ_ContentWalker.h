// CQZ_ContentWalker: walks the content tree as a stream of tokens, for find and replace and for counting.
#pragma once

#include <cstdint>

#include "QZ_ContentRange.h"
#include "QZ_IntArray.h"
#include "QZ_String.h"

class CQZ_Content;

// Each content object's WalkStep moves the walker on and sets its state and current object. The
// path holds the child indexes from the range's common ancestor down to the current object. A step
// that only turns a block back towards its end tag gives no token (kNoToken); a paragraph gives a
// token in every step.
class CQZ_ContentWalker
{
public:
    enum State : int32_t
    {
        kEntering = 0,
        kBackFromChild = 1,
        kLeaving = 2,
    };

    enum TokenKind : int32_t
    {
        kNoToken = 0,
        kStartTag = 1,
        kEndTag = 2,
        kCharacter = 3,
    };

    int32_t GetState() const { return mState; }
    void SetState(int32_t state) { mState = state; }
    CQZ_Content* GetCurrent() const { return moCurrent; }
    void SetCurrent(CQZ_Content* content) { moCurrent = content; }
    bool IsBackward() const { return mBackward; }
    void SetBackward(bool backward) { mBackward = backward; }
    CQZ_ContentRange& GetRange() { return mRange; }
    CQZ_IntArray& GetPath() { return mPath; }

    // Past the range's end going forward, before its start going backward.
    bool HasLeftRange()
    {
        if (mRange.IsEmpty())
            return false;
        return mBackward ? mPath.IsLess(mRange.GetStart()) : mRange.GetEnd().IsLess(mPath);
    }

    int32_t GetTokenKind() const { return mTokenKind; }
    const CQZ_String& GetTokenName() const { return mTokenName; }
    void SetToken(int32_t kind, const CQZ_String& name)
    {
        mTokenKind = kind;
        mTokenName = name;
    }
    // A tag token names its tag ("???" for an element without a tag object).
    void SetTagToken(const CQZ_String& name, bool endTag) { SetToken(endTag ? kEndTag : kStartTag, name); }
    bool IsEndTag() const { return mTokenKind == kEndTag; }
    uint16_t GetTokenCharacter() const { return mTokenCharacter; }
    void SetCharacterToken(uint16_t character)
    {
        mTokenKind = kCharacter;
        mTokenCharacter = character;
    }

private:
    int32_t mState = kEntering;
    CQZ_Content* moCurrent = nullptr;
    bool mBackward = false;
    CQZ_ContentRange mRange;
    CQZ_IntArray mPath;
    int32_t mTokenKind = kNoToken;
    CQZ_String mTokenName;
    uint16_t mTokenCharacter = 0;
};
