// CQP_Window_S_Ruler and CQP_RulerMark: the ruler's window class, its window, its active state and the values its frame gives it.
#include "QP_Window_S_Ruler.h"

#include <cmath>

#include "QP_APIShim.h"
#include "QP_Application.h"
#include "QP_WindowClasses.h"
#include "QP_WindowDrawing.h"

namespace {

// Moves the value when it differs by more than the tolerance; true when it did.
bool Take(float& value, float given)
{
    // The old value stays on a small move, so later calls still measure from it: with 72 stored,
    // 72.0005 is ignored, and a following 72.0015 is taken.
    if (std::fabs(value - given) <= CQP_Window_S_Ruler::kTolerance)
        return false;
    value = given;
    return true;
}

// Keeps the mark's position and length in step; the length is rebuilt in the unit it had.
bool TakeMark(CQP_RulerMark& mark, float points)
{
    if (!Take(mark.mPosition, points))
        return false;
    mark.mLength = CQZ_CSSLength(points, mark.mLength.mUnit);
    return true;
}

} // namespace

CQP_RulerMark::CQP_RulerMark(int32_t markType, float points) : CQZ_VTabStop(kLeft, points), mMarkType(markType) {}

// A generated stop gets both flags, 0x03; one of the paragraph's own gets 0x02.
CQP_RulerMark::CQP_RulerMark(const CQZ_VTabStop& stop)
    : CQZ_VTabStop(stop), mMarkType(kTabStop), mMarkFlags(static_cast<uint8_t>(kVisible | (stop.mGenerated ? kDerived : 0)))
{
}

CQP_Window_S_Ruler::CQP_Window_S_Ruler(bool vertical) : mVertical(vertical)
{
    // Hides the marker for good, since SetGeometry leaves it alone on a vertical ruler.
    if (mVertical)
        mFirstLineIndent.mMarkFlags = 0;
}

bool CQP_Window_S_Ruler::Create(HWND parent)
{
    QP_CreateWindowEx(0, kQP_RulerClassName, L"", WS_CHILD | WS_CLIPSIBLINGS, 0, 0, 0, 0, parent, nullptr,
                      CQP_Application::GetInstance(), this);
    return GetWindow() != nullptr;
}

void CQP_Window_S_Ruler::SetActive(bool active)
{
    if (mActive == active)
        return;
    mActive = active;
    Invalidate();
}

bool CQP_Window_S_Ruler::SetGeometry(const SQP_RulerGeometry& geometry)
{
    // Joined with "|=" rather than "||", so that every value is taken even after one has changed;
    // a short circuit would leave the later ones stale.
    bool changed = Take(mReferenceWidth, geometry.mReferenceWidth);
    changed |= Take(mOrigin, geometry.mOrigin);
    changed |= Take(mExtent, geometry.mExtent);
    changed |= Take(mLimit, geometry.mLimit);
    changed |= Take(mBandEnd, geometry.mBandEnd);
    changed |= TakeMark(mLeftIndent, geometry.mLeftIndent);
    changed |= TakeMark(mRightIndent, geometry.mRightIndent);
    if (!mVertical) {
        changed |= TakeMark(mFirstLineIndent, geometry.mFirstLineIndent);
        const uint8_t flags = geometry.mFirstLineVisible ? CQP_RulerMark::kVisible : 0;
        // Showing or hiding the marker counts as a change even when its position stays.
        changed |= flags != mFirstLineIndent.mMarkFlags;
        mFirstLineIndent.mMarkFlags = flags;
    }
    if (changed)
        Invalidate();
    return changed;
}

// On a vertical ruler the first-line indent comes back as 0 and not visible, whatever SetGeometry
// was given.
SQP_RulerGeometry CQP_Window_S_Ruler::GetGeometry() const
{
    SQP_RulerGeometry geometry;
    geometry.mReferenceWidth = mReferenceWidth;
    geometry.mOrigin = mOrigin;
    geometry.mExtent = mExtent;
    geometry.mLimit = mLimit;
    geometry.mBandEnd = mBandEnd;
    geometry.mFirstLineIndent = mFirstLineIndent.mPosition;
    geometry.mLeftIndent = mLeftIndent.mPosition;
    geometry.mRightIndent = mRightIndent.mPosition;
    geometry.mFirstLineVisible = mFirstLineIndent.IsVisible();
    return geometry;
}

bool CQP_Window_S_Ruler::SetTabStops(const CQZ_VTabStopList& stops)
{
    // With equal counts, one index is valid in both lists; the loop ends at the first difference.
    bool equal = stops.GetSize() == mTabStops.GetSize();
    for (int32_t i = 0; equal && i < stops.GetSize(); ++i)
        equal = mTabStops.GetAt(i)->Equals(*stops.GetAt(i));
    if (equal)
        return false;
    // Clearing and adding do not repaint by themselves, so one Invalidate follows the whole
    // replacement.
    ClearTabStops();
    for (int32_t i = 0; i < stops.GetSize(); ++i)
        AddTabStop(*stops.GetAt(i));
    Invalidate();
    return true;
}

void CQP_Window_S_Ruler::OnPaint()
{
    QP_PaintFace(GetWindow());
}

bool QP_RegisterRulerClass()
{
    // The arrow is a system cursor, hence the null instance.
    return QP_RegisterProgramClass(kQP_RulerClassName, QP_WindowProc, 0, nullptr, LoadCursorW(nullptr, IDC_ARROW));
}
