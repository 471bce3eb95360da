// The update-layouts event: the status texts of a full layout, the pass under the document lock, and update-views after it.
#include "QZ_VEvent_S_UpdateLayouts.h"

#include "QZ_DocumentContext.h"
#include "QZ_UIDelegate.h"
#include "QZ_VEditor_S_Document.h"
#include "QZ_VEvent_S_UpdateViews.h"
#include "QZ_VThread.h"
#include "QZ_VThreadLock.h"

namespace {

void ShowStatus(CQZ_DocumentContext& context, const wchar_t* text)
{
    if (CQZ_UIDelegate* delegate = context.GetUIDelegate())
        delegate->ShowStatus(text);
}

} // namespace

void CQZ_VEvent_S_UpdateLayouts::ProcessEvent(CQZ_DocumentContext& context)
{
    const bool full = CQZ_LayoutUpdate::IsFullLayout(moUpdate.GetCode());
    if (full)
        ShowStatus(context, L"Paginating...");
    CQZ_LayoutUpdate update = CQZ_LayoutUpdate::ConstructCopy(moUpdate);
    update.SetDocumentContext(&context);
    if (context.IsCancelled())
        return;
    if (CQZ_VEditor_S_Document* editor = CQZ_VEditor_S_Document::FromContext(context)) {
        CQZ_VThreadLockHold hold(editor->GetDocumentLock());
        editor->ApplyLayoutUpdate(update);
        // A pane's own request (a new document's first page, a new width) that stopped below the view
        // queues the rest at once, as the idle work would at its next tick.
        if (update.GetCode() == CQZ_LayoutUpdate::kPaneRequest && !context.IsCancelled())
            editor->QueueBackgroundLayout(context);
    }
    if (context.IsCancelled())
        return;
    if (full)
        ShowStatus(context, L"Displaying...");
    if (CQZ_VThread* thread = context.GetThread())
        thread->QueueEditorEvent(new CQZ_VEvent_S_UpdateViews(true), false);
}

bool CQZ_VEvent_S_UpdateLayouts::HasSameKeys(const CQZ_VEvent& other) const
{
    const auto& update = static_cast<const CQZ_VEvent_S_UpdateLayouts&>(other).moUpdate;
    return update.GetCode() == moUpdate.GetCode() && update.GetTarget() == moUpdate.GetTarget() &&
           update.GetURL().EqualsText(moUpdate.GetURL());
}
