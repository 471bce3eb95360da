// CQZ_VEvent_S_SaveHTMLSource: the "save-html-source" event, which saves the source pane's text to a URL.
#pragma once

#include "QZ_EventKind.h"
#include "QZ_URL.h"

// The text is the base's counted stream. A saved target becomes the editor's location; a failure changes nothing.
class CQZ_VEvent_S_SaveHTMLSource : public TQZ_EventKind<CQZ_VEvent_S_SaveHTMLSource, kQZ_EventSaveHTMLSource>
{
public:
    explicit CQZ_VEvent_S_SaveHTMLSource(const CQZ_URL& target = CQZ_URL()) : moURL(target) {}
    CQZ_VEvent_S_SaveHTMLSource(const CQZ_VEvent_S_SaveHTMLSource& other) : TQZ_EventKind(other), moURL(other.moURL) {}

    void ProcessEvent(CQZ_DocumentContext& context) override;

    const CQZ_URL& GetURL() const { return moURL; }

private:
    CQZ_URL moURL;
};
