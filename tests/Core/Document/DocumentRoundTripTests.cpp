// Round trips of pages through load and save: fixtures of faults once met, and the corpus of installed documentation pages.
#include <gtest/gtest.h>

#include <cstdio>
#include <cwchar>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "QP_Windows.h"
#include "QZ_Content_S_Element_S_FormField_S_TextArea.h"
#include "QZ_Content_S_Paragraph.h"
#include "QZ_DocumentContext.h"
#include "QZ_EntityTable.h"
#include "QZ_HTMLDocument.h"
#include "QZ_PageEncoding.h"
#include "QZ_Parser.h"
#include "QZ_VThread.h"
#include "TestPagePath.h"
#include "TestRecordingDelegate.h"
#include "TestSupport.h"

namespace {

// One page of the corpus with what another reader sees in it (scripts/html-corpus-facts.py).
struct SCorpusPage
{
    std::wstring mPath; // a Windows path through Wine's Z: drive
    std::wstring mText; // the visible text, white space folded
    std::vector<std::wstring> mNames; // the values of its name and id attributes
};

std::wstring FromUTF8(const std::string& bytes)
{
    CQZ_String text;
    QZ_DecodeUTF8(reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<int32_t>(bytes.size()), text);
    return text.GetText();
}

std::wstring Environment(const wchar_t* name)
{
    wchar_t value[1024] = {};
    const DWORD length = GetEnvironmentVariableW(name, value, 1024);
    return length > 0 && length < 1024 ? value : L"";
}

// The facts file scripts/html-corpus wrote (TESSEL_HTML_CORPUS_FACTS names another), and of it the
// part TESSEL_HTML_CORPUS_PART names as "i/n": every n-th page from the i-th, so that a whole-corpus
// run can share the pages out between processes.
std::vector<SCorpusPage> ReadCorpus()
{
    std::wstring file = Environment(L"TESSEL_HTML_CORPUS_FACTS");
    if (file.empty())
        file = L"" TESSEL_HTML_CORPUS_FACTS;
    int part = 0;
    int parts = 1;
    const std::wstring share = Environment(L"TESSEL_HTML_CORPUS_PART");
    if (!share.empty() && swscanf(share.c_str(), L"%d/%d", &part, &parts) != 2)
        parts = 1;
    std::vector<SCorpusPage> pages;
    std::istringstream lines(QZ_ReadWholeFile(file));
    int index = -1;
    for (std::string line; std::getline(lines, line);) {
        if (line.size() < 2 || line[1] != ' ')
            continue;
        const std::wstring value = FromUTF8(line.substr(2));
        if (line[0] == 'P') {
            ++index;
            if (parts > 0 && index % parts == part)
                pages.push_back({L"Z:" + value, L"", {}});
            else
                continue;
            for (wchar_t& c : pages.back().mPath)
                c = c == L'/' ? L'\\' : c;
        } else if (!pages.empty() && parts > 0 && index % parts == part) {
            if (line[0] == 'T')
                pages.back().mText = value;
            else if (line[0] == 'I')
                pages.back().mNames.push_back(value);
        }
    }
    return pages;
}

// The first text area anywhere in the document's content, or null.
CQZ_Content_S_Element_S_FormField_S_TextArea* FindTextArea(CQZ_Content* content)
{
    if (content->IsParagraph()) {
        auto* paragraph = static_cast<CQZ_Content_S_Paragraph*>(content);
        for (int32_t i = 0; i < paragraph->GetElementCount(); ++i) {
            CQZ_Content* element = paragraph->GetNthElement(i);
            if (element && element->GetType() == kTypeTextArea)
                return static_cast<CQZ_Content_S_Element_S_FormField_S_TextArea*>(element);
        }
        return nullptr;
    }
    for (int32_t i = 0; i < content->GetChildCount(); ++i)
        if (auto* found = FindTextArea(content->GetChildAt(i)))
            return found;
    return nullptr;
}

// The text of every paragraph under the content, in document order.
void CollectParagraphTexts(CQZ_Content* content, std::vector<std::wstring>& texts)
{
    if (content->IsParagraph()) {
        auto* paragraph = static_cast<CQZ_Content_S_Paragraph*>(content);
        CQZ_String text;
        if (paragraph->GetCharacterCount() > 0)
            paragraph->GetText(text, 0, paragraph->GetCharacterCount() - 1);
        texts.emplace_back(text.GetText());
        return;
    }
    for (int32_t i = 0; i < content->GetChildCount(); ++i)
        CollectParagraphTexts(content->GetChildAt(i), texts);
}

// Every paragraph's characters as they stand, a blank after each.
void CollectCharacters(CQZ_Content* content, std::wstring& text)
{
    if (content->IsParagraph()) {
        auto* paragraph = static_cast<CQZ_Content_S_Paragraph*>(content);
        for (int32_t i = 0; i < paragraph->GetCharacterCount(); ++i) {
            const wchar_t c = static_cast<wchar_t>(paragraph->GetCharAt(i));
            const CQZ_Content* element = c == CQZ_Content_S_Paragraph::kElementCharacter ? paragraph->GetElementAt(i) : nullptr;
            text += element && element->GetType() == kTypeBreak ? L'\n' : c;
        }
        text += L' ';
        return;
    }
    for (int32_t i = 0; i < content->GetChildCount(); ++i)
        CollectCharacters(content->GetChildAt(i), text);
}

// What a reader sees of the document: its paragraphs' text, a blank between two paragraphs and for
// line breaks, inline elements left out, code-page characters as they are drawn, white space folded.
std::wstring VisibleText(CQZ_HTMLDocument& document)
{
    std::wstring text;
    if (document.GetBanner())
        CollectCharacters(document.GetBanner(), text);
    for (int32_t i = 0; i < document.GetContentCount(); ++i)
        CollectCharacters(document.GetContentAt(i), text);
    for (int32_t i = 0; i < document.GetFootnoteCount(); ++i)
        CollectCharacters(document.GetFootnoteAt(i), text);
    std::wstring folded;
    bool blank = true;
    {
        for (wchar_t c : text) {
            if (c == CQZ_Content_S_Paragraph::kElementCharacter || c == CQZ_Content_S_Paragraph::kWordBreak)
                continue;
            const bool white = c == L' ' || c == L'\t' || c == L'\n' || c == L'\r' || c == 0xA0;
            if (white && !blank)
                folded += L' ';
            else if (!white)
                folded += QZ_GetEntityTable()->MapWindowsChar(c);
            blank = white;
        }
    }
    if (!folded.empty() && folded.back() == L' ')
        folded.pop_back();
    return folded;
}

// The first place two texts differ, with a little of each around it, other than printable ASCII
// as "\uXXXX" (a byte of a save as its value).
template <typename Text>
std::string FirstDifference(const Text& one, const Text& two)
{
    size_t at = 0;
    while (at < one.size() && at < two.size() && one[at] == two[at])
        ++at;
    const size_t from = at > 30 ? at - 30 : 0;
    auto excerpt = [from](const Text& text) {
        std::string out;
        for (size_t i = from; i < text.size() && i < from + 70; ++i) {
            const unsigned c = static_cast<std::make_unsigned_t<typename Text::value_type>>(text[i]);
            char escaped[8];
            snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += c == '\n' ? std::string("\\n") : c >= 32 && c < 127 ? std::string(1, static_cast<char>(c)) : escaped;
        }
        return out;
    };
    return "at " + std::to_string(at) + ": \"" + excerpt(one) + "\" / \"" + excerpt(two) + "\"";
}

// Whether the saved text holds the value as an attribute's value, quoted and escaped, or bare.
bool HoldsAttributeValue(const std::wstring& saved, const std::wstring& value)
{
    std::wstring escaped;
    for (wchar_t c : value) {
        switch (c) {
        case L'&': escaped += L"&amp;"; break;
        case L'"': escaped += L"&quot;"; break;
        case L'<': escaped += L"&lt;"; break;
        case L'>': escaped += L"&gt;"; break;
        default: escaped += c; break;
        }
    }
    if (saved.find(L"=\"" + escaped + L"\"") != std::wstring::npos)
        return true;
    const std::wstring bare = L"=" + value;
    for (size_t at = saved.find(bare); at != std::wstring::npos; at = saved.find(bare, at + 1)) {
        const size_t after = at + bare.size();
        if (after < saved.size() && (saved[after] == L' ' || saved[after] == L'>' || saved[after] == L'\n' || saved[after] == L'\r'))
            return true;
    }
    return false;
}

// The saved file's text, read as loading reads it.
std::wstring SavedText(const std::string& bytes)
{
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
    const auto count = static_cast<int32_t>(bytes.size());
    if (QZ_PageDeclaresUTF8(data, count))
        return FromUTF8(bytes);
    return std::wstring(bytes.begin(), bytes.end());
}

} // namespace

// Every blank of a preformatted block is text: the blanks that open a line, whether a run opens it
// or not, and an empty line. Loading once dropped them, so every save lost them.
TEST(DocumentRoundTrip, PreformattedLinesKeepEveryBlankThroughSaveAndLoad)
{
    CQZ_TestTempFolder folder;
    QZ_WriteWholeFile(folder.PathOf(L"page.htm"), "<html><body><pre>  first\n"
                                                  "<span></span>    empty run\n"
                                                  "<span class=\"w\">  </span>inside a run\n"
                                                  "<b></b>  <b>bold</b> after\n"
                                                  "\n"
                                                  "\ttab\n"
                                                  "   no run</pre></body></html>\n");
    const std::vector<std::wstring> expected = {L"  first", L"    empty run", L"  inside a run", L"  bold after",
                                                L"", L"\ttab", L"   no run"};
    CQZ_VThread thread;
    CQZ_RecordingDelegate delegate;
    CQZ_DocumentContext context(&thread, &delegate);
    CQZ_URL page(folder.PathOf(L"page.htm").c_str(), true);
    std::string previousSave;
    for (int32_t trip = 0; trip < 3; ++trip) {
        SCOPED_TRACE(trip);
        CQZ_URL base;
        CQZ_HTMLDocument document;
        ASSERT_TRUE(document.Load(page, base, context));
        std::vector<std::wstring> texts;
        for (int32_t i = 0; i < document.GetContentCount(); ++i)
            CollectParagraphTexts(document.GetContentAt(i), texts);
        EXPECT_EQ(expected, texts);
        page = CQZ_URL(folder.PathOf(trip % 2 ? L"odd.htm" : L"even.htm").c_str(), true);
        ASSERT_TRUE(document.Save(page, base, context));
        const std::string saved = QZ_ReadWholeFile(folder.PathOf(trip % 2 ? L"odd.htm" : L"even.htm"));
        if (trip > 0) {
            EXPECT_EQ(previousSave, saved);
        }
        previousSave = saved;
    }
    delegate.TakeLog();
}

// A text area's text, with its line ends and markup characters, is the same after every save and
// load: it once gained a line end before its end tag on each save.
TEST(DocumentRoundTrip, ATextAreaKeepsItsTextThroughSaveAndLoad)
{
    CQZ_TestTempFolder folder;
    QZ_WriteWholeFile(folder.PathOf(L"page.htm"),
                      "<html><body><p>Note: <textarea name=t>one\r\ntwo\n\nthree &lt;b&gt; &amp; four</textarea></p></body></html>\n");
    CQZ_VThread thread;
    CQZ_RecordingDelegate delegate;
    CQZ_DocumentContext context(&thread, &delegate);
    CQZ_URL page(folder.PathOf(L"page.htm").c_str(), true);
    for (int32_t trip = 0; trip < 3; ++trip) {
        SCOPED_TRACE(trip);
        CQZ_URL base;
        CQZ_HTMLDocument document;
        ASSERT_TRUE(document.Load(page, base, context));
        CQZ_Content_S_Element_S_FormField_S_TextArea* textArea = nullptr;
        for (int32_t i = 0; i < document.GetContentCount() && !textArea; ++i)
            textArea = FindTextArea(document.GetContentAt(i));
        ASSERT_TRUE(textArea);
        EXPECT_EQ(CQZ_String(L"one\ntwo\n\nthree <b> & four"), textArea->GetDefaultText());
        page = CQZ_URL(folder.PathOf(trip % 2 ? L"odd.htm" : L"even.htm").c_str(), true);
        ASSERT_TRUE(document.Save(page, base, context));
    }
    delegate.TakeLog();
}

// Saves a page twice (load, save, load, save) with the settings the program loads at start-up, and
// answers both saves and the texts of the first load.
struct SRoundTrip
{
    std::string mFirst;
    std::string mSecond;
    std::vector<std::wstring> mTexts; // of the first load, a paragraph each
    std::vector<std::wstring> mReloadedTexts;
};

SRoundTrip SaveTwice(const std::string& page)
{
    CQZ_TestDefaultSettings defaults;
    CQZ_TestTempFolder folder;
    QZ_WriteWholeFile(folder.PathOf(L"page.htm"), page);
    CQZ_VThread thread;
    CQZ_RecordingDelegate delegate;
    CQZ_DocumentContext context(&thread, &delegate);
    SRoundTrip trip;
    CQZ_URL base;
    CQZ_HTMLDocument original;
    EXPECT_TRUE(original.Load(CQZ_URL(folder.PathOf(L"page.htm").c_str(), true), base, context));
    for (int32_t i = 0; i < original.GetContentCount(); ++i)
        CollectParagraphTexts(original.GetContentAt(i), trip.mTexts);
    EXPECT_TRUE(original.Save(CQZ_URL(folder.PathOf(L"first.htm").c_str(), true), base, context));
    CQZ_HTMLDocument reloaded;
    EXPECT_TRUE(reloaded.Load(CQZ_URL(folder.PathOf(L"first.htm").c_str(), true), base, context));
    for (int32_t i = 0; i < reloaded.GetContentCount(); ++i)
        CollectParagraphTexts(reloaded.GetContentAt(i), trip.mReloadedTexts);
    EXPECT_TRUE(reloaded.Save(CQZ_URL(folder.PathOf(L"second.htm").c_str(), true), base, context));
    trip.mFirst = QZ_ReadWholeFile(folder.PathOf(L"first.htm"));
    trip.mSecond = QZ_ReadWholeFile(folder.PathOf(L"second.htm"));
    delegate.TakeLog();
    return trip;
}

// What each page once lost or changed on a save: the first save holds the mark-up that keeps it, and
// the second save equals the first.
TEST(DocumentRoundTrip, PagesKeepWhatTheyHoldThroughTwoSaves)
{
    struct Case
    {
        const char* what;
        const char* body;
        const char* kept;
    };
    const Case cases[] = {
        {"a named anchor", "<p><a name=top></a>Title</p>", "<A name=top></A>Title</P>"},
        {"an empty span with an id", "<p>one<span id=here></span> two</p>", "one<SPAN id=here></SPAN> two"},
        {"two anchors at one place", "<p><a name=a></a><a name=b></a>Text</p>", "<A name=a></A><A name=b></A>Text"},
        {"an anchor alone before a block", "<div><a id=nav></a><p>x</p></div>", "<A id=nav></A>&nbsp;"},
        {"text after a \"<\"", "<p>zpipe < foo.txt > foo.txt.z</p><p>if a < b and c > d then</p>",
         "zpipe &lt; foo.txt &gt; foo.txt.z</P>"},
        {"named references beyond Latin-1", "<p>&ndash;&rsquo;&hellip;&euro;&trade;&alpha;&rarr;&lsqb;</p>",
         "<P>&#150;&#146;&#133;&#8364;&#153;&#945;&#8594;[</P>"},
        {"an attribute written from a style", "<p>a <img src=\"x.png\" style=\"vertical-align: middle\"> b</p>",
         "style=\"vertical-align: middle;\" align=middle>"},
        {"a heading that starts with a line end", "<h2>\n  x\n</h2>", "<H2 class=Heading2>x</H2>"},
        {"a chapter division alone", "<div class=\"chapter\" id=\"Introduction\"><p>x</p></div>",
         "<DIV class=chapter id=Introduction>"},
        {"a chapter division inside another block", "<div class=book><div class=chapter id=one><p>x</p></div></div>",
         "<DIV class=chapter id=one>\r\n<P>x</P>"},
        {"two paragraphs without tags", "<blockquote>q</blockquote>b</p>\n<a name=n></a>\n<p>c</p>",
         "b</P>\r\n\r\n<A name=n></A>&nbsp;\r\n"},
        {"a later body tag", "<div class=chapter id=one><p>x</p></div><p>y</p>", "<BODY id=page>"},
        {"a cell past the column count", "<table><tr><td>a<td>b</tr><tr><td>c<td>d<td>e</tr></table>", "<TD>e</TD>"},
        {"a cell past the cols attribute", "<table cols=2><tr><td>a<td>b<td>e</tr></table>", "<TD>e</TD>"},
        {"cells under spans", "<table border=1><tr><td colspan=2>a<td rowspan=2>r</tr><tr><td>b<td>c</tr></table>",
         "<TD colspan=2"},
        {"a border in the style", "<table style=\"border-spacing: 0\"><tr><td>a</td></tr></table>", "cellspacing=0"},
        {"link colours in a sheet and on the body",
         "<style>a:visited { color: fuchsia }</style><body vlink=\"#840084\"><p>x</p>", "color: fuchsia;"},
        {"long link targets in and beyond Latin-1",
         "<p><a href=\"https://example.test/caf&eacute;/r&eacute;sum&eacute;-of-a-long-target.html\">x</a> "
         "<a href=\"https://example.test/&#x100;/beyond-Latin-1-long-target.html\">y</a></p>",
         "<A href=\"https://example.test/caf&eacute;/r&eacute;sum&eacute;-of-a-long-target.html\">x</A> "
         "<A href=\"https://example.test/&#256;/beyond-Latin-1-long-target.html\">y</A>"},
        {"long ids in Latin-1 on a link and a heading",
         "<h2 id=\"caf&eacute;-a-heading-with-a-long-id\"><a id=\"r&eacute;sum&eacute;-an-anchor-with-a-long-id\" "
         "href=\"#x\">x</a></h2>",
         "<H2 id=caf&eacute;-a-heading-with-a-long-id class=Heading2><A id=r&eacute;sum&eacute;-an-anchor-with-a-long-id "
         "href=#x>x</A></H2>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string body = std::string(c.body).find("<body") == 0 ? c.body : std::string("<body id=page>") + c.body;
        const SRoundTrip trip = SaveTwice("<html>" + body + "</body></html>\n");
        EXPECT_NE(std::string::npos, trip.mFirst.find(c.kept)) << trip.mFirst;
        EXPECT_EQ(trip.mFirst, trip.mSecond) << FirstDifference(trip.mFirst, trip.mSecond);
        EXPECT_EQ(trip.mTexts, trip.mReloadedTexts) << "the reloaded page holds other paragraphs";
    }
}

// Broken pages as the fuzzing harness cut them down: pages that end inside a tag or an open block, a
// plaintext block (which reads every later tag as text), a run's end tag, a style that does not parse.
// The first save holds the form that reads back as the same page, and the second save equals it.
TEST(DocumentRoundTrip, BrokenPagesSaveTheSameTwice)
{
    struct Case
    {
        const char* what;
        const char* page;
        const char* kept;
    };
    const Case cases[] = {
        {"a plaintext block: its text to the end, tags as text, references escaped",
         "<p>x</p><plaintext>a &amp;amp; <b>b</b>\n</i>\n", "<PLAINTEXT>\r\na &amp;amp; <b>b</b>\r\n</i>"},
        {"a plaintext block that the input ends in at once", "<plaintext", "<PLAINTEXT>"},
        {"a plaintext block in a list item", "<ul><li>a<plaintext>x", "<PLAINTEXT>\r\nx"},
        {"a frame set that the input ends in", "<frameset", "<FRAME>"},
        {"a row that the input ends in", "<table><tr>S<th><tr", "<TD><P class=Cell>&nbsp;</P></TD>\r\n"},
        {"an address that the input ends in", "<dl><address", "<ADDRESS>\r\n<P class=Normal>&nbsp;</P>\r\n</ADDRESS>"},
        {"an inserted run", "<p><ins>h</ins> i</p>", "<INS>h</INS> i"},
        {"a style attribute that does not parse", "<p style=f>x</p>", "<P style=\"f: ;\">x</P>"},
        {"a heading with such a style that the input ends in", "<h2 style=c", "style=\"c: ;\">&nbsp;</H2>"},
        {"a style whose name holds a quote, in a value the input ends in", "<p style=t\"", "<P style=\"t\\0022: ;\">"},
        {"a script block in a preformatted block, the input ending in it", "<pre><div></div><script",
         "<SCRIPT></SCRIPT>\r\n</PRE>"},
        {"a floating paragraph that the input ends in", "<p style=float:right", "<P style=\"float: right;\">&nbsp;</P>"},
        {"a blank after an end tag that ends nothing, at a paragraph's start", "<p></b> x</p>", "<P>x</P>"},
        {"a doctype declaration that the input ends in", "<!DOCTYPE html", "<!DOCTYPE html>\r\n\r\n<HTML>"},
        {"a doctype declaration after a comment, cut short", "<!-- x -->\n<!DOCTYPE ht", "<!DOCTYPE ht>\r\n"},
        {"a row that a division's end tag ends, filled to the column count", "<table><tr><td>a<td>b<tr></div></table>",
         "Cell [row 2, column 2]"},
        {"a text area whose text starts with a blank after tags it drops", "<p><textarea><col> x</textarea>",
         "<TEXTAREA>&#32;x</TEXTAREA>"},
        {"a text area with a break in its text and a line end at its end", "<p><textarea>a<br>b\n\n</textarea>",
         "<TEXTAREA>a&#13;b&#10;</TEXTAREA>"},
        {"a style rule whose selector starts with a \".\" and a line end", "<style>\n.\neft { float: left }\n</style><p>x",
         ". eft {"},
        {"a strike run under its short name, before a list that the run would reach",
         "<p><s>x</s></p><ul><li>y</ul>", "<S>x</S>"},
        {"a value list with a \"(\" that names no function", "<style>p { t: e ( }</style><p>x", "t: e;"},
        {"a function whose name must be escaped", "<style>p { t: a=b(c) }</style><p>x", "t: a\\003d\\0062(c);"},
        {"a floating break that the next load reads with its align attribute",
         "<p>a<br face=Arial style=\"float:right\">b", "<BR face=Arial style=\"float: right;\" align=right>"},
        {"control characters named by references or after an unknown reference's \"&\"", "<p>a&#3;b&\x14" "c&#1;d</p>",
         "<P>ab&amp;cd</P>"},
        {"line ends named by references in the title", "<title>a&#10;b&#13;c</title><p>x", "<TITLE>a b c</TITLE>"},
        {"a tab named by a reference in a text area", "<p><textarea>a&#9;b</textarea>", "<TEXTAREA>a&#9;b</TEXTAREA>"},
        {"a blank after a field and a stray end tag", "<p>a<input></form> b</p>", "<INPUT>&#32;b"},
        {"a blank after a symbol and a stray end tag", "<p>a<symbol name=alpha></b> b</p>",
         "<SYMBOL name=alpha>&#32;b"},
        {"a blank after a list field and a stray end tag", "<p>a<select><option>x</select></form> b</p>",
         "</SELECT>&#32;b"},
        {"a blank after a line end in an address", "<address>a\n b</address>", "<BR>\r\n&#32;b"},
        {"a plaintext block whose last line is empty", "<plaintext>a\n\n", "<PLAINTEXT>\r\na\r\n\r\n"},
        {"a blank that opens a list heading in a preformatted block", "<pre><lh></b> x", ">&#32;x</LH>"},
        {"a tab that opens a heading in a preformatted block", "<pre><h4><t", ">&#9;</H4>"},
        {"a tab after a line break in a preformatted block", "<pre>a<br><t>b</pre>", "<BR>\r\n&#9;b"},
        {"a rule with an empty alignment", "<hr align", "<HR><!--"},
        {"tag names ended by \"/\"s, the input ending in the last", "<p>a<h/ x>b<r//", "a<H x>b<R></P>"},
        {"an attribute without a name", "<u;\nserver=n =; server", "<U; server>"},
        {"a table border without a value", "<table border><tr><td>x</table>", "border=1"},
        {"a rule in an address", "<address>a<hr>b</address>", "<ADDRESS>\r\na\r\n<HR>"},
        {"a body colour that does not parse, before a chapter division", "<body text=l>t<div class=chapter",
         "<BODY style=\"color: l;\">"},
        {"the html element's background, which the body tag repeats for readers without style sheets",
         "<html bgcolor=ff0000", "<BODY bgcolor=#FF0000>"},
        {"a null cell past the columns of a table", "<table><tr><tr><td>P<td_null>",
         "<TD>P</TD></TR>\r\n</TABLE>"},
        {"a tab reference and a line break in an option", "<p><select><option>a&#9;b<br>c</select>",
         "<OPTION>abc</OPTION>"},
        {"a rule that opens a preformatted block", "<pre><hr>b</pre>", "<PRE>\r\n<HR>"},
        {"a blank that would start an option's text, after a stray tag", "<option><m> <select", "<OPTION></OPTION>"},
        {"a blank named by a reference at an option's start", "<p><select><option>&#32;x</select>", "<OPTION>x</OPTION>"},
        {"an empty table body under a row of two cells", "<table><tr><td>a<td>b</tr><tbody></table>",
         "Cell [row 2, column 2]"},
        {"a column group whose style does not parse", "<table><colgroup style=t", "<COLGROUP style=\"t: ;\">"},
        {"property names holding escaped characters that would end them", "<style>p{\\:}</style><p style=\"a\\;b: c\">x",
         "\\003a\\007d: ;"},
        {"an empty style element", "<style></style><p>x", "<HEAD>\r\n\r\n\r\n\r\n</HEAD>"},
        {"a line break in a title whose end tag the input ends in", "<title>a<br>b</title", "<TITLE>a b</TITLE>"},
        {"white space, \"=\" and control characters named by references in attribute names",
         "<p wi&#9;x a&#10;b c&#1;d e&#61;f g&#32;h>a", "<P wi&#9;x a&#10;b c&#1;d e&#61;f g&#32;h"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const SRoundTrip trip = SaveTwice(c.page);
        EXPECT_NE(std::string::npos, trip.mFirst.find(c.kept)) << trip.mFirst;
        EXPECT_EQ(trip.mFirst, trip.mSecond) << FirstDifference(trip.mFirst, trip.mSecond);
        EXPECT_EQ(trip.mTexts, trip.mReloadedTexts) << "the reloaded page holds other paragraphs";
    }
}

// A NUL byte would end a name's or a declaration's text when it is written: it is no part of a tag
// name or a doctype, and an attribute name that it starts is no name.
template <size_t N>
std::string Bytes(const char (&text)[N])
{
    return std::string(text, N - 1);
}

TEST(DocumentRoundTrip, NULBytesInNamesSaveTheSameTwice)
{
    struct Case
    {
        const char* what;
        std::string page;
        const char* kept;
    };
    const Case cases[] = {
        {"in a tag name", Bytes("<p>a<sp\0an class=x>b</span>c"), "a<SPAN class=x>b</SPAN>c"},
        {"after a tag name that the input ends in", Bytes("<p>a<span\0"), "<P>a</P>"},
        {"in a doctype declaration that the input ends in", Bytes("<!DOCTYPE\0"), "<!DOCTYPE>\r\n\r\n<HTML>"},
        {"before an attribute name", Bytes("<p><input type=\"text\"\0name=\"name\">"), "<INPUT type=text>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const SRoundTrip trip = SaveTwice(c.page);
        EXPECT_NE(std::string::npos, trip.mFirst.find(c.kept)) << trip.mFirst;
        EXPECT_EQ(trip.mFirst, trip.mSecond) << FirstDifference(trip.mFirst, trip.mSecond);
    }
}

// A frame set's text goes into a chapter of its own; met inside blocks, the frame set ends them, so
// that its text stands between what came before and after it, and a plaintext block after it, which
// the save writes last, leaves every character of the page saved.
TEST(DocumentRoundTrip, AFrameSetInsideBlocksKeepsItsTextInPlace)
{
    const struct
    {
        const char* page;
        const char* inside; // the frame set's text as saved
    } cases[] = {
        {"<pre>before<frameset>inside</frameset><plaintext>after", "inside"},
        {"<pre>before<frameset>></frameset><plaintext>after", "&gt;"},
        {"<pre>before<frameset>inside</frameset>after", "inside"},
        {"<ul><li><blockquote>before<frameset>inside</frameset>after", "inside"},
        {"<table><tr><td>before<frameset>inside</frameset>after", "inside"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        const SRoundTrip trip = SaveTwice(c.page);
        const size_t before = trip.mFirst.find("before", trip.mFirst.find("<BODY"));
        const size_t inside = trip.mFirst.find(c.inside, before);
        EXPECT_TRUE(before != std::string::npos && inside != std::string::npos
                    && trip.mFirst.find("after", inside) != std::string::npos)
            << trip.mFirst;
        EXPECT_EQ(trip.mFirst, trip.mSecond) << FirstDifference(trip.mFirst, trip.mSecond);
    }
}

// A page read as 8-bit units whose UTF-8 declaration stands past the part of it looked at keeps the
// declaration when saved, and the saved page is read as UTF-8: the codes written as they stand (128
// and 129, which have no reference of their own) are written in UTF-8.
TEST(DocumentRoundTrip, TextReadAsBytesReadsTheSameWhenTheSavedPageDeclaresUTF8)
{
    const std::string page = "<!--" + std::string(kQZ_CharsetSniffLength, '-') + "-->\n<title>a\x80" "b\xe9</title>"
        "<meta http-equiv=Content-Type content=\"text/html; charset=UTF-8\"><p>c\x81" "d</p>";
    const SRoundTrip trip = SaveTwice(page);
    EXPECT_NE(std::string::npos, trip.mFirst.find("<TITLE>a\xc2\x80" "b&eacute;</TITLE>")) << trip.mFirst;
    EXPECT_NE(std::string::npos, trip.mFirst.find("charset=UTF-8")) << trip.mFirst;
    EXPECT_NE(std::string::npos, trip.mFirst.find("c\xc2\x81" "d")) << trip.mFirst;
    EXPECT_EQ(trip.mFirst, trip.mSecond) << FirstDifference(trip.mFirst, trip.mSecond);
}

// Blocks that open straight in a table row go into a cell of their own, which the save writes: a
// row of blocks nested past the parser's cap keeps as many of them when read back.
TEST(DocumentRoundTrip, BlocksNestedPastTheCapInATableRowSaveTheSameTwice)
{
    std::string page = "<table><tr><td>a</td>";
    for (int32_t i = 0; i < CQZ_Parser::kMaxNesting + 10; ++i)
        page += "<blockquote>x";
    const SRoundTrip trip = SaveTwice(page);
    size_t kept = 0;
    for (size_t at = trip.mFirst.find("<BLOCKQUOTE>"); at != std::string::npos; at = trip.mFirst.find("<BLOCKQUOTE>", at + 1))
        ++kept;
    EXPECT_LT(kept, static_cast<size_t>(CQZ_Parser::kMaxNesting)) << "the cap was reached";
    EXPECT_GT(kept, static_cast<size_t>(CQZ_Parser::kMaxNesting - 10));
    EXPECT_EQ(trip.mFirst, trip.mSecond) << FirstDifference(trip.mFirst, trip.mSecond);
}

// A tab tag straight in a table row goes into a cell as text does; at the nesting cap, where the
// innermost table has no room for a row and a cell and does not open, it is text of the cell around.
TEST(DocumentRoundTrip, ATabTagInATableRowSavesTheSameTwice)
{
    std::string capped = "<div>";
    for (int32_t i = 0; i < CQZ_Parser::kMaxNesting / 3; ++i)
        capped += "<table>";
    for (const std::string& page : {std::string("<table><tr><t"), capped + "<tr><t"}) {
        SCOPED_TRACE(page.size() < 20 ? "a shallow row" : "a row at the cap");
        const SRoundTrip trip = SaveTwice(page);
        EXPECT_NE(std::string::npos, trip.mFirst.find("&#9;")) << trip.mFirst;
        EXPECT_EQ(trip.mFirst, trip.mSecond) << FirstDifference(trip.mFirst, trip.mSecond);
    }
}

// A table opens only where its rows and cells fit under the nesting cap, and a list where its item
// does: past the cap they were made all the same (fillers, an empty list's item), saved as tags that
// reading back refused, and made again under other names (a first row's TH as a TD, an item's
// paragraph straight in the list). A frame set's body, which the save writes inside the frame set,
// reads back as deep as the page had it.
TEST(DocumentRoundTrip, TablesAndListsAtTheNestingCapSaveTheSameTwice)
{
    const struct
    {
        const char* before;
        const char* opener;
        const char* rest;
        int32_t count; // of openers that reach the cap
    } cases[] = {
        {"<div>", "<table>", "<tr><a><td><a", CQZ_Parser::kMaxNesting / 3},
        {"", "<table>", "<frameset", CQZ_Parser::kMaxNesting / 3},
        {"", "<table>", "<form", CQZ_Parser::kMaxNesting / 3},
        {"", "<table>", "<form><form><table><form><table><table>", CQZ_Parser::kMaxNesting / 3 - 3},
        {"<div>", "<ol>", "", CQZ_Parser::kMaxNesting},
        {"<div>", "<dl>", "", CQZ_Parser::kMaxNesting},
    };
    for (const auto& c : cases) {
        for (int32_t count = c.count - 2; count <= c.count + 1; ++count) {
            SCOPED_TRACE(std::string(c.before) + std::to_string(count) + " x " + c.opener + c.rest);
            std::string page = c.before;
            for (int32_t i = 0; i < count; ++i)
                page += c.opener;
            CQZ_TestTempFolder folder;
            const SQZ_PagePathResult result = QZ_RunPagePath(page + c.rest, folder.GetPath(), 0);
            EXPECT_TRUE(result.mFixedPoint) << FirstDifference(result.mFirstSave, result.mSecondSave);
        }
    }
}

// A table at the cell cap stops adding cells where the saved table, read back and filled row by row,
// stops: its second save holds no more cells. The cap counts only the cells the save writes, not a
// span's fillers past the last column nor a row's own cells past the widest one.
TEST(DocumentRoundTrip, ATableAtTheCellCapSavesTheSameTwice)
{
    const auto repeat = [](const char* text, int32_t count) {
        std::string out;
        for (int32_t i = 0; i < count; ++i)
            out += text;
        return out;
    };
    const int32_t rowsToTheCap = CQZ_Parser::kMaxFillerTableCells / 1000;
    const struct
    {
        const char* name;
        std::string page;
    } cases[] = {
        {"a long row widens the rows before and after it",
         "<table><tr><td>a<tr>" + repeat("<td>x", 1000) + repeat("<tr><td>y", rowsToTheCap + 20)},
        {"a row of 3000 cells, of which the save writes 1000",
         "<table><tr><td>a<tr>" + repeat("<td>x", 3000) + repeat("<tr><td>y", rowsToTheCap + 20)},
        {"spans of 1000 in a table of two columns", "<table><tr><td>a<td>b" + repeat("<tr><td colspan=2000>x", rowsToTheCap + 50)},
        {"rows in row groups inside row groups",
         "<table><tr><td>a<td>b<td>c<td>d</tr><tbody><tr>" + repeat("<td>x", 1000) + "</tr>"
             + repeat("<tbody><tr><td>y</tr>", rowsToTheCap + 20) + "<tfoot><tr><td colspan=4>z"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const SRoundTrip trip = SaveTwice(c.page + "</table>");
        EXPECT_EQ(trip.mFirst.size(), trip.mSecond.size());
        EXPECT_TRUE(trip.mFirst == trip.mSecond) << FirstDifference(trip.mFirst, trip.mSecond);
    }
}

// Opened as the editor opens a page, a preformatted block is saved with a paragraph for each line
// and the writer's line ends between them; read back, those line ends lay out the markup and make
// no empty lines, so a page no longer grows by a line at every save.
TEST(DocumentRoundTrip, PreformattedLinesAsTheEditorSavesThemReadBackAsThemselves)
{
    const struct
    {
        const char* page;
        size_t lines;
    } cases[] = {
        {"<pre>  pref", 1},
        {"<pre>a\n\nb</pre>", 3},
        {"<pre>\n  a\n</pre><pre>\n\nb</pre>", 3},
        {"<p>A paragraph.\n<pre>  pref", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        CQZ_TestTempFolder folder;
        const SQZ_PagePathResult result = QZ_RunPagePath(c.page, folder.GetPath(), 0);
        EXPECT_TRUE(result.mFixedPoint) << result.mFirstSave << "\n----\n" << result.mSecondSave;
        size_t lines = 0;
        for (size_t at = result.mFirstSave.find("<p class=Normal style=\"margin-bottom: 0px;\">"); at != std::string::npos;
             at = result.mFirstSave.find("<p class=Normal style=\"margin-bottom: 0px;\">", at + 1))
            ++lines;
        EXPECT_EQ(c.lines, lines) << result.mFirstSave;
    }
}

// A blank the writer's line width meets is written as a line end only where reading gives the blank
// back: at a paragraph's end, beside an inline tag or in an address it stays a blank.
TEST(DocumentRoundTrip, BlanksAtTheLineWidthReadBackAsTheyWere)
{
    const std::string word(8, 'w');
    for (int32_t length = 50; length <= 80; ++length) {
        SCOPED_TRACE(length);
        const std::string text(static_cast<size_t>(length), 'x');
        const std::string page = "<html><body><p>" + text + " </p><p>" + text + "&nbsp; </p><p>" + text.substr(0, 20) +
                                 " <a href=\"https://example.test/a/long/path/to/a/page.html\"> " + text +
                                 " </a> end</p><address>" + text + " " + word + " " + word + "</address></body></html>\n";
        const SRoundTrip trip = SaveTwice(page);
        EXPECT_EQ(trip.mFirst, trip.mSecond) << FirstDifference(trip.mFirst, trip.mSecond);
    }
}

// Pages of every kind of generator: loaded with the settings the program loads at start-up, saved,
// loaded and saved again. The second save equals the first, the first load shows the text another
// reader sees, and every name and id of the page is in the saved file. scripts/test runs a seeded
// slice; scripts/html-corpus-check runs every page and lists the failures.
TEST(DocumentRoundTrip, CorpusPagesKeepTheirTextNamesAndBytes)
{
    const std::vector<SCorpusPage> pages = ReadCorpus();
    if (pages.empty())
        GTEST_SKIP() << "no corpus: scripts/html-corpus writes it";
    CQZ_TestDefaultSettings defaults;
    CQZ_TestTempFolder folder;
    CQZ_VThread thread;
    CQZ_RecordingDelegate delegate;
    CQZ_DocumentContext context(&thread, &delegate);
    const CQZ_URL first(folder.PathOf(L"first.htm").c_str(), true);
    const CQZ_URL second(folder.PathOf(L"second.htm").c_str(), true);
    for (const SCorpusPage& page : pages) {
        const std::string name = "corpus: " + QZ_TestNarrow(page.mPath.c_str());
        CQZ_URL base;
        CQZ_HTMLDocument original;
        ASSERT_TRUE(original.Load(CQZ_URL(page.mPath.c_str(), true), base, context)) << name;
        const std::wstring text = VisibleText(original);
        if (text != page.mText)
            ADD_FAILURE() << name << ": text " << FirstDifference(page.mText, text);
        ASSERT_TRUE(original.Save(first, base, context)) << name;
        CQZ_HTMLDocument reloaded;
        ASSERT_TRUE(reloaded.Load(first, base, context)) << name;
        ASSERT_TRUE(reloaded.Save(second, base, context)) << name;
        delegate.TakeLog();
        const std::string firstSave = QZ_ReadWholeFile(folder.PathOf(L"first.htm"));
        const std::string secondSave = QZ_ReadWholeFile(folder.PathOf(L"second.htm"));
        if (firstSave != secondSave)
            ADD_FAILURE() << name << ": second save " << FirstDifference(firstSave, secondSave);
        const std::wstring saved = SavedText(firstSave);
        for (const std::wstring& value : page.mNames)
            if (!HoldsAttributeValue(saved, value))
                ADD_FAILURE() << name << ": name or id lost: " << QZ_TestNarrow(value.c_str());
    }
}
