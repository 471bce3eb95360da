// CQP_Window_S_Ruler and CQP_RulerMark: the horizontal ruler above an edit frame's views, or the vertical one beside a view, and its marks.
//
// So far a window that its edit frame places, shows and hides, painting the button face, that knows whether it
// is active (the view it measures holds a paragraph and has the focus) and keeps the geometry and tab stops the
// frame gives it from the selection. The scale, the drawn marks and dragging come with the ruler's own work.
#pragma once

#include <cstdint>

#include "QP_Window.h"
#include "QZ_ObjectArray.h"
#include "QZ_VTabStop.h"

inline constexpr wchar_t kQP_RulerClassName[] = L"QP_Window_S_Ruler";

// A tab stop or an indent marker of a ruler, at its position in points.
class CQP_RulerMark : public CQZ_VTabStop
{
public:
    enum MarkType : int32_t { kTabStop = 1, kFirstLineIndent = 2, kLeftIndent = 3, kRightIndent = 4 };
    enum MarkFlags : uint8_t { kDerived = 0x01, kVisible = 0x02 };

    // A new visible mark: left kind, its length and position those points.
    CQP_RulerMark(int32_t markType, float points);
    // A tab-stop mark copied from a paragraph's stop; a stop the paragraph does not define itself is derived.
    explicit CQP_RulerMark(const CQZ_VTabStop& stop);

    CQP_RulerMark* Clone() const override { return new CQP_RulerMark(*this); }
    bool IsVisible() const { return (mMarkFlags & kVisible) != 0; }

    int32_t mMarkType;
    uint8_t mMarkFlags = kVisible;
};

using CQP_RulerMarkList = TQZ_ObjectArray<CQP_RulerMark>;

// What the edit frame takes from the selection, in points: the positions relative to the column's start (top).
struct SQP_RulerGeometry
{
    float mReferenceWidth = 0.0f;
    float mOrigin = 0.0f;
    float mExtent = 0.0f;
    float mLimit = 0.0f;
    float mBandEnd = 0.0f;
    float mFirstLineIndent = 0.0f;
    float mLeftIndent = 0.0f;
    float mRightIndent = 0.0f;
    bool mFirstLineVisible = false;
};

class CQP_Window_S_Ruler : public CQP_Window
{
public:
    // The ruler's thickness in pixels.
    static constexpr int32_t kThickness = 31;
    // A value moved by no more than this is unchanged.
    static constexpr float kTolerance = 0.001f;

    explicit CQP_Window_S_Ruler(bool vertical);

    // A hidden child of the parent; false when Windows made none.
    bool Create(HWND parent) override;
    bool IsVertical() const { return mVertical; }
    bool IsActive() const { return mActive; }
    // Repaints when the state changes.
    void SetActive(bool active);

    // Takes the values; true, and repaints, when one of them changed. A vertical ruler has no first-line marker.
    bool SetGeometry(const SQP_RulerGeometry& geometry);
    SQP_RulerGeometry GetGeometry() const;
    // Replaces the tab-stop marks with copies of the stops when they differ in count or in any stop; true, and
    // repaints, when it did.
    bool SetTabStops(const CQZ_VTabStopList& stops);
    void ClearTabStops() { mTabStops.RemoveAll(); }
    void AddTabStop(const CQZ_VTabStop& stop) { mTabStops.Add(new CQP_RulerMark(stop)); }
    int32_t GetTabStopCount() const { return mTabStops.GetSize(); }
    const CQP_RulerMark* GetTabStop(int32_t index) const { return mTabStops.GetAt(index); }

    void OnPaint() override;

private:
    CQP_RulerMark mFirstLineIndent{CQP_RulerMark::kFirstLineIndent, 0.0f};
    CQP_RulerMark mLeftIndent{CQP_RulerMark::kLeftIndent, 0.0f};
    CQP_RulerMark mRightIndent{CQP_RulerMark::kRightIndent, 0.0f};
    float mReferenceWidth = 0.0f;
    float mOrigin = 0.0f;
    float mExtent = 0.0f;
    float mLimit = 0.0f;
    float mBandEnd = 0.0f;
    CQP_RulerMarkList mTabStops{true};
    bool mVertical;
    bool mActive = false;
};

// Registers "QP_Window_S_Ruler": arrow cursor, button-face background.
bool QP_RegisterRulerClass();
