// CQZ_ContentWalker: walks the content tree as a stream of tokens for find and replace.
#pragma once

#include <cstdint>
#include <memory>

#include "QZ_HTMLTag.h"

class CQZ_Content;

// A character or a tag of the walked stream; a tag token holds its own copy of the tag.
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
    wchar_t GetCharacter() const { return mCharacter; }
    const CQZ_HTMLTag* GetTag() const { return mTag.get(); }
    void SetCharacter(wchar_t character)
    {
        mKind = kCharacter;
        mCharacter = character;
        mTag.reset();
    }
    void SetTag(const CQZ_HTMLTag& tag)
    {
        mKind = kTag;
        mTag = std::make_unique<CQZ_HTMLTag>(tag);
    }

private:
    int32_t mKind = kNone;
    wchar_t mCharacter = 0;
    std::unique_ptr<CQZ_HTMLTag> mTag;
};

// Each content object's WalkStep moves the walker on and sets its state and current object.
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
    CQZ_ContentToken& GetToken() { return mToken; }

private:
    int32_t mState = kEntering;
    CQZ_Content* moCurrent = nullptr;
    CQZ_ContentToken mToken;
};
