// The update-frame-set-views event: every frames pane redraws and the status line empties.
#include "QZ_VEvent_S_UpdateFrameSetViews.h"

#include "QZ_DocumentContext.h"
#include "QZ_UIDelegate.h"
#include "QZ_VEditor_S_Document.h"
#include "QZ_VPane.h"

// Only Frames panes are updated; the others are left alone. The two steps are independent: without
// an editor the status line still empties, and without a delegate the panes still update.
void CQZ_VEvent_S_UpdateFrameSetViews::ProcessEvent(CQZ_DocumentContext& context)
{
    if (CQZ_VEditor_S_Document* editor = CQZ_VEditor_S_Document::FromContext(context))
        for (int32_t i = 0; i < editor->GetPaneCount(); ++i)
            if (editor->GetPaneAt(i)->GetKind() == CQZ_VPane::kFramesPane)
                editor->GetPaneAt(i)->Update();
    if (CQZ_UIDelegate* delegate = context.GetUIDelegate())
        delegate->SetStatusText(L"");
}
