// The narrow string's conversions: the C library's multibyte form, and the low-byte form.
#include "QZ_NarrowString.h"

#include <cstdlib>
#include <cstring>

#include "QZ_String.h"

namespace {

// Makes 8-bit copies of wide text, either through the C library's locale conversion or by keeping
// the low byte of each unit. Both converters return a fresh malloc block or the shared
// gEmptyNarrow, and Take stores that result once Free has released the old text. Comparing a
// text's address with gEmptyNarrow therefore tells whether there is a block to free.
char gEmptyNarrow[1] = {0};

char* NewNarrow(size_t length)
{
    auto* text = static_cast<char*>(std::malloc(length + 1));
    if (!text)
        std::abort();
    text[length] = 0;
    return text;
}

char* ConvertWithLocale(const wchar_t* text)
{
    if (!text || !*text)
        return gEmptyNarrow;
    // With no destination, wcstombs only counts the bytes, without the terminator; -1 means a unit
    // has no form in the current locale.
    size_t length = std::wcstombs(nullptr, text, 0);
    if (length == static_cast<size_t>(-1))
        return gEmptyNarrow;
    // Measuring does not always notice an unconvertible unit; the conversion itself does.
    char* narrow = NewNarrow(length);
    if (std::wcstombs(narrow, text, length + 1) != length) {
        std::free(narrow);
        return gEmptyNarrow;
    }
    return narrow;
}

char* ConvertByLowByte(const wchar_t* text)
{
    int32_t length = QZ_TextLength(text);
    if (length == 0)
        return gEmptyNarrow;
    char* narrow = NewNarrow(static_cast<size_t>(length));
    // Unit 0x0141 becomes 0x41, the letter A; 0x0100 becomes a zero byte, at which GetLength then
    // stops.
    for (int32_t i = 0; i < length; ++i)
        narrow[i] = static_cast<char>(text[i] & 0xFF);
    return narrow;
}

} // namespace

CQZ_NarrowString::CQZ_NarrowString() : mText(gEmptyNarrow) {}

CQZ_NarrowString::CQZ_NarrowString(const wchar_t* text) : mText(ConvertWithLocale(text)) {}

CQZ_NarrowString::CQZ_NarrowString(const CQZ_String& text) : mText(ConvertWithLocale(text.GetText())) {}

CQZ_NarrowString::CQZ_NarrowString(CQZ_NarrowString&& other) noexcept : mText(other.mText)
{
    // Without this, both destructors would free the same block.
    other.mText = gEmptyNarrow;
}

CQZ_NarrowString& CQZ_NarrowString::operator=(CQZ_NarrowString&& other) noexcept
{
    if (this != &other) {
        Take(other.mText);
        other.mText = gEmptyNarrow;
    }
    return *this;
}

CQZ_NarrowString::~CQZ_NarrowString()
{
    Free();
}

CQZ_NarrowString CQZ_NarrowString::ConstructTruncated(const wchar_t* text)
{
    CQZ_NarrowString narrow;
    narrow.AssignTruncated(text);
    return narrow;
}

void CQZ_NarrowString::Assign(const wchar_t* text)
{
    Take(ConvertWithLocale(text));
}

void CQZ_NarrowString::AssignTruncated(const wchar_t* text)
{
    Take(ConvertByLowByte(text));
}

int32_t CQZ_NarrowString::GetLength() const
{
    return static_cast<int32_t>(std::strlen(mText));
}

void CQZ_NarrowString::Free()
{
    // The shared empty text is static storage and must not reach free.
    if (mText != gEmptyNarrow)
        std::free(mText);
    mText = gEmptyNarrow;
}

void CQZ_NarrowString::Take(char* text)
{
    Free();
    mText = text;
}
