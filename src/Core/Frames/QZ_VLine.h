// CQZ_VLine, CQZ_VRun, CQZ_VRunExtra: one line of a text frame, the runs it cuts its characters into, and their metrics.
//
// Filling, alignment, tabs, the passes and what reaches the text frame, object frames or floats are the _C_ files
// of both classes here (QZ_VLine_C_Fill.cpp, _C_Align.cpp, _C_Layout_Tabs.cpp, _C_Frames.cpp, _C_Draw.cpp,
// _C_Pick.cpp; QZ_VRun_C_Paint.cpp, _C_Select.cpp, _C_Pick.cpp). Each line pass holds the context through
// CQZ_VLineScope, which puts the current line and origin back on every exit; runs read their line from the
// context. A run asks whether its editor edits through QZ_VRun_C_Editor.cpp (src/Core/Editor, a listed call). The
// drawing passes stop between runs when the document context's work is cancelled. A run's start and length are
// full 32-bit fields, so neither a long paragraph nor a long run of blanks needs splitting.
#pragma once

#include <cstdint>

#include "QZ_Object.h"
#include "QZ_Point.h"
#include "QZ_Rect.h"
#include "QZ_PoolArray.h"
#include "QZ_SmallBlockPool.h"

class CQZ_Content;
class CQZ_CSSClearValue;
class CQZ_CSSComputedStyle;
class CQZ_Content_S_Paragraph;
class CQZ_TextSpan;
class CQZ_VFrame;
class CQZ_VFrame_S_Text;
class CQZ_VFrameContext;
class CQZ_VFrameContext_S_Drawing;
class CQZ_VFrameContext_S_Highlight;
class CQZ_VFrameContext_S_Layout;
class CQZ_VFrameContext_S_Pick;
class CQZ_VFrameContext_S_StyleQuery;
class CQZ_VFrameContext_S_Update;
class CQZ_VFrameMessage;
class CQZ_VLayoutPass;
class CQZ_TextSpan;
class CQZ_VLine;
class CQZ_VLineScope;

// The mouse cursors a hit test shows over text, links, objects and a line's selection margin.
enum CQZ_VCursorKind : int32_t
{
    kCursorArrow = 1,
    kCursorIBeam = 2,
    kCursorEditLink = 6,
    kCursorMoveObject = 7,
    kCursorLink = 8,
    kCursorListedHost = 9,
    kCursorRelloc = 10,
    kCursorEmptyLink = 11,
    kCursorLineMargin = 14,
};

// Where a run stands in its line: the top of its box on the baseline, the top after vertical
// alignment, and the horizontal shift of an object or a relatively positioned run.
struct CQZ_VRunPlacement
{
    float mBaselineTop = 0.0f;
    float mAlignedTop = 0.0f;
    float mXOffset = 0.0f;
    float mBaselineY = 0.0f;
};

// Made on first need; all zero when made. The object frame and the display text are owned.
// Runs, their extras and metric pairs come by the hundred thousand in a long document, so they
// take their memory from the small-block pool rather than from the heap one by one.
struct CQZ_VRunExtra : public CQZ_PoolAllocated
{
    CQZ_VRunExtra() = default;
    CQZ_VRunExtra(const CQZ_VRunExtra&) = delete;
    CQZ_VRunExtra& operator=(const CQZ_VRunExtra&) = delete;
    ~CQZ_VRunExtra();

    int32_t mLeader = 0;
    CQZ_VFrame* moObject = nullptr;
    wchar_t* moDisplayText = nullptr;
    int32_t mTransform = 0;
    // A tab's or an object's width; other runs take theirs from the advances.
    float mWidth = 0.0f;
};

// A plain record its line keeps by value (TQZ_PoolArray). Start and length are full words: a run of
// blanks that hang at a line's end may be longer than any word, and paragraphs may pass a million
// characters.
class CQZ_VRun
{
public:
    enum Kind : uint8_t
    {
        kKindText = 1,
        kKindSpaces = 2,
        kKindNoBreakSpaces = 3,
        kKindTab = 4,
        kKindBreak = 5,
        kKindNewline = 6,
        kKindSoftHyphen = 7,
        kKindHyphenMark = 8,
        kKindObject = 9,
    };
    enum KindBit : uint8_t
    {
        kKindMask = 0x0F,
        kSmallCaps = 1u << 4,
        kDisplayTextCached = 1u << 5,
        kBoxOpens = 1u << 6,
        kBoxCloses = 1u << 7,
    };
    enum Flag : uint8_t
    {
        kVisible = 1u << 0,
        kAbsolute = 1u << 1,
        kOutOfFlow = 1u << 2,
        // The float value's three placement tests (floating runs only).
        kPlacedByFlowRoot = 1u << 3,
        kBesideText = 1u << 4,
        kBoundToElement = 1u << 5,
        kFloatAttributes = 0x38,
        kMarked = 1u << 6,
    };
    static constexpr int32_t kFloatAttributeShift = 3;

    CQZ_VRun() = default;
    CQZ_VRun(const CQZ_VRun&) = delete;
    CQZ_VRun& operator=(const CQZ_VRun&) = delete;
    // The extra record moves with the run, for the line's array when it grows.
    CQZ_VRun(CQZ_VRun&& other) noexcept
        : mStart(other.mStart), mLength(other.mLength), moExtra(other.moExtra), mMetricIndex(other.mMetricIndex),
          mKindBits(other.mKindBits), mFlags(other.mFlags)
    {
        other.moExtra = nullptr;
    }
    CQZ_VRun& operator=(CQZ_VRun&&) = delete;
    ~CQZ_VRun() { delete moExtra; }

    int32_t GetKind() const { return mKindBits & kKindMask; }
    bool IsVisible() const { return (mFlags & kVisible) != 0; }
    bool HasFlag(Flag flag) const { return (mFlags & flag) != 0; }
    void SetFlag(Flag flag, bool on) { mFlags = static_cast<uint8_t>(on ? (mFlags | flag) : (mFlags & ~flag)); }
    bool IsFloating() const { return HasFlag(kOutOfFlow) && !HasFlag(kAbsolute); }
    CQZ_VRunExtra& GetExtra();
    CQZ_VFrame* GetObject() const { return moExtra ? moExtra->moObject : nullptr; }
    // The kind's name as frame dumps show it.
    static const wchar_t* GetKindName(int32_t kind);

    // The frame-context passes, called by the current line of the context with the context's
    // origin at the run's left edge (QZ_VRun_C_*.cpp).
    // Baseline and aligned tops of a box of height h and descent d in a line of height H, ascent
    // A and descent D, by the vertical-align kind.
    static void PlaceVertically(int32_t alignKind, float h, float d, float H, float A, float D, float& baselineTop,
                                float& alignedTop);
    void GetVerticalPosition(CQZ_VFrameContext& context, CQZ_VRunPlacement& placement);
    // The style run at the run's first character (first-line styles on a paragraph's first line).
    CQZ_CSSComputedStyle* GetStyle(CQZ_VFrameContext& context) const;
    CQZ_CSSComputedStyle* GetDrawingStyle(CQZ_VFrameContext& context) const;
    // The run's characters as shown: transformed once into the extra record when asked, else the
    // paragraph's own, read through the span; null without text. GetMarkText: the formatting marks
    // standing for the run's characters.
    const wchar_t* GetDisplayText(const CQZ_VLine& line, CQZ_TextSpan& span);
    const wchar_t* GetMarkText();
    float GetWidth(const CQZ_VLine& line) const;
    bool IsPaintable(const CQZ_VFrameContext& context) const;
    void Paint(CQZ_VFrameContext_S_Drawing& context);
    void PaintBoxAndMarks(CQZ_VFrameContext_S_Drawing& context);
    // An out-of-flow object standing in its line as its anchor glyph.
    void DrawObjectInline(CQZ_VFrameContext_S_Drawing& context);
    // A selection of exactly this object run records the object's frame and geometry and ends the
    // query; other runs add nothing. 1 when the run lies in the selection.
    int32_t CollectExtent(CQZ_VFrameContext_S_StyleQuery& context);
    int32_t Update(CQZ_VFrameContext_S_Update& context);
    int32_t CollectObjectHighlight(CQZ_VFrameContext_S_Highlight& context);
    int32_t CollectSelectionHighlight(CQZ_VFrameContext_S_Highlight& context);
    int32_t Pick(CQZ_VFrameContext_S_Pick& context);
    // An object run hands the message to its frame and answers the frame's answer; others their kind.
    int32_t HandleMessage(CQZ_VFrameMessage& message);
    // Places the object frame again after a layout; false when that fails or its extent changed.
    bool RefreshObject(CQZ_VLayoutPass& pass);
    // An object's frame size at 0, 0; any other run's rectangle is left as given.
    void GetRect(CQZ_Rect& rect) const;
    CQZ_Rect GetLineRect(const CQZ_VLine& line) const;
    CQZ_Point ToLineCoordinates(const CQZ_VLine& line, const CQZ_Point& point) const;
    // The object frame placed at the run's offsets, moved by the context origin.
    CQZ_Rect GetObjectRect(CQZ_VFrameContext& context);
    CQZ_Rect GetObjectContentRect(CQZ_VFrameContext& context);
    CQZ_Rect GetFloatMarginRect(CQZ_VFrameContext& context);
    // Whether the editor of the context's document edits (links and variables answer then); read
    // in src/Core/Editor.
    static bool IsEditorEditing(const CQZ_VFrameContext& context);
    // The selection [start, end) meets the run: the rectangle of its part, or the object's.
    void AddSelectedPart(CQZ_VFrameContext_S_Highlight& context, CQZ_VLine& line, int32_t start, int32_t end,
                         bool bothHere);

    int32_t mStart = 0;
    int32_t mLength = 0;
    CQZ_VRunExtra* moExtra = nullptr;
    int32_t mMetricIndex = 0;
    uint8_t mKindBits = 0;
    uint8_t mFlags = 0;
};

// A run's box height (after vertical alignment) and descent, shared by the runs with equal values.
struct CQZ_VMetricPair
{
    float mBoxHeight = 0.0f;
    float mDescent = 0.0f;
};

// The line lives in its text frame's line array and owns its runs, their extra records and its
// metric pairs. Its origin is in the text frame's content coordinates; the frames it holds are
// placed in the line's own coordinates. Filling, alignment, tabs, the passes and the operations
// that reach frames sit in QZ_VLine_C_*.cpp files by concern.
class CQZ_VLine : public CQZ_Exportable, public CQZ_PoolAllocated
{
public:
    enum Flag : uint8_t
    {
        kEndedByWidth = 1u << 0,
        kEndsWithNewline = 1u << 1,
        kDrawing = 1u << 2,
        kHoldsOutOfFlow = 1u << 3,
        kHoldsFloats = 1u << 4,
        kNarrowedByFloats = 1u << 5,
        // The runs and metric pairs are in the frame's packed block (QZ_VPackedLines.h); the
        // first read of either unpacks the frame.
        kPacked = 1u << 6,
    };

    explicit CQZ_VLine(CQZ_VFrame_S_Text* frame) : moFrame(frame) {}
    CQZ_VLine(const CQZ_VLine&) = delete;
    CQZ_VLine& operator=(const CQZ_VLine&) = delete;
    ~CQZ_VLine() override;

    CQZ_VFrame_S_Text* GetFrame() const { return moFrame; }
    float GetX() const { return mX; }
    float GetY() const { return mY; }
    void SetPosition(float x, float y)
    {
        mX = x;
        mY = y;
    }
    int32_t GetFirst() const { return mFirst; }
    int32_t GetLength() const { return mLength; }
    float GetAvailableWidth() const { return mAvailableWidth; }
    float GetNaturalWidth() const { return mNaturalWidth; }
    float GetFullWidth() const { return mFullWidth; }
    float GetAlignPrefixWidth() const { return mAlignPrefixWidth; }
    float GetHeight() const { return mHeight; }
    float GetAscent() const { return mAscent; }
    float GetDescent() const { return mDescent; }
    bool HasFlag(Flag flag) const { return (mFlags & flag) != 0; }
    void SetFlag(Flag flag, bool on) { mFlags = static_cast<uint8_t>(on ? (mFlags | flag) : (mFlags & ~flag)); }
    int32_t GetRunCount() const
    {
        UnpackIfPacked();
        return mRuns.GetSize();
    }
    int32_t GetRunCapacity() const
    {
        UnpackIfPacked();
        return mRuns.GetCapacity();
    }
    CQZ_VRun* GetRun(int32_t index) const
    {
        UnpackIfPacked();
        return mRuns.GetAt(index);
    }
    const CQZ_VMetricPair& GetMetricPair(int32_t index) const
    {
        UnpackIfPacked();
        return *mMetrics.GetAt(index);
    }
    int32_t GetMetricPairCount() const
    {
        UnpackIfPacked();
        return mMetrics.GetSize();
    }

    // From line to text-frame coordinates (adds the origin), and back.
    void ToFrameCoordinates(CQZ_Point& point) const;
    void FromFrameCoordinates(CQZ_Point& point) const;

    // An object run's frame in the text frame's content coordinates: the object's x is kept in
    // them, its y from the line's top. Empty for other runs.
    CQZ_Rect GetRunFrameRect(const CQZ_VRun& run) const;
    // The run's width: the stored width of a tab or object run, else the sum of its advances.
    float GetRunWidth(const CQZ_VRun& run) const;
    // Fills the line from its first character; true when it holds characters and may be kept.
    bool Fill(CQZ_VLayoutPass& pass);
    void ComputeLineBox(CQZ_VLayoutPass& pass);
    // The line's extent for invalidation, in the text frame's content coordinates.
    void GetBounds(CQZ_VFrameContext& context, CQZ_Rect& rect) const;
    // Re-places the line's object frames after their pictures changed size; false when one no longer fits.
    bool FinishLayout(CQZ_VLayoutPass& pass);
    // Tabs, then the paragraph's alignment; once after a successful Fill.
    void Align(CQZ_VLayoutPass& pass);
    void LayoutTabs(CQZ_VLayoutPass& pass);
    void Justify(CQZ_VLayoutPass& pass);
    void ApplyCharacterAlignment(CQZ_VLayoutPass& pass);
    // The passes over the runs (QZ_VLine_C_Draw.cpp and QZ_VLine_C_Pick.cpp): each
    // sets itself as the context's current line with the origin at its own, and restores both.
    void Draw(CQZ_VFrameContext_S_Drawing& context);
    // Out-of-flow object runs first, then the paintable in-flow runs, until the query is done.
    int32_t CollectExtent(CQZ_VFrameContext_S_StyleQuery& context);
    int32_t Update(CQZ_VFrameContext_S_Update& context);
    void CollectHighlight(CQZ_VFrameContext_S_Highlight& context);
    int32_t CollectSelectionHighlight(CQZ_VFrameContext_S_Highlight& context);
    int32_t HitTest(CQZ_VFrameContext_S_Pick& context);
    // Caret positions: the x of a paragraph index, and the index whose left edge lies nearest x.
    float GetXOfIndex(int32_t index) const;
    int32_t GetIndexAtX(float x) const;
    // The line's text frame is the frame or lies inside it.
    bool BelongsTo(const CQZ_VFrame* frame) const;
    CQZ_Content_S_Paragraph* GetParagraph() const;
    // The paragraph's advance of each character, from the text frame's first index.
    const float* GetAdvances(int32_t index) const;
    // The alignment-prefix message raises the message's value to the line's prefix width and
    // stays unhandled, so that every line of a column reports.
    bool HandleMessage(CQZ_VFrameMessage& message);
    // Whether the line contains the paragraph's alignment character (then the prefix width counts).
    bool HasAlignCharacter() const { return mHasAlignCharacter; }

private:
    friend class CQZ_VLineFiller;
    friend class CQZ_VPackedLines;

    // Packing is the frame's storage, not a change of the line: a const reader unpacks too.
    void UnpackIfPacked() const
    {
        if (mFlags & kPacked)
            UnpackFrame();
    }
    void UnpackFrame() const;

    // The text frame's advance entry of the paragraph index.
    float& AdvanceAt(int32_t index) const;
    void DrawRuns(CQZ_VFrameContext_S_Drawing& context, CQZ_VLineScope& scope);
    void DrawBarTabs(CQZ_VFrameContext_S_Drawing& context, CQZ_VLineScope& scope);
    // The band left of the line that selects it, in line coordinates.
    CQZ_Rect GetSelectionMarginBand(CQZ_VFrameContext_S_Pick& context) const;
    int32_t PickSelectionMargin(CQZ_VFrameContext_S_Pick& context);
    CQZ_VRun* AppendRun();
    int32_t FindOrAddMetricPair(float boxHeight, float descent);
    void DeleteRunsFrom(int32_t index);
    // Object frames: made, sized and laid out; null when any step fails.
    CQZ_VFrame* CreateObjectFrame(CQZ_VLayoutPass& pass, CQZ_Content* element);
    void PlaceFloat(CQZ_VLayoutPass& pass, CQZ_VRun& run);
    // Moves the float's rectangle (frame coordinates) below the floats of the flow its clear names.
    void ApplyFloatClear(CQZ_VLayoutPass& pass, CQZ_VRun& run, CQZ_Rect& rect, const CQZ_CSSClearValue& clear);
    bool IsFrameFirstLine() const;
    bool IsFirstOnPage() const;
    void ShrinkSpaces(float excess);
    // The width of the visible runs after the run, line ends left out; up to the next tab when asked.
    float GetWidthAfter(int32_t index, bool toNextTab) const;
    // The width after the tab run up to the decimal character (or the next tab when it is absent).
    float GetDecimalOffset(int32_t index, wchar_t decimal) const;

    CQZ_VFrame_S_Text* moFrame;
    int32_t mFirst = 0;
    int32_t mLength = 0;
    TQZ_PoolArray<CQZ_VRun> mRuns;
    TQZ_PoolArray<CQZ_VMetricPair> mMetrics;
    float mX = 0.0f;
    float mY = 0.0f;
    float mAvailableWidth = 0.0f;
    float mNaturalWidth = 0.0f;
    float mFullWidth = 0.0f;
    float mAlignPrefixWidth = 0.0f;
    float mHeight = 0.0f;
    float mAscent = 0.0f;
    float mDescent = 0.0f;
    uint8_t mFlags = 0;
    bool mHasAlignCharacter = false;
};
