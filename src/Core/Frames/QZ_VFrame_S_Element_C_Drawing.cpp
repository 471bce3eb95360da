// What the element frames draw: the applet's and object's names, the image's picture or placeholder, the icon's bitmap and the label's text.
#include <algorithm>

#include "QZ_CSSComputedGroups.h"
#include "QZ_CSSValueRecords.h"
#include "QZ_Content.h"
#include "QZ_DocumentContext.h"
#include "QZ_HTMLTag.h"
#include "QZ_ImageMapShape.h"
#include "QZ_ImageDocument.h"
#include "QZ_NamedColors.h"
#include "QZ_SelectOption.h"
#include "QZ_SettingsStore.h"
#include "QZ_VFont.h"
#include "QZ_VFontTable.h"
#include "QZ_VFrameContext_S_Drawing.h"
#include "QZ_VFrame_S_Element_S_Applet.h"
#include "QZ_VFrame_S_Element_S_Icon.h"
#include "QZ_VFrame_S_Element_S_Image.h"
#include "QZ_VFrame_S_Element_S_Label.h"
#include "QZ_VFrame_S_Element_S_Object.h"
#include "QZ_VImage.h"

namespace {

using Drawing = CQZ_VFrameContext_S_Drawing;
using Across = CQZ_CSSTextAlignValue;
using Down = CQZ_CSSVerticalAlignValue;

constexpr float kTextInset = 5.0f;
constexpr float kNameFontSize = 12.0f;
constexpr float kPlaceholderFontSize = 8.0f;

// The fixed colours, looked up once for the process.
const CQZ_Color* FixedColor(const wchar_t* name)
{
    return QZ_FindNamedColor(name);
}

CQZ_Rect ContentAtOrigin(const CQZ_VFrame& frame)
{
    return CQZ_Rect(0, 0, frame.GetContentRect().GetWidth(), frame.GetContentRect().GetHeight());
}

CQZ_Rect Inset(const CQZ_Rect& rect, float by)
{
    CQZ_Rect inset = rect;
    inset.Inset(by);
    return inset;
}

// A text in the named face, left and top aligned in the rectangle.
void DrawNameText(Drawing& context, const CQZ_String& text, float size, const CQZ_Rect& rect, const CQZ_Color* color)
{
    context.PushFont(context.GetFontTable().FindOrCreate(L"serif", size, false, false));
    context.DrawString(text, Across::kLeft, Down::kTop, rect, color);
    context.PopFont();
}

// "[prefix]" without the attribute, else the attribute's text in the pattern.
CQZ_String AttributeText(CQZ_Content* element, const wchar_t* name, const wchar_t* without, const wchar_t* pattern)
{
    const wchar_t* value = element && element->HasTag() ? element->GetTagObject()->GetAttributeText(name) : nullptr;
    if (!value)
        return CQZ_String(without);
    CQZ_String text;
    text.Format(pattern, value);
    return text;
}

// The text alignment of the box style as the drawing context's horizontal code.
Across::Kind HorizontalAlignment(CQZ_VFrame& frame, CQZ_VFrameContext& context)
{
    const CQZ_CSSTextAlignValue* alignment = frame.GetTextAlignment(context);
    return alignment ? alignment->mKind : Across::kLeft;
}

// The bitmap to show: the pressed one while pressed, when there is one; the rectangle is inverted
// when the frame is pressed without one.
void DrawPressableBitmap(CQZ_VFrame& frame, Drawing& context, int32_t bitmap, int32_t pressedBitmap,
                         Across::Kind horizontal, Down::Kind vertical, const CQZ_Rect& rect)
{
    const bool pressed = frame.HasFlag(CQZ_VFrame::kPressed);
    const int32_t shown = pressed && pressedBitmap ? pressedBitmap : bitmap;
    if (shown)
        context.DrawBitmapResource(shown, horizontal, vertical, rect);
    if (pressed && !pressedBitmap)
        context.InvertRect(rect);
}

// The file name and extension of a source address.
CQZ_String LastPathSegment(const wchar_t* source)
{
    CQZ_String text(source);
    const int32_t slash = std::max(text.ReverseFind(L'/'), text.ReverseFind(L'\\'));
    return slash >= 0 ? text.MidFrom(slash + 1) : text;
}

} // namespace

void CQZ_VFrame_S_Element::Draw(CQZ_VFrameContext_S_Drawing& context)
{
    if (!context.HasOption(Drawing::kDrawAll) && !IsVisible(context))
        return;
    RefreshHyperlinkState();
    CQZ_VFrame::Draw(context);
}

void CQZ_VFrame_S_Element_S_Applet::DrawContent(CQZ_VFrameContext_S_Drawing& context)
{
    const CQZ_Rect rect = ContentAtOrigin(*this);
    if (!HasFlag(kHasBackground))
        context.DrawRectOutline(rect, FixedColor(L"green"), Drawing::kLineSolid, 0.0f);
    const CQZ_String text = AttributeText(GetContent(), L"code", L"[Applet]", L"[Applet %s]");
    DrawNameText(context, text, kNameFontSize, Inset(rect, kTextInset), nullptr);
}

void CQZ_VFrame_S_Element_S_Icon::DrawContent(CQZ_VFrameContext_S_Drawing& context)
{
    DrawPressableBitmap(*this, context, mBitmap, mPressedBitmap, HorizontalAlignment(*this, context), Down::kCenter,
                        ContentAtOrigin(*this));
}

void CQZ_VFrame_S_Element_S_Object::DrawContent(CQZ_VFrameContext_S_Drawing& context)
{
    const CQZ_Rect rect = ContentAtOrigin(*this);
    DrawPressableBitmap(*this, context, mBitmap, mPressedBitmap, Across::kLeft, Down::kTop, rect);
    CQZ_Point bitmapSize;
    context.GetBitmapSize(mBitmap, bitmapSize);
    const float shift = bitmapSize.GetX() + kTextInset;
    const CQZ_Rect textRect(rect.GetX() + shift, rect.GetY(), rect.GetWidth() - shift, rect.GetHeight());
    const CQZ_String text = AttributeText(GetContent(), L"id", L"[object]", L"[%s]");
    DrawNameText(context, text, kNameFontSize, textRect, FixedColor(L"darkgray"));
}

void CQZ_VFrame_S_Element_S_Label::DrawContent(CQZ_VFrameContext_S_Drawing& context)
{
    const CQZ_CSSComputedText* text = GetTextStyle(context);
    if (!text)
        return;
    const CQZ_CSSComputedColor* color = GetColorStyle(context);
    context.PushFont(text->GetFont(context));
    context.DrawString(GetText(), HorizontalAlignment(*this, context), Down::kCenter, ContentAtOrigin(*this),
                       color ? color->mTextColor : nullptr);
    context.PopFont();
}

void CQZ_VFrame_S_Element_S_Image::DrawContent(CQZ_VFrameContext_S_Drawing& context)
{
    if (QZ_GetDebugSwitch(L"DisableImageDrawing"))
        return;
    const CQZ_Rect rect = ContentAtOrigin(*this);
    int32_t ignored = 0;
    CQZ_VImage* picture = FindPicture(GetContent(), context, false, ignored);
    if (picture) {
        const CQZ_Point size(rect.GetWidth(), rect.GetHeight());
        picture->Draw(context, &size);
        if (picture->IsAnimating())
            context.CountPicture();
    } else if (!HasFlag(kHasBorder)) {
        static const wchar_t* const kStateColors[] = {L"black", L"silver", L"green", L"red"};
        const wchar_t* colorName = mFetchState >= 0 && mFetchState <= 3 ? kStateColors[mFetchState] : L"silver";
        const CQZ_Rect outline = Inset(rect, 1.0f);
        context.DrawRectOutline(outline, FixedColor(colorName), Drawing::kLineSolid, 0.0f);
        CQZ_Content* element = GetContent();
        const wchar_t* source = element && element->HasTag() ? element->GetTagObject()->GetAttributeText(L"src") : nullptr;
        CQZ_String text(L"[Image]");
        if (source) {
            const CQZ_String name = LastPathSegment(source);
            text.Format(mFetchState == 2 ? L"[Fetching %s...]" : L"[Image %s]", name.GetText());
        }
        DrawNameText(context, text, kPlaceholderFontSize, Inset(outline, kTextInset), FixedColor(colorName));
    }
    if (!context.HasOption(Drawing::kDrawPictureOverlays))
        return;
    const CQZ_Point size(rect.GetWidth(), rect.GetHeight());
    for (int32_t i = 0; i < mOverlays.GetSize(); ++i)
        if (const CQZ_ImageMapShape* shape = mOverlays.GetAt(i)->GetShape(context.GetDocumentContext()))
            shape->Paint(size, context);
}
