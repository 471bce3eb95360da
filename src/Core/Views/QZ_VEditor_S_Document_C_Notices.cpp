// CQZ_VEditor_S_Document: the notices the editor hands to its body panes, their layouts and their views.
#include "QZ_VEditor_S_Document.h"

#include "QZ_DocumentContext.h"
#include "QZ_HTMLDocument.h"
#include "QZ_LayoutUpdate.h"
#include "QZ_Operation.h"
#include "QZ_OperationContext.h"
#include "QZ_UIDelegate.h"
#include "QZ_VEvent_S_UpdateLayouts.h"
#include "QZ_VFrameMessage.h"
#include "QZ_VLayout.h"
#include "QZ_VPane_S_Body.h"
#include "QZ_VPane_S_Frames.h"
#include "QZ_VThread.h"
#include "QZ_VView.h"

namespace {

// Calls `act` with each body pane in order until it answers true.
template <typename F>
void VisitBodyPanes(CQZ_VEditor& editor, F act)
{
    // The count is read again at each step, so a pane added during the walk is reached too, but an
    // `act` that removed one would make the walk pass over its neighbour.
    for (int32_t i = 0; i < editor.GetPaneCount(); ++i) {
        CQZ_VPane* pane = editor.GetPaneAt(i);
        // The kind is tested before the cast, which has no check of its own; `act` runs for body
        // panes only, and its answer decides whether the walk goes on.
        if (pane->GetKind() == CQZ_VPane::kBodyPane && act(static_cast<CQZ_VPane_S_Body&>(*pane)))
            return;
    }
}

// Calls `act` with each Frames pane in order.
template <typename F>
void VisitFramesPanes(CQZ_VEditor& editor, F act)
{
    for (int32_t i = 0; i < editor.GetPaneCount(); ++i) {
        CQZ_VPane* pane = editor.GetPaneAt(i);
        if (pane->GetKind() == CQZ_VPane::kFramesPane)
            act(*static_cast<CQZ_VPane_S_Frames*>(pane));
    }
}

} // namespace

// The request runs through ApplyLayoutUpdate before this returns, so the count is read from the
// same update the panes have just been given. With no body pane it gets no further than the
// document's event handler.
bool CQZ_VEditor_S_Document::RequestLayoutUpdate(CQZ_DocumentContext& context)
{
    CQZ_LayoutUpdate update;
    update.SetCode(CQZ_LayoutUpdate::kBackgroundRequest);
    update.SetDocumentContext(&context);
    ApplyLayoutUpdate(update);
    return update.GetBackgroundRequests() > 0;
}

// The order matters: for a full layout or freshly fetched style sheets the layouts are invalidated
// first, then the document handles the code, and only then do the body panes act on the update.
// Without a document the panes still get it.
void CQZ_VEditor_S_Document::ApplyLayoutUpdate(CQZ_LayoutUpdate& update)
{
    const int32_t code = update.GetCode();
    if (code == CQZ_LayoutUpdate::kFullLayout || code == CQZ_LayoutUpdate::kStyleSheetsFetched)
        InvalidateLayouts();
    if (CQZ_HTMLDocument* document = GetDocument())
        document->HandleEvent(code);
    VisitBodyPanes(*this, [&update, code](CQZ_VPane_S_Body& pane) {
        // The views take the selection the update carries before the pass tells them what it laid out.
        CQZ_VLayout* layout = pane.GetLayout();
        // A background request skips this step, and a pane without a layout ends the loop before
        // its first turn.
        for (int32_t i = 0; layout && code != CQZ_LayoutUpdate::kBackgroundRequest && i < layout->GetViewCount(); ++i)
            layout->GetViewAt(i)->OnSelectionUpdated(update);
        pane.OnLayoutUpdate(update);
        // False keeps the walk going, so one update reaches each body pane.
        return false;
    });
}

void CQZ_VEditor_S_Document::InvalidateLayouts()
{
    VisitBodyPanes(*this, [](CQZ_VPane_S_Body& pane) {
        pane.InvalidateLayout();
        return false;
    });
}

void CQZ_VEditor_S_Document::SendToLayouts(CQZ_OperationContext& context)
{
    CQZ_Operation* operation = context.GetOperation();
    // An update with no operation behind it goes out with originator 0; otherwise the views get
    // the mark the operation was issued with, such as the one IssueOperation sets.
    const uintptr_t originator = operation ? operation->GetOriginator() : 0;
    VisitBodyPanes(*this, [&](CQZ_VPane_S_Body& pane) {
        CQZ_VLayout* layout = pane.GetLayout();
        for (int32_t i = 0; layout && i < layout->GetViewCount(); ++i)
            layout->GetViewAt(i)->NoteOperation(originator, context.GetResultingSelection());
        return false;
    });
}

// The first pane that leaves the notification answered ends the walk, and later panes never see
// it. The test comes after the call, so a notification that arrives already answered still reaches
// the first body pane.
void CQZ_VEditor_S_Document::NotifyViews(CQZ_VViewNotification& notification)
{
    VisitBodyPanes(*this, [&notification](CQZ_VPane_S_Body& pane) {
        pane.NotifyViews(notification);
        return notification.mAnswered;
    });
}

// The message stops at the first body pane that handles it. With no body pane the result is
// whatever state the message came in with.
bool CQZ_VEditor_S_Document::SendFrameMessage(CQZ_VFrameMessage& message)
{
    VisitBodyPanes(*this, [&message](CQZ_VPane_S_Body& pane) {
        pane.SendFrameMessage(message);
        return message.IsHandled();
    });
    return message.IsHandled();
}

void CQZ_VEditor_S_Document::StyleSheetsChanged()
{
    // The document is marked before the layouts are invalidated, so a pass that follows the
    // invalidation finds the mark in place.
    if (CQZ_HTMLDocument* document = GetDocument())
        document->MarkStyleSheetsChanged();
    InvalidateLayouts();
}

void CQZ_VEditor_S_Document::OpenFrameEditors()
{
    VisitFramesPanes(*this, [](CQZ_VPane_S_Frames& pane) { pane.OpenFrameEditors(); });
}

void CQZ_VEditor_S_Document::CloseFrameEditors()
{
    VisitFramesPanes(*this, [](CQZ_VPane_S_Frames& pane) { pane.CloseFrameEditors(); });
}

// The panes only drop their record of the editor here; nothing in this method deletes it.
void CQZ_VEditor_S_Document::RemoveEmbeddedEditor(CQZ_VEditor* editor)
{
    VisitFramesPanes(*this, [editor](CQZ_VPane_S_Frames& pane) { pane.ForgetEditor(editor); });
}

void CQZ_VEditor_S_Document::RefreshFrames()
{
    if (!GetWindowManager())
        return;
    VisitFramesPanes(*this, [](CQZ_VPane_S_Frames& pane) { pane.Redraw(); });
    VisitBodyPanes(*this, [](CQZ_VPane_S_Body& pane) {
        pane.Repaint();
        return false;
    });
}

// The notification lives on this stack frame and goes through NotifyViews, so an answer from one
// pane keeps it from the rest.
void CQZ_VEditor_S_Document::NotifyViewsOfContext(CQZ_DocumentContext& context)
{
    CQZ_VViewNotification notification(&context, kNotifyDocumentGoes);
    NotifyViews(notification);
}

void CQZ_VEditor_S_Document::UpdateBodyPanes()
{
    RefreshPanes();
}

void CQZ_VEditor_S_Document::LimitViewRefreshesToChanges()
{
    VisitBodyPanes(*this, [](CQZ_VPane_S_Body& pane) {
        CQZ_VLayout* layout = pane.GetLayout();
        for (int32_t i = 0; layout && i < layout->GetViewCount(); ++i)
            layout->GetViewAt(i)->LimitRefreshToChanges();
        return false;
    });
}

void CQZ_VEditor_S_Document::RefreshPanes()
{
    VisitBodyPanes(*this, [](CQZ_VPane_S_Body& pane) {
        pane.Update();
        return false;
    });
}

void CQZ_VEditor_S_Document::Relayout(CQZ_DocumentContext& context)
{
    if (CQZ_UIDelegate* delegate = context.GetUIDelegate())
        delegate->SetStatusText(L"");
    // The abort comes before the new event is queued, so it acts on earlier work and not on the
    // layout requested here.
    Abort();
    auto* update = new CQZ_VEvent_S_UpdateLayouts(CQZ_LayoutUpdate::kFullLayout);
    // The flag is set before queueing, because the thread may take the event up at any moment
    // afterwards.
    update->SetFlag(CQZ_VEvent::kRunInOwnThread, true);
    GetThread().QueueEvent(update, false);
}

void CQZ_VEditor_S_Document::ContentSaved(CQZ_SaveContext& save)
{
    if (CQZ_HTMLDocument* document = GetDocument())
        document->RewriteLinks(save);
    // The links are rewritten before the frames hear of the save. The message carries only a
    // pointer to the caller's save context, which has to outlive the call.
    CQZ_VFrameMessage message(CQZ_VFrameMessage::kResolveURLs);
    message.SetPointer(&save);
    SendFrameMessage(message);
}

// The first refusal ends the questions, so later Frames panes are not asked. An editor with no
// Frames pane consents.
bool CQZ_VEditor_S_Document::AskFramePanes(bool closing)
{
    for (int32_t i = 0; i < GetPaneCount(); ++i) {
        CQZ_VPane* pane = GetPaneAt(i);
        if (pane->GetKind() == CQZ_VPane::kFramesPane && !static_cast<CQZ_VPane_S_Frames*>(pane)->AskFrameEditors(closing))
            return false;
    }
    return true;
}
