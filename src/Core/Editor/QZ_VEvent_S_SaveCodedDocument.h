// CQZ_VEvent_S_SaveCodedDocument: the "save-coded-document" event, which writes the document as C or C++ source.
#pragma once

#include "QZ_EventKind.h"
#include "QZ_SaveOptions.h"

// The options' language picks the source form (1 C, 2 C++); its result tells whether the target was written.
class CQZ_VEvent_S_SaveCodedDocument
    : public TQZ_EventKind<CQZ_VEvent_S_SaveCodedDocument, kQZ_EventSaveCodedDocument>
{
public:
    explicit CQZ_VEvent_S_SaveCodedDocument(const CQZ_SaveOptions& options = CQZ_SaveOptions()) : moOptions(options) {}
    CQZ_VEvent_S_SaveCodedDocument(const CQZ_VEvent_S_SaveCodedDocument& other)
        : TQZ_EventKind(other), moOptions(other.moOptions)
    {
    }

    void ProcessEvent(CQZ_DocumentContext& context) override;

    const CQZ_SaveOptions& GetOptions() const { return moOptions; }

private:
    CQZ_SaveOptions moOptions;
};
