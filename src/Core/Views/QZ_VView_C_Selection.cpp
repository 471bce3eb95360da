// CQZ_VView: the selection routines every command uses, Select All, and the moves to the start and end of a line.
#include "QZ_VView.h"

#include "QZ_Content.h"
#include "QZ_DocumentContext.h"
#include "QZ_NavigationContext.h"
#include "QZ_UIDelegate.h"
#include "QZ_VEditor_S_Document.h"
#include "QZ_VLayout.h"
#include "QZ_VThreadLock.h"

namespace {

// Every context but the tag list's.
constexpr uint8_t kRangeContexts = 0x1F;
// This bit lies outside kRangeContexts, so the two can be marked stale apart; together they make
// 0x3F.
constexpr uint8_t kTagListContextBit = 0x20;

} // namespace

// Stores the range and derives the tag list's selection from it, but neither redraws, scrolls nor
// notifies; SelectRange and MoveToLineEdge do that afterwards.
void CQZ_VView::SetSelection(const CQZ_ContentRange& range)
{
    // This must come first, since UpdateTagListSelection reads moSelection.
    SetSelectionOnly(range);
    UpdateTagListSelection();
}

void CQZ_VView::SetSelectionPaths(const CQZ_IntArray& anchor, const CQZ_IntArray& focus)
{
    SetSelection(CQZ_ContentRange::ConstructFromPaths(anchor, focus));
}

// Leaves moTagListSelection and its context as they were, unlike SetSelection.
void CQZ_VView::SetSelectionOnly(const CQZ_ContentRange& range)
{
    moSelection = range;
    moCaretHighlight.SetState(CQZ_VHighlight::kStateMark, true);
    moSelectionHighlight.SetState(CQZ_VHighlight::kStateMark, true);
    SetStale(kRangeContexts);
}

void CQZ_VView::ExtendSelection(const CQZ_IntArray& focus)
{
    // The copy keeps the anchor, and the comparison below spares the contexts from going stale
    // when the focus has not moved.
    CQZ_ContentRange extended(moSelection);
    extended.SetFocus(focus);
    if (!extended.IsEqual(moSelection))
        SetSelection(extended);
}

void CQZ_VView::InvalidateContexts(bool tagList)
{
    SetStale(tagList ? kRangeContexts | kTagListContextBit : kRangeContexts);
}

// Within one paragraph the tag list shows the selection itself; across paragraphs the innermost element
// holding both ends.
void CQZ_VView::UpdateTagListSelection()
{
    SetStale(kTagListContextBit);
    CQZ_DocumentContext context(GetThread(), GetUIDelegate());
    if (moSelection.IsEmpty() || moSelection.IsWithinOneParagraph(context)) {
        moTagListSelection = moSelection;
        return;
    }
    CQZ_IntArray common;
    moSelection.GetCommonPath(context, common);
    moTagListSelection.SetCollapsed(common);
}

// A range equal to the current one returns early, so it takes no focus and does not scroll either.
void CQZ_VView::SelectRange(const CQZ_ContentRange& range, bool top)
{
    if (!IsInteractive() || range.IsEqual(moSelection))
        return;
    // Focus is taken before the notice at the end, because NotifySelectionChanged refreshes the
    // command states only while the view has focus.
    SetFocus();
    SetSelection(range);
    moLastSelectedRange = range;
    RedrawSelectionHighlight();
    ScrollCaretIntoView(top);
    NotifySelectionChanged(true, 11);
}

void CQZ_VView::SelectElement(CQZ_Content* element)
{
    if (!element || !IsInteractive())
        return;
    CQZ_ContentRange range;
    element->GetRange(range);
    SelectRange(range, false);
}

void CQZ_VView::ScrollCaretIntoView(bool top)
{
    const CQZ_Rect caret = GetCaretRect();
    if (!caret.IsEmpty())
        ScrollRectIntoView(caret, top);
}

// The tag list is updated with or without focus; the editor's command states follow only the
// focused view.
void CQZ_VView::NotifySelectionChanged(bool rebuild, int32_t refreshCode)
{
    ShowTagList(rebuild);
    if (HasFocus())
        if (CQZ_VEditor_S_Document* editor = GetEditor())
            editor->RefreshCommandStates(refreshCode);
}

// If the caret's x cannot be computed, the earlier mDesiredX stays in force.
void CQZ_VView::RememberDesiredX()
{
    if (moSelection.IsEmpty())
        return;
    CQZ_NavigationContext navigation(this, moSelection.GetFocus());
    if (navigation.ComputeCaretX())
        mDesiredX = navigation.GetCaretX();
}

bool CQZ_VView::CanSelectAll() const
{
    CQZ_VEditor_S_Document* editor = GetEditor();
    return IsInteractive() && HasLayout() && editor && !editor->IsEmpty();
}

// Selects from before the body's first child to after its last: for a body at index 1 with 5
// children, the paths are 1,0 and 1,5. A body without children gives 1,0 twice, a collapsed range.
void CQZ_VView::SelectAll()
{
    CQZ_Content* body = moLayout ? moLayout->GetContentRoot() : nullptr;
    if (!IsInteractive() || !body)
        return;
    CQZ_IntArray start;
    start.Append(body->GetIndex());
    // Copied while it holds only the body's index, so that each path then gets its own last step.
    CQZ_IntArray end(start);
    start.Append(0);
    end.Append(body->GetChildCount());
    SelectRange(CQZ_ContentRange::ConstructFromPaths(start, end), false);
}

void CQZ_VView::SelectLineStart(bool extend)
{
    MoveToLineEdge(false, extend);
}

void CQZ_VView::SelectLineEnd(bool extend)
{
    MoveToLineEdge(true, extend);
}

// Starts from the selection's end or start, not from its focus. With extend the anchor stays;
// otherwise the selection collapses at the line's edge.
void CQZ_VView::MoveToLineEdge(bool end, bool extend)
{
    if (!IsInteractive() || moSelection.IsEmpty())
        return;
    // Declared outside the block so that the result outlives the guard; the selection is changed
    // and redrawn only after the guard's scope ends.
    CQZ_IntArray path;
    {
        CQZ_VThreadLockGuard guard;
        if (CQZ_VEditor_S_Document* editor = GetEditor())
            guard.Bind(editor->GetDocumentLock());
        guard.Lock();
        CQZ_NavigationContext navigation(this, end ? moSelection.GetEnd() : moSelection.GetStart());
        navigation.SetGoalX(mDesiredX);
        const bool moved = end ? navigation.MoveToLineEnd() : navigation.MoveToLineStart();
        // A failed move leaves the selection and mDesiredX untouched and sends no notice.
        if (!moved) {
            if (CQZ_UIDelegate* delegate = GetUIDelegate())
                delegate->Beep();
            return;
        }
        // The next move takes its goal x from here, so it must follow the caret to the line's
        // edge.
        if (navigation.ComputeCaretX())
            mDesiredX = navigation.GetCaretX();
        path = navigation.GetPath();
    }
    if (extend)
        ExtendSelection(path);
    else
        SetSelectionPaths(path, path);
    RedrawSelectionHighlight();
    ScrollCaretIntoView(false);
    NotifySelectionChanged(true, 11);
}
