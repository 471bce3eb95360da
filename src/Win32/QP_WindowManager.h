// CQP_WindowManager: one editor's windows on Windows: its document frame, or its embedded frame inside a foreign window.
//
// The document editor makes one manager when it opens its window and deletes it when it closes; at most one of
// the two frames exists, and the manager owns it. A frame the user closed tells the manager from its destructor
// (DetachWindow), so nothing is freed twice; every operation on a frame that is gone does nothing.
#pragma once

#include <cstdint>

#include "QP_Windows.h"
#include "QZ_VWindowManager.h"

class CQP_EditControl;
class CQP_Window;
class CQP_Window_S_EditFrame_S_Text;
class CQP_Window_S_EmbeddedFrame;
class CQP_Window_S_Frame_S_Document;
class CQZ_HTMLDocument;
class CQZ_VCommandRecord;
class CQZ_VEventStatus;
class CQZ_VPane_S_Body;

class CQP_WindowManager : public CQZ_VWindowManager
{
public:
    CQP_WindowManager() = default;
    // Destroys the frame: a document frame forgets the manager first; an embedded frame's parent is told
    // (QP_MSG_DETACH_EMBEDDED) while the frame still exists.
    ~CQP_WindowManager() override;
    CQP_WindowManager(const CQP_WindowManager&) = delete;
    CQP_WindowManager& operator=(const CQP_WindowManager&) = delete;

    CQZ_VEditor* GetOwner() override { return moOwner; }
    void SetOwner(CQZ_VEditor* owner) { moOwner = owner; }
    void ClearOwner() { moOwner = nullptr; }

    // The editor's top-level frame, made and shown; false when Windows made no window. The two steps apart:
    // the frame made hidden, then shown.
    bool CreateDocumentFrame();
    bool CreateHiddenDocumentFrame();
    bool ShowDocumentFrame();
    // A frame filling the parent's client area: made hidden, announced to the parent with
    // QP_MSG_ATTACH_EMBEDDED, then shown; false when Windows made no window.
    bool CreateEmbeddedFrame(HWND parent);
    // Makes a pane's frame window where the editor shows its panes: in the document frame's MDI client (the
    // pane frame's own Create, given the client, makes it an MDI child there), else as the embedded frame's one child, laid over
    // its client area. The pane owns the frame; false when the editor has no frame to hold it or Windows made
    // no window. Each pane's Create...Frame goes through here.
    bool CreatePaneFrame(CQP_Window* frame);
    // The Body pane's frame: an MDI child of the document frame's MDI client owned by that frame, else the embedded
    // frame's child with the editor's frame options; null when the editor has no frame to hold it or Windows made
    // no window. The pane owns it.
    CQP_Window_S_EditFrame_S_Text* CreateTextEditFrame(CQZ_VPane_S_Body* pane);
    // Called by a frame that goes: its field becomes null.
    void DetachWindow(CQP_Window* frame);

    // The document frame reads its shape, log-splitter share and status bar from the document's head, or writes them.
    void RestoreLayout(const CQZ_HTMLDocument& document);
    void SaveLayout(CQZ_HTMLDocument& document);

    void SetTitle(const wchar_t* text);
    // Shows the document frame and brings it to the top; false without one.
    bool BringToTop();
    void Show();

    // The document frame's log, or null.
    CQP_EditControl* GetLogControl() const;
    // Nothing for a null text.
    void SetStatusText(const wchar_t* text);
    void SetProgress(const CQZ_VEventStatus& progress);
    // Each toolbar of the document frame takes the command's state from the record.
    void UpdateCommand(CQZ_VCommandRecord& record);
    // 1 when a toolbar of the document frame answered the record, else 0.
    int32_t QueryToolbarState(CQZ_VCommandRecord& record);

    CQP_Window_S_Frame_S_Document* GetDocumentFrame() const { return moDocumentFrame; }
    CQP_Window_S_EmbeddedFrame* GetEmbeddedFrame() const { return moEmbeddedFrame; }
    // The window of whichever frame exists, else null.
    HWND GetFrameWindow() const;

private:
    CQP_Window_S_Frame_S_Document* moDocumentFrame = nullptr;
    CQP_Window_S_EmbeddedFrame* moEmbeddedFrame = nullptr;
    CQZ_VEditor* moOwner = nullptr;
};
