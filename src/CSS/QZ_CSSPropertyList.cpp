// The property list: finding, removing, comparing, moving and writing declarations.
#include "QZ_CSSPropertyList.h"

#include "QZ_CSSPositionProperties.h"
#include "QZ_CSSProperty.h"
#include "QZ_CSSValue.h"
#include "QZ_ExportContext.h"
#include "QZ_String.h"

namespace {

// One reader serves all lists. While it is null, a "font" declaration gives no answer for
// "font-family".
QZ_CSSFamilyValuesReader gFamilyValuesReader = nullptr;

// A declaration without values counts as absent, so the search in GetValuesByID goes on to an
// earlier one.
bool HasValues(const CQZ_CSSProperty& property, int32_t id)
{
    return property.GetID() == id && property.GetValueCount() > 0;
}

} // namespace

void QZ_SetCSSFamilyValuesReader(QZ_CSSFamilyValuesReader reader)
{
    gFamilyValuesReader = reader;
}

CQZ_CSSPropertyList::CQZ_CSSPropertyList(bool owns) : TQZ_ObjectArray(owns) {}

size_t CQZ_CSSPropertyList::HashAddresses(size_t seed) const
{
    size_t hash = seed;
    // The hash depends on order: with seed 0, addresses 16 and 32 give 16000016, but 32 and 16
    // give 32000112. An empty list returns the seed, and overflow simply wraps.
    for (int32_t i = 0; i < GetSize(); ++i)
        hash = hash * 1000003u ^ reinterpret_cast<uintptr_t>(GetProperty(i));
    return hash;
}

// A copy always owns clones, whatever the source does.
CQZ_CSSPropertyList::CQZ_CSSPropertyList(const CQZ_CSSPropertyList& other) : TQZ_ObjectArray(true)
{
    // Cloning lets this list delete its entries without touching those of the source.
    AppendClones(other);
}

CQZ_CSSPropertyList& CQZ_CSSPropertyList::operator=(const CQZ_CSSPropertyList& other)
{
    TQZ_ObjectArray::operator=(other);
    return *this;
}

CQZ_CSSProperty* CQZ_CSSPropertyList::GetProperty(int32_t i) const
{
    return GetAt(i);
}

// Nothing is checked against the entries already held; callers that want precedence applied run
// RemoveOverriddenBy first. An owning list takes over the object.
void CQZ_CSSPropertyList::AddProperty(CQZ_CSSProperty* property)
{
    Add(property);
}

void CQZ_CSSPropertyList::RemoveAndDelete(int32_t index)
{
    // The pointer is fetched before the slot goes, since RemoveAt only takes the entry out and the
    // object is still needed for the delete.
    CQZ_CSSProperty* property = GetProperty(index);
    RemoveAt(index);
    if (OwnsElements())
        delete property;
}

template <typename Test>
void CQZ_CSSPropertyList::RemoveWhere(Test test)
{
    // Running backwards keeps the indexes still to be visited valid when an entry is removed.
    for (int32_t i = GetSize() - 1; i >= 0; --i)
        if (test(*GetProperty(i)))
            RemoveAndDelete(i);
}

// The source must be another list, because its size is read again on each turn and would grow with
// every clone added. Overridden entries are kept, unlike in ReplaceWithClones.
void CQZ_CSSPropertyList::AppendClones(const CQZ_CSSPropertyList& source)
{
    for (int32_t i = 0; i < source.GetSize(); ++i)
        AddProperty(source.GetProperty(i)->Clone());
}

CQZ_CSSProperty* CQZ_CSSPropertyList::FindByID(int32_t id) const
{
    for (int32_t i = GetSize() - 1; i >= 0; --i)
        if (GetProperty(i)->GetID() == id)
            return GetProperty(i);
    return nullptr;
}

// Every merge of the cascade searches the style's list once for each declaration it brings: the id
// sought is read once, and only a declaration of that id is asked the rest.
CQZ_CSSProperty* CQZ_CSSPropertyList::FindSameProperty(const CQZ_CSSProperty& property) const
{
    const int32_t id = property.GetID();
    for (int32_t i = GetSize() - 1; i >= 0; --i) {
        CQZ_CSSProperty* candidate = GetProperty(i);
        if (candidate->GetID() == id && candidate->IsSameProperty(property))
            return candidate;
    }
    return nullptr;
}

CQZ_CSSProperty* CQZ_CSSPropertyList::FindByName(const wchar_t* name) const
{
    if (!name)
        return nullptr;
    CQZ_String wanted(name);
    // This search runs forwards, unlike those by id: with the same property at 0 and 3, it returns
    // entry 0 where FindByID returns entry 3.
    for (int32_t i = 0; i < GetSize(); ++i)
        if (wanted.EqualNoCase(GetProperty(i)->GetName()))
            return GetProperty(i);
    return nullptr;
}

// A "font" shorthand answers for "font-family" with its family values.
bool CQZ_CSSPropertyList::GetValuesByID(int32_t id, TQZ_ObjectArray<CQZ_CSSValue>& out) const
{
    // The values still belong to their declarations, so out must not delete them or be used after
    // those declarations are gone. It is made non-owning even when nothing is found, and it is not
    // emptied first.
    out.SetOwnsElements(false);
    for (int32_t i = GetSize() - 1; i >= 0; --i) {
        CQZ_CSSProperty& property = *GetProperty(i);
        if (HasValues(property, id)) {
            out.Append(property.GetValues());
            return true;
        }
        // Both forms compete by position. With "font-family" at 1 and "font" at 4, the shorthand
        // is asked first; if its reader returns false, the search goes on down to entry 1.
        bool shorthand = id == QZ_CSS_PROPERTY_FONT_FAMILY && HasValues(property, QZ_CSS_PROPERTY_FONT);
        if (shorthand && gFamilyValuesReader && gFamilyValuesReader(property, out))
            return true;
    }
    return false;
}

void CQZ_CSSPropertyList::RemoveByName(const wchar_t* name)
{
    if (!name)
        return;
    CQZ_String wanted(name);
    RemoveWhere([&](const CQZ_CSSProperty& p) { return wanted.EqualNoCase(p.GetName()); });
}

void CQZ_CSSPropertyList::RemoveByID(int32_t id)
{
    RemoveWhere([id](const CQZ_CSSProperty& p) { return p.GetID() == id; });
}

bool CQZ_CSSPropertyList::FindValueText(CQZ_CSSValueQuery& query) const
{
    // The latest declaration that can answer the query ends the search, so an earlier one is asked
    // only when the later ones return false.
    for (int32_t i = GetSize() - 1; i >= 0; --i)
        if (GetProperty(i)->ExportValueByID(query))
            return true;
    return false;
}

void CQZ_CSSPropertyList::RemoveOverriddenBy(const CQZ_CSSProperty& property)
{
    RemoveWhere([&](const CQZ_CSSProperty& p) { return property.Overrides(p); });
}

// An entry held by both lists does not remove itself, because Overrides is false for the same
// object.
void CQZ_CSSPropertyList::RemoveOverridden(const CQZ_CSSPropertyList& other)
{
    for (int32_t i = 0; i < other.GetSize(); ++i)
        RemoveOverriddenBy(*other.GetProperty(i));
}

// Drops here what other already says; the scan stops at a declaration that p overrides.
void CQZ_CSSPropertyList::RemoveDuplicates(CQZ_CSSPropertyList& other)
{
    for (int32_t i = GetSize() - 1; i >= 0; --i) {
        CQZ_CSSProperty* p = GetProperty(i);
        for (int32_t j = other.GetSize() - 1; j >= 0; --j) {
            CQZ_CSSProperty* q = other.GetProperty(j);
            // The same object may sit in both lists, and it must not count as its own duplicate.
            if (q == p)
                continue;
            if (q->Equals(*p)) {
                // p is about to be deleted if this list owns it, so other has to forget its
                // pointer first or it would be left dangling. RemoveAt drops the slot without a
                // second delete.
                int32_t same = other.Find(p);
                if (same >= 0)
                    other.RemoveAt(same);
                RemoveAndDelete(i);
                break;
            }
            // A later, different value in other makes p meaningful again. If other holds red then
            // blue and p is red, the scan meets blue first and stops, so p stays; going on to the
            // earlier red would drop it and let blue win.
            if (p->Overrides(*q))
                break;
        }
    }
}

void CQZ_CSSPropertyList::RemoveCommon(CQZ_CSSPropertyList& other)
{
    for (int32_t i = GetSize() - 1; i >= 0; --i) {
        CQZ_CSSProperty* p = GetProperty(i);
        bool common = false;
        // Unlike RemoveDuplicates, this accepts an equal declaration at any position, whatever
        // follows it in other.
        for (int32_t j = other.GetSize() - 1; j >= 0 && !common; --j)
            common = other.GetProperty(j) != p && other.GetProperty(j)->Equals(*p);
        if (!common)
            continue;
        int32_t same = other.Find(p);
        if (same >= 0)
            other.RemoveAt(same);
        RemoveAndDelete(i);
    }
}

CQZ_CSSProperty* CQZ_CSSPropertyList::FindEqual(const CQZ_CSSProperty& property) const
{
    // There is no identity test here, so a declaration held in this list can be found as its own
    // match.
    for (int32_t i = GetSize() - 1; i >= 0; --i)
        if (property.Equals(*GetProperty(i)))
            return GetProperty(i);
    return nullptr;
}

void CQZ_CSSPropertyList::RemoveUnmatchedNone(CQZ_CSSPropertyList& other)
{
    for (int32_t i = GetSize() - 1; i >= 0; --i) {
        CQZ_CSSProperty* p = GetProperty(i);
        bool matched = false;
        // A match is a declaration in other that would take precedence over p, so an important p
        // is matched only by an important one.
        for (int32_t j = 0; j < other.GetSize() && !matched; ++j)
            matched = other.GetProperty(j) != p && other.GetProperty(j)->Overrides(*p);
        // A "none" is dropped only when other has nothing for it to hold its place against. The
        // base IsNoneValue returns false, so only classes that override it can lose entries here.
        if (matched || !p->IsNoneValue())
            continue;
        int32_t same = other.Find(p);
        if (same >= 0)
            other.RemoveAt(same);
        RemoveAndDelete(i);
    }
}

// Rule attributes stay behind in other, which forgets them without deleting them.
void CQZ_CSSPropertyList::MoveFrom(CQZ_CSSPropertyList& other)
{
    for (int32_t i = 0; i < other.GetSize(); ++i) {
        CQZ_CSSProperty* p = other.GetProperty(i);
        if (p->IsRuleAttribute())
            continue;
        // An important entry survives a plain p, and p is still appended after it, so both can be
        // in the list.
        RemoveOverriddenBy(*p);
        AddProperty(p);
    }
    // Until this point both lists hold the moved pointers; emptying other leaves this list as
    // their one holder.
    other.SetSize(0);
}

void CQZ_CSSPropertyList::RemoveNotKeptOnSplit()
{
    // The base answers true without a row, so only a declaration that is expressly marked or
    // overrides the answer is removed.
    RemoveWhere([](const CQZ_CSSProperty& p) { return !p.IsKeptOnSplit(); });
}

void CQZ_CSSPropertyList::RemoveNotApplicable()
{
    RemoveWhere([](const CQZ_CSSProperty& p) { return !p.IsApplicable(); });
}

bool CQZ_CSSPropertyList::GetNextClass(CQZ_String& name) const
{
    // The cast relies on this id being used only by the next-class property's own class.
    auto* nextClass = static_cast<CQZ_CSSProperty_S_NextClass*>(FindByID(QZ_CSS_PROPERTY_NEXT_CLASS));
    if (!nextClass)
        return false;
    // The cache is brought up to date before the class name is read from it. When no such
    // declaration exists, name is left untouched.
    nextClass->UpdateCache();
    name = nextClass->GetClassName();
    return true;
}

void CQZ_CSSPropertyList::Reverse()
{
    // Pointers are swapped from both ends inwards: with 5 entries, 0 and 4, then 1 and 3, while 2
    // stays. This also reverses which of two same-id entries the searches by id find.
    for (int32_t i = 0, j = GetSize() - 1; i < j; ++i, --j) {
        CQZ_CSSProperty* first = GetAt(i);
        SetAt(i, GetAt(j));
        SetAt(j, first);
    }
}

void CQZ_CSSPropertyList::ReplaceWithClones(const CQZ_CSSPropertyList& other)
{
    // The other list is left intact, and its rule attributes are copied too, whereas MoveFrom
    // skips them.
    for (int32_t i = 0; i < other.GetSize(); ++i) {
        const CQZ_CSSProperty& p = *other.GetProperty(i);
        RemoveOverriddenBy(p);
        AddProperty(p.Clone());
    }
}

bool CQZ_CSSPropertyList::Equals(const CQZ_CSSPropertyList& other) const
{
    if (GetSize() != other.GetSize())
        return false;
    // Order counts: the same declarations in a different sequence are unequal. Lists equal here
    // can still differ in HashAddresses, which looks at the objects and not their contents.
    for (int32_t i = 0; i < GetSize(); ++i)
        if (!GetProperty(i)->Equals(*other.GetProperty(i)))
            return false;
    return true;
}

bool CQZ_CSSPropertyList::HasLayoutProperty() const
{
    // A declaration without a row counts as affecting layout; an empty list gives false.
    for (int32_t i = 0; i < GetSize(); ++i)
        if (GetProperty(i)->AffectsLayout())
            return true;
    return false;
}

void CQZ_CSSPropertyList::SetOrigin(int32_t origin)
{
    // The number is cast unchecked, so callers must pass a value of QZ_CSSPropertyOrigin. Any
    // origin already set is overwritten.
    for (int32_t i = 0; i < GetSize(); ++i)
        GetProperty(i)->SetOrigin(static_cast<QZ_CSSPropertyOrigin>(origin));
}

void CQZ_CSSPropertyList::ExportDeclarations(CQZ_ExportContext& context, bool single) const
{
    context.SetFlag(CQZ_ExportContext::kLineStarted, true);
    // One NewLine comes before the first declaration and one between each pair, so 3 declarations
    // make 3 calls and none follows the last. An empty list makes no call but still leaves
    // kLineStarted set.
    if (GetSize() > 0)
        context.NewLine();
    for (int32_t i = 0; i < GetSize(); ++i) {
        if (i > 0)
            context.NewLine();
        GetProperty(i)->ExportDeclaration(context, single);
    }
    context.SetFlag(CQZ_ExportContext::kLineStarted, true);
}
