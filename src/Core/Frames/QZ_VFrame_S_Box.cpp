// CQZ_VFrame_S_Box: the child array and the answers a box gives from it.
#include "QZ_VFrame_S_Box.h"

#include "QZ_CSSComputedGroups.h"
#include "QZ_VFrameContext_S_Layout.h"

namespace {

bool IsTableKind(const CQZ_VFrame& frame)
{
    int32_t kind = frame.GetKind();
    return kind == kFrameKindTable || kind == kFrameKindTableRow || kind == kFrameKindTableCell;
}

bool HasBottomBorderOrPadding(CQZ_VFrame& frame, CQZ_VFrameContext& context)
{
    CQZ_CSSComputedBox* box = frame.GetBoxStyle(context);
    return box && (box->mBorder.mBottom.mWidth.mNumber != 0.0f || box->mPadding.mBottom.mNumber != 0.0f);
}

} // namespace

int32_t CQZ_VFrame_S_Box::GetChildIndex(const CQZ_VFrame* child) const
{
    return moChildArray.Find(const_cast<CQZ_VFrame*>(child));
}

bool CQZ_VFrame_S_Box::AcceptsChildElement(CQZ_Content*)
{
    return true;
}

void CQZ_VFrame_S_Box::AppendChild(CQZ_VFrame* child)
{
    child->SetParent(this);
    moChildArray.Add(child);
}

bool CQZ_VFrame_S_Box::UsesContextMargins(CQZ_VFrameContext& context) const
{
    return GetKind() != kFrameKindTableRow && context.HasFlag(CQZ_VFrameContext::kMarginCollapsing);
}

bool CQZ_VFrame_S_Box::CanAbsorbChildMargin(CQZ_VFrameContext& context)
{
    return context.HasFlag(CQZ_VFrameContext::kMarginCollapsing) && !IsAbsolute() && !HasFlag(kFloating) &&
           HasFlag(kStyled) && !IsTableKind(*this) && !HasBottomBorderOrPadding(*this, context);
}

bool CQZ_VFrame_S_Box::KeepsOwnBottomMargin(CQZ_VFrameContext& context)
{
    if (IsPageFrame())
        return false;
    if (GetKind() == kFrameKindTableCell)
        return true;
    return !IsTableKind(*this) && HasBottomBorderOrPadding(*this, context);
}

bool CQZ_VFrame_S_Box::HasBottomEdge(CQZ_VFrameContext& context)
{
    return !IsPageFrame() && !IsTableKind(*this) && HasBottomBorderOrPadding(*this, context);
}

CQZ_VFrame* CQZ_VFrame_S_Box::GetLastInFlowChild(CQZ_VFrameContext_S_Layout& context) const
{
    for (int32_t i = GetChildCount() - 1; i >= 0; --i) {
        CQZ_VFrame* child = GetChild(i);
        if (!child->IsAbsolute() && !child->NeedsFloatPlacement(context))
            return child;
    }
    return nullptr;
}
