// CQZ_HTMLDocument: the selection passes of edit operations over the chapters a selection spans.
#include "QZ_HTMLDocument.h"

#include "QZ_Content.h"
#include "QZ_ContentRange.h"
#include "QZ_ContentSelection.h"
#include "QZ_OperationContext.h"

namespace {

// The chapters a selection spans, as first and last index; false when it names none of them.
bool GetChapterRange(const CQZ_ContentRange& range, int32_t count, int32_t& first, int32_t& last)
{
    first = range.GetFirstTopIndex();
    last = range.GetLastTopIndex();
    if (first < 0 || first >= count)
        return false;
    if (last >= count)
        last = count - 1;
    return first <= last;
}

} // namespace

// A chapter is never removed: one that asks to be (its selected part was all of it) stays, and
// when the operation fills emptied blocks it gets its default content and the caret at its start.
bool CQZ_HTMLDocument::DeleteSelected(CQZ_OperationContext& context)
{
    int32_t first = 0;
    int32_t last = 0;
    if (!GetChapterRange(context.GetSelection().GetRange(), GetContentCount(), first, last))
        return true;
    for (int32_t i = last; i >= first; --i) {
        CQZ_Content* chapter = GetContentAt(i);
        if (chapter->DeleteSelectedIfInside(context) || !context.FillsEmptiedBlocks())
            continue;
        chapter->EnsureChildren();
        chapter->GetFirstCaretPosition(context.GetCaretPath(), context.GetDocumentContext());
    }
    return true;
}

void CQZ_HTMLDocument::ApplyFormatting(CQZ_OperationContext& context)
{
    int32_t first = 0;
    int32_t last = 0;
    if (!GetChapterRange(context.GetSelection().GetRange(), GetContentCount(), first, last))
        return;
    for (int32_t i = first; i <= last; ++i)
        GetContentAt(i)->ApplyFormatting(context);
}

void CQZ_HTMLDocument::ApplyFormattingToSelection(CQZ_OperationContext& context)
{
    int32_t first = 0;
    int32_t last = 0;
    CQZ_ContentSelection& selection = context.GetSelection();
    if (!GetChapterRange(selection.GetRange(), GetContentCount(), first, last))
        return;
    for (int32_t i = first; i <= last; ++i) {
        CQZ_Content* chapter = GetContentAt(i);
        selection.ComputeFor(*chapter);
        chapter->ApplyFormattingToSelection(context);
    }
}
