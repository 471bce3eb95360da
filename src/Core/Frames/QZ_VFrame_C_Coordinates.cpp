// CQZ_VFrame: coordinate conversions between a frame, its parents, its page and the document.
#include "QZ_VFrame.h"

#include "QZ_VFrame_S_Text.h"
#include "QZ_VLine.h"

// Every conversion is a translation, so the inverse walks subtract the same offset.

void CQZ_VFrame::ToOuter(float& x, float& y) const
{
    x += mRect.GetX();
    y += mRect.GetY();
}

void CQZ_VFrame::FromOuter(float& x, float& y) const
{
    x -= mRect.GetX();
    y -= mRect.GetY();
}

void CQZ_VFrame::ContentToLocal(float& x, float& y) const
{
    const CQZ_Point offset = GetContentOffset();
    x += offset.GetX();
    y += offset.GetY();
}

void CQZ_VFrame::LocalToContent(float& x, float& y) const
{
    const CQZ_Point offset = GetContentOffset();
    x -= offset.GetX();
    y -= offset.GetY();
}

// Up to the first page frame that is not a page, whose position is not added; the walk also
// ends at the root and at a frame inside a line.
CQZ_Point CQZ_VFrame::OffsetToPageFrame() const
{
    float dx = 0.0f;
    float dy = 0.0f;
    for (const CQZ_VFrame* frame = this; frame; frame = frame->IsInlineOwned() ? nullptr : frame->mParent.mFrame) {
        frame->ContentToLocal(dx, dy);
        if (frame->IsPageFrame() && !frame->IsPage())
            break;
        frame->ToOuter(dx, dy);
    }
    return CQZ_Point(dx, dy);
}

// Up to the page (kind 3), ending in its content coordinates; `page` is null when the walk ends
// without one.
CQZ_Point CQZ_VFrame::OffsetToPage(const CQZ_VFrame** page) const
{
    float dx = 0.0f;
    float dy = 0.0f;
    *page = nullptr;
    for (const CQZ_VFrame* frame = this; frame; frame = frame->IsInlineOwned() ? nullptr : frame->mParent.mFrame) {
        if (frame->IsPage()) {
            *page = frame;
            break;
        }
        frame->ContentToLocal(dx, dy);
        frame->ToOuter(dx, dy);
    }
    return CQZ_Point(dx, dy);
}

// From the ancestor's content coordinates down to this frame's; through a line, its origin
// in the text frame too.
CQZ_Point CQZ_VFrame::OffsetFromAncestor(const CQZ_VFrame* ancestor) const
{
    float dx = 0.0f;
    float dy = 0.0f;
    const CQZ_VFrame* frame = this;
    while (frame && frame != ancestor) {
        frame->FromOuter(dx, dy);
        frame->LocalToContent(dx, dy);
        if (!frame->IsInlineOwned()) {
            frame = frame->mParent.mFrame;
            continue;
        }
        const CQZ_VLine* line = frame->mParent.mLine;
        if (!line)
            break;
        dx -= line->GetX();
        dy -= line->GetY();
        frame = line->GetFrame();
    }
    return CQZ_Point(dx, dy);
}

void CQZ_VFrame::LocalToPage(float& x, float& y) const
{
    CQZ_Point offset = OffsetToPageFrame();
    x += offset.GetX();
    y += offset.GetY();
}

void CQZ_VFrame::PageToLocal(float& x, float& y) const
{
    CQZ_Point offset = OffsetToPageFrame();
    x -= offset.GetX();
    y -= offset.GetY();
}

void CQZ_VFrame::ContentToPageContent(float& x, float& y) const
{
    const CQZ_VFrame* page = nullptr;
    CQZ_Point offset = OffsetToPage(&page);
    x += offset.GetX();
    y += offset.GetY();
}

void CQZ_VFrame::PageContentToContent(float& x, float& y) const
{
    const CQZ_VFrame* page = nullptr;
    CQZ_Point offset = OffsetToPage(&page);
    x -= offset.GetX();
    y -= offset.GetY();
}

void CQZ_VFrame::ContentToDocument(float& x, float& y) const
{
    const CQZ_VFrame* page = nullptr;
    CQZ_Point offset = OffsetToPage(&page);
    x += offset.GetX();
    y += offset.GetY();
    if (page) {
        page->ContentToLocal(x, y);
        page->ToOuter(x, y);
    }
}

void CQZ_VFrame::LocalToDocument(float& x, float& y) const
{
    LocalToContent(x, y);
    ContentToDocument(x, y);
}

void CQZ_VFrame::AncestorToContent(float& x, float& y, const CQZ_VFrame* ancestor) const
{
    CQZ_Point offset = OffsetFromAncestor(ancestor);
    x += offset.GetX();
    y += offset.GetY();
}

void CQZ_VFrame::AncestorToContent(CQZ_Point& point, const CQZ_VFrame* ancestor) const
{
    CQZ_Point offset = OffsetFromAncestor(ancestor);
    point = CQZ_Point(point.GetX() + offset.GetX(), point.GetY() + offset.GetY());
}

void CQZ_VFrame::AncestorToContent(CQZ_Rect& rect, const CQZ_VFrame* ancestor) const
{
    CQZ_Point offset = OffsetFromAncestor(ancestor);
    rect = CQZ_Rect(rect.GetX() + offset.GetX(), rect.GetY() + offset.GetY(), rect.GetWidth(), rect.GetHeight());
}
