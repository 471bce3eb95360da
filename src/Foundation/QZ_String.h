// CQZ_String: the reference-counted UTF-16 string with copy-on-write, and the text helpers around it.
//
// CQZ_String is one pointer to the first UTF-16 unit of a block preceded by a header (count, length, capacity).
// Copies share the block with atomic counts; every change in place first makes the block private. One static block
// with count -1 serves every empty string. Copies and assignments allocate exactly; an append that does not fit
// gives the block half as much room again as the text holds, so a text built one piece at a time (tokenizers,
// exports) is linear. Memory files grow the same way (in whole steps of their grow-by), and a pointer array filled
// one element at a time grows by nine slots while small and by half once larger.
//
// CQZ_String::Format uses msvcrt's own wide printf (_vsnwprintf), in which "%s" takes a wide text. mingw's C99
// printf, which g++ selects for the standard names, would read "%s" as narrow.
#pragma once

#include <cstdarg>
#include <cstdint>

// The header that precedes every string block's first code unit.
struct QZ_StringHeader
{
    int32_t mRefCount; // negative for the shared empty text
    int32_t mLength;
    int32_t mCapacity;
};

// A string is exactly one pointer: the first code unit of a zero-terminated block.
// Copies share the block (atomic count); every change in place first makes the block private.
class CQZ_String
{
public:
    CQZ_String();
    CQZ_String(const CQZ_String& other);
    // A move takes the block without touching its count: arrays of records holding texts move them as they grow.
    CQZ_String(CQZ_String&& other) noexcept;
    CQZ_String(const wchar_t* text);
    CQZ_String(const wchar_t* text, int32_t count);
    CQZ_String(const char* narrowText);
    CQZ_String(wchar_t c, int32_t count);
    ~CQZ_String();

    CQZ_String& operator=(const CQZ_String& other) { Assign(other); return *this; }
    CQZ_String& operator=(CQZ_String&& other) noexcept;
    CQZ_String& operator=(const wchar_t* text) { AssignWide(text); return *this; }
    // Exchanges the blocks, neither count touched.
    void Swap(CQZ_String& other) noexcept
    {
        wchar_t* text = mText;
        mText = other.mText;
        other.mText = text;
    }
    CQZ_String& operator+=(const CQZ_String& other) { Append(other); return *this; }
    CQZ_String& operator+=(const wchar_t* text) { AppendWide(text); return *this; }
    CQZ_String& operator+=(wchar_t c) { AppendChar(c); return *this; }

    void Assign(const CQZ_String& other);
    void AssignWide(const wchar_t* text);
    void AssignChar(wchar_t c);
    void AssignNarrow(const char* narrowText);
    void Empty();
    // Shortens the text to `length` units. A private block keeps its room, so that a text emptied
    // and refilled piece by piece (a scanner's token) allocates only while it grows.
    void Truncate(int32_t length)
    {
        if (length >= 0 && length < GetLength() && Header()->mRefCount == 1) {
            mText[length] = 0;
            Header()->mLength = length;
            return;
        }
        TruncateShared(length);
    }

    const wchar_t* GetText() const { return mText; }
    operator const wchar_t*() const { return mText; }
    wchar_t operator[](int32_t index) const { return mText[index]; }
    int32_t GetLength() const { return Header()->mLength; }
    bool IsEmpty() const { return GetLength() == 0; }
    int32_t GetReferenceCount() const { return Header()->mRefCount; }
    bool IsSharedEmpty() const;

    int32_t Find(wchar_t c) const;
    int32_t ReverseFind(wchar_t c) const;
    int32_t CompareNoCase(const wchar_t* text) const;
    bool EqualNoCase(const wchar_t* text) const { return CompareNoCase(text) == 0; }

    CQZ_String Mid(int32_t first, int32_t count) const;
    CQZ_String MidFrom(int32_t first) const { return Mid(first, GetLength() - first); }
    CQZ_String Left(int32_t count) const;
    CQZ_String Right(int32_t count) const;

    void MakeUpper();
    void MakeLower();
    void MakeReverse();
    void SetAt(int32_t index, wchar_t c);
    void TrimLeft();
    void TrimRight();
    wchar_t* GetBuffer(int32_t minCapacity);
    void ReleaseBuffer(int32_t newLength = -1);

    void AppendWide(const wchar_t* text);
    void AppendChar(wchar_t c);
    void AppendUnits(const wchar_t* units, int32_t count);
    // Each byte one code unit 0-255, as a stream reads 8-bit text: no code page.
    void AppendEightBit(const uint8_t* units, int32_t count);
    void Append(const CQZ_String& other);

    void Format(const wchar_t* pattern, ...);
    void FormatV(const wchar_t* pattern, va_list args);

private:
    // Inline: every length and emptiness test reads it.
    QZ_StringHeader* Header() const
    {
        return reinterpret_cast<QZ_StringHeader*>(reinterpret_cast<char*>(mText) - sizeof(QZ_StringHeader));
    }
    wchar_t* PrepareAppend(int32_t count);
    void TruncateShared(int32_t length);
    void MakePrivate();
    void AssignUnits(const wchar_t* units, int32_t count);
    void Release();

    wchar_t* mText;
};

// Case-sensitive equality of the two texts, unit by unit.
bool operator==(const CQZ_String& a, const CQZ_String& b);
bool operator==(const CQZ_String& a, const wchar_t* b);
inline bool operator!=(const CQZ_String& a, const CQZ_String& b) { return !(a == b); }
inline bool operator!=(const CQZ_String& a, const wchar_t* b) { return !(a == b); }

CQZ_String QZ_ConcatStrings(const CQZ_String& a, const CQZ_String& b);
CQZ_String QZ_ConcatStringWide(const CQZ_String& a, const wchar_t* b);
CQZ_String QZ_ConcatWideString(const wchar_t* a, const CQZ_String& b);

uint32_t QZ_HashText(const wchar_t* text);
// Goes on with a QZ_HashText hash over [from, end), ending at a null as QZ_HashText does: the hash
// of a text is the hash of its start gone on over the rest.
inline uint32_t QZ_HashTextFrom(uint32_t hash, const wchar_t* from, const wchar_t* end)
{
    for (; from < end && *from; ++from)
        hash = hash * 33u + static_cast<uint16_t>(*from);
    return hash;
}
uint32_t QZ_HashString(const CQZ_String& text);
int32_t QZ_NarrowToWide(wchar_t* destination, const char* narrowText, int32_t capacity);
inline bool QZ_IsPrintableChar(uint32_t code) { return code >= 32; }

// Length of a zero-terminated wide text; null counts as empty.
int32_t QZ_TextLength(const wchar_t* text);
