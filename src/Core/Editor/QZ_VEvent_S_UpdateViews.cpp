// The update-views event: the body panes redraw and the status line empties.
#include "QZ_VEvent_S_UpdateViews.h"

#include "QZ_DocumentContext.h"
#include "QZ_UIDelegate.h"
#include "QZ_VEditor_S_Document.h"

// Redraws the body panes of the context's document editor, when there is one, with refreshes first
// narrowed to changes if the event follows a layout pass, and empties the status text either way.
void CQZ_VEvent_S_UpdateViews::ProcessEvent(CQZ_DocumentContext& context)
{
    if (CQZ_VEditor_S_Document* editor = CQZ_VEditor_S_Document::FromContext(context)) {
        if (mAfterLayout)
            editor->LimitViewRefreshesToChanges();
        editor->UpdateBodyPanes();
    }
    if (CQZ_UIDelegate* delegate = context.GetUIDelegate())
        delegate->SetStatusText(L"");
}

bool CQZ_VEvent_S_UpdateViews::HasSameKeys(const CQZ_VEvent& other) const
{
    // The cast is unchecked, so the other event must be of this kind.
    return static_cast<const CQZ_VEvent_S_UpdateViews&>(other).mAfterLayout == mAfterLayout;
}
