// CQZ_Content_S_Block_S_Table: the caption's place, row and column counts, inserting and deleting columns, cell formats.
#include "QZ_Content_S_Block_S_Table.h"

#include "QZ_CSSProperty.h"
#include "QZ_CSSPropertyFactory.h"
#include "QZ_CSSPropertyID.h"
#include "QZ_CSSPropertyList.h"
#include "QZ_CSSRule.h"
#include "QZ_ContentSelection.h"
#include "QZ_Content_S_Block_S_TableCell.h"
#include "QZ_Content_S_Block_S_TableRow.h"
#include "QZ_HTMLTag.h"
#include "QZ_URL.h"

namespace {

constexpr const wchar_t* kCaptionAttribute = L"caption";
constexpr const wchar_t* kNewColumnsAttribute = L"new-columns";

// Replaces the element's declarations of the property with one of the given text.
void SetDeclaration(CQZ_Content& element, int32_t id, const wchar_t* name, const wchar_t* text)
{
    CQZ_CSSPropertyList& declarations = element.GetElementStyle().EditDeclarations();
    declarations.RemoveByID(id);
    if (CQZ_CSSProperty* property = QZ_CreateCSSProperty(name, CQZ_URL())) {
        property->SetValueText(text);
        declarations.AddProperty(property);
    }
    element.InvalidateStyle();
}

CQZ_CSSRule* NewRuleWithCopyOf(CQZ_Content& element)
{
    auto* rule = new CQZ_CSSRule;
    rule->GetDeclarations().AppendClones(element.GetElementStyle().GetDeclarations());
    return rule;
}

void TakeDeclarationsOf(const CQZ_CSSRule& rule, CQZ_Content& element)
{
    element.GetElementStyle().EditDeclarations().ReplaceWithClones(rule.GetDeclarations());
    element.InvalidateStyle();
}

} // namespace

int32_t CQZ_Content_S_Block_S_Table::GetCaptionPosition()
{
    CQZ_Content* caption = FindCaption();
    if (!caption)
        return kNoCaption;
    const wchar_t* place = caption->GetTag().GetAttributeText(kCaptionAttribute);
    return place && CQZ_String(place).EqualNoCase(L"below") ? kCaptionBelow : kCaptionAbove;
}

// A caption taken away is kept, so that it comes back as it was.
void CQZ_Content_S_Block_S_Table::SetCaptionPosition(int32_t position)
{
    if (position == GetCaptionPosition())
        return;
    CQZ_Content* caption = FindCaption();
    if (position == kNoCaption) {
        delete mDetachedCaption;
        mDetachedCaption = DetachChild(caption->GetIndex());
        RenumberChildren();
        return;
    }
    if (caption) {
        DetachChild(caption->GetIndex());
    } else if (mDetachedCaption) {
        caption = mDetachedCaption;
        mDetachedCaption = nullptr;
    } else {
        caption = NewTagged(kTypeParagraph, L"caption", kNormalClass);
    }
    caption->GetTag().SetAttributeText(kCaptionAttribute, position == kCaptionAbove ? L"above" : L"below");
    InsertChild(caption, position == kCaptionAbove ? 0 : GetChildCount());
    RenumberChildren();
}

void CQZ_Content_S_Block_S_Table::SetColumnCount(int32_t count)
{
    RowList rows(false);
    CollectRows(rows);
    for (int32_t i = 0; i < rows.GetSize(); ++i)
        rows.GetAt(i)->SetCellCount(count);
    GetTag().SetAttributeInteger(kColsAttribute, count);
}

// New rows copy the last row, emptied; fewer rows take direct rows off the end only.
void CQZ_Content_S_Block_S_Table::SetRowCount(int32_t count)
{
    if (count == mRowCount || count < 0)
        return;
    if (count > mRowCount) {
        CQZ_Content_S_Block_S_TableRow* last = FindRow(mRowCount - 1);
        CQZ_Content_S_Block_S_TableRow* model = last ? last->Clone() : nullptr;
        if (model) {
            model->EmptyCells();
        } else {
            model = static_cast<CQZ_Content_S_Block_S_TableRow*>(NewTagged(kTypeTableRow, L"tr"));
            model->SetCellCount(GetColumnCount());
        }
        for (int32_t rows = mRowCount; rows < count; ++rows) {
            AppendChild(model->Clone());
            if (rows == mRowCount)
                model->SetCellCount(GetColumnCount());
        }
        delete model;
    } else {
        int32_t surplus = mRowCount - count;
        for (int32_t i = GetMaxIndex(); i >= 0 && surplus > 0; --i)
            if (GetChildAt(i)->IsTableRow()) {
                delete DetachChildQuietly(i);
                --surplus;
            }
    }
    RenumberChildren();
}

void CQZ_Content_S_Block_S_Table::InsertColumnsFrom(int32_t column, CQZ_Content_S_Block_S_Table& other, int32_t mode)
{
    const int32_t columns = GetColumnCount();
    const int32_t added = other.GetColumnCount();
    const bool newColumns = other.HasTag() && other.GetTag().GetAttributeFlag(kNewColumnsAttribute);
    InsertColumnSpecsFrom(column, other, mode);
    RowList rows(false);
    CollectRows(rows);
    RowList otherRows(false);
    other.CollectRows(otherRows);
    for (int32_t r = 0; r < rows.GetSize(); ++r)
        rows.GetAt(r)->InsertCellsFrom(column, r < otherRows.GetSize() ? otherRows.GetAt(r) : nullptr, added, mode);
    SetColumnCount(mode == kInsertInPlace ? columns + added - 1 : columns + added);
    RenumberChildren();
    if (!newColumns || mode == kInsertInPlace)
        return;
    const int32_t first = mode == kInsertBefore ? column : column + 1;
    for (int32_t r = 0; r < rows.GetSize(); ++r)
        for (int32_t c = first; c < first + added; ++c)
            if (CQZ_Content_S_Block_S_TableCell* cell = rows.GetAt(r)->GetCellAt(c))
                cell->CopyFormattingFromSideNeighbour(mode == kInsertBefore);
}

void CQZ_Content_S_Block_S_Table::DeleteColumns(int32_t first, int32_t last)
{
    const int32_t columns = GetColumnCount();
    RowList rows(false);
    CollectRows(rows);
    for (int32_t r = 0; r < rows.GetSize(); ++r)
        rows.GetAt(r)->DeleteCells(first, last);
    DeleteColumnSpecs(first, last);
    const int32_t left = columns + first - last - 1;
    SetColumnCount(left < 1 ? 1 : left);
    RenumberChildren();
}

void CQZ_Content_S_Block_S_Table::FillRange(int32_t row0, int32_t column0, int32_t row1, int32_t column1)
{
    for (int32_t r = row0; r < row1; ++r)
        for (int32_t c = column0; c < column1; ++c) {
            CQZ_Content_S_Block_S_TableCell* cell = (r == row0 && c == column0) ? nullptr : GetCell(r, c);
            if (cell && cell->GetChildCount() == 0) {
                cell->EnsureChildren();
                cell->CopyFormattingFromNeighbour();
            }
        }
}

// The selected rectangle's empty cells get content and their neighbour's format.
void CQZ_Content_S_Block_S_Table::FillSelection(const CQZ_ContentRange& range)
{
    CQZ_ContentSelection selection(range);
    selection.ComputeFor(*this);
    RowList rows(false);
    CollectRows(rows);
    for (int32_t r = 0; r < rows.GetSize(); ++r) {
        CQZ_Content_S_Block_S_TableRow* row = rows.GetAt(r);
        if (row->GetRowNumber() < selection.GetFirstChild() || row->GetRowNumber() > selection.GetLastChild())
            continue;
        for (int32_t c = selection.GetFirstColumn(); c <= selection.GetLastColumn(); ++c)
            if (CQZ_Content_S_Block_S_TableCell* cell = row->GetCellAt(c)) {
                cell->EnsureChildren();
                cell->CopyFormattingFromNeighbour();
            }
    }
}

void CQZ_Content_S_Block_S_Table::SetCellWidths(int32_t column0, int32_t column1, const wchar_t* text)
{
    RowList rows(false);
    CollectRows(rows);
    const int32_t last = RangeEnd(column1, GetColumnCount());
    for (int32_t r = 0; r < rows.GetSize(); ++r)
        for (int32_t c = column0; c <= last; ++c)
            if (CQZ_Content_S_Block_S_TableCell* cell = rows.GetAt(r)->GetCellAt(c))
                SetDeclaration(*cell, QZ_CSS_PROPERTY_WIDTH, L"width", text);
}

void CQZ_Content_S_Block_S_Table::SetCellHeights(int32_t row0, int32_t row1, const wchar_t* text)
{
    RowList rows(false);
    CollectRows(rows);
    const int32_t last = RangeEnd(row1, rows.GetSize());
    for (int32_t r = row0; r <= last && r < rows.GetSize(); ++r)
        for (int32_t c = 0; c < rows.GetAt(r)->GetCellCount(); ++c)
            SetDeclaration(*rows.GetAt(r)->GetCellAt(c), QZ_CSS_PROPERTY_HEIGHT, L"height", text);
}

void CQZ_Content_S_Block_S_Table::SetRowHeights(int32_t first, int32_t count, const wchar_t* text)
{
    for (int32_t r = first; r < first + count; ++r)
        if (CQZ_Content_S_Block_S_TableRow* row = FindRow(r))
            SetDeclaration(*row, QZ_CSS_PROPERTY_HEIGHT, L"height", text);
}

void CQZ_Content_S_Block_S_Table::ApplyRowHeights(int32_t first, const CQZ_CSSPropertyList& heights)
{
    for (int32_t i = 0; i < heights.GetSize(); ++i)
        if (CQZ_Content_S_Block_S_TableRow* row = FindRow(first + i)) {
            CQZ_CSSPropertyList& declarations = row->GetElementStyle().EditDeclarations();
            declarations.RemoveByID(QZ_CSS_PROPERTY_HEIGHT);
            declarations.AddProperty(heights.GetProperty(i)->Clone());
            row->InvalidateStyle();
        }
}

void CQZ_Content_S_Block_S_Table::CopyCellStyles(int32_t row0, int32_t row1, int32_t column0, int32_t column1,
                                                 CQZ_CSSRuleArray& rules)
{
    const int32_t lastRow = RangeEnd(row1, mRowCount);
    const int32_t lastColumn = RangeEnd(column1, GetColumnCount());
    for (int32_t r = row0; r <= lastRow; ++r)
        for (int32_t c = column0; c <= lastColumn; ++c)
            if (CQZ_Content_S_Block_S_TableCell* cell = GetCell(r, c))
                rules.AddRule(NewRuleWithCopyOf(*cell));
}

// The rules are given out in turn, starting again after the last.
void CQZ_Content_S_Block_S_Table::ApplyCellStyles(int32_t row0, int32_t row1, int32_t column0, int32_t column1,
                                                  const CQZ_CSSRuleArray& rules)
{
    if (rules.GetSize() == 0)
        return;
    const int32_t lastRow = RangeEnd(row1, mRowCount);
    const int32_t lastColumn = RangeEnd(column1, GetColumnCount());
    int32_t next = 0;
    for (int32_t r = row0; r <= lastRow; ++r)
        for (int32_t c = column0; c <= lastColumn; ++c)
            if (CQZ_Content_S_Block_S_TableCell* cell = GetCell(r, c)) {
                TakeDeclarationsOf(*rules.GetRule(next), *cell);
                next = (next + 1) % rules.GetSize();
            }
}

void CQZ_Content_S_Block_S_Table::CopyRowStyles(int32_t first, int32_t count, CQZ_CSSRuleArray& rules)
{
    for (int32_t r = first; r < first + count; ++r)
        if (CQZ_Content_S_Block_S_TableRow* row = FindRow(r))
            rules.AddRule(NewRuleWithCopyOf(*row));
}

void CQZ_Content_S_Block_S_Table::ApplyRowStyles(int32_t first, const CQZ_CSSRuleArray& rules)
{
    for (int32_t i = 0; i < rules.GetSize(); ++i)
        if (CQZ_Content_S_Block_S_TableRow* row = FindRow(first + i))
            TakeDeclarationsOf(*rules.GetRule(i), *row);
}

