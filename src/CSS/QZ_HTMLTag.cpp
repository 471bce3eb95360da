// The HTML tag: attribute look-ups, changes, comparison and writing.
#include "QZ_HTMLTag.h"

#include <cstring>
#include <new>
#include <utility>
#include <vector>

#include "QZ_CSSValue.h"
#include "QZ_ExportContext.h"
#include "QZ_SharedTexts.h"
#include "QZ_StringList.h"

namespace {

const wchar_t* const kCreatedAttributeText = L"empty";
const wchar_t* const kUnitsAttribute = L"units";
const wchar_t* const kSaveMethodAttribute = L"save-method";

wchar_t FoldAscii(wchar_t c)
{
    return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c - L'A' + L'a') : c;
}

// As CQZ_String::EqualNoCase, here where every look-up of a tag's names makes its comparisons.
bool SameNoCase(const wchar_t* a, const wchar_t* b)
{
    for (; FoldAscii(*a) == FoldAscii(*b); ++a, ++b)
        if (*a == 0)
            return true;
    return false;
}

// Whether the name spells `lower`, a lower-case name of ASCII letters alone, in any case; the length
// answers first. A letter's two cases differ in bit 0x20 alone, and no other unit shows a letter with
// that bit set, so a unit is compared without folding.
bool IsLettersNoCase(const CQZ_String& name, const wchar_t* lower, int32_t length)
{
    if (name.GetLength() != length)
        return false;
    const wchar_t* units = name.GetText();
    for (int32_t i = 0; i < length; ++i)
        if ((units[i] | 0x20) != lower[i])
            return false;
    return true;
}

bool IsEightBit(const CQZ_String& text)
{
    const wchar_t* units = text.GetText();
    for (int32_t i = 0; i < text.GetLength(); ++i)
        if (static_cast<uint16_t>(units[i]) > 0xFF)
            return false;
    return true;
}

} // namespace

bool CQZ_TagTextUnits::operator==(const CQZ_TagTextUnits& other) const
{
    if (mLength != other.mLength)
        return false;
    if (mWide && other.mWide)
        return std::memcmp(mWide, other.mWide, static_cast<size_t>(mLength) * sizeof(wchar_t)) == 0;
    if (!mWide && !other.mWide)
        return std::memcmp(mEightBit, other.mEightBit, static_cast<size_t>(mLength)) == 0;
    for (int32_t i = 0; i < mLength; ++i)
        if ((*this)[i] != other[i])
            return false;
    return true;
}

// A long value of 8-bit units, held in half the bytes of its UTF-16 form: a page's link targets are
// mostly spelt once each, and were the largest texts its tags held. Copies of the tag share the
// block. A reader that asks for the value as a string gets the block's UTF-16 form, made on the
// first such read and kept beside the units while the value lasts, so that the reference or
// pointer it was given stays valid as it did for a UTF-16 value; concurrent first reads each make
// one and all but the first published let theirs go. The units never change while any const
// reader may read them: only a change of the tag, which has its tag to itself, lets the block go.
class CQZ_HTMLTag::SEightBitText
{
public:
    static SEightBitText* Make(const wchar_t* units, int32_t length)
    {
        static_assert(sizeof(SEightBitText) == 16, "an 8-bit text's units follow a 16-byte header");
        void* memory = CQZ_SmallBlockPool::Allocate(BlockSize(length));
        auto* text = new (memory) SEightBitText(length);
        uint8_t* eightBit = text->Units();
        for (int32_t i = 0; i < length; ++i)
            eightBit[i] = static_cast<uint8_t>(units[i]);
        return text;
    }
    static size_t BlockSize(int32_t length) { return sizeof(SEightBitText) + static_cast<size_t>(length); }

    void Hold() { mHolders.fetch_add(1, std::memory_order_relaxed); }
    void Drop()
    {
        if (mHolders.fetch_sub(1, std::memory_order_acq_rel) != 1)
            return;
        if (__atomic_load_n(&mWideBits, __ATOMIC_ACQUIRE) != 0)
            mWide.~CQZ_String();
        const int32_t length = mLength;
        this->~SEightBitText();
        CQZ_SmallBlockPool::Free(this, BlockSize(length));
    }

    int32_t GetLength() const { return mLength; }
    const uint8_t* Units() const { return reinterpret_cast<const uint8_t*>(this + 1); }
    bool Spells(const wchar_t* units, int32_t length) const
    {
        if (length != mLength)
            return false;
        for (int32_t i = 0; i < length; ++i)
            if (static_cast<uint16_t>(units[i]) != Units()[i])
                return false;
        return true;
    }
    CQZ_TagTextUnits GetUnits() const { return CQZ_TagTextUnits{nullptr, Units(), mLength}; }

    // The UTF-16 form, made once and kept.
    const CQZ_String& GetWide() const
    {
        if (__atomic_load_n(&mWideBits, __ATOMIC_ACQUIRE) != 0)
            return mWide;
        SWide made;
        new (&made.mText) CQZ_String(Widen());
        uintptr_t none = 0;
        if (!__atomic_compare_exchange_n(&mWideBits, &none, made.mBits, false, __ATOMIC_ACQ_REL, __ATOMIC_ACQUIRE))
            made.mText.~CQZ_String();
        return mWide;
    }

    // A string of the caller's: the kept UTF-16 form when there is one, else a new one.
    CQZ_String Copy() const { return __atomic_load_n(&mWideBits, __ATOMIC_ACQUIRE) != 0 ? mWide : Widen(); }

private:
    union SWide
    {
        SWide() : mBits(0) {}
        ~SWide() {}
        CQZ_String mText;
        uintptr_t mBits;
    };

    explicit SEightBitText(int32_t length) : mLength(length), mWideBits(0) {}
    ~SEightBitText() {}
    uint8_t* Units() { return reinterpret_cast<uint8_t*>(this + 1); }
    CQZ_String Widen() const
    {
        CQZ_String wide;
        wide.AppendEightBit(Units(), mLength);
        return wide;
    }

    std::atomic<int32_t> mHolders{1};
    int32_t mLength;
    union
    {
        mutable CQZ_String mWide;
        mutable uintptr_t mWideBits; // 0 until the UTF-16 form is made
    };
};

CQZ_HTMLTag::CQZ_HTMLTag() = default;

CQZ_HTMLTag::CQZ_HTMLTag(const CQZ_String& name) : mName(name) {}

CQZ_HTMLTag::CQZ_HTMLTag(const wchar_t* name) : mName(name) {}

CQZ_HTMLTag::CQZ_HTMLTag(const CQZ_HTMLTag& other)
    : CQZ_CloneableExportable(), mName(other.mName), mSourceLine(other.mSourceLine)
{
    CopyAttributesFrom(other);
}

CQZ_HTMLTag& CQZ_HTMLTag::operator=(const CQZ_HTMLTag& other)
{
    if (this == &other)
        return *this;
    mName = other.mName;
    CopyAttributesFrom(other);
    mSourceLine = other.mSourceLine;
    return *this;
}

CQZ_HTMLTag::~CQZ_HTMLTag()
{
    RemoveAllAttributes();
    CQZ_SmallBlockPool::Free(mAttributes, sizeof(SAttribute) * static_cast<size_t>(mCapacity));
}

// A move takes the value as it lies and leaves an empty text behind.
CQZ_HTMLTag::SAttribute::SAttribute(SAttribute&& other) noexcept : mName(std::move(other.mName)), mBits(other.mBits)
{
    new (&other.mText) CQZ_String;
}

CQZ_HTMLTag::SAttribute& CQZ_HTMLTag::SAttribute::operator=(SAttribute&& other) noexcept
{
    ReleaseValue();
    mName = std::move(other.mName);
    mBits = other.mBits;
    new (&other.mText) CQZ_String;
    return *this;
}

void CQZ_HTMLTag::SAttribute::ReleaseValue()
{
    if (HoldsObject())
        delete GetObject();
    else if (HoldsEightBit())
        GetEightBit()->Drop();
    else
        mText.~CQZ_String();
}

void CQZ_HTMLTag::SAttribute::HoldObject(CQZ_CSSValue* value)
{
    ReleaseValue();
    mBits = reinterpret_cast<uintptr_t>(value) | 1u;
}

const CQZ_String& CQZ_HTMLTag::SAttribute::GetText() const
{
    if (HoldsObject())
        return GetObject()->GetText();
    return HoldsEightBit() ? GetEightBit()->GetWide() : mText;
}

CQZ_String CQZ_HTMLTag::SAttribute::CopyText() const
{
    return HoldsEightBit() ? GetEightBit()->Copy() : GetText();
}

CQZ_TagTextUnits CQZ_HTMLTag::SAttribute::GetUnits() const
{
    if (HoldsEightBit())
        return GetEightBit()->GetUnits();
    const CQZ_String& text = GetText();
    return CQZ_TagTextUnits{text.GetText(), nullptr, text.GetLength()};
}

// A value object stays: a caller may hold it.
void CQZ_HTMLTag::SAttribute::SetText(const CQZ_String& text)
{
    if (HoldsObject())
        GetObject()->SetText(text);
    else if (HoldsEightBit())
        HoldText(CQZ_String(text)); // the text may be this value's own UTF-16 form
    else
        mText = text;
}

void CQZ_HTMLTag::SAttribute::HoldText(CQZ_String&& text)
{
    ReleaseValue();
    new (&mText) CQZ_String(std::move(text));
}

void CQZ_HTMLTag::SAttribute::PackText(CPackedTexts* kept)
{
    if (HoldsObject() || HoldsEightBit() || mText.GetLength() <= CQZ_SharedTexts::kLongestKept || !IsEightBit(mText))
        return;
    SEightBitText* packed = kept ? kept->Share(mText.GetText(), mText.GetLength())
                                 : SEightBitText::Make(mText.GetText(), mText.GetLength());
    mText.~CQZ_String();
    mBits = reinterpret_cast<uintptr_t>(packed) | kEightBitBit;
}

namespace {

uint32_t HashUnits(const wchar_t* units, int32_t length)
{
    uint32_t hash = 2166136261u;
    for (int32_t i = 0; i < length; ++i)
        hash = (hash ^ static_cast<uint8_t>(units[i])) * 16777619u;
    return hash;
}

} // namespace

// Open addressing, at most half full; a probe reads a slot's hash before the text it holds.
size_t CQZ_HTMLTag::CPackedTexts::FindSlot(const wchar_t* units, int32_t length, uint32_t hash) const
{
    const size_t mask = mSlots.size() - 1;
    for (size_t slot = (hash * 2654435769u) & mask;; slot = (slot + 1) & mask) {
        const SSlot& at = mSlots[slot];
        if (!at.mText || (at.mHash == hash && at.mText->Spells(units, length)))
            return slot;
    }
}

void CQZ_HTMLTag::CPackedTexts::Grow()
{
    std::vector<SSlot> old(mSlots.empty() ? 256 : mSlots.size() * 2);
    old.swap(mSlots);
    const size_t mask = mSlots.size() - 1;
    for (const SSlot& held : old) {
        if (!held.mText)
            continue;
        size_t slot = (held.mHash * 2654435769u) & mask;
        while (mSlots[slot].mText)
            slot = (slot + 1) & mask;
        mSlots[slot] = held;
    }
}

CQZ_HTMLTag::SEightBitText* CQZ_HTMLTag::CPackedTexts::Share(const wchar_t* units, int32_t length)
{
    if ((mCount + 1) * 2 > mSlots.size())
        Grow();
    const uint32_t hash = HashUnits(units, length);
    SSlot& slot = mSlots[FindSlot(units, length, hash)];
    if (!slot.mText) {
        slot = SSlot{hash, SEightBitText::Make(units, length)};
        ++mCount;
    }
    slot.mText->Hold();
    return slot.mText;
}

void CQZ_HTMLTag::CPackedTexts::LetGo()
{
    for (const SSlot& held : mSlots)
        if (held.mText)
            held.mText->Drop();
    std::vector<SSlot>().swap(mSlots);
    mCount = 0;
}

void CQZ_HTMLTag::SAttribute::SetValue(CQZ_CSSValue* value)
{
    if (value->HasArguments()) {
        HoldObject(value);
        return;
    }
    CQZ_String text = value->GetText();
    delete value;
    HoldText(std::move(text));
}

CQZ_CSSValue* CQZ_HTMLTag::SAttribute::MakeObject()
{
    if (!HoldsObject())
        HoldObject(new CQZ_CSSValue(CopyText()));
    return GetObject();
}

CQZ_CSSValue* CQZ_HTMLTag::SAttribute::TakeValue()
{
    if (!HoldsObject()) {
        auto* value = new CQZ_CSSValue(CopyText());
        HoldText(CQZ_String());
        return value;
    }
    CQZ_CSSValue* value = GetObject();
    new (&mText) CQZ_String;
    return value;
}

// An 8-bit text is shared with the other tag, as a UTF-16 text's block is.
void CQZ_HTMLTag::SAttribute::CopyValueFrom(const SAttribute& other)
{
    if (other.HoldsObject()) {
        SetValue(other.GetObject()->Clone());
    } else if (!other.HoldsEightBit()) {
        SetText(other.mText);
    } else if (HoldsObject()) {
        SetText(other.CopyText());
    } else if (this != &other) {
        other.GetEightBit()->Hold();
        ReleaseValue();
        mBits = other.mBits;
    }
}

// As CQZ_CSSValue::Equals: texts alike but for case, and the same arguments.
bool CQZ_HTMLTag::SAttribute::ValueEquals(const SAttribute& other) const
{
    if (!HoldsObject() && !other.HoldsObject()) {
        if (!HoldsEightBit() && !other.HoldsEightBit())
            return mText.EqualNoCase(other.mText);
        return CopyText().EqualNoCase(other.CopyText());
    }
    if (HoldsObject() && other.HoldsObject())
        return GetObject()->Equals(*other.GetObject());
    const SAttribute& object = HoldsObject() ? *this : other;
    const SAttribute& plain = HoldsObject() ? other : *this;
    return object.GetObject()->Equals(CQZ_CSSValue(plain.CopyText()));
}

void CQZ_HTMLTag::Reserve(int32_t capacity)
{
    if (capacity > mCapacity)
        Reallocate(capacity);
}

// A tag read whole keeps its attributes as long as its element lives, and a page's tags hold one or
// three far more often than two or four, the room that growth gives them. The parser calls it as it
// hands the tag on, before any reader has its texts. The class stays UTF-16: every element's selector
// shares its block, and a short value's block is shared by the parse's tags anyway. An id is spelt
// once, so it is packed on its own rather than through `kept`; the selectors of links, which hold
// most of a page's ids, leave the id out, and other elements' selectors copy it (FindClassAndID).
void CQZ_HTMLTag::FitAttributes(CPackedTexts* kept)
{
    if (mCapacity > mCount)
        Reallocate(mCount);
    for (int32_t i = 0; i < mCount; ++i) {
        const CQZ_String& name = mAttributes[i].mName;
        if (IsLettersNoCase(name, kIDAttribute, 2))
            mAttributes[i].PackText(nullptr);
        else if (!IsLettersNoCase(name, kClassAttribute, 5))
            mAttributes[i].PackText(kept);
    }
}

// The block moves whole: a name is one pointer to its shared text, and a value one word.
void CQZ_HTMLTag::Reallocate(int32_t capacity)
{
    auto* attributes = capacity > 0 ? static_cast<SAttribute*>(CQZ_SmallBlockPool::Allocate(sizeof(SAttribute) * static_cast<size_t>(capacity)))
                                    : nullptr;
    for (int32_t i = 0; i < mCount; ++i) {
        new (&attributes[i]) SAttribute(std::move(mAttributes[i]));
        mAttributes[i].~SAttribute();
    }
    CQZ_SmallBlockPool::Free(mAttributes, sizeof(SAttribute) * static_cast<size_t>(mCapacity));
    mAttributes = attributes;
    mCapacity = capacity;
}

void CQZ_HTMLTag::CopyAttributesFrom(const CQZ_HTMLTag& other)
{
    RemoveAllAttributes();
    Reserve(other.mCount);
    for (int32_t i = 0; i < other.mCount; ++i) {
        new (&mAttributes[i]) SAttribute(other.mAttributes[i].mName, CQZ_String());
        mAttributes[i].CopyValueFrom(other.mAttributes[i]);
    }
    mCount = other.mCount;
}

// Names folded as EqualNoCase folds them, each to its first place. Open addressing over 8-byte slots,
// at most half full, each the folded name's hash and the place plus one (0: free): a look-up reads one
// slot where a node map read a bucket and a node, and makes no key, so that a tag of very many
// attributes costs each of them about the same at any count.
struct CQZ_HTMLTag::SNameIndex
{
    struct SSlot
    {
        uint32_t mHash;
        int32_t mPlace;
    };
    std::vector<SSlot> mSlots;
    int32_t mUsed = 0;
    int32_t mShift = 32; // 32 less the power of two of the slot count

    static uint32_t Hash(const wchar_t* name)
    {
        uint32_t hash = 2166136261u;
        for (; *name; ++name)
            hash = (hash ^ static_cast<uint16_t>(FoldAscii(*name))) * 16777619u;
        return hash;
    }
    // The top bits of the hash times 2^32 over the golden ratio, which every bit of the hash moves.
    size_t Start(uint32_t hash) const { return (hash * 2654435769u) >> mShift; }

    int32_t Find(const CQZ_HTMLTag& tag, const wchar_t* name, uint32_t hash) const
    {
        const size_t mask = mSlots.size() - 1;
        for (size_t slot = Start(hash);; slot = (slot + 1) & mask) {
            const SSlot& at = mSlots[slot];
            if (at.mPlace == 0)
                return -1;
            if (at.mHash == hash && SameNoCase(tag.GetAttributeNameAt(at.mPlace - 1), name))
                return at.mPlace - 1;
        }
    }

    // A name already held keeps its first place.
    void Add(const CQZ_HTMLTag& tag, int32_t place)
    {
        if (static_cast<size_t>(mUsed + 1) * 2 > mSlots.size())
            Grow();
        const wchar_t* name = tag.GetAttributeNameAt(place);
        const uint32_t hash = Hash(name);
        const size_t mask = mSlots.size() - 1;
        size_t slot = Start(hash);
        for (; mSlots[slot].mPlace != 0; slot = (slot + 1) & mask)
            if (mSlots[slot].mHash == hash && SameNoCase(tag.GetAttributeNameAt(mSlots[slot].mPlace - 1), name))
                return;
        mSlots[slot] = SSlot{hash, place + 1};
        ++mUsed;
    }

    void Grow()
    {
        std::vector<SSlot> slots(mSlots.empty() ? 64 : mSlots.size() * 2);
        slots.swap(mSlots);
        for (mShift = 32; (size_t(1) << (32 - mShift)) < mSlots.size();)
            --mShift;
        const size_t mask = mSlots.size() - 1;
        for (const SSlot& old : slots) {
            if (old.mPlace == 0)
                continue;
            size_t slot = Start(old.mHash);
            while (mSlots[slot].mPlace != 0)
                slot = (slot + 1) & mask;
            mSlots[slot] = old;
        }
    }
};

int32_t CQZ_HTMLTag::IndexOf(const wchar_t* name) const
{
    if (!name)
        return -1;
    if (mNameIndex || mCount > kIndexedFrom)
        return IndexOfIndexed(name);
    for (int32_t i = 0; i < mCount; ++i)
        if (SameNoCase(GetAttributeNameAt(i), name))
            return i;
    return -1;
}

// Apart from the scan, which most look-ups take: a page's tags hold a few attributes, and the scan
// then saves and restores no registers for the index.
__attribute__((noinline)) int32_t CQZ_HTMLTag::IndexOfIndexed(const wchar_t* name) const
{
    if (!mNameIndex) {
        mNameIndex = new SNameIndex;
        for (int32_t i = 0; i < mCount; ++i)
            mNameIndex->Add(*this, i);
    }
    return mNameIndex->Find(*this, name, SNameIndex::Hash(name));
}

// The block doubles, so that a tag of very many attributes is stored in linear time; it starts with
// room for two, the most that tags of a page hold.
template <typename Name>
CQZ_HTMLTag::SAttribute& CQZ_HTMLTag::Append(const Name& name, const CQZ_String& text)
{
    if (mCount == mCapacity)
        Reserve(mCapacity == 0 ? 2 : 2 * mCapacity);
    SAttribute* added = new (&mAttributes[mCount]) SAttribute(CQZ_String(name), text);
    ++mCount;
    if (mNameIndex)
        mNameIndex->Add(*this, mCount - 1);
    return *added;
}

void CQZ_HTMLTag::ForgetNameIndex() const
{
    delete mNameIndex;
    mNameIndex = nullptr;
}

const CQZ_String* CQZ_HTMLTag::FindAttributeText(const wchar_t* name) const
{
    const int32_t index = IndexOf(name);
    return index >= 0 ? &GetAttributeTextAt(index) : nullptr;
}

CQZ_CSSValue* CQZ_HTMLTag::FindAttributeObject(const wchar_t* name)
{
    const int32_t index = IndexOf(name);
    return index >= 0 ? mAttributes[index].MakeObject() : nullptr;
}

bool CQZ_HTMLTag::FindClassAndID(const CQZ_String*& className, CQZ_String& id) const
{
    if (mNameIndex || mCount > kIndexedFrom) {
        className = FindAttributeText(kClassAttribute);
        return CopyAttributeText(kIDAttribute, id);
    }
    className = nullptr;
    int32_t idIndex = -1;
    constexpr int32_t kClassLength = 5;
    constexpr int32_t kIDLength = 2;
    for (int32_t i = 0; i < mCount; ++i) {
        const CQZ_String& name = GetAttributeNameAt(i);
        if (!className && IsLettersNoCase(name, kClassAttribute, kClassLength))
            className = &GetAttributeTextAt(i);
        else if (idIndex < 0 && IsLettersNoCase(name, kIDAttribute, kIDLength))
            idIndex = i;
    }
    if (idIndex < 0)
        return false;
    id = mAttributes[idIndex].CopyText();
    return true;
}

const wchar_t* CQZ_HTMLTag::GetAttributeText(const wchar_t* name) const
{
    const CQZ_String* text = FindAttributeText(name);
    return text ? text->GetText() : nullptr;
}

CQZ_TagTextUnits CQZ_HTMLTag::GetAttributeUnitsAt(int32_t index) const
{
    return mAttributes[index].GetUnits();
}

bool CQZ_HTMLTag::CopyAttributeText(const wchar_t* name, CQZ_String& text) const
{
    const int32_t index = IndexOf(name);
    if (index < 0)
        return false;
    text = mAttributes[index].CopyText();
    return true;
}

size_t CQZ_HTMLTag::GetEightBitTextSize(int32_t length)
{
    return SEightBitText::BlockSize(length);
}

bool CQZ_HTMLTag::HasNonEmptyAttribute(const wchar_t* name) const
{
    const int32_t index = IndexOf(name);
    return index >= 0 && mAttributes[index].GetUnits().mLength > 0;
}

const CQZ_String* CQZ_HTMLTag::GetAttributeAt(int32_t index, CQZ_String& name) const
{
    if (index < 0 || index >= GetAttributeCount())
        return nullptr;
    name = GetAttributeNameAt(index);
    return &GetAttributeTextAt(index);
}

bool CQZ_HTMLTag::AttributeHasArgumentsAt(int32_t index) const
{
    const SAttribute& attribute = mAttributes[index];
    return attribute.HoldsObject() && attribute.GetObject()->HasArguments();
}

CQZ_CSSValue* CQZ_HTMLTag::CopyAttributeValueAt(int32_t index) const
{
    const SAttribute& attribute = mAttributes[index];
    return attribute.HoldsObject() ? attribute.GetObject()->Clone() : new CQZ_CSSValue(attribute.CopyText());
}

bool CQZ_HTMLTag::HasOnlyEmptyAttribute(CQZ_String& name) const
{
    if (GetAttributeCount() != 1 || mAttributes[0].GetUnits().mLength != 0)
        return false;
    name = GetAttributeNameAt(0);
    return true;
}

template <typename Result, typename Read>
Result CQZ_HTMLTag::ReadValue(const wchar_t* name, Result absent, Read read) const
{
    const int32_t index = IndexOf(name);
    if (index < 0)
        return absent;
    const SAttribute& attribute = mAttributes[index];
    if (attribute.HoldsObject())
        return read(*attribute.GetObject());
    return read(CQZ_CSSValue(attribute.CopyText()));
}

int32_t CQZ_HTMLTag::GetAttributeInteger(const wchar_t* name) const
{
    return ReadValue(name, 0, [](const CQZ_CSSValue& value) { return value.GetInteger(); });
}

bool CQZ_HTMLTag::GetAttributeFlag(const wchar_t* name) const
{
    return ReadValue(name, false, [](const CQZ_CSSValue& value) { return value.IsTrue(); });
}

// A "units" attribute gives a bare number its unit, and the stored value keeps it.
float CQZ_HTMLTag::GetAttributePoints(const wchar_t* name) const
{
    const int32_t index = IndexOf(name);
    if (index < 0)
        return 0.0f;
    const CQZ_String* units = FindAttributeText(kUnitsAttribute);
    if (!units)
        return ReadValue(name, 0.0f, [](const CQZ_CSSValue& value) { return value.GetPoints(); });
    CQZ_CSSValue* value = mAttributes[index].MakeObject();
    value->AddHTMLUnit(*units);
    return value->GetPoints();
}

int32_t CQZ_HTMLTag::GetSaveMethod() const
{
    const CQZ_String* text = FindAttributeText(kSaveMethodAttribute);
    if (!text)
        return 0;
    if (text->EqualNoCase(L"compute-absolute"))
        return 2;
    return text->EqualNoCase(L"compute-relative") ? 1 : 0;
}

bool CQZ_HTMLTag::HoldsAllAttributesOf(const CQZ_HTMLTag& subset) const
{
    for (int32_t i = 0; i < subset.GetAttributeCount(); ++i) {
        const int32_t mine = IndexOf(subset.GetAttributeNameAt(i));
        if (mine < 0 || !subset.mAttributes[i].ValueEquals(mAttributes[mine]))
            return false;
    }
    return true;
}

bool CQZ_HTMLTag::IsEqual(const CQZ_HTMLTag& other) const
{
    return mName.EqualNoCase(other.mName) && GetAttributeCount() == other.GetAttributeCount() &&
           other.HoldsAllAttributesOf(*this);
}

bool CQZ_HTMLTag::IsSubsetOf(const CQZ_HTMLTag& other) const
{
    return mName.EqualNoCase(other.mName) && other.GetAttributeCount() >= GetAttributeCount() &&
           other.HoldsAllAttributesOf(*this);
}

void CQZ_HTMLTag::CollectAttributeNames(CQZ_StringList& list) const
{
    for (int32_t i = 0; i < mCount; ++i)
        list.Add(GetAttributeNameAt(i));
}

// A text name is made into a string only when it is new.
template <typename Name>
CQZ_HTMLTag::SAttribute& CQZ_HTMLTag::Put(const Name& name)
{
    const int32_t index = IndexOf(name);
    return index < 0 ? Append(name, CQZ_String()) : mAttributes[index];
}

template <typename Name>
void CQZ_HTMLTag::PutText(const Name& name, const CQZ_String& text)
{
    const int32_t index = IndexOf(name);
    if (index < 0)
        Append(name, text);
    else
        mAttributes[index].SetText(text);
}

// The tag owns the value from here on; without a name there is no place for it, and it goes.
void CQZ_HTMLTag::SetAttributeValue(const wchar_t* name, CQZ_CSSValue* value)
{
    if (!name) {
        delete value;
        return;
    }
    Put(name).SetValue(value);
}

void CQZ_HTMLTag::ReplaceAttributeText(const wchar_t* name, const wchar_t* text)
{
    if (name)
        PutText(name, CQZ_String(text));
}

void CQZ_HTMLTag::ReplaceAttributeText(const CQZ_String& name, const CQZ_String& text)
{
    PutText(name, text);
}

const CQZ_String& CQZ_HTMLTag::GetOrCreateAttributeText(const wchar_t* name)
{
    static const CQZ_String kNone;
    if (!name)
        return kNone;
    const int32_t index = IndexOf(name);
    return index >= 0 ? GetAttributeTextAt(index) : Append(name, CQZ_String(kCreatedAttributeText)).GetText();
}

void CQZ_HTMLTag::SetAttributeText(const wchar_t* name, const wchar_t* text)
{
    if (name)
        PutText(name, CQZ_String(text));
}

void CQZ_HTMLTag::SetOrRemoveAttribute(const wchar_t* name, const wchar_t* text)
{
    if (text && *text)
        SetAttributeText(name, text);
    else
        RemoveAttribute(name);
}

void CQZ_HTMLTag::SetAttributeInteger(const wchar_t* name, int32_t number)
{
    CQZ_String text;
    text.Format(L"%d", number);
    if (name)
        PutText(name, text);
}

void CQZ_HTMLTag::SetAttributeFlag(const wchar_t* name, bool truth)
{
    if (name)
        PutText(name, CQZ_String(truth ? L"yes" : L"no"));
}

void CQZ_HTMLTag::RemoveAt(int32_t index)
{
    for (int32_t i = index + 1; i < mCount; ++i)
        mAttributes[i - 1] = std::move(mAttributes[i]);
    mAttributes[--mCount].~SAttribute();
    ForgetNameIndex();
}

void CQZ_HTMLTag::RemoveAttribute(const wchar_t* name)
{
    const int32_t index = IndexOf(name);
    if (index >= 0)
        RemoveAt(index);
}

CQZ_CSSValue* CQZ_HTMLTag::DetachAttribute(const wchar_t* name)
{
    const int32_t index = IndexOf(name);
    if (index < 0)
        return nullptr;
    CQZ_CSSValue* value = mAttributes[index].TakeValue();
    RemoveAt(index);
    return value;
}

void CQZ_HTMLTag::RemoveAttributes(const CQZ_StringList& list)
{
    for (int32_t i = 0; i < list.GetSize(); ++i)
        RemoveAttribute(list.GetText(i));
}

void CQZ_HTMLTag::RemoveAllAttributes()
{
    ForgetNameIndex();
    for (int32_t i = 0; i < mCount; ++i)
        mAttributes[i].~SAttribute();
    mCount = 0;
}

void CQZ_HTMLTag::CopyAttributesTo(CQZ_HTMLTag& other) const
{
    if (&other == this)
        return;
    other.CopyAttributesFrom(*this);
}

void CQZ_HTMLTag::MergeAttributes(const CQZ_HTMLTag& other)
{
    if (&other == this)
        return;
    for (int32_t i = 0; i < other.GetAttributeCount(); ++i)
        Put(other.GetAttributeNameAt(i)).CopyValueFrom(other.mAttributes[i]);
}

void CQZ_HTMLTag::AssignAttributes(const CQZ_HTMLTag& other)
{
    if (&other == this)
        return;
    RemoveAllAttributes();
    MergeAttributes(other);
}

void CQZ_HTMLTag::ExportStartTagOpen(CQZ_ExportContext& context) const
{
    context.Write(L"<");
    context.WriteTagName(mName);
    ExportAttributes(context);
}

void CQZ_HTMLTag::Export(CQZ_ExportContext& context)
{
    ExportStartTagOpen(context);
    context.Write(L">");
}

void CQZ_HTMLTag::ExportEndTag(CQZ_ExportContext& context) const
{
    context.Write(L"</");
    context.WriteTagName(mName);
    context.Write(L">");
}

// The blank before an attribute comes out only with the attribute, whoever writes it: a hook may
// also leave the attribute out.
void CQZ_HTMLTag::ExportAttributes(CQZ_ExportContext& context) const
{
    const CQZ_HTMLTag* previous = context.GetCurrentTag();
    context.SetCurrentTag(this);
    for (int32_t i = 0; i < GetAttributeCount(); ++i) {
        context.DeferBlank();
        const CQZ_String text = mAttributes[i].CopyText(); // a save leaves 8-bit values as they are
        if (OfferToHooks(context, GetAttributeNameAt(i), text))
            continue;
        context.WriteAttributeName(GetAttributeNameAt(i));
        if (text.IsEmpty())
            continue;
        context.Write(L"=");
        context.WriteAttributeValue(text, false, false);
    }
    context.DropDeferredBlank();
    context.SetCurrentTag(previous);
}

void CQZ_HTMLTag::ExportEach(const CQZ_PointerArray& array, CQZ_ExportContext& context)
{
    for (int32_t i = 0; i < array.GetSize(); ++i) {
        if (i > 0)
            context.NewLine();
        TQZ_ObjectArray<CQZ_Exportable>::FromElement(array[i])->Export(context);
    }
    if (array.GetSize() > 0)
        context.SetFlag(CQZ_ExportContext::kLineStarted, true);
}
