// CQZ_VPane_S_Body: the Body pane, which shows one chapter (a top-level content of the document) as laid-out pages in a text edit frame.
//
// The pane owns the chapter's layout controller and its frame window; the views live in the frame's document
// view windows. It decides when the chapter is laid out again and passes layout updates, view notifications
// and frame messages from the editor to its controller. A rebuilt controller takes over the views the pane
// showed: those of the frame's windows and those attached without a window. A pane over a root of its own
// (layout and benches without a document) lays that root out instead of the document's chapter. Without a
// window manager (no frame) the view size is whatever the caller set on the controller. CreateWindow,
// DestroyWindow, GetHWND, Repaint, GetViewSize and the closing of the frame reach the Windows layer
// (src/Win32/QZ_VPane_S_Body_C_Windows.cpp).
#pragma once

#include <cstdint>

#include "QZ_ObjectArray.h"
#include "QZ_Point.h"
#include "QZ_VPane.h"

class CQP_Window_S_EditFrame_S_Text;
class CQZ_Content;
class CQZ_ContentRange;
class CQZ_DocumentContext;
class CQZ_LayoutUpdate;
class CQZ_VFrameMessage;
class CQZ_VLayout;
class CQZ_VView;
class CQZ_VViewNotification;

class CQZ_VPane_S_Body : public CQZ_VPane
{
public:
    explicit CQZ_VPane_S_Body(CQZ_VEditor_S_Document* editor) : CQZ_VPane(editor) {}
    // A pane that lays out `root` (not the document's chapter) and shows it in `view`, laid out once built.
    CQZ_VPane_S_Body(CQZ_VEditor_S_Document* editor, CQZ_Content* root, CQZ_VView* view);
    // The window goes, then the controller.
    ~CQZ_VPane_S_Body() override;

    int32_t GetKind() const override { return kBodyPane; }
    // The editor view in the frame handles the editing commands.
    bool DoCommand(CQZ_VCommandRecord&) override { return false; }
    bool UpdateCommand(CQZ_VCommandRecord&) override { return false; }
    HWND__* GetHWND() const override;
    // The frame shows what changed in its views.
    void Repaint() override;

    // A new controller for the chapter with the editor's settings, the window made when missing, the views
    // taken over, the view size stored and a reformat requested. Nothing when there is no chapter.
    void BuildLayout();
    // Cancels the background layout and queues one update-layouts (code 8) aimed at this controller.
    void RequestReformat();
    // Stores the size; reformats when the width changed unless the page options fix the layout's width.
    void SetViewSize(const CQZ_Point& size);
    void OnResize();
    // The chapter's focused view (kind 5), else the first view that answers (kind 6) takes the focus.
    void Activate();
    void DeleteLayout();
    // The controller goes, the editor forgets the pane, the pane goes; the frame goes after its message.
    void Close();
    bool CreateWindow();
    void DestroyWindow();
    // The frame's view area in document units (pixels without an active view); 0 × 0 without a frame.
    CQZ_Point GetViewSize() const;

    // Carried out when the update names this pane's controller, or names none; true when carried out.
    bool OnLayoutUpdate(CQZ_LayoutUpdate& update);
    void InvalidateLayout();
    // A request of the layout: lay out up to the range's start when the layout is still incomplete there.
    void ForwardToLayout(const CQZ_ContentRange& range, CQZ_DocumentContext* context);
    void NotifyViews(CQZ_VViewNotification& notification);
    void SendFrameMessage(CQZ_VFrameMessage& message);

    CQZ_VLayout* GetLayout() const { return moLayout; }
    int32_t GetChapter() const { return mChapter; }
    void SetChapter(int32_t chapter) { mChapter = chapter; }
    CQP_Window_S_EditFrame_S_Text* GetWindow() const { return moWindow; }

private:
    // The content the pane lays out: its own root, else the document's chapter.
    CQZ_Content* FindChapterContent() const;
    // The controller's views that have no window wait for the next controller.
    void KeepWindowlessViews();
    // The frame's windows' views join the controller and take its document size (Windows layer).
    void AttachWindowViews(CQZ_VLayout& layout);
    // The frame goes to the application's deferred deletion: it may be in its own message handler.
    void DeferWindowDeletion();

    CQP_Window_S_EditFrame_S_Text* moWindow = nullptr;
    int32_t mChapter = 0;
    CQZ_VLayout* moLayout = nullptr;
    CQZ_Content* moRoot = nullptr;
    // Views without a window that a deleted controller showed, for the next one.
    TQZ_ObjectArray<CQZ_VView> mWaitingViews{false};
};
