// CQZ_VEvent_S_FetchImageDocument: the "fetch-image-document" event, which fetches one picture of a document on a thread of its own.
#pragma once

#include "QZ_EventKind.h"
#include "QZ_URL.h"

class CQZ_URLOpener;

// Queued from the editor's fetch queue. The picture is opened as it is, decoded into the document cache under its
// final URL, and a layout update for that URL follows; a picture that cannot be decoded is recorded as failed and
// the views are redrawn. An Abort at any cancel check ends it with nothing queued. Every copy has an opener of its
// own.
class CQZ_VEvent_S_FetchImageDocument
    : public TQZ_EventKind<CQZ_VEvent_S_FetchImageDocument, kQZ_EventFetchImageDocument>
{
public:
    explicit CQZ_VEvent_S_FetchImageDocument(const CQZ_URL& url = CQZ_URL());
    CQZ_VEvent_S_FetchImageDocument(const CQZ_VEvent_S_FetchImageDocument& other);
    ~CQZ_VEvent_S_FetchImageDocument() override;

    void ProcessEvent(CQZ_DocumentContext& context) override;

    const CQZ_URL& GetURL() const { return moURL; }

private:
    // Decodes the fetched picture into the document cache; false, reported, when it cannot be decoded.
    bool CachePicture(CQZ_DocumentContext& context, bool& cancelled);
    void QueueLayoutUpdate(CQZ_DocumentContext& context);

    CQZ_URL moURL;
    CQZ_URLOpener* moOpener;
};
