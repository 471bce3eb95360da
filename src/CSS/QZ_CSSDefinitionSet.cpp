// The definition set: editing by handle, the effective name maps, visitors and export.
#include "QZ_CSSDefinitionSet.h"

#include "QZ_CSSHandleList.h"
#include "QZ_CSSStyleSheet.h"
#include "QZ_ExportContext.h"
#include "QZ_SaveContext.h"
#include "QZ_StringList.h"

namespace {

using CHandles = TQZ_CSSHandleList<CQZ_CSSDefinition>;

// Merges replace by kind in this order; export writes the kinds in the other.
const int32_t kMergeOrder[] = {CQZ_CSSDefinition::kKindFrame, CQZ_CSSDefinition::kKindPage,
                               CQZ_CSSDefinition::kKindTemplate};
const int32_t kExportOrder[] = {CQZ_CSSDefinition::kKindPage, CQZ_CSSDefinition::kKindFrame,
                                CQZ_CSSDefinition::kKindTemplate};

} // namespace

// The maps start out stale, so the first lookup builds them.
CQZ_CSSDefinitionSet::CQZ_CSSDefinitionSet() : moOwner(nullptr), mMapsStale(true) {}

// The maps and mapped lists hold bare pointers to definitions owned by mOwn or by the sets of
// linked sheets. They are emptied before the member destructors delete the set's own definitions.
CQZ_CSSDefinitionSet::~CQZ_CSSDefinitionSet()
{
    for (CKindList& kind : mKinds) {
        kind.mMap.RemoveAll();
        kind.mMapped.RemoveAll();
    }
}

// Replaces the contents with clones, kind by kind in list order. The clones have new handles, so a
// handle taken from other finds nothing here. Assigning a set to itself has to return early, since
// RemoveAll would delete the definitions about to be cloned.
CQZ_CSSDefinitionSet& CQZ_CSSDefinitionSet::operator=(const CQZ_CSSDefinitionSet& other)
{
    if (this == &other)
        return *this;
    // The copy isn't tied to the sheet of either side; until SetOwner is called, lookups see only
    // its own definitions.
    moOwner = nullptr;
    for (int32_t kind : kExportOrder) {
        ListOf(kind).RemoveAll();
        for (int32_t i = 0; i < other.GetCount(kind); ++i)
            ListOf(kind).Add(other.GetAt(kind, i)->Clone());
    }
    MarkDirty();
    return *this;
}

bool CQZ_CSSDefinitionSet::IsEmpty() const
{
    for (const CKindList& kind : mKinds)
        if (kind.mOwn.GetSize() > 0)
            return false;
    return true;
}

// Moves the definitions over without cloning, so their handles and addresses stay the same and
// other ends up empty. They go behind the ones already here, which makes them win in the name maps
// when a name occurs twice.
void CQZ_CSSDefinitionSet::TakeAll(CQZ_CSSDefinitionSet& other)
{
    if (this == &other)
        return;
    for (int32_t kind : kExportOrder) {
        ListOf(kind).Append(other.ListOf(kind));
        // Both lists hold the same pointers after Append. Ownership is switched off so that
        // RemoveAll drops the pointers without deleting what this set now owns, and on again for
        // definitions added to other later.
        other.ListOf(kind).SetOwnsElements(false);
        other.ListOf(kind).RemoveAll();
        other.ListOf(kind).SetOwnsElements(true);
    }
    other.MarkDirty();
    MarkDirty();
}

// Makes room first, then takes everything over. An incoming frame "Body" deletes an own frame
// "body", since FindOwn ignores case, but leaves a page of that name alone.
void CQZ_CSSDefinitionSet::MergeFrom(CQZ_CSSDefinitionSet& other)
{
    if (this == &other)
        return;
    for (int32_t kind : kMergeOrder) {
        for (int32_t i = 0; i < other.GetCount(kind); ++i) {
            if (CQZ_CSSDefinition* same = FindOwn(kind, other.GetAt(kind, i)->GetName()))
                Delete(kind, same->GetHandle());
        }
    }
    TakeAll(other);
}

void CQZ_CSSDefinitionSet::Add(CQZ_CSSDefinition* definition)
{
    ListOf(definition->GetKind()).Add(definition);
    MarkDirty();
}

bool CQZ_CSSDefinitionSet::Insert(CQZ_CSSDefinition* definition, int32_t position)
{
    bool taken = CHandles::Insert(ListOf(definition->GetKind()), definition, position);
    MarkDirty();
    return taken;
}

CQZ_CSSDefinition* CQZ_CSSDefinitionSet::GetAt(int32_t kind, int32_t index) const
{
    return ListOf(kind).GetAt(index);
}

CQZ_CSSDefinition* CQZ_CSSDefinitionSet::FindByHandle(int32_t kind, int32_t handle) const
{
    return CHandles::Find(ListOf(kind), handle);
}

CQZ_CSSDefinition* CQZ_CSSDefinitionSet::FindOwn(int32_t kind, const wchar_t* name) const
{
    if (!name)
        return nullptr;
    for (int32_t i = 0; i < GetCount(kind); ++i)
        if (GetAt(kind, i)->GetName().EqualNoCase(name))
            return GetAt(kind, i);
    return nullptr;
}

void CQZ_CSSDefinitionSet::Delete(int32_t kind, int32_t handle)
{
    // The maps may still hold the deleted pointer, so they have to be rebuilt before the next
    // lookup. An unknown handle changes nothing and leaves them as they are.
    if (CHandles::Delete(ListOf(kind), handle))
        MarkDirty();
}

CQZ_CSSDefinition* CQZ_CSSDefinitionSet::Remove(int32_t kind, int32_t handle)
{
    CQZ_CSSDefinition* definition = CHandles::Remove(ListOf(kind), handle);
    if (definition)
        MarkDirty();
    return definition;
}

int32_t CQZ_CSSDefinitionSet::GetPositionAfter(int32_t kind, int32_t position) const
{
    return CHandles::GetPositionAfter(ListOf(kind), position);
}

void CQZ_CSSDefinitionSet::Reorder(int32_t kind, const CQZ_UniqueIDArray& handles)
{
    CHandles::Reorder(ListOf(kind), handles);
}

CQZ_CSSDefinition* CQZ_CSSDefinitionSet::Find(int32_t kind, const wchar_t* name)
{
    if (!name)
        return nullptr;
    UpdateNameMaps();
    CQZ_CSSDefinition* value = nullptr;
    return KindListOf(kind).mMap.Lookup(name, value) ? value : nullptr;
}

void CQZ_CSSDefinitionSet::UpdateNameMaps()
{
    if (!mMapsStale)
        return;
    mMapsStale = false;
    for (CKindList& kind : mKinds) {
        kind.mMap.RemoveAll();
        kind.mMapped.RemoveAll();
    }
    if (moOwner) {
        const TQZ_ObjectArray<CQZ_CSSStyleSheet>& linked = moOwner->GetLinkedSheets();
        for (int32_t i = 0; i < linked.GetSize(); ++i) {
            CQZ_CSSStyleSheet* sheet = linked.GetAt(i);
            // The owner may be among its own linked sheets. It is skipped there because its
            // definitions have to be mapped last to win over the linked ones.
            if (sheet != moOwner)
                MapOwnDefinitionsOf(sheet->GetDefinitions());
        }
    }
    MapOwnDefinitionsOf(*this);
}

void CQZ_CSSDefinitionSet::MapOwnDefinitionsOf(const CQZ_CSSDefinitionSet& set)
{
    for (int32_t kind : kExportOrder)
        for (int32_t i = 0; i < set.GetCount(kind); ++i)
            MapDefinition(set.GetAt(kind, i));
}

void CQZ_CSSDefinitionSet::MapDefinition(CQZ_CSSDefinition* definition)
{
    CKindList& kind = KindListOf(definition->GetKind());
    CQZ_CSSDefinition*& slot = kind.mMap[definition->GetName()];
    if (slot) {
        // The definition that loses its name also leaves mMapped, so that lists and visits don't
        // see it. If a linked sheet maps A and B and this set has its own A, mMapped ends up as B,
        // then the own A.
        int32_t index = kind.mMapped.Find(slot);
        if (index >= 0)
            kind.mMapped.RemoveAt(index);
    }
    slot = definition;
    kind.mMapped.Add(definition);
}

void CQZ_CSSDefinitionSet::ListNames(int32_t kind, CQZ_StringList& names, const wchar_t* category, bool byCategory)
{
    // A category search without a category lists nothing. The byCategory flag tells this case from
    // the plain listing, which passes null too but wants every name.
    if (byCategory && !category)
        return;
    UpdateNameMaps();
    const TQZ_ObjectArray<CQZ_CSSDefinition>& mapped = KindListOf(kind).mMapped;
    for (int32_t i = 0; i < mapped.GetSize(); ++i) {
        CQZ_CSSDefinition* definition = mapped.GetAt(i);
        if (!byCategory || definition->HasCategory(category))
            names.Add(definition->GetName());
    }
}

void CQZ_CSSDefinitionSet::ListPageNames(CQZ_StringList& names)
{
    ListNames(CQZ_CSSDefinition::kKindPage, names, nullptr, false);
}

void CQZ_CSSDefinitionSet::ListTemplateNames(CQZ_StringList& names)
{
    ListNames(CQZ_CSSDefinition::kKindTemplate, names, nullptr, false);
}

void CQZ_CSSDefinitionSet::ListTemplateNamesOfCategory(CQZ_StringList& names, const wchar_t* category)
{
    ListNames(CQZ_CSSDefinition::kKindTemplate, names, category, true);
}

// The maps are made current first: a sheet parsed or linked since the last lookup has them stale.
template <typename Visit>
void CQZ_CSSDefinitionSet::ForEachMapped(Visit visit)
{
    UpdateNameMaps();
    for (int32_t kind : kMergeOrder) {
        KindListOf(kind).mMapped.ForEach([&visit](CQZ_CSSDefinition* definition) { visit(*definition); });
    }
}

template <typename Visit>
void CQZ_CSSDefinitionSet::ForEachOwn(Visit visit)
{
    for (int32_t kind : kMergeOrder)
        for (int32_t i = 0; i < GetCount(kind); ++i)
            visit(*GetAt(kind, i));
}

void CQZ_CSSDefinitionSet::FlushCaches(CQZ_FlushContext& context)
{
    ForEachMapped([&context](CQZ_CSSDefinition& definition) { definition.FlushCaches(context); });
}

// Forgetting walks the definitions in effect, the linked sheets' included; the other walks only this set's own.
void CQZ_CSSDefinitionSet::CollectResources(CQZ_SaveContext& save)
{
    auto collect = [&save](CQZ_CSSDefinition& definition) { definition.CollectResources(save); };
    // Each scope object ends with its block, so the first is gone before the second mode is asked
    // for. When both are wanted, an own definition that is in effect is visited twice.
    if (save.WantsLinks(CQZ_SaveContext::kVisitOwn)) {
        CQZ_SaveContext::CVisitScope own(save, CQZ_SaveContext::kVisitOwn);
        ForEachOwn(collect);
    }
    if (save.WantsLinks(CQZ_SaveContext::kVisitForgetting)) {
        CQZ_SaveContext::CVisitScope forgetting(save, CQZ_SaveContext::kVisitForgetting);
        ForEachMapped(collect);
    }
}

void CQZ_CSSDefinitionSet::ResolveURLs(CQZ_SaveContext& save)
{
    ForEachOwn([&save](CQZ_CSSDefinition& definition) { definition.ResolveURLs(save); });
}

void CQZ_CSSDefinitionSet::Export(CQZ_ExportContext& context)
{
    // Two line ends after a definition leave an empty line; a kind with definitions gets one more,
    // and an empty kind writes nothing.
    for (int32_t kind : kExportOrder) {
        for (int32_t i = 0; i < GetCount(kind); ++i) {
            GetAt(kind, i)->Export(context);
            context.NewLine();
            context.NewLine();
        }
        if (GetCount(kind) > 0)
            context.NewLine();
    }
}
