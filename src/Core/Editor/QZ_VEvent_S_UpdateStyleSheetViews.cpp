// The update-style-sheet-views event: the style-sheet panes read their sheet again and the status line empties.
#include "QZ_VEvent_S_UpdateStyleSheetViews.h"

#include "QZ_DocumentContext.h"
#include "QZ_UIDelegate.h"
#include "QZ_VEditor_S_Document.h"

void CQZ_VEvent_S_UpdateStyleSheetViews::ProcessEvent(CQZ_DocumentContext& context)
{
    if (CQZ_VEditor_S_Document* editor = CQZ_VEditor_S_Document::FromContext(context))
        editor->RefreshStyleSheetPanes(moLink);
    if (CQZ_UIDelegate* delegate = context.GetUIDelegate())
        delegate->SetStatusText(L"");
}
