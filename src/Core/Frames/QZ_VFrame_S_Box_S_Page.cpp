// CQZ_VFrame_S_Box_S_Page: sizing a page, laying the content root's children out on it and updating it in place.
#include "QZ_VFrame_S_Box_S_Page.h"

#include "QZ_Content.h"
#include "QZ_LayoutUpdate.h"
#include "QZ_VFrameContext_S_Layout.h"
#include "QZ_VLayoutPass.h"

namespace {

constexpr float kFallbackWidth = 300.0f;
constexpr float kFallbackHeight = 50.0f;

// Edits after which a page that lies wholly before the change is left as it is.
bool SkipsPagesBefore(int32_t code)
{
    switch (code) {
    case 2: case 3: case 4: case 6: case 12: case 15: case 16: case 17:
        return true;
    default:
        return false;
    }
}

CQZ_IntArray PathPlus(const CQZ_IntArray& path, int32_t index)
{
    CQZ_IntArray result(path);
    result.Append(index);
    return result;
}

} // namespace

void CQZ_VFrame_S_Box_S_Page::ComputeSize(CQZ_VFrameContext& context)
{
    const CQZ_Point& page = static_cast<CQZ_VFrameContext_S_Layout&>(context).GetPageSize();
    const bool paged = context.HasFlag(CQZ_VFrameContext::kPaged);
    SetAvailableSize(CQZ_Point(paged ? kUnbounded : page.GetX(), kUnbounded));
    CQZ_Point size;
    ComputeContentSize(context, size, 0);
    float width = size.GetX() > 0 ? size.GetX() : page.GetX();
    float height = size.GetY() > 0 ? size.GetY() : page.GetY();
    if (width <= 0)
        width = kFallbackWidth;
    if (height <= 0)
        height = kFallbackHeight;
    SetPreferredContentSize(CQZ_Point(width, height));
    SetContentRect(CQZ_Rect(0, 0, width, height));
    SetAvailableContentSize(CQZ_Point(HasBoxFlag(kWidthFollowsContent) ? GetAvailableSize().GetX() : width,
                                      HasBoxFlag(kHeightFollowsContent) ? GetAvailableSize().GetY() : height));
    ComputeBorderBox(context);
}

bool CQZ_VFrame_S_Box_S_Page::StartLayout(CQZ_VLayoutPass& pass)
{
    CQZ_VFrameContext_S_Layout& context = *pass.mLayoutContext;
    PrefetchBackgroundImages(context);
    context.SetCurrentPage(this);
    context.SetFlowFlag(CQZ_VFrameContext_S_Layout::kLeftPage, IsLeftPage());
    // A new page has room again.
    context.SetStateFlag(CQZ_VFrameContext_S_Layout::kPageFull, false);
    return true;
}

bool CQZ_VFrame_S_Box_S_Page::Layout(CQZ_VLayoutPass& pass)
{
    CQZ_VFrameContext_S_Layout& context = *pass.mLayoutContext;
    CQZ_VLayoutPass child;
    child.InitFromParent(pass);
    SetFlag(kValid, false);
    if (context.HasStateFlag(CQZ_VFrameContext_S_Layout::kEndOfContent))
        return false;
    ComputeSize(context);
    StartLayout(child);
    if (moContentRoot)
        moContentRoot->GetPath(mRootPath);
    const CQZ_VLayoutCursor* cursor = context.GetCurrentCursor();
    SetIndexRange(cursor ? cursor->GetIndex() : 0, cursor ? cursor->GetIndex() : 0);
    LayoutChildren(child);
    child.mPlacedCount += GetChildCount();
    SetFlag(kValid, true);
    EndLayout(child);
    pass.mPlacedCount += child.mPlacedCount;
    SaveExtent(context);
    return HasFlag(kValid);
}

void CQZ_VFrame_S_Box_S_Page::EndLayout(CQZ_VLayoutPass& pass)
{
    CQZ_VFrameContext_S_Layout& context = *pass.mLayoutContext;
    if (HasBoxFlag(kHeightFollowsContent) || HasBoxFlag(kWidthFollowsContent))
        ShrinkToContent(pass);
    SetFlag(kLastFragment, ComputeIsLastFragment());
    context.SetCurrentPage(nullptr);
    if (GetChildCount() > 0)
        SetIndexRange(GetFirstIndex(), GetLastIndex());
    SaveExtent(context);
}

bool CQZ_VFrame_S_Box_S_Page::PlaceAfterLayout(CQZ_VLayoutPass& pass)
{
    CQZ_VFrameContext_S_Layout& context = *pass.mLayoutContext;
    CQZ_LayoutUpdate* update = context.GetLayoutUpdate();
    if (!update || !moContentRoot)
        return HasFlag(kValid);
    const CQZ_Rect before = GetRect();
    CQZ_ContentSelection& start = update->GetStartPosition();
    start.ComputeFor(*moContentRoot);
    start.SetChildRange(GetFirstIndex(), GetLastIndex());
    if (SkipsPagesBefore(update->GetCode()) && context.HasFlag(CQZ_VFrameContext::kPaged) &&
        !HasFlag(kStoppedInside) && !HasFlag(kLastFragment) &&
        start.GetRange().GetStart().Compare(PathPlus(mRootPath, GetLastIndex())) == CQZ_IntArray::kAfter) {
        update->SetFlag(CQZ_LayoutUpdate::kUpdateEndsHere, true);
        context.SetCursorIndex(GetLastIndex() + 1);
        return HasFlag(kValid);
    }
    update->SetFlag(CQZ_LayoutUpdate::kUpdateEndsHere, false);
    context.SetCursorIndex(GetFirstIndex());
    CQZ_VLayoutPass child;
    child.InitFromParent(pass);
    StartLayout(child);
    const float dx = GetRect().GetX() + GetContentRect().GetX();
    const float dy = GetRect().GetY() + GetContentRect().GetY();
    context.MoveOrigin(dx, dy);
    FinishLayout(child);
    context.MoveOrigin(-dx, -dy);
    // Past the changed range, or when the page filled up, the pages after this one are made anew
    // from where it now ends.
    const bool paged = context.HasFlag(CQZ_VFrameContext::kPaged);
    if ((start.HasFlag(CQZ_ContentSelection::kDone) && update->GetCode() != CQZ_LayoutUpdate::kPicturesResized) ||
        (paged && context.HasStateFlag(CQZ_VFrameContext_S_Layout::kPageFull)))
        update->SetFlag(CQZ_LayoutUpdate::kDropFollowingPages, true);
    if (!update->HasFlag(CQZ_LayoutUpdate::kUpdateEndsHere))
        EndLayout(child);
    if (update->HasFlag(CQZ_LayoutUpdate::kCollectDirtyRects)) {
        const CQZ_Rect& now = GetRect();
        if (now.GetHeight() != before.GetHeight()) {
            const float top = before.GetBottom() < now.GetBottom() ? before.GetBottom() : now.GetBottom();
            const float bottom = before.GetBottom() < now.GetBottom() ? now.GetBottom() : before.GetBottom();
            update->AddDirtyRect(CQZ_Rect(now.GetX() - 1, top, now.GetWidth() + 2, bottom - top));
        }
        if (now.GetWidth() != before.GetWidth()) {
            const float left = before.GetRight() < now.GetRight() ? before.GetRight() : now.GetRight();
            const float right = before.GetRight() < now.GetRight() ? now.GetRight() : before.GetRight();
            update->AddDirtyRect(CQZ_Rect(left, now.GetY() - 1, right - left, now.GetHeight() + 2));
        }
    }
    return HasFlag(kValid);
}

void CQZ_VFrame_S_Box_S_Page::GetExtent(CQZ_VFrameContext& context, CQZ_Rect& extent)
{
    CQZ_VFrame_S_Box::GetExtent(context, extent);
    if (context.HasFlag(CQZ_VFrameContext::kPaged))
        extent = CQZ_Rect(extent.GetX(), extent.GetY(), extent.GetWidth() + kShadow, extent.GetHeight() + kShadow);
}
