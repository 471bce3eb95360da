// CQZ_VFrame_S_Element_S_Image: the picture's lookup and size, the relayout and redraw when it arrives or changes, and its animation steps.
#include "QZ_VFrame_S_Element_S_Image.h"

#include "QZ_CSSElementStyle.h"
#include "QZ_CSSPropertyFactory.h"
#include "QZ_Clock.h"
#include "QZ_Content.h"
#include "QZ_DocumentContext.h"
#include "QZ_ImageDocument.h"
#include "QZ_LayoutUpdate.h"
#include "QZ_VFrameContext_S_Layout.h"
#include "QZ_VFrameContext_S_Update.h"
#include "QZ_VImage.h"
#include "QZ_VLayoutPass.h"

namespace {

// A "width" or "height" declaration of the picture's size in pixels.
CQZ_CSSProperty* PixelDeclaration(const wchar_t* name, int32_t pixels)
{
    CQZ_String text;
    text.Format(L"%.0fpx", static_cast<double>(pixels));
    return QZ_CreateCSSDeclaration(name, text.GetText(), CQZ_URL());
}

} // namespace

void CQZ_VFrame_S_Element_S_Image::AddOverlay(CQZ_SelectOption* overlay)
{
    mOverlays.Add(overlay);
    SetFlag(kIsImage, true);
}

CQZ_VImage* CQZ_VFrame_S_Element_S_Image::FindPicture(CQZ_Content* element, CQZ_VFrameContext& context, bool fetch,
                                                      int32_t& state)
{
    state = 0;
    CQZ_DocumentContext* documentContext = context.GetDocumentContext();
    if (!element || !documentContext)
        return nullptr;
    CQZ_Resource* document = element->GetSourceDocument(*documentContext, fetch, state);
    if (!document || document->GetResourceKind() != CQZ_ImageDocument::kResourceKind)
        return nullptr;
    return &static_cast<CQZ_ImageDocument*>(document)->GetImage();
}

void CQZ_VFrame_S_Element_S_Image::ComputeIntrinsicSize(CQZ_Point& size, CQZ_VFrameContext& context)
{
    bool fetch = true;
    if (context.GetKind() == kFrameContextLayout)
        fetch = static_cast<CQZ_VFrameContext_S_Layout&>(context).GetColumnMeasuringCount() == 0;
    CQZ_VImage* picture = FindPicture(GetContent(), context, fetch, mFetchState);
    CQZ_VFrame_S_Element::ComputeIntrinsicSize(size, context);
    if (size.GetX() > 0.0f && size.GetY() > 0.0f)
        return;
    if (!picture) {
        size = CQZ_Point(kPlaceholderSize, kPlaceholderSize);
        return;
    }
    CQZ_Content* element = GetContent();
    if (size.GetX() == 0.0f) {
        size = CQZ_Point(picture->GetWidth(), size.GetY());
        element->GetElementStyle().AddProperty(PixelDeclaration(L"width", picture->GetPixelWidth()));
        element->InvalidateStyle();
    }
    if (size.GetY() == 0.0f) {
        size = CQZ_Point(size.GetX(), picture->GetHeight());
        element->GetElementStyle().AddProperty(PixelDeclaration(L"height", picture->GetPixelHeight()));
        element->InvalidateStyle();
    }
}

void CQZ_VFrame_S_Element_S_Image::FinishLayout(CQZ_VLayoutPass& pass)
{
    const int32_t fetchState = mFetchState;
    CQZ_VFrame_S_Element::FinishLayout(pass);
    CQZ_Rect previous = GetPreviousRect();
    previous = CQZ_Rect(0, 0, previous.GetWidth(), previous.GetHeight());
    CQZ_LayoutUpdate* update = pass.mLayoutContext->GetLayoutUpdate();
    if (mFetchState != fetchState || (update && update->GetURLFlag()))
        AddUpdateDirtyRect(pass, previous);
    if (RefreshHyperlinkState())
        AddUpdateDirtyRect(pass, previous);
}

int32_t CQZ_VFrame_S_Element_S_Image::UpdateContent(CQZ_VFrameContext_S_Update& context)
{
    const int32_t mode = context.GetMode();
    if (mode != CQZ_VFrameContext_S_Update::kAnimation && mode != CQZ_VFrameContext_S_Update::kResizedPictures)
        return 0;
    const int32_t fetchState = mFetchState;
    if (mode == CQZ_VFrameContext_S_Update::kAnimation) {
        int32_t ignored = 0;
        CQZ_VImage* picture = FindPicture(GetContent(), context, false, ignored);
        if (!picture || !picture->IsAnimating())
            return 0;
        const uint64_t now = QZ_GetTickTime();
        if (now >= mNextAnimationTime) {
            picture->StepAnimation(now);
            mNextAnimationTime = picture->GetNextStepTime();
            context.AddToUnion(GetContentRect());
        }
    }
    const CQZ_Rect content = GetContentRect();
    SizeFromIntrinsic(context);
    const CQZ_Rect extent(0, 0, GetRect().GetWidth(), GetRect().GetHeight());
    if (GetContentRect().GetWidth() != content.GetWidth() || GetContentRect().GetHeight() != content.GetHeight()) {
        context.SetPositionPath(GetContentPath());
        context.SetDone(true);
        return 1;
    }
    if (mFetchState != fetchState)
        context.AddToUnion(extent);
    if (RefreshHyperlinkState())
        context.AddToUnion(extent);
    return 0;
}
