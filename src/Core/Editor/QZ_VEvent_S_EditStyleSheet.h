// CQZ_VEvent_S_EditStyleSheet: the "edit-style-sheet" event, which opens a linked style sheet for editing.
#pragma once

#include "QZ_EventKind.h"
#include "QZ_Link.h"

// Only the document's own sheet opens, in the editor's Style Sheet pane for the link; the combined, default
// and global sheets are refused with a message. Its body lives with the panes it opens.
class CQZ_VEvent_S_EditStyleSheet : public TQZ_EventKind<CQZ_VEvent_S_EditStyleSheet, kQZ_EventEditStyleSheet>
{
public:
    explicit CQZ_VEvent_S_EditStyleSheet(const CQZ_Link& link) : moLink(link) {}

    void ProcessEvent(CQZ_DocumentContext& context) override;
    const CQZ_Link& GetLink() const { return moLink; }

private:
    CQZ_Link moLink;
};
