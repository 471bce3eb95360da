// CQZ_CSSStyleSheet: a style sheet's rules, imports and definitions, its cascade and its export.
//
// A sheet's cascade is rebuilt, and styles are computed from it, under the sheet's own lock: cached sheets are
// shared by documents on several threads, and the per-path style cache is a map that two threads must not fill at
// once. The sheet being rebuilt counts as linked from the start, so an import cycle never links a sheet to itself.
//
// A sorted list points at the flat rules of linked sheets, and those at their rules' declarations. Every Invalidate
// counts up the sheet's change count; a sheet notes the count of each linked sheet as it gathers its flat rules and,
// under its own lock before using the list, drops the list and its computed styles when one moved. An edit changes a
// sheet's lists under that sheet's lock alone, never the locks of the sheets that link it, and no lock order
// changes. Moving rules between sheets empties the source under its lock and fills the target under its own, one at
// a time. A query of a linking sheet still reads a linked sheet's rules under its own lock only, so an edit of a
// linked sheet on another thread can fall between the query's check of the counts and its reads; holding the linked
// sheets' locks as well would deadlock two queries of an import cycle, so that waits for a lock that can be tried.
//
// The cache, the live-sheet list and the default sheet are made on first use from any thread and never destroyed, so
// that no sheet outlives the list it must leave.
//
// The default sheet is built in code (QZ_CSSStyleSheet_C_Default.cpp, one table of its 110 rules; the three prefix
// rules only with "UseDefaultPrefixRules") with the built-in definitions (QZ_CSSDefinitionSet_C_BuiltIn.cpp). It
// rebuilds its own cascade directly, never through GetDefault, which is still making it at that moment.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "QZ_CSSComputedStyle.h"
#include "QZ_CSSStyleCaches.h"
#include "QZ_CSSDefinitionSet.h"
#include "QZ_CSSImport.h"
#include "QZ_CSSRule.h"
#include "QZ_Resource.h"
#include "QZ_StringList.h"

class CQZ_CSSElementStyle;
class CQZ_CSSPropertyLocation;
class CQZ_DocumentContext;
class CQZ_FileInfo;
class CQZ_FlushContext;
class CQZ_HTMLTag;
class CQZ_SaveContext;
class CQZ_Stream;
class CQZ_UniqueIDArray;

// A sheet gathers into its cascade the default sheet, the sheets it imports (recursively) and
// those it inherits, and answers an element's declarations per selector path. Sheets from the
// cache are shared between threads: the cascade is rebuilt, styles are computed and the lists
// are edited under the sheet's own lock.
extern const wchar_t* const kDefaultStyleSheetURL;
extern const wchar_t* const kUseDefaultPrefixRulesSetting;

class CQZ_CSSStyleSheet : public CQZ_Resource
{
public:
    static constexpr int32_t kResourceKind = 2;
    static constexpr int32_t kPositionFirst = -2;
    static constexpr int32_t kPositionLast = -3;

    CQZ_CSSStyleSheet();
    ~CQZ_CSSStyleSheet() override;
    CQZ_CSSStyleSheet(const CQZ_CSSStyleSheet&) = delete;
    CQZ_CSSStyleSheet& operator=(const CQZ_CSSStyleSheet& other);

    int32_t GetResourceKind() const override { return kResourceKind; }
    // The built-in default sheet, built once on first use.
    static CQZ_CSSStyleSheet* GetDefault();
    // Fills a new, empty sheet with the built-in rules and definitions; reads the setting
    // "UseDefaultPrefixRules".
    void BuildDefault();
    static bool IsDefault(const CQZ_CSSStyleSheet* sheet);

    // Rules, addressed by handle; a position is a handle, kPositionFirst or kPositionLast.
    void AddRule(CQZ_CSSRule* rule);
    // Takes every rule of the array, in its order, as AddRule would one by one, under one lock
    // and with one Invalidate; the array is left empty.
    void AddRules(CQZ_CSSRuleArray& rules);
    bool InsertRule(CQZ_CSSRule* rule, int32_t position);
    int32_t GetRuleCount() const { return mRules.GetSize(); }
    CQZ_CSSRule* GetRuleAt(int32_t index) const { return mRules.GetRule(index); }
    CQZ_CSSRule* FindRuleByHandle(int32_t handle) const;
    void DeleteRule(int32_t handle);
    CQZ_CSSRule* RemoveRule(int32_t handle);
    int32_t GetNextRulePosition(int32_t handle) const;
    void ReorderRules(const CQZ_UniqueIDArray& handles);
    void ExportRulesByHandle(const CQZ_UniqueIDArray& handles, CQZ_Stream& stream, CQZ_DocumentContext& context);
    CQZ_CSSRule* FindRule(const CQZ_CSSRule& rule) const;
    CQZ_CSSRule* FindRuleByName(const wchar_t* name) const;
    CQZ_CSSRule* FindStyle(const wchar_t* element, const wchar_t* className);
    // The last rule equal to the given one takes in the earlier equal ones, which are dropped: their declarations
    // it does not override go ahead of its own.
    void RemoveDuplicateRules(const CQZ_CSSRule& rule);
    // Moves a copy of the body element's own declarations into this sheet's one "body" rule.
    void MergeBodyRule(const CQZ_CSSElementStyle& bodyStyle);
    void TakeAll(CQZ_CSSStyleSheet& other);
    void MergeFrom(CQZ_CSSStyleSheet& other);
    bool IsEmpty() const;

    // Imports, addressed like the rules.
    void AddImport(CQZ_CSSImport* import);
    bool InsertImport(CQZ_CSSImport* import, int32_t position);
    int32_t GetImportCount() const { return mImports.GetSize(); }
    CQZ_CSSImport* GetImportAt(int32_t index) const { return mImports.GetImport(index); }
    CQZ_CSSImport* FindImportByHandle(int32_t handle) const;
    int32_t GetNextImportPosition(int32_t handle) const;
    void DeleteImport(int32_t handle);
    CQZ_CSSImport* RemoveImport(int32_t handle);
    void ReorderImports(const CQZ_UniqueIDArray& handles);
    CQZ_CSSImport* FindImport(const CQZ_CSSImport& import) const;
    void CollectStaleImportURLs(TQZ_ObjectArray<CQZ_URL>& urls);

    // Cascade and queries.
    void Invalidate();
    void UpdateCascade();
    bool ComputeElementStyle(CQZ_CSSComputedStyle& style, const CQZ_CSSSelector& path, bool inheritedOnly);
    bool ComputeInheritedStyle(CQZ_CSSComputedStyle& style, const CQZ_CSSSelector& path);
    bool ComputeStyle(CQZ_CSSComputedStyle& style, const CQZ_CSSSelector& path, bool inheritedOnly, bool heaviestFirst);
    void CollectMatchingRules(CQZ_CSSRuleArray& rules, const CQZ_CSSSelector& path);
    CQZ_CSSRule* FindFlatRule(const wchar_t* text);
    bool HasFirstLetterRules() const { return (mFlags & kFirstLetterRules) != 0; }
    bool HasFirstLineRules() const { return (mFlags & kFirstLineRules) != 0; }
    bool GetBasedOnChain(const CQZ_CSSRule& rule, CQZ_CSSRuleArray& chain) const;
    bool GetFlatBasedOnChain(const CQZ_CSSRule& rule, CQZ_CSSRuleArray& chain);
    bool IsBasedOn(const wchar_t* styleName, const wchar_t* ancestorName) const;
    void GetStyleProperties(const CQZ_CSSRule& rule, CQZ_CSSComputedStyle* own, CQZ_CSSComputedStyle* ancestors,
                            CQZ_CSSComputedStyle* all) const;
    void GetStylePropertiesByName(const wchar_t* name, CQZ_CSSComputedStyle* own, CQZ_CSSComputedStyle* ancestors,
                                  CQZ_CSSComputedStyle* all) const;
    const CQZ_StringList& GetClassNames();
    void GetAllClassNames(CQZ_StringList& names);
    void LocateProperty(CQZ_CSSPropertyLocation& location);
    CQZ_CSSDefinition* FindFrame(const wchar_t* name);
    CQZ_CSSDefinition* FindPage(const wchar_t* name);
    CQZ_CSSDefinition* FindTemplate(const wchar_t* name);
    const TQZ_ObjectArray<CQZ_CSSStyleSheet>& GetLinkedSheets() const { return mLinked; }
    const CQZ_CSSRuleArray& GetSortedRules() const { return mSorted; }
    CQZ_CSSDefinitionSet& GetDefinitions() { return mDefinitions; }
    const CQZ_CSSDefinitionSet& GetDefinitions() const { return mDefinitions; }

    CQZ_HTMLTag* GetStyleElement() const { return mStyleElement; }
    void SetStyleElement(CQZ_HTMLTag* tag);
    const wchar_t* GetTitle() const;
    void SetInheritedSheets(const TQZ_ObjectArray<CQZ_CSSStyleSheet>& sheets);
    void DropSheet(CQZ_CSSStyleSheet* sheet);
    void Lock(CQZ_VThreadLockGuard& guard);
    CQZ_FileInfo& GetFileInfo() { return *mFileInfo; }

    void Export(CQZ_ExportContext& context) override;
    void ExportStyleElement(CQZ_ExportContext& context);

    void FlushURLCaches(CQZ_FlushContext& context);
    void FlushInheritedURLCaches(CQZ_FlushContext& context);
    void CollectResources(CQZ_SaveContext& save);
    void ResolveURLs(CQZ_SaveContext& save);

private:
    static constexpr uint32_t kFlatRulesStale = 0x1;
    static constexpr uint32_t kCascadeStale = 0x2;
    static constexpr uint32_t kFirstLetterRules = 0x4;
    static constexpr uint32_t kFirstLineRules = 0x8;

    using Positions = std::vector<int32_t>;
    // Positions in mSorted, ascending, of the rules whose subject could match an element: a
    // subject with an element name needs that name, one without needs the element's class.
    // The heaviest position per selector text is indexed on the first search by text.
    struct SortedRuleIndex
    {
        std::unordered_map<std::wstring, Positions> mByElement;
        std::unordered_map<std::wstring, Positions> mByClass; // subjects without an element name
        Positions mWithoutElement;                            // all of those, for the class "*"
        std::unordered_map<std::wstring, int32_t> mByText;
        bool mTextsIndexed = false;
    };

    // A linked sheet and its change count when its flat rules entered the sorted list.
    using SeenChange = std::pair<const CQZ_CSSStyleSheet*, uint32_t>;

    static CQZ_CSSStyleSheet* SheetAt(const TQZ_ObjectArray<CQZ_CSSStyleSheet>& sheets, int32_t index);
    void FlattenIfStale();
    void FlattenRules();
    void LockCascade(CQZ_VThreadLockGuard& guard);
    bool LinkedSheetChanged() const;
    void ForgetChangedLinks();
    void ForgetSortedRules();
    void RebuildCascade(CQZ_CSSStyleSheet* defaultSheet);
    void GatherImports(CQZ_CSSStyleSheet& sheet);
    bool IsLinked(const CQZ_CSSStyleSheet* sheet) const;
    void AppendFlatRules(CQZ_CSSStyleSheet& sheet);
    void SetLinkIndex(int32_t index);
    static void SortByWeight(CQZ_CSSRuleArray& rules);
    void UpdatePseudoClassFlags();
    void IndexSortedRules();
    void GetCandidates(const CQZ_CSSSelector& path, Positions& candidates) const;
    void IndexSelectorTexts();
    void ExportBody(CQZ_ExportContext& context);
    void MoveListsTo(CQZ_CSSRuleArray& rules, CQZ_CSSImportArray& imports, CQZ_CSSDefinitionSet& definitions);
    void DeleteReplacedBy(CQZ_CSSStyleSheet& other);
    bool IsLinkedOrInherited(const CQZ_CSSStyleSheet* sheet) const;
    void GiveEntryToTarget(CQZ_CSSComputedStyle& entry, CQZ_CSSComputedStyle& style, bool inheritedOnly,
                           bool heaviestFirst) const;
    void GatherMatching(CQZ_CSSComputedStyle& entry, const CQZ_CSSSelector& path, bool heaviestFirst);
    void CollectImportResources(CQZ_SaveContext& save);
    bool LocateInOwnRules(CQZ_CSSPropertyLocation& location);
    void AddStaleImportURLs(TQZ_ObjectArray<CQZ_URL>& urls);
    template <typename FindByName>
    bool WalkBasedOnChain(const CQZ_CSSRule& rule, CQZ_CSSRuleArray& chain, FindByName find) const;

    CQZ_HTMLTag* mStyleElement;
    CQZ_CSSRuleArray mRules;
    CQZ_CSSImportArray mImports;
    CQZ_CSSRuleArray mFlatRules;
    CQZ_CSSRuleArray mSorted;     // not owning: flat rules of this and the linked sheets
    SortedRuleIndex mIndex;       // over mSorted, rebuilt with it
    std::vector<SeenChange> mSeenChanges; // the linked sheets whose flat rules are in mSorted
    std::atomic<uint32_t> mChangeCount;   // counts Invalidate, read by the sheets that link this
    TQZ_ObjectArray<CQZ_URL> mImportURLs;
    TQZ_ObjectArray<CQZ_CSSStyleSheet> mLinked;    // not owning
    TQZ_ObjectArray<CQZ_CSSStyleSheet> mInherited; // not owning
    CQZ_StringList mClassNames;
    bool mClassNamesStale;
    CQZ_CSSComputedStyleCache mStyleCache;
    CQZ_FileInfo* mFileInfo; // owned
    CQZ_CSSDefinitionSet mDefinitions;
};
