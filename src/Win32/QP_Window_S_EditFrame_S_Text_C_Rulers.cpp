// CQP_Window_S_EditFrame_S_Text: feeding the tag list and the rulers from the active view's selection.
#include "QP_Window_S_EditFrame_S_Text.h"

#include "QP_Window_S_EditView_S_Document.h"
#include "QZ_VSelectionProperties.h"
#include "QZ_VView_S_Editor.h"

namespace {

// Across the column the paragraph's frame lies in: its margin box starts at the column's start, and the space
// its container gives it is the column's width.
SQP_RulerGeometry HorizontalGeometry(const CQZ_VSelectionProperties& context)
{
    SQP_RulerGeometry geometry;
    const float column = context.mAvailableSize.GetX();
    geometry.mReferenceWidth = context.mContainerSize.GetX();
    geometry.mOrigin = context.mFrameRect.GetX();
    geometry.mExtent = context.mFrameRect.GetWidth();
    geometry.mLimit = column;
    geometry.mBandEnd = column;
    geometry.mLeftIndent = context.mResolvedMargins.mLeft.mNumber;
    geometry.mRightIndent = column - context.mResolvedMargins.mRight.mNumber;
    geometry.mFirstLineIndent = geometry.mLeftIndent + context.mTextIndent;
    geometry.mFirstLineVisible = context.mParagraphCount > 0;
    return geometry;
}

// Down the paragraph's frame, from its top: the markers show where its content starts and ends.
SQP_RulerGeometry VerticalGeometry(const CQZ_VSelectionProperties& context)
{
    SQP_RulerGeometry geometry;
    const float height = context.mFrameRect.GetHeight();
    geometry.mReferenceWidth = context.mContainerSize.GetY();
    geometry.mOrigin = context.mFrameRect.GetY();
    geometry.mExtent = height;
    geometry.mLimit = height;
    geometry.mBandEnd = height;
    geometry.mLeftIndent = context.mResolvedMargins.mTop.mNumber;
    geometry.mRightIndent = height - context.mResolvedMargins.mBottom.mNumber;
    return geometry;
}

} // namespace

void CQP_Window_S_EditFrame_S_Text::UpdateTagListAndRulers(bool tagList)
{
    CQP_Window_S_EditView_S_Document* window = GetView(GetActiveView());
    CQZ_VView_S_Editor* view = window ? window->GetView() : nullptr;
    if ((mDisplayOptions & kTagList) && tagList && view) {
        mTagList.TakeRecords(view->GetTagListContext().mTagList);
        mTagList.Invalidate();
    }
    SyncRulers();
}

void CQP_Window_S_EditFrame_S_Text::SyncRulers()
{
    if (!(mDisplayOptions & (kVerticalRuler | kHorizontalRuler)))
        return;
    CQP_Window_S_EditView_S_Document* window = GetView(GetActiveView());
    CQZ_VView_S_Editor* view = window ? window->GetView() : nullptr;
    if (!view)
        return;
    CQZ_VSelectionProperties& context = view->GetCurrentContext();
    const bool active = context.mParagraphCount > 0 && window->HasFocus();
    CQP_Window_S_Ruler& vertical = window->GetVerticalRuler();
    mHorizontalRuler.SetActive(active);
    vertical.SetActive(active);
    mHorizontalRuler.SetGeometry(HorizontalGeometry(context));
    mHorizontalRuler.SetTabStops(context.mTabStops);
    vertical.SetGeometry(VerticalGeometry(context));
}
