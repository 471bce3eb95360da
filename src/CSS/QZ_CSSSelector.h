// CQZ_CSSSelector and CQZ_CSSSelectorArray: descendant chains of simple selectors, and lists of them.
#pragma once

#include <cstdint>

#include "QZ_CSSCachedText.h"
#include "QZ_CSSNamedIDs.h"
#include "QZ_CSSSimpleSelector.h"
#include "QZ_Object.h"
#include "QZ_ObjectArray.h"
#include "QZ_SmallBlockPool.h"

// Specificity and rule weight stop at the largest 32-bit value instead of wrapping round.
inline int32_t QZ_ClampWeight(int64_t weight)
{
    constexpr int64_t kMax = 2147483647;
    return static_cast<int32_t>(weight > kMax ? kMax : weight);
}

// Simple selectors in document order; the last one is the subject. A rule's selector owns its
// steps; an element's selector path shares the steps of the element and its ancestors, and its
// text, the key of the sheets' caches, leaves out the ids no rule names (CQZ_CSSNamedIDs).
class CQZ_CSSSelector : public CQZ_Exportable, public CQZ_PoolAllocated
{
public:
    enum Ownership
    {
        kOwnsSteps,
        kSharesSteps,
    };

    explicit CQZ_CSSSelector(Ownership ownership = kOwnsSteps);
    CQZ_CSSSelector(const CQZ_CSSSelector& other);
    CQZ_CSSSelector& operator=(const CQZ_CSSSelector& other);
    static CQZ_CSSSelector* ConstructFromSimpleSelector(CQZ_CSSSimpleSelector* simple);
    static CQZ_CSSSelector* ConstructFromElement(const wchar_t* element);
    static CQZ_CSSSelector* ConstructFromNames(const wchar_t* element, const wchar_t* className,
                                              const wchar_t* pseudoClass);
    CQZ_CSSSelector* Clone() const { return new CQZ_CSSSelector(*this); }

    int32_t GetCount() const { return mSteps.GetSize(); }
    CQZ_CSSSimpleSelector* GetAt(int32_t index) const;
    void Append(CQZ_CSSSimpleSelector* simple);
    // Moves the steps of a reader's list here, leaving that list empty.
    void TakeSteps(TQZ_ObjectArray<CQZ_CSSSimpleSelector>& steps);
    void AppendSharedFrom(const CQZ_CSSSelector& other);
    // Empties the chain; a chain that shares its steps leaves them to their owners.
    void RemoveAll();
    // Gives back the room the steps grew into: a path an element keeps is as long as it is built.
    void TrimSteps() { mSteps.SetCapacity(mSteps.GetSize()); }
    // Empties the chain and gives back its room and its text.
    void Release();
    CQZ_CSSSimpleSelector* GetSubject() const;
    void SetSubjectPseudoClass(const wchar_t* text);

    // Asked at every cascade: a text made and still current is answered inline.
    const CQZ_String& GetText() const { return IsTextCurrent() ? mText.GetText() : MakeText(); }
    // QZ_HashText of GetText, kept with it.
    uint32_t GetTextHash() const
    {
        if (!IsTextCurrent())
            MakeText();
        return mText.GetHash();
    }
    // Writes the text afresh and keeps none of it: a rule's selector is read by the cascades of
    // other sheets on their threads, and only the rule's own users write its text.
    void WriteText(CQZ_String& text) const;
    // Holds `text`, which equals GetText, in place of its own copy.
    void ShareText(const CQZ_String& text) const { mText.ShareText(text); }
    void Export(CQZ_ExportContext& context) override;
    bool HasPseudoClass(const wchar_t* text) const;
    bool IsEmpty() const;
    bool Matches(const CQZ_CSSSelector& path) const;
    bool Equals(const CQZ_CSSSelector& other) const;
    int32_t GetSpecificity() const;

private:
    void CopyStepsFrom(const CQZ_CSSSelector& other);
    // A path's text leaves out the ids no sheet names, so it is current only under the named ids
    // it was written with.
    bool IsTextCurrent() const
    {
        return !mText.IsStale() && (mSteps.OwnsElements() ? 0u : CQZ_CSSNamedIDs::GetGeneration()) == mNamedIDs;
    }
    const CQZ_String& MakeText() const;
    // Measures steps from `first` on and says in `keeps` which of them write their ids.
    int32_t MeasureSteps(int32_t first, unsigned char* keeps) const;
    wchar_t* WriteSteps(wchar_t* out, int32_t first, const unsigned char* keeps) const;

    TQZ_ObjectArray<CQZ_CSSSimpleSelector> mSteps;
    mutable CQZ_CSSCachedText mText;
    mutable uint32_t mNamedIDs = 0; // the generation of the named ids a path's text was written with
};

class CQZ_CSSSelectorArray : public TQZ_ObjectArray<CQZ_CSSSelector>
{
public:
    explicit CQZ_CSSSelectorArray(bool owns = true) : TQZ_ObjectArray(owns) {}

    CQZ_CSSSelector* GetSelector(int32_t index) const { return GetAt(index); }
    void AddSelector(CQZ_CSSSelector* selector) { Add(selector); }
    // Appends clones (owning) or the same pointers (non-owning); keeps what is there.
    void AppendCopies(const CQZ_CSSSelectorArray& other);
};
