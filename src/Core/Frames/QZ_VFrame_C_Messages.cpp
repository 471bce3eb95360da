// CQZ_VFrame: a frame message reaches the element's message handler when it asks to be forwarded.
#include "QZ_VFrame.h"

#include "QZ_Content.h"
#include "QZ_VFrameMessage.h"

bool CQZ_VFrame::HandleMessage(CQZ_VFrameMessage& message)
{
    if (!message.IsForwarded() || !IsContentFrame() || !moElement)
        return false;
    return moElement->HandleFrameMessage(this, message);
}
