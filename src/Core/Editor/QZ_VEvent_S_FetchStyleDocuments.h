// CQZ_VEvent_S_FetchStyleDocuments: the "fetch-style-documents" event, which loads a document's linked style sheets on a thread of its own.
#pragma once

#include <cstdint>

#include "QZ_EventKind.h"
#include "QZ_ObjectArray.h"
#include "QZ_URL.h"

class CQZ_URLOpener;

// The sheets the document's style sheet still needs, and those they import, are fetched and parsed into the
// style-sheet cache (also after errors, which are recorded); then a layout on a thread of its own restyles the
// document, unless nothing arrived and the relayout bit is clear. An Abort at any cancel check ends it with nothing
// queued. Every copy has an opener of its own and its own copy of the sheets still to fetch.
class CQZ_VEvent_S_FetchStyleDocuments
    : public TQZ_EventKind<CQZ_VEvent_S_FetchStyleDocuments, kQZ_EventFetchStyleDocuments>
{
public:
    // Relayout even when no sheet was fetched.
    enum : uint8_t { kRelayoutAlways = 0x01 };

    explicit CQZ_VEvent_S_FetchStyleDocuments(uint8_t options = 0);
    CQZ_VEvent_S_FetchStyleDocuments(const CQZ_VEvent_S_FetchStyleDocuments& other);
    ~CQZ_VEvent_S_FetchStyleDocuments() override;

    void ProcessEvent(CQZ_DocumentContext& context) override;

    uint8_t GetOptions() const { return mOptions; }
    void SetOptions(uint8_t options) { mOptions = options; }
    TQZ_ObjectArray<CQZ_URL>& GetSheetURLs() { return moSheetURLs; }

private:
    bool CollectNeededSheets(CQZ_DocumentContext& context);
    // Fetches and parses one sheet unless it is cached; false when the fetch was cancelled.
    bool FetchSheet(CQZ_DocumentContext& context, const CQZ_URL& url);
    static void QueueRestyle(CQZ_DocumentContext& context);

    uint8_t mOptions;
    TQZ_ObjectArray<CQZ_URL> moSheetURLs{true};
    CQZ_URLOpener* moOpener;
};
