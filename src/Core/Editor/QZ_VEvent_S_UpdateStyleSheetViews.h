// CQZ_VEvent_S_UpdateStyleSheetViews: the "update-style-sheet-views" event that refreshes the style-sheet panes of one link, or all.
#pragma once

#include "QZ_EventKind.h"
#include "QZ_Link.h"

class CQZ_VEvent_S_UpdateStyleSheetViews
    : public TQZ_EventKind<CQZ_VEvent_S_UpdateStyleSheetViews, kQZ_EventUpdateStyleSheetViews>
{
public:
    // A link with an empty URL stands for every style-sheet pane.
    explicit CQZ_VEvent_S_UpdateStyleSheetViews(const CQZ_Link& link) : moLink(link) {}

    void ProcessEvent(CQZ_DocumentContext& context) override;

    const CQZ_Link& GetLink() const { return moLink; }

private:
    CQZ_Link moLink;
};
