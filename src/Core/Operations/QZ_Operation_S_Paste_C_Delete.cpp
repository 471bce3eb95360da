// CQZ_Operation_S_Paste: removing the selection before the new content goes in, saving it for the inverse.
#include "QZ_Operation_S_Paste.h"

#include "QZ_Content.h"
#include "QZ_ContentSelection.h"
#include "QZ_DocumentContext.h"
#include "QZ_HTMLDocument.h"
#include "QZ_OperationContext.h"
#include "QZ_Stream.h"

namespace {

CQZ_IntArray CaretBelow(const CQZ_IntArray& path)
{
    CQZ_IntArray caret(path);
    caret.Append(0);
    caret.Append(0);
    return caret;
}

} // namespace

void CQZ_Operation_S_Paste::DeleteSelection(CQZ_OperationContext& context, bool nothingToInsert)
{
    if (!context.GetDocument())
        return;
    if (GetSelection().IsTopLevel())
        DeleteTopLevel(context);
    else
        DeleteNested(context, nothingToInsert);
    mWorkFlags |= kDeleted;
}

void CQZ_Operation_S_Paste::DeleteTopLevel(CQZ_OperationContext& context)
{
    const CQZ_ContentRange selection(GetSelection());
    SaveForInverse(context, selection);
    CQZ_ContentSelection walkSelection(selection);
    CQZ_OperationContext walk(context, this);
    walk.SetWalkSelection(&walkSelection);
    context.GetDocument()->DeleteSelected(walk);
    mDeletedRange = selection;
    if (mResultSelection.IsEmpty())
        mResultSelection.SetCollapsed(CaretBelow(selection.GetStart()));
    if (mInsertionPoint.IsEmpty())
        mInsertionPoint = mResultSelection;
    mCoveredRange.SetCollapsed(selection.GetStart());
    mInverseInsertionPoint.SetCollapsed(selection.GetStart());
}

// The deletion walk reports where the caret goes (its caret path), the range it changed (its deleted
// range) and a further range it changed (where two survivors met).
void CQZ_Operation_S_Paste::DeleteNested(CQZ_OperationContext& context, bool nothingToInsert)
{
    const CQZ_ContentRange selection(GetSelection());
    CQZ_ContentRange widened(selection);
    if (CQZ_DocumentContext* document = context.GetDocumentContext()) {
        selection.GetElementRange(*document, widened);
        if (selection.IsWithinOneParagraph(*document))
            mEditFlags |= kLineEdit;
    }
    // A split keeps the whole element it cuts in two, so that its inverse puts that element back.
    if (mKind == kSplit)
        widened = SplitElementRange();
    SaveForInverse(context, widened);
    CQZ_IntArray parentPath(widened.GetStart());
    parentPath.Truncate(parentPath.GetSize() - 1);
    CQZ_Content* parent = FindContent(context, parentPath);
    const bool elements = parent && parent->IsBlock() && widened.GetStart().GetSize() == widened.GetEnd().GetSize();
    const int32_t before = elements ? parent->GetChildCount() : 0;
    CQZ_ContentSelection walkSelection(selection);
    CQZ_OperationContext walk(context, this);
    walk.SetWalkSelection(&walkSelection);
    walk.SetWorkFlag(nothingToInsert ? 1 : 0);
    walk.SetFillEmptiedBlocks(nothingToInsert);
    context.GetDocument()->DeleteSelected(walk);

    const CQZ_ContentRange& changed = walk.GetDeletedRange();
    const CQZ_ContentRange& further = walk.GetMergeRange();
    mDeletedRange = changed.IsEmpty() ? selection : changed;
    if (!further.IsEmpty())
        mDeletedRange.SetUnion(mDeletedRange, further);
    CQZ_IntArray start(mDeletedRange.GetStart());
    if (start.GetLast() > 0) {
        start[start.GetSize() - 1] -= 1;
        mDeletedRange.Set(start, CQZ_IntArray(mDeletedRange.GetEnd()));
    }
    const CQZ_IntArray& caret = walk.GetCaretPath();
    if (!caret.IsEmpty())
        mResultSelection.SetCollapsed(caret);
    else
        mResultSelection.SetCollapsed(selection.GetStart());
    if (mKind == kSplit && elements)
        mInsertionPoint.SetCollapsed(InsertionAfterChildren(context, widened.GetStart()));
    if (mInsertionPoint.IsEmpty())
        mInsertionPoint = mResultSelection;
    mCoveredRange.SetCollapsed(widened.GetStart());
    mInverseInsertionPoint.SetCollapsed(widened.GetStart());
    if (elements)
        CoverSurvivors(widened, before - parent->GetChildCount());
    else if (!changed.IsEmpty() && !further.IsEmpty())
        mCoveredRange.SetUnion(mCoveredRange, further);
}

// The element a split cuts: the one its selection's focus lies just past.
CQZ_ContentRange CQZ_Operation_S_Paste::SplitElementRange() const
{
    CQZ_IntArray element(GetSelection().GetFocus());
    element[element.GetSize() - 1] -= 1;
    return CQZ_ContentRange::ConstructFromPaths(element, CQZ_IntArray(GetSelection().GetFocus()));
}

// Past the last child of the element at the path: where the second half of a split goes in.
CQZ_IntArray CQZ_Operation_S_Paste::InsertionAfterChildren(CQZ_OperationContext& context, const CQZ_IntArray& path)
{
    CQZ_IntArray end(path);
    CQZ_Content* element = FindContent(context, path);
    end.Append(element ? element->GetChildCount() : 0);
    return end;
}

// What is left of the widened elements (the parts that survived, a fused paragraph, an emptied
// block's new default content) is what the inverse replaces by the saved HTML.
void CQZ_Operation_S_Paste::CoverSurvivors(const CQZ_ContentRange& widened, int32_t removed)
{
    const CQZ_IntArray& start = widened.GetStart();
    const int32_t survivors = widened.GetEnd().GetLast() - start.GetLast() - removed;
    if (survivors <= 0)
        return;
    CQZ_IntArray end(start);
    end[end.GetSize() - 1] += survivors;
    mCoveredRange.Set(start, end);
}

// The first Perform keeps what the deletion removes as the inverse's HTML.
void CQZ_Operation_S_Paste::SaveForInverse(CQZ_OperationContext& context, const CQZ_ContentRange& range)
{
    if (!BuildsInverseSource())
        return;
    CQZ_Operation_S_Paste* inverse = GetPasteInverse();
    auto* stream = new CQZ_Stream;
    stream->OpenMemory();
    ExportAsHTML(context, range, *stream);
    stream->Rewind();
    inverse->SetSource(stream);
    inverse->SetKind(kPasteHTML);
}
