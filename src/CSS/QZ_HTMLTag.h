// CQZ_HTMLTag: one HTML tag, its name and its ordered attributes with CSS values.
//
// A tag's "style" that did not parse stays on the tag; it is written only when the element has no declarations, so a
// save and load never multiply it. "src", "href", "original-src" and "original-href" are written in double quotes
// through the entity escape, and the "original-" values from the parsed URL, which never holds a password.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "QZ_Object.h"
#include "QZ_ObjectArray.h"
#include "QZ_SmallBlockPool.h"
#include "QZ_String.h"
#include "QZ_StringArray.h"

class CQZ_ContentNotification;
class CQZ_CSSValue;
class CQZ_StringList;

// A text's units as a tag holds them: UTF-16, or 8-bit units each one code unit 0-255.
struct CQZ_TagTextUnits
{
    const wchar_t* mWide = nullptr; // null when the units are 8-bit
    const uint8_t* mEightBit = nullptr;
    int32_t mLength = 0;

    uint16_t operator[](int32_t index) const { return mWide ? static_cast<uint16_t>(mWide[index]) : mEightBit[index]; }
    // The same units, whatever either's width.
    bool operator==(const CQZ_TagTextUnits& other) const;
    bool operator!=(const CQZ_TagTextUnits& other) const { return !(*this == other); }
};

// Attribute names match ignoring case and keep the spelling they were first stored with.
// An attribute whose value text is empty is bare and is written without "=".
class CQZ_HTMLTag : public CQZ_CloneableExportable, public CQZ_PoolAllocated
{
    class SEightBitText;

public:
    static constexpr const wchar_t* kClassAttribute = L"class";
    static constexpr const wchar_t* kStyleAttribute = L"style";
    static constexpr const wchar_t* kIDAttribute = L"id";

    CQZ_HTMLTag();
    explicit CQZ_HTMLTag(const CQZ_String& name);
    explicit CQZ_HTMLTag(const wchar_t* name);
    CQZ_HTMLTag(const CQZ_HTMLTag& other);
    CQZ_HTMLTag& operator=(const CQZ_HTMLTag& other);
    ~CQZ_HTMLTag() override;

    static CQZ_HTMLTag ConstructEmpty() { return CQZ_HTMLTag(); }
    static CQZ_HTMLTag ConstructFromString(const CQZ_String& name) { return CQZ_HTMLTag(name); }
    static CQZ_HTMLTag ConstructCopy(const CQZ_HTMLTag& other) { return CQZ_HTMLTag(other); }

    void Export(CQZ_ExportContext& context) override;
    CQZ_HTMLTag* Clone() const override { return new CQZ_HTMLTag(*this); }

    const CQZ_String& GetName() const { return mName; }
    void SetName(const wchar_t* name) { mName = name; }
    int32_t GetSourceLine() const { return mSourceLine; }
    void SetSourceLine(int32_t line) { mSourceLine = line; }
    int32_t GetAttributeCount() const { return mCount; }

    // An attribute's value text, null when absent. The tag holds a plain value as its text alone and
    // makes a value object only for a value with arguments or a caller that changes it in place: a
    // page's tags hold tens of thousands of values, nearly all plain.
    const CQZ_String* FindAttributeText(const wchar_t* name) const;
    // The value object the caller may change, made from the text where the value is plain; null when
    // the name is absent.
    CQZ_CSSValue* FindAttributeObject(const wchar_t* name);
    // The "class" text (null when absent) and a copy of the "id" text, found in one walk: every
    // element's selector asks for both. False when there is no id. The id is copied, as
    // CopyAttributeText does, because it may be held in 8 bits.
    bool FindClassAndID(const CQZ_String*& className, CQZ_String& id) const;
    bool HasAttribute(const wchar_t* name) const { return IndexOf(name) >= 0; }
    const wchar_t* GetAttributeText(const wchar_t* name) const;
    const CQZ_String* GetAttributeAt(int32_t index, CQZ_String& name) const;
    // The name and value at an index below the count, read in place: a walk over every tag of a
    // page copies no names.
    const CQZ_String& GetAttributeNameAt(int32_t index) const { return mAttributes[index].mName; }
    const CQZ_String& GetAttributeTextAt(int32_t index) const { return mAttributes[index].GetText(); }
    // The units of the value at an index as they lie, read without making a string of a value held
    // in 8 bits: the parse's tables compare and hash every run tag's values.
    CQZ_TagTextUnits GetAttributeUnitsAt(int32_t index) const;
    // A copy of the value's text, false when the name is absent. A value held in 8 bits is widened
    // into the copy alone: a reader that only passes the text on leaves the tag as small as it is.
    bool CopyAttributeText(const wchar_t* name, CQZ_String& text) const;
    // The block of a value of this many units held in 8 bits: for a census.
    static size_t GetEightBitTextSize(int32_t length);
    bool HasNonEmptyAttribute(const wchar_t* name) const;
    bool AttributeHasArgumentsAt(int32_t index) const;
    // A value object of the caller's own, equal to the attribute's value.
    CQZ_CSSValue* CopyAttributeValueAt(int32_t index) const;
    bool HasOnlyEmptyAttribute(CQZ_String& name) const;
    int32_t GetAttributeInteger(const wchar_t* name) const;
    bool GetAttributeFlag(const wchar_t* name) const;
    float GetAttributePoints(const wchar_t* name) const;
    int32_t GetSaveMethod() const;
    bool HasSaveFile() const { return GetAttributeFlag(L"save-file"); }
    bool IsEqual(const CQZ_HTMLTag& other) const;
    bool IsSubsetOf(const CQZ_HTMLTag& other) const;
    void CollectAttributeNames(CQZ_StringList& list) const;

    // The tag takes the value; one without arguments is kept as its text.
    void SetAttributeValue(const wchar_t* name, CQZ_CSSValue* value);
    void ReplaceAttributeText(const wchar_t* name, const wchar_t* text);
    // The same, the name and value sharing the blocks of the texts given.
    void ReplaceAttributeText(const CQZ_String& name, const CQZ_String& text);
    // Appends an attribute with the text "empty" when the name is absent.
    const CQZ_String& GetOrCreateAttributeText(const wchar_t* name);
    void SetAttributeText(const wchar_t* name, const wchar_t* text);
    void SetOrRemoveAttribute(const wchar_t* name, const wchar_t* text);
    void SetAttributeInteger(const wchar_t* name, int32_t number);
    void SetAttributeFlag(const wchar_t* name, bool truth);
    void RemoveAttribute(const wchar_t* name);
    // The value as an object the caller owns, the attribute removed; null when absent.
    CQZ_CSSValue* DetachAttribute(const wchar_t* name);
    void RemoveAttributes(const CQZ_StringList& list);
    void RemoveAllAttributes();
    class CPackedTexts;
    // Gives the attributes their exact room, once a reader has read them all, and holds each long
    // value whose units all lie below 256 in 8 bits (see SEightBitText), the equal one of `kept`
    // where given.
    void FitAttributes(CPackedTexts* kept = nullptr);
    void CopyAttributesTo(CQZ_HTMLTag& other) const;
    void MergeAttributes(const CQZ_HTMLTag& other);
    void AssignAttributes(const CQZ_HTMLTag& other);

    void ExportStartTagOpen(CQZ_ExportContext& context) const;
    // kCollectClassNames and kCollectIds: adds the "class", respectively "id", text to the name list.
    void RenameClassOrId(CQZ_ContentNotification& notification) const;
    // Serves kCollectClassNames, kCollectIds and kRenameClass for the element or run that owns the
    // tag; true when kRenameClass renamed the class, after which the owner applies the tag again.
    bool HandleClassNotification(CQZ_ContentNotification& notification);
    // The same without the change: serves the collecting kinds, and answers whether kRenameClass
    // would rename this tag's class, so that a holder of a shared tag copies it only then.
    bool ReadClassNotification(CQZ_ContentNotification& notification) const;
    void ExportEndTag(CQZ_ExportContext& context) const;
    // Each attribute after one blank; a hook may write an attribute itself or leave it out.
    void ExportAttributes(CQZ_ExportContext& context) const;
    static void ExportEach(const CQZ_PointerArray& array, CQZ_ExportContext& context);

    // The 8-bit values of one parse's tags, each held once: a page repeats a long link target in tags
    // that are not held in common whole (a link with an id, the anchors of a heading). The set holds
    // each until LetGo.
    class CPackedTexts
    {
    public:
        CPackedTexts() = default;
        ~CPackedTexts() { LetGo(); }
        CPackedTexts(const CPackedTexts&) = delete;
        CPackedTexts& operator=(const CPackedTexts&) = delete;
        void LetGo();

    private:
        friend class CQZ_HTMLTag;
        // The held text of these units, below 256 each, held now when it is new; the caller gets a hold.
        SEightBitText* Share(const wchar_t* units, int32_t length);
        size_t FindSlot(const wchar_t* units, int32_t length, uint32_t hash) const;
        void Grow();

        struct SSlot
        {
            uint32_t mHash = 0;
            SEightBitText* mText = nullptr; // null: a free slot
        };
        std::vector<SSlot> mSlots;
        size_t mCount = 0;
    };

private:
    friend class CQZ_SharedTag;
    struct SNameIndex;
    // A name and its value, which the tag owns. A tag's attributes lie in one block: a page's tags
    // number in the tens of thousands, and most hold one to three attributes. The value is a text or,
    // with the low bit of its address set, a value object, or with the next bit set, a text held in
    // 8 bits: a text's first unit lies at an address of four.
    struct SAttribute
    {
        CQZ_String mName;
        union
        {
            CQZ_String mText;
            uintptr_t mBits;
        };

        SAttribute(CQZ_String name, const CQZ_String& text) : mName(std::move(name)), mText(text) {}
        SAttribute(SAttribute&& other) noexcept;
        SAttribute& operator=(SAttribute&& other) noexcept;
        SAttribute(const SAttribute&) = delete;
        SAttribute& operator=(const SAttribute&) = delete;
        ~SAttribute() { ReleaseValue(); }

        static constexpr uintptr_t kObjectBit = 1;
        static constexpr uintptr_t kEightBitBit = 2;
        bool HoldsObject() const { return (mBits & kObjectBit) != 0; }
        bool HoldsEightBit() const { return (mBits & kEightBitBit) != 0; }
        CQZ_CSSValue* GetObject() const { return reinterpret_cast<CQZ_CSSValue*>(mBits & ~kObjectBit); }
        SEightBitText* GetEightBit() const { return reinterpret_cast<SEightBitText*>(mBits & ~kEightBitBit); }
        // Widens a text held in 8 bits for good (SEightBitText::GetWide).
        const CQZ_String& GetText() const;
        // The text as a string of the caller's: shares a UTF-16 block, widens a copy of 8-bit units.
        CQZ_String CopyText() const;
        CQZ_TagTextUnits GetUnits() const;
        void SetText(const CQZ_String& text);
        // Holds a long plain text of units below 256 in 8 bits, the equal one of `kept` where given.
        void PackText(CPackedTexts* kept);
        void SetValue(CQZ_CSSValue* value);
        CQZ_CSSValue* MakeObject();
        CQZ_CSSValue* TakeValue();
        void CopyValueFrom(const SAttribute& other);
        bool ValueEquals(const SAttribute& other) const;

    private:
        void ReleaseValue();
        void HoldObject(CQZ_CSSValue* value);
        void HoldText(CQZ_String&& text);
    };
    // Past this many attributes names are found through an index, so that a tag read with very
    // many attributes costs their number, not its square.
    static constexpr int32_t kIndexedFrom = 16;

    int32_t IndexOf(const wchar_t* name) const;
    int32_t IndexOfIndexed(const wchar_t* name) const;
    // The name goes last, with its text.
    template <typename Name>
    SAttribute& Append(const Name& name, const CQZ_String& text);
    void Reserve(int32_t capacity);
    void Reallocate(int32_t capacity);
    // Reads the value through its own object, or through one made of its text; `absent` without the name.
    template <typename Result, typename Read>
    Result ReadValue(const wchar_t* name, Result absent, Read read) const;
    void RemoveAt(int32_t index);
    // Copies of the other's names and clones of its values, in place of this tag's.
    void CopyAttributesFrom(const CQZ_HTMLTag& other);
    // The attribute of the name, appended with an empty text when absent.
    template <typename Name>
    SAttribute& Put(const Name& name);
    template <typename Name>
    void PutText(const Name& name, const CQZ_String& text);
    void ForgetNameIndex() const;
    bool HoldsAllAttributesOf(const CQZ_HTMLTag& subset) const;
    // The hooks belong to the content being written (QZ_HTMLTag_C_Hooks.cpp, src/Core/Content).
    static bool OfferToHooks(CQZ_ExportContext& context, const CQZ_String& name, const CQZ_String& value);

    CQZ_String mName;
    SAttribute* mAttributes = nullptr;
    int32_t mCount = 0;
    int32_t mCapacity = 0;
    int32_t mSourceLine = 0;
    // The holders of a tag held in common (CQZ_SharedTag): one for a tag owned the plain way, and
    // a copy starts alone.
    mutable std::atomic<int32_t> mHolders{1};
    mutable SNameIndex* mNameIndex = nullptr; // built on demand, dropped when names go
};
