// CQZ_VFrame_S_Box_S_Figure: the figure's picture size, its relayout when the picture arrives, and its drawing with overlays.
#include "QZ_VFrame_S_Box_S_Figure.h"

#include "QZ_Attribute_S_Link.h"
#include "QZ_Content.h"
#include "QZ_ContentNotification.h"
#include "QZ_ContentTypes.h"
#include "QZ_DocumentContext.h"
#include "QZ_HTMLTag.h"
#include "QZ_ImageMapShape.h"
#include "QZ_LayoutUpdate.h"
#include "QZ_VFrameContext_S_Drawing.h"
#include "QZ_VFrameContext_S_Layout.h"
#include "QZ_VFrame_S_Element_S_Image.h"
#include "QZ_VImage.h"
#include "QZ_VLayoutPass.h"

namespace {

// The notification goes down the figure's element with the figure and the context.
void NotifyElement(CQZ_VFrame& figure, CQZ_VFrameContext& context, int32_t kind)
{
    CQZ_Content* element = figure.GetContent();
    // A figure without an element has nobody to notify, so the call ends here without an error.
    if (!element)
        return;
    CQZ_ContentNotification notification(kind);
    // The notification carries both the document context and the figure with its frame context, so
    // an element that answers can call back into this figure, as an overlay does to reach
    // DrawOverlay.
    notification.SetDocumentContext(context.GetDocumentContext());
    notification.SetFrame(&figure, &context);
    element->Notify(notification);
}

} // namespace

CQZ_VFrame_S_Box_S_Figure::CQZ_VFrame_S_Box_S_Figure()
{
    SetFlag(kMovable, true);
}

bool CQZ_VFrame_S_Box_S_Figure::AcceptsChildElement(CQZ_Content* element)
{
    // A null element is refused. Anything else inside the figure gets no box here.
    return element && (element->GetType() == kTypeCaption || element->GetType() == kTypeCredit);
}

CQZ_VImage* CQZ_VFrame_S_Box_S_Figure::GetPicture(CQZ_VFrameContext& context, bool fetch)
{
    // mPictureState goes along to be brought up to date, so even a call that fetches nothing can
    // change it. UpdatePrefixFrame depends on this to notice that a picture has arrived.
    return CQZ_VFrame_S_Element_S_Image::FindPicture(GetContent(), context, fetch, mPictureState);
}

void CQZ_VFrame_S_Box_S_Figure::FetchPictures(CQZ_VFrameContext& context)
{
    GetPicture(context, true);
    NotifyElement(*this, context, CQZ_ContentNotification::kFetchPictures);
}

void CQZ_VFrame_S_Box_S_Figure::ComputePictureSize(CQZ_VFrameContext& context, CQZ_Point& size)
{
    ComputeContentSize(context, size, 0);
    // Pictures are fetched only during layout, and even when CSS gives both sides, because drawing
    // later needs the picture and does not fetch it.
    if (context.GetKind() == kFrameContextLayout)
        FetchPictures(context);
    if (size.GetX() > 0.0f && size.GetY() > 0.0f)
        return;
    // Both sides are replaced together: a CSS width of 200 without a height, with a picture of 640
    // by 480, gives 640 by 480. While there is no picture, the size stays as CSS left it.
    if (CQZ_VImage* picture = GetPicture(context, false))
        size = CQZ_Point(picture->GetWidth(), picture->GetHeight());
}

// At least the picture's size; the caption and credit may make it larger.
void CQZ_VFrame_S_Box_S_Figure::ComputeSize(CQZ_VFrameContext& context)
{
    ComputeSizes(context);
    CQZ_Point size;
    ComputePictureSize(context, size);
    // A size with an empty side is not stored, so the preferred size keeps its earlier value until
    // the picture is there.
    if (size.GetX() > 0.0f && size.GetY() > 0.0f)
        SetPreferredContentSize(size);
    const CQZ_Point& preferred = GetPreferredContentSize();
    const CQZ_Rect& content = GetContentRect();
    SetContentRect(CQZ_Rect(content.GetX(), content.GetY(), preferred.GetX(), preferred.GetY()));
    ComputeBorderBox(context);
}

void CQZ_VFrame_S_Box_S_Figure::UpdatePrefixFrame(CQZ_VLayoutPass& pass)
{
    CQZ_VFrameContext_S_Layout& context = *pass.mLayoutContext;
    // The state is kept before ComputePictureSize runs, because that call can change it through
    // GetPicture.
    const int32_t state = mPictureState;
    CQZ_Point size;
    ComputePictureSize(context, size);
    CQZ_LayoutUpdate* update = context.GetLayoutUpdate();
    // A changed state asks for a redraw even when the size stays the same, as with a picture that
    // fills a box sized by CSS.
    if (state != mPictureState && update && update->HasFlag(CQZ_LayoutUpdate::kCollectDirtyRects)) {
        CQZ_Rect extent;
        GetExtent(context, extent);
        AddUpdateDirtyRect(pass, extent);
    }
    // Only a different size costs a new layout; clearing kValid is what asks for it.
    if (!size.EqualsRectSize(GetContentRect()))
        SetFlag(kValid, false);
}

void CQZ_VFrame_S_Box_S_Figure::DrawContent(CQZ_VFrameContext_S_Drawing& context)
{
    if (CQZ_VImage* picture = GetPicture(context, false)) {
        // The picture is drawn at the size of the content rectangle, not at its natural size.
        const CQZ_Point size(GetContentRect().GetWidth(), GetContentRect().GetHeight());
        picture->Draw(context, &size);
    }
    // The order sets what covers what: picture first, then the caption and credit, then whatever
    // the elements draw over the figure.
    CQZ_VFrame_S_Box::DrawContent(context);
    NotifyElement(*this, context, CQZ_ContentNotification::kDrawOverFigure);
    if (context.HasOption(CQZ_VFrameContext_S_Drawing::kDrawPictureOverlays))
        NotifyElement(*this, context, CQZ_ContentNotification::kLayoutQuery);
}

void CQZ_VFrame_S_Box_S_Figure::DrawLinkShape(CQZ_Attribute_S_Link& link, CQZ_VFrameContext_S_Drawing& context)
{
    if (const CQZ_ImageMapShape* shape = link.GetImageMap(context.GetDocumentContext()))
        shape->Paint(CQZ_Point(GetContentRect().GetWidth(), GetContentRect().GetHeight()), context);
}

void CQZ_VFrame_S_Box_S_Figure::DrawOverlay(CQZ_Content& overlay, CQZ_VFrameContext_S_Drawing& context)
{
    // The overlay's state goes into a local, so that it cannot overwrite mPictureState, which
    // belongs to the figure's own picture.
    int32_t state = 0;
    CQZ_VImage* picture = CQZ_VFrame_S_Element_S_Image::FindPicture(&overlay, context, false, state);
    if (!picture || !overlay.HasTag())
        return;
    const CQZ_HTMLTag& tag = overlay.GetTag();
    const float width = tag.GetAttributePoints(L"width");
    const float height = tag.GetAttributePoints(L"height");
    // Each side falls back by itself, unlike in ComputePictureSize: a width of 100 and no height
    // on a picture of 40 by 30 gives 100 by 30.
    const CQZ_Point size(width > 0.0f ? width : picture->GetWidth(), height > 0.0f ? height : picture->GetHeight());
    const float x = tag.GetAttributePoints(L"x");
    const float y = tag.GetAttributePoints(L"y");
    context.MoveOrigin(x, y);
    picture->Draw(context, &size);
    // The origin goes back by the same amounts, so that the next overlay is placed from the
    // figure's corner again.
    context.MoveOrigin(-x, -y);
}
