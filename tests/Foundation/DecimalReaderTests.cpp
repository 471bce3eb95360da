// QZ_ReadDecimal against the C library's wcstod: the same double, bit for bit, and the same end.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <cwchar>
#include <random>
#include <string>

#include "QZ_DecimalReader.h"

namespace {

uint64_t BitsOf(double value)
{
    uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

void ExpectAsLibrary(const std::wstring& text)
{
    SCOPED_TRACE(std::string(text.begin(), text.end()));
    wchar_t* libraryEnd = nullptr;
    wchar_t* ourEnd = nullptr;
    const double library = std::wcstod(text.c_str(), &libraryEnd);
    const double ours = QZ_ReadDecimal(text.c_str(), &ourEnd);
    EXPECT_EQ(BitsOf(library), BitsOf(ours)) << library << " read as " << ours;
    EXPECT_EQ(libraryEnd - text.c_str(), ourEnd - text.c_str());
}

} // namespace

// Style values hold units, signs and the forms the library reads its own way (exponents, hex,
// blanks, infinities); the last rows round differently through a long double than straight to a double.
TEST(DecimalReader, ReadsWhatTheLibraryReadsAndStopsWhereItStops)
{
    const wchar_t* const cases[] = {
        L"0", L"-0", L"+0", L"12", L"12px", L"1.5em", L"-0.875", L"+3.", L".5", L"-.25pt", L"0.000",
        L"007", L"1e", L"1em", L"2ex", L"1e+", L"1e3", L"1E-2px", L"0x1A", L"0X", L"00x1", L"-0x10",
        L"", L".", L"-", L"+", L"-.", L"px", L" 5", L"\t-2", L"inf", L"-INF", L"nan", L"1..5", L"1.2.3",
        L"9999999999999999999", L"18446744073709551615", L"12345678901234567890",
        L"0.1234567890123456789", L"0.12345678901234567891", L"1.0000000000000000000001",
        L"0.0000000000000000001", L"0.00000000000000000001", L"3.4028235e38", L"0.1", L"0.3", L"2.675",
        L"0.2404214461726530", L"840.412440354588", L"79.83167501873388261", L"62633358.70344292",
    };
    for (const wchar_t* text : cases)
        ExpectAsLibrary(text);
}

TEST(DecimalReader, AgreesWithTheLibraryOnSeededDecimals)
{
    std::mt19937 random(56);
    const wchar_t* const suffixes[] = {L"", L"px", L"em", L"%", L"e", L"e7", L" ", L";"};
    for (int i = 0; i < 20000; ++i) {
        std::wstring text;
        if (random() % 4 == 0)
            text += random() % 2 ? L'-' : L'+';
        const int whole = static_cast<int>(random() % 21);
        const int places = static_cast<int>(random() % 22);
        for (int j = 0; j < whole; ++j)
            text += static_cast<wchar_t>(L'0' + random() % 10);
        if (places > 0 || random() % 3 == 0)
            text += L'.';
        for (int j = 0; j < places; ++j)
            text += static_cast<wchar_t>(L'0' + random() % 10);
        text += suffixes[random() % (sizeof suffixes / sizeof suffixes[0])];
        ExpectAsLibrary(text);
    }
}
