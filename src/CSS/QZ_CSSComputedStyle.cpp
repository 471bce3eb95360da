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

CQZ_CSSComputedStyle::CQZ_CSSComputedStyle() = default;

// The list, and the records beside it, are shared until either changes it; the copy computes its
// text record unseeded.
CQZ_CSSComputedStyle::CQZ_CSSComputedStyle(const CQZ_CSSComputedStyle& other)
    : CQZ_CloneableExportable(), mProperties(other.mProperties),
      mFlags(static_cast<uint8_t>(kGroupsStale | (other.mFlags & kElementMark))), mRunMarks(other.mRunMarks)
{
}

CQZ_CSSComputedStyle::~CQZ_CSSComputedStyle()
{
    Invalidate();
}

void CQZ_CSSComputedStyle::SetElementMark(bool on)
{
    mFlags = on ? static_cast<uint8_t>(mFlags | kElementMark) : static_cast<uint8_t>(mFlags & ~kElementMark);
}

// Every merge of a cascade invalidates, mostly a style that holds no text record yet: it is given
// back only when there is one, each release being a call and a lock. The list's records went with
// the change of the list.
void CQZ_CSSComputedStyle::Invalidate()
{
    if (mText)
        FreeText();
    mFlags |= kGroupsStale;
}

void CQZ_CSSComputedStyle::Clear()
{
    mProperties.Clear();
    Invalidate();
}

void CQZ_CSSComputedStyle::AddProperty(CQZ_CSSProperty* property)
{
    mProperties.Edit().AddProperty(property);
    Invalidate();
}

void CQZ_CSSComputedStyle::Reverse()
{
    if (GetProperties().GetSize() > 1)
        mProperties.Edit().Reverse();
    Invalidate();
}

void CQZ_CSSComputedStyle::AddProperties(const CQZ_CSSPropertyList& list)
{
    for (int32_t i = 0; i < list.GetSize(); ++i)
        mProperties.Edit().AddProperty(list.GetProperty(i));
    Invalidate();
}

// A declaration already in the block moves to the end rather than standing twice.
void CQZ_CSSComputedStyle::AddInherited(const CQZ_CSSPropertyList& list)
{
    for (int32_t i = 0; i < list.GetSize(); ++i) {
        CQZ_CSSProperty* p = list.GetProperty(i);
        if (p->IsRuleAttribute() || !p->IsInherited())
            continue;
        CQZ_CSSPropertyList& own = mProperties.Edit();
        int32_t present = own.Find(p);
        if (present >= 0)
            own.RemoveAt(present);
        own.AddProperty(p);
    }
    Invalidate();
}

void CQZ_CSSComputedStyle::AddAll(const CQZ_CSSPropertyList& list)
{
    for (int32_t i = 0; i < list.GetSize(); ++i)
        if (!list.GetProperty(i)->IsRuleAttribute())
            mProperties.Edit().AddProperty(list.GetProperty(i));
    Invalidate();
}

// The declaration already present stays unless the incoming one is important and it is not.
void CQZ_CSSComputedStyle::MergeWhere(const CQZ_CSSPropertyList& list, Filter filter)
{
    for (int32_t i = 0; i < list.GetSize(); ++i) {
        CQZ_CSSProperty* p = list.GetProperty(i);
        if (p->IsRuleAttribute() || !filter(*p))
            continue;
        CQZ_CSSProperty* present = GetProperties().FindSameProperty(*p);
        if (!present)
            mProperties.Edit().AddProperty(p);
        else if (p->IsImportant() && !present->IsImportant())
            mProperties.Edit().SetAt(GetProperties().Find(present), p);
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
    for (int32_t i = GetProperties().GetSize() - 1; i >= 0; --i)
        if (!filter(*GetProperties().GetProperty(i)))
            mProperties.Edit().RemoveAt(i);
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
    const CQZ_CSSPropertyList& list = GetProperties();
    for (int32_t i = 0; i < list.GetSize(); ++i) {
        CQZ_CSSProperty* p = list.GetProperty(i);
        if (!p->IsRuleAttribute() && p->IsFrameProperty())
            block.AddProperty(p);
    }
}

bool CQZ_CSSComputedStyle::Equals(const CQZ_CSSComputedStyle& block) const
{
    return HasElementMark() == block.HasElementMark() && mRunMarks == block.mRunMarks &&
           (mProperties.IsSharedWith(block.mProperties) || GetProperties().Equals(block.GetProperties()));
}

void CQZ_CSSComputedStyle::Export(CQZ_ExportContext& context)
{
    const CQZ_CSSPropertyList& list = GetProperties();
    bool lineFeeds = list.GetSize() > 1;
    for (int32_t i = 0; i < list.GetSize(); ++i) {
        list.GetProperty(i)->ExportDeclaration(context, false);
        if (lineFeeds)
            context.Write(L"\n");
    }
}
