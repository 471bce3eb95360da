// CQZ_VLayoutPass: the record of one nesting level of a layout pass.
#pragma once

#include <cstdint>

#include "QZ_Point.h"
#include "QZ_String.h"

class CQZ_Content;
class CQZ_VFrame;
class CQZ_VFrameContext_S_Layout;
class CQZ_VLine;
class CQZ_VPlacingAncestors;

// Made on the stack by whoever lays out a frame, one per level; nothing in it is owned. Positions
// are in the content coordinates of the frame being laid out. The unnamed words, the line box and
// the run are the line and box layout's, zero at the start.
class CQZ_VLayoutPass
{
public:
    enum PassFlag : uint8_t
    {
        kUpdatePass = 1u << 0, // a relayout inside PlaceAfterLayout
        kOutOfFlowBelow = 1u << 1, // an out-of-flow object of the line did not fit below
        // Line filling sets it when the line fitted vertically; a line that placed nothing reads
        // it as "try again".
        kLineFitted = 1u << 2,
        kLineEndedBeforeStyle = 1u << 3, // the line ended before a style run that needs a line of its own
        kLineFillResults = 0x0E,
        kNoNarrowing = 1u << 4, // floats move what is placed below them instead of narrowing it
    };
    enum LevelFlag : uint8_t
    {
        kRelayout = 1u << 0,
    };

    CQZ_VLayoutPass() = default;
    CQZ_VLayoutPass(const CQZ_VLayoutPass&) = delete;
    CQZ_VLayoutPass& operator=(const CQZ_VLayoutPass&) = delete;

    // Links the parent and takes its layout context, its element and its relayout bit.
    void InitFromParent(CQZ_VLayoutPass& parent);

    bool HasPassFlag(PassFlag flag) const { return (mPassFlags & flag) != 0; }
    void SetPassFlag(PassFlag flag, bool on) { mPassFlags = static_cast<uint8_t>(on ? (mPassFlags | flag) : (mPassFlags & ~flag)); }
    bool HasLevelFlag(LevelFlag flag) const { return (mLevelFlags & flag) != 0; }
    void SetLevelFlag(LevelFlag flag, bool on)
    {
        mLevelFlags = static_cast<uint8_t>(on ? (mLevelFlags | flag) : (mLevelFlags & ~flag));
    }

    uint8_t mPassFlags = 0;
    int32_t mLayoutWord1 = 0;
    CQZ_Point mPen;
    int32_t mLayoutWord2 = 0;
    float mContentBottom = 0.0f;
    int32_t mLayoutWord3 = 0;
    CQZ_VFrameContext_S_Layout* mLayoutContext = nullptr;
    CQZ_Content* mElement = nullptr;
    int32_t mPlacedCount = 0;
    CQZ_VLayoutPass* mParentPass = nullptr;
    uint8_t mLevelFlags = 0;
    CQZ_String mNextPageName;
    CQZ_String mHeaderName;
    CQZ_String mFooterName;
    void* mRun = nullptr;
    CQZ_VLine* mLine = nullptr;
    CQZ_VFrame* mPlacingFrame = nullptr;
    CQZ_Content* mPlacingElement = nullptr;
    // The placing frame's ancestors while a walk of the flow's floats runs (QZ_VFrame_S_Box.cpp).
    CQZ_VPlacingAncestors* mPlacingAncestors = nullptr;
    CQZ_VFrame* mStopFrame = nullptr;
    int32_t mLayoutWords[3] = {};
    CQZ_VFrame* mExcludedFrame = nullptr;
    uint8_t mLineFlags = 0;
    // The line box of the line being filled, and its external leading.
    enum LineBoxEntry : int32_t
    {
        kLeftOffset,
        kContentLeft,
        kContentRight,
        kStartX,
        kAvailableWidth,
        kTabLimit,
        kExternalLeading,
    };
    float mLineBox[7] = {};
};
