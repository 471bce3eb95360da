// Tests of decoding a UTF-8 page into a text and into the memory stream the parser reads.
#include <gtest/gtest.h>

#include <string>

#include "QZ_PageEncoding.h"
#include "QZ_Stream.h"
#include "TestSupport.h"

namespace {

std::wstring DecodedToText(const std::string& bytes)
{
    CQZ_String text;
    QZ_DecodeUTF8(reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<int32_t>(bytes.size()), text);
    return text.GetText() ? text.GetText() : L"";
}

std::wstring DecodedToStream(const std::string& bytes)
{
    CQZ_Stream stream;
    stream.OpenMemory();
    QZ_DecodeUTF8(reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<int32_t>(bytes.size()), stream);
    stream.Rewind();
    std::wstring units;
    for (int32_t c; (c = stream.GetChar()) != CQZ_Stream::kEnd;)
        units += static_cast<wchar_t>(c);
    return units;
}

} // namespace

// Both forms give the same units: the stream's is written a piece at a time, so a long text crosses pieces with a
// surrogate pair on the seam.
TEST(PageEncoding, UTF8DecodesToTheSameUnitsInATextAndInAStream)
{
    const std::string seam = std::string(4095, 'a') + "\xF0\x9D\x84\x9E" + "z";
    const struct Case
    {
        const char* name;
        std::string bytes;
        std::wstring units;
    } cases[] = {
        {"ASCII", "<p>a</p>", L"<p>a</p>"},
        {"two, three and four bytes", "\xC3\xA9\xE2\x82\xAC\xF0\x9D\x84\x9E", L"\x00E9\x20AC\xD834\xDD1E"},
        {"the byte-order mark dropped", "\xEF\xBB\xBFx", L"x"},
        {"an overlong form", "\xC0\xAF", L"\xFFFD\xFFFD"},
        {"an encoded surrogate", "\xED\xA0\x80", L"\xFFFD\xFFFD\xFFFD"},
        {"a sequence cut at the end", "a\xE2\x82", L"a\xFFFD"},
        {"a NUL", std::string("a\0b", 3), L"a\xFFFD" L"b"},
        {"a pair on a piece's seam", seam, std::wstring(4095, L'a') + L"\xD834\xDD1E" + L"z"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.units, DecodedToText(c.bytes));
        EXPECT_EQ(c.units, DecodedToStream(c.bytes));
    }
}
