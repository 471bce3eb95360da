// CQZ_Content_S_Block: deleting and formatting a selection, and joining children.
#include "QZ_Content_S_Block.h"

#include "QZ_ContentSelection.h"
#include "QZ_Content_S_Block_S_TableCell.h"
#include "QZ_Content_S_Paragraph.h"
#include "QZ_HTMLTag.h"
#include "QZ_Operation.h"
#include "QZ_OperationContext.h"

namespace {

// Changes a block's child list and walks a selection through it. DeleteSelected lets
// RemoveSelectedChildren recurse into the selected children, joins the two surviving ends through
// FuseSurvivors, or else places the caret; the deleted range, merge range and caret path go back
// through the context. ApplyFormattingToSelection recurses in the same way and offers blocks to
// the operation through VisitSelf. One selection object serves all levels and describes one
// element at a time, so a block calls ComputeFor on itself again after each child.
constexpr wchar_t kBlank = 32;

} // namespace

// The receiver is the first block child, else the first paragraph, else a new paragraph; a paragraph
// receiver's text and each text appended to it are separated by one blank.
CQZ_Content* CQZ_Content_S_Block::JoinChildren()
{
    // Two passes, so a block wins even when a paragraph stands before it.
    CQZ_Content* receiver = nullptr;
    for (int32_t i = 0; i < mChildren.GetSize() && !receiver; ++i)
        if (ChildAt(i)->IsBlock())
            receiver = ChildAt(i);
    for (int32_t i = 0; i < mChildren.GetSize() && !receiver; ++i)
        if (ChildAt(i)->IsParagraph())
            receiver = ChildAt(i);
    // Once mChildren is emptied, this list is what still holds the children and their order.
    TQZ_ObjectArray<CQZ_Content> former(false);
    for (int32_t i = 0; i < mChildren.GetSize(); ++i)
        former.Add(ChildAt(i));
    TakeNumberedCount();
    mChildren.RemoveAt(0, mChildren.GetSize());
    // A new paragraph is not in the former list, so the loop never meets it and every former child
    // is added to it.
    if (!receiver)
        receiver = NewParagraph(kNormalClass);
    receiver->SetParent(nullptr);
    InsertChild(receiver, 0);

    int32_t index = 0;
    for (int32_t i = 0; i < former.GetSize(); ++i) {
        CQZ_Content* child = former.GetAt(i);
        if (child == receiver) {
            // Children that stood before the receiver go in at its front, and from here on they go
            // to its end. A paragraph ahead of a block with two children lands at 0; the one after
            // the block then goes in at 3.
            index = receiver->GetChildCount();
            if (receiver->IsParagraph() && i + 1 < former.GetSize())
                static_cast<CQZ_Content_S_Paragraph*>(receiver)->InsertChar(
                    static_cast<CQZ_Content_S_Paragraph*>(receiver)->GetCharacterCount(), kBlank, false);
            continue;
        }
        child->SetParent(nullptr);
        if (receiver->IsParagraph()) {
            auto& paragraph = static_cast<CQZ_Content_S_Paragraph&>(*receiver);
            paragraph.InsertParagraph(child, paragraph.GetCharacterCount());
            // No blank follows the last child: "a", "b" and "c" become "a b c".
            if (i + 1 < former.GetSize())
                paragraph.InsertChar(paragraph.GetCharacterCount(), kBlank, false);
            continue;
        }
        auto& block = static_cast<CQZ_Content_S_Block&>(*receiver);
        // A block's children are taken over instead of nesting the block. The next insertion goes
        // behind the child the call returns.
        CQZ_Content* inserted = child->IsBlock() ? block.InsertChildrenOf(child, index) : block.InsertChildChecked(child, index);
        index = inserted->GetIndex() + 1;
    }
    RenumberChildren();
    return receiver;
}

void CQZ_Content_S_Block::SetChildrenAside(int32_t index, TQZ_ObjectArray<CQZ_Content>& aside)
{
    // An index out of range sets nothing aside.
    if (index < 0 || index > mChildren.GetSize())
        index = mChildren.GetSize();
    NumberChildrenUpTo(nullptr);
    // The children's parent is left as it is; PutBackChildren sets it to the block it is called
    // on.
    for (int32_t i = index; i < mChildren.GetSize(); ++i)
        aside.Add(ChildAt(i));
    mChildren.RemoveAt(index, mChildren.GetSize() - index);
}

void CQZ_Content_S_Block::PutBackChildren(TQZ_ObjectArray<CQZ_Content>& aside)
{
    const int32_t numbered = TakeNumberedCount();
    const int32_t first = mChildren.GetSize();
    if (aside.GetSize() > 1)
        mChildren.SetCapacity(first + aside.GetSize());
    for (int32_t i = 0; i < aside.GetSize(); ++i)
        mChildren.Add(aside.GetAt(i));
    aside.RemoveAt(0, aside.GetSize());
    for (int32_t i = first; i < mChildren.GetSize(); ++i)
        ChildAt(i)->SetParent(this);
    // Starts at the lower of the two: with 5 children present, a numbered count of 3 starts at 3
    // and a count of 8 starts at 5.
    RenumberChildrenFrom(first < numbered ? first : numbered);
}

bool CQZ_Content_S_Block::DeleteSelected(CQZ_OperationContext& context)
{
    CQZ_ContentSelection& selection = context.GetSelection();
    selection.ComputeFor(*this);
    // A row counts as whole when all its columns are selected.
    const bool whole = IsTableRow() ? selection.IsAllColumns() : selection.IsWholeElement();
    const int32_t first = selection.GetFirstChild();
    const int32_t last = selection.GetLastChild();
    if (whole && selection.EndsLieOutside()) {
        if (!IsTableCell()) {
            TakeNumberedCount();
            mChildren.DeleteAll();
            RenumberChildren();
            // False tells the parent's RemoveSelectedChildren to remove this block as well.
            return false;
        }
        // A fully selected cell is cleared but answers true, so its row keeps it and the other
        // cells keep their columns.
        static_cast<CQZ_Content_S_Block_S_TableCell*>(this)->ClearForDelete(context);
        // `first` was computed before the cell was cleared, so it is checked against the present
        // child count.
        if (first >= 0 && first < mChildren.GetSize())
            ChildAt(first)->GetFirstCaretPosition(context.GetCaretPath(), context.GetDocumentContext());
        return true;
    }
    bool firstKept = false;
    bool lastKept = false;
    const int32_t removed = RemoveSelectedChildren(context, first, last, firstKept, lastKept);
    bool fused = false;
    if (firstKept && lastKept && first != last)
        fused = FuseSurvivors(context, first);
    else if (firstKept != lastKept && first >= 0 && first < mChildren.GetSize())
        ChildAt(first)->GetRange(context.GetMergeRange());
    // With no child removed here, the caret stays where a nested delete may have put it.
    if (removed > 0 && !fused) {
        if (context.FillsEmptiedBlocks() && mChildren.GetSize() == 0) {
            EnsureChildren();
            ChildAt(0)->GetRange(context.GetMergeRange());
        }
        PlaceCaretAfterDelete(context, first);
    }
    return true;
}

// From the last selected child down to the first; answers how many went.
int32_t CQZ_Content_S_Block::RemoveSelectedChildren(CQZ_OperationContext& context, int32_t first, int32_t last,
                                                    bool& firstKept, bool& lastKept)
{
    int32_t removed = 0;
    // An undone insertion keeps the children it takes out, untouched, for its redo.
    const bool forRedo = context.KeepsRemovedChildrenOf(*this);
    // Going down keeps the indexes still to be visited valid while children are detached.
    for (int32_t i = last < mChildren.GetSize() ? last : mChildren.GetSize() - 1; i >= first && i >= 0; --i) {
        CQZ_Content* child = ChildAt(i);
        const bool kept = !forRedo && child->DeleteSelectedIfInside(context);
        context.GetSelection().ComputeFor(*this);
        if (i == first)
            firstKept = kept;
        if (i == last)
            lastKept = kept;
        if (kept)
            continue;
        CQZ_IntArray path;
        // The path has to be read while the child still has its place in the tree.
        child->GetPath(path);
        CQZ_ContentRange& deleted = context.GetDeletedRange();
        if (deleted.IsEmpty())
            deleted.Set(path, path);
        else
            deleted.SetAnchor(path);
        CQZ_Content* gone = DetachChildQuietly(i);
        if (forRedo)
            context.KeepRemoved(gone);
        else
            delete gone;
        ++removed;
    }
    // One renumbering after the loop is enough, since children before `first` did not move.
    if (removed > 0)
        RenumberChildrenFrom(first);
    return removed;
}

// Two paragraphs become one; other pairs only mark the merge range between them.
bool CQZ_Content_S_Block::FuseSurvivors(CQZ_OperationContext& context, int32_t first)
{
    if (first + 1 >= mChildren.GetSize())
        return false;
    CQZ_Content* one = ChildAt(first);
    // The children between the two ends have normally been removed by now, so the survivors are
    // neighbours.
    CQZ_Content* two = ChildAt(first + 1);
    CQZ_IntArray from;
    one->GetPath(from);
    CQZ_IntArray to;
    two->GetPath(to);
    if (one->IsParagraph() && two->IsParagraph()) {
        auto& paragraph = static_cast<CQZ_Content_S_Paragraph&>(*one);
        to = from;
        // The seam has to be taken before Join lengthens the paragraph: at path 0/3 with 12
        // characters the merge range is 0/3 to 0/3/12.
        to.Append(paragraph.GetCharacterCount());
        paragraph.Join(static_cast<CQZ_Content_S_Paragraph&>(*two));
        delete DetachChild(first + 1);
        context.GetMergeRange().Set(from, to);
        return true;
    }
    context.GetMergeRange().Set(from, to);
    return false;
}

void CQZ_Content_S_Block::PlaceCaretAfterDelete(CQZ_OperationContext& context, int32_t first)
{
    CQZ_IntArray& caret = context.GetCaretPath();
    // The child that moved up to `first` takes the caret at its start. If the deletion reached the
    // end, the last child takes it at its end, and an empty block gives its own path.
    if (first >= 0 && first < mChildren.GetSize())
        ChildAt(first)->GetFirstCaretPosition(caret, context.GetDocumentContext());
    else if (CQZ_Content* last = GetLastChild())
        last->GetLastCaretPosition(caret, context.GetDocumentContext());
    else
        GetPath(caret);
}

void CQZ_Content_S_Block::ApplyFormattingToSelection(CQZ_OperationContext& context)
{
    CQZ_ContentSelection& selection = context.GetSelection();
    selection.ComputeFor(*this);
    const bool visitsCells = context.HasRunFlag(CQZ_OperationContext::kRunVisitsCells);
    bool offered = false;
    // When the run visits cells, tables and rows are passed over so that the operation reaches
    // their cells, wherever the selection starts.
    if (!(visitsCells && (IsTable() || IsTableRow()))
        && (selection.GetRange().GetStart().IsEqual(selection.GetElementPath()) || (visitsCells && IsTableCell()))) {
        VisitSelf(context, selection.IsWholeElement());
        offered = true;
    }
    // Only a block that was offered can end the walk; others always pass it on to their children.
    if (offered && !context.WalksIntoChildren())
        return;
    selection.ComputeFor(*this);
    const int32_t first = selection.GetFirstChild();
    const int32_t last = selection.GetLastChild();
    // `last` was read before the loop and the operation may shorten the list, so the size is
    // tested on each pass.
    for (int32_t i = first; i <= last && i < mChildren.GetSize(); ++i) {
        ChildAt(i)->ApplyFormatting(context);
        selection.ComputeFor(*this);
    }
}

void CQZ_Content_S_Block::VisitSelf(CQZ_OperationContext& context, bool whole)
{
    CQZ_Operation* operation = context.GetOperation();
    if (!operation)
        return;
    // These visits do not need the whole element selected, unlike the ones below.
    if ((IsTableCell() && context.HasRunFlag(CQZ_OperationContext::kRunVisitsCells))
        || (IsTable() && context.HasWalkFlag(CQZ_OperationContext::kWalkTables)))
        operation->VisitElement(*this, context);
    if (!whole || GetType() == kTypeBody || context.HasWalkFlag(CQZ_OperationContext::kWalkSkipsBlocks))
        return;
    // The two flags do not exclude each other: a block can get VisitElement and then VisitBlock.
    if (context.HasWalkFlag(CQZ_OperationContext::kWalkElements))
        operation->VisitElement(*this, context);
    if (context.HasWalkFlag(CQZ_OperationContext::kWalkBlocks))
        operation->VisitBlock(*this, context);
}

