// CQZ_VHighlightRect and CQZ_VHighlight: the rectangles a view shows by inverting the pixels under them.
//
// Inverting twice restores the screen, so a highlight is hidden by showing it again, and a change
// from an old highlight to a new one is drawn by inverting only what exactly one of them covers
// (ExclusiveCombine). Overlapping rectangles would cancel out: a selection is made disjoint before
// it is shown. The band sweeps compare exact float coordinates; MakeOutline expects whole units
// (device pixels), its edges being one unit thick.
#pragma once

#include <cstdint>

#include "QZ_Object.h"
#include "QZ_ObjectArray.h"
#include "QZ_Rect.h"

class CQZ_VFrameContext;
class CQZ_VFrameContext_S_Drawing;

class CQZ_VHighlightRect : public CQZ_CloneableExportable
{
public:
    explicit CQZ_VHighlightRect(const CQZ_Rect& rect) : mRect(rect) {}
    ~CQZ_VHighlightRect() override;

    CQZ_VHighlightRect* Clone() const override { return new CQZ_VHighlightRect(mRect); }

    const CQZ_Rect& GetRect() const { return mRect; }
    void SetRect(const CQZ_Rect& rect) { mRect = rect; }

private:
    CQZ_Rect mRect;
};

class CQZ_VHighlight : public CQZ_CloneableExportable
{
public:
    enum StateFlag : uint8_t
    {
        kShown = 1u << 0,
        kStateMark = 1u << 1, // kept for the views, copied with the highlight
    };
    enum ModeFlag : uint8_t
    {
        kCombined = 1u << 0,
        kCleared = 1u << 1,
        kInDeviceUnits = 1u << 2,
    };

    CQZ_VHighlight();
    CQZ_VHighlight(const CQZ_VHighlight& other);
    CQZ_VHighlight& operator=(const CQZ_VHighlight& other);
    ~CQZ_VHighlight() override;

    CQZ_VHighlight* Clone() const override { return new CQZ_VHighlight(*this); }

    int32_t GetRectCount() const { return mRects.GetSize(); }
    const CQZ_Rect& GetRect(int32_t index) const;
    bool HasState(StateFlag flag) const { return (mState & flag) != 0; }
    void SetState(StateFlag flag, bool on);
    bool HasMode(ModeFlag flag) const { return (mMode & flag) != 0; }
    bool IsBoundsValid() const { return mBoundsValid; }
    const CQZ_Rect& GetAccumulatedBounds() const { return mBounds; }
    // Two rectangles the views keep with the highlight: the first counts in GetBounds, the second
    // is emptied by every AddRect.
    const CQZ_Rect& GetExtraRect1() const { return mExtra1; }
    void SetExtraRect1(const CQZ_Rect& rect) { mExtra1 = rect; }
    const CQZ_Rect& GetExtraRect2() const { return mExtra2; }
    void SetExtraRect2(const CQZ_Rect& rect) { mExtra2 = rect; }

    // Deletes the rectangles, empties both extra rectangles and resets the bits.
    void Clear();
    void AddRect(const CQZ_Rect& rect);
    void AddToBounds(const CQZ_Rect& rect);

    void Show(CQZ_VFrameContext_S_Drawing& context);
    void Hide(CQZ_VFrameContext_S_Drawing& context);
    void InvertAll(CQZ_VFrameContext_S_Drawing& context);

    // Every rectangle in device units of the context.
    void ToDevice(const CQZ_VFrameContext& context);
    void Scale(float factor) { ScaleXY(factor, factor); }
    // Scaled to whole units; what falls left of or above 0 is cut off.
    void ScaleXY(float factorX, float factorY);

    // The rectangles, extra rectangle 1 and the accumulated bounds, one unit wider on each side
    // towards the top left and one unit at the far edges; empty without rectangles.
    void GetBounds(CQZ_Rect& bounds) const;

    // The same area in rectangles that do not overlap; rectangles thinner than 0.001 are dropped.
    void MakeDisjoint();
    // This highlight becomes the area covered by exactly one of the two.
    void ExclusiveCombine(const CQZ_VHighlight& other);
    // Edge rectangles one unit thick that, inverted, show the outline of the area: every unit cell
    // whose top-left corner lies on the area's boundary is covered exactly once, vertical edges
    // first.
    void MakeOutline();

private:
    void CopyFrom(const CQZ_VHighlight& other);

    TQZ_ObjectArray<CQZ_VHighlightRect> mRects;
    uint8_t mState = 0;
    CQZ_Rect mExtra1;
    bool mBoundsValid = false;
    CQZ_Rect mBounds;
    CQZ_Rect mExtra2;
    uint8_t mMode = 0;
};
