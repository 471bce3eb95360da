// CQZ_VFrame: the frame factory and the paired flags of a frame.
#include "QZ_VFrame.h"

#include "QZ_VFrameKind.h"

CQZ_VFrame::CQZ_VFrame(int32_t kind) : mKind(kind)
{
}

CQZ_VFrame* CQZ_VFrame::Create(int32_t kind)
{
    if (kind == kFrameKindNone || kind == kFrameKindNoFrame)
        return nullptr;
    return new CQZ_VFrame(kind);
}

void CQZ_VFrame::SetActivation(bool on)
{
    SetFlag(kActivatable, on);
    SetFlag(kActivateOnRelease, on);
}

void CQZ_VFrame::SetLineMode(bool on)
{
    SetFlag(kSingleLine, on);
    SetFlag(kFixedLine, on);
}
