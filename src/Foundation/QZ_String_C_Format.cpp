// CQZ_String::Format: wide printf into a buffer sized by a first pass over the pattern.
#include "QZ_String.h"

#include <cstdio>
#include <cstring>
#include <cwchar>

namespace {

// Formats in two passes. The first walks the pattern and its arguments to estimate the length, and
// the second lets the C library write into a buffer of that size, trying again with a larger one
// when the text does not fit. The helpers advance a shared pattern pointer and argument list by
// reference, so their calls must follow printf's own order: flags, width, precision, size prefix,
// conversion. The string itself changes after formatting has finished.
enum class SizePrefix { None, Short, Long, LongLong, Int64 };

// Leaves p just past the number: "12d" gives 12 with p at the d, and no digits give 0. A star
// takes an int from the arguments instead; a width of -8 means 8 columns, left-justified, so the
// sign is dropped.
int32_t ReadNumber(const wchar_t*& p, va_list& args)
{
    if (*p == L'*') {
        ++p;
        int value = va_arg(args, int);
        return value < 0 ? -value : value;
    }
    int32_t value = 0;
    while (*p >= L'0' && *p <= L'9')
        value = value * 10 + (*p++ - L'0');
    return value;
}

// Leaves p on the conversion letter. In "lld" the second l turns Long into LongLong, while I32 is
// stepped over without changing the prefix.
SizePrefix ReadSizePrefix(const wchar_t*& p)
{
    SizePrefix prefix = SizePrefix::None;
    for (;; ++p) {
        switch (*p) {
        case L'h': prefix = SizePrefix::Short; continue;
        case L'l': prefix = prefix == SizePrefix::Long ? SizePrefix::LongLong : SizePrefix::Long; continue;
        case L'L': case L'F': case L'N': continue;
        case L'I':
            if (p[1] == L'6' && p[2] == L'4') { prefix = SizePrefix::Int64; p += 2; continue; }
            if (p[1] == L'3' && p[2] == L'2') { p += 2; continue; }
            prefix = SizePrefix::Int64;
            continue;
        default: return prefix;
        }
    }
}

// Length of a "%s"-family argument. Wide printf takes a wide text for "%s" and "%ls", a narrow one for "%hs" and "%S".
int32_t TextArgumentLength(wchar_t conversion, SizePrefix prefix, va_list& args)
{
    bool narrow = prefix == SizePrefix::Short || (conversion == L'S' && prefix != SizePrefix::Long);
    if (narrow) {
        const char* text = va_arg(args, const char*);
        return text ? static_cast<int32_t>(std::strlen(text)) : 6; // "(null)"
    }
    const wchar_t* text = va_arg(args, const wchar_t*);
    return text ? QZ_TextLength(text) : 6;
}

void SkipIntegerArgument(SizePrefix prefix, va_list& args)
{
    // The argument has to be taken at the size it was passed with, or the ones after it would be
    // read from the wrong place. A long has 32 bits on Windows, so "%ld" is taken as an int.
    if (prefix == SizePrefix::LongLong || prefix == SizePrefix::Int64)
        (void)va_arg(args, long long);
    else
        (void)va_arg(args, int);
}

// The first pass: an upper bound of the formatted length, never smaller than the output.
int32_t EstimateLength(const wchar_t* pattern, va_list args)
{
    int64_t total = 0;
    for (const wchar_t* p = pattern; *p; ++p) {
        if (*p != L'%') { ++total; continue; }
        ++p;
        if (*p == L'%') { ++total; continue; }
        int32_t extra = 0;
        while (*p == L'-' || *p == L'+' || *p == L' ' || *p == L'0' || *p == L'#') {
            if (*p == L'#') extra += 2;
            ++p;
        }
        int32_t width = ReadNumber(p, args);
        int32_t precision = -1;
        if (*p == L'.') { ++p; precision = ReadNumber(p, args); }
        SizePrefix prefix = ReadSizePrefix(p);
        int32_t item = 0;
        switch (*p) {
        case L'c': case L'C':
            (void)va_arg(args, int);
            item = 2;
            if (width > item) item = width;
            break;
        case L's': case L'S':
            item = TextArgumentLength(*p, prefix, args);
            if (item < 1) item = 1;
            // Precision cuts before width pads: "%8.3s" with a six-letter text goes from 6 to 3 to
            // 8.
            if (precision >= 0 && item > precision) item = precision;
            if (width > item) item = width;
            break;
        case L'e': case L'E': case L'f': case L'g': case L'G': case L'a': case L'A':
            (void)va_arg(args, double);
            item = 128;
            if (width + (precision > 0 ? precision : 0) > item) item = width + (precision > 0 ? precision : 0);
            // A huge value in "%f" prints all its integer digits.
            item += 310;
            break;
        case L'd': case L'i': case L'u': case L'o': case L'x': case L'X':
            SkipIntegerArgument(prefix, args);
            // A 64-bit value has at most 22 octal digits, so 32 is enough until width and
            // precision ask for more: "%40.10d" counts 50.
            item = 32;
            if (width + (precision > 0 ? precision : 0) > item) item = width + (precision > 0 ? precision : 0);
            break;
        case L'p':
            (void)va_arg(args, void*);
            item = 32;
            if (width > item) item = width;
            break;
        case L'n':
            (void)va_arg(args, void*);
            break;
        case 0:
            // A pattern that ends inside a conversion stops here, before the loop steps past the
            // terminator.
            return static_cast<int32_t>(total);
        default:
            item = 1;
            break;
        }
        total += item + extra;
        // The 64-bit sum is capped so that the estimate, plus one for the terminator, still fits
        // an int32_t.
        if (total > 0x3FFFFFFF)
            return 0x3FFFFFFF;
    }
    return static_cast<int32_t>(total);
}

} // namespace

void CQZ_String::Format(const wchar_t* pattern, ...)
{
    va_list args;
    va_start(args, pattern);
    FormatV(pattern, args);
    va_end(args);
}

void CQZ_String::FormatV(const wchar_t* pattern, va_list args)
{
    if (!pattern) {
        Empty();
        return;
    }
    va_list sizing;
    // Walking an argument list uses it up, so the sizing pass and each formatting try work on
    // their own copy.
    va_copy(sizing, args);
    int32_t estimate = EstimateLength(pattern, sizing);
    va_end(sizing);

    // The result goes into a fresh string so that an argument that is this string stays readable.
    CQZ_String result;
    for (;;) {
        wchar_t* buffer = result.GetBuffer(estimate);
        va_list formatting;
        va_copy(formatting, args);
        // msvcrt's own wide printf: "%s" takes a wide text.
        int written = _vsnwprintf(buffer, static_cast<size_t>(estimate) + 1, pattern, formatting);
        va_end(formatting);
        // A negative result means the text did not fit. A result of estimate + 1 filled the buffer
        // and left no room for the terminator, so it is refused too.
        if (written >= 0 && written <= estimate) {
            result.ReleaseBuffer(written);
            break;
        }
        result.ReleaseBuffer(0);
        estimate = estimate * 2 + 64;
    }
    if (result.IsEmpty())
        Empty();
    else
        Assign(result);
}
