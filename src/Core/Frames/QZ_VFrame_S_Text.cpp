// CQZ_VFrame_S_Text: the lines and advances a text frame owns, and its layout as one piece.
#include "QZ_VFrame_S_Text.h"

#include <cstdlib>

#include "QZ_Content_S_Paragraph.h"
#include "QZ_VFrameContext_S_Layout.h"
#include "QZ_VLayoutPass.h"

CQZ_VFrame_S_Text::~CQZ_VFrame_S_Text()
{
    mLines.RemoveAll();
    std::free(mAdvances);
}

CQZ_CSSComputedStyle* CQZ_VFrame_S_Text::GetStyle(CQZ_VFrameContext& context)
{
    CQZ_Content* element = GetContent();
    if (!HasFlag(kWhole) || !element || !element->IsParagraph())
        return CQZ_VFrame::GetStyle(context);
    const int32_t first = GetFirstIndex();
    return static_cast<CQZ_Content_S_Paragraph*>(element)->GetStyleRunAt(first, first == 0, context);
}

bool CQZ_VFrame_S_Text::Layout(CQZ_VLayoutPass& pass)
{
    CQZ_VFrameContext_S_Layout& context = *pass.mLayoutContext;
    const CQZ_Rect& content = GetContentRect();
    SetContentRect(CQZ_Rect(content.GetX(), content.GetY(), GetAvailableContentSize().GetX(), GetEmSize(context)));
    ComputeBorderBox(context);
    SetFlag(kValid, true);
    SetFlag(kFirstFragment, true);
    SetFlag(kLastFragment, true);
    CQZ_Content* paragraph = GetContent();
    SetIndexRange(0, paragraph ? paragraph->GetMaxIndex() : 0);
    if (CQZ_VLayoutCursor* cursor = context.GetCurrentCursor())
        cursor->SetFlag(CQZ_VLayoutCursor::kExhausted, true);
    return true;
}
