// CQZ_CSSSimpleSelector: element name, class, pseudo-class and id of one step of a selector.
#pragma once

#include <cstdint>

#include "QZ_Object.h"
#include "QZ_SmallBlockPool.h"
#include "QZ_String.h"

class CQZ_HTMLTag;

// The same class describes a rule's step and an element's own step; on the element's side a
// name "*" stands for any value. The upper-case text form is the key of the cascade's caches; it is
// written when asked, not kept: every element and run has a step, and the cascade needs the text
// of a whole path, which it writes step by step.
class CQZ_CSSSimpleSelector : public CQZ_Exportable, public CQZ_PoolAllocated
{
public:
    CQZ_CSSSimpleSelector() = default;
    CQZ_CSSSimpleSelector(const CQZ_CSSSimpleSelector& other);
    CQZ_CSSSimpleSelector& operator=(const CQZ_CSSSimpleSelector& other);
    ~CQZ_CSSSimpleSelector() override;
    static CQZ_CSSSimpleSelector* ConstructFromElement(const wchar_t* element);
    static CQZ_CSSSimpleSelector* ConstructFromElementClass(const wchar_t* element, const wchar_t* className);
    static CQZ_CSSSimpleSelector* ConstructFromThreeNames(const wchar_t* element, const wchar_t* className,
                                                         const wchar_t* pseudoClass);
    static CQZ_CSSSimpleSelector* ConstructFromNames(const wchar_t* element, const wchar_t* className,
                                                    const wchar_t* pseudoClass, const wchar_t* id);
    // The same from texts that the step shares.
    static CQZ_CSSSimpleSelector* ConstructFromTexts(const CQZ_String& element, const CQZ_String& className,
                                                    const CQZ_String& pseudoClass, const CQZ_String& id);
    CQZ_CSSSimpleSelector* Clone() const { return new CQZ_CSSSimpleSelector(*this); }

    const CQZ_String& GetElement() const { return mElement; }
    const CQZ_String& GetClass() const { return mClass; }
    const CQZ_String& GetPseudoClass() const { return mpRare ? mpRare->mPseudoClass : NoName(); }
    const CQZ_String& GetID() const { return mpRare ? mpRare->mID : NoName(); }
    void SetElement(const wchar_t* element) { SetName(mElement, element); }
    // The step shares the text's block.
    void SetElement(const CQZ_String& element) { mElement = element; }
    void SetClass(const wchar_t* className) { SetName(mClass, className); }
    void SetPseudoClass(const wchar_t* pseudoClass);
    void SetID(const wchar_t* id);
    void SetFromElement(const CQZ_HTMLTag& tag);
    // Keeps the element name: callers set the name next.
    void Clear();

    CQZ_String GetText() const;
    // The text's length, and the text written at `out` (which has room for it); the id is left
    // out when `withID` is false. WriteText answers the position after what it wrote.
    int32_t GetTextLength(bool withID = true) const;
    wchar_t* WriteText(wchar_t* out, bool withID = true) const;
    int32_t GetHeadingLevel() const;
    void Export(CQZ_ExportContext& context) override;
    bool HasPseudoClass(const wchar_t* text) const;
    bool IsEmpty() const;
    bool Matches(const CQZ_CSSSimpleSelector& element) const;
    // Only the argument's "*" is a wildcard.
    bool Equals(const CQZ_CSSSimpleSelector& other) const;
    int32_t GetSpecificity() const;

private:
    struct SRare : CQZ_PoolAllocated
    {
        CQZ_String mPseudoClass;
        CQZ_String mID;
    };

    // The empty name of a step without its rare part; made on first use, as steps are made by static constructors.
    static const CQZ_String& NoName()
    {
        static const CQZ_String none;
        return none;
    }
    SRare& Rare();
    void SetName(CQZ_String& name, const wchar_t* text);
    bool MatchesNamesOfElement(const CQZ_CSSSimpleSelector& element) const;

    CQZ_String mElement;
    CQZ_String mClass;
    SRare* mpRare = nullptr; // made with the first pseudo-class or id
};
