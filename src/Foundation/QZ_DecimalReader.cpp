// QZ_ReadDecimal: a plain decimal read exactly as the C library reads it, rounding done in integers.
#include "QZ_DecimalReader.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cwchar>

namespace {

// 10^19 is the largest power of ten below 2^64, so the digits and the divisor fit 64 bits.
constexpr int kMostDigits = 19;
constexpr int kMostPlaces = 19;
constexpr int kDoubleBits = 53;
constexpr int kExtendedBits = 64;

// mingw-w64's wcstod rounds the decimal to an 80-bit long double, then that to a double; the two
// roundings differ from one now and then ("0.2404214461726530"), and the answer must be the library's.
#if defined(__MINGW32__) && LDBL_MANT_DIG == 64
constexpr bool kRoundsThroughExtended = true;
#else
constexpr bool kRoundsThroughExtended = false;
#endif

double ReadByLibrary(const wchar_t* text, wchar_t** end)
{
    return std::wcstod(text, end);
}

// The exact reader needs 128-bit integers, which 32-bit targets lack; there the library reads.
#if defined(__SIZEOF_INT128__)
#define QZ_EXACT_DECIMALS 1
using Wide = unsigned __int128;

int BitLength(uint64_t value)
{
    return value ? 64 - __builtin_clzll(value) : 0;
}

bool IsDigit(wchar_t c)
{
    return c >= L'0' && c <= L'9';
}

// A positive number as mantissa * 2^-shift.
struct Binary
{
    Wide mMantissa;
    int mShift;
};

// digits * 2^shift as a fraction over divisor, the shift moved to the divisor when it is negative.
void Scale(uint64_t digits, uint64_t divisor, int shift, Wide& numerator, Wide& denominator)
{
    numerator = shift >= 0 ? Wide{digits} << shift : Wide{digits};
    denominator = shift >= 0 ? Wide{divisor} : Wide{divisor} << -shift;
}

// digits / divisor rounded half to even to `bits` significant bits.
Binary RoundQuotient(uint64_t digits, uint64_t divisor, int bits)
{
    const Wide low = Wide{1} << (bits - 1);
    int shift = bits - 1 - (BitLength(digits) - BitLength(divisor));
    Wide numerator, denominator;
    Scale(digits, divisor, shift, numerator, denominator);
    Wide quotient = numerator / denominator;
    if (quotient >= low << 1 || quotient < low) {
        shift += quotient < low ? 1 : -1;
        Scale(digits, divisor, shift, numerator, denominator);
        quotient = numerator / denominator;
    }
    const Wide twiceRest = (numerator - quotient * denominator) << 1;
    if (twiceRest > denominator || (twiceRest == denominator && (quotient & 1)))
        ++quotient;
    if (quotient == low << 1) {
        quotient >>= 1;
        --shift;
    }
    return {quotient, shift};
}

// Drops the low bits of a mantissa of `bits` bits down to `keep`, half to even.
Binary RoundBits(Binary value, int bits, int keep)
{
    const int drop = bits - keep;
    const Wide rest = value.mMantissa & ((Wide{1} << drop) - 1);
    const Wide half = Wide{1} << (drop - 1);
    Wide kept = value.mMantissa >> drop;
    int shift = value.mShift - drop;
    if (rest > half || (rest == half && (kept & 1)))
        ++kept;
    if (kept == Wide{1} << keep) {
        kept >>= 1;
        --shift;
    }
    return {kept, shift};
}

double ToDouble(uint64_t digits, int places)
{
    uint64_t divisor = 1;
    for (int i = 0; i < places; ++i)
        divisor *= 10;
    const Binary rounded = kRoundsThroughExtended
                               ? RoundBits(RoundQuotient(digits, divisor, kExtendedBits), kExtendedBits, kDoubleBits)
                               : RoundQuotient(digits, divisor, kDoubleBits);
    // Both parts are exact in a double, and so is the scaling.
    return std::ldexp(static_cast<double>(static_cast<uint64_t>(rounded.mMantissa)), -rounded.mShift);
}

#endif

} // namespace

double QZ_ReadDecimal(const wchar_t* text, wchar_t** end)
{
#if !defined(QZ_EXACT_DECIMALS)
    return ReadByLibrary(text, end);
#else
    const wchar_t* cursor = text;
    const bool negative = *cursor == L'-';
    if (*cursor == L'-' || *cursor == L'+')
        ++cursor;
    const wchar_t* whole = cursor;
    uint64_t digits = 0;
    int significant = 0;
    int places = 0;
    bool anyDigit = false;
    auto take = [&](wchar_t c) {
        anyDigit = true;
        if (digits == 0 && c == L'0')
            return true;
        digits = digits * 10 + static_cast<uint64_t>(c - L'0');
        return ++significant <= kMostDigits;
    };
    for (; IsDigit(*cursor); ++cursor)
        if (!take(*cursor))
            return ReadByLibrary(text, end);
    // "0x" starts a hexadecimal number for the library.
    if ((*cursor == L'x' || *cursor == L'X') && cursor - whole == 1 && *whole == L'0')
        return ReadByLibrary(text, end);
    if (*cursor == L'.')
        for (++cursor; IsDigit(*cursor); ++cursor)
            if (!take(*cursor) || ++places > kMostPlaces)
                return ReadByLibrary(text, end);
    if (!anyDigit)
        return ReadByLibrary(text, end);
    if (*cursor == L'e' || *cursor == L'E') {
        const wchar_t* exponent = cursor + 1;
        if (*exponent == L'+' || *exponent == L'-')
            ++exponent;
        if (IsDigit(*exponent))
            return ReadByLibrary(text, end);
    }
    if (end)
        *end = const_cast<wchar_t*>(cursor);
    const double value = digits == 0 ? 0.0 : ToDouble(digits, places);
    return negative ? -value : value;
#endif
}
