// CQZ_CSSDefinitionSet: a style sheet's @page, @frame and @template lists with their name maps.
#pragma once

#include <cstdint>

#include "QZ_CSSDefinition.h"
#include "QZ_Object.h"
#include "QZ_ObjectArray.h"
#include "QZ_StringMap.h"

class CQZ_CSSStyleSheet;
class CQZ_StringList;
class CQZ_UniqueIDArray;

// The name maps hold the effective definitions: those of the sheets linked to the owner, then
// the set's own, a later one of a name replacing an earlier one. Names are compared
// case-sensitively in the maps and ignoring case by FindOwn... and MergeFrom.
class CQZ_CSSDefinitionSet : public CQZ_Exportable
{
public:
    // The kinds are numbered from 1 to this count, and mKinds has one entry for each. A new kind
    // needs a higher count here and a place in both order tables of the .cpp, or merging, mapping
    // and export would pass it over.
    static constexpr int32_t kKindCount = 3;

    CQZ_CSSDefinitionSet();
    ~CQZ_CSSDefinitionSet() override;
    CQZ_CSSDefinitionSet(const CQZ_CSSDefinitionSet&) = delete;
    CQZ_CSSDefinitionSet& operator=(const CQZ_CSSDefinitionSet& other);

    void SetOwner(CQZ_CSSStyleSheet* owner) { moOwner = owner; }
    CQZ_CSSStyleSheet* GetOwner() const { return moOwner; }
    bool IsEmpty() const;
    // Only sets a flag; the maps are rebuilt by the next call that needs them. Code that renames a
    // definition already in the set has to call this, because SetName knows nothing of the set.
    void MarkDirty() { mMapsStale = true; }
    void TakeAll(CQZ_CSSDefinitionSet& other);
    void MergeFrom(CQZ_CSSDefinitionSet& other);
    // The five pages, fourteen frames and eleven templates every document has without writing them.
    void AddBuiltInDefinitions();

    // By kind: one list each for pages, frames and templates.
    void Add(CQZ_CSSDefinition* definition);
    // The position counts within the list of the definition's kind. The result tells whether the
    // list took the definition.
    bool Insert(CQZ_CSSDefinition* definition, int32_t position);
    int32_t GetCount(int32_t kind) const { return ListOf(kind).GetSize(); }
    CQZ_CSSDefinition* GetAt(int32_t kind, int32_t index) const;
    CQZ_CSSDefinition* FindByHandle(int32_t kind, int32_t handle) const;
    CQZ_CSSDefinition* FindOwn(int32_t kind, const wchar_t* name) const;
    void Delete(int32_t kind, int32_t handle);
    // Gives the definition to the caller undeleted, where Delete destroys it; null if no
    // definition of the kind has this handle.
    CQZ_CSSDefinition* Remove(int32_t kind, int32_t handle);
    int32_t GetPositionAfter(int32_t kind, int32_t position) const;
    void Reorder(int32_t kind, const CQZ_UniqueIDArray& handles);
    // Not const, since stale maps are rebuilt on the way. The result may belong to a linked
    // sheet's set, so the caller must not delete it, and FindByHandle on this set may not know its
    // handle.
    CQZ_CSSDefinition* Find(int32_t kind, const wchar_t* name);

    // The list is chosen by the definition's own GetKind, not by the method's name: a page passed
    // to AddFrame lands among the pages. The same holds for InsertFrame, InsertPage and
    // InsertTemplate.
    void AddFrame(CQZ_CSSDefinition* definition) { Add(definition); }
    void AddPage(CQZ_CSSDefinition* definition) { Add(definition); }
    void AddTemplate(CQZ_CSSDefinition* definition) { Add(definition); }
    bool InsertFrame(CQZ_CSSDefinition* definition, int32_t position) { return Insert(definition, position); }
    bool InsertPage(CQZ_CSSDefinition* definition, int32_t position) { return Insert(definition, position); }
    bool InsertTemplate(CQZ_CSSDefinition* definition, int32_t position) { return Insert(definition, position); }
    CQZ_CSSDefinition* GetFrameAt(int32_t index) const { return GetAt(CQZ_CSSDefinition::kKindFrame, index); }
    CQZ_CSSDefinition* GetPageAt(int32_t index) const { return GetAt(CQZ_CSSDefinition::kKindPage, index); }
    CQZ_CSSDefinition* GetTemplateAt(int32_t index) const { return GetAt(CQZ_CSSDefinition::kKindTemplate, index); }
    // Handles are looked up within one kind, so the handle of a page gives nothing here even if
    // the page is in the set.
    CQZ_CSSDefinition* FindFrameByHandle(int32_t handle) const { return FindByHandle(CQZ_CSSDefinition::kKindFrame, handle); }
    CQZ_CSSDefinition* FindPageByHandle(int32_t handle) const { return FindByHandle(CQZ_CSSDefinition::kKindPage, handle); }
    CQZ_CSSDefinition* FindTemplateByHandle(int32_t handle) const { return FindByHandle(CQZ_CSSDefinition::kKindTemplate, handle); }
    CQZ_CSSDefinition* FindOwnFrame(const wchar_t* name) const { return FindOwn(CQZ_CSSDefinition::kKindFrame, name); }
    CQZ_CSSDefinition* FindOwnPage(const wchar_t* name) const { return FindOwn(CQZ_CSSDefinition::kKindPage, name); }
    CQZ_CSSDefinition* FindOwnTemplate(const wchar_t* name) const { return FindOwn(CQZ_CSSDefinition::kKindTemplate, name); }
    void DeleteFrame(int32_t handle) { Delete(CQZ_CSSDefinition::kKindFrame, handle); }
    void DeletePage(int32_t handle) { Delete(CQZ_CSSDefinition::kKindPage, handle); }
    void DeleteTemplate(int32_t handle) { Delete(CQZ_CSSDefinition::kKindTemplate, handle); }
    CQZ_CSSDefinition* RemoveFrame(int32_t handle) { return Remove(CQZ_CSSDefinition::kKindFrame, handle); }
    CQZ_CSSDefinition* RemovePage(int32_t handle) { return Remove(CQZ_CSSDefinition::kKindPage, handle); }
    CQZ_CSSDefinition* RemoveTemplate(int32_t handle) { return Remove(CQZ_CSSDefinition::kKindTemplate, handle); }
    int32_t GetPositionAfterFrame(int32_t position) const { return GetPositionAfter(CQZ_CSSDefinition::kKindFrame, position); }
    int32_t GetPositionAfterPage(int32_t position) const { return GetPositionAfter(CQZ_CSSDefinition::kKindPage, position); }
    int32_t GetPositionAfterTemplate(int32_t position) const
    {
        return GetPositionAfter(CQZ_CSSDefinition::kKindTemplate, position);
    }
    void ReorderFrames(const CQZ_UniqueIDArray& handles) { Reorder(CQZ_CSSDefinition::kKindFrame, handles); }
    void ReorderPages(const CQZ_UniqueIDArray& handles) { Reorder(CQZ_CSSDefinition::kKindPage, handles); }
    void ReorderTemplates(const CQZ_UniqueIDArray& handles) { Reorder(CQZ_CSSDefinition::kKindTemplate, handles); }
    CQZ_CSSDefinition* FindFrame(const wchar_t* name) { return Find(CQZ_CSSDefinition::kKindFrame, name); }
    CQZ_CSSDefinition* FindPage(const wchar_t* name) { return Find(CQZ_CSSDefinition::kKindPage, name); }
    CQZ_CSSDefinition* FindTemplate(const wchar_t* name) { return Find(CQZ_CSSDefinition::kKindTemplate, name); }

    void UpdateNameMaps();
    void ListPageNames(CQZ_StringList& names);
    void ListTemplateNames(CQZ_StringList& names);
    void ListTemplateNamesOfCategory(CQZ_StringList& names, const wchar_t* category);

    void FlushCaches(CQZ_FlushContext& context);
    void CollectResources(CQZ_SaveContext& save);
    void ResolveURLs(CQZ_SaveContext& save);
    void Export(CQZ_ExportContext& context) override;

private:
    // One kind's own definitions and its name map, with the mapped ones in mapping order.
    struct CKindList
    {
        // mOwn deletes its elements and mMapped doesn't: a mapped definition is also in an mOwn
        // list, here or in a linked sheet's set, and must be deleted once.
        CKindList() : mOwn(true), mMap(10), mMapped(false) {}

        TQZ_ObjectArray<CQZ_CSSDefinition> mOwn;
        TQZ_StringMap<CQZ_CSSDefinition*> mMap;
        // Holds the same definitions as mMap, but in a fixed order for listing and visiting;
        // MapDefinition keeps the two in step.
        TQZ_ObjectArray<CQZ_CSSDefinition> mMapped;
    };

    // Kinds start at 1, so a page (1) is entry 0, a frame (2) entry 1 and a template (3) entry 2.
    // There is no check: kKindNone would give index -1, so callers have to pass one of the three
    // real kinds.
    CKindList& KindListOf(int32_t kind) { return mKinds[kind - 1]; }
    const CKindList& KindListOf(int32_t kind) const { return mKinds[kind - 1]; }
    TQZ_ObjectArray<CQZ_CSSDefinition>& ListOf(int32_t kind) { return KindListOf(kind).mOwn; }
    const TQZ_ObjectArray<CQZ_CSSDefinition>& ListOf(int32_t kind) const { return KindListOf(kind).mOwn; }
    void MapDefinition(CQZ_CSSDefinition* definition);
    void MapOwnDefinitionsOf(const CQZ_CSSDefinitionSet& set);
    void ListNames(int32_t kind, CQZ_StringList& names, const wchar_t* category, bool byCategory);
    // The visit templates are defined in the .cpp, so they can be called only from there.
    template <typename Visit>
    void ForEachMapped(Visit visit);
    template <typename Visit>
    void ForEachOwn(Visit visit);

    // Not owned. Null for a set that belongs to no sheet; UpdateNameMaps then maps the own
    // definitions alone.
    CQZ_CSSStyleSheet* moOwner;
    CKindList mKinds[kKindCount];
    // Set by the calls that add or take away definitions, cleared by UpdateNameMaps.
    bool mMapsStale;
};
