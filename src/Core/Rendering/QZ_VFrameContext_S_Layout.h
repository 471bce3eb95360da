// CQZ_VFrameContext_S_Layout: the context of a layout pass: the walk through the content, the frames it makes, breaks and stops.
#pragma once

#include <cstdint>
#include <vector>

#include "QZ_IntArray.h"
#include "QZ_ObjectArray.h"
#include "QZ_Point.h"
#include "QZ_Rect.h"
#include "QZ_String.h"
#include "QZ_StringMap.h"
#include "QZ_VFrameContext.h"
#include "QZ_VLayoutCursor.h"

class CQZ_Content;
class CQZ_LayoutUpdate;
class CQZ_VFrame;
class CQZ_VFrame_S_Box;
class CQZ_VFrame_S_Box_S_Page;
class CQZ_VFrame_S_Box_S_PageFrame;
class CQZ_VLayoutPass;
class CQZ_VLine;
class CQZ_VTableMeasures;

// Walks the content in document order with one cursor per open element: the current one, the
// open elements above it on the stack, and those set aside when a frame stopped inside its element.
// It owns every cursor. The operations that make frames sit in src/Core/Frames
// (QZ_VFrameContext_S_Layout_C_Frames.cpp), beside the frames they make.
class CQZ_VFrameContext_S_Layout : public CQZ_VFrameContext
{
public:
    enum FlowFlag : uint8_t
    {
        kPageBreakRequested = 1u << 0,
        kFrameBreakRequested = 1u << 1,
        kPassElementDone = 1u << 2, // the pass's own element is finished
        kPassElementEnded = 1u << 3, // its cursor ran past its last index; steps also after frames without content
        kTextEnded = 1u << 4,
        kLeftPage = 1u << 5,
    };
    enum StateFlag : uint8_t
    {
        kEndOfContent = 1u << 0,
        kPageFull = 1u << 1,
        kNoBreaks = 1u << 2,
        kMayStop = 1u << 3,
        kStopped = 1u << 4,
        // A column balance's private pass: elements that ask for columns take one there, so a
        // balance never runs inside another and columns in columns cost one measure each.
        kMeasuringColumns = 1u << 5,
    };
    enum ShowFlag : uint8_t
    {
        kShowHiddenOnScreen = 1u << 0,
        kHideHiddenOnPrinter = 1u << 1,
    };
    // Text hidden on the printer (kind 1) or on screen (kind 2).
    enum HiddenKind : int32_t
    {
        kHiddenOnPrinter = 1,
        kHiddenOnScreen = 2,
    };

    explicit CQZ_VFrameContext_S_Layout(CQZ_DocumentContext* documentContext);
    ~CQZ_VFrameContext_S_Layout() override;

    CQZ_VFrameContextKind GetKind() const override { return kFrameContextLayout; }

    // ---- Cursor stack ----
    // A root without any index ends the content at once.
    void PushRoot(CQZ_Content* root);
    void PushElement(CQZ_Content* element);
    void PushElementFor(CQZ_Content* element) { PushElement(element); }
    // Enters an element from its parent's cursor, which moves to it.
    void EnterElement(CQZ_Content* element);
    CQZ_Content* GetCurrentChild() const;
    void PushCurrentChild();
    void PopElement();
    void PopCursor() { PopElement(); }
    // Answers the element's last index; the cursor is exhausted when the index lies beyond it.
    int32_t SetCursorIndex(int32_t index);
    void SuspendCursor();
    void ResumePendingCursor();
    CQZ_VLayoutCursor* GetCurrentCursor() const { return moCurrentCursor; }
    int32_t GetCursorDepth() const { return moCursorStack.GetSize(); }
    int32_t GetPendingCount() const { return moPendingCursors.GetSize(); }
    // Deletes the cursors set aside after the first `count`.
    void DropPendingCursors(int32_t count);
    // Where the pass stands: each open element's next index from the outermost in, then those of
    // the cursors set aside to be taken back. A pass given the same position goes on the same way.
    void GetPosition(CQZ_IntArray& position) const;

    // ---- Rows cut at a page's end ----
    // A table row too tall for a page goes on in the next in each of its cells. After each cell of
    // a row that is being cut, the cursors set aside since `mark` (the cell's own last, those of
    // the elements it stopped inside before it) are kept as that cell's, or a cursor past the
    // cell's end when it ended. At the row's end they become the row's continuation, or go.
    void KeepCellContinuation(CQZ_Content* row, CQZ_Content* cell, int32_t mark);
    void FinishRowCells(CQZ_Content* row, bool goesOn);
    // Whether the row goes on from an earlier page.
    bool ContinuesRow(CQZ_Content* row) const;
    // Sets the next cell's cursors aside again, so that the next frame made resumes that cell.
    void ResumeNextCell(CQZ_Content* row);

    // ---- Frames ----
    CQZ_VFrame* CreateFrame(CQZ_VFrame* parent, CQZ_VLayoutPass& pass);
    CQZ_VFrame* CreateFrameForElement(CQZ_VFrame* parent, CQZ_Content* element);
    CQZ_VFrame* CreateFloatFrame(CQZ_VLine* line, CQZ_Content* element);
    void AdvanceAfterFrame(CQZ_VFrame* frame, CQZ_VLayoutPass& pass, bool step);
    void CheckCursorEnd(CQZ_VFrame* frame, CQZ_VLayoutPass& pass);

    // ---- Stopping and queries ----
    void StopHere(CQZ_VLayoutPass& pass);
    const CQZ_IntArray& GetResumePath() const { return mResumePath; }
    CQZ_IntArray& GetMinimumExtentPath() { return mMinimumExtentPath; }
    CQZ_LayoutUpdate* GetLayoutUpdate() const { return moLayoutUpdate; }
    // An incremental pass carries out the update.
    void SetLayoutUpdate(CQZ_LayoutUpdate* update)
    {
        moLayoutUpdate = update;
        mIncremental = update != nullptr;
    }
    bool IsIncremental() const { return mIncremental; }
    // A background slice ends when the clock reaches the deadline; without a clock it never does.
    using SliceClock = uint64_t (*)();
    void SetSliceEnd(SliceClock clock, uint64_t deadline)
    {
        mSliceClock = clock;
        mSliceDeadline = deadline;
    }
    bool IsSliceOver() const { return mSliceClock && mSliceClock() >= mSliceDeadline; }
    bool IsKindShown(int32_t kind) const;
    bool IsHiddenHere(CQZ_Content* element);

    // ---- Pages ----
    CQZ_VFrame_S_Box_S_Page* GetCurrentPage() const { return moCurrentPage; }
    void SetCurrentPage(CQZ_VFrame_S_Box_S_Page* page) { moCurrentPage = page; }
    CQZ_VFrame_S_Box_S_PageFrame* GetCurrentPageFrame() const { return moCurrentPageFrame; }
    void SetCurrentPageFrame(CQZ_VFrame_S_Box_S_PageFrame* frame) { moCurrentPageFrame = frame; }
    const CQZ_Point& GetPageSize() const { return mPageSize; }
    void SetPageSize(const CQZ_Point& size) { mPageSize = size; }
    const CQZ_Rect& GetStopRect() const { return mStopRect; }
    void SetStopRect(const CQZ_Rect& rect) { mStopRect = rect; }
    const CQZ_String& GetPageTemplateName() const { return mPageTemplateName; }
    void SetPageTemplateName(const CQZ_String& name) { mPageTemplateName = name; }
    // Style-sheet complaints (undefined page classes, templates, frames) come once per pass and
    // name: true the first time the key is claimed. A private context shares its caller's record.
    bool ClaimMessage(const CQZ_String& key);
    void ShareMessagesWith(CQZ_VFrameContext_S_Layout& other) { moShownMessages = other.moShownMessages; }

    // ---- Flags ----
    bool HasFlowFlag(FlowFlag flag) const { return (mFlowFlags & flag) != 0; }
    void SetFlowFlag(FlowFlag flag, bool on) { Set(mFlowFlags, flag, on); }
    bool HasStateFlag(StateFlag flag) const { return (mStateFlags & flag) != 0; }
    void SetStateFlag(StateFlag flag, bool on) { Set(mStateFlags, flag, on); }
    bool HasShowFlag(ShowFlag flag) const { return (mShowFlags & flag) != 0; }
    void SetShowFlag(ShowFlag flag, bool on) { Set(mShowFlags, flag, on); }

    // ---- Tables ----
    CQZ_VFrame_S_Box* GetTableBeingReset() const { return moTableBeingReset; }
    void SetTableBeingReset(CQZ_VFrame_S_Box* table) { moTableBeingReset = table; }
    float GetColumnAlignPosition() const { return mColumnAlignPosition; }
    void SetColumnAlignPosition(float position) { mColumnAlignPosition = position; }
    int32_t GetColumnBeingAligned() const { return mColumnBeingAligned; }
    void SetColumnBeingAligned(int32_t column) { mColumnBeingAligned = column; }
    int32_t GetColumnMeasuringCount() const { return mColumnMeasuringCount; }
    void ChangeColumnMeasuringCount(int32_t by) { mColumnMeasuringCount += by; }
    // The column measures of this pass's tables, made on first use, or those shared from outside.
    CQZ_VTableMeasures& GetTableMeasures();
    // A store that outlives the pass, which then neither makes nor deletes one of its own.
    void ShareTableMeasures(CQZ_VTableMeasures* measures) { moSharedTableMeasures = measures; }

    // ---- Floats ----
    // The list the last walk of a flow's floats gathered a placing frame's ancestors in, kept for the
    // next walk (QZ_VFrame_S_Box.cpp).
    std::vector<const CQZ_VFrame*>& GetSpareAncestors() { return mSpareAncestors; }

private:
    static void Set(uint8_t& bits, uint8_t flag, bool on)
    {
        bits = static_cast<uint8_t>(on ? (bits | flag) : (bits & ~flag));
    }
    // Makes the cursor for the element current; the current one, if any, goes onto the stack.
    CQZ_VLayoutCursor* PushCursor(CQZ_Content* element);

    TQZ_ObjectArray<CQZ_VLayoutCursor> moCursorStack{false};
    CQZ_VLayoutCursor* moCurrentCursor = nullptr;
    TQZ_ObjectArray<CQZ_VLayoutCursor> moPendingCursors{false};
    CQZ_VFrame_S_Box_S_Page* moCurrentPage = nullptr;
    CQZ_VFrame_S_Box_S_PageFrame* moCurrentPageFrame = nullptr;
    CQZ_Point mPageSize;
    CQZ_Rect mStopRect;
    CQZ_String mPageTemplateName;
    uint8_t mFlowFlags = 0;
    CQZ_VFrame_S_Box* moTableBeingReset = nullptr;
    float mColumnAlignPosition = 0.0f;
    int32_t mColumnBeingAligned = 0;
    int32_t mColumnMeasuringCount = 0;
    CQZ_VTableMeasures* moTableMeasures = nullptr;
    CQZ_VTableMeasures* moSharedTableMeasures = nullptr;
    uint8_t mStateFlags = 0;
    CQZ_IntArray mResumePath;
    CQZ_IntArray mMinimumExtentPath;
    bool mIncremental = false;
    SliceClock mSliceClock = nullptr;
    uint64_t mSliceDeadline = 0;
    CQZ_LayoutUpdate* moLayoutUpdate = nullptr;
    uint8_t mShowFlags = 0;
    // The cells of one row that is cut: those its next fragment resumes, in order, and those kept
    // while the row is laid out now.
    struct SRowCells
    {
        CQZ_Content* mRow = nullptr;
        std::vector<std::vector<CQZ_VLayoutCursor*>> mResumed;
        size_t mNextResumed = 0;
        std::vector<std::vector<CQZ_VLayoutCursor*>> mKept;
    };
    SRowCells* FindRowCells(CQZ_Content* row) const;
    static void DeleteCells(std::vector<std::vector<CQZ_VLayoutCursor*>>& cells, size_t from);
    static void AppendCellPosition(const std::vector<CQZ_VLayoutCursor*>& cell, CQZ_IntArray& position);
    std::vector<SRowCells*> mRowCells;
    std::vector<const CQZ_VFrame*> mSpareAncestors;
    TQZ_StringMap<bool> mOwnShownMessages{10};
    TQZ_StringMap<bool>* moShownMessages = &mOwnShownMessages;
};
