// The update-layouts-in-background event: the continuation in slices, each under the document lock.
#include "QZ_VEvent_S_UpdateLayoutsInBackground.h"

#include <utility>

#include "QZ_DocumentContext.h"
#include "QZ_LayoutUpdate.h"
#include "QZ_UIDelegate.h"
#include "QZ_VEditor_S_Document.h"
#include "QZ_VEvent_S_UpdateViews.h"
#include "QZ_VThread.h"
#include "QZ_VThreadLock.h"

namespace {

std::function<void()> gSliceGap;

// One slice of every incomplete layout; false when cancelled. `laidOut` says whether it changed pages,
// `more` whether a layout is still incomplete after it; both are read under the slice's own lock.
bool RunSlice(CQZ_VEditor_S_Document& editor, CQZ_DocumentContext& context, bool& laidOut, bool& more)
{
    CQZ_LayoutUpdate update;
    update.SetCode(CQZ_LayoutUpdate::kBackgroundContinuation);
    update.SetDocumentContext(&context);
    {
        CQZ_VThreadLockHold hold(editor.GetDocumentLock());
        if (context.IsCancelled())
            return false;
        editor.ApplyLayoutUpdate(update);
        laidOut = update.GetBackgroundRounds() > 0 && !update.GetDirtyRect().IsEmpty();
        // A slice that laid nothing out leaves nothing for the next one to go on from.
        more = laidOut && editor.RequestLayoutUpdate(context);
    }
    return !context.IsCancelled();
}

// The views show what the slice laid out: one update-views waits at a time, and the one that replaces it
// does not wake the user-interface thread again.
void QueueUpdateViews(CQZ_VEditor_S_Document& editor)
{
    editor.GetThread().ReplaceSimilarEvent(new CQZ_VEvent_S_UpdateViews(true));
}

} // namespace

void CQZ_VEvent_S_UpdateLayoutsInBackground::SetSliceGapHook(std::function<void()> hook)
{
    gSliceGap = std::move(hook);
}

void CQZ_VEvent_S_UpdateLayoutsInBackground::ProcessEvent(CQZ_DocumentContext& context)
{
    CQZ_UIDelegate* delegate = context.GetUIDelegate();
    if (delegate)
        delegate->ShowStatus(L"Repaginating...\n");
    CQZ_VEditor_S_Document* editor = CQZ_VEditor_S_Document::FromContext(context);
    for (bool more = editor != nullptr; more;) {
        bool laidOut = false;
        if (!RunSlice(*editor, context, laidOut, more))
            return;
        if (laidOut)
            QueueUpdateViews(*editor);
        if (more && gSliceGap)
            gSliceGap();
    }
    if (context.IsCancelled())
        return;
    if (delegate)
        delegate->ShowStatus(L"");
}
