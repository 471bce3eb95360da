// CQZ_VView_S_Editor: the keys the editor view handles itself (Return, the line break, Backspace, Tab and the arrows) and typed characters.
#include "QZ_VView_S_Editor.h"

#include "QZ_Content.h"
#include "QZ_ContentPathCursor.h"
#include "QZ_Content_S_Block.h"
#include "QZ_Content_S_Block_S_Table.h"
#include "QZ_HTMLDocument.h"
#include "QZ_KeyCodes.h"
#include "QZ_NavigationContext.h"
#include "QZ_UIDelegate.h"
#include "QZ_VEvent.h"

namespace {

constexpr wchar_t kLineBreak = 13;
constexpr wchar_t kTab = 9;
constexpr const wchar_t* kNewParagraphs = L"<p class=Normal></p><p class=Normal></p>";

// One key the view handles: its handler.
struct SQZ_EditorKey
{
    int32_t mKeyCode;
    void (CQZ_VView_S_Editor::*mHandler)(CQZ_VEvent& event);
};

const SQZ_EditorKey kEditorKeys[] = {
    {kQZ_KeyEnter, &CQZ_VView_S_Editor::OnReturn},
    {kQZ_KeyPadEnter, &CQZ_VView_S_Editor::OnLineBreak},
    {kQZ_KeyBackspace, &CQZ_VView_S_Editor::OnBackspace},
    {kQZ_KeyTab, &CQZ_VView_S_Editor::OnTab},
    {kQZ_KeyRight, &CQZ_VView_S_Editor::OnArrow},
    {kQZ_KeyLeft, &CQZ_VView_S_Editor::OnArrow},
    {kQZ_KeyUp, &CQZ_VView_S_Editor::OnArrow},
    {kQZ_KeyDown, &CQZ_VView_S_Editor::OnArrow},
};

} // namespace

// Every key handled here starts a new typing run, so that what is typed after it is its own undo step.
int32_t CQZ_VView_S_Editor::Do_KeyDown(CQZ_VEvent& event)
{
    ShowCaretNow();
    for (const SQZ_EditorKey& key : kEditorKeys) {
        if (key.mKeyCode != event.GetKeyCode())
            continue;
        RaiseInputCount();
        (this->*key.mHandler)(event);
        return 1;
    }
    return 0;
}

int32_t CQZ_VView_S_Editor::Do_Character(CQZ_VEvent& event)
{
    if (GetSelection().IsEmpty()) {
        Beep();
        return 0;
    }
    if (IsEditingAllowed())
        InsertCharacter(event.GetCharacter());
    return 1;
}

void CQZ_VView_S_Editor::OnReturn(CQZ_VEvent& event)
{
    if (GetSelection().IsEmpty()) {
        Beep();
        return;
    }
    if (!IsEditingAllowed())
        return;
    if (event.HasFlag(CQZ_VEvent::kShift)) {
        OnLineBreak(event);
        return;
    }
    if (AppliesAutoCorrection())
        AutoCorrect();
    InsertHTML(kNewParagraphs, false);
}

void CQZ_VView_S_Editor::OnLineBreak(CQZ_VEvent&)
{
    if (GetSelection().IsEmpty())
        Beep();
    else if (IsEditingAllowed())
        InsertCharacter(kLineBreak);
}

void CQZ_VView_S_Editor::OnBackspace(CQZ_VEvent&)
{
    if (GetSelection().IsEmpty())
        Beep();
    else if (IsEditingAllowed())
        DeleteBackward();
}

void CQZ_VView_S_Editor::OnTab(CQZ_VEvent& event)
{
    if (GetSelection().IsEmpty()) {
        Beep();
        return;
    }
    if (!event.HasFlag(CQZ_VEvent::kControl) && MoveToNeighbourCell(event.HasFlag(CQZ_VEvent::kShift)))
        return;
    if (IsEditingAllowed())
        InsertCharacter(kTab);
}

// The next cell in reading order (the previous one backwards), wrapping round the table; the caret
// goes to its end, or the cell is selected when it has no caret position.
bool CQZ_VView_S_Editor::MoveToNeighbourCell(bool backwards)
{
    CQZ_Content* content = GetContentAtSelectionStart();
    CQZ_Content* cell = content ? content->FindTableCell() : nullptr;
    CQZ_Content* table = cell ? cell->FindTable() : nullptr;
    if (!table)
        return false;
    TQZ_ObjectArray<CQZ_Content> cells(false);
    CollectCells(*table, cells);
    const int32_t count = cells.GetSize();
    int32_t at = 0;
    while (at < count && cells.GetAt(at) != cell)
        ++at;
    if (at == count || count == 0)
        return false;
    CQZ_Content* next = cells.GetAt((at + (backwards ? count - 1 : 1)) % count);
    CQZ_IntArray caret;
    next->GetLastCaretPosition(caret, nullptr);
    if (caret.IsEmpty())
        SelectElement(next);
    else
        SetSelection(CQZ_ContentRange::ConstructCollapsed(caret));
    AfterCaretMove();
    return true;
}

// The cells of a table's rows, in reading order; a place covered by a spanning cell has none of its own.
void CQZ_VView_S_Editor::CollectCells(CQZ_Content& container, TQZ_ObjectArray<CQZ_Content>& cells)
{
    for (int32_t i = 0; i < container.GetChildCount(); ++i) {
        CQZ_Content* child = container.GetChildAt(i);
        if (child->IsTableCell())
            cells.Add(child);
        else if (child->IsTableRow() || child->IsTablePart())
            CollectCells(*child, cells);
    }
}

void CQZ_VView_S_Editor::OnArrow(CQZ_VEvent& event)
{
    if (!IsInteractive())
        return;
    const bool shift = event.HasFlag(CQZ_VEvent::kShift);
    const int32_t key = event.GetKeyCode();
    if (event.HasFlag(CQZ_VEvent::kControl) && IsSizedElementCurrent()) {
        ResizeOrMoveByKey(key, shift);
        return;
    }
    const bool moved = key == kQZ_KeyLeft || key == kQZ_KeyRight
                           ? MoveHorizontally(key == kQZ_KeyRight, shift, event.HasFlag(CQZ_VEvent::kControl))
                           : MoveVertically(key == kQZ_KeyDown, shift);
    if (moved)
        AfterCaretMove();
}

namespace {

// Steps of Ctrl+arrow on the current element, in pixels: width and height for a resize, x and y for a move.
struct SQZ_SizeStep
{
    int32_t mKeyCode;
    bool mPositioned;
    bool mShift;
    bool mMove;
    int32_t mFirst;
    int32_t mSecond;
};

const SQZ_SizeStep kSizeSteps[] = {
    // A positioned element moves with Ctrl and resizes along the arrow's axis with Ctrl+Shift.
    {kQZ_KeyRight, true, false, true, 1, 0},
    {kQZ_KeyLeft, true, false, true, -1, 0},
    {kQZ_KeyDown, true, false, true, 0, 1},
    {kQZ_KeyUp, true, false, true, 0, -1},
    {kQZ_KeyRight, true, true, false, 1, 0},
    {kQZ_KeyLeft, true, true, false, -1, 0},
    {kQZ_KeyDown, true, true, false, 0, 1},
    {kQZ_KeyUp, true, true, false, 0, -1},
    // Another element grows or shrinks in both directions, or with Shift along the arrow's axis only.
    {kQZ_KeyRight, false, false, false, 1, 1},
    {kQZ_KeyDown, false, false, false, 1, 1},
    {kQZ_KeyLeft, false, false, false, -1, -1},
    {kQZ_KeyUp, false, false, false, -1, -1},
    {kQZ_KeyRight, false, true, false, 1, 0},
    {kQZ_KeyLeft, false, true, false, -1, 0},
    {kQZ_KeyDown, false, true, false, 0, 1},
    {kQZ_KeyUp, false, true, false, 0, -1},
};

} // namespace

void CQZ_VView_S_Editor::ResizeOrMoveByKey(int32_t key, bool shift)
{
    const bool positioned = IsCurrentElementPositioned();
    for (const SQZ_SizeStep& step : kSizeSteps) {
        if (step.mKeyCode != key || step.mPositioned != positioned || step.mShift != shift)
            continue;
        if (step.mMove)
            MoveElementBy(step.mFirst, step.mSecond);
        else
            ResizeElementBy(step.mFirst, step.mSecond);
        return;
    }
}

bool CQZ_VView_S_Editor::MoveHorizontally(bool right, bool shift, bool word)
{
    const CQZ_ContentRange& selection = GetSelection();
    if (!shift && !selection.IsCollapsed()) {
        if (!selection.IsTopLevel())
            SetSelection(CQZ_ContentRange::ConstructCollapsed(GetCollapsedEdge(selection, right)));
        SetDesiredX(0.0f);
        return true;
    }
    const CQZ_IntArray& end = shift ? selection.GetFocus() : (right ? selection.GetEnd() : selection.GetStart());
    CQZ_NavigationContext navigation(this, end);
    bool moved = word && (right ? navigation.MoveWordForward() : navigation.MoveWordBackward());
    if (!moved)
        moved = right ? navigation.MoveForward(1) : navigation.MoveBackward(1);
    if (!moved || navigation.GetPath().IsEmpty()) {
        Beep();
        return false;
    }
    SetDesiredX(navigation.GetCaretX());
    PlaceMovedEnd(navigation.GetPath(), shift);
    return true;
}

// A place in a paragraph stays where it is; an edge between blocks (as Select All's are) goes into the
// text of the block after it, or before it for the end, so that what is typed next joins that text.
CQZ_IntArray CQZ_VView_S_Editor::GetCollapsedEdge(const CQZ_ContentRange& selection, bool end)
{
    const CQZ_IntArray& edge = end ? selection.GetEnd() : selection.GetStart();
    CQZ_HTMLDocument* document = GetDocument();
    if (!document || edge.GetSize() < 2 || FindParagraphAt(edge))
        return edge;
    CQZ_ContentPathCursor cursor(edge);
    CQZ_Content* block = end ? document->FindContentBeforePath(cursor) : document->FindContentAtPath(cursor);
    CQZ_IntArray caret;
    if (block && end)
        block->GetLastCaretPosition(caret, nullptr);
    else if (block)
        block->GetFirstCaretPosition(caret, nullptr);
    return caret.IsEmpty() ? edge : caret;
}

bool CQZ_VView_S_Editor::MoveVertically(bool down, bool shift)
{
    const CQZ_ContentRange& selection = GetSelection();
    CQZ_NavigationContext navigation(this, shift ? selection.GetFocus() : selection.GetStart());
    navigation.SetGoalX(GetDesiredX());
    if (!(down ? navigation.MoveLineDown(1) : navigation.MoveLineUp(1))) {
        Beep();
        return false;
    }
    PlaceMovedEnd(navigation.GetPath(), shift);
    return true;
}

void CQZ_VView_S_Editor::PlaceMovedEnd(const CQZ_IntArray& path, bool extend)
{
    if (extend)
        ExtendSelection(path);
    else
        SetSelection(CQZ_ContentRange::ConstructCollapsed(path));
}

void CQZ_VView_S_Editor::AfterCaretMove()
{
    ScrollCaretIntoView(false);
    ShowCaretNow();
    NotifySelectionChanged(false, kSelectionChangedNotice);
}

void CQZ_VView_S_Editor::Beep()
{
    if (CQZ_UIDelegate* delegate = GetUIDelegate())
        delegate->Beep();
}
