// CQZ_VFrameContext_S_Pick: the frame context of a hit test, with what the frames found at the pick point.
//
// A view sets the pick point, the mode, the options and (for feedback) the cursor-zone list; the
// frames, lines and runs write their findings into the result records below, which the view reads
// after the walk. The records are plain fields: the walk writes them in many places and the view
// reads them all. The spare range is kept for the views; no frame, line or run fills it.
#pragma once

#include <cstdint>

#include "QZ_ContentRange.h"
#include "QZ_IntArray.h"
#include "QZ_VFrameContext.h"

class CQZ_Attribute_S_Link;
class CQZ_VCursorRectList;
class CQZ_VFrame;

class CQZ_VFrameContext_S_Pick : public CQZ_VFrameContext
{
public:
    enum PickMode : int32_t
    {
        kPickNormal = 0,
        kPickResizeHandles = 1, // also while the controller looks for the page that answers
        kPickWholeFrames = 2,   // each frame answers itself, a line its last position
        kPickNoElements = 3,    // element frames do not answer
        kPickFeedback = 4,      // cursor zones are collected instead of answers
    };
    enum PassFlag : uint8_t
    {
        kGlyphOption = 1u << 0,      // anchor-glyph bitmaps are hit zones
        kFirstPass = 1u << 1,        // text frames do not answer; box hits are not recorded
        kMarginZoneOption = 1u << 2, // the margins of pages and page frames are hit zones
    };
    enum ResultFlag : uint8_t
    {
        kNearestUsed = 1u << 0, // the result path comes from the nearest candidate
        kBoxHit = 1u << 2,      // a content box was hit in the second pass
    };
    // Cursor-zone kinds of feedback: an outline, a shaded area.
    static constexpr int32_t kZoneOutline = 1;
    static constexpr int32_t kZoneShaded = 7;
    // The result kind when a frame itself was hit.
    static constexpr int32_t kFrameHit = 3;
    static constexpr double kNoCandidate = 1000000.0;

    explicit CQZ_VFrameContext_S_Pick(CQZ_DocumentContext* documentContext);
    ~CQZ_VFrameContext_S_Pick() override;

    CQZ_VFrameContextKind GetKind() const override { return kFrameContextPick; }

    bool HasPassFlag(PassFlag flag) const { return (mPassFlags & flag) != 0; }
    void SetPassFlag(PassFlag flag, bool on);
    bool HasResultFlag(ResultFlag flag) const { return (mResultFlags & flag) != 0; }
    void SetResultFlag(ResultFlag flag, bool on);

    // Whether the rectangle (frame coordinates) moved by the origin holds the pick point, edges included.
    bool ContainsRect(const CQZ_Rect& rect) const;
    // Orientation 4 tests the lower half of the rectangle, every other one the right half.
    bool ContainsRectHalf(const CQZ_Rect& rect, int32_t orientation) const;
    bool ContainsBottomHalf(const CQZ_Rect& rect) const;
    bool ContainsRightHalf(const CQZ_Rect& rect) const;
    // The rectangle moved by the origin goes to the cursor-zone list, when the view gave one.
    void AddCursorZone(const CQZ_Rect& rect, int32_t kind, bool reevaluate, int32_t priority);
    // True, and the point becomes the best so far, when the point (frame coordinates) is nearer to
    // the pick point than every candidate before: whole units apart, the vertical distance to the
    // fifth power, so that a candidate on another line is far more distant than one on this line.
    bool TakeIfNearer(float x, float y);
    void ResetNearest() { mBestDistance = kNoCandidate; }
    double GetBestDistance() const { return mBestDistance; }

    // What was hit.
    int32_t mResultKind = 0;
    CQZ_VFrame* mResultFrame = nullptr;
    CQZ_VFrame* mHeaderOrFooterFrame = nullptr;
    CQZ_IntArray mResultPath;
    CQZ_ContentRange mSpareRange;
    // The anchor-glyph bitmap hit, moved by the origin, its frame and that frame's element range.
    CQZ_Rect mGlyphRect;
    CQZ_VFrame* mGlyphFrame = nullptr;
    CQZ_ContentRange mGlyphRange;
    CQZ_VFrame* mMarginZoneFrame = nullptr;
    // The character hit: 9 for a tab, 10 for a newline, else the character shown.
    CQZ_IntArray mCharacterPath;
    wchar_t mHitCharacter = 0;
    // The last text frame asked for its content: its first position and the one after its last.
    CQZ_IntArray mTextStartPath;
    CQZ_IntArray mTextEndPath;
    CQZ_IntArray mNearestPath;
    // A click in the band left of a line: the line, or the whole paragraph when it is one line.
    CQZ_ContentRange mLineSelectionRange;
    CQZ_ContentRange mParagraphRange;
    // The lines test the band to their left; cleared inside tables, scroll views and positioned frames.
    bool mLineSelectionMargin = true;
    // The left edge of the line-selection band in the walk's coordinates.
    float mMarginX = 0.0f;
    // The frame that takes the following mouse events, its rectangle in device units and the
    // point's offset inside it.
    CQZ_VFrame* mCaptureFrame = nullptr;
    CQZ_Rect mCaptureRect;
    CQZ_Point mCaptureOffset;
    CQZ_VFrame* mObjectFrame = nullptr;
    CQZ_Content* mObjectElement = nullptr;
    CQZ_ContentRange mObjectRange;
    CQZ_VCursorRectList* mCursorZones = nullptr;
    CQZ_Attribute_S_Link* mLink = nullptr;
    CQZ_ContentRange mLinkRange;
    bool mLookUpLinks = true;
    CQZ_Content* mVariable = nullptr;
    CQZ_ContentRange mVariableRange;
    // The table resize area hit: the column's or row's resize rectangle moved by the origin.
    CQZ_IntArray mTablePath;
    CQZ_VFrame* mTableFrame = nullptr;
    CQZ_Rect mColumnRect;
    float mColumnWidth = 0.0f;
    float mTableWidth = 0.0f;
    int32_t mColumnIndex = -1;
    bool mLookForColumnResize = true;
    CQZ_Rect mRowRect;
    float mRowHeight = 0.0f;
    int32_t mRowIndex = -1;
    bool mLookForRowResize = true;
    // What a click selects as one object; whole positioned frames when asked.
    CQZ_ContentRange mObjectSelectionRange;
    bool mSelectWholePositioned = false;
    // Raised by a line while it picks its out-of-flow objects.
    int32_t mOutOfFlowLevel = 0;
    CQZ_VFrame* mDropTargetFrame = nullptr;
    CQZ_IntArray mDropTargetPosition;
    CQZ_Rect mDropTargetRect;
    CQZ_Rect mDropTargetContentRect;
    // The height of the band the next child or line is tested with.
    float mVerticalReference = 0.0f;
    CQZ_Point mPickPoint;
    int32_t mPickMode = kPickNormal;
    CQZ_IntArray mMovableBoxPath;
    CQZ_IntArray mHitBoxPath;
    CQZ_ContentRange mEdgePosition;
    CQZ_ContentRange mGlyphObjectRange;
    // The page the layout controller found under the point.
    CQZ_VFrame* mPage = nullptr;

private:
    uint8_t mPassFlags = 0;
    uint8_t mResultFlags = 0;
    double mBestDistance = kNoCandidate;
};
