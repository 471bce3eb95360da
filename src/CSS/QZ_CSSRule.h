// CQZ_CSSRule and CQZ_CSSRuleArray: style rules, selectors bound to declarations, and lists of them.
#pragma once

#include <cstdint>

#include "QZ_CSSPropertyID.h"
#include "QZ_CSSPropertyList.h"
#include "QZ_CSSSelector.h"
#include "QZ_Object.h"
#include "QZ_ObjectArray.h"
#include "QZ_SmallBlockPool.h"

class CQZ_CSSStyleSheet;
class CQZ_DocumentContext;
class CQZ_FlushContext;
class CQZ_SaveContext;
class CQZ_Stream;

// The cascade's flat rules are rules too: one selector each, borrowing it and the declarations
// from the rule they come from, with the three position numbers that weigh them. The cascades of
// other sheets read a flat rule on their threads: nothing they call on it writes to the rule it
// borrows from (its selector's text is written afresh, WriteSelectorText).
class CQZ_CSSRule : public CQZ_Exportable, public CQZ_PoolAllocated
{
public:
    CQZ_CSSRule();
    CQZ_CSSRule(const CQZ_CSSRule& other); // a copy gets a handle of its own
    CQZ_CSSRule& operator=(const CQZ_CSSRule&) = delete;
    ~CQZ_CSSRule() override;
    static CQZ_CSSRule* ConstructFromSimpleSelector(const CQZ_CSSSimpleSelector& simple, const CQZ_CSSPropertyList& list);
    static CQZ_CSSRule* ConstructFromSelector(const CQZ_CSSSelector& selector);
    // A flat rule of the cascade: one of the rule's selectors over its declarations, both borrowed.
    static CQZ_CSSRule* ConstructFlat(const CQZ_CSSRule& rule, CQZ_CSSSelector* selector, int32_t documentOrder);

    int32_t GetHandle() const { return mHandle; }
    int32_t GetDocumentOrder() const { return mDocumentOrder; }
    void SetDocumentOrder(int32_t order) { mDocumentOrder = order; }
    int32_t GetLinkIndex() const { return mLinkIndex; }
    void SetLinkIndex(int32_t index) { mLinkIndex = index; }
    int32_t GetSheetLevel() const { return mSheetLevel; }
    void SetSheetLevel(int32_t level) { mSheetLevel = level; }

    const CQZ_CSSSelectorArray& GetSelectors() const { return mSelectors; }
    void AddSelector(CQZ_CSSSelector* selector);
    // Moves the selectors of a reader's list here, leaving that list empty.
    void TakeSelectors(CQZ_CSSSelectorArray& selectors);
    void SetSelector(CQZ_CSSSelector* selector);
    void SetSelectorElement(const wchar_t* element);
    void SetSelectorDescendant(const wchar_t* ancestor, const wchar_t* element);
    void SetSelectorNames(const wchar_t* element, const wchar_t* className, const wchar_t* pseudoClass);
    void CopySelectors(const CQZ_CSSRule& other);
    const CQZ_String& GetSelectorText() const;
    // The same text, kept nowhere.
    void WriteSelectorText(CQZ_String& out) const;
    void GetExportedSelectorText(CQZ_DocumentContext& context, CQZ_String& out);
    CQZ_CSSSimpleSelector* GetLastSubject() const;
    const wchar_t* GetClassName() const;
    bool HasPseudoClass(const wchar_t* text) const;
    bool Matches(const CQZ_CSSSelector& path) const;
    bool Equals(const CQZ_CSSRule& other) const;
    bool IsComplex() const;

    CQZ_CSSPropertyList& GetDeclarations() { return mDeclarations; }
    const CQZ_CSSPropertyList& GetDeclarations() const { return mDeclarations; }
    CQZ_CSSProperty* FindProperty(QZ_CSSPropertyID id) const;
    void MergeProperties(CQZ_CSSPropertyList& list);
    // Takes the declarations of an earlier rule of the same selector that this one does not override, ahead of its
    // own, so that dropping the earlier rule styles nothing differently; the earlier rule is left empty.
    void TakeEarlierDeclarations(CQZ_CSSRule& earlier);
    bool HasLayoutProperty() const;
    void SetOrigin(QZ_CSSPropertyOrigin origin);
    const wchar_t* GetBasedOn() const;
    const wchar_t* GetCategory() const;
    bool HasCategory(const wchar_t* text) const;
    bool IsBasedOnCopy() const;
    void SetBasedOnCopy();
    void FlushCaches(CQZ_FlushContext& context);
    void CollectResources(CQZ_SaveContext& save);
    int32_t ResolveURLs(CQZ_SaveContext& save);
    void GetEffectiveDeclarationsText(CQZ_DocumentContext& context, CQZ_String& out);
    int32_t GetWeight() const;

    void Export(CQZ_ExportContext& context) override;
    void ExportSelectors(CQZ_ExportContext& context);
    void ExportDeclarations(CQZ_ExportContext& context, bool single);
    void ExportBody(CQZ_ExportContext& context);
    void ExportToText(CQZ_Stream& stream, CQZ_CSSStyleSheet* sheet);

private:
    explicit CQZ_CSSRule(bool owns);
    bool ExportExpanded(CQZ_ExportContext& context);
    static void GetCollapsedDeclarationsText(CQZ_DocumentContext& context, const CQZ_CSSPropertyList& declarations,
                                             CQZ_String& out);

    // Written when asked and emptied on every change: a sheet holds tens of thousands of rules and few are
    // asked for their text, so the rule keeps no stale flag or hash for it (64 bytes in all).
    mutable CQZ_String mSelectorText;
    CQZ_CSSSelectorArray mSelectors;
    CQZ_CSSPropertyList mDeclarations;
    int32_t mHandle;
    int32_t mDocumentOrder;
    int32_t mLinkIndex;
    int32_t mSheetLevel;
};

class CQZ_CSSRuleArray : public TQZ_ObjectArray<CQZ_CSSRule>
{
public:
    explicit CQZ_CSSRuleArray(bool owns = true) : TQZ_ObjectArray(owns) {}

    CQZ_CSSRule* GetRule(int32_t index) const { return GetAt(index); }
    void AddRule(CQZ_CSSRule* rule) { Add(rule); }
    // Empties this array first; an owning array takes copies, a non-owning one the pointers.
    void CopyFrom(const CQZ_CSSRuleArray& other);
};
