// CQZ_AttributeList: shifting, removing and writing the tags of every run of a paragraph.
#include "QZ_AttributeList.h"

#include "QZ_Attribute.h"

CQZ_Attribute* CQZ_AttributeList::GetRun(int32_t index) const
{
    return GetAt(index);
}

void CQZ_AttributeList::AddRun(CQZ_Attribute* run)
{
    Add(run);
}

void CQZ_AttributeList::ShiftAllForInsert(int32_t position, bool extend)
{
    for (int32_t i = 0; i < GetSize(); ++i)
        GetRun(i)->ShiftForInsert(position, extend);
}

void CQZ_AttributeList::ExtendOpenAtEnd(int32_t position)
{
    for (int32_t i = 0; i < GetSize(); ++i)
        GetRun(i)->ExtendOpenAtEnd(position);
}

bool CQZ_AttributeList::RemoveAtDelete(int32_t position)
{
    bool removed = false;
    for (int32_t i = GetSize() - 1; i >= 0; --i) {
        if (!GetRun(i)->ShiftForDelete(position))
            continue;
        delete GetRun(i);
        RemoveAt(i);
        removed = true;
    }
    return removed;
}

void CQZ_AttributeList::ExportStartTagsAt(int32_t position, CQZ_ExportContext& context)
{
    for (int32_t i = 0; i < GetSize(); ++i)
        GetRun(i)->ExportStartTagAt(position, context);
}

void CQZ_AttributeList::ExportEndTagsAt(int32_t position, CQZ_ExportContext& context)
{
    for (int32_t i = GetSize() - 1; i >= 0; --i)
        GetRun(i)->ExportEndTagAt(position, context);
}

void CQZ_AttributeList::ExportICFBeginAt(int32_t position, CQZ_ICFWriter& writer)
{
    for (int32_t i = 0; i < GetSize(); ++i)
        GetRun(i)->ExportICFBeginAt(position, writer);
}

void CQZ_AttributeList::ExportICFEndAt(int32_t position, CQZ_ICFWriter& writer)
{
    for (int32_t i = 0; i < GetSize(); ++i)
        GetRun(i)->ExportICFEndAt(position, writer);
}

void CQZ_AttributeList::InvalidateAll()
{
    for (int32_t i = 0; i < GetSize(); ++i)
        GetRun(i)->InvalidateStyle();
}
