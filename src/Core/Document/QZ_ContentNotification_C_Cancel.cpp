// CQZ_ContentNotification: the cancellation check of a walk, through the thread of the work's document context.
#include "QZ_ContentNotification.h"

#include "QZ_DocumentContext.h"
#include "QZ_VThread.h"

bool CQZ_ContentNotification::IsCancelled() const
{
    CQZ_VThread* thread = moDocumentContext ? moDocumentContext->GetThread() : nullptr;
    if (!thread || !thread->IsCancelled())
        return false;
    thread->NoteCancelSeen();
    return true;
}
