// The property base class: construction, values, identity, precedence and the default operations.
#include "QZ_CSSProperty.h"

#include "QZ_CSSPropertyTable.h"
#include "QZ_CSSValue.h"

namespace {

// GetName falls back to this when the object has no row, or when the row holds no name, so the
// base never hands a null name to the comparisons in IsSameProperty and the lists.
const wchar_t* const kBaseName = L"<css-prop>";

} // namespace

// Without a row the traits still have answers: those asked in the negative, such as
// kCSSTraitNotApplicable, come out as true and the positive ones as false.
CQZ_CSSProperty::CQZ_CSSProperty() : moValueArray(true) {}

CQZ_CSSProperty::CQZ_CSSProperty(const wchar_t* text) : moValueArray(true)
{
    // The virtual calls made from here reach this class's own AddValueText and AddValue, because a
    // derived class's overrides are not in force during base construction.
    AddValueText(text);
}

CQZ_CSSProperty::CQZ_CSSProperty(const QZ_CSSPropertyRow* row) : moValueArray(true), mpRow(row) {}

CQZ_CSSProperty::CQZ_CSSProperty(const QZ_CSSPropertyRow* row, const wchar_t* text) : moValueArray(true), mpRow(row)
{
    AddValueText(text);
}

// The copy keeps the important and HTML attribute marks, drops the class mark and sets the changed
// mark, so its cache is rebuilt from its own values. Source flags 3 (important and class mark)
// give (3 & 9) | 4 = 5.
CQZ_CSSProperty::CQZ_CSSProperty(const CQZ_CSSProperty& other)
    : CQZ_CloneableExportable(), moValueArray(other.moValueArray), mpRow(other.mpRow),
      mFlags(static_cast<uint8_t>((other.mFlags & (kImportant | kFromHTMLAttribute)) | kValuesChanged)),
      mOrigin(other.mOrigin)
{
}

CQZ_CSSProperty::~CQZ_CSSProperty() = default;

// A derived class must override this, as TQZ_CSSPropertyKind does; otherwise its clones would be
// plain base objects without its behaviour.
CQZ_CSSProperty* CQZ_CSSProperty::Clone() const { return new CQZ_CSSProperty(*this); }
int32_t CQZ_CSSProperty::GetID() const { return mpRow ? mpRow->mID : QZ_CSS_PROPERTY_NULL; }
bool CQZ_CSSProperty::IsRuleAttribute() const { return mpRow && mpRow->Has(kCSSTraitRuleAttribute); }
bool CQZ_CSSProperty::IsExtension() const { return mpRow && mpRow->Has(kCSSTraitExtension); }
bool CQZ_CSSProperty::IsPageFlowProperty() const { return mpRow && mpRow->Has(kCSSTraitPageFlow); }
bool CQZ_CSSProperty::IsReservedTrait() const { return false; }
bool CQZ_CSSProperty::IsURLValued() const { return mpRow && mpRow->Has(kCSSTraitURLValued); }
bool CQZ_CSSProperty::IsInherited() const { return !mpRow || mpRow->mInherited; }
bool CQZ_CSSProperty::IsFrameProperty() const { return mpRow && mpRow->Has(kCSSTraitFrameProperty); }
bool CQZ_CSSProperty::IsInheritedByCells() const { return mpRow && mpRow->Has(kCSSTraitInheritedByCells); }
// The question goes through the virtual IsInherited, so a class that overrides that one changes
// this answer too.
bool CQZ_CSSProperty::IsInheritedByInline() const
{
    return IsInherited() && !(mpRow && mpRow->Has(kCSSTraitNotInheritedByInline));
}
bool CQZ_CSSProperty::IsInheritedFromColumn() const { return !(mpRow && mpRow->Has(kCSSTraitNotInheritedFromColumn)); }
bool CQZ_CSSProperty::IsKeptOnSplit() const { return !(mpRow && mpRow->Has(kCSSTraitNotKeptOnSplit)); }
bool CQZ_CSSProperty::IsApplicable() const { return !(mpRow && mpRow->Has(kCSSTraitNotApplicable)); }
bool CQZ_CSSProperty::AffectsLayout() const { return !(mpRow && mpRow->Has(kCSSTraitNoLayoutEffect)); }
const wchar_t* CQZ_CSSProperty::GetName() const { return mpRow && mpRow->mName ? mpRow->mName : kBaseName; }

void CQZ_CSSProperty::AddValueText(const wchar_t* text)
{
    if (text)
        AddValue(new CQZ_CSSValue(text));
}

// The declaration takes ownership of the value, which must not be null because Equals dereferences
// each one.
void CQZ_CSSProperty::AddValue(CQZ_CSSValue* value)
{
    moValueArray.Add(value);
    mFlags |= kValuesChanged;
}

void CQZ_CSSProperty::TakeValues(TQZ_ObjectArray<CQZ_CSSValue>& values)
{
    // An empty list changes nothing, so a current cache is not marked out of date.
    if (values.GetSize() == 0)
        return;
    moValueArray.TakeAllFrom(values);
    mFlags |= kValuesChanged;
}

// Null keeps the old values, while an empty string replaces them with one value.
void CQZ_CSSProperty::SetValueText(const wchar_t* text)
{
    if (text)
        SetValue(new CQZ_CSSValue(text));
}

void CQZ_CSSProperty::SetValue(CQZ_CSSValue* value)
{
    // The old values are deleted first, so the new value must not be one this declaration already
    // holds.
    DeleteValues();
    AddValue(value);
}

bool CQZ_CSSProperty::Validate(CQZ_ParserMessages&) { return true; }
bool CQZ_CSSProperty::IsNoneValue() { return false; }

// Merges ask it with the incoming declaration as this one.
bool CQZ_CSSProperty::Overrides(const CQZ_CSSProperty& other) const
{
    // Excluding the object itself lets a list be purged against one of its own entries without
    // losing that entry.
    if (&other == this || !IsSameProperty(other))
        return false;
    // At equal importance the incoming declaration wins. A plain one against an important one
    // gives false, and an important one beats both kinds.
    return !other.IsImportant() || IsImportant();
}

// The base keeps no cache and leaves the changed mark set; a class with cached fields overrides
// this and starts with ClearCacheMarks.
void CQZ_CSSProperty::UpdateCache() {}
bool CQZ_CSSProperty::IsInColorGroup() const { return mpRow && mpRow->mGroup == kCSSGroupColor; }
bool CQZ_CSSProperty::IsInBoxGroup() const { return mpRow && mpRow->mGroup == kCSSGroupBox; }
bool CQZ_CSSProperty::IsInTableGroup() const { return mpRow && mpRow->mGroup == kCSSGroupTable; }
bool CQZ_CSSProperty::IsInTextGroup() const { return mpRow && mpRow->mGroup == kCSSGroupText; }
bool CQZ_CSSProperty::IsInLayoutGroup() const { return mpRow && mpRow->mGroup == kCSSGroupLayout; }
void CQZ_CSSProperty::ApplyToLayout(CQZ_CSSComputedLayout&) {}
void CQZ_CSSProperty::ApplyToTable(CQZ_CSSComputedTable&) {}
void CQZ_CSSProperty::ApplyToColor(CQZ_CSSComputedColor&) {}
void CQZ_CSSProperty::ApplyToBox(CQZ_CSSComputedBox&) {}
void CQZ_CSSProperty::ApplyToText(CQZ_CSSComputedText&) {}
void CQZ_CSSProperty::ApplyToTextLast(CQZ_CSSComputedText&) {}
void CQZ_CSSProperty::ApplyToTable2(CQZ_CSSComputedTable&) {}
void CQZ_CSSProperty::ApplyToColor2(CQZ_CSSComputedColor&) {}
void CQZ_CSSProperty::ApplyToBox2(CQZ_CSSComputedBox&) {}
void CQZ_CSSProperty::ApplyToText2(CQZ_CSSComputedText&) {}
void CQZ_CSSProperty::ExportInventedCSS(CQZ_ExportContext&, bool) {}
void CQZ_CSSProperty::ExportICFBegin(CQZ_ICFWriter&) {}
void CQZ_CSSProperty::ExportICFEnd(CQZ_ICFWriter&) {}
int32_t CQZ_CSSProperty::GetICFPass() const { return mpRow && mpRow->Has(kCSSTraitICFPassTwo) ? 2 : 1; }
bool CQZ_CSSProperty::ExportValue(CQZ_CSSValue&, CQZ_ExportContext&, bool) { return false; }
void CQZ_CSSProperty::Export(int32_t, CQZ_ExportContext&) {}
void CQZ_CSSProperty::SetHTMLAttributes(int32_t, CQZ_HTMLTag&) {}
void CQZ_CSSProperty::FlushCaches(CQZ_FlushContext&) {}
void CQZ_CSSProperty::CollectResources(CQZ_SaveContext&) {}
int32_t CQZ_CSSProperty::ResolveURLs(CQZ_SaveContext&) { return 0; }
void CQZ_CSSProperty::ReservedHook(void*) {}

// The pointer stays owned by the declaration and is good only until its values are deleted or
// replaced.
CQZ_CSSValue* CQZ_CSSProperty::GetValueAt(int32_t i) const
{
    return moValueArray.GetAt(i);
}

void CQZ_CSSProperty::DeleteValues()
{
    moValueArray.DeleteAll();
    mFlags |= kValuesChanged;
}

void CQZ_CSSProperty::SetFlag(Flag flag, bool on)
{
    // Only the given bit changes: clearing kImportant in flags 5 leaves 4. The changed mark is not
    // raised, so switching importance does not cause a cache rebuild.
    mFlags = on ? static_cast<uint8_t>(mFlags | flag) : static_cast<uint8_t>(mFlags & ~flag);
}

bool CQZ_CSSProperty::IsSameProperty(const CQZ_CSSProperty& other) const
{
    if (GetID() != other.GetID())
        return false;
    return GetID() != QZ_CSS_PROPERTY_UNKNOWN || CQZ_String(GetName()).EqualNoCase(other.GetName());
}

bool CQZ_CSSProperty::Equals(const CQZ_CSSProperty& other) const
{
    // The counts must match before the loop, which uses this object's count to index the other.
    // Origin and the remaining marks play no part in equality.
    if (!IsSameProperty(other) || IsImportant() != other.IsImportant() || GetValueCount() != other.GetValueCount())
        return false;
    // Values are compared by position, so the same values in another order are not equal.
    for (int32_t i = 0; i < GetValueCount(); ++i)
        if (!GetValueAt(i)->Equals(*other.GetValueAt(i)))
            return false;
    return true;
}
