// CQZ_VView: a view of a document: what a layout controller asks of the views that show it.
//
// An interim form: the controller's link, the selection, the visible rectangle and the notices a
// controller sends. The view belongs to its window; it detaches itself from its controller when it goes.
#pragma once

#include <cstdint>

#include "QZ_ContentRange.h"
#include "QZ_Object.h"
#include "QZ_Rect.h"

class CQZ_HTMLDocument;
class CQZ_IntArray;
class CQZ_LayoutUpdate;
class CQZ_VLayout;
class CQZ_VLine;
class CQZ_VEvent;
struct HWND__;

// A notice handed from view to view until one sets done.
struct CQZ_VViewNotification
{
    int32_t mCode = 0;
    bool mDone = false;
    const CQZ_ContentRange* mRange = nullptr; // kind 3: the range to show
};

class CQZ_VView : public CQZ_Object
{
public:
    CQZ_VView() = default;
    CQZ_VView(const CQZ_VView&) = delete;
    CQZ_VView& operator=(const CQZ_VView&) = delete;
    // Detaches from the controller it still shows.
    ~CQZ_VView() override;

    // The input slots the input events and the window call; each answers what the view did with the
    // event, 0 for nothing (the interim view does nothing).
    virtual int32_t Do_MouseDown(CQZ_VEvent&) { return 0; }
    virtual int32_t Do_MouseUp(CQZ_VEvent&) { return 0; }
    virtual int32_t Do_MouseMove(CQZ_VEvent&) { return 0; }
    virtual int32_t Do_KeyDown(CQZ_VEvent&) { return 0; }
    virtual int32_t Do_Character(CQZ_VEvent&) { return 0; }

    CQZ_VLayout* GetLayout() const { return moLayout; }
    // Called by the controller when the view is attached or the controller goes.
    void SetLayout(CQZ_VLayout* layout) { moLayout = layout; }
    const CQZ_ContentRange& GetSelection() const { return mSelection; }
    void SetSelection(const CQZ_ContentRange& range) { mSelection = range; }
    // Told after each operation's Perform: whether this view issued it (its originator is the view),
    // and for the issuing view the selection to show once the layout is updated.
    virtual void NoteOperation(uintptr_t originator, const CQZ_ContentRange& resultingSelection);
    bool IssuedLastOperation() const { return mIssuedLastOperation; }
    const CQZ_ContentRange& GetSelectionAfterOperation() const { return mSelectionAfterOperation; }

    // The part of the pages the view shows, in document coordinates.
    virtual CQZ_Rect GetVisibleRect() const { return mVisibleRect; }
    void SetVisibleRect(const CQZ_Rect& rect) { mVisibleRect = rect; }
    // After an incremental or full pass, with its dirty rectangle.
    virtual void OnLayoutUpdated(CQZ_LayoutUpdate& update);
    virtual void OnLayoutChanged(CQZ_LayoutUpdate& change);
    virtual void HandleNotification(CQZ_VViewNotification& notification);

    // The document its controller lays out; null without one.
    virtual CQZ_HTMLDocument* GetDocument() const;
    // The laid-out line that holds a paragraph position, with the x origin of the line's text
    // frame and the line's y in view coordinates; null when no line holds it (QZ_VView_C_Lines.cpp).
    virtual CQZ_VLine* FindLineAtPosition(const CQZ_IntArray& path, float& xOrigin, float& y);
    // Before an operation runs on the view's editor: the clipboard flavours the view still owes
    // are rendered, so the clipboard keeps what was copied (nothing is owed yet).
    void BeforeOperation();
    // Renders every clipboard flavour the view still owes (nothing is owed yet).
    void FlushClipboard();
    // The window that shows the view (set by the window layer); the parent of child windows.
    HWND__* GetHWND() const { return moWindow; }
    void SetHWND(HWND__* window) { moWindow = window; }

private:
    CQZ_VLayout* moLayout = nullptr;
    CQZ_ContentRange mSelection;
    CQZ_Rect mVisibleRect;
    HWND__* moWindow = nullptr;
    bool mIssuedLastOperation = false;
    CQZ_ContentRange mSelectionAfterOperation;
};
