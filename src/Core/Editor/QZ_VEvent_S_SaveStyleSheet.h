// CQZ_VEvent_S_SaveStyleSheet: the "save-style-sheet" event, which saves one of the document's style sheets as a CSS file.
#pragma once

#include "QZ_EventKind.h"
#include "QZ_Link.h"
#include "QZ_SaveOptions.h"

class CQZ_CSSStyleSheet;
class CQZ_HTMLDocument;
class CQZ_Stream;

// The link names the sheet. With the options' merge bit a copy of the sheet takes the BODY tag's declarations into
// its body rule; with the sample bit the file ends with the document's body as a sample page in a comment. Its
// result tells whether the target was written.
class CQZ_VEvent_S_SaveStyleSheet : public TQZ_EventKind<CQZ_VEvent_S_SaveStyleSheet, kQZ_EventSaveStyleSheet>
{
public:
    explicit CQZ_VEvent_S_SaveStyleSheet(const CQZ_SaveOptions& options = CQZ_SaveOptions(),
                                         const CQZ_Link& link = CQZ_Link())
        : moOptions(options), moLink(link)
    {
    }
    CQZ_VEvent_S_SaveStyleSheet(const CQZ_VEvent_S_SaveStyleSheet& other)
        : TQZ_EventKind(other), moOptions(other.moOptions), moLink(other.moLink)
    {
    }

    void ProcessEvent(CQZ_DocumentContext& context) override;

    const CQZ_SaveOptions& GetOptions() const { return moOptions; }
    const CQZ_Link& GetLink() const { return moLink; }

private:
    void WriteSheet(CQZ_DocumentContext& context, CQZ_CSSStyleSheet& sheet, CQZ_Stream& stream);
    void WriteSample(CQZ_DocumentContext& context, CQZ_HTMLDocument& document, CQZ_Stream& stream);

    CQZ_SaveOptions moOptions;
    CQZ_Link moLink;
};
