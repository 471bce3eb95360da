// The HTML scanner on 8-bit input, which it reads where it lies (names, values, runs of text), held to its reading of the same page in UTF-16.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "QZ_CSSValue.h"
#include "QZ_DocumentContext.h"
#include "QZ_HTMLDocument.h"
#include "QZ_HTMLTag.h"
#include "QZ_Parser.h"
#include "QZ_Stream.h"
#include "TestContentDump.h"
#include "TestMessageOwner.h"
#include "TestSupport.h"

using namespace std::string_literals;

namespace {

// The bytes as the parser's input: 8-bit units, or each widened to a UTF-16 unit.
std::vector<uint8_t> Units(const std::string& bytes, bool eightBit)
{
    std::vector<uint8_t> units;
    for (const char byte : bytes) {
        units.push_back(static_cast<uint8_t>(byte));
        if (!eightBit)
            units.push_back(0);
    }
    return units;
}

// The content tree of a pedantic parse, then every message it gave.
std::wstring DumpParse(const std::string& bytes, bool eightBit)
{
    const std::vector<uint8_t> units = Units(bytes, eightBit);
    CQZ_TestMessageOwner owner;
    CQZ_DocumentContext context(&owner.GetThread(), &owner.mDelegate);
    CQZ_Parser parser;
    parser.SetDocumentContext(&context);
    SQZ_ParserSwitches switches;
    switches.pedantic = true;
    parser.SetSwitches(switches);
    CQZ_Stream stream;
    stream.OpenBuffer(units.data(), static_cast<int32_t>(units.size()));
    stream.SetEightBitInput(eightBit);
    CQZ_HTMLDocument document;
    parser.Parse(stream, document);
    CQZ_String dump;
    for (int32_t i = 0; i < document.GetContentCount(); ++i)
        dump += QZ_TestDumpContent(*document.GetContentAt(i));
    for (const CQZ_String& message : owner.GetMessages())
        dump += message;
    return dump.GetText();
}

// A NUL shown as "\\0".
std::wstring Shown(const CQZ_String& text)
{
    std::wstring shown;
    for (int32_t i = 0; i < text.GetLength(); ++i)
        shown += text[i] ? std::wstring(1, text[i]) : L"\\0";
    return shown;
}

// Every tag's name and attributes, "name a=x b=y;" for each.
std::wstring TagsOf(const std::string& bytes, bool eightBit)
{
    const std::vector<uint8_t> units = Units(bytes, eightBit);
    CQZ_Stream stream;
    stream.OpenBuffer(units.data(), static_cast<int32_t>(units.size()));
    stream.SetEightBitInput(eightBit);
    TQZ_ObjectArray<CQZ_HTMLTag> tags(true);
    CQZ_Parser::ParseTagList(tags, stream, nullptr);
    std::wstring text;
    for (int32_t i = 0; i < tags.GetSize(); ++i) {
        text += tags.GetAt(i)->GetName().GetText();
        for (int32_t a = 0; a < tags.GetAt(i)->GetAttributeCount(); ++a) {
            CQZ_String name;
            const CQZ_String* value = tags.GetAt(i)->GetAttributeAt(a, name);
            text += L" " + Shown(name) + L"=" + Shown(*value);
        }
        text += L";";
    }
    return text;
}

} // namespace

TEST(HTMLParserScanner, AttributesReadWhereTheyLieAreTheOnesBuiltUnitByUnit)
{
    const struct
    {
        std::string html;
        const wchar_t* tags;
    } cases[] = {
        {"<p class=a CLASS=\"b\" Title='t' id=x>", L"p class=b Title=t id=x;"},
        {"<b class=x><i id=y Class=z><u class=\"\" title=t><s class>", L"b class=x;i id=y Class=z;u class= title=t;s class=;"},
        {"<td nowrap width=5><td NOWRAP>", L"td nowrap= width=5;td NOWRAP=;"},
        {"<p title=\"a&amp;b&zz;c&#65;\" alt=1&lt;2 x='&amp'>", L"p title=a&b&zz;cA alt=1<2 x=&amp;"},
        {"<p a&amp;b=1 c&zz;=2>", L"p a&b=1 c&zz;=2;"},
        {"<p title='x>y<b>", L"p title=x;b;"},
        {"<a href=x.html\ttitle=y\n>", L"a href=x.html title=y;"},
        {"<br/><p / ><img src=a.png />", L"br;p;img src=a.png;"},
        {"<//><br//></ >", L"/;br;/;"},
        {"<p a\0b=1 title=\"x\0y\" \0c=2>"s, L"p a\\0b=1 title=x\\0y;"},
        {"<p title=\"open", L"p title=open;"},
        {"<p title=", L"p title=;"},
        {"<p TITLE", L"p TITLE=;"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.html);
        for (const bool eightBit : {true, false}) {
            SCOPED_TRACE(eightBit ? "8-bit" : "UTF-16");
            EXPECT_EQ(std::wstring(c.tags), TagsOf(c.html, eightBit));
        }
    }
}

// Pages whose names, values and text cross the scanner's steps at every place: the tree, the
// attributes and the messages with their line numbers are those of the page read in UTF-16.
TEST(HTMLParserScanner, EightBitPagesReadAsTheirUTF16Form)
{
    std::vector<std::string> pages = {
        "<p title=\"one\ntwo\nthree\" alt='a\nb'>x</p>\n<zz>\n<p>y &zz; z</p>",
        "<p class=a&amp;b id=\"c&zz;d\" a&zz;b=1>x</p>",
        "<p>a\x85q\x93r\x94s\xe9t\xff" "u abcdefghijklmnopqrstuvwxyz &amp; &lt &zz; a < b <3 c\tdefghij</p>",
        "<pre>  two  spaces   three    four                          many</pre>",
        "<p>" + std::string(300, 'w') + "  " + std::string(200, 'v') + "</p>",
    };
    // A double space, a reference, a "<" that opens nothing and a line end at each place of a step.
    for (int32_t at = 0; at < 34; ++at) {
        const std::string before(static_cast<size_t>(at), 'a');
        const std::string after(40, 'b');
        pages.push_back("<p>" + before + "  " + after + "</p><p>x" + before + " " + after + "  y</p>");
        pages.push_back("<p>" + before + "&amp;" + after + "&zz" + before + "<3" + after + "</p>");
        pages.push_back("<p>" + before + "\n" + after + "\x85" + before + "\x01" + after + "</p>");
        pages.push_back("<pre>" + before + "  " + after + "   " + before + "</pre>");
        pages.push_back("<p title=\"" + before + "&amp;" + after + "\" " + before + "=1>x</p>");
        // Each stop of each run of a tag (name, attribute name, the three kinds of value), a NUL, and the
        // end of the input inside a run.
        pages.push_back("<b" + before + " n" + before + "='" + before + "\"" + after + "' m" + before + "=\"" + before + "'" +
                        after + "\" v=" + before + "\tw" + before + "\nz=" + before + "\r>x<i" + before + "\n>y");
        pages.push_back("<p s='" + before + ">" + after + "' t=" + before + " u" + before + ">x<q" + before + ">y");
        pages.push_back("<p t=\"" + before + '\0' + after + "\" n" + before + '\0' + after + "=1>x<b" + before + '\0' + after + ">y");
        pages.push_back("<p t=\"" + before + "\"><p u=" + before);
        pages.push_back("<p t=\"" + before);
    }
    for (const std::string& page : pages) {
        SCOPED_TRACE(page);
        EXPECT_EQ(DumpParse(page, false), DumpParse(page, true));
    }
}

// Line feeds inside names and values count towards the lines of what follows, wherever they stand in
// the scanner's steps: the unknown tag after them is reported at the line it stands on.
TEST(HTMLParserScanner, LineFeedsInsideARunCountTowardsTheFollowingLines)
{
    const std::string feeds = "\n" + std::string(14, 'a') + "\n\n" + std::string(15, 'b') + "\n";
    const std::string runs[] = {
        "<p title=\"" + feeds + "\">",
        "<p title='" + feeds + "'>",
        "<p" + feeds + "title=x>",
        "<p title=\"" + std::string(40, 'c') + feeds + std::string(40, 'd') + feeds + "\">",
    };
    for (const std::string& run : runs) {
        SCOPED_TRACE(run);
        const std::string page = run + "x</p><zz>";
        const int32_t line = 1 + static_cast<int32_t>(std::count(page.begin(), page.end(), '\n'));
        const std::wstring expected = L"At or near line " + std::to_wstring(line) + L":";
        for (const bool eightBit : {true, false}) {
            SCOPED_TRACE(eightBit ? "8-bit" : "UTF-16");
            EXPECT_NE(std::wstring::npos, DumpParse(page, eightBit).find(expected));
        }
    }
}
