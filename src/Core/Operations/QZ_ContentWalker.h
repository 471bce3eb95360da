// CQZ_ContentWalker: walks the content tree as a stream of tokens for find and replace.
#pragma once

#include <cstdint>

#include "QZ_ContentRange.h"
#include "QZ_IntArray.h"
#include "QZ_String.h"

class CQZ_Content;

// Each content object's WalkStep moves the walker on and sets its state and current object. The
// path holds the child indexes from the range's common ancestor down to the current object.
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
        kCharacterToken = 1,
        kTagToken = 2,
    };

    int32_t GetState() const { return mState; }
    void SetState(int32_t state) { mState = state; }
    CQZ_Content* GetCurrent() const { return moCurrent; }
    void SetCurrent(CQZ_Content* content) { moCurrent = content; }
    bool IsBackward() const { return mBackward; }
    void SetBackward(bool backward) { mBackward = backward; }
    CQZ_ContentRange& GetRange() { return mRange; }
    CQZ_IntArray& GetPath() { return mPath; }

    // A tag token names its tag ("???" for an element without a tag object) and says whether it
    // is the end tag.
    int32_t GetTokenKind() const { return mTokenKind; }
    const CQZ_String& GetTokenName() const { return mTokenName; }
    bool IsEndTag() const { return mEndTag; }
    void SetTagToken(const CQZ_String& name, bool endTag)
    {
        mTokenKind = kTagToken;
        mTokenName = name;
        mEndTag = endTag;
    }

private:
    int32_t mState = kEntering;
    CQZ_Content* moCurrent = nullptr;
    bool mBackward = false;
    CQZ_ContentRange mRange;
    CQZ_IntArray mPath;
    int32_t mTokenKind = kNoToken;
    CQZ_String mTokenName;
    bool mEndTag = false;
};
