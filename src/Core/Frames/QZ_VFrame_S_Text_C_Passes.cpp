// CQZ_VFrame_S_Text: the walks over its lines: drawing, updating, highlighting, messages and picking.
#include "QZ_ContentSelection.h"
#include "QZ_DocumentContext.h"
#include "QZ_VFrameContext_S_Drawing.h"
#include "QZ_VFrameContext_S_Highlight.h"
#include "QZ_VFrameContext_S_Pick.h"
#include "QZ_VFrameContext_S_Update.h"
#include "QZ_VFrameMessage.h"
#include "QZ_VFrame_S_Text.h"

void CQZ_VFrame_S_Text::DrawContent(CQZ_VFrameContext_S_Drawing& context)
{
    if (!context.HasOption(CQZ_VFrameContext_S_Drawing::kDrawAll) && !IsVisible(context))
        return;
    const TQZ_ObjectArray<CQZ_VLine>& lines = GetLines();
    for (int32_t i = 0; i < lines.GetSize(); ++i) {
        CQZ_DocumentContext* documentContext = context.GetDocumentContext();
        if (documentContext && documentContext->IsCancelled())
            return;
        lines.GetAt(i)->Draw(context);
    }
}

int32_t CQZ_VFrame_S_Text::UpdateContent(CQZ_VFrameContext_S_Update& context)
{
    const TQZ_ObjectArray<CQZ_VLine>& lines = GetLines();
    for (int32_t i = 0; i < lines.GetSize() && !context.IsDone(); ++i)
        lines.GetAt(i)->Update(context);
    return 0;
}

void CQZ_VFrame_S_Text::CollectLinesHighlight(CQZ_VFrameContext_S_Highlight& context)
{
    const TQZ_ObjectArray<CQZ_VLine>& lines = GetLines();
    const float dx = GetRect().GetX() + GetContentRect().GetX();
    const float dy = GetRect().GetY() + GetContentRect().GetY();
    context.MoveOrigin(dx, dy);
    CQZ_Rect savedClip;
    const bool narrowed = ApplyClip(context, savedClip);
    for (int32_t i = 0; i < lines.GetSize(); ++i)
        lines.GetAt(i)->CollectHighlight(context);
    if (narrowed)
        context.SetClipRect(savedClip);
    context.MoveOrigin(-dx, -dy);
}

int32_t CQZ_VFrame_S_Text::CollectContentHighlight(CQZ_VFrameContext_S_Highlight& context)
{
    const TQZ_ObjectArray<CQZ_VLine>& lines = GetLines();
    CQZ_ContentSelection* selection = context.GetSelection();
    int32_t answer = 0;
    for (int32_t i = 0; i < lines.GetSize(); ++i) {
        if (selection && selection->HasFlag(CQZ_ContentSelection::kDone))
            break;
        answer = lines.GetAt(i)->CollectSelectionHighlight(context);
    }
    return answer;
}

bool CQZ_VFrame_S_Text::HandleMessage(CQZ_VFrameMessage& message)
{
    if (CQZ_VFrame::HandleMessage(message))
        return true;
    const TQZ_ObjectArray<CQZ_VLine>& lines = GetLines();
    for (int32_t i = 0; i < lines.GetSize(); ++i)
        if (lines.GetAt(i)->HandleMessage(message))
            return true;
    return false;
}

int32_t CQZ_VFrame_S_Text::HitTestContent(CQZ_VFrameContext_S_Pick& context)
{
    if (context.HasPassFlag(CQZ_VFrameContext_S_Pick::kFirstPass))
        return 0;
    context.mTextStartPath = GetContentPath();
    context.mTextStartPath.Append(GetFirstIndex());
    context.mTextEndPath = GetContentPath();
    context.mTextEndPath.Append(GetLastIndex() + (HasFlag(kLastFragment) ? 0 : 1));
    if (context.mPickMode == CQZ_VFrameContext_S_Pick::kPickNoElements) {
        context.mCharacterPath = context.mTextStartPath;
        return 1;
    }
    const float savedReference = context.mVerticalReference;
    const float reference = savedReference - GetContentRect().GetY();
    const TQZ_ObjectArray<CQZ_VLine>& lines = GetLines();
    const int32_t count = lines.GetSize();
    int32_t answer = 0;
    if (context.mPickMode == CQZ_VFrameContext_S_Pick::kPickWholeFrames) {
        for (int32_t i = count - 1; i >= 0 && answer == 0; --i) {
            context.mVerticalReference = lines.GetAt(i)->GetHeight();
            answer = lines.GetAt(i)->HitTest(context);
        }
    } else {
        for (int32_t i = 0; i < count && answer == 0; ++i) {
            const float top = lines.GetAt(i)->GetY();
            context.mVerticalReference = i + 1 < count ? lines.GetAt(i + 1)->GetY() - top : reference - top;
            answer = lines.GetAt(i)->HitTest(context);
        }
    }
    context.mVerticalReference = savedReference;
    return answer;
}
