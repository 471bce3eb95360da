// CQZ_ContentWalker: walks the content tree as a stream of tokens for find and replace.
#pragma once

#include <cstdint>

class CQZ_Content;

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

private:
    int32_t mState = kEntering;
    CQZ_Content* moCurrent = nullptr;
};
