// CQZ_VFrame_S_Box_S_TableRow: cells placed at their columns, the row's height measures, and the cells' heights after the table shared its rows out.
#include "QZ_VFrame_S_Box_S_TableRow.h"

#include <algorithm>

#include "QZ_Content_S_Block_S_TableCell.h"
#include "QZ_Content_S_Block_S_TableRow.h"
#include "QZ_DebugPrint.h"
#include "QZ_VFrameContext_S_Layout.h"
#include "QZ_VLayoutCursor.h"
#include "QZ_VFrame_S_Box_S_Table.h"
#include "QZ_VFrame_S_Box_S_TableCell.h"
#include "QZ_VFrame_S_Box_S_TablePart.h"
#include "QZ_VLayoutPass.h"

static_assert(sizeof(void*) != 8 || sizeof(CQZ_VFrame_S_Box_S_TableRow) <= 176, "a row grew past its pool size");

int32_t CQZ_VFrame_S_Box_S_TableRow::GetRowIndex() const
{
    CQZ_Content* element = GetContent();
    return element && element->IsTableRow() ? static_cast<CQZ_Content_S_Block_S_TableRow*>(element)->GetRowNumber() : -1;
}

CQZ_VFrame_S_Box_S_Table* CQZ_VFrame_S_Box_S_TableRow::GetTable() const
{
    CQZ_VFrame* parent = GetParent();
    if (parent && parent->GetKind() == kFrameKindTablePart)
        parent = parent->GetParent();
    return QZ_FrameOfKind<CQZ_VFrame_S_Box_S_Table>(parent);
}

CQZ_VFrame_S_Box_S_TableCell* CQZ_VFrame_S_Box_S_TableRow::GetFirstCell() const
{
    for (int32_t i = 0; i < GetChildCount(); ++i)
        if (auto* cell = QZ_FrameOfKind<CQZ_VFrame_S_Box_S_TableCell>(GetChild(i)))
            return cell;
    return nullptr;
}

// A position another cell's span covers shows nothing of its own.
bool CQZ_VFrame_S_Box_S_TableRow::AcceptsChildElement(CQZ_Content* element)
{
    return !(element && element->IsTableCell() && static_cast<CQZ_Content_S_Block_S_TableCell*>(element)->IsCovered());
}

// ---- Row measures ----

int32_t CQZ_VFrame_S_Box_S_TableRow::ComputeMaxCellSpanHeight() const
{
    int32_t largest = 0;
    for (int32_t i = 0; i < GetChildCount(); ++i) {
        auto* cell = QZ_FrameOfKind<CQZ_VFrame_S_Box_S_TableCell>(GetChild(i));
        if (!cell)
            continue;
        if (cell->IsHidden()) {
            QZ_DebugPrint(L"TABLES: ComputeMaxCellSpanHeight: A hidden cell !\n");
            continue;
        }
        largest = std::max(largest, cell->GetRowSpan());
    }
    return largest;
}

float CQZ_VFrame_S_Box_S_TableRow::RowHeight(CQZ_VFrameContext_S_Layout& context, bool withSpans)
{
    CQZ_Point wanted;
    ComputeContentSize(context, wanted, 0);
    float height = wanted.GetY();
    for (int32_t i = 0; i < GetChildCount(); ++i) {
        auto* cell = QZ_FrameOfKind<CQZ_VFrame_S_Box_S_TableCell>(GetChild(i));
        if (!cell || (!withSpans && (cell->IsHidden() || cell->GetRowSpan() != 1)))
            continue;
        CQZ_Rect bounds;
        cell->GetPaddedContentBounds(context, bounds);
        height = std::max({height, bounds.GetHeight(), cell->GetPreferredContentSize().GetY()});
    }
    return height;
}

float CQZ_VFrame_S_Box_S_TableRow::RowHeightWithSpans(CQZ_VFrameContext_S_Layout& context)
{
    return RowHeight(context, true);
}

float CQZ_VFrame_S_Box_S_TableRow::RowHeightWithoutSpans(CQZ_VFrameContext_S_Layout& context)
{
    return RowHeight(context, false);
}

void CQZ_VFrame_S_Box_S_TableRow::SetHeight(CQZ_VFrameContext& context, float height)
{
    const CQZ_Rect& content = GetContentRect();
    SetContentRect(CQZ_Rect(content.GetX(), content.GetY(), content.GetWidth(), height));
    SetPreferredContentSize(CQZ_Point(GetPreferredContentSize().GetX(), height));
    ComputeBorderBox(context);
}

// ---- The row's steps of the child loop ----

bool CQZ_VFrame_S_Box_S_TableRow::PlaceChild(CQZ_VFrame* child, CQZ_VLayoutPass& pass)
{
    CQZ_VFrameContext_S_Layout& context = *pass.mLayoutContext;
    child->InitFromLayoutContext(this, pass);
    auto* cell = QZ_FrameOfKind<CQZ_VFrame_S_Box_S_TableCell>(child);
    CQZ_VFrame_S_Box_S_Table* table = cell ? GetTable() : nullptr;
    float width = GetAvailableContentSize().GetX();
    if (cell && cell->IsHidden()) {
        QZ_DebugPrint(L"TABLES: An hidden cell defined in table!\n");
        width = 0.0f;
    } else if (table) {
        width = table->GetCellSpanWidth(*cell, context);
    }
    child->SetAvailableSize(CQZ_Point(width, GetAvailableContentSize().GetY() - pass.mPen.GetY()));
    child->SetMinimumSize(CQZ_Point(width, GetMinimumSize().GetY()));
    child->ComputeSize(context);
    if (table)
        pass.mPen = CQZ_Point(table->GetCellX(*cell, context), pass.mPen.GetY());
    child->SetPosition(pass.mPen.GetX(), pass.mPen.GetY());
    return true;
}

void CQZ_VFrame_S_Box_S_TableRow::AdvancePastChild(CQZ_VFrame* child, CQZ_VLayoutPass& pass)
{
    const CQZ_Rect rect = child->GetStaticRect();
    if (!child->HasFlag(kBesideText))
        pass.mPen = CQZ_Point(rect.GetRight(), pass.mPen.GetY());
    const float lift = pass.HasPassFlag(CQZ_VLayoutPass::kUpdatePass) ? GetAlignOffset() : 0.0f;
    pass.mContentBottom = std::max(pass.mContentBottom, rect.GetBottom() - lift);
}

// A cell spanning rows raises the row only to its baseline: the table shares the rest out.
bool CQZ_VFrame_S_Box_S_TableRow::ExtendToChild(CQZ_VFrame* child, CQZ_VLayoutPass& pass)
{
    if (child->NeedsFloatPlacement(*pass.mLayoutContext))
        return false;
    auto* cell = QZ_FrameOfKind<CQZ_VFrame_S_Box_S_TableCell>(child);
    ExtendContentHeight(cell && cell->GetRowSpan() > 1 ? cell->GetBaseline() : child->GetRect().GetHeight());
    return true;
}

void CQZ_VFrame_S_Box_S_TableRow::VisitChild(CQZ_VFrame* child, void* argument)
{
    if (!argument || !child->IsBox()) {
        CQZ_VFrame_S_Box::VisitChild(child, argument);
        return;
    }
    auto& pass = *static_cast<CQZ_VLayoutPass*>(argument);
    auto* cell = QZ_FrameOfKind<CQZ_VFrame_S_Box_S_TableCell>(child);
    if (cell && !cell->HasFlag(kFloating))
        PostLayoutTableCellFrame(cell, pass);
    // A row a pass stopped in grows when the next pass goes on in its cells, which lays the rest of a
    // cell out below its kept children as they were laid, not as they were aligned: the pass that ends
    // the row aligns its cells.
    if (!HasFlag(kStoppedInside))
        static_cast<CQZ_VFrame_S_Box*>(child)->AlignContentVertically(pass);
}

void CQZ_VFrame_S_Box_S_TableRow::PostLayoutTableCellFrame(CQZ_VFrame_S_Box_S_TableCell* cell, CQZ_VLayoutPass& pass)
{
    CQZ_VFrameContext_S_Layout& context = *pass.mLayoutContext;
    float height = 0.0f;
    if (cell->IsHidden()) {
        QZ_DebugPrint(L"TABLES: PostLayoutTableCellFrame: A hidden cell !\n");
    } else if (auto* group = QZ_FrameOfKind<CQZ_VFrame_S_Box_S_TablePart>(GetParent())) {
        height = group->GetRowSpanHeight(cell->GetRowIndex(), cell->GetRowSpan());
    } else if (CQZ_VFrame_S_Box_S_Table* table = GetTable()) {
        height = table->GetRowSpanHeight(cell->GetRowIndex(), cell->GetRowSpan());
    }
    // A hidden cell stays 0 by 0 whatever its content asked for.
    const CQZ_Rect& rect = cell->GetRect();
    cell->SetRect(CQZ_Rect(rect.GetX(), rect.GetY(), cell->IsHidden() ? 0.0f : rect.GetWidth(), height));
    cell->UpdateContentRect(context);
    cell->SaveExtent(context);
    if (CQZ_Content_S_Block_S_TableCell* element = cell->GetCellElement())
        element->SetLaidOutWidth(0.0f);
}

// ---- Cutting a row at a page's end ----

bool CQZ_VFrame_S_Box_S_TableRow::Layout(CQZ_VLayoutPass& pass)
{
    mCut = false;
    const bool valid = CQZ_VFrame_S_Box::Layout(pass);
    if (mCut)
        SetFlag(kLastFragment, false);
    return valid;
}

bool CQZ_VFrame_S_Box_S_TableRow::ChildFits(CQZ_VFrame* child, CQZ_VLayoutPass& pass)
{
    const bool fits = CQZ_VFrame_S_Box::ChildFits(child, pass);
    return fits || mCutting;
}

bool CQZ_VFrame_S_Box_S_TableRow::StartsItsPage() const
{
    const CQZ_VFrame* frame = this;
    for (const CQZ_VFrame* parent = GetParent(); parent; frame = parent, parent = parent->GetParent()) {
        if (frame->GetIndexInParent() != 0 && parent->GetKind() != kFrameKindTableRow)
            return false;
        if (parent->IsPageFrame())
            return true;
    }
    return false;
}

// A row cut at a page's end carries each cell on through the box's child loop.
void CQZ_VFrame_S_Box_S_TableRow::LayoutChildren(CQZ_VLayoutPass& pass)
{
    if (!BeginCutting(pass)) {
        CQZ_VFrame_S_Box::LayoutChildren(pass);
        return;
    }
    LayoutChildLoop(pass, this);
    EndCutting(pass);
}

bool CQZ_VFrame_S_Box_S_TableRow::BeginCutting(CQZ_VLayoutPass& pass)
{
    CQZ_VFrameContext_S_Layout& context = *pass.mLayoutContext;
    mCutting = false;
    CQZ_Content* element = GetContent();
    if (!element || !context.HasFlag(CQZ_VFrameContext::kPaged) || context.GetFlowLevel() != 1 ||
        context.HasStateFlag(CQZ_VFrameContext_S_Layout::kNoBreaks))
        return false;
    const bool goesOn = context.ContinuesRow(element);
    if (!goesOn && !StartsItsPage())
        return false;
    if (goesOn)
        SetFlag(kFirstFragment, false);
    mCutting = true;
    return true;
}

int32_t CQZ_VFrame_S_Box_S_TableRow::PrepareNextCell(CQZ_VLayoutPass& pass)
{
    CQZ_VFrameContext_S_Layout& context = *pass.mLayoutContext;
    const int32_t mark = context.GetPendingCount();
    context.ResumeNextCell(GetContent());
    return mark;
}

// A cell that stopped at the page's end set its cursors aside and left the row's cursor on it;
// the row moves past it and goes on with the next cell.
void CQZ_VFrame_S_Box_S_TableRow::CarryCellOn(CQZ_VFrame* cell, int32_t mark, CQZ_VLayoutPass& pass)
{
    CQZ_VFrameContext_S_Layout& context = *pass.mLayoutContext;
    const bool stopped = context.GetPendingCount() > mark;
    context.KeepCellContinuation(GetContent(), cell->GetContent(), mark);
    if (stopped) {
        if (CQZ_VLayoutCursor* cursor = context.GetCurrentCursor())
            context.SetCursorIndex(cursor->GetIndex() + 1);
        context.CheckCursorEnd(this, pass);
    }
    if (stopped || context.HasStateFlag(CQZ_VFrameContext_S_Layout::kPageFull) ||
        context.HasFlowFlag(CQZ_VFrameContext_S_Layout::kPageBreakRequested))
        mCut = true;
    context.SetStateFlag(CQZ_VFrameContext_S_Layout::kPageFull, false);
    context.SetFlowFlag(CQZ_VFrameContext_S_Layout::kPageBreakRequested, false);
    context.SetFlowFlag(CQZ_VFrameContext_S_Layout::kFrameBreakRequested, false);
}

// A row that goes on asks for the next page, and its cursor starts again at its first cell, so
// that the table sets it aside for the next fragment.
void CQZ_VFrame_S_Box_S_TableRow::EndCutting(CQZ_VLayoutPass& pass)
{
    CQZ_VFrameContext_S_Layout& context = *pass.mLayoutContext;
    mCutting = false;
    mCut = mCut && HasFlag(kValid);
    context.FinishRowCells(GetContent(), mCut);
    if (!mCut)
        return;
    context.SetStateFlag(CQZ_VFrameContext_S_Layout::kPageFull, true);
    context.SetCursorIndex(0);
}
