// CQZ_VEvent_S_ExportTextDocument: the "export-text-document" event, which is not implemented and writes nothing.
#pragma once

#include "QZ_EventKind.h"
#include "QZ_URL.h"

// Says so, and answers that nothing was saved.
class CQZ_VEvent_S_ExportTextDocument
    : public TQZ_EventKind<CQZ_VEvent_S_ExportTextDocument, kQZ_EventExportTextDocument>
{
public:
    explicit CQZ_VEvent_S_ExportTextDocument(const CQZ_URL& target = CQZ_URL()) : moURL(target) {}
    CQZ_VEvent_S_ExportTextDocument(const CQZ_VEvent_S_ExportTextDocument& other)
        : TQZ_EventKind(other), moURL(other.moURL)
    {
    }

    void ProcessEvent(CQZ_DocumentContext& context) override;

    const CQZ_URL& GetURL() const { return moURL; }

private:
    CQZ_URL moURL;
};
