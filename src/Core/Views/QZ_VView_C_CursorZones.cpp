// CQZ_VView: the cursor over the view: rebuilding the zones of what is shown and choosing the zone under the pointer.
#include "QZ_VView.h"

#include "QZ_DocumentContext.h"
#include "QZ_GripFrame.h"
#include "QZ_VEditor_S_Document.h"
#include "QZ_VFrameContext_S_Pick.h"
#include "QZ_VLayout.h"
#include "QZ_VThreadLock.h"

namespace {

// The cursors shown without a zone of the list: made once, never the list's current zone.
const CQZ_VCursorRect& FixedZone(int32_t kind)
{
    static const CQZ_VCursorRect arrow(CQZ_Rect(), kQZ_CursorArrow, false, 0);
    static const CQZ_VCursorRect crosshair(CQZ_Rect(), kQZ_CursorCrosshair, false, 0);
    static const CQZ_VCursorRect iBeam(CQZ_Rect(), kQZ_CursorIBeam, false, 0);
    if (kind == kQZ_CursorArrow)
        return arrow;
    // Any kind other than the arrow and the crosshair gives the I-beam.
    return kind == kQZ_CursorCrosshair ? crosshair : iBeam;
}

} // namespace

void CQZ_VView::ShowZoneCursor(const CQZ_VCursorRect& zone)
{
    QZ_SetMouseCursor(zone, GetHWND());
}

// Another cursor comes between: the zone's cursor must be set again at the next move inside it.
void CQZ_VView::ShowFixedCursor(int32_t kind)
{
    moCursorZones.SetCurrent(nullptr);
    ShowZoneCursor(FixedZone(kind));
}

// The states that fix the cursor are tested first; the zones are searched only for a focused,
// interactive view with no object or column drag under way.
void CQZ_VView::UpdateMouseCursor(const CQZ_Point& point)
{
    if (!IsInteractive()) {
        ShowFixedCursor(kQZ_CursorArrow);
        return;
    }
    if (mDragState == kMoving) {
        ShowFixedCursor(kQZ_CursorCrosshair);
        return;
    }
    // During a resize or a column drag the cursor already shown is kept, even when the pointer
    // leaves the grip.
    if ((mDragState & kResizing) || mColumnDrag)
        return;
    if (!(mViewState & kFocused)) {
        ShowFixedCursor(kQZ_CursorArrow);
        return;
    }
    if (moCursorZones.IsStale())
        RebuildCursorZones(point);
    const CQZ_VCursorRect* zone = moCursorZones.FindAt(point);
    // Inside the current zone the cursor is already right, unless the zone asks to be evaluated
    // again at each move; then it is dropped here so that the rebuild below runs.
    if (zone && zone == moCursorZones.GetCurrent()) {
        if (!zone->GetReevaluate())
            return;
        zone = nullptr;
    }
    if (!zone) {
        RebuildCursorZones(point);
        // The rebuild has cleared the list, so zone pointers found before it are dead and the zone
        // must be looked up anew.
        zone = moCursorZones.FindAt(point);
    }
    if (!zone) {
        ShowFixedCursor(kQZ_CursorIBeam);
        return;
    }
    moCursorZones.SetCurrent(zone);
    ShowZoneCursor(*zone);
}

// Fills the list from two sources: the grips of the selected object, outside browser mode only,
// and a hit test at the point, which adds the zones of the layout.
void CQZ_VView::RebuildCursorZones(const CQZ_Point& point)
{
    CQZ_DocumentContext context(GetThread(), GetUIDelegate());
    CQZ_VThreadLockGuard guard;
    if (CQZ_VEditor_S_Document* editor = GetEditor())
        guard.Bind(editor->GetDocumentLock());
    guard.Lock();
    moCursorZones.SetStale(false);
    moCursorZones.Clear();
    const bool browsing = IsBrowserMode();
    if (!browsing) {
        CQZ_VSelectionProperties& current = GetCurrentContext();
        if (!current.mMovableBounds.IsEmpty())
            current.mMovableBounds.AddGripCursorRects(moCursorZones, GetVisibleRect(), false, 0);
        const CQZ_Rect& grip = current.mPositionedBounds;
        if (!grip.IsEmpty()) {
            CQZ_GripFrame(grip).AddEdgeCursorRects(moCursorZones, kQZ_CursorCrosshair, false, 0);
            moCursorZones.Add(grip, kQZ_CursorCrosshair, true, 0);
        }
    }
    // Without a layout the list holds at most the grip zones.
    if (!moLayout)
        return;
    CQZ_VFrameContext_S_Pick pick(&context);
    PrepareContext(pick);
    pick.mPickPoint = point;
    pick.mCursorZones = &moCursorZones;
    pick.mLookUpLinks = true;
    pick.mPickMode = CQZ_VFrameContext_S_Pick::kPickFeedback;
    pick.SetPassFlag(CQZ_VFrameContext_S_Pick::kMarginZoneOption, !browsing);
    moLayout->HitTest(pick);
}
