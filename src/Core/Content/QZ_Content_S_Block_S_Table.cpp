// CQZ_Content_S_Block_S_Table: the column count of the table's rows.
#include "QZ_Content_S_Block_S_Table.h"

#include "QZ_ContentTypes.h"

namespace {

int32_t WidestRow(CQZ_Content& container)
{
    int32_t widest = 0;
    for (int32_t i = 0; i < container.GetChildCount(); ++i) {
        CQZ_Content* child = container.GetChildAt(i);
        int32_t width = child->IsTablePart() ? WidestRow(*child) : child->IsTableRow() ? child->GetChildCount() : 0;
        if (width > widest)
            widest = width;
    }
    return widest;
}

} // namespace

CQZ_Content_S_Block_S_Table::CQZ_Content_S_Block_S_Table()
    : CQZ_Content_S_Block(QZ_FindContentTypeRow(kTypeTable))
{
}

CQZ_Content_S_Block_S_Table* CQZ_Content_S_Block_S_Table::Clone() const
{
    return new CQZ_Content_S_Block_S_Table(*this);
}

int32_t CQZ_Content_S_Block_S_Table::GetColumnCount()
{
    return WidestRow(*this);
}
