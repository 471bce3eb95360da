// CQZ_AttributeList: shifting, removing and writing the tags of every run of a paragraph.
#include "QZ_AttributeList.h"

#include "QZ_Attribute.h"

CQZ_Attribute* CQZ_AttributeList::GetRun(int32_t index) const
{
    return static_cast<CQZ_Attribute*>(static_cast<CQZ_Object*>(GetAt(index)));
}

CQZ_AttributeList& CQZ_AttributeList::operator=(const CQZ_AttributeList& other)
{
    if (this != &other) {
        StopFollowing();
        CQZ_PointerArray::operator=(other);
    }
    return *this;
}

// Runs the list deletes must not read its end on the way out.
CQZ_AttributeList::~CQZ_AttributeList()
{
    StopFollowing();
}

void CQZ_AttributeList::AddRun(CQZ_Attribute* run)
{
    run->StopFollowing();
    Add(static_cast<CQZ_Object*>(run));
    if (!mFollowersSynced)
        return;
    if (run->HasFlag(CQZ_Attribute::kOpen) && run->GetEnd() == mFollowedEnd)
        run->FollowEnd(&mFollowedEnd);
    else if (run->GetStart() > mFollowedEnd)
        mFollowersSynced = false;
}

void CQZ_AttributeList::ShiftAllForInsert(int32_t position, bool extend)
{
    for (int32_t i = 0; i < GetSize(); ++i)
        GetRun(i)->ShiftForInsert(position, extend);
    mFollowersSynced = false;
}

void CQZ_AttributeList::ExtendOpenAtEnd(int32_t position)
{
    if (mFollowersSynced && position == mFollowedEnd) {
        ++mFollowedEnd;
        return;
    }
    for (int32_t i = 0; i < GetSize(); ++i)
        GetRun(i)->ExtendOpenAtEnd(position);
    mFollowedEnd = position + 1;
    for (int32_t i = 0; i < GetSize(); ++i) {
        CQZ_Attribute* run = GetRun(i);
        if (run->HasFlag(CQZ_Attribute::kOpen) && run->GetEnd() == mFollowedEnd)
            run->FollowEnd(&mFollowedEnd);
    }
    mFollowersSynced = true;
}

void CQZ_AttributeList::StopFollowing()
{
    for (int32_t i = 0; i < GetSize(); ++i)
        GetRun(i)->StopFollowing();
    mFollowersSynced = false;
}

bool CQZ_AttributeList::RemoveAtDelete(int32_t position)
{
    mFollowersSynced = false;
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
