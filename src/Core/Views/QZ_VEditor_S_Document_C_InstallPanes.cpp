// CQZ_VEditor_S_Document: what installing a document and completing a save hand to the panes and their views.
#include "QZ_VEditor_S_Document.h"

#include "QZ_ContentRange.h"
#include "QZ_DocumentContext.h"
#include "QZ_HTMLDocument.h"
#include "QZ_Link.h"
#include "QZ_Stream.h"
#include "QZ_UIDelegate.h"
#include "QZ_VEvent_S_EditStyleSheet.h"
#include "QZ_VPane_S_Body.h"
#include "QZ_VPane_S_Frames.h"
#include "QZ_VPane_S_Source.h"
#include "QZ_VView.h"
#include "QZ_VThread.h"

// Brings the editor's panes into line with its document and passes notices on to the views.
// Releasing detaches frames panes, drops body layouts and deletes style-sheet panes; setting up
// shows a frames pane for a frame set, or else body panes by chapter. The functions share the
// editor's pane list and test a pane's kind before casting it.
void CQZ_VEditor_S_Document::ResetFramesPanes()
{
    CQZ_DocumentContext context(&GetThread(), GetUIDelegate());
    for (int32_t i = 0; i < GetPaneCount(); ++i)
        if (GetPaneAt(i)->GetKind() == CQZ_VPane::kFramesPane)
            static_cast<CQZ_VPane_S_Frames*>(GetPaneAt(i))->Detach(context);
}

void CQZ_VEditor_S_Document::ReleasePanesFromDocument()
{
    ResetFramesPanes();
    // Runs from the end because RemovePane shifts the panes behind the removed one.
    for (int32_t i = GetPaneCount() - 1; i >= 0; --i) {
        CQZ_VPane* pane = GetPaneAt(i);
        if (pane->GetKind() == CQZ_VPane::kBodyPane)
            static_cast<CQZ_VPane_S_Body*>(pane)->DeleteLayout();
        else if (pane->GetKind() == CQZ_VPane::kStyleSheetPane) {
            // Taken off the list before it is deleted, so the list holds no dangling pointer.
            RemovePane(pane);
            delete pane;
        }
    }
}

void CQZ_VEditor_S_Document::SetUpPanes(bool full, bool keepSource)
{
    if (!IsEmbedded() && !full && !keepSource)
        ClearSourceText();
    CQZ_HTMLDocument* document = GetDocument();
    if (document && document->GetFrameSet()) {
        if (IsEmbedded())
            for (int32_t i = GetPaneCount() - 1; i >= 0; --i)
                if (GetPaneAt(i)->GetKind() == CQZ_VPane::kBodyPane)
                    static_cast<CQZ_VPane_S_Body*>(GetPaneAt(i))->Close();
        if (full)
            ShowFramesPane(true);
    } else if (document) {
        // A full setup shows a body pane for each chapter; otherwise only chapters that already
        // have one are shown again.
        for (int32_t chapter = 0; chapter < document->GetContentCount(); ++chapter)
            if (full || FindBodyPane(chapter))
                ShowBodyPane(chapter, true, false);
    }
    // Only a full setup of a blank style-sheet document that is not embedded goes on to queue the
    // edit event.
    if (!full || IsEmbedded() || !IsStyleSheetDocument() || !IsBlank() || !document)
        return;
    document->GetStyleSheet();
    auto* event = new CQZ_VEvent_S_EditStyleSheet(document->GetStyleSheetLink());
    // The event is made on the heap because it outlives this call in the thread's queue.
    event->SetFlag(CQZ_VEvent::kRunInOwnThread, false);
    event->WillQueue();
    GetThread().QueueEvent(event, false);
}

void CQZ_VEditor_S_Document::ClearSourceText()
{
    if (CQZ_VPane_S_Source* pane = FindSourcePane()) {
        CQZ_Stream empty;
        empty.OpenMemory();
        pane->SetModified(false);
        pane->SetText(empty);
    }
}

bool CQZ_VEditor_S_Document::NotifyViewsOfKind(int32_t kind)
{
    CQZ_DocumentContext context(&GetThread(), GetUIDelegate());
    CQZ_VViewNotification notification(&context, kind);
    // NotifyViews runs before the answer is read, since the views report through the notification
    // object.
    NotifyViews(notification);
    return notification.mAnswered;
}

namespace {

// The style-sheet views' target kinds.
constexpr int32_t kStyleSheetTargets[] = {17, 18, 20, 21, 23, 25};
constexpr int32_t kFramesTarget = 10;
constexpr int32_t kDocumentDesignerTarget = 12;

bool IsStyleSheetTarget(int32_t kind)
{
    for (const int32_t sheet : kStyleSheetTargets)
        if (kind == sheet)
            return true;
    return false;
}

} // namespace

// In browser mode a target shows its start, as a followed link does.
void CQZ_VEditor_S_Document::ServePendingTarget(CQZ_DocumentContext& context)
{
    // Copied and then cleared in the location before any branch, so a target is served once, even
    // if it ends in a beep.
    CQZ_DocumentTarget target = GetLocation().GetDocumentTarget();
    CQZ_DocumentTarget none;
    GetLocation().SetDocumentTarget(none);
    const int32_t kind = target.GetKind();
    if (kind == kFramesTarget) {
        ShowFramesPaneAt(target);
        return;
    }
    if (kind == kDocumentDesignerTarget) {
        ShowDocumentDesigner(target);
        return;
    }
    if (IsStyleSheetTarget(kind)) {
        ShowStyleSheetView(target);
        return;
    }
    // Kinds 1 to 3 are shown by their range; a kind that no branch handles, such as 11, beeps if
    // there is a delegate.
    if (kind < 1 || kind > 3) {
        if (CQZ_UIDelegate* delegate = context.GetUIDelegate())
            delegate->Beep();
        return;
    }
    CQZ_ContentRange range = target.GetRange();
    if (IsBrowserMode()) {
        // A copy, so that collapsing the range does not depend on a value inside the range being
        // changed.
        const CQZ_IntArray start = range.GetStart();
        range.SetCollapsed(start);
    }
    CQZ_VViewNotification notification(&context, kNotifyShowRange);
    notification.mRange = range;
    NotifyViews(notification);
}

void CQZ_VEditor_S_Document::RefreshFramesPanesAfterSave()
{
    CQZ_DocumentContext context(&GetThread(), GetUIDelegate());
    for (int32_t i = GetPaneCount() - 1; i >= 0; --i)
        if (GetPaneAt(i)->GetKind() == CQZ_VPane::kFramesPane)
            static_cast<CQZ_VPane_S_Frames*>(GetPaneAt(i))->Rebuild(context);
}
