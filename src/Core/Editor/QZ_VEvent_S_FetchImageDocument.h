// CQZ_VEvent_S_FetchImageDocument: the "fetch-image-document" event, which fetches one picture of a document on a thread of its own.
#pragma once

#include "QZ_EventKind.h"
#include "QZ_URL.h"

// The fetch itself comes with the picture loading; the event is queued from the editor's fetch queue.
class CQZ_VEvent_S_FetchImageDocument
    : public TQZ_EventKind<CQZ_VEvent_S_FetchImageDocument, kQZ_EventFetchImageDocument>
{
public:
    explicit CQZ_VEvent_S_FetchImageDocument(const CQZ_URL& url) : moURL(url) {}

    void ProcessEvent(CQZ_DocumentContext&) override {}

    const CQZ_URL& GetURL() const { return moURL; }

private:
    CQZ_URL moURL;
};
