// CQZ_VFrame_S_Box: the frame that holds child frames, the base of pages, page frames, blocks, figures and tables.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "QZ_ObjectArray.h"
#include "QZ_ObjectWordList.h"
#include "QZ_VChildRuns.h"
#include "QZ_VFrame.h"

class CQZ_CSSBorderSide;
class CQZ_CSSColumnsValue;
class CQZ_CSSElementStyle;
class CQZ_CSSStyleSheet;
class CQZ_VFrameContext_S_Layout;
class CQZ_VFrame_S_Box_S_TableRow;

// The box owns its children, in layout order, and deletes them with itself. Absolute children are
// also listed, not owned, behind (negative z-index) or in front of the flow, sorted by z-index at
// the end of each layout; between layouts the lists may hold frames whose z-index changed. Passes
// (drawing, hit testing, highlight, update, queries, messages) walk the children in content
// coordinates; layout asks the layout context for one child after the other and gives back what
// does not fit (QZ_VFrame_S_Box_C_Layout.cpp), and an update relays only what changed
// (QZ_VFrame_S_Box_C_Update.cpp). The children that are floats or hold floats are kept apart as
// well, by index: the float walks of each child placed visit those alone.
class CQZ_VFrame_S_Box : public CQZ_VFrame
{
public:
    enum BoxLayoutFlag : uint8_t
    {
        kSubFramesBuilt = 1u << 0,      // built from @frame definitions, or cleared for a new build
        kSubFrameChildren = 1u << 1,    // the children are sub-frames made from @frame definitions
        kHeightFollowsContent = 1u << 2,
        kWidthFollowsContent = 1u << 3,
        // Every child shows a child of one element, in that element's order: walks that start at a
        // content position may halve over the children instead of passing each one.
        kChildrenInOrder = 1u << 4,
    };
    // Vertical alignment codes of a box's content.
    enum VerticalAlignment : int32_t
    {
        kAlignNone = 0,
        kAlignBaseline = 1,
        kAlignBottom = 3,
        kAlignMiddle = 4,
    };

    CQZ_VFrame_S_Box() = default;
    ~CQZ_VFrame_S_Box() override;

    // ---- Overrides of the frame's operations ----
    bool IsBox() const override { return true; }
    // A block fills its container's width, so nearly every box has a preferred width; a preferred height is
    // rare and kept by the base, but for the kinds whose content their parent or page sizes (rows, pages,
    // page frames, figures), which keep their own.
    CQZ_Point GetPreferredContentSize() const override
    {
        return CQZ_Point(mPreferredWidth, CQZ_VFrame::GetPreferredContentSize().GetY());
    }
    void SetPreferredContentSize(const CQZ_Point& size) override
    {
        mPreferredWidth = size.GetX();
        CQZ_VFrame::SetPreferredContentSize(CQZ_Point(0.0f, size.GetY()));
    }
    // Margins, padding and borders put the content of many boxes off their corner.
    CQZ_Point GetContentOffset() const override { return mContentOffset; }
    void SetContentOffset(const CQZ_Point& offset) override { mContentOffset = offset; }
    bool IsContentFrame() const override { return true; }
    bool HasContent() const override { return GetChildCount() > 0; }
    int32_t GetChildCount() const override { return moChildren.GetSize(); }
    // Gives back the room the child list keeps beyond its children, once the box is laid out:
    // most boxes hold one or two children, and a list grows by half.
    void TrimChildren() { moChildren.SetCapacity(moChildren.GetSize()); }
    // The bytes of the child list's block, 0 for none or one child (for the benches).
    size_t GetChildBlockBytes() const { return moChildren.GetBlockBytes(); }
    int32_t GetFirstIndex() const override;
    int32_t GetLastIndex() const override;
    int32_t GetChildIndex(const CQZ_VFrame* child) const override;
    bool Layout(CQZ_VLayoutPass& pass) override;
    bool TruncateLast(int32_t count, CQZ_VLayoutPass& pass) override;
    void BeginLayout(CQZ_VLayoutPass& pass) override;
    void VisitSubtree(void* argument) override;
    void FitBesideFloats(CQZ_VLayoutPass& pass, CQZ_Rect& band) override;
    void ApplyClear(CQZ_VLayoutPass& pass, CQZ_Rect& rect, const CQZ_Rect& band, const CQZ_CSSClearValue& clear) override;
    void PlaceFloat(CQZ_VLayoutPass& pass, CQZ_Rect& rect, const CQZ_CSSFloatValue& floatValue) override;
    bool AcceptsChildElement(CQZ_Content* element) override;
    bool StartLayout(CQZ_VLayoutPass& pass) override;
    void EndLayout(CQZ_VLayoutPass& pass) override;
    void FinishLayout(CQZ_VLayoutPass& pass) override;
    void CollectFloatRects(CQZ_Rect& rect) override;
    void ResetWidths(CQZ_VFrameContext_S_Layout& context) override;
    void DrawContent(CQZ_VFrameContext_S_Drawing& context) override;
    void DrawOutOfFlow(CQZ_VFrameContext_S_Drawing& context) override;
    void DrawDesignOutline(CQZ_VFrameContext_S_Drawing& context) override;
    float GetBaseline() const override;
    float GetBaselineInParent() const override;
    float GetLastLineHeight() const override { return mMaxBaseline; }
    void GetExtent(CQZ_VFrameContext& context, CQZ_Rect& extent) override;
    bool HandleMessage(CQZ_VFrameMessage& message) override;
    int32_t HitTestContent(CQZ_VFrameContext_S_Pick& context) override;
    int32_t CollectContentHighlight(CQZ_VFrameContext_S_Highlight& context) override;
    int32_t UpdateContent(CQZ_VFrameContext_S_Update& context) override;
    void CollectContentExtent(CQZ_VFrameContext_S_StyleQuery& context) override;

    // ---- The box's own operations, in slot order ----
    virtual bool IsPageBox() const;
    virtual bool ComputeIsLastFragment();
    // Gives the last `count` children back to the following page or column.
    virtual bool TruncateChildren(int32_t count, CQZ_VLayoutPass& pass);
    virtual void VisitChildren(void* argument);
    virtual void LayoutChildren(CQZ_VLayoutPass& pass);
    // False when no room is left beside floats.
    virtual bool PlaceChild(CQZ_VFrame* child, CQZ_VLayoutPass& pass);
    virtual bool ChildFits(CQZ_VFrame* child, CQZ_VLayoutPass& pass);
    virtual void AdvancePastChild(CQZ_VFrame* child, CQZ_VLayoutPass& pass);
    void FitToChild(CQZ_VFrame* child, CQZ_VLayoutPass& pass);
    // Grows the content to hold the child; true when the border box is to follow.
    virtual bool ExtendToChild(CQZ_VFrame* child, CQZ_VLayoutPass& pass);
    virtual void TrackChildBaseline(CQZ_VFrame* child, CQZ_VLayoutPass& pass);
    virtual void VisitChild(CQZ_VFrame* child, void* argument);
    virtual int32_t GetVerticalAlignment(CQZ_VFrameContext& context);

    // ---- Margin tests of the box model ----
    // Collapsing follows the context's option; a table row keeps its own margins apart.
    bool UsesContextMargins(CQZ_VFrameContext& context) const;
    bool CanAbsorbChildMargin(CQZ_VFrameContext& context);
    bool KeepsOwnBottomMargin(CQZ_VFrameContext& context);
    bool HasBottomEdge(CQZ_VFrameContext& context);
    // From the end, the first child that is neither absolute nor placed as a float.
    CQZ_VFrame* GetLastInFlowChild(CQZ_VFrameContext_S_Layout& context) const;

    // ---- Layout helpers ----
    void AlignContentVertically(CQZ_VLayoutPass& pass);
    void GetChildBounds(CQZ_Rect& rect) const;
    void GetContentBounds(CQZ_VFrameContext_S_Layout& context, CQZ_Rect& rect);
    void GetPaddedContentBounds(CQZ_VFrameContext_S_Layout& context, CQZ_Rect& rect);
    void ShrinkToContent(CQZ_VLayoutPass& pass);
    void RestoreChildMetrics(CQZ_VLayoutPass& pass);
    void ResumeAfterLastChild(CQZ_VLayoutPass& pass);
    void ResetChildrenFrom(int32_t index, CQZ_VLayoutPass& pass);
    // The child's static rectangle fitted beside this box's floats; empty when there is no room.
    void FitChildBesideFloats(CQZ_VFrame* child, CQZ_VLayoutPass& pass, CQZ_Rect& rect);
    // Back list by z-index, then front list, each lowest first.
    void SortOutOfFlowChildren(CQZ_VFrameContext& context);

    // ---- Sub-frames from @frame definitions (QZ_VFrame_S_Box_C_Frames.cpp) ----
    // Clears and builds the sub-frames, then sizes and places them.
    void BuildFrames(CQZ_VFrameContext_S_Layout& context);
    void ClearFrames(CQZ_VFrameContext_S_Layout& context);
    void CreateFrames(CQZ_VFrameContext_S_Layout& context);
    // By arrangement: 0 and 3 side by side, 4 stacked, 2 each at its own place; "fill" (1) and
    // unknown codes as 2, so that no sub-frame is left without a size.
    void SizeFrames(CQZ_VFrameContext& context);
    void PositionFrames(CQZ_VFrameContext& context);
    // Column width and gap resolved to whole points.
    void GetColumnMetrics(CQZ_VFrameContext& context, CQZ_CSSColumnsValue& columns);
    // A flow page frame's column height, so that its element spreads evenly over its columns.
    void BalanceColumns(CQZ_VFrameContext& context);
    // The rules between side-by-side sub-frames; the drawing of the box's content calls it.
    void DrawFrameRules(CQZ_VFrameContext_S_Drawing& context);
    void DrawColumnRules(CQZ_VFrameContext_S_Drawing& context);
    void GetRuleWidth(CQZ_VFrameContext& context, CQZ_Point& size, const CQZ_CSSBorderSide& side);

    // ---- Children ----
    // A box with this many children or more keeps summaries of the walks over them (CQZ_VChildRuns).
    static constexpr int32_t kRunsFrom = 16;
    CQZ_VFrame* GetChild(int32_t index) const { return moChildren.GetAt(index); }
    // The child's saved extent changed: what the box kept of it is counted again.
    void ChildExtentSaved(const CQZ_VFrame& child);
    // The box becomes the child's parent and owns it.
    void AppendChild(CQZ_VFrame* child);
    // Removes and deletes the children from `index` on, the last first.
    void DeleteChildrenFrom(int32_t index);
    // A sub-frame that shows nothing may stand on a run of pages at once (an empty header's frame):
    // the box puts the shared frame, another hold of it, in place of its child at the index and
    // deletes that child. The sub-frame boxes that hold it let go of it as they would delete it; the
    // last deletes it. Its parent is the first holder, and none once that one has let go.
    void ShareChildAt(int32_t index, CQZ_VFrame_S_Box& shared);
    bool IsShared() const { return moRare && moRare->mOtherHolders > 0; }
    // Whether the box stands as the other does (IsPlacedAs), both without children or a record of
    // their own beside the holds: one could stand for the other.
    bool IsEmptyAs(const CQZ_VFrame_S_Box& other) const;
    // With the children in their elements' order, found by halving: the first child whose element
    // index is at least `elementIndex`, and the first child whose element the position does not lie
    // past. Without that order, 0: a walk then passes every child.
    int32_t FirstChildFrom(int32_t elementIndex) const;
    int32_t FirstChildReaching(const CQZ_IntArray& position) const;
    const TQZ_ObjectArray<CQZ_VFrame>& GetBackList() const;
    const TQZ_ObjectArray<CQZ_VFrame>& GetFrontList() const;
    // The indices, in order, of the children that are floats or hold floats.
    std::vector<int32_t> GetFloatChildIndices() const;
    // A child's kFloating or kHoldsFloats changed (CQZ_VFrame::SetFlag).
    void ChildFloatsChanged(const CQZ_VFrame& child);
    float GetMaxBaseline() const { return mMaxBaseline; }
    // How far vertical alignment moved the content down. Cells keep it in a field of their own; another box
    // aligns its content only inside a table, and keeps it in its rare record.
    virtual float GetAlignOffset() const;
    virtual void SetAlignOffset(float offset);
    bool HasBoxFlag(BoxLayoutFlag flag) const { return (mBoxFlags & flag) != 0; }
    void SetBoxFlag(BoxLayoutFlag flag, bool on)
    {
        mBoxFlags = static_cast<uint8_t>(on ? (mBoxFlags | flag) : (mBoxFlags & ~flag));
    }

protected:
    // For the kinds that keep a preferred height of their own.
    float GetPreferredWidth() const { return mPreferredWidth; }
    void SetPreferredWidth(float width) { mPreferredWidth = width; }
    // The child loop; a row being cut at a page's end carries each cell on (null otherwise).
    void LayoutChildLoop(CQZ_VLayoutPass& pass, CQZ_VFrame_S_Box_S_TableRow* cutRow);
    bool StopsInsideHere(const CQZ_VFrame& child, CQZ_VLayoutPass& pass, bool background) const;
    bool IsInPlainFlow(bool withTables) const;
    // The document's style sheet in force, if any.
    static CQZ_CSSStyleSheet* GetStyleSheet(CQZ_VFrameContext& context);
    // Shows a style-sheet complaint once per layout pass and text.
    static void ShowStyleMessage(CQZ_VFrameContext_S_Layout& context, const wchar_t* pattern, const wchar_t* argument,
                                 const wchar_t* second = nullptr);
    // Whether the running thread was cancelled; the cancellation is then marked noticed.
    static bool IsCancelled(CQZ_VFrameContext& context);
    // Declarations given to a page or page frame itself: null until made. They take their style
    // from the sheet's definitions, and a long document has thousands of them with none of their own.
    CQZ_CSSElementStyle* GetOwnDeclarations() const { return moRare ? moRare->moOwnDeclarations.get() : nullptr; }
    CQZ_CSSElementStyle& MakeOwnDeclarations();
    // Joins the children's saved extents, moved out to the box's parent coordinates, to the extent.
    void UniteChildExtents(CQZ_Rect& extent);

private:
    // What a placed or failing child brings to the keep rule.
    struct KeepValues
    {
        int32_t mKeep = 0;
        int32_t mBreakAfter = 0;
        int32_t mBreakBefore = 0;
    };
    static KeepValues KeepValuesOf(CQZ_VFrame& child, CQZ_VFrameContext& context);
    // The steps of the child loop after a child was placed, or refused.
    void KeepPlacedChild(CQZ_VFrame* child, CQZ_VLayoutPass& pass);
    void RefuseChild(CQZ_VFrame* child, const KeepValues& previous, CQZ_VLayoutPass& pass);
    void MovePenBesideFloats(CQZ_VFrame* child, CQZ_VFrame* root, CQZ_VLayoutPass& pass);
    void TakeChildBottomMargin(CQZ_VFrameContext_S_Layout& context);
    void DeleteChildAt(int32_t index);
    // For a sub-frame box letting go of a child: true when another box still holds the child, which
    // is then not to be deleted.
    bool LetGoOfShared(CQZ_VFrame& child);
    // Where a float walk over the children ends: at the frame being placed when it is a child.
    int32_t FloatWalkEnd(const CQZ_VLayoutPass& pass) const;
    // The plain walk's last step once the band is empty: it ends at the first child after `from`
    // that is not an absolute box without floats, having visited it.
    template <typename Visit>
    void EndWalkOnEmptyBand(int32_t from, int32_t end, Visit visit);
    // Hands the float children's indices below `end` to `step`, in order, until it answers false.
    template <typename Step>
    void ForFloatChildrenBefore(int32_t end, Step step);
    // A sub-frame child that stands for the flow: valid and neither header nor footer.
    static bool IsFlowSubFrame(const CQZ_VFrame* child);
    // The index a child contributes to this box's first or last index.
    int32_t ChildIndexFor(const CQZ_VFrame* child, bool first) const;
    // How the page frames inside stand: 0 and 3 side by side.
    int32_t GetArrangement(CQZ_VFrameContext& context);
    // Sizing and placing sub-frames by arrangement.
    int32_t GetSubFrameArrangement(CQZ_VFrameContext& context);
    // The column sub-frames a box without frame names gets.
    int32_t CountColumns(CQZ_VFrameContext& context);
    void SizeFramesInRow(CQZ_VFrameContext& context);
    void PositionFramesInRow(CQZ_VFrameContext& context);
    void SizeFramesInColumn(CQZ_VFrameContext& context);
    void PositionFramesInColumn();
    void SizeFramesFixed(CQZ_VFrameContext& context);
    void PositionFramesFixed(CQZ_VFrameContext& context);
    // A page frame bound to the definition (or to none) appended as a sub-frame.
    void AppendSubFrame(CQZ_VFrameContext_S_Layout& context, CQZ_CSSDefinition* definition, bool lastColumn);
    // The summaries kept for many children, made on first use; null for few children and for the
    // table kinds, whose rows and cells advance and grow by rules of their own.
    CQZ_VChildRuns* GetRuns() const;
    const CQZ_VChildRuns::SBlock& GetCurrentBlock(CQZ_VChildRuns& runs, int32_t block) const;
    // What one child adds to the box's extent (its saved extent, in content coordinates) and to its bounds.
    static void AddChildExtent(const CQZ_VFrame& child, CQZ_Rect& extent, bool& holdsFloats);
    void AddChildBounds(const CQZ_VFrame& child, CQZ_Rect& bounds) const;
    // The restore's state after the child, taken from the pass and the box.
    void KeepRestoreState(const CQZ_VFrame& child, const CQZ_VLayoutPass& pass, CQZ_VChildRuns::SRestore& state) const;
    // The size the child asks the content to grow to; false when it asks for nothing.
    bool GetChildExtension(const CQZ_VFrame& child, CQZ_Point& size) const;
    // From a child that starts a run, the first child of the first run whose saved extents may reach
    // the area drawn (the end when none does); any other child is given back.
    int32_t SkipRunsOutOfSight(CQZ_VFrameContext_S_Drawing& context, int32_t index) const;
    // The steps of the incremental update.
    void RebuildAfter(int32_t keep, CQZ_VLayoutPass& pass);
    void ContinueAfterUpdate(bool rebuild, CQZ_VLayoutPass& pass);

    // What few boxes need, in one record made on first need: boxes are laid out by the hundred
    // thousand, and a pointer for each of these would take a box to the next pool size.
    struct SRare : public CQZ_PoolAllocated
    {
        // The absolute children in drawing order, behind the flow (negative z-index) and in front of it.
        TQZ_ObjectArray<CQZ_VFrame> mBack{false};
        TQZ_ObjectArray<CQZ_VFrame> mFront{false};
        // Only for a box of kRunsFrom children or more.
        std::unique_ptr<CQZ_VChildRuns> moRuns;
        // The children that are floats or hold floats, by index in order.
        std::vector<int32_t> mFloatChildren;
        std::unique_ptr<CQZ_CSSElementStyle> moOwnDeclarations;
        float mAlignOffset = 0.0f;
        // A shared sub-frame's holders beside the first (ShareChildAt).
        int32_t mOtherHolders = 0;
        ~SRare();
    };
    SRare& GetRare() const;
    void ForgetChildAt(int32_t index, const CQZ_VFrame& child);

    // Boxes are laid out by the ten thousand: their fields keep them within a pool size of 128 bytes.
    CQZ_Point mContentOffset;
    // Most boxes hold one child: the list keeps it in its word.
    TQZ_ObjectWordList<CQZ_VFrame> moChildren;
    // Null while no child is absolute, a float or holds floats and the box has few children: a box
    // on every page around a deep element pays for none of it.
    mutable std::unique_ptr<SRare> moRare;
    float mMaxBaseline = 0.0f;
    float mPreferredWidth = 0.0f;
    uint8_t mBoxFlags = kHeightFollowsContent | kWidthFollowsContent;
};
