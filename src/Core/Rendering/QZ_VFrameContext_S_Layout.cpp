// CQZ_VFrameContext_S_Layout: the cursor stack, stopping and the questions a pass asks of what it shows.
#include "QZ_VFrameContext_S_Layout.h"

#include "QZ_CSSComputedGroups.h"
#include "QZ_CSSComputedStyle.h"
#include "QZ_Content.h"
#include "QZ_VTableMeasures.h"

CQZ_VFrameContext_S_Layout::CQZ_VFrameContext_S_Layout(CQZ_DocumentContext* documentContext)
    : CQZ_VFrameContext(documentContext, true)
{
}

CQZ_VFrameContext_S_Layout::~CQZ_VFrameContext_S_Layout()
{
    delete moCurrentCursor;
    for (int32_t i = 0; i < moCursorStack.GetSize(); ++i)
        delete moCursorStack.GetAt(i);
    for (int32_t i = 0; i < moPendingCursors.GetSize(); ++i)
        delete moPendingCursors.GetAt(i);
    delete moTableMeasures;
    for (SRowCells* row : mRowCells) {
        DeleteCells(row->mResumed, row->mNextResumed);
        DeleteCells(row->mKept, 0);
        delete row;
    }
}

CQZ_VTableMeasures& CQZ_VFrameContext_S_Layout::GetTableMeasures()
{
    if (moSharedTableMeasures)
        return *moSharedTableMeasures;
    if (!moTableMeasures)
        moTableMeasures = new CQZ_VTableMeasures;
    return *moTableMeasures;
}

CQZ_VLayoutCursor* CQZ_VFrameContext_S_Layout::PushCursor(CQZ_Content* element)
{
    if (moCurrentCursor)
        moCursorStack.Add(moCurrentCursor);
    moCurrentCursor = new CQZ_VLayoutCursor(element, *this);
    return moCurrentCursor;
}

void CQZ_VFrameContext_S_Layout::PushRoot(CQZ_Content* root)
{
    if (root && root->GetChildCount() > 0)
        PushCursor(root)->SetFlag(CQZ_VLayoutCursor::kStarted, true);
    else
        SetStateFlag(kEndOfContent, true);
}

void CQZ_VFrameContext_S_Layout::PushElement(CQZ_Content* element)
{
    PushCursor(element);
}

void CQZ_VFrameContext_S_Layout::EnterElement(CQZ_Content* element)
{
    if (moCurrentCursor)
        moCurrentCursor->SetIndex(element->GetIndex());
    PushCursor(element)->SetFlag(CQZ_VLayoutCursor::kStarted, true);
}

CQZ_Content* CQZ_VFrameContext_S_Layout::GetCurrentChild() const
{
    if (!moCurrentCursor || !moCurrentCursor->GetElement())
        return nullptr;
    CQZ_Content* element = moCurrentCursor->GetElement();
    int32_t index = moCurrentCursor->GetIndex();
    return index >= 0 && index < element->GetChildCount() ? element->GetChildAt(index) : nullptr;
}

void CQZ_VFrameContext_S_Layout::PushCurrentChild()
{
    PushCursor(GetCurrentChild());
}

void CQZ_VFrameContext_S_Layout::PopElement()
{
    delete moCurrentCursor;
    moCurrentCursor = nullptr;
    const int32_t last = moCursorStack.GetSize() - 1;
    if (last >= 0) {
        moCurrentCursor = moCursorStack.GetAt(last);
        moCursorStack.RemoveAt(last);
    }
}

int32_t CQZ_VFrameContext_S_Layout::SetCursorIndex(int32_t index)
{
    if (!moCurrentCursor || !moCurrentCursor->GetElement())
        return -1;
    const int32_t last = moCurrentCursor->GetElement()->GetMaxIndex();
    moCurrentCursor->SetIndex(index);
    moCurrentCursor->SetFlag(CQZ_VLayoutCursor::kExhausted, last < index);
    return last;
}

void CQZ_VFrameContext_S_Layout::SuspendCursor()
{
    if (moCurrentCursor)
        moPendingCursors.Add(moCurrentCursor);
    moCurrentCursor = nullptr;
}

void CQZ_VFrameContext_S_Layout::DropPendingCursors(int32_t count)
{
    for (int32_t i = moPendingCursors.GetSize() - 1; i >= count && i >= 0; --i) {
        delete moPendingCursors.GetAt(i);
        moPendingCursors.RemoveAt(i);
    }
}

void CQZ_VFrameContext_S_Layout::ResumePendingCursor()
{
    const int32_t last = moPendingCursors.GetSize() - 1;
    if (last < 0)
        return;
    if (moCurrentCursor)
        moCursorStack.Add(moCurrentCursor);
    moCurrentCursor = moPendingCursors.GetAt(last);
    moPendingCursors.RemoveAt(last);
}

void CQZ_VFrameContext_S_Layout::GetPosition(CQZ_IntArray& position) const
{
    position.RemoveAll();
    for (int32_t i = 0; i < moCursorStack.GetSize(); ++i)
        position.Append(moCursorStack.GetAt(i)->GetIndex());
    if (moCurrentCursor)
        position.Append(moCurrentCursor->GetIndex());
    // Cursors set aside are taken back last first, the outermost of them first.
    for (int32_t i = moPendingCursors.GetSize() - 1; i >= 0; --i)
        position.Append(moPendingCursors.GetAt(i)->GetIndex());
    // A row cut at a page's end goes on in its cells, whose cursors wait here, not among those set
    // aside: without them every fragment of a tall row would stand at the same place.
    for (const SRowCells* cells : mRowCells) {
        for (size_t i = cells->mNextResumed; i < cells->mResumed.size(); ++i)
            AppendCellPosition(cells->mResumed[i], position);
        for (const std::vector<CQZ_VLayoutCursor*>& cell : cells->mKept)
            AppendCellPosition(cell, position);
    }
}

void CQZ_VFrameContext_S_Layout::AppendCellPosition(const std::vector<CQZ_VLayoutCursor*>& cell, CQZ_IntArray& position)
{
    // A cell's cursors are kept innermost first; the position reads outermost first.
    for (auto it = cell.rbegin(); it != cell.rend(); ++it)
        position.Append((*it)->GetIndex());
}

void CQZ_VFrameContext_S_Layout::StopHere(CQZ_VLayoutPass&)
{
    SetStateFlag(kStopped, true);
    mResumePath.RemoveAll();
    if (!moCurrentCursor || !moCurrentCursor->GetElement())
        return;
    moCurrentCursor->GetElement()->GetPath(mResumePath);
    mResumePath.Append(moCurrentCursor->GetIndex());
}

bool CQZ_VFrameContext_S_Layout::IsKindShown(int32_t kind) const
{
    switch (kind) {
    case kHiddenOnPrinter:
        return !IsPrinting() && !HasShowFlag(kHideHiddenOnPrinter);
    case kHiddenOnScreen:
        return IsPrinting() || HasShowFlag(kShowHiddenOnScreen);
    default:
        return true;
    }
}

bool CQZ_VFrameContext_S_Layout::IsHiddenHere(CQZ_Content* element)
{
    return element && element->GetComputedStyleFor(*this).GetBox().mDisplay == CQZ_CSSComputedBox::kDisplayNone &&
           !HasShowFlag(kShowHiddenOnScreen);
}

bool CQZ_VFrameContext_S_Layout::ClaimMessage(const CQZ_String& key)
{
    if (moShownMessages->Contains(key.GetText()))
        return false;
    moShownMessages->SetAt(key.GetText(), true);
    return true;
}

// ---- Rows cut at a page's end ----

CQZ_VFrameContext_S_Layout::SRowCells* CQZ_VFrameContext_S_Layout::FindRowCells(CQZ_Content* row) const
{
    for (SRowCells* cells : mRowCells)
        if (cells->mRow == row)
            return cells;
    return nullptr;
}

void CQZ_VFrameContext_S_Layout::DeleteCells(std::vector<std::vector<CQZ_VLayoutCursor*>>& cells, size_t from)
{
    for (size_t i = from; i < cells.size(); ++i)
        for (CQZ_VLayoutCursor* cursor : cells[i])
            delete cursor;
    cells.clear();
}

void CQZ_VFrameContext_S_Layout::KeepCellContinuation(CQZ_Content* row, CQZ_Content* cell, int32_t mark)
{
    SRowCells* cells = FindRowCells(row);
    if (!cells) {
        cells = new SRowCells;
        cells->mRow = row;
        mRowCells.push_back(cells);
    }
    std::vector<CQZ_VLayoutCursor*> kept;
    for (int32_t i = mark; i < moPendingCursors.GetSize(); ++i)
        kept.push_back(moPendingCursors.GetAt(i));
    if (moPendingCursors.GetSize() > mark)
        moPendingCursors.RemoveAt(mark, moPendingCursors.GetSize() - mark);
    if (kept.empty() && cell) {
        auto* ended = new CQZ_VLayoutCursor(cell, *this);
        ended->SetIndex(cell->GetMaxIndex() + 1);
        ended->SetFlag(CQZ_VLayoutCursor::kStarted, true);
        ended->SetFlag(CQZ_VLayoutCursor::kExhausted, true);
        kept.push_back(ended);
    }
    cells->mKept.push_back(kept);
}

void CQZ_VFrameContext_S_Layout::FinishRowCells(CQZ_Content* row, bool goesOn)
{
    for (size_t i = 0; i < mRowCells.size(); ++i) {
        SRowCells* cells = mRowCells[i];
        if (cells->mRow != row)
            continue;
        DeleteCells(cells->mResumed, cells->mNextResumed);
        cells->mNextResumed = 0;
        if (goesOn) {
            cells->mResumed.swap(cells->mKept);
            return;
        }
        DeleteCells(cells->mKept, 0);
        delete cells;
        mRowCells.erase(mRowCells.begin() + static_cast<std::ptrdiff_t>(i));
        return;
    }
}

bool CQZ_VFrameContext_S_Layout::ContinuesRow(CQZ_Content* row) const
{
    const SRowCells* cells = FindRowCells(row);
    return cells && cells->mNextResumed < cells->mResumed.size();
}

void CQZ_VFrameContext_S_Layout::ResumeNextCell(CQZ_Content* row)
{
    SRowCells* cells = FindRowCells(row);
    if (!cells || cells->mNextResumed >= cells->mResumed.size())
        return;
    for (CQZ_VLayoutCursor* cursor : cells->mResumed[cells->mNextResumed])
        moPendingCursors.Add(cursor);
    cells->mResumed[cells->mNextResumed++].clear();
}
