// CQZ_VEvent_S_FetchStyleDocuments: the "fetch-style-documents" event, which loads a document's linked style sheets on a thread of its own.
#pragma once

#include "QZ_EventKind.h"

// The loading comes with the style-sheet fetching; the application queues it when sheets changed on disk.
class CQZ_VEvent_S_FetchStyleDocuments
    : public TQZ_EventKind<CQZ_VEvent_S_FetchStyleDocuments, kQZ_EventFetchStyleDocuments>
{
public:
    void ProcessEvent(CQZ_DocumentContext&) override {}
};
