// CQP_WindowManager: making, showing, titling and destroying an editor's document or embedded frame.
#include "QP_WindowManager.h"

#include "QP_APIShim.h"
#include "QP_Messages.h"
#include "QP_Window_S_EditFrame_S_Text.h"
#include "QP_Window_S_EmbeddedFrame.h"
#include "QP_Window_S_Frame_S_Document.h"
#include "QZ_VEditor_S_Document.h"

CQP_WindowManager::~CQP_WindowManager()
{
    if (CQP_Window_S_Frame_S_Document* frame = moDocumentFrame) {
        // The field is cleared before the frame is destroyed, so whatever calls back into the
        // manager meanwhile finds no frame, and DetachWindow has nothing left to match.
        moDocumentFrame = nullptr;
        frame->ForgetManager();
        delete frame;
    }
    if (CQP_Window_S_EmbeddedFrame* frame = moEmbeddedFrame) {
        moEmbeddedFrame = nullptr;
        // The parent hears of it while the frame's window can still be used; the delete comes only
        // after the message has been sent.
        if (HWND parent = frame->GetParent())
            QP_SendMessage(parent, QP_MSG_DETACH_EMBEDDED, 0, 0);
        frame->ForgetManager();
        delete frame;
    }
}

bool CQP_WindowManager::CreateDocumentFrame()
{
    // The show step runs only if the hidden frame was made.
    return CreateHiddenDocumentFrame() && ShowDocumentFrame();
}

bool CQP_WindowManager::CreateHiddenDocumentFrame()
{
    // Keeps the rule of one frame per manager: a second request fails, whichever kind the first
    // was.
    if (moDocumentFrame || moEmbeddedFrame)
        return false;
    // The field is set before the window is made, because creation already sends messages that may
    // ask the manager for its frame. On failure nothing is deleted here: a frame still in the
    // field is left to the destructor.
    moDocumentFrame = new CQP_Window_S_Frame_S_Document;
    return moDocumentFrame->CreateFrameWindow(this);
}

// Creation may have failed under the frame and closed it again.
bool CQP_WindowManager::ShowDocumentFrame()
{
    if (moDocumentFrame)
        ShowWindow(moDocumentFrame->GetWindow(), SW_SHOW);
    // The field is read again after ShowWindow, since the messages sent while showing may have
    // closed the frame and cleared it.
    return moDocumentFrame != nullptr;
}

bool CQP_WindowManager::CreateEmbeddedFrame(HWND parent)
{
    if (moDocumentFrame || moEmbeddedFrame || !parent)
        return false;
    moEmbeddedFrame = new CQP_Window_S_EmbeddedFrame;
    if (!moEmbeddedFrame->Create(this, parent))
        return false;
    // Sent between creation and showing, so the parent can place the window before it is seen.
    QP_SendMessage(parent, QP_MSG_ATTACH_EMBEDDED, reinterpret_cast<WPARAM>(moEmbeddedFrame->GetWindow()), 0);
    // The parent's handling of the message may have closed the frame, so the field is tested
    // again, and once more for the answer.
    if (moEmbeddedFrame)
        ShowWindow(moEmbeddedFrame->GetWindow(), SW_SHOW);
    return moEmbeddedFrame != nullptr;
}

bool CQP_WindowManager::CreatePaneFrame(CQP_Window* frame)
{
    if (moDocumentFrame) {
        // Without an MDI client the pane's frame is not created and the answer is false.
        HWND client = moDocumentFrame->GetMDIClient(0, 0, 0);
        return client && frame->Create(client);
    }
    if (!moEmbeddedFrame || !frame->Create(moEmbeddedFrame->GetWindow()))
        return false;
    // Only after a successful Create is there a window to hand over as the embedded frame's child.
    // The MDI branch has no such step.
    moEmbeddedFrame->SetChild(frame->GetWindow());
    return true;
}

namespace {

// An embedded editor's frame options as the text frame's display options and scroll bars.
void EmbeddedOptions(const CQZ_VEditor* owner, uint8_t& options, uint8_t& scrollBars)
{
    // Cleared first, so that the early return below means no rulers, tag list or scroll bars.
    options = 0;
    scrollBars = 0;
    // The kind is tested before the static_cast, which checks nothing itself; another kind of
    // editor must not reach it.
    if (!owner || owner->GetKind() != CQZ_VEditor::kDocumentEditor)
        return;
    // The editor and the text frame have separate sets of flags, so each bit is translated by name
    // instead of copying the byte. Vertical scroll bar plus tag list, for example, sets one flag
    // in each output.
    const uint8_t frame = static_cast<const CQZ_VEditor_S_Document*>(owner)->GetFrameOptions();
    using Editor = CQZ_VEditor_S_Document;
    using Text = CQP_Window_S_EditFrame_S_Text;
    if (frame & Editor::kVerticalScrollBar)
        scrollBars |= Text::kVerticalScrollBars;
    if (frame & Editor::kHorizontalScrollBar)
        scrollBars |= Text::kHorizontalScrollBar;
    if (frame & Editor::kVerticalRuler)
        options |= Text::kVerticalRuler;
    if (frame & Editor::kHorizontalRuler)
        options |= Text::kHorizontalRuler;
    if (frame & Editor::kTagList)
        options |= Text::kTagList;
}

} // namespace

CQP_Window_S_EditFrame_S_Text* CQP_WindowManager::CreateTextEditFrame(CQZ_VPane_S_Body* pane)
{
    auto* frame = new CQP_Window_S_EditFrame_S_Text(pane);
    bool made = false;
    if (moDocumentFrame) {
        // The owner is set before the window is made, so it is known to whatever runs during
        // creation; SetEmbedded below comes first for the same reason.
        frame->SetOwnerFrame(moDocumentFrame);
        HWND client = moDocumentFrame->GetMDIClient(0, 0, 0);
        made = client && frame->CreateInMDIClient(client);
    } else if (moEmbeddedFrame) {
        uint8_t options = 0, scrollBars = 0;
        EmbeddedOptions(moOwner, options, scrollBars);
        frame->SetEmbedded(moEmbeddedFrame, options, scrollBars);
        // With no document frame, this call takes the embedded branch and also registers the
        // child.
        made = CreatePaneFrame(frame);
    }
    if (made)
        return frame;
    // Reached when Windows made no window or the manager has no frame at all. The pane gets
    // ownership only on success, so the object is freed here.
    delete frame;
    return nullptr;
}

void CQP_WindowManager::DetachWindow(CQP_Window* frame)
{
    // Compared as base pointers, since the caller may pass any window object. A pane's frame
    // matches neither field and changes nothing. The frame is not deleted, because it is already
    // on its way out.
    if (frame && frame == static_cast<CQP_Window*>(moDocumentFrame))
        moDocumentFrame = nullptr;
    if (frame && frame == static_cast<CQP_Window*>(moEmbeddedFrame))
        moEmbeddedFrame = nullptr;
}

void CQP_WindowManager::SetTitle(const wchar_t* text)
{
    // A null text empties the title. An embedded frame has none, so the call does nothing there.
    if (moDocumentFrame && moDocumentFrame->GetWindow())
        QP_SetWindowText(moDocumentFrame->GetWindow(), text ? text : L"");
}

bool CQP_WindowManager::BringToTop()
{
    if (!moDocumentFrame || !moDocumentFrame->GetWindow())
        return false;
    // Shown first, because bringing a hidden window to the top does not make it visible.
    ShowWindow(moDocumentFrame->GetWindow(), SW_SHOW);
    BringWindowToTop(moDocumentFrame->GetWindow());
    return true;
}

void CQP_WindowManager::Show()
{
    if (moDocumentFrame && moDocumentFrame->GetWindow())
        ShowWindow(moDocumentFrame->GetWindow(), SW_SHOW);
}

HWND CQP_WindowManager::GetFrameWindow() const
{
    // A frame object whose window was not made gives null as well.
    if (moDocumentFrame)
        return moDocumentFrame->GetWindow();
    return moEmbeddedFrame ? moEmbeddedFrame->GetWindow() : nullptr;
}

void CQP_WindowManager::RestoreLayout(const CQZ_HTMLDocument& document)
{
    // An embedded editor has no layout of its own: loading and saving both pass it by.
    if (moDocumentFrame)
        moDocumentFrame->LoadFrameViewSettings(document);
}

void CQP_WindowManager::SaveLayout(CQZ_HTMLDocument& document)
{
    if (moDocumentFrame)
        moDocumentFrame->SaveFrameViewSettings(document);
}

CQP_EditControl* CQP_WindowManager::GetLogControl() const
{
    // The address comes from the document frame, so ask again instead of keeping it beyond the
    // frame's life.
    return moDocumentFrame ? &moDocumentFrame->GetLogControl() : nullptr;
}

void CQP_WindowManager::SetStatusText(const wchar_t* text)
{
    // A null text leaves the status line as it is; an empty one is passed on.
    if (text && moDocumentFrame)
        moDocumentFrame->SetStatusText(text);
}

void CQP_WindowManager::SetProgress(const CQZ_VEventStatus& progress)
{
    if (moDocumentFrame)
        moDocumentFrame->ShowProgress(progress);
}

void CQP_WindowManager::UpdateCommand(CQZ_VCommandRecord& record)
{
    if (moDocumentFrame)
        moDocumentFrame->UpdateToolbarStates(record);
}

int32_t CQP_WindowManager::QueryToolbarState(CQZ_VCommandRecord& record)
{
    // An embedded editor has no toolbars here, so its answer is 0, as for a command no toolbar
    // knows.
    return moDocumentFrame ? moDocumentFrame->QueryToolbarState(record) : 0;
}
