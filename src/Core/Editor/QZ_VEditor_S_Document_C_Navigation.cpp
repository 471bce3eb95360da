// CQZ_VEditor_S_Document: the tests of Stop, Back, Forward and Add Bookmark.
#include "QZ_VEditor_S_Document.h"

bool CQZ_VEditor_S_Document::CanStop()
{
    return GetQueuedFetchCount() > 0 || GetThread().HasChildThreads();
}

bool CQZ_VEditor_S_Document::CanGoBack()
{
    const CQZ_History& history = GetHistory();
    return HasCapability(kFileCommandGroup) && !history.IsAtStart() && history.GetCount() > 1;
}

bool CQZ_VEditor_S_Document::CanGoForward()
{
    const CQZ_History& history = GetHistory();
    return HasCapability(kFileCommandGroup) && !history.IsAtEnd() && history.GetCount() > 1;
}

bool CQZ_VEditor_S_Document::CanAddBookmark()
{
    return !GetURL().GetText().IsEmpty() && !GetURL().IsDocumentTemplate();
}
