// CQZ_VView: the core side of one visible document view: selection, highlights, paint cycle, contexts, copy and zoom.
//
// The view shows the pages of its layout controller inside a platform window (CQZ_VViewWindow), which
// delivers input, focus and paint and owns the back buffer; the view belongs to that window and is deleted
// with it. The document view is read-only (its key and character slots beep); the editor view derives from
// it and adds editing. Every pass over the frame tree (drawing, picking, highlighting, style queries) and
// every fill of a selection context runs under the editor's document lock, taken after the document context
// is made. Highlights are shown by inverting rectangles, so showing twice hides; each keeps a shown mark and
// an out-of-date mark (kStateMark). A view without a window (layout tests, benches, the paged file) keeps
// a visible rectangle and a window handle of its own.
//
// Methods sit in _C_ files by concern: _C_Paint (paint cycle, highlights, focus, layout notices),
// _C_Contexts (the cached selection contexts, tag list, selected URL, notifications, flash), _C_Selection
// (the selection routines and moves), _C_Copy (copy and the clipboard producers), _C_Zoom, _C_Commands
// (the command table), _C_Lines and _C_Input (the window's input events).
#pragma once

#include <cstdint>

#include "QZ_ContentRange.h"
#include "QZ_FindReplace.h"
#include "QZ_IntArray.h"
#include "QZ_Object.h"
#include "QZ_Point.h"
#include "QZ_Rect.h"
#include "QZ_URL.h"
#include "QZ_VCursorRectList.h"
#include "QZ_VEvent.h"
#include "QZ_VHighlight.h"
#include "QZ_VSelectionProperties.h"
#include "QZ_VThreadLock.h"

class CQZ_Attribute_S_Link;
class CQZ_Content;
class CQZ_DocumentContext;
class CQZ_HTMLDocument;
class CQZ_LayoutUpdate;
class CQZ_Stream;
class CQZ_UIDelegate;
class CQZ_VApplication;
class CQZ_VCommandRecord;
class CQZ_VContextMenuRequest;
class CQZ_VEditor_S_Document;
class CQZ_VEvent_S_VisitLink;
class CQZ_VFrame;
class CQZ_VFrameContext;
class CQZ_VFrameContext_S_Drawing;
class CQZ_VFrameContext_S_Pick;
class CQZ_VLayout;
class CQZ_VLine;
class CQZ_VMenu;
class CQZ_VMenuItem;
class CQZ_VPane;
class CQZ_VThread;
class CQZ_VTransferData;
class CQZ_VTransferFlavor;
class CQZ_VTransferFlavorList;
class CQZ_VViewWindow;
class CQZ_VView;
struct HWND__;

// The request the document editor and the layout controller hand from view to view until one answers
// (HandleNotification lists the kinds); it owns its range.
class CQZ_VViewNotification
{
public:
    CQZ_VViewNotification(CQZ_DocumentContext* context, int32_t kind) : mKind(kind), moContext(context) {}

    // The view stores itself as the answering view and sets the answered flag.
    void Answer(CQZ_VView* view)
    {
        moAnsweringView = view;
        mAnswered = true;
    }

    int32_t mKind;
    bool mAnswered = false;
    CQZ_DocumentContext* moContext;
    CQZ_ContentRange mRange;
    CQZ_VView* moAnsweringView = nullptr;
};

class CQZ_VView : public CQZ_Exportable
{
public:
    // mViewState.
    enum ViewState : uint8_t
    {
        kPainting = 1u << 0,
        kAnnounceAfterPaint = 1u << 1,
        kFocused = 1u << 2,
        kUpdating = 1u << 3,
        kOwnEdit = 1u << 4,
        kChangesOnly = 1u << 5,
    };
    // mDisplayFlags: the editor's frame display byte, then its display options byte, then what the last
    // drawing did.
    enum DisplayFlag : uint16_t
    {
        kShowSpace = 1u << 0,
        kShowHotzones = 1u << 1,
        kShowPageFrames = 1u << 2,
        kShowPageLayoutFrames = 1u << 3,
        kShowBlockFrames = 1u << 4,
        kShowStaticFrames = 1u << 5,
        kShowNonBorderedCells = 1u << 6,
        kShowFeatureButtons = 1u << 7,
        kShowHiddenFrames = 1u << 8,
        kShowLayoutGrid = 1u << 9,
        kUseLayoutGrid = 1u << 10,
        kShowVariables = 1u << 11,
        kShowTargets = 1u << 12,
        kSpacesDrawn = 1u << 15,
    };
    // mAnimationFlags: what the last drawing met.
    enum AnimationFlag : uint8_t
    {
        kMetAnimation = 1u << 0,
        kMetBlinking = 1u << 1,
    };
    // The cached selection contexts, in their order.
    enum Context : int32_t
    {
        kSelectionContext = 0,
        kBlockContext = 1,
        kTableContext = 2,
        kStyleQueryContext = 3,
        kElementContext = 4,
        kTagListContext = 5,
        kContextCount = 6,
    };
    // mCopyState: the flavours rendered since the last copy and the copy's mode; bits 6 and 7 are
    // other view state and every copy keeps them.
    enum CopyState : uint8_t
    {
        kTextRendered = 1u << 0,
        kHTMLRendered = 1u << 1,
        kURLsRendered = 1u << 2,
        kSourceLinkRendered = 1u << 3,
        kHTMLMode = 1u << 4,
        kTableColumnMode = 1u << 5,
    };
    static constexpr uint8_t kRenderedFlavors = kTextRendered | kHTMLRendered | kURLsRendered | kSourceLinkRendered;
    // The scale limits of the zoom commands.
    static constexpr float kMinScale = 0.1f;
    static constexpr float kMaxScale = 10.0f;

    // Every member in order; "ResizeUnit" read as "1%s" gives the resize unit (px without it).
    CQZ_VView();
    CQZ_VView(const CQZ_VView&) = delete;
    CQZ_VView& operator=(const CQZ_VView&) = delete;

    // ---- Virtual operations, in slot order ----
    // The application forgets the view, the window forgets it, the controller lets it go.
    ~CQZ_VView() override;
    virtual bool IsEditable() const { return false; }
    // Answered false by both view classes; it keeps the order of the slots.
    virtual bool IsSpareQuery() const { return false; }
    // The repeat while the button is held (QZ_VView_C_MouseDrag.cpp).
    virtual void Do_MouseTimer();
    // The input slots the input events call; each answers what the view did with the event, 0 for
    // nothing. The mouse slots make their document context and hold the editor's document lock.
    virtual int32_t Do_MouseDown(CQZ_VEvent& event);
    virtual int32_t Do_MouseUp(CQZ_VEvent& event);
    virtual int32_t Do_MouseMove(CQZ_VEvent& event);
    // The document view refuses typing: both beep.
    virtual int32_t Do_KeyDown(CQZ_VEvent& event);
    virtual int32_t Do_Character(CQZ_VEvent& event);
    // The actions after a double-click and a triple-click release.
    virtual void EditSelection() {}
    virtual void OnTripleClick() {}
    // A picked menu item through the route (QZ_VView_C_Routing.cpp): false for an item with a submenu and
    // for one that no stop answers.
    virtual bool DoMenuItem(const CQZ_VMenuItem& item);
    // The tag list's menu; the editor view fills it.
    virtual void BuildContextMenu(CQZ_VMenu&) {}
    // 1 when the record's command is one of the view's and was run (or its state filled), else 0; no
    // update is answered in the progress phase.
    virtual int32_t DoCommand(CQZ_VCommandRecord& record);
    virtual int32_t UpdateCommand(CQZ_VCommandRecord& record);
    // The right-click menu at a document point, shown at a screen point (QZ_VView_C_ContextMenu.cpp).
    virtual void ShowContextMenu(const CQZ_Point& point, const CQZ_Point& screen);
    virtual bool RouteMenuItem(const CQZ_VMenuItem& item);
    // "Copy", "Copy as HTML" and, on a link with an address, its three commands.
    virtual void AddContextMenuItems(CQZ_VContextMenuRequest& request);
    // The editor view fills these; the document view's stay empty and are not shown.
    virtual void BuildHeaderFooterMenu(CQZ_VMenu&) {}
    virtual void BuildPositionedObjectMenu(CQZ_VMenu&) {}
    virtual void DropData(CQZ_VTransferData&) {}
    virtual void DropFiles(CQZ_VTransferData&) {}
    // What a mouse gesture hands to the editor view, each called after the document lock is released;
    // the document view does nothing with them. The style text of a moved or resized object; a column
    // edge drag (table path, column, share of the table's width, ratio to the old width, new width);
    // a row edge drag (table path, row, ratio, new height); the designer of the selected object; a
    // double click on a page's header or footer feature button.
    virtual void ApplyStyleToSelection(const CQZ_String&) {}
    virtual void ChangeTableColumnLayout(const CQZ_IntArray&, int32_t, float, float, float, CQZ_VFrame*) {}
    virtual void ChangeTableRowLayout(const CQZ_IntArray&, int32_t, float, float, CQZ_VFrame*) {}
    virtual void EditProperties() {}
    virtual void EditPagePart(CQZ_VFrame*) {}

    // ---- Notices from the layout controller and the editor ----
    // Told after each operation's Perform whether this view issued it (its originator is the view).
    virtual void NoteOperation(uintptr_t originator, const CQZ_ContentRange& resultingSelection);
    bool IssuedLastOperation() const { return mIssuedLastOperation; }
    const CQZ_ContentRange& GetSelectionAfterOperation() const { return mSelectionAfterOperation; }
    // Before an update pass: the issuing view takes the update's range as its selection, the others drop theirs.
    virtual void OnSelectionUpdated(CQZ_LayoutUpdate& update);
    // After an incremental or full pass, with its dirty rectangle.
    virtual void OnLayoutUpdated(CQZ_LayoutUpdate& update);
    virtual void OnLayoutChanged(CQZ_LayoutUpdate& change);
    // The view's answer to a notification, by its kind (QZ_VView_C_Contexts.cpp).
    virtual void HandleNotification(CQZ_VViewNotification& notification);

    // ---- Attachment ----
    // Stores the window; a focused window makes this the application's focused view.
    void AttachWindow(CQZ_VViewWindow* window);
    // The window forgets the view and lets its back buffer go.
    void DetachWindow();
    // Stores the controller and copies the editor's display options.
    void AttachLayout(CQZ_VLayout* layout);
    CQZ_VViewWindow* GetWindow() const { return moWindow; }
    CQZ_VLayout* GetLayout() const { return moLayout; }
    // Called by the controller when the view is attached or the controller goes.
    void SetLayout(CQZ_VLayout* layout) { moLayout = layout; }
    bool HasLayout() const { return moLayout != nullptr; }
    // Notes the pages the view shows now (none when last is below first); the pages it showed
    // before and no view shows any more pack their text again (CQZ_VLayout::PackPagesLeft), so that
    // scrolling through a long document leaves few pages unpacked.
    void NoteShownPages(int32_t first, int32_t last);
    bool ShowsPage(int32_t index) const { return index >= mShownFirst && index <= mShownLast; }
    int32_t GetShownFirst() const { return mShownFirst; }
    int32_t GetShownLast() const { return mShownLast; }

    // ---- Accessors, through the controller's pane ----
    CQZ_VPane* GetPane() const;
    virtual CQZ_HTMLDocument* GetDocument() const;
    CQZ_VEditor_S_Document* GetEditor() const;
    CQZ_VThread* GetThread() const;
    CQZ_UIDelegate* GetUIDelegate() const;
    void ResetStatus();
    bool IsBrowserMode() const;
    bool IsInteractive() const;
    bool IsEditingAllowed() const;
    HWND__* GetHWND() const;
    // The handle of a view shown without a view window (tests of child windows).
    void SetHWND(HWND__* window) { mHWND = window; }
    uint16_t GetDisplayFlags() const { return mDisplayFlags; }
    bool HasDisplayFlag(DisplayFlag flag) const { return (mDisplayFlags & flag) != 0; }
    int32_t GetResizeUnit() const { return mResizeUnit; }
    uint8_t GetViewState() const { return mViewState; }
    uint8_t GetAnimationFlags() const { return mAnimationFlags; }
    int32_t GetInputCount() const { return mInputCount; }

    // ---- Window coupling ----
    void DocToScreen(CQZ_Point& point) const;
    void ScreenToDoc(CQZ_Point& point) const;
    // The part of the pages the view shows, in document points.
    virtual CQZ_Rect GetVisibleRect() const;
    // The visible rectangle of a view without a window.
    void SetVisibleRect(const CQZ_Rect& rect) { mVisibleRect = rect; }
    void ScrollRectIntoView(const CQZ_Rect& rect, bool top);
    void SetWindowScale(float x, float y);
    void GetScale(float& x, float& y) const;
    void SetFocus();
    bool HasFocus() const;
    bool IsWindowActive() const;
    // The window repaints the dirty area now.
    void Update();
    void SuspendWindowCopy();
    void ResumeWindowCopy();
    void FlushWindowCopy();
    void ShowTagList(bool rebuild);
    // Clipboard forwarders.
    bool OfferFlavors(const CQZ_VTransferFlavorList& flavors);
    void PutTransfer(CQZ_VTransferData& data);
    void PutText(const CQZ_VTransferFlavor& flavor, CQZ_Stream& text);
    bool IsClipboardOwner() const;
    bool ClipboardHasData(const wchar_t* flavor) const;
    // Before an operation changes the document of the clipboard owner's editor: what was copied is rendered.
    void BeforeOperation();

    // ---- Paint cycle (QZ_VView_C_Paint.cpp) ----
    const CQZ_Rect& GetDirtyRect() const { return moDirtyRect; }
    void AddDirtyRect(const CQZ_Rect& rect) { moDirtyRect.Union(rect); }
    // What layout notices marked since a paint last took them (they may come from a layout thread); the
    // next paint cycle takes them into the dirty area.
    CQZ_Rect GetNoticedRect();
    // The next refresh draws only what changed: nothing when nothing did (update-views after a layout update).
    void LimitRefreshToChanges() { SetViewState(kChangesOnly, true); }
    // Before a refresh's paint cycle, the area it draws goes into the dirty area: the whole view when asked,
    // or when nothing is dirty and the refresh is not limited to changes.
    void PrepareRefresh(bool whole);
    // The window's paint: PrepareRefresh, PreparePaint, the dirty area drawn white for an invalid layout or
    // by DrawRect, FinishPaint. `drawn` is the area in document points, empty when nothing was drawn.
    void Paint(bool whole, CQZ_Rect& drawn);
    // Takes the notices' areas in and readies the shown highlights: one that is current and that the drawing
    // does not reach stays on the screen; the others are taken into the drawing and shown again after it.
    void PreparePaint();
    void DrawRect(const CQZ_Rect& area);
    void DrawPages(CQZ_VFrameContext_S_Drawing& context);
    void SetUpContext(CQZ_VFrameContext& context);
    void FinishPaint();
    // Readies a frame context for the view: the visible area, a display device and the view's settings.
    void PrepareContext(CQZ_VFrameContext& context);

    // ---- Highlights ----
    CQZ_VHighlight& GetCaretHighlight() { return moCaretHighlight; }
    CQZ_VHighlight& GetSelectionHighlight() { return moSelectionHighlight; }
    CQZ_VHighlight& GetBlinkHighlight() { return moBlinkHighlight; }
    void CollectSelectionHighlight(CQZ_VHighlight& highlight);
    void ShowHighlight(CQZ_VHighlight& highlight, bool noRestore);
    void HideHighlight(CQZ_VHighlight& highlight);
    void RedrawSelectionHighlight();
    // Inverts a temporary highlight over whatever is shown.
    void ShowFeedback(CQZ_VHighlight& highlight);
    void RefreshHighlights();
    // The caret's rectangle; empty without a selection or while the caret highlight is out of date.
    CQZ_Rect GetCaretRect() const;

    // ---- Focus ----
    void OnFocusIn();
    void OnFocusOut();
    // After the window's refresh: true when the view has the focus and its own edit asked for the caret to be
    // scrolled into view; the request is then taken.
    bool TakeCaretScrollRequest();

    // ---- Input from the window (QZ_VView_C_Input.cpp) ----
    // Each takes the editor's document lock and hands the event to the view's slot, whatever the editor's
    // state; a key starts a new typing run. The mouse goes to the mouse adapters below.
    void KeyDown(CQZ_VEvent& event);
    void Character(CQZ_VEvent& event);

    // ---- Mouse input (QZ_VView_C_MousePress.cpp, _C_MouseDrag.cpp, _C_MouseRelease.cpp) ----
    enum MouseState : uint8_t
    {
        kTrackMoves = 1u << 0, // moves go to Do_MouseMove
        kButtonHeld = 1u << 1, // repeat ticks run
    };
    enum SelectionUnit : uint8_t
    {
        kByWords = 1u << 0,
        kByParagraphs = 1u << 1,
    };
    enum DragState : uint8_t
    {
        kResizing = 1u << 0,
        kMoving = 1u << 1, // with kResizing: the resized object is positioned
    };
    enum GestureFlag : uint8_t
    {
        kKeepAspect = 1u << 0,
        kLinkPressed = 1u << 1, // a link pressed in browser mode
    };
    static constexpr int32_t kNoHandle = 8;
    // A drag moves once the pointer passed these (points).
    static constexpr float kDragThreshold = 2.0f;
    static constexpr float kLinkDragThreshold = 5.0f;
    // A column or row keeps at least this size (points).
    static constexpr float kMinimumEdgeSize = 5.0f;
    // The adapters the window calls with an event made on the stack; each does nothing while the
    // editor is not interactive.
    void MouseDown(CQZ_VEvent& event);
    void MouseMove(CQZ_VEvent& event);
    void MouseUp(CQZ_VEvent& event);
    void MouseTimer();
    // Another window took the mouse while the button was held here: the release will not come.
    void CancelMouseGesture();
    int32_t GetClickCount() const { return mClickCount; }
    uint8_t GetMouseState() const { return mMouseState; }
    uint8_t GetSelectionUnit() const { return mSelectionUnit; }
    uint8_t GetDragState() const { return mDragState; }
    int32_t GetResizeHandle() const { return mResizeHandle; }
    bool IsColumnDrag() const { return mColumnDrag; }
    bool IsRowDrag() const { return mRowDrag; }
    bool HasDragMoved() const { return mDragMoved; }
    CQZ_VFrame* GetTrackedFrame() const { return moTrackedFrame; }
    const CQZ_VEvent& GetMouseEvent() const { return moMouseEvent; }
    // A click on a page's header or footer feature button only resets the editor's status.
    void ClickPagePart(CQZ_VFrame* frame);

    // ---- Hyperlinks (QZ_VView_C_Hyperlinks.cpp) ----
    // The selection context's link, when it has an address.
    bool HasHyperlink();
    // Opening in place needs the file commands and an unmodified document.
    bool CanOpenHyperlink();
    // Queues a visit of the link (urgent); a new window names the target "_blank".
    void OpenHyperlink(bool newWindow);
    // The visit OpenHyperlink queues; null without a link.
    CQZ_VEvent_S_VisitLink* MakeHyperlinkVisit(bool newWindow);
    void AddHyperlinkBookmark();
    // Selects the target of that name, or shows an error.
    void GoToTarget(const wchar_t* name);
    // Aborts the editor's work and lays the document out again (QZ_VView_C_Commands.cpp).
    void Repaginate();

    // ---- Routing and menus (QZ_VView_C_Routing.cpp, _C_ContextMenu.cpp) ----
    // The view, the body pane, the editor and the application are asked in turn; the first answer wins.
    // The record's hook context is the view.
    static bool RouteUpdateCommand(CQZ_VCommandRecord& record);
    // Every item of the menu takes its state through RouteUpdateCommand.
    void UpdateMenuItems(CQZ_VMenu& menu, CQZ_VCommandRecord& record);
    // The tag list's menu, when the view fills one.
    void ShowElementMenu(const CQZ_Point& screen);
    void ShowPositionedObjectMenu(const CQZ_Point& screen);
    void ShowHeaderFooterMenu(const CQZ_Point& screen);
    // The menu of a header or footer feature button (a later addition fills it).
    void ShowPagePartMenu(CQZ_VFrame*, const CQZ_Point&) {}

    // ---- Cursor zones (QZ_VView_C_CursorZones.cpp) ----
    // The cursor for a pointer move without the captured button.
    void UpdateMouseCursor(const CQZ_Point& point);
    virtual void RebuildCursorZones(const CQZ_Point& point);
    const CQZ_VCursorRectList& GetCursorZones() const { return moCursorZones; }
    void MarkCursorZonesStale() { moCursorZones.SetStale(true); }
    // The pointer left the view's window, or another cursor was shown: the next move sets the zone's again.
    void ForgetCurrentCursorZone() { moCursorZones.SetCurrent(nullptr); }

protected:
    // The editor view's own keys start a new typing run; its caret moves set the desired x.
    void RaiseInputCount() { ++mInputCount; }
    void SetDesiredX(float x) { mDesiredX = x; }
    // Sets the platform cursor of a zone; tests record it instead.
    virtual void ShowZoneCursor(const CQZ_VCursorRect& zone);
    // Tracks the menu over the editor's frame window at the screen point: the chosen item or null.
    virtual const CQZ_VMenuItem* TrackMenu(CQZ_VMenu& menu, const CQZ_Point& screen);
    CQZ_VCursorRectList& GetCursorZoneList() { return moCursorZones; }

public:
    // ---- Drag results (QZ_VView_C_DragResults.cpp): pure, so that tables check them ----
    // The units a moved or resized object's values are written in, and the containing block's size
    // that percentages refer to.
    struct SStyleUnits
    {
        int32_t mLeft;
        int32_t mWidth;
        int32_t mTop;
        int32_t mHeight;
        CQZ_Point mReference;
    };
    struct SEdgeDrag
    {
        float mNewSize = 0.0f;
        float mRatio = 0.0f;
        float mShare = 0.0f;
    };
    // A column or row edge moved by `delta`: false when a size measured 0 at the press (the drag
    // cannot be expressed and does nothing). A table size of 0 stands for none (rows).
    static bool ComputeEdgeDrag(float delta, float size, float tableSize, bool needsTable, SEdgeDrag& result);
    // A length in points as a CSS value text in the unit (percentages of the reference).
    static CQZ_String FormatLength(float points, int32_t unit, float reference);
    // "top: %s; left: %s;".
    static CQZ_String FormatMoveStyle(const CQZ_Point& leftTop, const SStyleUnits& units);
    // The size text of a handle, after the position text of a positioned object when given.
    static CQZ_String FormatResizeStyle(int32_t handle, const CQZ_Point& size, const CQZ_Point* leftTop,
                                        const SStyleUnits& units);
    // The content size written for a border box resized to `rect`: rounded, less the press's border
    // and padding (rounded), at least 1 point.
    static CQZ_Point ComputeContentSize(const CQZ_Rect& rect, const CQZ_Rect& pressBorderBox,
                                        const CQZ_Rect& pressContentBox);

    // ---- Selection (QZ_VView_C_Selection.cpp) ----
    const CQZ_ContentRange& GetSelection() const { return moSelection; }
    const CQZ_ContentRange& GetTagListSelection() const { return moTagListSelection; }
    const CQZ_ContentRange& GetLastSelectedRange() const { return moLastSelectedRange; }
    void SetSelection(const CQZ_ContentRange& range);
    void SetSelectionPaths(const CQZ_IntArray& anchor, const CQZ_IntArray& focus);
    void SetSelectionOnly(const CQZ_ContentRange& range);
    void ExtendSelection(const CQZ_IntArray& focus);
    void InvalidateContexts(bool tagList);
    void UpdateTagListSelection();
    void SelectRange(const CQZ_ContentRange& range, bool top);
    void SelectElement(CQZ_Content* element);
    void ScrollCaretIntoView(bool top);
    void NotifySelectionChanged(bool rebuild, int32_t refreshCode);
    void RememberDesiredX();
    float GetDesiredX() const { return mDesiredX; }
    bool CanSelectAll() const;
    void SelectAll();
    void SelectLineStart(bool extend);
    void SelectLineEnd(bool extend);

    // ---- Selection contexts (QZ_VView_C_Contexts.cpp) ----
    CQZ_VSelectionProperties& GetSelectionContext();
    CQZ_VSelectionProperties& GetBlockContext();
    CQZ_VSelectionProperties& GetTableContext();
    CQZ_VSelectionProperties& GetStyleQueryContext();
    CQZ_VSelectionProperties& GetElementContext();
    CQZ_VSelectionProperties& GetTagListContext();
    // The element context when the selection names an element, else the block context.
    CQZ_VSelectionProperties& GetCurrentContext();
    // The context the table columns designer asks for, filled into its record.
    void QueryColumnContext(CQZ_VSelectionProperties& record);
    bool IsContextStale(Context context) const { return (mContextsStale & (1u << context)) != 0; }
    void FillTagListContext();
    void SelectTagListEntry(int32_t index);
    CQZ_Content* GetContentAtSelectionStart();
    // The selected text as a URL when the selection context reads one.
    CQZ_URL GetSelectedURL();
    // The element the context reports selected (an object that is exactly the selection), or null.
    static CQZ_Content* GetSelectedElement(const CQZ_VSelectionProperties& context);
    bool HasSelectedURL();
    bool CanOpenSelectedURL();
    void OpenSelectedURL(bool newWindow);
    // The visit-link event Open Selected URL queues (urgent); null without a URL.
    CQZ_VEvent_S_VisitLink* MakeVisitLinkEvent(bool newWindow);
    void BookmarkSelectedURL();
    // Flashes the rectangle (a clicked item's) at levels 1, 2 and 1, each shown for at least 50 ms.
    void FlashRect(const CQZ_Rect& rect);
    int32_t GetFlashLevel() const { return mFlashLevel; }
    // The flash shows its rectangle inverted at level 1, and this much wider at level 2.
    static constexpr float kFlashBorder = 2.0f;
    const CQZ_Rect& GetFlashRect() const { return mFlashRect; }

    // ---- Copy (QZ_VView_C_Copy.cpp) ----
    bool CanCopy();
    void Copy();
    void CopyHTML();
    void CopyTableColumns();
    void CopyTableColumnsAsHTML();
    void CopyTableRows();
    void GetRowRange(CQZ_ContentRange& result);
    void RenderFlavor(const CQZ_VTransferFlavor& flavor);
    void RenderAllFlavors();
    void FlushClipboard();
    bool ComputeLinkURL(CQZ_URL& url);
    bool ComputeSourceLink(CQZ_URL& url);
    uint8_t GetCopyState() const { return mCopyState; }
    // Ready-made clipboard text that Copy Attributes hands out for "text" and "text/html"; owned.
    void SetCopyData(CQZ_Stream* data);

    // ---- Zoom (QZ_VView_C_Zoom.cpp) ----
    void SetScale(float scale);
    void SetScaleFromText(const wchar_t* text);
    void ChooseScale();
    void UpdateScaleField(CQZ_VCommandRecord& record);

    // ---- Options and the layout grid (QZ_VView_C_Options.cpp) ----
    // The option commands of both tables; false for another command.
    bool DoOptionCommand(int32_t id);
    bool UpdateOptionCommand(CQZ_VCommandRecord& record);
    bool IsOptionEnabled(int32_t id);
    bool IsOptionChecked(int32_t id);
    // The grid cell in points; 5 for a size without a setting.
    void GetLayoutGrid(float& width, float& height) const;
    // While "UseLayoutGrid" is on, moves the point to the nearest lines of the grid.
    void SnapToGrid(CQZ_Point& point) const;
    void EditLayoutGrid();
    void SetLayoutGridWidth(const wchar_t* text);
    void SetLayoutGridHeight(const wchar_t* text);
    void UpdateLayoutGridWidth(CQZ_VCommandRecord& record);
    void UpdateLayoutGridHeight(CQZ_VCommandRecord& record);

    // ---- Timers (QZ_VView_C_Timers.cpp) ----
    // The settings of the tick, each read once for the process (0 or less, or absent, gives its fallback).
    enum TimerSetting : int32_t
    {
        kCaretFrequency,
        kBlinkFrequency,
        kAnimationFrequency,
        kMouseRepeatDelay,
        kMouseRepeatInterval,
        kTimerSettingCount,
    };
    static int32_t GetTimerSetting(TimerSetting setting);
    // The next read takes the settings again.
    static void ForgetTimerSettings();
    // The caret shows at once and stays a full interval.
    void ShowCaretNow();
    // The window stops the blink while it scrolls.
    void SetCaretBlinking(bool on);
    bool IsCaretBlinking() const { return mCaretBlinkEnabled; }
    void BlinkCaret();
    void BlinkText();
    void StepAnimations();
    void CollectBlinkingText();
    void ShowBlinkHighlight();
    void HideBlinkHighlight();
    // The rectangles an update context of the mode (blinking text, due animation steps) reports over the
    // visible pages, under the document lock.
    void CollectUpdateRects(int32_t mode, CQZ_VHighlight& highlight);

    // ---- Find (QZ_VView_C_Find.cpp) ----
    // A layout controller and a document with content.
    bool CanFind();
    // The Find dialog with the proposed text, then a search with its choices.
    void Find();
    void FindAgain();
    bool CanFindAgain() const { return !moFind.GetFindString().IsEmpty(); }
    // Searches from the selection with a wrapping copy of the state; a match is laid out and selected (with
    // select) or made the selection, and becomes the state's found range.
    bool FindNext(CQZ_FindReplace& state, bool select, bool skipCurrent);
    CQZ_FindReplace& GetFindState() { return moFind; }

    // ---- Services of other layers ----
    // The line of the laid-out text frame that holds a paragraph position, with the x origin of that frame
    // and the line's y in document points; null when no line holds it (QZ_VView_C_Lines.cpp).
    virtual CQZ_VLine* FindLine(const CQZ_IntArray& path, float& xOrigin, float& y);
    // The first rectangle of the range's highlight; `rect` unchanged when there is none.
    void GetRangeBounds(const CQZ_ContentRange& range, CQZ_Rect& rect);

private:
    void RunInputEvent(CQZ_VEvent& event);
    void SetViewState(ViewState bit, bool on);
    void ToggleViewOption(uint16_t flag, const wchar_t* key, const wchar_t* readOnlyKey);
    void ToggleLayoutOption(uint8_t layoutFlag, uint8_t editorBit, const wchar_t* key);
    void UpdateLayoutGridField(CQZ_VCommandRecord& record, const wchar_t* key, const wchar_t* menuKey);
    void SetStale(uint8_t contexts) { mContextsStale = static_cast<uint8_t>(mContextsStale | contexts); }
    CQZ_VSelectionProperties& GetContext(Context context);
    void FillContext(Context context, const CQZ_ContentRange& range, CQZ_VSelectionProperties& record);
    void RunStyleQuery(CQZ_VSelectionProperties& record, const CQZ_ContentRange& range, uint8_t setOptions,
                       uint8_t clearOptions, uint8_t setSwitches, uint8_t clearSwitches);
    void DrawWhite(const CQZ_Rect& area);
    void InvertOnBuffer(CQZ_VHighlight& highlight, bool redrawFirst, bool show);
    void RedrawUnder(CQZ_VFrameContext_S_Drawing& context, const CQZ_Rect& area);
    void TakeCaretRects();
    void ShowSelectionWithoutFocus();
    void CollectCaretIfStale();
    void TakeNotices();
    void MarkHighlightsOutOfDate();
    void PutFirstCaret();
    void OfferCopy(bool html, bool links, const CQZ_URL& linkURL, const CQZ_URL& sourceLink);
    // The copies of the selection in a mode (kHTMLMode, kTableColumnMode or both); a message without one.
    void CopyInMode(uint8_t mode);
    // The highlight of a range over the whole document, with or without the grips of selected objects.
    void CollectRangeHighlight(const CQZ_ContentRange& range, bool showGrips, CQZ_VHighlight& highlight);
    void ProduceHTML(const CQZ_VTransferFlavor& flavor, bool tableColumns);
    void ProduceText(const CQZ_VTransferFlavor& flavor, bool tableColumns);
    void ProduceURLs(const CQZ_VTransferFlavor& flavor);
    void ProduceSourceLink(const CQZ_VTransferFlavor& flavor);
    bool PutCopyData(const CQZ_VTransferFlavor& flavor);
    void MoveToLineEdge(bool end, bool extend);
    static void AddBookmark(CQZ_VApplication& application, const CQZ_URL& url);
    void OnNewDocument(CQZ_VViewNotification& notification);
    // The periodic tick of the editor's idle work (QZ_VView_C_Timers.cpp).
    void OnTick();
    bool IsGestureBlockingTicks() const;
    void ShowFlashLevel(int32_t level);
    void DrawFlash(CQZ_VFrameContext_S_Drawing& context);
    void ShowFixedCursor(int32_t kind);
    // ---- Mouse gesture helpers (the mouse files) ----
    class CMousePress;
    class CMouseDrag;
    class CMouseRelease;
    enum PickOption : uint8_t
    {
        kPickLineMargin = 1u << 0,
        kPickExtend = 1u << 1,
        kPickLinks = 1u << 2,
        kPickControlElement = 1u << 3,
        kPickFeatureButtons = 1u << 4,
    };
    bool IsShiftDown(const CQZ_VEvent& event) const { return event.HasFlag(CQZ_VEvent::kShift); }
    bool IsControlDown(const CQZ_VEvent& event) const { return event.HasFlag(CQZ_VEvent::kControl); }
    // A point pick from the current selection with the options; the answer of the hit test.
    int32_t RunPick(CQZ_VFrameContext_S_Pick& pick, const CQZ_Point& point, uint8_t options);
    static bool HitsPositionedObject(const CQZ_VFrameContext_S_Pick& pick);
    // The picked positioned object flashes and becomes the selection.
    void SelectFlashedObject(const CQZ_VFrameContext_S_Pick& pick);
    // ---- Context menus (QZ_VView_C_ContextMenu.cpp) ----
    void SelectForContextMenu(const CQZ_VFrameContext_S_Pick& pick);
    // A built menu with items is updated, tracked and its choice run.
    void TrackBuiltMenu(CQZ_VMenu& menu, const CQZ_Point& screen);
    // The options of the picks of a move and a release: hyperlinks only in browser mode without Shift.
    uint8_t GetTrackingPickOptions(const CQZ_VEvent& event) const;
    // The selected object's origin, reference size and units become the drag's.
    void TakeDragValues(const CQZ_VSelectionProperties& context);
    // A move of the selected object by its grip rectangle.
    void StartMove(const CQZ_VSelectionProperties& context);
    // The zones are stale and the cursor is set again for the point.
    void OnGestureChanged(const CQZ_Point& point);
    // Sends the tracked frame a tracking record and takes its answer: the area to redraw and whether
    // the selection changed.
    void SendTrackedFrame(CQZ_DocumentContext& context, int32_t action, const CQZ_Point& previous,
                          const CQZ_Point& current);
    void TakeFrameAnswer(const CQZ_Rect& area, const CQZ_Rect& answer, bool selectionAffected);
    // The selection extended to whole table cells; the table it lies in becomes the drag's limit.
    void SelectWholeElements(CQZ_DocumentContext& context, const CQZ_ContentRange& range, bool reorient);
    void ScrollPointIntoView(const CQZ_Point& point);
    // The selection extended from the anchor (moLastSelectedRange) to the position by the unit.
    CQZ_ContentRange ExtendByUnit(const CQZ_IntArray& position, uint8_t unit);
    // The whole paragraph of a position; false when it lies in none.
    bool GetParagraphRange(const CQZ_IntArray& position, CQZ_ContentRange& range);
    // The dragged edge's centre line: x for a column, y for a row, rounded to a whole point.
    float GetEdgeCentre() const;
    void ShowEdgeFeedback(float at);
    // The new feedback replaces the one shown.
    void ReplaceDragFeedback(const CQZ_VHighlight& feedback);
    void HideDragFeedback();
    // The dragged object's rectangle for the point, moved on the grid; for the outline also to whole pixels.
    CQZ_Rect GetMovedRect(const CQZ_Point& point, bool toPixels) const;
    CQZ_Rect GetResizedRect(const CQZ_Point& point, bool control) const;
    bool HasLinkAddress(const CQZ_Attribute_S_Link* link) const;
    // The next repeat tick is due after the start delay.
    void StartMouseRepeat();

    CQZ_VLayout* moLayout = nullptr;
    uint16_t mDisplayFlags = 0;
    CQZ_VCursorRectList moCursorZones;
    CQZ_VHighlight moCaretHighlight;
    CQZ_VHighlight moSelectionHighlight;
    CQZ_VHighlight moBlinkHighlight;
    CQZ_ContentRange moSelection;
    CQZ_ContentRange moTagListSelection;
    CQZ_ContentRange moCopySelection;
    CQZ_Stream* moCopyData = nullptr;
    CQZ_URL moCopyLinkURL;
    CQZ_URL moCopySourceLink;
    uint8_t mCopyState = 0;
    CQZ_VSelectionProperties moContexts[kContextCount];
    uint8_t mContextsStale = 0x3F;
    CQZ_Rect moDirtyRect;
    // The layout notices' areas until a paint takes them, under their own lock: a layout thread adds to them
    // while the user-interface thread paints. An empty notice area means the whole view; the background's
    // notices leave the highlights to the paint, which marks them only where the notices met them.
    CQZ_VThreadLock mNoticeLock;
    CQZ_Rect moNoticedRect;
    bool mNoticedWhole = false;
    bool mNoticedContinuation = false;
    uint8_t mViewState = 0;
    float mDesiredX = 0.0f;
    CQZ_ContentRange moLastSelectedRange;
    // ---- Mouse gesture (QZ_VView_C_MousePress.cpp, _C_MouseDrag.cpp, _C_MouseRelease.cpp) ----
    int32_t mClickCount = 0;
    uint8_t mMouseState = 0;
    CQZ_VEvent moMouseEvent;
    uint8_t mSelectionUnit = 0;
    int32_t mResizeHandle = kNoHandle;
    uint8_t mDragState = 0;
    CQZ_VFrame* moEdgeTable = nullptr;
    CQZ_IntArray moEdgeTablePath;
    bool mColumnDrag = false;
    int32_t mColumnIndex = -1;
    float mColumnWidth = 0.0f;
    float mTableWidth = 0.0f;
    bool mRowDrag = false;
    int32_t mRowIndex = -1;
    float mRowHeight = 0.0f;
    bool mDragMoved = false;
    CQZ_Rect moDragRect;
    CQZ_Rect moDragContentRect;
    CQZ_Point moDragOrigin;
    CQZ_Point moDragReference;
    uint8_t mGestureFlags = 0;
    int32_t mLeftUnit = 0;
    int32_t mWidthUnit = 0;
    int32_t mTopUnit = 0;
    int32_t mHeightUnit = 0;
    CQZ_Point mPressPoint;
    CQZ_ContentRange moTableRange;
    CQZ_ContentRange moCellRange;
    CQZ_VFrame* moTrackedFrame = nullptr;
    CQZ_Rect moTrackedFrameRect;
    CQZ_Point mTrackedFrameOffset;
    // The outline, line or pressed link shown inverted during the gesture, hidden again at its end.
    CQZ_VHighlight moDragFeedback;
    int32_t mResizeUnit = 0;
    uint8_t mAnimationFlags = 0;
    int32_t mShownFirst = 0;
    int32_t mShownLast = -1;
    int32_t mFlashDepth = 0;
    int32_t mFlashLevel = 0;
    CQZ_Rect mFlashRect;
    // Moments of the monotonic clock.
    uint64_t mLastCaretBlink = 0;
    uint64_t mLastTextBlink = 0;
    uint64_t mLastAnimationStep = 0;
    uint64_t mNextMouseRepeat = 0;
    bool mCaretBlinkEnabled = true;
    int32_t mInputCount = 0;
    CQZ_FindReplace moFind;
    CQZ_VViewWindow* moWindow = nullptr;
    // Without a window.
    CQZ_Rect mVisibleRect;
    HWND__* mHWND = nullptr;
    bool mIssuedLastOperation = false;
    CQZ_ContentRange mSelectionAfterOperation;
};
