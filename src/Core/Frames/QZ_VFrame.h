// CQZ_VFrame: the base of every laid-out box: element, place in the tree, rectangles, flags and the operations every pass calls.
//
// A frame draws itself in one fixed order (Draw, QZ_VFrame_C_Drawing.cpp): what lies behind it, its design
// outline, its out-of-flow children, background and outline colour, the layout grid, its prefix, its content, a
// table's resize rectangles (a hook of the table class), its border, then its anchor glyph and overflow marker;
// classes replace steps, never the order, and the context's origin, clip, current flow and flags come back as
// they were. A clip narrowed to nothing hides everything (an empty clip rectangle alone still means no clipping).
//
// The walks over the frame tree (hit testing, highlight, timed updates) skip header and footer frames outside the
// walk's flow; a context of flow level 0 walks the body. The highlight walk positions the selection on each frame
// by comparing paths in place (no path is built per frame), so a selection over thousands of pages costs one pass
// without allocations in the comparisons.
#pragma once

#include <cstddef>
#include <cstdint>

#include "QZ_IntArray.h"
#include "QZ_SharedPath.h"
#include "QZ_Object.h"
#include "QZ_Point.h"
#include "QZ_Rect.h"
#include "QZ_SmallBlockPool.h"
#include "QZ_VFrameKind.h"

class CQZ_Content;
class CQZ_Content_S_Block_S_Prefix;
class CQZ_ContentSelection;
class CQZ_CSSBackgroundValue;
class CQZ_CSSBorderBox;
class CQZ_CSSClearValue;
class CQZ_CSSClipValue;
class CQZ_CSSComputedBox;
class CQZ_CSSComputedColor;
class CQZ_CSSComputedLayout;
class CQZ_CSSComputedStyle;
class CQZ_CSSComputedTable;
class CQZ_CSSComputedText;
class CQZ_CSSDefinition;
class CQZ_CSSFloatValue;
class CQZ_CSSLength;
class CQZ_CSSLengthBox;
class CQZ_CSSTextAlignValue;
class CQZ_VCharMetrics;
class CQZ_VFontMetrics;
class CQZ_VFrame;
class CQZ_VFrame_S_Anchor;
class CQZ_VFrameContext;
class CQZ_VFrameContext_S_Drawing;
class CQZ_VFrameContext_S_Highlight;
class CQZ_VFrameContext_S_Layout;
class CQZ_VFrameContext_S_Pick;
class CQZ_VFrameContext_S_StyleQuery;
class CQZ_VFrameContext_S_Update;
class CQZ_VFrameMessage;
class CQZ_VFrameTrackingRecord;
class CQZ_VMarkerGlyph;
class CQZ_VTableBand;
class CQZ_VLayoutPass;
class CQZ_VLine;
class CQZ_VSelectionProperties;
class CQZ_VTabStop;

// The stacking order of an out-of-flow frame; one shared value stands for "auto".
struct CQZ_VZIndex
{
    bool mAuto = true;
    int32_t mValue = 0;
};

// The units of the box style's width, height, top and left.
struct CQZ_VSizeUnits
{
    int32_t mWidth = 0;
    int32_t mHeight = 0;
    int32_t mTop = 0;
    int32_t mLeft = 0;
};

// Made on first use and freed with its frame, which owns both members; a pool block.
struct CQZ_VFrameAuxiliary : public CQZ_PoolAllocated
{
    CQZ_VFrameAuxiliary() = default;
    CQZ_VFrameAuxiliary(const CQZ_VFrameAuxiliary&) = delete;
    CQZ_VFrameAuxiliary& operator=(const CQZ_VFrameAuxiliary&) = delete;
    ~CQZ_VFrameAuxiliary();

    // The frame of the element's prefix block (a list marker or a template prefix).
    CQZ_VFrame* mPrefixFrame = nullptr;
    // What a list marker's frame draws when its block's contents were given back: a hold.
    const CQZ_VMarkerGlyph* mMarkerGlyph = nullptr;
    CQZ_VFrame_S_Anchor* mAnchorGlyph = nullptr;
    // How far relative positioning moved the frame from its place in the flow.
    CQZ_Point mRelativeOffset;
    // The least size a parent gives a frame of a kind that does not keep its own.
    CQZ_Point mMinimumSize;
    // The content size a text frame's or another non-box frame's style asks for.
    CQZ_Point mPreferredContentSize;
    // The frame's previous rectangle when it has no compact form (see CQZ_VFrame::SetPreviousRect).
    CQZ_Rect mPreviousRect;
    // The content offset of a frame of a kind that does not keep its own (a text frame's style rarely sets insets).
    CQZ_Point mContentOffset;
    // The frame's index range when it does not fit the frame's 16-bit fields; both 0 otherwise.
    int32_t mFirstIndex = 0;
    int32_t mLastIndex = 0;

    // Nothing but the previous rectangle differs from a new record's.
    bool KeepsOnlyPreviousRect() const;
    // Nothing but a marker glyph and the previous rectangle does.
    bool KeepsOnlyMarkerGlyph() const;
};

// What a list item's frame keeps when its marker's record is all it needs beside its previous rectangle (most
// list items): a pool block of a third of the auxiliary record's size, made and given up by SetPreviousRect.
struct CQZ_VFrameMarkerRecord : public CQZ_PoolAllocated
{
    const CQZ_VMarkerGlyph* mMarkerGlyph = nullptr;
    CQZ_Rect mPreviousRect;
};

// Lengths are points. A frame's rectangle is its border box in its parent's content coordinates
// (for a frame inside a text line, in the line's); its content origin lies at the content offset
// (contentRect's x and y) inside it. The element is not owned. Frames are used on the editor
// thread under the document lock. The virtual operations, in slot order, are those every frame
// context calls; the base answers each with its neutral behaviour until the classes of the box
// model, drawing, layout, floats, hit testing and queries give them theirs. Tree walks go through
// GetParent: conversions, MarkAncestors and IsDescendantOf stop at a frame inside a line, the
// others go on through the line to its text frame.
class CQZ_VFrame : public CQZ_Exportable, public CQZ_PoolAllocated
{
public:
    enum LayoutFlag : uint8_t
    {
        kValid = 1u << 0,
        kInlineOwned = 1u << 1,
        kStoppedInside = 1u << 2,
        kFirstFragment = 1u << 3,
        kLastFragment = 1u << 4,
        kFloating = 1u << 5,
        kHoldsFloats = 1u << 6,
        kFloatFlag = 1u << 7,
    };
    enum BoxFlag : uint8_t
    {
        kWhole = 1u << 0,
        kStyled = 1u << 1,
        kBesideText = 1u << 2,
        kBoundToElement = 1u << 3,
        kHasBorder = 1u << 4,
        kHasBackground = 1u << 5,
        kNarrowedByFloats = 1u << 6,
        kMovable = 1u << 7,
    };
    enum PlacementFlag : uint8_t
    {
        kIsImage = 1u << 0,
        kMadeOutsideFlow = 1u << 1,
        kOverflowing = 1u << 2,
        kAbsolute = 1u << 3,
        kRelative = 1u << 4,
        kPressed = 1u << 5,
        kPointerTarget = 1u << 6,
        kReceivesClick = 1u << 7,
    };
    enum PointerFlag : uint8_t
    {
        kReceivesPress = 1u << 0,
        kReceivesMovesInside = 1u << 1,
        kRepeatsWhileHeld = 1u << 2,
        kReceivesAllMoves = 1u << 3,
    };

    // Messages of the form fields' exchange: 4 the child window's value to the frame, 5 back;
    // 6 the frame's value to the element, 7 back.
    enum Message : int32_t
    {
        kMessageWindowToFrame = 4,
        kMessageFrameToWindow = 5,
        kMessageFrameToElement = 6,
        kMessageElementToFrame = 7,
    };

    // Sides of a CSS box, in the order the boxes list them.
    enum Side : int32_t
    {
        kSideLeft = 1,
        kSideRight = 2,
        kSideTop = 4,
        kSideBottom = 8,
        kSidesHorizontal = kSideLeft | kSideRight,
        kSidesVertical = kSideTop | kSideBottom,
        kSidesAll = 15,
    };
    static const CQZ_VZIndex kAutoZIndex;

    CQZ_VFrame();
    CQZ_VFrame(const CQZ_VFrame&) = delete;
    CQZ_VFrame& operator=(const CQZ_VFrame&) = delete;
    ~CQZ_VFrame() override;

    // A new frame of the class the kind names, in its construction state; null for kinds the
    // factory does not build.
    static CQZ_VFrame* Create(int32_t kind);

    // ---- Virtual operations, in slot order ----
    virtual CQZ_VFrameKind GetKind() const;
    virtual bool IsPageFrame() const;
    virtual bool IsFlowPageFrame() const;
    virtual bool IsPage() const;
    virtual bool IsContentFrame() const;
    virtual bool IsBox() const;
    virtual bool IsText() const;
    virtual bool IsElement() const;
    virtual bool IsScrollView() const;
    virtual bool IsClipView() const;
    virtual bool HasContent() const;
    virtual int32_t GetChildCount() const;
    virtual bool IsLastFragment() const;
    virtual int32_t GetFirstIndex() const;
    virtual int32_t GetLastIndex() const;
    virtual int32_t GetChildIndex(const CQZ_VFrame* child) const;
    virtual bool IsBoundTo(const CQZ_CSSDefinition* definition) const;
    virtual CQZ_CSSComputedStyle* GetStyle(CQZ_VFrameContext& context);
    virtual int32_t GetGroupCode() const;
    virtual void GetBorder(CQZ_VFrameContext& context, CQZ_CSSBorderBox& border);
    virtual void GetMargins(CQZ_VFrameContext& context, CQZ_CSSLengthBox& margins);
    virtual void GetPadding(CQZ_VFrameContext& context, CQZ_CSSLengthBox& padding);
    virtual int32_t GetLayer() const;
    virtual bool Layout(CQZ_VLayoutPass& pass);
    virtual bool TruncateLast(int32_t count, CQZ_VLayoutPass& pass);
    virtual void BeginLayout(CQZ_VLayoutPass& pass);
    virtual void InitFromLayoutContext(CQZ_VFrame* frame, CQZ_VLayoutPass& pass);
    virtual void VisitSubtree(void* argument);
    virtual void LayoutAnchorGlyph(CQZ_VLayoutPass& pass);
    virtual void FitBesideFloats(CQZ_VLayoutPass& pass, CQZ_Rect& band);
    virtual void ApplyClear(CQZ_VLayoutPass& pass, CQZ_Rect& rect, const CQZ_Rect& band, const CQZ_CSSClearValue& clear);
    virtual void PlaceFloat(CQZ_VLayoutPass& pass, CQZ_Rect& rect, const CQZ_CSSFloatValue& floatValue);
    virtual bool AcceptsChildElement(CQZ_Content* element);
    virtual bool StartLayout(CQZ_VLayoutPass& pass);
    virtual void EndLayout(CQZ_VLayoutPass& pass);
    virtual bool PlaceAfterLayout(CQZ_VLayoutPass& pass);
    virtual void FinishLayout(CQZ_VLayoutPass& pass);
    virtual void UpdatePrefixFrame(CQZ_VLayoutPass& pass);
    virtual void ComputeSize(CQZ_VFrameContext& context);
    virtual void ComputeContentSize(CQZ_VFrameContext& context, CQZ_Point& size, int32_t flag);
    virtual void ComputePosition(CQZ_VFrameContext& context, CQZ_Point& point);
    virtual void CollectFloatRects(CQZ_Rect& rect);
    virtual void GetInlineMetrics(CQZ_VCharMetrics& widths, CQZ_VFontMetrics& metrics, CQZ_VFrameContext& context);
    virtual void ResetWidths(CQZ_VFrameContext_S_Layout& context);
    virtual void Draw(CQZ_VFrameContext_S_Drawing& context);
    virtual void DrawBackground(CQZ_VFrameContext_S_Drawing& context);
    virtual void DrawOutline(CQZ_VFrameContext_S_Drawing& context);
    virtual void DrawBorder(CQZ_VFrameContext_S_Drawing& context);
    virtual void DrawContent(CQZ_VFrameContext_S_Drawing& context);
    virtual void DrawOutOfFlow(CQZ_VFrameContext_S_Drawing& context);
    virtual void DrawBehind(CQZ_VFrameContext_S_Drawing& context);
    virtual void DrawDesignOutline(CQZ_VFrameContext_S_Drawing& context);
    virtual void GetOutline(CQZ_VFrameContext& context, CQZ_CSSBackgroundValue& outline);
    virtual void GetBackground(CQZ_VFrameContext& context, CQZ_CSSBackgroundValue& background);
    virtual int32_t GetAnchorGlyphKind(CQZ_VFrameContext& context);
    virtual void GetAnchorGlyphRect(CQZ_VFrameContext& context, CQZ_Rect& rect);
    virtual float GetBaseline() const;
    virtual float GetBaselineInParent() const;
    virtual float GetLastLineHeight() const;
    virtual void GetExtent(CQZ_VFrameContext& context, CQZ_Rect& extent);
    virtual bool HandleMessage(CQZ_VFrameMessage& message);
    virtual int32_t HitTest(CQZ_VFrameContext_S_Pick& context);
    virtual int32_t HitTestContent(CQZ_VFrameContext_S_Pick& context);
    virtual int32_t HitTestResizeHandles(CQZ_VFrameContext_S_Pick& context);
    virtual int32_t HitTestSelection(CQZ_VFrameContext_S_Pick& context);
    virtual void HandleMouse(CQZ_VFrameTrackingRecord& record);
    virtual int32_t CollectHighlight(CQZ_VFrameContext_S_Highlight& context);
    virtual int32_t CollectContentHighlight(CQZ_VFrameContext_S_Highlight& context);
    virtual int32_t Update(CQZ_VFrameContext_S_Update& context);
    virtual int32_t UpdateContent(CQZ_VFrameContext_S_Update& context);
    virtual void CollectExtent(CQZ_VFrameContext_S_StyleQuery& context);
    virtual void QueryStyle(CQZ_VFrameContext_S_StyleQuery& context);
    virtual void CollectContentExtent(CQZ_VFrameContext_S_StyleQuery& context);
    virtual void SpareOperationA(void* argument);
    virtual void SpareOperationB(void* argument);

    // ---- Element ----
    CQZ_Content* GetContent() const { return moElement; }
    // Stores the element and copies its path; null empties the path.
    void SetContent(CQZ_Content* element) { SetContent(element, mContentPath); }
    // The same for a frame that a layout cursor makes: `shared` is the path the cursor keeps for the
    // frames of its element, which this one holds too while it is still the element's path.
    void SetContent(CQZ_Content* element, CQZ_SharedPath& shared);
    // Written out for the reader: a reader that needs it more than once keeps it.
    CQZ_SharedPath::CItems GetContentPath() const { return mContentPath.Get(); }
    bool HasContentPath() const { return !mContentPath.IsEmpty(); }
    // The same path as the frames of the element hold it, for a record that keeps it for later.
    const CQZ_SharedPath& GetSharedContentPath() const { return mContentPath; }
    // For frames that stand for a flow rather than an element: pages and their page frames.
    void SetContentPath(const CQZ_IntArray& path) { mContentPath.Take(path); }
    // Kept in the frame's 16-bit fields, or in the auxiliary record for a range that does not fit them.
    void SetIndexRange(int32_t first, int32_t last);

    // ---- Flags ----
    bool HasFlag(LayoutFlag flag) const { return (mLayoutFlags & flag) != 0; }
    bool HasFlag(BoxFlag flag) const { return (mBoxFlags & flag) != 0; }
    bool HasFlag(PlacementFlag flag) const { return (mPlacementFlags & flag) != 0; }
    bool HasFlag(PointerFlag flag) const { return (mPointerFlags & flag) != 0; }
    // A change to kFloating or kHoldsFloats is told to the parent box, which keeps those children apart.
    void SetFlag(LayoutFlag flag, bool on)
    {
        const uint8_t before = mLayoutFlags;
        Set(mLayoutFlags, flag, on);
        if (((before ^ mLayoutFlags) & (kFloating | kHoldsFloats)) != 0)
            NoteFloatFlagsChanged();
    }
    void SetFlag(BoxFlag flag, bool on) { Set(mBoxFlags, flag, on); }
    void SetFlag(PlacementFlag flag, bool on) { Set(mPlacementFlags, flag, on); }
    void SetFlag(PointerFlag flag, bool on) { Set(mPointerFlags, flag, on); }
    bool IsInlineOwned() const { return HasFlag(kInlineOwned); }

    // ---- Tree ----
    void SetParent(CQZ_VFrame* parent);
    // The frame sits in a line of a text frame.
    void SetInlineOwner(CQZ_VLine* line);
    // For a frame inside a line, the line's text frame.
    CQZ_VFrame* GetParent() const;
    CQZ_VLine* GetLine() const { return IsInlineOwned() ? mParent.mLine : nullptr; }
    // -1 for a frame inside a line or without a parent.
    int32_t GetIndexInParent() const;
    CQZ_VFrame* GetPage() const;
    // Kinds 10 to 12 are table sections, which no frame class has.
    bool IsTableSectionKind() const;
    CQZ_VFrame* GetTable() const;
    CQZ_VFrame* GetTableRow() const;
    // The nearest content frame, from this one up, that is styled and shows the element.
    CQZ_VFrame* FindForElement(const CQZ_Content* element) const;
    // The frame CSS left and top of this frame are measured from.
    CQZ_VFrame* GetContainingBlock() const;
    bool IsDescendantOf(const CQZ_VFrame* frame) const;
    void MarkAncestors(bool on);
    // Whether the frame stands as the other does, parent apart: kind, element, path, indexes,
    // rectangles, sizes, flags and previous rectangle, neither with an auxiliary record.
    bool IsPlacedAs(const CQZ_VFrame& other) const;

    // Makes the record, or one of a frame that kept only its marker record, which it then replaces.
    CQZ_VFrameAuxiliary& GetAuxiliary();
    // The frame holds a record, the auxiliary record or a marker record.
    bool HasAuxiliary() const { return FindAuxiliary() || FindMarkerRecord(); }
    // The bytes of the record's pool block, 0 for none (for the benches).
    size_t GetAuxiliaryBytes() const;
    CQZ_VFrame* GetPrefixFrame() const
    {
        const CQZ_VFrameAuxiliary* auxiliary = FindAuxiliary();
        return auxiliary ? auxiliary->mPrefixFrame : nullptr;
    }
    const CQZ_VMarkerGlyph* GetMarkerGlyph() const
    {
        if (const CQZ_VFrameMarkerRecord* record = FindMarkerRecord())
            return record->mMarkerGlyph;
        const CQZ_VFrameAuxiliary* auxiliary = FindAuxiliary();
        return auxiliary ? auxiliary->mMarkerGlyph : nullptr;
    }
    // The prefix frame's rectangle in this frame's content coordinates, or the one its marker's
    // record keeps for it; false with neither.
    bool GetPrefixRect(CQZ_Rect& rect) const;
    CQZ_VFrame_S_Anchor* GetAnchorGlyph() const
    {
        const CQZ_VFrameAuxiliary* auxiliary = FindAuxiliary();
        return auxiliary ? auxiliary->mAnchorGlyph : nullptr;
    }
    CQZ_VFrame_S_Anchor* GetOrCreateAnchorGlyph();

    // ---- Geometry ----
    const CQZ_Rect& GetRect() const { return mRect; }
    void SetRect(const CQZ_Rect& rect) { PlaceRect(rect); }
    CQZ_Rect GetContentRect() const
    {
        const CQZ_Point offset = GetContentOffset();
        return CQZ_Rect(offset.GetX(), offset.GetY(), mContentSize.GetX(), mContentSize.GetY());
    }
    void SetContentRect(const CQZ_Rect& rect)
    {
        SetContentOffset(CQZ_Point(rect.GetX(), rect.GetY()));
        mContentSize = CQZ_Point::ConstructFromRectSize(rect);
    }
    // Where the content box lies inside the frame. Boxes and element frames keep it in a field of their own; for
    // the others (a text frame's style rarely sets margins, padding or a border) the base keeps it in the auxiliary
    // record.
    virtual CQZ_Point GetContentOffset() const;
    virtual void SetContentOffset(const CQZ_Point& offset);
    // Kept in the auxiliary record: few frames are placed relatively.
    CQZ_Point GetRelativeOffset() const;
    void SetRelativeOffset(const CQZ_Point& offset);
    const CQZ_Point& GetAvailableSize() const { return mAvailableSize; }
    void SetAvailableSize(const CQZ_Point& size) { mAvailableSize = size; }
    // The least size its parent gives the frame. Few frames have one: the base keeps it in the
    // auxiliary record; kinds that their parents always size (table rows and cells, page frames)
    // keep it in a field of their own.
    virtual CQZ_Point GetMinimumSize() const;
    virtual void SetMinimumSize(const CQZ_Point& size);
    const CQZ_Point& GetAvailableContentSize() const { return mAvailableContentSize; }
    // The preferred content size stays as it was, also for a kind that keeps its preferred width as following
    // the available content width.
    void SetAvailableContentSize(const CQZ_Point& size);
    // The content size the style or the parent asks for. Boxes and element frames keep it in a field of their
    // own; for the others (a text frame's style rarely sets a size) the base keeps it in the auxiliary record.
    virtual CQZ_Point GetPreferredContentSize() const;
    virtual void SetPreferredContentSize(const CQZ_Point& size);
    // The extent saved after the last layout, or during a pass the rectangle before it (empty for a new frame).
    CQZ_Rect GetPreviousRect() const;
    void SetPreviousRect(const CQZ_Rect& rect);
    void SetPosition(float x, float y);
    void MoveBy(float dx, float dy);
    void SetContentHeight(float height);
    // previousRect = GetExtent.
    void SaveExtent(CQZ_VFrameContext& context);
    // The rectangle without the relative offset.
    CQZ_Rect GetStaticRect() const;
    // Raise the content width or height, unless the preferred content size already covers it.
    void ExtendContentWidth(float width);
    void ExtendContentHeight(float height);

    // ---- Style access: null or zeros where the style lacks the group ----
    const CQZ_CSSComputedBox* GetBoxStyle(CQZ_VFrameContext& context);
    const CQZ_CSSComputedText* GetTextStyle(CQZ_VFrameContext& context);
    const CQZ_CSSComputedColor* GetColorStyle(CQZ_VFrameContext& context);
    const CQZ_CSSComputedLayout* GetLayoutStyle(CQZ_VFrameContext& context);
    const CQZ_CSSComputedTable* GetTableStyle(CQZ_VFrameContext& context);
    const CQZ_CSSTextAlignValue* GetTextAlignment(CQZ_VFrameContext& context);
    // The next stop of the box style's tab-stop list after x; false when there is none.
    bool GetTabStop(CQZ_VFrameContext& context, float x, CQZ_VTabStop& stop);
    int32_t GetDisplay(CQZ_VFrameContext& context);
    int32_t GetPositionKind(CQZ_VFrameContext& context);
    int32_t GetOverflow(CQZ_VFrameContext& context);
    CQZ_VZIndex GetZIndex(CQZ_VFrameContext& context);
    bool IsAbsolute() const { return HasFlag(kAbsolute); }
    // An absolutely positioned, styled content frame: it can be dragged and selected whole.
    bool IsMovable() const;
    bool IsPositioned() const { return HasFlag(kAbsolute) || HasFlag(kRelative); }

    // ---- Box model (lengths resolve against the container width, heights against its height) ----
    // Ascent plus descent (primed) of the font the text style selects.
    float GetEmSize(CQZ_VFrameContext& context);
    // The size this frame's percentages resolve against: its parent's, as the next line says.
    CQZ_Point GetContainerSize(CQZ_VFrameContext& context);
    // What this frame offers its children: the preferred content width, else the available one;
    // the preferred content height, else the width (the available height when positioned).
    CQZ_Point GetOwnContainerSize() const;
    static float ResolveLength(const CQZ_CSSLength& length, float reference, float emSize);
    void ResolveLengthBox(CQZ_VFrameContext& context, const CQZ_CSSLengthBox& box, CQZ_CSSLengthBox& out);
    // The margins with those that collapse into a neighbour's or the parent's taken out (sides: a mask).
    void GetCollapsedMargins(CQZ_VFrameContext& context, CQZ_CSSLengthBox& out, int32_t sides);
    // Inward by the insets, or outward; the vertical sides follow the fragment rule.
    void ShrinkByMargins(CQZ_VFrameContext& context, CQZ_Rect& rect, int32_t sides);
    void ExpandByMargins(CQZ_VFrameContext& context, CQZ_Rect& rect, int32_t sides);
    void ShrinkByPadding(CQZ_VFrameContext& context, CQZ_Rect& rect);
    void ExpandByPadding(CQZ_VFrameContext& context, CQZ_Rect& rect);
    void ShrinkByBorder(CQZ_VFrameContext& context, CQZ_Rect& rect);
    void ExpandByBorder(CQZ_VFrameContext& context, CQZ_Rect& rect);
    void UpdateContentRect(CQZ_VFrameContext& context);
    // The padding box in content coordinates.
    void GetPaddingRect(CQZ_VFrameContext& context, CQZ_Rect& rect);
    void GetBorderOffsets(CQZ_VFrameContext& context, CQZ_Point& offsets);
    void UpdateHasBorder(CQZ_VFrameContext& context);
    void UpdateHasBackground(CQZ_VFrameContext& context);
    // Extra space between lines of the text this frame shows.
    float GetLineSpacing(CQZ_VLayoutPass& pass, float lineHeight);
    float GetTextIndent(CQZ_VFrameContext& context);
    float GetBindingMargin(CQZ_VFrameContext& context);
    void GetSizeUnits(CQZ_VFrameContext& context, CQZ_VSizeUnits& units);
    // The CSS clip of a styled absolute frame, resolved; all four 0 when it has none.
    void GetClipLengths(CQZ_VFrameContext& context, CQZ_CSSClipValue& out);
    // Narrows the context's clip for drawing or picking the content; the caller restores `saved`.
    bool ApplyClip(CQZ_VFrameContext& context, CQZ_Rect& saved);
    bool IsVisible(CQZ_VFrameContext& context);

    // ---- Drawing support ----
    // The rectangle the frame covers when drawn; the available width for plain blocks.
    void GetBounds(CQZ_Rect& rect);
    // Asks for the background pictures early, so that they are fetched before drawing.
    void PrefetchBackgroundImages(CQZ_VFrameContext& context);
    // The bitmaps of the program that frames draw: anchor glyphs of kinds 1 to 3 are 310, 320 and
    // 330 (raised by the context's glyph offset); the overflow marker sits at the bottom right.
    static constexpr int32_t kAnchorGlyphBitmapBase = 300;
    static constexpr int32_t kOverflowMarkerBitmap = 10401;
    void DrawAnchorGlyphBitmap(CQZ_VFrameContext_S_Drawing& context);
    void DrawOverflowMarker(CQZ_VFrameContext_S_Drawing& context);

    // ---- Layout (the per-level record is CQZ_VLayoutPass) ----
    void ComputeSizes(CQZ_VFrameContext& context);
    void ComputeBorderBox(CQZ_VFrameContext& context);
    // On the parent: the space a child about to be laid out may take.
    void SetAvailableSizeFor(CQZ_VFrame* child, CQZ_VLayoutPass& pass);
    void PlaceChildAtPen(CQZ_VFrame* child, CQZ_VLayoutPass& pass);
    void ApplyRelativeOffset(CQZ_VFrameContext& context);
    void AddUpdateDirtyRect(CQZ_VLayoutPass& pass, const CQZ_Rect& rect);
    // In the background's continuation: whether this block or table, against its rectangles before the pass, only
    // grew below its content, which then stayed where it was; and the band that changed on screen, from its old
    // content bottom (GetContentBottom before the pass, in its own coordinates; its old bottom when it draws a
    // background, border or outline of its own) to its new bottom (in the parent's coordinates).
    bool GrewOnlyBelowContent(const CQZ_Rect& before, const CQZ_Rect& contentBefore, CQZ_VFrameContext_S_Layout& context);
    float GetContentBottom() const;
    CQZ_Rect GetBandBelowContent(const CQZ_Rect& before, float contentBottomBefore, bool drawsItself) const;
    // What a relaid frame changed on screen, given its rectangles and content bottom before the pass and, for
    // a table the background goes on in, its rows as they were.
    void ReportPlacedChange(const CQZ_Rect& before, const CQZ_Rect& contentBefore, float contentBottomBefore,
                            const CQZ_VTableBand* rows, CQZ_VFrameContext_S_Layout& context);
    bool IsReportedByItsTable(CQZ_VFrameContext_S_Layout& context) const;
    bool IsAtStartOfPage() const;
    void PassTemplateNamesUp(CQZ_VLayoutPass& pass, CQZ_VLayoutPass& parentPass);

    // ---- Floats, clears and prefix frames ----
    // Placed by the flow root: out of the block, outside it, or aligned against another reference.
    bool NeedsFloatPlacement(CQZ_VFrameContext_S_Layout& context);
    // A float in its block that the box may place in the pen's band directly.
    bool IsSimpleFloat(CQZ_VFrameContext_S_Layout& context);
    // On the parent, for a child at the pen: its float and clear steps.
    void PlaceFloatOrClear(CQZ_VFrame* child, CQZ_VLayoutPass& pass);
    void PlaceFloatHorizontally(CQZ_VFrame* child, CQZ_VLayoutPass& pass);
    void PlaceFloatVertically(CQZ_VFrame* child, CQZ_VLayoutPass& pass);
    // Hands the child to the flow root, which moves it beside or below the floats it knows.
    void PlaceFloatInFlow(CQZ_VFrame* child, CQZ_VLayoutPass& pass);
    void ApplyClearTo(CQZ_VFrame* child, CQZ_VLayoutPass& pass);
    // The band a clear is tested against (rect and band in this frame's content coordinates); a
    // rectangle without height counts 1 point high.
    void BuildClearBand(CQZ_VLayoutPass& pass, CQZ_Rect& rect, CQZ_Rect& band, const CQZ_CSSClearValue& clear);
    // Reference 0 is this frame, 1 the flow root, 2 the current page frame's content; the content
    // box, or the border box with `bounds`, in this frame's content coordinates. False when the
    // reference is unknown or there is no flow root.
    bool GetFloatReferenceBox(CQZ_VLayoutPass& pass, int32_t reference, bool bounds, CQZ_Rect& box) const;
    void LayoutPrefixFrame(CQZ_VLayoutPass& pass);
    void KeepMarkerGlyphOnly(CQZ_VFrame& prefix, CQZ_Content_S_Block_S_Prefix& block, CQZ_VFrameContext& context);
    void CheckPrefixFrame(CQZ_VLayoutPass& pass);

    // ---- Style queries ----
    // A tag-list entry for the element, once per element, when the query collects tags.
    void AddTagEntry(CQZ_VFrameContext_S_StyleQuery& context);
    // The element in the record's element list and slots, once per element.
    void AddElementKinds(CQZ_VFrameContext_S_StyleQuery& context);
    // The element counted in the record once; the frame's geometry, insets, tab stops and text indent
    // in the record, or, when the query keeps only the last element's, the frame noted for it.
    void AddFrameGeometry(CQZ_VFrameContext_S_StyleQuery& context);
    // The frame's geometry, measured from the context's origin, in the record.
    void RecordGeometry(CQZ_VFrameContext_S_StyleQuery& context);
    // Where a move or resize of the selected frame measures from (its containing block) and the units it writes.
    void RecordPlacement(CQZ_VFrameContext_S_StyleQuery& context, CQZ_VSelectionProperties& record);
    // ---- Walks over the frame tree ----
    // A header or footer frame outside the walk's flow; a walk of flow level 0 is a body walk.
    bool IsOutsideWalkFlow(const CQZ_VFrameContext& context) const;
    // The frame's anchor-glyph bitmap as a hit zone; the origin lies at the frame's position.
    int32_t HitTestAnchorGlyphBitmap(CQZ_VFrameContext_S_Pick& context);

    // ---- Coordinate conversions (translations: rectangles keep their size) ----
    // Frame coordinates to and from the parent's content coordinates.
    void ToOuter(float& x, float& y) const;
    void FromOuter(float& x, float& y) const;
    // Content coordinates to and from frame coordinates.
    void ContentToLocal(float& x, float& y) const;
    void LocalToContent(float& x, float& y) const;
    // From this frame's content coordinates up to its page frame's frame coordinates, and back.
    void LocalToPage(float& x, float& y) const;
    void PageToLocal(float& x, float& y) const;
    // From this frame's content coordinates up to the page's content coordinates, and back.
    void ContentToPageContent(float& x, float& y) const;
    void PageContentToContent(float& x, float& y) const;
    // Into the coordinates in which the layout controller places its pages.
    void ContentToDocument(float& x, float& y) const;
    void LocalToDocument(float& x, float& y) const;
    // From an ancestor's content coordinates down to this frame's.
    void AncestorToContent(float& x, float& y, const CQZ_VFrame* ancestor) const;

    // Each conversion of a pair also moves a point or a rectangle.
    using PairConversion = void (CQZ_VFrame::*)(float&, float&) const;
    void Convert(CQZ_Point& point, PairConversion conversion) const
    {
        float x = point.GetX();
        float y = point.GetY();
        (this->*conversion)(x, y);
        point = CQZ_Point(x, y);
    }
    void Convert(CQZ_Rect& rect, PairConversion conversion) const
    {
        float x = rect.GetX();
        float y = rect.GetY();
        (this->*conversion)(x, y);
        rect = CQZ_Rect(x, y, rect.GetWidth(), rect.GetHeight());
    }
    void ToOuter(CQZ_Point& point) const { Convert(point, &CQZ_VFrame::ToOuter); }
    void ToOuter(CQZ_Rect& rect) const { Convert(rect, &CQZ_VFrame::ToOuter); }
    void FromOuter(CQZ_Point& point) const { Convert(point, &CQZ_VFrame::FromOuter); }
    void FromOuter(CQZ_Rect& rect) const { Convert(rect, &CQZ_VFrame::FromOuter); }
    void ContentToLocal(CQZ_Point& point) const { Convert(point, &CQZ_VFrame::ContentToLocal); }
    void ContentToLocal(CQZ_Rect& rect) const { Convert(rect, &CQZ_VFrame::ContentToLocal); }
    void LocalToContent(CQZ_Point& point) const { Convert(point, &CQZ_VFrame::LocalToContent); }
    void LocalToContent(CQZ_Rect& rect) const { Convert(rect, &CQZ_VFrame::LocalToContent); }
    void LocalToPage(CQZ_Point& point) const { Convert(point, &CQZ_VFrame::LocalToPage); }
    void LocalToPage(CQZ_Rect& rect) const { Convert(rect, &CQZ_VFrame::LocalToPage); }
    void PageToLocal(CQZ_Point& point) const { Convert(point, &CQZ_VFrame::PageToLocal); }
    void PageToLocal(CQZ_Rect& rect) const { Convert(rect, &CQZ_VFrame::PageToLocal); }
    void ContentToPageContent(CQZ_Point& point) const { Convert(point, &CQZ_VFrame::ContentToPageContent); }
    void ContentToPageContent(CQZ_Rect& rect) const { Convert(rect, &CQZ_VFrame::ContentToPageContent); }
    void PageContentToContent(CQZ_Point& point) const { Convert(point, &CQZ_VFrame::PageContentToContent); }
    void PageContentToContent(CQZ_Rect& rect) const { Convert(rect, &CQZ_VFrame::PageContentToContent); }
    void ContentToDocument(CQZ_Point& point) const { Convert(point, &CQZ_VFrame::ContentToDocument); }
    void ContentToDocument(CQZ_Rect& rect) const { Convert(rect, &CQZ_VFrame::ContentToDocument); }
    void LocalToDocument(CQZ_Point& point) const { Convert(point, &CQZ_VFrame::LocalToDocument); }
    void LocalToDocument(CQZ_Rect& rect) const { Convert(rect, &CQZ_VFrame::LocalToDocument); }
    void AncestorToContent(CQZ_Point& point, const CQZ_VFrame* ancestor) const;
    void AncestorToContent(CQZ_Rect& rect, const CQZ_VFrame* ancestor) const;

private:
    enum InsetKind : int32_t
    {
        kInsetMargins,
        kInsetPadding,
        kInsetPaddingBox,
    };
    // A styled frame's collapsed margins (none when absolute) and padding: ComputeSize resolves
    // them once for its sizes and its border box.
    struct Insets;
    void ComputeSizes(CQZ_VFrameContext& context, Insets& insets);
    void ExpandToBorderBox(CQZ_VFrameContext& context, const Insets& insets);
    // Resets the sides the fragment rule leaves out: content frames keep their visible left and
    // right sides, the top only as first fragment or whole, the bottom only as last or whole.
    void KeepFragmentBorderSides(CQZ_CSSBorderBox& border) const;
    // Steps of Draw: the editor's layout grid and the list marker or template prefix.
    bool ShowsLayoutGrid(CQZ_VFrameContext_S_Drawing& context) const;
    void DrawLayoutGrid(CQZ_VFrameContext_S_Drawing& context);
    void DrawPrefixFrame(CQZ_VFrameContext_S_Drawing& context);
    // Steps of CollectHighlight: whether the walk passes this frame by (positioning the
    // selection on it when not), the frame's own rectangles, bars for a caret at its start or end.
    bool SkipsSelection(CQZ_ContentSelection& selection);
    bool LiesOutsideSelectedRows(const CQZ_ContentSelection& selection) const;
    void AddFrameRects(CQZ_VFrameContext_S_Highlight& context);
    // The prefix's bounds (GetPrefixRect's) in this frame's parent's content coordinates.
    bool GetPrefixBoundsOutside(CQZ_Rect& bounds) const;
    void HighlightWholeElement(CQZ_VFrameContext_S_Highlight& context);
    void HighlightCaretAtStart(CQZ_VFrameContext_S_Highlight& context);
    void HighlightCaretAtEnd(CQZ_VFrameContext_S_Highlight& context, CQZ_VFrame& last);
    // Steps of CollectExtent: where the selection sends the walk at this frame, and what the record
    // keeps of a frame selected as a whole.
    enum ExtentStep : int32_t
    {
        kExtentSkip,
        kExtentStyle,
        kExtentContent,
    };
    ExtentStep PlaceExtentWalk(CQZ_VFrameContext_S_StyleQuery& context, CQZ_ContentSelection& selection);
    void RecordSelectedFrame(CQZ_VFrameContext_S_StyleQuery& context);
    // A caret bar is two device pixels thick.
    static float GetBarThickness();
    // Steps of HitTest: the anchor glyph's three bands, and a header or footer frame of another flow.
    int32_t HitTestAnchorGlyphHandles(CQZ_VFrameContext_S_Pick& context);
    int32_t HitTestOtherFlow(CQZ_VFrameContext_S_Pick& context);
    // The document editor's header-frame flag: picking shows header and footer frames shaded.
    static bool EditorHasHeaderFrameFlag(const CQZ_VFrameContext& context);
    // Which vertical sides of an inset this frame takes (its fragment state and kind).
    void GetVerticalInsetSides(InsetKind kind, bool& top, bool& bottom, bool& moveY) const;
    void ApplyInsets(const CQZ_CSSLengthBox& insets, InsetKind kind, int32_t sides, float direction, CQZ_Rect& rect) const;
    // The resolved em size, the container width and height for a style's lengths.
    float ResolveAgainstContainer(CQZ_VFrameContext& context, const CQZ_CSSLength& length, bool horizontal);
    bool HasOwnSize(CQZ_VFrameContext& context);
    // The document editor's page margins in points (0 without an editor).
    static CQZ_Point GetEditorPageMargins(CQZ_VFrameContext& context);
    void NoteFloatFlagsChanged();
    // mAuxiliary with bit 0 set holds the previous rectangle in a compact form, relative to mRect, and no record;
    // with bit 0 clear and bit 1 set, a marker record.
    static constexpr uintptr_t kCompactPreviousRect = 1;
    static constexpr uintptr_t kMarkerRecord = 2;
    static constexpr uintptr_t kWordForms = kCompactPreviousRect | kMarkerRecord;
    CQZ_VFrameAuxiliary* FindAuxiliary() const
    {
        return (mAuxiliary & kWordForms) != 0 ? nullptr : reinterpret_cast<CQZ_VFrameAuxiliary*>(mAuxiliary);
    }
    CQZ_VFrameMarkerRecord* FindMarkerRecord() const
    {
        return (mAuxiliary & kWordForms) == kMarkerRecord ? reinterpret_cast<CQZ_VFrameMarkerRecord*>(mAuxiliary & ~kMarkerRecord)
                                                          : nullptr;
    }
    // A record that keeps only a marker glyph gives way to a marker record.
    void MoveToMarkerRecord(CQZ_VFrameAuxiliary& auxiliary, const CQZ_Rect& previous);
    // Every change of mRect passes here: a compact previous rectangle moves to the record before its rectangle changes.
    void PlaceRect(const CQZ_Rect& rect)
    {
        if ((mAuxiliary & kCompactPreviousRect) != 0 && !rect.Equals(mRect))
            GetAuxiliary();
        mRect = rect;
    }
    template <typename Flag>
    static void Set(uint8_t& bits, Flag flag, bool on)
    {
        bits = static_cast<uint8_t>(on ? (bits | flag) : (bits & ~flag));
    }
    // This frame or the nearest ancestor (through lines) that passes the test.
    template <typename Test>
    CQZ_VFrame* FindUpward(Test test) const;
    // The translation from this frame's content coordinates to the end of an upward walk.
    CQZ_Point OffsetToPageFrame() const;
    CQZ_Point OffsetToPage(const CQZ_VFrame** page) const;
    CQZ_Point OffsetFromAncestor(const CQZ_VFrame* ancestor) const;

    // The index range in 16 bits, or kIndexRangeInRecord in both when the auxiliary record keeps it.
    static constexpr int16_t kIndexRangeInRecord = INT16_MIN;
    static bool FitsIndexField(int32_t index) { return index > kIndexRangeInRecord && index <= INT16_MAX; }
    bool KeepsIndexRangeInRecord() const { return mFirstIndex == kIndexRangeInRecord; }

    CQZ_Content* moElement = nullptr;
    CQZ_SharedPath mContentPath;
    // A frame, or the line that holds an inline-owned frame.
    union
    {
        CQZ_VFrame* mFrame;
        CQZ_VLine* mLine;
    } mParent = {nullptr};
    // The auxiliary record, or the compact previous rectangle; 0: neither, the previous rectangle is empty.
    uintptr_t mAuxiliary = 0;
    CQZ_Rect mRect;
    // The content box's size; its offset is the kind's (GetContentOffset).
    CQZ_Point mContentSize;
    CQZ_Point mAvailableSize;
    CQZ_Point mAvailableContentSize;
    // Text frames are laid out by the hundred thousand and nearly all are short: a frame's index range, beside its
    // flags, ends the base within 88 bytes, which the text frame's one word fills to a pool size of 96.
    int16_t mFirstIndex = 0;
    int16_t mLastIndex = 0;
    uint8_t mLayoutFlags = 0;
    uint8_t mBoxFlags = kStyled;
    uint8_t mPlacementFlags = 0;
    uint8_t mPointerFlags = 0;
};

// Gives each frame class its kind code once: GetKind and kKind answer it.
template <CQZ_VFrameKind Code, typename Base>
class TQZ_FrameKind : public Base
{
public:
    static constexpr CQZ_VFrameKind kKind = Code;

    using Base::Base;
    CQZ_VFrameKind GetKind() const override { return Code; }
};

// The frame as its class when it is of that class's kind, else null.
template <typename T>
T* QZ_FrameOfKind(CQZ_VFrame* frame)
{
    return frame && frame->GetKind() == T::kKind ? static_cast<T*>(frame) : nullptr;
}
