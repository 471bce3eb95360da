// CQZ_VEvent_S_ExportDocument: the "export-document" event that writes the document in a foreign format.
#pragma once

#include "QZ_EventKind.h"
#include "QZ_String.h"
#include "QZ_URL.h"

// The document goes as an intermediate file through the converter library, whose messages reach the
// context's delegate; the event itself reports nothing when the library is missing, since the binding has.
// Its result tells whether the library wrote the target (ExportDoc answered 0).
class CQZ_VEvent_S_ExportDocument : public TQZ_EventKind<CQZ_VEvent_S_ExportDocument, kQZ_EventExportDocument>
{
public:
    // The format is the converter's name for it, the target's extension ("doc", "txt").
    CQZ_VEvent_S_ExportDocument(const CQZ_URL& target, const CQZ_String& format);
    CQZ_VEvent_S_ExportDocument(const CQZ_VEvent_S_ExportDocument& other);

    void ProcessEvent(CQZ_DocumentContext& context) override;

    const CQZ_URL& GetURL() const { return moURL; }
    const CQZ_String& GetFormat() const { return mFormat; }

private:
    CQZ_URL moURL;
    CQZ_String mFormat;
};
