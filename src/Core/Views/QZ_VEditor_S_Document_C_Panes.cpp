// CQZ_VEditor_S_Document: finding and showing its panes by kind, the source and style-sheet panes' helpers and the frame commands it forwards.
#include "QZ_VEditor_S_Document.h"

#include "QZ_HTMLDocument.h"
#include "QZ_Link.h"
#include "QZ_Stream.h"
#include "QZ_VEvent_S_ForwardCommand.h"
#include "QZ_VPane_S_Body.h"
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

CQZ_VPane_S_Body* CQZ_VEditor_S_Document::FindBodyPane(int32_t chapter) const
{
    for (int32_t i = 0; i < GetPaneCount(); ++i) {
        CQZ_VPane* pane = GetPaneAt(i);
        if (pane->GetKind() != CQZ_VPane::kBodyPane)
            continue;
        auto* body = static_cast<CQZ_VPane_S_Body*>(pane);
        if (body->GetChapter() == chapter)
            return body;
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

// An existing pane is raised, then rebuilt or activated; a new one gets its chapter, joins the panes and is built.
void CQZ_VEditor_S_Document::ShowBodyPane(int32_t chapter, bool first, bool checkSource)
{
    if (checkSource)
        AskApplySource(false);
    if (CQZ_VPane_S_Body* pane = FindBodyPane(chapter)) {
        pane->Raise();
        if (first)
            pane->BuildLayout();
        else
            pane->Activate();
        return;
    }
    CQZ_HTMLDocument* document = GetDocument();
    if (!document || chapter < 0 || chapter >= document->GetContentCount())
        return;
    auto* pane = new CQZ_VPane_S_Body(this);
    pane->SetChapter(chapter);
    AddPane(pane);
    pane->BuildLayout();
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
