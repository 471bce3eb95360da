// CQZ_VRun: frame messages reach the frames of object runs.
#include "QZ_VFrame.h"
#include "QZ_VFrameMessage.h"
#include "QZ_VLine.h"

int32_t CQZ_VRun::HandleMessage(CQZ_VFrameMessage& message)
{
    if (GetKind() == kKindObject)
        if (CQZ_VFrame* frame = GetObject())
            return frame->HandleMessage(message) ? 1 : 0;
    return GetKind();
}
