// CQZ_VEditor_S_Document: finding and showing its panes by kind, the source and style-sheet panes' helpers and the frame commands it forwards.
#include "QZ_VEditor_S_Document.h"

#include "QZ_HTMLDocument.h"
#include "QZ_Link.h"
#include "QZ_Stream.h"
#include "QZ_VEvent_S_ForwardCommand.h"
#include "QZ_VEvent_S_UpdateLayouts.h"
#include "QZ_VPane_S_Frames.h"
#include "QZ_VPane_S_Source.h"
#include "QZ_VPane_S_StyleSheet.h"

namespace {

// A parent's forward-command waits this long, so the click that chose the command ends first.
constexpr uint32_t kForwardCommandDelay = 100;

} // namespace

CQZ_VPane* CQZ_VEditor_S_Document::FindPane(int32_t kind) const
{
    for (int32_t i = 0; i < GetPaneCount(); ++i)
        if (GetPaneAt(i)->GetKind() == kind)
            return GetPaneAt(i);
    return nullptr;
}

CQZ_VPane* CQZ_VEditor_S_Document::FindBodyPane(int32_t chapter) const
{
    for (int32_t i = 0; i < GetPaneCount(); ++i) {
        CQZ_VPane* pane = GetPaneAt(i);
        if (pane->GetKind() == CQZ_VPane::kBodyPane && pane->GetChapter() == chapter)
            return pane;
    }
    return nullptr;
}

CQZ_VPane_S_Frames* CQZ_VEditor_S_Document::FindFramesPane() const
{
    return static_cast<CQZ_VPane_S_Frames*>(FindPane(CQZ_VPane::kFramesPane));
}

CQZ_VPane_S_Source* CQZ_VEditor_S_Document::FindSourcePane() const
{
    return static_cast<CQZ_VPane_S_Source*>(FindPane(CQZ_VPane::kSourcePane));
}

CQZ_VPane_S_StyleSheet* CQZ_VEditor_S_Document::FindStyleSheetPane(const CQZ_Link& link) const
{
    for (int32_t i = 0; i < GetPaneCount(); ++i) {
        CQZ_VPane* pane = GetPaneAt(i);
        if (pane->GetKind() != CQZ_VPane::kStyleSheetPane)
            continue;
        auto* sheetPane = static_cast<CQZ_VPane_S_StyleSheet*>(pane);
        if (sheetPane->GetLink().HasSameURL(link))
            return sheetPane;
    }
    return nullptr;
}

// The body pane's two ways of showing its chapter (first page or the selection) come with its view. A
// pane that let its old document go takes the chapter's new root; a pane given a root lays it out.
void CQZ_VEditor_S_Document::ShowBodyPane(int32_t chapter, bool, bool checkSource)
{
    if (checkSource)
        AskApplySource(false);
    CQZ_VPane* pane = FindBodyPane(chapter);
    if (pane && pane->HasDocument()) {
        pane->Raise();
        return;
    }
    CQZ_HTMLDocument* document = GetDocument();
    if (!document || chapter < 0 || chapter >= document->GetContentCount())
        return;
    if (pane)
        pane->AttachRoot(document->GetContentAt(chapter));
    else
        AddPane(new CQZ_VPane(this, document->GetContentAt(chapter), nullptr, chapter));
    GetThread().QueueEvent(new CQZ_VEvent_S_UpdateLayouts(CQZ_LayoutUpdate::kPaneRequest), true);
}

void CQZ_VEditor_S_Document::ShowFramesPane(bool refresh)
{
    if (CQZ_VPane_S_Frames* pane = FindFramesPane()) {
        if (refresh)
            pane->RebuildLocked();
        pane->Raise();
        return;
    }
    auto* pane = new CQZ_VPane_S_Frames(this);
    pane->CreateWindow();
    AddPane(pane);
    pane->Open();
}

void CQZ_VEditor_S_Document::RefreshStyleSheetPanes(const CQZ_Link& link)
{
    const bool all = link.GetURL().IsEmpty();
    for (int32_t i = 0; i < GetPaneCount(); ++i) {
        CQZ_VPane* pane = GetPaneAt(i);
        if (pane->GetKind() != CQZ_VPane::kStyleSheetPane)
            continue;
        auto* sheetPane = static_cast<CQZ_VPane_S_StyleSheet*>(pane);
        if (!all && !sheetPane->GetLink().HasSameURL(link))
            continue;
        sheetPane->MarkAllStale();
        sheetPane->Invalidate();
    }
}

void CQZ_VEditor_S_Document::SetSourceText(CQZ_Stream& stream)
{
    if (CQZ_VPane_S_Source* pane = FindSourcePane()) {
        pane->SetModified(false);
        pane->SetText(stream);
    }
}

void CQZ_VEditor_S_Document::GetSourceText(CQZ_Stream& stream)
{
    if (CQZ_VPane_S_Source* pane = FindSourcePane())
        pane->GetText(stream);
}

void CQZ_VEditor_S_Document::AskApplySource(bool allowCancel)
{
    if (CQZ_VPane_S_Source* pane = FindSourcePane())
        pane->AskApplyChanges(allowCancel);
}

bool CQZ_VEditor_S_Document::ForwardFrameCommand(int32_t code)
{
    CQZ_VEditor* parent = GetParentEditor();
    if (!parent || parent->GetKind() != kDocumentEditor)
        return false;
    auto* event = new CQZ_VEvent_S_ForwardCommand(code, mFramePath);
    event->SetDeadline(kForwardCommandDelay);
    return parent->GetThread().QueueEvent(event, false);
}
