// CQZ_ContentWalker: walks the content tree as a stream of tokens for find and replace.
#pragma once

#include <cstdint>

#include "QZ_ContentRange.h"
#include "QZ_HTMLTag.h"
#include "QZ_IntArray.h"

class CQZ_Content;

// One token of the walk: a character, or a tag (a copy; "???" for an object without one).
class CQZ_ContentToken
{
public:
    enum Kind : int32_t
    {
        kNone = 0,
        kCharacter = 1,
        kTag = 2,
    };

    int32_t GetKind() const { return mKind; }
    uint16_t GetCharacter() const { return mCharacter; }
    const CQZ_HTMLTag& GetTag() const { return mTag; }
    void SetCharacter(uint16_t character)
    {
        mKind = kCharacter;
        mCharacter = character;
    }
    // Null gives the tag "???".
    void SetTag(const CQZ_HTMLTag* tag)
    {
        mKind = kTag;
        mTag = tag ? *tag : CQZ_HTMLTag(L"???");
    }

private:
    int32_t mKind = kNone;
    uint16_t mCharacter = 0;
    CQZ_HTMLTag mTag;
};

// Each content object's WalkStep moves the walker on and sets its state and current object. The
// path holds a child index per level below the walk's start; a step answers false once the path
// has left the range.
class CQZ_ContentWalker
{
public:
    enum State : int32_t
    {
        kEntering = 0,
        kBackFromChild = 1,
        kLeaving = 2,
    };

    int32_t GetState() const { return mState; }
    void SetState(int32_t state) { mState = state; }
    CQZ_Content* GetCurrent() const { return moCurrent; }
    void SetCurrent(CQZ_Content* content) { moCurrent = content; }
    bool IsBackward() const { return mBackward; }
    void SetBackward(bool backward) { mBackward = backward; }
    CQZ_ContentToken& GetToken() { return mToken; }
    CQZ_IntArray& GetPath() { return mPath; }
    CQZ_ContentRange& GetRange() { return mRange; }

    // Past the range's end going forward, before its start going backward.
    bool HasLeftRange()
    {
        if (mRange.IsEmpty())
            return false;
        return mBackward ? mPath.IsLess(mRange.GetStart()) : mRange.GetEnd().IsLess(mPath);
    }

private:
    int32_t mState = kEntering;
    CQZ_Content* moCurrent = nullptr;
    bool mBackward = false;
    CQZ_ContentToken mToken;
    CQZ_IntArray mPath;
    CQZ_ContentRange mRange;
};
