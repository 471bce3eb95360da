// CQZ_VLayout: the layout controller: turns a document's content into pages and keeps them up to date.
//
// The methods that reach pages, the document editor or the views sit in QZ_VLayout_C_Pages.cpp, _C_Updates.cpp,
// _C_Passes.cpp and _C_Views.cpp. Pages ask it for their index and styles through CQZ_VPageHost, which it
// implements. Views belong to their windows: a view detaches itself, and a controller that goes clears the link
// of each view still attached and deletes none.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include "QZ_CSSLength.h"
#include "QZ_IntArray.h"
#include "QZ_Object.h"
#include "QZ_ObjectArray.h"
#include "QZ_Point.h"
#include "QZ_Rect.h"
#include "QZ_VPageHost.h"
#include "QZ_VPageProgress.h"
#include "QZ_VThreadLock.h"
#include "QZ_Variable.h"

class CQZ_Content;
class CQZ_ContentRange;
class CQZ_CSSComputedStyle;
class CQZ_DocumentContext;
class CQZ_HTMLDocument;
class CQZ_LayoutUpdate;
class CQZ_VEditor_S_Document;
class CQZ_VFrame_S_Box_S_Page;
class CQZ_VFrameContext;
class CQZ_VFrameContext_S_Drawing;
class CQZ_VTableMeasures;
class CQZ_VFrameContext_S_Highlight;
class CQZ_VFrameContext_S_Layout;
class CQZ_VFrameContext_S_Pick;
class CQZ_VFrameContext_S_StyleQuery;
class CQZ_VFrameContext_S_Update;
class CQZ_VFrameMessage;
class CQZ_VLayoutPass;
class CQZ_VPane;
class CQZ_VView;
class CQZ_VViewNotification;

// One per view pane (made by the pane with its view) and one per print job. It owns its pages.
// Views belong to their windows: a view attaches itself and detaches itself when it goes; the
// controller never deletes one and clears the link of each still attached when it goes itself.
// Passes run under the document editor's document lock, which each layout pass takes itself and
// the views take for drawing, picking and queries; every pass stops early when the running thread
// is cancelled. Its methods sit in _C_ files by concern (pages, updates, passes, views); pages ask
// it for their index and the html style through CQZ_VPageHost.
class CQZ_VLayout : public CQZ_VPageHost
{
public:
    enum StateFlag : uint8_t
    {
        kWorking = 1u << 0,
        kDrawing = 1u << 1,
        kIncomplete = 1u << 2,
        kPathsToDrop = 1u << 3, // a full layout is under way: its last pass gives the paths back
    };
    // Bit 0 is the controller's own; bits 1 to 7 are the editor's view settings.
    enum OptionFlag : uint8_t
    {
        kInvalid = 1u << 0,
        kPaged = 1u << 1,
        kPageWidthFromStyle = 1u << 2,
        kShowHiddenOnScreen = 1u << 3,
        kHideHiddenOnPrinter = 1u << 4,
        kPositioning = 1u << 5,
        kMarginCollapsing = 1u << 6,
        kShowGlyphs = 1u << 7,
    };
    static constexpr uint8_t kDefaultOptions = 0x66;
    static constexpr uint8_t kViewSettingOptions = 0xFE;

    explicit CQZ_VLayout(CQZ_Content* root);
    ~CQZ_VLayout() override;

    // ---- Attachment ----
    void AddView(CQZ_VView* view);
    void RemoveView(CQZ_VView* view);
    int32_t GetViewCount() const { return moViews.GetSize(); }
    CQZ_VView* GetViewAt(int32_t index) const;
    CQZ_VPane* GetOwnerPane() const { return moOwnerPane; }
    void SetOwnerPane(CQZ_VPane* pane) { moOwnerPane = pane; }
    CQZ_Content* GetContentRoot() const override { return moContentRoot; }
    CQZ_HTMLDocument* GetDocument() const;
    CQZ_VEditor_S_Document* GetEditor() const;
    int32_t GetPageCount() const { return moPages.GetSize(); }
    // Pages an edit dropped that the background continuation has not freed yet.
    int32_t GetRetiredPageCount() const { return moRetiredPages.GetSize(); }
    // The pages the running full layout has made so far, for a progress report from another thread.
    int32_t GetPagesLaidOut() const { return mPagesLaidOut.load(std::memory_order_relaxed); }
    CQZ_VFrame_S_Box_S_Page* GetPage(int32_t index) const;
    // Packs the text of the pages from first to last that no view shows (CQZ_VView::NoteShownPages),
    // but for the newest pages, which the layout leaves unpacked.
    void PackPagesLeft(int32_t first, int32_t last);
    int32_t GetPageIndex(const CQZ_VFrame_S_Box_S_Page* page) const override;
    CQZ_VFrame_S_Box_S_Page* GetPageBefore(const CQZ_VFrame_S_Box_S_Page* page) const override;
    CQZ_CSSComputedStyle* GetHTMLStyle(CQZ_VFrameContext& context) const override;

    // ---- Layout ----
    void Update(CQZ_LayoutUpdate& update);
    void RequestUpdate(const CQZ_ContentRange& range, CQZ_DocumentContext* context);
    void LayoutForPrinting(CQZ_DocumentContext* context, CQZ_VFrameContext_S_Drawing& printing);
    void Invalidate();

    // ---- Passes handed to the pages ----
    // False when a printer call failed (the print settings record it): no page is drawn after it.
    bool DrawPages(CQZ_VFrameContext_S_Drawing& context);
    int32_t HitTest(CQZ_VFrameContext_S_Pick& context);
    void CollectHighlight(CQZ_VFrameContext_S_Highlight& context);
    void VisitPages(CQZ_VFrameContext_S_Update& context);
    void QueryProperties(CQZ_VFrameContext_S_StyleQuery& context);
    // The page the highlight and the style query start from: the page before the first that reaches
    // the path, a page's end told by its last child of the content root or, where it stopped inside
    // that child, by the last character of its flow (in a document held in one wrapper block every
    // page stops inside it).
    int32_t PageBeforeReadingAt(const CQZ_IntArray& path) const;
    void SendMessage(CQZ_VFrameMessage& message);
    void NotifyViews(CQZ_VViewNotification& notification);
    void NotifyViewsOfChange(CQZ_LayoutUpdate& change);
    void FindPagesInRect(CQZ_VFrameContext& context);
    void ReleaseContextDC(CQZ_VFrameContext& context);

    // ---- State ----
    bool HasStateFlag(StateFlag flag) const { return (mStateFlags & flag) != 0; }
    void SetStateFlag(StateFlag flag, bool on) { Set(mStateFlags, flag, on); }
    bool HasOption(OptionFlag flag) const { return (mOptionFlags & flag) != 0; }
    void SetOption(OptionFlag flag, bool on) { Set(mOptionFlags, flag, on); }
    uint8_t GetOptions() const { return mOptionFlags; }
    // Replaces bits 1 to 7 with the editor's view settings.
    void SetViewSettingOptions(uint8_t options)
    {
        mOptionFlags = static_cast<uint8_t>((mOptionFlags & ~kViewSettingOptions) | (options & kViewSettingOptions));
    }
    const CQZ_IntArray& GetResumePath() const { return mResumePath; }
    // The earlier of the two positions wins.
    void SetResumePath(const CQZ_IntArray& path);
    void MarkIncomplete(const CQZ_IntArray& resumePath);
    int32_t GetPageCap() const { return mPageCap; }
    void SetPageCap(int32_t cap) { mPageCap = cap; }
    // A background continuation lays pages out until the page during which this much time passed on
    // the fine clock (QZ_GetFineTickTime), then keeps its resume point, so that the document lock is
    // let go between slices.
    static constexpr uint64_t kBackgroundSliceMilliseconds = 8;
    // The clock of the slices (the monotonic tick clock; tests step it per page). Answers the previous.
    using SliceClock = uint64_t (*)();
    static SliceClock SetSliceClock(SliceClock clock);
    int32_t GetCompletePageCount() const { return mCompletePageCount; }
    void SetCompletePageCount(int32_t count) { mCompletePageCount = count; }
    const CQZ_Point& GetExtent() const { return mExtent; }
    void SetExtent(const CQZ_Point& extent) { mExtent = extent; }
    const CQZ_Point& GetPartialExtent() const { return mPartialExtent; }
    const CQZ_Point& GetViewSize() const { return mViewSize; }
    void SetViewSize(const CQZ_Point& size) { mViewSize = size; }
    // Left, right, top, bottom.
    CQZ_CSSLength mPageGaps[4];
    CQZ_VariableTable& GetVariables() { return mVariables; }
    CQZ_VThreadLock& GetLock() { return mLock; }

protected:
    // The page a pass appends; a test controller may make pages of its own.
    virtual CQZ_VFrame_S_Box_S_Page* CreatePage();

private:
    static uint64_t GetSliceTime();
    static void Set(uint8_t& bits, uint8_t flag, bool on)
    {
        bits = static_cast<uint8_t>(on ? (bits | flag) : (bits & ~flag));
    }
    float GetGap(int32_t side) const;

    // Takes the document lock; false when the thread is cancelled. Otherwise the pass has begun:
    // working, not incomplete, no resume path.
    bool BeginPass(CQZ_VThreadLockGuard& guard, CQZ_DocumentContext* context);
    void CopyOptions(CQZ_VFrameContext_S_Layout& context);
    void LayoutAll(CQZ_DocumentContext* context, bool background);
    void LayoutFromStart(CQZ_VFrameContext_S_Layout& context);
    // Appends pages until the content ends or the pass stops; an edit's pass positions the pages from
    // the first it changed as it goes.
    void LayoutPages(CQZ_VLayoutPass& pass, int32_t positionFrom = 0);
    void ReportLoop(CQZ_VFrameContext_S_Layout& context);
    // Stacks the pages from the index on below the ones before it, which stay where they are; after
    // the pages a pass changed, the first one already in place ends it.
    void PositionPages(CQZ_VFrameContext_S_Layout& context, int32_t from = 0, int32_t changedThrough = INT32_MAX);
    void UpdateExtent();
    // Drops the pages from the index on. A pass that may stop leaves the rest of the document to the
    // background continuation, and the dropped pages go with it: freeing the frames of every later
    // page would cost a keystroke time in proportion to the document.
    void DeletePagesFrom(CQZ_VLayoutPass& pass, int32_t index);
    // Where a page draws, in the layout's coordinates: its saved extent, which lies in them as its
    // rectangle does, joined to its rectangle, and a point more against rounding.
    static CQZ_Rect GetPageArea(const CQZ_VFrame_S_Box_S_Page& page);
    // Frees dropped pages until the running slice's deadline, or all of them once the layout is complete.
    void FreeRetiredPages();
    void DropSelectorPathsWhenComplete(bool fullLayout);
    void AppendPage(CQZ_VFrame_S_Box_S_Page* page);
    void PrepareContext(CQZ_VFrameContext_S_Layout& context);
    void PrepareContextForPrinting(CQZ_VFrameContext_S_Layout& context, CQZ_VFrameContext_S_Drawing& printing);
    void SetPageTemplateName(CQZ_VFrameContext_S_Layout& context);
    void SetPageSize(CQZ_VFrameContext_S_Layout& context);
    void MeasureViews(CQZ_VFrameContext_S_Layout& context);
    void SetStopRect(CQZ_VFrameContext_S_Layout& context);
    void RelayoutRange(CQZ_LayoutUpdate& update);
    // Answers the first page the update went through (the pages before it lie before the change) and
    // sets the last: the pages after it are as they were.
    int32_t RelayoutPages(CQZ_VFrameContext_S_Layout& context, int32_t& through);
    int32_t FirstPageToRelayout(CQZ_VFrameContext_S_Layout& context) const;
    // The page before the first one that reaches the path: the pages before it hold nothing at or
    // after the path, so a walk for a position or range starting there can begin here.
    int32_t PageBeforeReaching(const CQZ_IntArray& path) const;
    void WidenRangeToPrevious(CQZ_LayoutUpdate& update);
    void FullLayoutAndTell(CQZ_LayoutUpdate& update, bool background);
    void ContinueInBackground(CQZ_LayoutUpdate& update);
    void RelayoutEdit(CQZ_LayoutUpdate& update, bool picturesChanged);
    void NotifyViewsOfUpdate(CQZ_LayoutUpdate& update);
    void DrawBackground(CQZ_VFrameContext_S_Drawing& context);
    int32_t PickPages(CQZ_VFrameContext_S_Pick& context);
    void PrefetchBackgroundImage(CQZ_DocumentContext* context);

    CQZ_VPane* moOwnerPane = nullptr;
    CQZ_Content* moContentRoot;
    TQZ_ObjectArray<CQZ_VFrame_S_Box_S_Page> moPages{true};
    TQZ_ObjectArray<CQZ_VFrame_S_Box_S_Page> moRetiredPages{true};
    TQZ_ObjectArray<CQZ_VView> moViews{false};
    CQZ_VariableTable mVariables;
    int32_t mCompletePageCount = 0;
    CQZ_Point mPartialExtent;
    CQZ_Point mExtent;
    CQZ_Point mViewSize;
    CQZ_VThreadLock mLock;
    uint8_t mStateFlags = kIncomplete;
    CQZ_IntArray mResumePath;
    uint8_t mOptionFlags = kDefaultOptions;
    int32_t mPageCap = 0;
    // When the running background slice ends; 0 outside one.
    uint64_t mSliceDeadline = 0;
    // Where the slices of the running continuation ended.
    CQZ_VPageProgress mSliceEnds;
    // The table measures the slices of the running continuation share.
    std::unique_ptr<CQZ_VTableMeasures> moSliceMeasures;
    std::atomic<int32_t> mPagesLaidOut{0};
};
