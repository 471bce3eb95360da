// CQZ_CSSElementStyle: an element's own declarations, its simple selector and path, and its computed style.
//
// CQZ_CSSElementStyle converts presentational attributes from one table of 9 rows; it reaches up to the HTML tag
// (Content), the same edge the style sheet already has.
//
// CQZ_CSSElementStyle (src/CSS) is for now the record the cascade needs: declarations, simple selector, the selector
// path (sharing its steps with the elements), the computed style with its stale marks, and the style attribute
// writer. The computed style is made at the first cascade and, complete, held once for the elements styled alike; the path, the lists gathered for the children and an
// own list sit in a side record made for the elements that keep one (the gathered lists alone sit in its word): a
// text run cascades into its paragraph's style runs and keeps neither. The cascade appends what comes first, merging so that the first declaration stays unless a later one is
// important, then reverses the list, because searches run from the end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "QZ_CSSComputedStyle.h"
#include "QZ_CSSHeldDeclarations.h"
#include "QZ_CSSHeldSelector.h"
#include "QZ_CSSPropertyList.h"
#include "QZ_CSSSelector.h"
#include "QZ_CSSSharedStyles.h"
#include "QZ_CSSSimpleSelector.h"
#include "QZ_SmallBlockPool.h"

class CQZ_CSSInheritedLists;
class CQZ_CSSProperty;
class CQZ_CSSValue;
class CQZ_ExportContext;
class CQZ_FlushContext;
class CQZ_HTMLTag;
class CQZ_ICFWriter;
class CQZ_ParserMessages;
class CQZ_SaveContext;
class CQZ_String;
class CQZ_URL;

// The presentational attributes that become declarations: the attribute and the property made from
// it (null past the end), from one table of 9 rows.
int32_t QZ_GetCSSPresentationalAttributeCount();
const wchar_t* QZ_GetCSSPresentationalAttributeAt(int32_t index, const wchar_t** property);

// A plain record embedded in its element. The path's steps belong to the elements they describe,
// so the path never deletes them. Every change of the declarations marks the computed style stale.
// The declarations are the element's own list, or a held list shared with elements spelt alike.
class CQZ_CSSElementStyle
{
public:
    CQZ_CSSElementStyle();
    CQZ_CSSElementStyle(const CQZ_CSSElementStyle& other);
    CQZ_CSSElementStyle& operator=(const CQZ_CSSElementStyle& other);
    ~CQZ_CSSElementStyle()
    {
        DeleteSide();
        DropComputedStyle();
    }
    CQZ_CSSElementStyle* Clone() const { return new CQZ_CSSElementStyle(*this); }

    const CQZ_CSSPropertyList& GetDeclarations() const
    {
        return mShared || !mSideOwns ? mHeld.Get() : static_cast<const SOwnSide*>(Side())->mList;
    }
    // For content that edits the declarations in place; it marks the computed style stale itself.
    // A shared list is copied first.
    CQZ_CSSPropertyList& EditDeclarations();
    // Holds the process's list spelt like this one in place of the element's own (see
    // CQZ_CSSHeldDeclarations), so that equal elements cascade the same declaration objects and can
    // share their computed lists. Done once, when the parser has read the element whole.
    void ShareDeclarations();
    bool SharesDeclarationsWith(const CQZ_CSSElementStyle& other) const
    {
        return mShared && other.mShared && mHeld.IsSharedWith(other.mHeld);
    }
    // Whether the declarations are the process's list (GetDeclarations then answers the one list
    // of their spelling), not the element's own.
    bool HasSharedDeclarations() const { return mShared; }
    const CQZ_CSSSimpleSelector& GetSimpleSelector() const { return mSelector.Get(); }
    // The selector becomes the element name with the class, and no id or pseudo-class.
    void SetSelectorNames(const CQZ_String& element, const wchar_t* className = nullptr);
    // The selector as a step of a path, which never changes it.
    CQZ_CSSSimpleSelector* GetPathStep() const { return mSelector.GetPathStep(); }
    // Made on first use: runs never need them.
    CQZ_CSSSelector& GetSelectorPath();
    // Asked for at every style read of a frame: the style made already is answered inline. A held
    // style (HoldComputedStyle) is only read: the records a reader asks for are computed already.
    CQZ_CSSComputedStyle& GetComputedStyle() { return mComputed ? *mComputed : MakeComputedStyle(); }
    // The empty style a new cascade merges into: a held one is given back, not cleared.
    CQZ_CSSComputedStyle& RestartComputedStyle();
    // The cascade done and its list shared: the process's equal style (CQZ_CSSSharedStyles) in
    // place of the element's own, so that the elements styled alike hold one.
    void HoldComputedStyle();
    bool IsComputedStyleHeld() const { return mComputedHeld; }
    // What the element's children inherit, gathered once for them all rather than by each child
    // from every ancestor (see CQZ_CSSInheritedLists). Held till its computed style goes stale,
    // which a change of its declarations or an ancestor's brings, or its path goes stale, which a
    // change of its tag or an ancestor's brings, or is given back.
    const CQZ_CSSInheritedLists* GetInherited() const
    {
        if (mSideWord & kListsBit)
            return reinterpret_cast<const CQZ_CSSInheritedLists*>(mSideWord & ~kListsBit);
        return mSideWord ? Side()->moInherited : nullptr;
    }
    // Takes over a hold of `lists`.
    const CQZ_CSSInheritedLists& KeepInherited(const CQZ_CSSInheritedLists* lists);
    bool HasComputedStyle() const { return mComputed != nullptr; }
    bool HasSelectorPath() const { return Side() && Side()->mPath; }
    // For the benches' census: whether the element keeps a side record, and its size. Lists gathered
    // alone are held in the record's word, with no record.
    bool HasSideRecord() const { return Side() != nullptr; }
    size_t GetSideRecordSize() const { return mSideOwns ? sizeof(SOwnSide) : sizeof(SSide); }
    bool IsPathStale() const { return mPathStale; }
    // Deletes the path; the next GetSelectorPath of the content builds it again. Nobody may hold
    // the path across the call. The lists gathered for the children stay: the path they were read
    // with is what building it again gives.
    void DropSelectorPath()
    {
        if (HasSelectorPath())
            ReleasePath();
        mPathStale = true;
    }
    // The lists gathered for the children were read with the path and the computed style's
    // declarations: either gone stale ends them.
    void SetPathStale(bool stale)
    {
        mPathStale = stale;
        if (stale)
            DropInherited();
    }
    bool IsComputedStale() const { return mComputedStale; }
    // A computed style that goes stale may have read declarations whose values are about to
    // change in place: the lists cascaded from now on, and their records, are new ones.
    void SetComputedStale(bool stale)
    {
        if (stale && !mComputedStale && mComputed)
            CQZ_CSSSharedStyles::Renew();
        mComputedStale = stale;
        if (stale)
            DropInherited();
    }
    bool Equals(const CQZ_CSSElementStyle& other) const;

    // The list operations, forwarded.
    void TakeProperties(CQZ_CSSPropertyList& list);
    void MergeProperties(CQZ_CSSPropertyList& list);
    void RemoveOverridden(const CQZ_CSSPropertyList& list);
    void ReplaceWithClones(const CQZ_CSSPropertyList& list);
    void RemoveDuplicates(CQZ_CSSPropertyList& list);
    void RemoveCommon(CQZ_CSSPropertyList& list);
    void RemoveUnmatchedNone(CQZ_CSSPropertyList& list);
    CQZ_CSSProperty* FindProperty(int32_t id) const { return GetDeclarations().FindByID(id); }
    void RemoveProperty(int32_t id);
    // The style's own declaration replaces one an HTML attribute gave for the same property; an
    // attribute's is dropped when the style declares the property already.
    void AddProperty(CQZ_CSSProperty* property);

    void SetSelectorFromElement(const CQZ_HTMLTag* tag);
    // Holds the held selector an element's tag gave already (SetFromElement).
    void SetHeldSelector(const CQZ_CSSHeldSelector& selector)
    {
        mSelector = selector;
        mPathStale = true;
    }

    // The HTML parser's message context is the import context: its owner, line and base URL go to
    // the CSS parsers made here, and its switch decides whether presentational attributes convert.
    void ImportHTMLAttributes(CQZ_HTMLTag& tag, const CQZ_ParserMessages& context);
    void ImportStyleAttribute(CQZ_HTMLTag& tag, const CQZ_ParserMessages& context, const wchar_t* name);
    void ImportBgcolorAttribute(CQZ_HTMLTag& tag, const CQZ_ParserMessages& context);
    void ImportBackgroundAttribute(CQZ_HTMLTag& tag, const CQZ_ParserMessages& context);
    void ImportAlignAttributes(CQZ_HTMLTag& tag, const CQZ_ParserMessages& context);
    void ImportWidthAttribute(CQZ_HTMLTag& tag, const CQZ_ParserMessages& context);
    void ImportHeightAttribute(CQZ_HTMLTag& tag, const CQZ_ParserMessages& context);
    void ImportCellspacingAttribute(CQZ_HTMLTag& tag, const CQZ_ParserMessages& context);
    void ImportCellpaddingAttribute(CQZ_HTMLTag& tag, const CQZ_ParserMessages& context);

    // The tag's "<", name and attributes; a "style" attribute left on the tag because it did not
    // parse is written only when there are no declarations to write their own.
    void ExportTagOpen(const CQZ_HTMLTag& tag, CQZ_ExportContext& context) const;
    void ExportStyleAttribute(CQZ_ExportContext& context, const wchar_t* name) const;
    void ExportDeclarations(CQZ_ExportContext& context, bool single) { GetDeclarations().ExportDeclarations(context, single); }
    void ExportICFBegin(CQZ_ICFWriter& writer, int32_t passMask) const;
    void ExportICFEnd(CQZ_ICFWriter& writer) const;
    void FlushCaches(CQZ_FlushContext& context);
    void CollectResources(CQZ_SaveContext& context);
    void ResolveURLs(CQZ_SaveContext& context);

private:
    // What few elements keep beside the computed style every cascaded element has: most give their
    // path back once cascaded (paragraphs after their runs, inline elements at once, blocks after a
    // full layout), and only parents gather lists. Made when a path or an own list is, deleted when
    // the last goes. A laid-out page's parents keep their gathered lists alone: those the word holds
    // itself, tagged, and a page's tens of thousands of blocks need no record for them.
    // Pool blocks come in steps of 16 bytes: the two pointers fill one.
    struct SSide : public CQZ_PoolAllocated
    {
        SSide() = default;
        SSide(const SSide&) = delete;
        SSide& operator=(const SSide&) = delete;
        ~SSide();

        std::unique_ptr<CQZ_CSSSelector> mPath;
        const CQZ_CSSInheritedLists* moInherited = nullptr; // a parent's alone, held
    };
    // The side record of an element with declarations of its own (an edited one): a parsed page's
    // elements hold shared lists or none. Without it and unshared, the held list is empty. Deleted
    // as itself (mSideOwns says which record the word holds), so that the pool takes its own size back.
    struct SOwnSide : public SSide
    {
        CQZ_CSSPropertyList mList{true};
    };

    void AddDeclaration(CQZ_CSSProperty* property);
    CQZ_CSSComputedStyle& MakeComputedStyle();
    // A held style becomes the element's own copy before anything changes it.
    CQZ_CSSComputedStyle& OwnComputedStyle();
    void DropComputedStyle();
    // The side record, null when the word holds none (nothing, or the gathered lists alone).
    SSide* Side() const { return mSideWord & kListsBit ? nullptr : reinterpret_cast<SSide*>(mSideWord); }
    SSide& GetSide();
    // Moves the path and gathered lists into a side record with an own list or without one; without
    // one, and nothing else to keep, there is no record.
    void ReplaceSide(bool owns);
    // Holds the lists in the word in place of a record (taking over their hold), or nothing for null.
    void HoldListsInWord(const CQZ_CSSInheritedLists* lists)
    {
        mSideWord = lists ? reinterpret_cast<uintptr_t>(lists) | kListsBit : 0;
    }
    // Deletes the record, or lets the lists in the word go.
    void DeleteSide();
    // Once the record keeps only gathered lists, the word holds them instead; once nothing, nothing.
    void TrimSide();
    void ReleasePath();
    void DropInherited()
    {
        if (GetInherited())
            ReleaseInherited();
    }
    void ReleaseInherited();
    void CopyDeclarations(const CQZ_CSSElementStyle& other);
    CQZ_CSSPropertyList& OwnDeclarations();
    void DeclarationsChanged()
    {
        if (mComputed)
            OwnComputedStyle().Invalidate();
        SetComputedStale(true);
    }
    void ImportAttribute(CQZ_HTMLTag& tag, const CQZ_ParserMessages& context, int32_t row);
    void ImportClear(const CQZ_ParserMessages& context, const CQZ_String& text);
    void ImportBackground(const CQZ_ParserMessages& context, const CQZ_String& text);
    void AddConverted(const wchar_t* name, const CQZ_URL& baseURL, CQZ_CSSValue* value);

    // Gathered lists are at least pointer-aligned: the low bit marks a word that holds them instead of
    // a record.
    static constexpr uintptr_t kListsBit = 1;
    // An owned SSide (an SOwnSide when mSideOwns), or a hold of gathered lists with kListsBit, or 0.
    uintptr_t mSideWord = 0;
    CQZ_CSSHeldDeclarations mHeld;
    CQZ_CSSHeldSelector mSelector;
    CQZ_CSSComputedStyle* mComputed = nullptr; // owned, or one hold of a shared style when mComputedHeld
    bool mPathStale = true;
    bool mComputedStale = true;
    // One byte for both: members of the content after the style take the room left at its end.
    bool mShared : 1;    // the held list is the current one
    bool mSideOwns : 1;
    bool mComputedHeld : 1;
};
