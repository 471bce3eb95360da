// Robustness of the stream and URL readers: thousands of mutated inputs from real fixtures and
// typical texts must each be read to the end without a crash or a hang.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "QZ_Stream.h"
#include "QZ_URL.h"
#include "TestMutator.h"
#include "TestSupport.h"

namespace {

constexpr int32_t kMutationsPerSeed = 400;

std::vector<uint8_t> FixtureBytes(const wchar_t* name)
{
    CQZ_Stream stream;
    stream.OpenFileCopy(CQZ_URL(QZ_TestDataPath(name).c_str(), true));
    const uint8_t* block = stream.GetMemoryBuffer();
    return block ? std::vector<uint8_t>(block, block + stream.GetByteLength()) : std::vector<uint8_t>();
}

std::vector<uint8_t> TextBytes(const char* text)
{
    return std::vector<uint8_t>(text, text + std::char_traits<char>::length(text));
}

// Every reader must reach the end; each read takes at least one byte, so the loops are bounded.
void ReadEveryWay(const std::vector<uint8_t>& bytes, bool eightBit)
{
    CQZ_Stream stream;
    stream.OpenBuffer(bytes.data(), static_cast<int32_t>(bytes.size()));
    stream.SetEightBitInput(eightBit);
    const int32_t limit = static_cast<int32_t>(bytes.size()) + 1;
    int32_t reads = 0;
    while (stream.GetCharDecoded() != CQZ_Stream::kEnd)
        ASSERT_LT(++reads, limit);
    stream.Rewind();
    for (reads = 0; stream.GetCharCSSEscaped() != CQZ_Stream::kEnd;)
        ASSERT_LT(++reads, limit);
    stream.Rewind();
    CQZ_String field;
    for (reads = 0; !stream.AtEnd(); stream.ReadCSVField(field))
        ASSERT_LT(++reads, limit);
    for (stream.Rewind(), reads = 0; stream.SkipPastGreater() != CQZ_Stream::kEnd;)
        ASSERT_LT(++reads, limit);
    CQZ_String text;
    stream.ReadCollapsed(text);
    stream.ReadAll(text);
    stream.SkipLineEnd();
    stream.SniffContentType(text);
    EXPECT_FALSE(text.IsEmpty());
}

void UseEveryWay(const std::vector<wchar_t>& units, const CQZ_URL& base)
{
    std::vector<wchar_t> text = units;
    text.push_back(0);
    CQZ_URL parsed(text.data(), false);
    CQZ_URL fromPath(text.data(), true);
    CQZ_URL filePath;
    filePath.SetFilePath(text.data());
    for (const CQZ_URL* url : {&parsed, &fromPath, &filePath}) {
        CQZ_String display;
        url->GetDisplayText(display);
        CQZ_URL resolved;
        resolved.Resolve(base, *url);
        EXPECT_FALSE(resolved.GetText().IsEmpty());
        CQZ_URL relative;
        relative.MakeRelative(base, resolved);
        CQZ_URL copy(*url);
        copy.Invalidate();
        CQZ_URL reparsed(copy.GetText(), false);
        reparsed.GetFilePath();
    }
}

} // namespace

TEST(ReaderRobustness, MutatedStreamsAreReadToTheEnd)
{
    const std::vector<std::vector<uint8_t>> seeds = {
        FixtureBytes(L"small.jpg"),
        FixtureBytes(L"small-grey.jpg"),
        FixtureBytes(L"small.png"),
        FixtureBytes(L"small.gif"),
        FixtureBytes(L"small.bmp"),
        TextBytes("<html><p>caf&eacute; &amp; &#65;&#x41; &bogus; & x &lt</p>\r\n<style>p{}</style>"),
        TextBytes("/* sheet */ p { font: \\41 \\1234567 \\q }"),
        TextBytes("name,value\r\n\r\none,\"two\"\n,,\r"),
    };
    for (size_t s = 0; s < seeds.size(); ++s) {
        ASSERT_FALSE(seeds[s].empty()) << "seed " << s;
        CQZ_TestMutator mutator(static_cast<uint32_t>(s) + 1);
        for (int32_t i = 0; i < kMutationsPerSeed; ++i) {
            SCOPED_TRACE(testing::Message() << "seed " << s << " mutation " << i);
            std::vector<uint8_t> bytes = mutator.Mutate(seeds[s], "&;#<>{}\\,\r\n\xFF\xD8\xD9");
            ReadEveryWay(bytes, true);
            ReadEveryWay(bytes, false);
            if (HasFatalFailure())
                return;
        }
    }
}

TEST(ReaderRobustness, MutatedURLsAndPathsGiveURLs)
{
    const wchar_t* seeds[] = {
        L"ftp://anna:secret@host:8080/a/b.htm?x=1#top",
        L"http://www.example.com/dir/../page.html#sec/1",
        L"app:/Templates/../../Documents/Standard/Document.htt",
        L"mailto:someone@example.com",
        L"brelloc://document-style-sheet/3",
        L"C:\\dir/sub\\a.htm",
        L"\\\\server\\share\\x.htm",
        L"../x.htm#s",
    };
    const CQZ_URL bases[] = {CQZ_URL(L"ftp://h/a/b/c/d/", false), CQZ_URL(L"file://C:/site/pages/", false)};
    uint32_t seedNumber = 100;
    for (const wchar_t* seed : seeds) {
        std::vector<wchar_t> units(seed, seed + std::char_traits<wchar_t>::length(seed));
        CQZ_TestMutator mutator(++seedNumber);
        for (int32_t i = 0; i < kMutationsPerSeed; ++i) {
            SCOPED_TRACE(testing::Message() << QZ_TestNarrow(seed) << " mutation " << i);
            std::vector<wchar_t> mutated = mutator.Mutate(units, ":/\\?#@.%");
            std::replace(mutated.begin(), mutated.end(), wchar_t(0), wchar_t(L'x'));
            UseEveryWay(mutated, bases[i % 2]);
        }
    }
}
