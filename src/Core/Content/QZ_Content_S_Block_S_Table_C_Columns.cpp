// CQZ_Content_S_Block_S_Table: the column specifications kept in step with the columns.
#include "QZ_Content_S_Block_S_Table.h"

#include "QZ_CSSLength.h"
#include "QZ_CSSProperty.h"
#include "QZ_CSSPropertyFactory.h"
#include "QZ_CSSPropertyID.h"
#include "QZ_CSSPropertyList.h"
#include "QZ_CSSUnits.h"
#include "QZ_ColumnSpec.h"
#include "QZ_URL.h"

CQZ_ColumnSpec* CQZ_Content_S_Block_S_Table::GetColumnSpecAt(int32_t index) const
{
    return mColumnSpecs.GetAt(index);
}

void CQZ_Content_S_Block_S_Table::AppendColumnSpec(CQZ_ColumnSpec* spec)
{
    mColumnSpecs.Add(spec);
    mColumnLayoutStale = true;
}

void CQZ_Content_S_Block_S_Table::AssignColumns()
{
    int32_t next = 0;
    for (int32_t i = 0; i < mColumnSpecs.GetSize(); ++i)
        GetColumnSpecAt(i)->AssignColumns(next);
}

void CQZ_Content_S_Block_S_Table::UpdateColumnLayout(CQZ_VFrameContext& context)
{
    if (!mColumnLayoutStale)
        return;
    AssignColumns();
    for (int32_t i = 0; i < mColumnSpecs.GetSize(); ++i)
        GetColumnSpecAt(i)->ComputeStyle(&GetSelectorPath(), context);
    mColumnLayoutStale = false;
}

CQZ_ColumnSpec* CQZ_Content_S_Block_S_Table::FindColumnSpec(int32_t column)
{
    for (int32_t i = 0; i < mColumnSpecs.GetSize(); ++i)
        if (CQZ_ColumnSpec* found = GetColumnSpecAt(i)->FindForColumn(column))
            return found;
    return nullptr;
}

// A column that must get declarations of its own: the specifications are flattened into one
// per column when none covers exactly that column.
CQZ_ColumnSpec* CQZ_Content_S_Block_S_Table::GetColumnSpec(int32_t column)
{
    AssignColumns();
    CQZ_ColumnSpec* found = FindColumnSpec(column);
    if (found && found->GetFirstColumn() == column && found->GetLastColumn() == column)
        return found;
    TQZ_ObjectArray<CQZ_ColumnSpec> flat(false);
    for (int32_t i = 0; i < mColumnSpecs.GetSize(); ++i)
        GetColumnSpecAt(i)->ExpandInto(flat);
    mColumnSpecs.DeleteAll();
    mColumnSpecs.Append(flat);
    const int32_t columns = GetColumnCount();
    while (mColumnSpecs.GetSize() < columns)
        mColumnSpecs.Add(new CQZ_ColumnSpec);
    mColumnLayoutStale = true;
    AssignColumns();
    return FindColumnSpec(column);
}

void CQZ_Content_S_Block_S_Table::CopyColumnSpecsFrom(const TQZ_ObjectArray<CQZ_ColumnSpec>& specs)
{
    mColumnSpecs.DeleteAll();
    for (int32_t i = 0; i < specs.GetSize(); ++i)
        mColumnSpecs.Add(specs.GetAt(i)->Clone());
    mColumnLayoutStale = true;
    AssignColumns();
}

// Mode 0 puts the other table's specifications before the one covering the column, 1 after it,
// 2 in its place; without any to move, the group over the column widens instead.
void CQZ_Content_S_Block_S_Table::InsertColumnSpecsFrom(int32_t column, CQZ_Content_S_Block_S_Table& other, int32_t mode)
{
    AssignColumns();
    if (other.mColumnSpecs.GetSize() > 0 || mode == kInsertInPlace) {
        int32_t position = 0;
        for (int32_t i = 0; i < mColumnSpecs.GetSize(); ++i)
            if (GetColumnSpecAt(i)->FindForColumn(column)) {
                position = i;
                break;
            }
        TQZ_ObjectArray<CQZ_ColumnSpec> moved(false);
        moved.Append(other.mColumnSpecs);
        other.mColumnSpecs.RemoveAt(0, other.mColumnSpecs.GetSize());
        InsertColumnSpecsAt(moved, position, mode);
        mColumnLayoutStale = true;
    } else {
        const int32_t at = mode == kInsertAfter ? column : (column > 0 ? column - 1 : 0);
        for (int32_t i = 0; i < mColumnSpecs.GetSize(); ++i) {
            CQZ_ColumnSpec* spec = GetColumnSpecAt(i);
            if (spec->IsGroup() && spec->FindForColumn(at)) {
                spec->SetSpan(spec->GetSpan() + other.GetColumnCount());
                break;
            }
        }
    }
    AssignColumns();
}

void CQZ_Content_S_Block_S_Table::InsertColumnSpecsAt(TQZ_ObjectArray<CQZ_ColumnSpec>& specs, int32_t position, int32_t mode)
{
    int32_t at = mode == kInsertAfter ? position + 1 : position;
    for (int32_t i = 0; i < specs.GetSize(); ++i) {
        if (at > mColumnSpecs.GetSize())
            at = mColumnSpecs.GetSize();
        if (mode == kInsertInPlace && i == 0 && at < mColumnSpecs.GetSize()) {
            delete GetColumnSpecAt(at);
            mColumnSpecs.SetAt(at, specs.GetAt(i));
        } else {
            mColumnSpecs.InsertOneAt(at, specs.GetAt(i));
        }
        ++at;
    }
}

void CQZ_Content_S_Block_S_Table::DeleteColumnSpecs(int32_t first, int32_t last)
{
    AssignColumns();
    for (int32_t i = mColumnSpecs.GetSize() - 1; i >= 0; --i)
        if (GetColumnSpecAt(i)->CutColumns(first, last)) {
            delete GetColumnSpecAt(i);
            mColumnSpecs.RemoveAt(i);
            mColumnLayoutStale = true;
        }
    AssignColumns();
}

// Each width in points becomes a width in pixels on the column and on each of its cells.
void CQZ_Content_S_Block_S_Table::SetColumnWidths(const float* widths, int32_t count)
{
    for (int32_t i = 0; i < count; ++i) {
        CQZ_String text;
        QZ_FormatCSSLength(QZ_ConvertToPixels(widths[i], QZ_CSS_VALUE_PT), QZ_CSS_VALUE_PX, text);
        if (CQZ_ColumnSpec* spec = GetColumnSpec(i)) {
            CQZ_CSSPropertyList& declarations = spec->GetElementStyle().EditDeclarations();
            declarations.RemoveByID(QZ_CSS_PROPERTY_WIDTH);
            if (CQZ_CSSProperty* width = QZ_CreateCSSProperty(L"width", CQZ_URL())) {
                width->SetValueText(text.GetText());
                declarations.AddProperty(width);
            }
            spec->InvalidateStyle();
        }
        SetCellWidths(i, i, text.GetText());
    }
    mColumnLayoutStale = true;
}
