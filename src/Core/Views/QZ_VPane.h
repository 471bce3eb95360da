// CQZ_VPane: a pane of a document window: its view and the one layout controller that view shows.
//
// An interim form: it is the body pane, which makes the controller from its document editor's settings
// and hands updates, invalidation, frame messages and view notices to it. Panes of the other kinds are
// made without a controller. No pane has a window yet, so raising and repainting do nothing.
#pragma once

#include <cstdint>

#include "QZ_Object.h"
#include "QZ_ObjectArray.h"

class CQZ_Content;
class CQZ_LayoutUpdate;
class CQZ_VEditor_S_Document;
class CQZ_VFrameMessage;
class CQZ_VLayout;
class CQZ_VView;
class CQZ_VViewNotification;

// Owns its controller; the view belongs to the window and is attached to the controller here.
class CQZ_VPane : public CQZ_Object
{
public:
    // The kinds of panes the editor addresses its notices to.
    enum Kind : int32_t
    {
        kBodyPane = 1,
        kStyleSheetPane = 2,
        kFramesPane = 3,
        kSourcePane = 4,
    };

    // A body pane showing `root`, the chapter of that number.
    CQZ_VPane(CQZ_VEditor_S_Document* editor, CQZ_Content* root, CQZ_VView* view, int32_t chapter = 0);
    CQZ_VPane(const CQZ_VPane&) = delete;
    CQZ_VPane& operator=(const CQZ_VPane&) = delete;
    ~CQZ_VPane() override;

    virtual int32_t GetKind() const { return kBodyPane; }
    // Redraws the pane.
    virtual void Update() { Repaint(); }
    virtual void Raise() {}
    virtual void Repaint() {}
    virtual void Invalidate();

    CQZ_VEditor_S_Document* GetEditor() const { return moEditor; }
    CQZ_VLayout* GetLayout() const { return moLayout; }
    int32_t GetChapter() const { return mChapter; }

    // The document goes: the controller goes with it, and the views wait for the chapter's new root.
    void ReleaseDocument();
    // A body pane that let its document go shows `root`, with the views it had.
    void AttachRoot(CQZ_Content* root);
    bool HasDocument() const { return moLayout != nullptr; }

    void Update(CQZ_LayoutUpdate& update);
    void SendMessage(CQZ_VFrameMessage& message);
    void NotifyViews(CQZ_VViewNotification& notification);

protected:
    // A pane of another kind, without a controller.
    explicit CQZ_VPane(CQZ_VEditor_S_Document* editor);

private:
    CQZ_VEditor_S_Document* moEditor;
    CQZ_VLayout* moLayout;
    int32_t mChapter;
    TQZ_ObjectArray<CQZ_VView> mWaitingViews{false}; // views of a released controller
};
