// The string's blocks, sharing, copy-on-write, text operations and printf-style formatting.
#include "QZ_String.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <vector>

#include "QZ_SmallBlockPool.h"

namespace {

// One static block serves every empty string: count -1, length 0, capacity 0, one zero unit.
struct SharedEmptyBlock
{
    QZ_StringHeader header;
    wchar_t text[1];
};
SharedEmptyBlock gSharedEmpty = {{-1, 0, 0}, {0}};

wchar_t* SharedEmptyText()
{
    return gSharedEmpty.text;
}

QZ_StringHeader* HeaderOf(wchar_t* text)
{
    return reinterpret_cast<QZ_StringHeader*>(reinterpret_cast<char*>(text) - sizeof(QZ_StringHeader));
}

size_t BlockBytes(int32_t capacity)
{
    return sizeof(QZ_StringHeader) + (static_cast<size_t>(capacity) + 1) * sizeof(wchar_t);
}

// A new block of exactly `capacity` units plus the terminator, holding length 0. Short texts come
// from the small-block pool: every call into Wine's heap costs hundreds of nanoseconds.
wchar_t* AllocateBlock(int32_t capacity)
{
    if (capacity <= 0)
        return SharedEmptyText();
    auto* header = static_cast<QZ_StringHeader*>(CQZ_SmallBlockPool::Allocate(BlockBytes(capacity)));
    header->mRefCount = 1;
    header->mLength = 0;
    header->mCapacity = capacity;
    wchar_t* text = reinterpret_cast<wchar_t*>(header + 1);
    text[0] = 0;
    return text;
}

// Room for an append: exact for the first piece, then half as much again as the text holds, so that
// a text built one piece at a time is copied a bounded number of times per unit.
int32_t GrownCapacity(int32_t length, int32_t count)
{
    int64_t needed = int64_t(length) + count;
    if (length == 0)
        return static_cast<int32_t>(needed);
    int64_t grown = int64_t(length) + length / 2;
    int64_t capacity = grown > needed ? grown : needed;
    return static_cast<int32_t>(capacity > INT32_MAX ? needed : capacity);
}

wchar_t* NewBlockWith(const wchar_t* units, int32_t count)
{
    wchar_t* text = AllocateBlock(count);
    if (count > 0) {
        std::memcpy(text, units, static_cast<size_t>(count) * sizeof(wchar_t));
        text[count] = 0;
        HeaderOf(text)->mLength = count;
    }
    return text;
}

void AddReference(wchar_t* text)
{
    __atomic_add_fetch(&HeaderOf(text)->mRefCount, 1, __ATOMIC_ACQ_REL);
}

void DropReference(wchar_t* text)
{
    if (text == SharedEmptyText())
        return;
    QZ_StringHeader* header = HeaderOf(text);
    if (__atomic_sub_fetch(&header->mRefCount, 1, __ATOMIC_ACQ_REL) <= 0)
        CQZ_SmallBlockPool::Free(header, BlockBytes(header->mCapacity));
}

constexpr int32_t kShortCopy = 16;

wchar_t FoldAscii(wchar_t c)
{
    return (c >= L'A' && c <= L'Z') ? static_cast<wchar_t>(c + (L'a' - L'A')) : c;
}

bool IsTrimmedSpace(wchar_t c)
{
    return (c >= 0x09 && c <= 0x0D) || c == 0x20;
}

} // namespace

int32_t QZ_TextLength(const wchar_t* text)
{
    return text ? static_cast<int32_t>(std::wcslen(text)) : 0;
}

CQZ_String::CQZ_String() : mText(SharedEmptyText()) {}

CQZ_String::CQZ_String(const CQZ_String& other) : mText(SharedEmptyText())
{
    Assign(other);
}

// The other is left the empty text, as after Empty.
CQZ_String::CQZ_String(CQZ_String&& other) noexcept : mText(other.mText)
{
    other.mText = SharedEmptyText();
}

CQZ_String& CQZ_String::operator=(CQZ_String&& other) noexcept
{
    if (this != &other) {
        Release();
        mText = other.mText;
        other.mText = SharedEmptyText();
    }
    return *this;
}

CQZ_String::CQZ_String(const wchar_t* text) : mText(NewBlockWith(text, QZ_TextLength(text))) {}

CQZ_String::CQZ_String(const wchar_t* text, int32_t count)
    : mText(count > 0 && text ? NewBlockWith(text, count) : SharedEmptyText())
{
}

CQZ_String::CQZ_String(const char* narrowText) : mText(SharedEmptyText())
{
    AssignNarrow(narrowText);
}

CQZ_String::CQZ_String(wchar_t c, int32_t count) : mText(AllocateBlock(count))
{
    if (count <= 0)
        return;
    for (int32_t i = 0; i < count; ++i)
        mText[i] = c;
    mText[count] = 0;
    Header()->mLength = count;
}

CQZ_String::~CQZ_String()
{
    Release();
}

bool CQZ_String::IsSharedEmpty() const
{
    return mText == SharedEmptyText();
}

void CQZ_String::Release()
{
    DropReference(mText);
}

void CQZ_String::Assign(const CQZ_String& other)
{
    if (mText == other.mText)
        return;
    // Only the shared empty text has a negative count; it is copied (to itself), never counted.
    if (other.Header()->mRefCount < 0) {
        AssignUnits(other.mText, other.GetLength());
        return;
    }
    wchar_t* old = mText;
    AddReference(other.mText);
    mText = other.mText;
    DropReference(old);
}

// Copies into the own block when it is private and large enough, else into an exact new block.
void CQZ_String::AssignUnits(const wchar_t* units, int32_t count)
{
    if (count <= 0) {
        Empty();
        return;
    }
    QZ_StringHeader* header = Header();
    if (header->mRefCount == 1 && header->mCapacity >= count) {
        std::memmove(mText, units, static_cast<size_t>(count) * sizeof(wchar_t));
    } else {
        wchar_t* fresh = NewBlockWith(units, count);
        Release();
        mText = fresh;
    }
    mText[count] = 0;
    Header()->mLength = count;
}

void CQZ_String::AssignWide(const wchar_t* text)
{
    AssignUnits(text, QZ_TextLength(text));
}

void CQZ_String::AssignChar(wchar_t c)
{
    AssignUnits(&c, 1);
}

void CQZ_String::AssignNarrow(const char* narrowText)
{
    if (!narrowText || !*narrowText) {
        Empty();
        return;
    }
    size_t needed = std::mbstowcs(nullptr, narrowText, 0);
    if (needed == static_cast<size_t>(-1)) {
        Empty();
        return;
    }
    // Converted into a block of its own, then copied: converting straight into this string's block
    // makes the optimiser take the block's header for a place before the converted array.
    std::vector<wchar_t> converted(needed + 1);
    std::mbstowcs(converted.data(), narrowText, needed + 1);
    AssignUnits(converted.data(), static_cast<int32_t>(needed));
}

void CQZ_String::Empty()
{
    Release();
    mText = SharedEmptyText();
}

// Truncate's other cases: nothing to cut, or a block that others share.
void CQZ_String::TruncateShared(int32_t length)
{
    if (length < 0)
        length = 0;
    if (length >= GetLength())
        return;
    if (Header()->mRefCount != 1) {
        AssignUnits(mText, length);
        return;
    }
    mText[length] = 0;
    Header()->mLength = length;
}

int32_t CQZ_String::Find(wchar_t c) const
{
    int32_t length = GetLength();
    for (int32_t i = 0; i < length; ++i)
        if (mText[i] == c)
            return i;
    return -1;
}

int32_t CQZ_String::ReverseFind(wchar_t c) const
{
    for (int32_t i = GetLength() - 1; i >= 0; --i)
        if (mText[i] == c)
            return i;
    return -1;
}

int32_t CQZ_String::CompareNoCase(const wchar_t* text) const
{
    if (!text)
        text = L"";
    const wchar_t* a = mText;
    for (;; ++a, ++text) {
        int32_t difference = static_cast<int32_t>(FoldAscii(*a)) - static_cast<int32_t>(FoldAscii(*text));
        if (difference != 0 || *a == 0)
            return difference;
    }
}

CQZ_String CQZ_String::Mid(int32_t first, int32_t count) const
{
    int32_t length = GetLength();
    if (first < 0)
        first = 0;
    if (count < 0)
        count = 0;
    if (first >= length)
        return CQZ_String();
    if (count > length - first)
        count = length - first;
    if (first == 0 && count == length)
        return *this;
    return CQZ_String(mText + first, count);
}

CQZ_String CQZ_String::Left(int32_t count) const
{
    int32_t length = GetLength();
    count = count < 0 ? 0 : (count > length ? length : count);
    return Mid(0, count);
}

CQZ_String CQZ_String::Right(int32_t count) const
{
    int32_t length = GetLength();
    count = count < 0 ? 0 : (count > length ? length : count);
    return Mid(length - count, count);
}

// A shared block is never changed: take an exact private copy first.
void CQZ_String::MakePrivate()
{
    if (Header()->mRefCount <= 1)
        return;
    wchar_t* fresh = NewBlockWith(mText, GetLength());
    Release();
    mText = fresh;
}

void CQZ_String::MakeUpper()
{
    MakePrivate();
    for (wchar_t* p = mText; *p; ++p)
        if (*p >= L'a' && *p <= L'z')
            *p = static_cast<wchar_t>(*p - (L'a' - L'A'));
}

void CQZ_String::MakeLower()
{
    MakePrivate();
    for (wchar_t* p = mText; *p; ++p)
        *p = FoldAscii(*p);
}

void CQZ_String::MakeReverse()
{
    MakePrivate();
    for (int32_t i = 0, j = GetLength() - 1; i < j; ++i, --j) {
        wchar_t c = mText[i];
        mText[i] = mText[j];
        mText[j] = c;
    }
}

void CQZ_String::SetAt(int32_t index, wchar_t c)
{
    MakePrivate();
    mText[index] = c;
}

void CQZ_String::TrimLeft()
{
    int32_t length = GetLength();
    int32_t skip = 0;
    while (skip < length && IsTrimmedSpace(mText[skip]))
        ++skip;
    if (skip == 0)
        return;
    MakePrivate();
    if (skip == length) {
        Empty();
        return;
    }
    std::memmove(mText, mText + skip, static_cast<size_t>(length - skip) * sizeof(wchar_t));
    mText[length - skip] = 0;
    Header()->mLength = length - skip;
}

void CQZ_String::TrimRight()
{
    int32_t length = GetLength();
    int32_t keep = length;
    while (keep > 0 && IsTrimmedSpace(mText[keep - 1]))
        --keep;
    if (keep == length)
        return;
    MakePrivate();
    if (keep == 0) {
        Empty();
        return;
    }
    mText[keep] = 0;
    Header()->mLength = keep;
}

wchar_t* CQZ_String::GetBuffer(int32_t minCapacity)
{
    QZ_StringHeader* header = Header();
    if (header->mRefCount != 1 || header->mCapacity < minCapacity) {
        int32_t length = GetLength();
        int32_t capacity = minCapacity > length ? minCapacity : length;
        if (capacity <= 0)
            capacity = 1; // a writable block, even for an empty request
        wchar_t* fresh = AllocateBlock(capacity);
        std::memcpy(fresh, mText, (static_cast<size_t>(length) + 1) * sizeof(wchar_t));
        HeaderOf(fresh)->mLength = length;
        Release();
        mText = fresh;
    }
    return mText;
}

void CQZ_String::ReleaseBuffer(int32_t newLength)
{
    if (IsSharedEmpty())
        return;
    if (newLength < 0)
        newLength = QZ_TextLength(mText);
    mText[newLength] = 0;
    Header()->mLength = newLength;
}

void CQZ_String::AppendUnits(const wchar_t* units, int32_t count)
{
    if (count <= 0)
        return;
    int32_t length = GetLength();
    QZ_StringHeader* header = Header();
    if (header->mRefCount >= 0 && header->mRefCount <= 1 && header->mCapacity >= length + count) {
        // A token's few units are copied here: the C library's memmove is a call into another
        // module. The units may lie inside this block, before the end where they go.
        if (count <= kShortCopy)
            for (int32_t i = 0; i < count; ++i)
                mText[length + i] = units[i];
        else
            std::memmove(mText + length, units, static_cast<size_t>(count) * sizeof(wchar_t));
    } else {
        wchar_t* fresh = AllocateBlock(GrownCapacity(length, count));
        std::memcpy(fresh, mText, static_cast<size_t>(length) * sizeof(wchar_t));
        std::memcpy(fresh + length, units, static_cast<size_t>(count) * sizeof(wchar_t));
        Release();
        mText = fresh;
    }
    mText[length + count] = 0;
    Header()->mLength = length + count;
}

void CQZ_String::AppendEightBit(const uint8_t* units, int32_t count)
{
    if (count <= 0)
        return;
    wchar_t* at = PrepareAppend(count);
    for (int32_t i = 0; i < count; ++i)
        at[i] = units[i];
}

// Makes the block private with room for `count` more units, sets the new length and terminator,
// and answers where the appended units go.
wchar_t* CQZ_String::PrepareAppend(int32_t count)
{
    int32_t length = GetLength();
    QZ_StringHeader* header = Header();
    if (header->mRefCount < 0 || header->mRefCount > 1 || header->mCapacity < length + count) {
        wchar_t* fresh = AllocateBlock(GrownCapacity(length, count));
        std::memcpy(fresh, mText, static_cast<size_t>(length) * sizeof(wchar_t));
        Release();
        mText = fresh;
    }
    mText[length + count] = 0;
    Header()->mLength = length + count;
    return mText + length;
}

void CQZ_String::AppendWide(const wchar_t* text)
{
    AppendUnits(text, QZ_TextLength(text));
}

void CQZ_String::AppendChar(wchar_t c)
{
    AppendUnits(&c, 1);
}

// An empty text shares the other's block, unless it has a block of its own to fill (made with room by GetBuffer).
// AppendUnits copies the units before it lets an old block go, so the other may be this very string: no copy of it
// (two atomic counts) is taken.
void CQZ_String::Append(const CQZ_String& other)
{
    if (IsEmpty() && Header()->mRefCount != 1) {
        Assign(other);
        return;
    }
    AppendUnits(other.mText, other.GetLength());
}

// Copies share their block: a map's key and the text it is looked up with often are one block.
// Texts of one length compared in place, eight bytes at a time (the caches compare element paths of
// a hundred units that are mostly equal): the C library's wcscmp is a call into another module.
// Like wcscmp, the first zero ends the text, which only texts that differ need to look for.
bool operator==(const CQZ_String& a, const CQZ_String& b)
{
    const wchar_t* x = a.GetText();
    const wchar_t* y = b.GetText();
    if (x == y)
        return true;
    const int32_t length = a.GetLength();
    if (length != b.GetLength())
        return false;
    constexpr int32_t kUnitsPerWord = sizeof(uint64_t) / sizeof(wchar_t);
    int32_t same = 0;
    for (; same + kUnitsPerWord <= length; same += kUnitsPerWord) {
        uint64_t left;
        uint64_t right;
        std::memcpy(&left, x + same, sizeof left);
        std::memcpy(&right, y + same, sizeof right);
        if (left != right)
            break;
    }
    if (same + kUnitsPerWord > length) {
        while (same < length && x[same] == y[same])
            ++same;
        if (same == length)
            return true;
    }
    for (int32_t i = 0; i < length; ++i) {
        if (x[i] != y[i])
            return false;
        if (x[i] == 0)
            return true;
    }
    return true;
}

bool operator==(const CQZ_String& a, const wchar_t* b)
{
    return std::wcscmp(a.GetText(), b ? b : L"") == 0;
}

namespace {

CQZ_String Concat(const wchar_t* a, int32_t lengthA, const wchar_t* b, int32_t lengthB)
{
    CQZ_String result;
    if (lengthA + lengthB == 0)
        return result;
    wchar_t* buffer = result.GetBuffer(lengthA + lengthB);
    if (lengthA)
        std::memcpy(buffer, a, static_cast<size_t>(lengthA) * sizeof(wchar_t));
    if (lengthB)
        std::memcpy(buffer + lengthA, b, static_cast<size_t>(lengthB) * sizeof(wchar_t));
    result.ReleaseBuffer(lengthA + lengthB);
    return result;
}

} // namespace

CQZ_String QZ_ConcatStrings(const CQZ_String& a, const CQZ_String& b)
{
    return Concat(a, a.GetLength(), b, b.GetLength());
}

CQZ_String QZ_ConcatStringWide(const CQZ_String& a, const wchar_t* b)
{
    return Concat(a, a.GetLength(), b, QZ_TextLength(b));
}

CQZ_String QZ_ConcatWideString(const wchar_t* a, const CQZ_String& b)
{
    return Concat(a, QZ_TextLength(a), b, b.GetLength());
}

uint32_t QZ_HashText(const wchar_t* text)
{
    uint32_t hash = 0;
    if (text)
        for (; *text; ++text)
            hash = hash * 33u + static_cast<uint16_t>(*text);
    return hash;
}

uint32_t QZ_HashString(const CQZ_String& text)
{
    return QZ_HashText(text.GetText());
}

int32_t QZ_NarrowToWide(wchar_t* destination, const char* narrowText, int32_t capacity)
{
    if (!destination || capacity <= 0)
        return 0;
    size_t count = std::mbstowcs(destination, narrowText ? narrowText : "", static_cast<size_t>(capacity));
    if (count == static_cast<size_t>(-1)) {
        destination[0] = 0;
        return 0;
    }
    if (count >= static_cast<size_t>(capacity))
        destination[capacity - 1] = 0;
    return static_cast<int32_t>(count);
}
