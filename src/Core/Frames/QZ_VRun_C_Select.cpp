// CQZ_VRun: the rectangles a run adds to a highlight: its object when wholly selected, and its part of the selection.
#include <algorithm>

#include "QZ_CSSComputedGroups.h"
#include "QZ_CSSComputedStyle.h"
#include "QZ_CSSUnits.h"
#include "QZ_ContentSelection.h"
#include "QZ_Content_S_Paragraph.h"
#include "QZ_VFrameContext_S_Highlight.h"
#include "QZ_VFrame_S_Text.h"
#include "QZ_VHighlight.h"
#include "QZ_VLine.h"

namespace
{

// The index a path names inside the paragraph, when the path ends in it.
bool IndexInParagraph(const CQZ_IntArray& path, const CQZ_IntArray& paragraphPath, int32_t& index)
{
    if (path.GetSize() != paragraphPath.GetSize() + 1)
        return false;
    for (int32_t i = 0; i < paragraphPath.GetSize(); ++i)
        if (path[i] != paragraphPath[i])
            return false;
    index = path.GetLast();
    return true;
}

} // namespace

int32_t CQZ_VRun::CollectObjectHighlight(CQZ_VFrameContext_S_Highlight& context)
{
    const CQZ_VFrame* object = GetObject();
    if (!object)
        return 0;
    context.AddRect(object->GetRect());
    return 1;
}

int32_t CQZ_VRun::CollectSelectionHighlight(CQZ_VFrameContext_S_Highlight& context)
{
    CQZ_VLine* line = context.GetCurrentLine();
    CQZ_ContentSelection* selection = context.GetSelection();
    if (!line || !selection)
        return 0;
    const CQZ_ContentRange& range = selection->GetRange();
    const CQZ_IntArray& paragraphPath = line->GetFrame()->GetContentPath();
    const int32_t runEnd = mStart + mLength;
    int32_t start = 0;
    int32_t end = runEnd;
    const bool startsHere = IndexInParagraph(range.GetStart(), paragraphPath, start);
    const bool endsHere = IndexInParagraph(range.GetEnd(), paragraphPath, end);
    if (!startsHere)
        start = 0;
    if (!endsHere)
        end = runEnd;
    const bool caret = start == end;
    // A caret belongs to the run of the character after it, and after the last character to the last run;
    // the run before it does not hold it, so the walk goes on to the run that shows it.
    CQZ_Content_S_Paragraph* paragraph = line->GetParagraph();
    const bool atParagraphEnd = caret && start == runEnd && paragraph && start == paragraph->GetCharacterCount();
    const bool outside = caret ? (start < mStart || (start >= runEnd && !atParagraphEnd))
                               : (runEnd <= start || mStart >= end);
    const bool holdsEnd = endsHere && mStart <= end && end <= runEnd && !(caret && outside);
    if (!outside)
        AddSelectedPart(context, *line, start, end, startsHere && endsHere);
    if (holdsEnd)
        selection->SetFlag(CQZ_ContentSelection::kDone, true);
    return outside ? 0 : 1;
}

void CQZ_VRun::AddSelectedPart(CQZ_VFrameContext_S_Highlight& context, CQZ_VLine& line, int32_t start, int32_t end,
                               bool bothHere)
{
    const int32_t runEnd = mStart + mLength;
    const float height = line.GetHeight();
    const CQZ_Rect rect(0, 0, GetWidth(line), height);
    const bool outOfFlow = HasFlag(kOutOfFlow);
    const bool counting = context.GetDepth() > 0;
    const bool glyphs = context.HasFlag(CQZ_VFrameContext::kShowGlyphs);
    CQZ_VFrame* object = GetKind() == kKindObject ? GetObject() : nullptr;
    // An out-of-flow object adds its own rectangle while the line counts them, its glyph's otherwise.
    CQZ_Rect objectRect = rect;
    if (object && outOfFlow) {
        if (counting)
            objectRect = object->GetRect();
        else if (!glyphs)
            return;
    } else if (outOfFlow && !counting && !glyphs) {
        return;
    }
    if (object && bothHere && start == mStart && end == runEnd) {
        CQZ_VHighlight* target = context.GetTarget();
        if (object->IsContentFrame() && context.ShowsGrips() && object->HasFlag(CQZ_VFrame::kMovable) && target &&
            !context.GetClipRect().IsEmpty()) {
            const CQZ_Point& origin = context.GetOrigin();
            const CQZ_Rect moved(objectRect.GetX() + origin.GetX(), objectRect.GetY() + origin.GetY(),
                                 objectRect.GetWidth(), objectRect.GetHeight());
            QZ_AddGripHandles(moved, *target, context.GetClipRect());
        } else {
            context.AddRect(objectRect);
        }
        return;
    }
    if (object || (start <= mStart && end >= runEnd)) {
        context.AddRect(objectRect);
        return;
    }
    // Part of a run of characters: from its first selected character to the selection end.
    const int32_t kind = GetKind();
    float spacing = 0.0f;
    if (kind == kKindSpaces || kind == kKindNoBreakSpaces) {
        CQZ_CSSComputedStyle* style = GetStyle(context);
        spacing = style ? style->GetText().mWordSpacing : 0.0f;
    }
    const float* advances = line.GetAdvances(mStart);
    const int32_t first = std::max(start, mStart);
    const int32_t last = std::min(end, runEnd);
    float left = 0.0f;
    for (int32_t i = mStart; i < first; ++i)
        left += advances[i - mStart] + spacing;
    if (start == end) {
        if (!(counting && glyphs))
            context.AddRect(CQZ_Rect(left, 0, QZ_GetPixelSize(), height));
        return;
    }
    float right = left;
    for (int32_t i = first; i < last; ++i)
        right += advances[i - mStart] + spacing;
    context.AddRect(CQZ_Rect(left, 0, right - left, height));
}
