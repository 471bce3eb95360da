// The computed style block: its borrowed declarations, the merges of the cascade, comparison and writing.
#include "QZ_CSSComputedStyle.h"

#include "QZ_CSSComputedGroups.h"
#include "QZ_CSSProperty.h"
#include "QZ_ExportContext.h"

namespace {

bool IsAnyDeclaration(const CQZ_CSSProperty&) { return true; }
bool IsInherited(const CQZ_CSSProperty& p) { return p.IsInherited(); }
bool IsInheritedByCells(const CQZ_CSSProperty& p) { return p.IsInheritedByCells(); }
bool IsInheritedFromColumn(const CQZ_CSSProperty& p) { return p.IsInheritedFromColumn(); }
bool IsInheritedByInline(const CQZ_CSSProperty& p) { return p.IsInheritedByInline(); }

} // namespace

CQZ_CSSComputedStyle::CQZ_CSSComputedStyle() : mProperties(false) {}

// The records are not copied: the copy computes its own.
CQZ_CSSComputedStyle::CQZ_CSSComputedStyle(const CQZ_CSSComputedStyle& other)
    : CQZ_CloneableExportable(), mProperties(false),
      mFlags(static_cast<uint8_t>(kGroupsStale | (other.mFlags & kElementMark))), mRunMarks(other.mRunMarks)
{
    mProperties = other.mProperties;
}

CQZ_CSSComputedStyle::~CQZ_CSSComputedStyle()
{
    Invalidate();
}

void CQZ_CSSComputedStyle::SetElementMark(bool on)
{
    mFlags = on ? static_cast<uint8_t>(mFlags | kElementMark) : static_cast<uint8_t>(mFlags & ~kElementMark);
}

void CQZ_CSSComputedStyle::SetCharacterRange(int32_t first, int32_t last)
{
    mFirstCharacter = first;
    mLastCharacter = last;
}

void CQZ_CSSComputedStyle::Invalidate()
{
    moRecordSource = nullptr;
    moBoxAndLayoutSource = nullptr;
    FreeColor();
    FreeBox();
    FreeTable();
    FreeText();
    FreeLayout();
    mFlags |= kGroupsStale;
}

void CQZ_CSSComputedStyle::Clear()
{
    mProperties.RemoveAll();
    Invalidate();
}

void CQZ_CSSComputedStyle::AddProperty(CQZ_CSSProperty* property)
{
    mProperties.AddProperty(property);
    Invalidate();
}

void CQZ_CSSComputedStyle::Reverse()
{
    mProperties.Reverse();
    Invalidate();
}

void CQZ_CSSComputedStyle::AddProperties(const CQZ_CSSPropertyList& list)
{
    for (int32_t i = 0; i < list.GetSize(); ++i)
        mProperties.AddProperty(list.GetProperty(i));
    Invalidate();
}

// A declaration already in the block moves to the end rather than standing twice.
void CQZ_CSSComputedStyle::AddInherited(const CQZ_CSSPropertyList& list)
{
    for (int32_t i = 0; i < list.GetSize(); ++i) {
        CQZ_CSSProperty* p = list.GetProperty(i);
        if (p->IsRuleAttribute() || !p->IsInherited())
            continue;
        int32_t present = mProperties.Find(p);
        if (present >= 0)
            mProperties.RemoveAt(present);
        mProperties.AddProperty(p);
    }
    Invalidate();
}

void CQZ_CSSComputedStyle::AddAll(const CQZ_CSSPropertyList& list)
{
    for (int32_t i = 0; i < list.GetSize(); ++i)
        if (!list.GetProperty(i)->IsRuleAttribute())
            mProperties.AddProperty(list.GetProperty(i));
    Invalidate();
}

// The declaration already present stays unless the incoming one is important and it is not.
void CQZ_CSSComputedStyle::MergeWhere(const CQZ_CSSPropertyList& list, Filter filter)
{
    for (int32_t i = 0; i < list.GetSize(); ++i) {
        CQZ_CSSProperty* p = list.GetProperty(i);
        if (p->IsRuleAttribute() || !filter(*p))
            continue;
        CQZ_CSSProperty* present = mProperties.FindSameProperty(*p);
        if (!present)
            mProperties.AddProperty(p);
        else if (p->IsImportant() && !present->IsImportant())
            mProperties.SetAt(mProperties.Find(present), p);
    }
    Invalidate();
}

void CQZ_CSSComputedStyle::Merge(const CQZ_CSSPropertyList& list)
{
    MergeWhere(list, IsAnyDeclaration);
}

void CQZ_CSSComputedStyle::MergeInherited(const CQZ_CSSPropertyList& list)
{
    MergeWhere(list, IsInherited);
}

void CQZ_CSSComputedStyle::MergeCellInherited(const CQZ_CSSPropertyList& list)
{
    MergeWhere(list, IsInheritedByCells);
}

void CQZ_CSSComputedStyle::MergeIfInheritedFromColumn(const CQZ_CSSPropertyList& list)
{
    MergeWhere(list, IsInheritedFromColumn);
}

void CQZ_CSSComputedStyle::KeepWhere(Filter filter)
{
    for (int32_t i = mProperties.GetSize() - 1; i >= 0; --i)
        if (!filter(*mProperties.GetProperty(i)))
            mProperties.RemoveAt(i);
    Invalidate();
}

void CQZ_CSSComputedStyle::KeepInheritedOnly()
{
    KeepWhere(IsInherited);
}

void CQZ_CSSComputedStyle::KeepInlineInheritedOnly()
{
    KeepWhere(IsInheritedByInline);
}

void CQZ_CSSComputedStyle::CopyFramePropertiesTo(CQZ_CSSComputedStyle& block) const
{
    if (&block == this)
        return;
    for (int32_t i = 0; i < mProperties.GetSize(); ++i) {
        CQZ_CSSProperty* p = mProperties.GetProperty(i);
        if (!p->IsRuleAttribute() && p->IsFrameProperty())
            block.AddProperty(p);
    }
}

bool CQZ_CSSComputedStyle::Equals(const CQZ_CSSComputedStyle& block) const
{
    return HasElementMark() == block.HasElementMark() && mRunMarks == block.mRunMarks &&
           mProperties.Equals(block.mProperties);
}

void CQZ_CSSComputedStyle::ShareRecordsOf(CQZ_CSSComputedStyle& source)
{
    CQZ_CSSComputedStyle* owner = source.moRecordSource ? source.moRecordSource : &source;
    if (owner == this)
        return;
    Invalidate();
    moRecordSource = owner;
}

void CQZ_CSSComputedStyle::Export(CQZ_ExportContext& context)
{
    bool lineFeeds = mProperties.GetSize() > 1;
    for (int32_t i = 0; i < mProperties.GetSize(); ++i) {
        mProperties.GetProperty(i)->ExportDeclaration(context, false);
        if (lineFeeds)
            context.Write(L"\n");
    }
}
