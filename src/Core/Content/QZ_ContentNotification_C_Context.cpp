// CQZ_ContentNotification: what a walk takes from the work's document context: cancellation and the parse context.
#include "QZ_ContentNotification.h"

#include "QZ_DocumentContext.h"
#include "QZ_ParserMessages.h"

bool CQZ_ContentNotification::IsCancelled() const
{
    return moDocumentContext && moDocumentContext->IsCancelled();
}

void CQZ_ContentNotification::FillParseContext(CQZ_ParserMessages& messages) const
{
    messages.mContext = moDocumentContext;
    if (moDocumentContext)
        messages.mBaseURL = moDocumentContext->GetBaseURL();
}
