// CQZ_VFrame_S_Box: sub-frames made from a box's @frame names, sized and placed by its arrangement.
#include "QZ_VFrame_S_Box.h"

#include <cmath>

#include "QZ_CSSComputedGroups.h"
#include "QZ_CSSDefinition.h"
#include "QZ_CSSStyleSheet.h"
#include "QZ_CSSUnits.h"
#include "QZ_DocumentContext.h"
#include "QZ_HTMLDocument.h"
#include "QZ_UIDelegate.h"
#include "QZ_VFrameContext_S_Layout.h"
#include "QZ_VFrame_S_Box_S_PageFrame.h"

namespace {

constexpr const wchar_t* kUndefinedFrameMessage = L"CSS ERROR: Undefined CSS @frame: '%s'.\n";
constexpr const wchar_t* kRecursiveFrameMessage = L"CSS ERROR: Recursive @frame: %s.\n";
constexpr const wchar_t* kBodyFrameName = L"body";
// The height a stacked arrangement never goes below.
constexpr float kMinimumStackHeight = 5.0f;

enum Arrangement : int32_t
{
    kArrangeUnset = 0,
    kArrangeFixed = 2,
    kArrangeRow = 3,
    kArrangeColumn = 4,
};

CQZ_VFrame_S_Box_S_PageFrame& SubFrame(const CQZ_VFrame_S_Box& box, int32_t index)
{
    return static_cast<CQZ_VFrame_S_Box_S_PageFrame&>(*box.GetChild(index));
}

void Resize(CQZ_VFrame& frame, CQZ_VFrameContext& context, const CQZ_Point& available, const CQZ_Point& minimum)
{
    frame.SetAvailableSize(available);
    frame.SetMinimumSize(minimum);
    frame.ComputeSize(context);
}

} // namespace

CQZ_CSSStyleSheet* CQZ_VFrame_S_Box::GetStyleSheet(CQZ_VFrameContext& context)
{
    CQZ_DocumentContext* documentContext = context.GetDocumentContext();
    CQZ_HTMLDocument* document = documentContext ? documentContext->GetDocument() : nullptr;
    return document ? document->GetEffectiveStyleSheet() : nullptr;
}

void CQZ_VFrame_S_Box::ShowStyleMessage(CQZ_VFrameContext_S_Layout& context, const wchar_t* pattern, const wchar_t* argument,
                                        const wchar_t* second)
{
    CQZ_String key;
    key.Format(L"%s\1%s\1%s", pattern, argument, second ? second : L"");
    CQZ_DocumentContext* documentContext = context.GetDocumentContext();
    CQZ_UIDelegate* delegate = documentContext ? documentContext->GetUIDelegate() : nullptr;
    if (!delegate || !context.ClaimMessage(key))
        return;
    if (second)
        delegate->ShowFormattedMessage2(pattern, argument, second);
    else
        delegate->ShowFormattedMessage(pattern, argument);
}

void CQZ_VFrame_S_Box::BuildFrames(CQZ_VFrameContext_S_Layout& context)
{
    ClearFrames(context);
    CreateFrames(context);
    // Outside a paged layout the one frame of a page keeps the size it was made with, so that it
    // can grow with its content.
    if (GetChildCount() == 0 || !context.HasFlag(CQZ_VFrameContext::kPaged))
        return;
    SizeFrames(context);
    PositionFrames(context);
}

void CQZ_VFrame_S_Box::ClearFrames(CQZ_VFrameContext_S_Layout&)
{
    DeleteChildrenFrom(0);
    SetBoxFlag(kSubFramesBuilt, false);
}

void CQZ_VFrame_S_Box::AppendSubFrame(CQZ_VFrameContext_S_Layout& context, CQZ_CSSDefinition* definition, bool lastColumn)
{
    auto* frame = new CQZ_VFrame_S_Box_S_PageFrame;
    frame->SetFlag(kStyled, true);
    AppendChild(frame);
    frame->SetFrameDefinition(definition);
    SetBoxFlag(kSubFrameChildren, true);
    if (lastColumn)
        frame->SetBoxFlag(kHeightFollowsContent, true);
    frame->TakeFlowFromStyle(context);
}

void CQZ_VFrame_S_Box::CreateFrames(CQZ_VFrameContext_S_Layout& context)
{
    CQZ_CSSStyleSheet* sheet = GetStyleSheet(context);
    SetBoxFlag(kSubFrameChildren, false);
    SetBoxFlag(kSubFramesBuilt, true);
    if (!context.HasFlag(CQZ_VFrameContext::kPaged)) {
        if (!IsPage())
            return;
        // One frame of the page's size whose height follows what it holds.
        auto* frame = new CQZ_VFrame_S_Box_S_PageFrame;
        frame->SetFlag(kStyled, true);
        AppendChild(frame);
        frame->SetMinimumSize(GetPreferredContentSize());
        frame->SetAvailableSize(GetAvailableContentSize());
        frame->TakeFlowFromStyle(context);
        frame->SetBoxFlag(kHeightFollowsContent, true);
        frame->ComputeSize(context);
        SetBoxFlag(kSubFrameChildren, true);
        return;
    }
    CQZ_CSSComputedLayout* layout = GetLayoutStyle(context);
    const int32_t count = layout ? layout->mFrames.GetSize() : 0;
    for (int32_t i = 0; i < count; ++i) {
        const CQZ_String name = layout->mFrames.GetItem(i)->GetName();
        CQZ_CSSDefinition* definition = sheet ? sheet->FindFrame(name.GetText()) : nullptr;
        if (!definition) {
            ShowStyleMessage(context, kUndefinedFrameMessage, name.GetText());
            continue;
        }
        if (IsBoundTo(definition)) {
            ShowStyleMessage(context, kRecursiveFrameMessage, name.GetText());
            continue;
        }
        AppendSubFrame(context, definition, IsFlowPageFrame() && i == count - 1);
    }
    if (IsPage() && GetChildCount() == 0)
        AppendSubFrame(context, sheet ? sheet->FindFrame(kBodyFrameName) : nullptr, false);
}

int32_t CQZ_VFrame_S_Box::GetSubFrameArrangement(CQZ_VFrameContext& context)
{
    const int32_t arrangement = GetArrangement(context);
    switch (arrangement) {
    case kArrangeUnset:
    case kArrangeRow:
        return kArrangeRow;
    case kArrangeColumn:
        return kArrangeColumn;
    default:
        return kArrangeFixed;
    }
}

void CQZ_VFrame_S_Box::SizeFrames(CQZ_VFrameContext& context)
{
    switch (GetSubFrameArrangement(context)) {
    case kArrangeRow:
        SizeFramesInRow(context);
        break;
    case kArrangeColumn:
        SizeFramesInColumn(context);
        break;
    default:
        SizeFramesFixed(context);
        break;
    }
}

void CQZ_VFrame_S_Box::PositionFrames(CQZ_VFrameContext& context)
{
    switch (GetSubFrameArrangement(context)) {
    case kArrangeRow:
        PositionFramesInRow(context);
        break;
    case kArrangeColumn:
        PositionFramesInColumn();
        break;
    default:
        PositionFramesFixed(context);
        break;
    }
}

void CQZ_VFrame_S_Box::SizeFramesInRow(CQZ_VFrameContext& context)
{
    const int32_t count = GetChildCount();
    const CQZ_Rect& content = GetContentRect();
    const float width = content.GetWidth() != 0 ? content.GetWidth() : GetAvailableContentSize().GetX();
    const float height = content.GetHeight() != 0 ? content.GetHeight() : GetAvailableContentSize().GetY();
    CQZ_CSSColumnsValue columns;
    GetColumnMetrics(context, columns);
    const float gap = columns.mGap.mNumber;
    const float room = width - (count - 1) * gap;
    float used = 0;
    int32_t free = 0;
    for (int32_t i = 0; i < count; ++i) {
        CQZ_VFrame_S_Box& frame = SubFrame(*this, i);
        const float available = frame.HasBoxFlag(kHeightFollowsContent) && IsFlowPageFrame() ? 10000.0f : height;
        Resize(frame, context, CQZ_Point(room, available), CQZ_Point(0, height));
        if (frame.GetContentRect().GetWidth() > 0)
            used += frame.GetRect().GetWidth() + (i < count - 1 ? gap : 0);
        else
            ++free;
    }
    if (free == 0)
        return;
    float columnWidth = columns.mWidth.mNumber;
    if (columnWidth == 0)
        columnWidth = std::ceil((room - used) / free);
    for (int32_t i = 0; i < count; ++i) {
        CQZ_VFrame_S_Box& frame = SubFrame(*this, i);
        if (frame.GetContentRect().GetWidth() > 0)
            continue;
        Resize(frame, context, CQZ_Point(columnWidth, frame.GetAvailableSize().GetY()),
               CQZ_Point(columnWidth, frame.GetMinimumSize().GetY()));
    }
}

void CQZ_VFrame_S_Box::PositionFramesInRow(CQZ_VFrameContext& context)
{
    CQZ_CSSColumnsValue columns;
    GetColumnMetrics(context, columns);
    float x = 0;
    for (int32_t i = 0; i < GetChildCount(); ++i) {
        CQZ_VFrame& frame = *GetChild(i);
        frame.SetPosition(x, 0);
        x += frame.GetRect().GetWidth() + columns.mGap.mNumber;
    }
}

void CQZ_VFrame_S_Box::SizeFramesInColumn(CQZ_VFrameContext& context)
{
    const int32_t count = GetChildCount();
    const float width = GetAvailableContentSize().GetX();
    const float height = std::max(GetAvailableContentSize().GetY(), kMinimumStackHeight);
    float used = 0;
    int32_t free = 0;
    for (int32_t i = 0; i < count; ++i) {
        CQZ_VFrame& frame = *GetChild(i);
        Resize(frame, context, CQZ_Point(width, height), CQZ_Point(width, 0));
        if (frame.GetContentRect().GetHeight() > 0)
            used += frame.GetRect().GetHeight();
        else
            ++free;
    }
    if (free > 0) {
        const float share = (height - used) / free;
        for (int32_t i = 0; i < count; ++i) {
            CQZ_VFrame& frame = *GetChild(i);
            if (frame.GetContentRect().GetHeight() <= 0)
                Resize(frame, context, CQZ_Point(width, share), CQZ_Point(width, share));
        }
    }
    float sum = 0;
    for (int32_t i = 0; i < count; ++i)
        sum += GetChild(i)->GetRect().GetHeight();
    if (sum <= height)
        return;
    for (int32_t i = 0; i < count; ++i) {
        CQZ_VFrame& frame = *GetChild(i);
        const float h = frame.GetRect().GetHeight();
        const float shrunk = h - std::floor(h * (sum - height) / height + 0.5f);
        Resize(frame, context, CQZ_Point(width, shrunk), CQZ_Point(width, shrunk));
    }
}

void CQZ_VFrame_S_Box::PositionFramesInColumn()
{
    float y = 0;
    for (int32_t i = 0; i < GetChildCount(); ++i) {
        CQZ_VFrame& frame = *GetChild(i);
        frame.SetPosition(0, y);
        y += frame.GetRect().GetHeight();
    }
}

void CQZ_VFrame_S_Box::SizeFramesFixed(CQZ_VFrameContext& context)
{
    for (int32_t i = 0; i < GetChildCount(); ++i)
        Resize(*GetChild(i), context, GetAvailableContentSize(), CQZ_Point());
}

void CQZ_VFrame_S_Box::PositionFramesFixed(CQZ_VFrameContext& context)
{
    for (int32_t i = 0; i < GetChildCount(); ++i) {
        CQZ_VFrame& frame = *GetChild(i);
        CQZ_Point position;
        frame.ComputePosition(context, position);
        frame.SetPosition(position.GetX(), position.GetY());
    }
}

void CQZ_VFrame_S_Box::GetColumnMetrics(CQZ_VFrameContext& context, CQZ_CSSColumnsValue& columns)
{
    CQZ_CSSComputedLayout* layout = GetLayoutStyle(context);
    columns = layout ? layout->mColumns : CQZ_CSSColumnsValue();
    const float container = GetContainerSize(context).GetX();
    const float em = GetEmSize(context);
    for (CQZ_CSSLength* length : {&columns.mWidth, &columns.mGap}) {
        const float points = ResolveLength(*length, container, em);
        *length = CQZ_CSSLength(std::floor(points + 0.5f), QZ_CSS_VALUE_PT);
    }
}
