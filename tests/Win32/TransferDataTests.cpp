// Tests of the transfer data: the six flavours and their formats, the flavour list, and each flavour's clipboard layout written and read back within its block.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "QP_APIShim.h"
#include "QP_TransferData.h"
#include "QZ_VTransferData.h"
#include "TestGuardedBuffer.h"
#include "TestMutator.h"
#include "TestSupport.h"

namespace {

// The encoded block's bytes.
std::string Encode(CQZ_VTransferData& data)
{
    // The block belongs to this function once encoding hands it over, so it is unlocked and freed
    // here after its bytes are copied. A null block gives an empty string, which the comparisons
    // below report as a mismatch.
    HGLOBAL block = QP_EncodeTransferData(data);
    if (!block)
        return std::string();
    const auto* bytes = static_cast<const char*>(GlobalLock(block));
    // The length comes from the block itself and not from a search for a zero, so the zeros
    // between and after the names stay in the copy.
    std::string copy(bytes, GlobalSize(block));
    GlobalUnlock(block);
    GlobalFree(block);
    return copy;
}

// Decoded from bytes that end where an unreadable page begins.
bool Decode(CQZ_VTransferData& data, const std::string& bytes)
{
    // The buffer is destroyed on return while the tests go on reading `data`, so the decoded texts
    // and URLs must not point into it.
    CQZ_TestGuardedBuffer buffer(bytes);
    return QP_DecodeTransferData(data, buffer.GetData(), static_cast<size_t>(buffer.GetSize()));
}

std::wstring TextOf(CQZ_VTransferData& data)
{
    // Rewinds first so that the whole text is read, wherever earlier writing or reading left the
    // position.
    data.moText.Rewind();
    CQZ_String text;
    data.moText.ReadAll(text);
    return text.GetText();
}

std::string WideBytes(const std::wstring& text)
{
    // No closing zero is added: L"abc" gives 6 bytes. A test that wants zeros puts them into the
    // string, where they count as characters, or appends two zero bytes itself.
    return std::string(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t));
}

// Builds the 20 bytes of a Windows DROPFILES header: the offset of the names, the drop point and
// its flag left at zero, and whether the names are UTF-16. An offset of 20 puts the names straight
// after the header.
std::string DropHeader(uint32_t offset, int32_t wide)
{
    const int32_t header[5] = {static_cast<int32_t>(offset), 0, 0, 0, wide};
    return std::string(reinterpret_cast<const char*>(header), sizeof header);
}

// Copies the texts out so that two lists compare by content; their elements are separate objects
// with different pointers.
std::vector<std::wstring> URLTexts(CQZ_VTransferData& data)
{
    std::vector<std::wstring> texts;
    for (int32_t i = 0; i < data.moURLList.GetSize(); ++i)
        texts.push_back(data.moURLList.GetAt(i)->GetText().GetText());
    return texts;
}

} // namespace

// ---- Flavours ----

TEST(TransferFlavors, EachNameTakesItsFormatIgnoringCase)
{
    // Registered formats get their numbers at run time, so the expected values are asked for by
    // name. Registering a name again gives the number it already has.
    const uint32_t html = QP_RegisterClipboardFormat(L"text/html");
    const uint32_t urls = QP_RegisterClipboardFormat(L"bc_urls");
    const uint32_t source = QP_RegisterClipboardFormat(L"bc_url_link_to_source");
    const uint32_t other = QP_RegisterClipboardFormat(L"x-other");
    struct Case
    {
        const wchar_t* mName;
        uint32_t mFormat;
    };
    // The fixed numbers are the standard clipboard formats: 13 is CF_UNICODETEXT, 8 is CF_DIB and
    // 15 is CF_HDROP. The names differing only in case must reach the same format.
    const Case cases[] = {{L"text", 13},      {L"TEXT", 13},    {L"image", 8},     {L"files", 15},
                          {L"text/html", html}, {L"bc_urls", urls}, {L"BC_URLS", urls}, {L"bc_url_link_to_source", source},
                          {L"x-other", other}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.mName)));
        CQZ_VTransferFlavor flavor(c.mName);
        EXPECT_EQ(c.mFormat, flavor.GetFormat());
        EXPECT_TRUE(flavor.HasName(c.mName));
    }
    // Made after the loop, so the cases above ran without it. From here on the same name gives 1,
    // CF_TEXT, instead of 13.
    CQZ_TestAPIPath narrow(false);
    EXPECT_EQ(1u, CQZ_VTransferFlavor(L"text").GetFormat()) << "the 8-bit text format on the narrow path";
}

TEST(TransferFlavors, AFormatGivesTheNameOfItsFlavourOrNone)
{
    QZ_InitTransferFlavorNames();
    struct Case
    {
        uint32_t mFormat;
        const wchar_t* mName;
    };
    // Format 1 has no name here although L"text" can lead to it on the narrow path, so the two
    // directions are not exact inverses. A format without a flavour gives an empty name, but the
    // flavour still keeps the number.
    const Case cases[] = {{15, L"files"}, {13, L"text"}, {8, L"image"}, {1, L""},
                          {QP_RegisterClipboardFormat(L"bc_urls"), L"bc_urls"},
                          {QP_RegisterClipboardFormat(L"text/html"), L"text/html"},
                          {QP_RegisterClipboardFormat(L"x-unknown"), L""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mFormat);
        CQZ_VTransferFlavor flavor(c.mFormat);
        EXPECT_STREQ(c.mName, flavor.GetName().GetText());
        EXPECT_EQ(c.mFormat, flavor.GetFormat());
    }
}

TEST(TransferFlavors, AListHoldsEachNameOnce)
{
    CQZ_VTransferFlavorList list;
    list.AddFlavor(L"text");
    list.AddFlavor(L"TEXT");
    list.AddFlavor(nullptr);
    list.AddFlavor(L"bc_urls");
    list.AddFlavor(L"bc_urls");
    // Five calls leave two entries: L"TEXT" repeats L"text", the null name is ignored and the
    // second L"bc_urls" repeats the first.
    EXPECT_EQ(2, list.GetCount());
    EXPECT_TRUE(list.HasFlavor(L"Text"));
    EXPECT_FALSE(list.HasFlavor(nullptr));
    EXPECT_FALSE(list.HasFlavor(L"files"));
    EXPECT_TRUE(list.Contains(CQZ_VTransferFlavor(L"BC_URLS")));
    EXPECT_FALSE(list.Contains(CQZ_VTransferFlavor(L"image")));
}

// ---- Layouts ----

TEST(TransferLayouts, TextFlavoursComeBackAsWritten)
{
    // One ASCII letter, one character below U+0100 and one above it, then markup. The markup must
    // come back as plain characters, since no flavour here adds or strips anything around the
    // text.
    const std::wstring text = L"a\u00e9\u03a9 <b>z</b>";
    for (const wchar_t* name : {L"text", L"text/html", L"bc_url_link_to_source"}) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(name)));
        CQZ_VTransferData out;
        // The flavour is set before encoding, and again on the receiving side before decoding,
        // because the block carries no mark of its own layout.
        QZ_GetPlatformFormatOfFlavor(out.moFlavor, name);
        out.moText.WriteText(text.c_str());
        const std::string block = Encode(out);
        // The 12 characters take 24 bytes and the closing zero two more, so each of the three
        // flavours gives a block of 26 bytes.
        EXPECT_EQ(WideBytes(text) + std::string(2, '\0'), block) << "UTF-16 with its zero";
        CQZ_VTransferData in;
        QZ_GetPlatformFormatOfFlavor(in.moFlavor, name);
        ASSERT_TRUE(Decode(in, block));
        EXPECT_EQ(text, TextOf(in));
    }
}

TEST(TransferLayouts, The8BitTextKeepsTheLowByteOfEachCharacter)
{
    CQZ_TestAPIPath narrow(false);
    CQZ_VTransferData out;
    QZ_GetPlatformFormatOfFlavor(out.moFlavor, L"text");
    ASSERT_EQ(1u, out.moFlavor.GetFormat());
    out.moText.WriteText(L"a\u00e9\u03a9");
    const std::string block = Encode(out);
    // U+00E9 becomes E9 and U+03A9 loses its high byte and becomes A9. The length of 4 is given so
    // that the closing zero is part of the comparison.
    EXPECT_EQ(std::string("a\xe9\xa9\0", 4), block);
    CQZ_VTransferData in;
    QZ_GetPlatformFormatOfFlavor(in.moFlavor, L"text");
    ASSERT_TRUE(Decode(in, block));
    EXPECT_TRUE(in.moText.IsEightBitInput());
    // The narrow layout loses information: A9 is widened to U+00A9, so the third character does
    // not come back as the one written.
    EXPECT_EQ(std::wstring(L"a\u00e9\u00a9"), TextOf(in));
}

TEST(TransferLayouts, FilesAndURLsComeBackAsWritten)
{
    CQZ_VTransferData files;
    QZ_GetPlatformFormatOfFlavor(files.moFlavor, L"files");
    files.moURLList.Add(new CQZ_URL(L"C:\\t\\a.htm", true));
    files.moURLList.Add(new CQZ_URL(L"C:\\t\\b c.gif", true));
    const std::string block = Encode(files);
    EXPECT_EQ(DropHeader(20, 1), block.substr(0, 20));
    // Each path ends with a zero and the list with one more: 11 + 13 + 1 characters make 50 bytes
    // after the header, 70 in all.
    EXPECT_EQ(WideBytes(std::wstring(L"C:\\t\\a.htm") + L'\0' + L"C:\\t\\b c.gif" + L'\0' + L'\0'), block.substr(20));
    CQZ_VTransferData back;
    QZ_GetPlatformFormatOfFlavor(back.moFlavor, L"files");
    // Decoding into a list that already has an entry shows whether it replaces or appends;
    // appending would leave three URLs.
    back.moURLList.Add(new CQZ_URL(L"http://old.example/", false));
    ASSERT_TRUE(Decode(back, block));
    EXPECT_EQ(URLTexts(files), URLTexts(back)) << "the old list is replaced";

    CQZ_VTransferData urls;
    QZ_GetPlatformFormatOfFlavor(urls.moFlavor, L"bc_urls");
    urls.moURLList.Add(new CQZ_URL(L"http://x.example/a.htm", false));
    urls.moURLList.Add(new CQZ_URL(L"ftp://y.example/b", false));
    const std::string list = Encode(urls);
    // The URL list has no header. It starts with the first URL and closes with the same extra zero
    // as the file list.
    EXPECT_EQ(WideBytes(std::wstring(L"http://x.example/a.htm") + L'\0' + L"ftp://y.example/b" + L'\0' + L'\0'), list);
    CQZ_VTransferData read;
    QZ_GetPlatformFormatOfFlavor(read.moFlavor, L"bc_urls");
    ASSERT_TRUE(Decode(read, list));
    EXPECT_EQ(URLTexts(urls), URLTexts(read));
}

TEST(TransferLayouts, AFileDropBlockWithNarrowNamesIsRead)
{
    CQZ_VTransferData data;
    QZ_GetPlatformFormatOfFlavor(data.moFlavor, L"files");
    // With the wide field at 0 the names take one byte per character. The explicit length keeps
    // the zeros inside the literal: two names of 8 characters with their zeros make 18 bytes, and
    // two more zeros close the list.
    ASSERT_TRUE(Decode(data, DropHeader(20, 0) + std::string("C:\\a.txt\0C:\\b.txt\0\0", 20)));
    ASSERT_EQ(2, data.moURLList.GetSize());
    EXPECT_STREQ(L"C:\\a.txt", data.moURLList.GetAt(0)->GetFilePath().GetText());
    EXPECT_STREQ(L"C:\\b.txt", data.moURLList.GetAt(1)->GetFilePath().GetText());
}

TEST(TransferLayouts, BlocksFromOtherProgramsAreReadWithinTheirSize)
{
    struct Case
    {
        const char* mName;
        const wchar_t* mFlavor;
        std::string mBlock;
        bool mRead;
        std::vector<std::wstring> mURLs; // the file paths read
        std::wstring mText;
    };
    // A names offset past the end or inside the header fails, as does a header of 12 bytes instead
    // of 20. In a list only a name with its zero counts: a complete first name is kept and the cut
    // one dropped, but a list with no complete name fails. Text is more lenient: it may end with
    // the block, and of 5 bytes the first 4 give two characters while the odd one is ignored.
    const Case cases[] = {
        {"names beyond the block", L"files", DropHeader(400, 1) + WideBytes(L"C:\\a"), false, {}, L""},
        {"names inside the header", L"files", DropHeader(8, 1) + WideBytes(std::wstring(L"C:\\a") + L'\0'), false, {}, L""},
        {"a header cut short", L"files", DropHeader(20, 1).substr(0, 12), false, {}, L""},
        {"a last name without its zero", L"files",
         DropHeader(20, 1) + WideBytes(std::wstring(L"C:\\a") + L'\0' + L"C:\\b"), true, {L"C:\\a"}, L""},
        {"a URL without its zero", L"bc_urls", WideBytes(L"http://x.example/"), false, {}, L""},
        {"text without its zero", L"text", WideBytes(L"abc"), true, {}, L"abc"},
        {"an odd byte after the text", L"text", WideBytes(L"ab") + "c", true, {}, L"ab"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        CQZ_VTransferData data;
        QZ_GetPlatformFormatOfFlavor(data.moFlavor, c.mFlavor);
        EXPECT_EQ(c.mRead, Decode(data, c.mBlock));
        std::vector<std::wstring> paths;
        for (int32_t i = 0; i < data.moURLList.GetSize(); ++i)
            paths.push_back(data.moURLList.GetAt(i)->GetFilePath().GetText());
        // This also holds when decoding fails: the list must then be empty, with no names left
        // from a partial read.
        EXPECT_EQ(c.mURLs, paths);
        EXPECT_EQ(c.mText, TextOf(data));
    }
}

// Mutated copies of valid blocks end at an unreadable page: a read past the block would crash.
TEST(TransferLayouts, MutatedBlocksAreNeverReadPastTheirEnd)
{
    std::vector<std::pair<const wchar_t*, std::string>> seeds;
    seeds.emplace_back(L"files", DropHeader(20, 1) + WideBytes(std::wstring(L"C:\\a.htm") + L'\0' + L'\0'));
    seeds.emplace_back(L"files", DropHeader(20, 0) + std::string("C:\\a\0\0", 6));
    seeds.emplace_back(L"bc_urls", WideBytes(std::wstring(L"http://x.example/") + L'\0' + L'\0'));
    seeds.emplace_back(L"text", WideBytes(std::wstring(L"words") + L'\0'));
    seeds.emplace_back(L"text/html", WideBytes(std::wstring(L"<p>x</p>") + L'\0'));
    // The fixed seed repeats the same mutations on each run, so a crash can be reproduced.
    CQZ_TestMutator mutator(20261215);
    for (const auto& seed : seeds) {
        const std::vector<char> start(seed.second.begin(), seed.second.end());
        for (int32_t round = 0; round < 300; ++round) {
            // Each round starts again from the valid block, so changes do not pile up over the 300
            // rounds and the input stays close to a real layout.
            const std::vector<char> mutated = mutator.Mutate(start, "\x14\xff\x01");
            CQZ_VTransferData data;
            QZ_GetPlatformFormatOfFlavor(data.moFlavor, seed.first);
            // The result is ignored because a mutated block may still be valid; reaching the end
            // of the 1500 decodes is the whole check.
            Decode(data, std::string(mutated.begin(), mutated.end()));
        }
    }
    SUCCEED();
}
