// CQZ_VEvent_S_EditStyleSheet: the "edit-style-sheet" event, which opens a linked style sheet for editing.
#pragma once

#include "QZ_EventKind.h"
#include "QZ_Link.h"

// The style-sheet pane that edits the sheet comes with the style-sheet windows; until then it opens nothing.
class CQZ_VEvent_S_EditStyleSheet : public TQZ_EventKind<CQZ_VEvent_S_EditStyleSheet, kQZ_EventEditStyleSheet>
{
public:
    explicit CQZ_VEvent_S_EditStyleSheet(const CQZ_Link& link) : moLink(link) {}

    void ProcessEvent(CQZ_DocumentContext&) override {}
    const CQZ_Link& GetLink() const { return moLink; }

private:
    CQZ_Link moLink;
};
