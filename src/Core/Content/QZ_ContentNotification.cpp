// CQZ_ContentNotification: defaults and the cancellation check of a walk.
#include "QZ_ContentNotification.h"

#include "QZ_DocumentContext.h"
#include "QZ_VThread.h"

CQZ_ContentNotification::CQZ_ContentNotification() : CQZ_ContentNotification(0)
{
}

CQZ_ContentNotification::CQZ_ContentNotification(int32_t kind) : mKind(kind), mWalkFlags(kDefaultWalkFlags)
{
    for (int32_t& slot : mSlots)
        slot = -1;
}

bool CQZ_ContentNotification::IsCancelled() const
{
    CQZ_VThread* thread = moDocumentContext ? moDocumentContext->GetThread() : nullptr;
    if (!thread || !thread->IsCancelled())
        return false;
    thread->NoteCancelSeen();
    return true;
}
