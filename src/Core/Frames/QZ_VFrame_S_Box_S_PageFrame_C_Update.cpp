// CQZ_VFrame_S_Box_S_PageFrame: the incremental update of a page frame and of the sub-frames it pours its flow through.
#include "QZ_VFrame_S_Box_S_PageFrame.h"

#include "QZ_DebugPrint.h"
#include "QZ_LayoutUpdate.h"
#include "QZ_VFrameContext_S_Layout.h"
#include "QZ_VLayoutPass.h"

namespace {

// Carries an incremental update through one page frame, which stands as the context's current page
// frame meanwhile and puts the earlier one back at the end. A flow page frame is only marked for a
// new layout, one without sub-frames is finished as a plain box, and one with sub-frames walks
// them in order. Flags on the update and the layout context steer that walk: they choose between a
// full layout and a placing after layout for each sub-frame, and decide where it ends. Dirty
// rectangles are the frames' saved ones, moved by the context's origin.
CQZ_Rect InContext(const CQZ_VFrame& frame, const CQZ_VFrameContext& context)
{
    const CQZ_Rect& saved = frame.GetPreviousRect();
    const CQZ_Point& origin = context.GetOrigin();
    return CQZ_Rect(saved.GetX() + origin.GetX(), saved.GetY() + origin.GetY(), saved.GetWidth(), saved.GetHeight());
}

} // namespace

void CQZ_VFrame_S_Box_S_PageFrame::FinishLayout(CQZ_VLayoutPass& pass)
{
    CQZ_VFrameContext_S_Layout& context = *pass.mLayoutContext;
    CQZ_LayoutUpdate* update = context.GetLayoutUpdate();
    if (!update)
        return;
    CQZ_VFrame_S_Box_S_PageFrame* previousRoot = context.GetCurrentPageFrame();
    context.SetCurrentPageFrame(this);
    const bool collect = update->HasFlag(CQZ_LayoutUpdate::kCollectDirtyRects);
    if (IsFlowPageFrame()) {
        if (collect)
            update->AddDirtyRect(InContext(*this, context));
        SetFlag(kValid, false);
    } else if (!HasBoxFlag(kSubFrameChildren)) {
        CQZ_VFrame_S_Box::FinishLayout(pass);
    } else {
        const int32_t count = GetChildCount();
        for (int32_t i = 0; i < count; ++i) {
            CQZ_VFrame* frame = GetChild(i);
            // Cleared before the header and footer test, so an end noted for one sub-frame does
            // not carry over to the next.
            update->SetFlag(CQZ_LayoutUpdate::kUpdateEndsHere, false);
            if (frame->GetLayer() == kFlowHeader || frame->GetLayer() == kFlowFooter)
                continue;
            bool valid = false;
            if (update->HasFlag(CQZ_LayoutUpdate::kDropFollowingPages)) {
                if (collect)
                    update->AddDirtyRect(InContext(*frame, context));
                valid = frame->Layout(pass);
                if (collect)
                    update->AddDirtyRect(InContext(*frame, context));
            } else {
                valid = frame->PlaceAfterLayout(pass);
            }
            // Every sub-frame is expected to lay out; the update goes on after a trace.
            if (!valid)
                QZ_DebugPrint(L"validFrame failed in a page frame update\n");
            frame->SaveExtent(context);
            if (context.HasStateFlag(CQZ_VFrameContext_S_Layout::kEndOfContent)) {
                // The content ended in this sub-frame, so the later ones must not keep what they
                // held: an end at i = 1 of 4 resets 2 and 3.
                ResetChildrenFrom(i + 1, pass);
                break;
            }
            // Unlike the other two exits this one resets nothing, so the later sub-frames keep
            // their content.
            if (update->HasFlag(CQZ_LayoutUpdate::kStopAfterKeptPage))
                break;
            if (context.HasStateFlag(CQZ_VFrameContext_S_Layout::kStopped) ||
                context.HasFlowFlag(CQZ_VFrameContext_S_Layout::kPageBreakRequested)) {
                ResetChildrenFrom(i + 1, pass);
                break;
            }
            // From the next sub-frame on this selects the full Layout branch. Resized pictures do
            // not raise the flag here, so their update goes on with PlaceAfterLayout unless the
            // flag is already set.
            if (update->GetStartPosition().HasFlag(CQZ_ContentSelection::kDone) &&
                update->GetCode() != CQZ_LayoutUpdate::kPicturesResized)
                update->SetFlag(CQZ_LayoutUpdate::kDropFollowingPages, true);
        }
    }
    context.SetCurrentPageFrame(previousRoot);
}
