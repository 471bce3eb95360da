// CQZ_VEditor_S_Document: new documents, empty or made from templates.
#include "QZ_VEditor_S_Document.h"

#include "QZ_OpeningEvents.h"

// A location with a URL is recorded first, so the title and base describe the new document while it is made.
void CQZ_VEditor_S_Document::NewFromTemplate(const CQZ_Bookmark& request)
{
    if (request.GetURL().IsAbsolute()) {
        auto* prepare = new CQZ_VEvent_S_PrepareDocumentFetch(request);
        prepare->SetFlag(CQZ_VEvent::kRunInOwnThread, false);
        prepare->WillQueue();
        GetThread().QueueEvent(prepare, false);
    }
    auto* create = new CQZ_VEvent_S_NewHTMLDocument(request);
    create->SetFlag(CQZ_VEvent::kRunInOwnThread, true);
    create->WillQueue();
    GetThread().QueueEvent(create, false);
}
