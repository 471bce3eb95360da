// Tests of pages drawn from a file as a user opens it: the load, the pictures and sheets fetched first, every chapter, rows cut at a page's end, and the pictures' names.
#include <gtest/gtest.h>

#include <algorithm>
#include <cwctype>
#include <string>
#include <vector>

// First, so that every header below sees the Windows names alike (GetObject).
#include "QP_Windows.h"
#include "FrameTestSupport.h"
#include "QZ_CSSComputedGroups.h"
#include "QZ_CSSComputedStyle.h"
#include "QZ_Content.h"
#include "QZ_DocumentCache.h"
#include "QZ_FailedURL.h"
#include "QZ_HTMLTag.h"
#include "QZ_NamedColors.h"
#include "QZ_PageEncoding.h"
#include "QZ_URLCache.h"
#include "QZ_VFrameContext.h"
#include "QZ_VFrameContext_S_Drawing.h"
#include "QZ_VFrame_S_Box.h"
#include "QZ_VFrame_S_Box_S_Page.h"
#include "QZ_VFrame_S_Element_S_Image.h"
#include "QZ_VFrame_S_Text.h"
#include "QZ_VLine.h"
#include "QZ_VMarkerGlyph.h"
#include "QZ_VLayout.h"
#include "QZ_VLayoutDump.h"
#include "QZ_VPageImage.h"
#include "QZ_VPagedFile.h"
#include "TestBitmapDevice.h"
#include "TestDump.h"
#include "TestExport.h"
#include "TestHTTPServer.h"
#include "TestRecordingDelegate.h"
#include "TestSupport.h"

namespace {

// Every chapter's pages dumped, and below them the text each page draws.
CQZ_String DumpPages(CQZ_VPagedFile& paged)
{
    CQZ_TestExportContext out;
    for (int32_t i = 0; i < paged.GetChapterCount(); ++i)
        QZ_DumpLayout(*paged.GetLayout(i), out);
    CQZ_String text(out.GetText());
    for (int32_t i = 0; i < paged.GetPageCount(); ++i) {
        CQZ_String page;
        paged.AppendPageText(i, page);
        CQZ_String heading;
        heading.Format(L"text of page %d\n", i + 1);
        text += heading;
        text += page;
    }
    return text;
}

// Opened, fetched, styled and paginated with fixed glyphs, as the command line does.
void OpenAndPaginate(CQZ_VPagedFile& paged, const wchar_t* path)
{
    ASSERT_TRUE(paged.Read(path));
    paged.Parse();
    paged.FetchResources();
    paged.Style();
    paged.Paginate();
}

// The picture frames of a frame tree, in the order of its lines.
void CollectPictures(CQZ_VFrame& frame, std::vector<CQZ_VFrame_S_Element_S_Image*>& pictures)
{
    if (auto* picture = QZ_FrameOfKind<CQZ_VFrame_S_Element_S_Image>(&frame))
        pictures.push_back(picture);
    if (frame.IsText()) {
        const auto& lines = static_cast<CQZ_VFrame_S_Text&>(frame).GetLines();
        for (int32_t i = 0; i < lines.GetSize(); ++i)
            for (int32_t r = 0; r < lines.GetAt(i)->GetRunCount(); ++r)
                if (CQZ_VFrame* object = lines.GetAt(i)->GetRun(r)->GetObject())
                    CollectPictures(*object, pictures);
    }
    if (frame.IsBox())
        for (int32_t i = 0; i < static_cast<CQZ_VFrame_S_Box&>(frame).GetChildCount(); ++i)
            CollectPictures(*static_cast<CQZ_VFrame_S_Box&>(frame).GetChild(i), pictures);
}

// The text of all pages, a form feed between them.
std::wstring DrawnText(CQZ_VPagedFile& paged)
{
    CQZ_String text;
    for (int32_t i = 0; i < paged.GetPageCount(); ++i) {
        if (i > 0)
            text.AppendChar(L'\f');
        paged.AppendPageText(i, text);
    }
    return text.GetText();
}

// The drawn text with a line break before it and for each page break, so that every drawn line,
// the first of a page too, reads "\n<line>\n".
std::wstring DrawnLines(CQZ_VPagedFile& paged)
{
    std::wstring text = L"\n" + DrawnText(paged);
    std::replace(text.begin(), text.end(), L'\f', L'\n');
    return text;
}

class PagedFileDump : public testing::TestWithParam<QZ_DumpCase>
{
};

TEST_P(PagedFileDump, DrawsEveryLineOnceAsExpected)
{
    const QZ_DumpCase& dumpCase = GetParam();
    CQZ_TestFixedGlyphs glyphs;
    CQZ_RecordingDelegate delegate;
    CQZ_VPagedFile paged(&delegate);
    OpenAndPaginate(paged, dumpCase.mInputPath.c_str());
    QZ_ExpectDumpMatches(dumpCase, DumpPages(paged));
}

INSTANTIATE_TEST_SUITE_P(Fixtures, PagedFileDump, testing::ValuesIn(QZ_TestDumpCases(L"layout/paged", L".html")),
                         QZ_TestDumpCaseName);

bool IsWordCharacter(wchar_t c)
{
    return std::iswalnum(c) && c != L'_';
}

// The words of a text: runs of letters and digits in lower case, joined by the hyphens between
// them, which are dropped; a hyphen at a line end joins the next line's word, as pdftotext does,
// also over the end of a page.
std::vector<std::wstring> WordsOf(std::wstring text)
{
    for (size_t at = text.find(L"-\n"); at != std::wstring::npos; at = text.find(L"-\n", at)) {
        size_t end = at + 1;
        while (end < text.size() && std::iswspace(text[end]))
            ++end;
        text.erase(at + 1, end - at - 1);
    }
    std::vector<std::wstring> words;
    std::wstring word;
    for (size_t i = 0; i <= text.size(); ++i) {
        const wchar_t c = i < text.size() ? text[i] : L' ';
        if (IsWordCharacter(c)) {
            word += static_cast<wchar_t>(std::towlower(c));
        } else if (c == L'-' && !word.empty() && i + 1 < text.size() && IsWordCharacter(text[i + 1])) {
            continue;
        } else if (!word.empty()) {
            words.push_back(word);
            word.clear();
        }
    }
    return words;
}

// Real pages of documentation, each beside the words a browser prints of it, one a line: every
// one of those words is drawn, in the browser's order.
class PagedFileWords : public testing::TestWithParam<QZ_DumpCase>
{
};

TEST_P(PagedFileWords, EveryWordABrowserPrintsIsDrawnInOrder)
{
    const QZ_DumpCase& page = GetParam();
    const std::wstring listPath = page.mInputPath.substr(0, page.mInputPath.size() - 5) + L".words";
    const std::string list = QZ_TestReadFile(listPath);
    ASSERT_FALSE(list.empty()) << "no word list beside the page";
    CQZ_String listText;
    QZ_DecodeUTF8(reinterpret_cast<const uint8_t*>(list.data()), static_cast<int32_t>(list.size()), listText);
    const std::vector<std::wstring> expected = WordsOf(listText.GetText());
    CQZ_TestFixedGlyphs glyphs;
    CQZ_VPagedFile paged;
    OpenAndPaginate(paged, page.mInputPath.c_str());
    const std::vector<std::wstring> drawn = WordsOf(DrawnText(paged));
    size_t at = 0;
    for (size_t i = 0; i < expected.size(); ++i) {
        size_t found = at;
        while (found < drawn.size() && drawn[found] != expected[i])
            ++found;
        if (found == drawn.size()) {
            std::wstring before;
            for (size_t k = i >= 8 ? i - 8 : 0; k < i; ++k)
                before += expected[k] + L" ";
            ADD_FAILURE() << "word " << i + 1 << " of " << expected.size() << " is not drawn after the one before: \""
                          << QZ_TestNarrow(expected[i].c_str()) << "\" after \"" << QZ_TestNarrow(before.c_str()) << "\"";
            return;
        }
        at = found + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(RealPages, PagedFileWords, testing::ValuesIn(QZ_TestDumpCases(L"layout/words", L".html")),
                         QZ_TestDumpCaseName);

TEST(PagedFile, ARowTallerThanAPageGoesOnInEveryCellWithItsBackground)
{
    struct Case
    {
        const char* mName;
        int32_t mLines;      // lines of the first cell, "line 1" on
        int32_t mOtherLines; // lines of the second cell, "other 1" on; 0 for a row of one cell
    } cases[] = {
        {"one cell over three pages", 100, 0},
        {"a second cell that ends on the first page", 100, 3},
        {"two cells that go on", 60, 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        std::string html = "<p>Before.</p><table bgcolor=\"#E0E0E0\"><tr><td><pre>";
        for (int32_t i = 1; i <= c.mLines; ++i)
            html += "line " + std::to_string(i) + "\n";
        html += "</pre></td>";
        if (c.mOtherLines > 0) {
            html += "<td>";
            for (int32_t i = 1; i <= c.mOtherLines; ++i)
                html += "<p>other " + std::to_string(i) + "</p>";
            html += "</td>";
        }
        html += "</tr></table><p>After.</p>";
        CQZ_TestTempFolder folder;
        QZ_WriteWholeFile(folder.PathOf(L"row.htm"), html);
        CQZ_TestFixedGlyphs glyphs;
        CQZ_VPagedFile paged;
        OpenAndPaginate(paged, folder.PathOf(L"row.htm").c_str());
        const std::wstring text = DrawnText(paged);
        const std::wstring lines = DrawnLines(paged);
        for (int32_t i = 1; i <= c.mLines; ++i) {
            const std::wstring line = L"\nline " + std::to_wstring(i) + L"\n";
            EXPECT_EQ(lines.find(line), lines.rfind(line)) << "drawn once: line " << i;
            EXPECT_NE(std::wstring::npos, lines.find(line)) << "drawn: line " << i;
        }
        for (int32_t i = 1; i <= c.mOtherLines; ++i)
            EXPECT_NE(std::wstring::npos, text.find(L"other " + std::to_wstring(i) + L"\n")) << "other " << i;
        EXPECT_LT(text.find(L"Before."), text.find(L'\f')) << "the first page";
        EXPECT_LT(text.find(L'\f'), text.find(L"line 1\n")) << "the row goes to the next page whole, then is cut";
        // Every page that shows lines of the row shows them on the table's background, which a
        // point three quarters across the page, right of every line's text, shows.
        CQZ_VPageImage image;
        for (int32_t page = 1; page < paged.GetPageCount(); ++page) {
            SCOPED_TRACE(page);
            CQZ_String pageText;
            paged.AppendPageText(page, pageText);
            if (std::wstring(pageText.GetText()).find(L"line ") == std::wstring::npos)
                continue;
            ASSERT_TRUE(paged.DrawPage(page, image));
            EXPECT_EQ(0xE0E0E0u, image.GetPixels()[image.GetWidth() * 130 + image.GetWidth() * 3 / 4])
                << "inside the row, below its top";
        }
    }
}

// The list markers of a frame tree: those kept as their glyph alone, and those that keep frames inside
// (an empty header's end mark is no marker).
void CountMarkers(const CQZ_VFrame& frame, int32_t& glyphs, int32_t& framed)
{
    if (frame.GetMarkerGlyph() && frame.GetMarkerGlyph()->ShowsSymbol())
        ++glyphs;
    else if (const CQZ_VFrame* prefix = frame.GetPrefixFrame(); prefix && prefix->IsBox())
        framed += static_cast<const CQZ_VFrame_S_Box*>(prefix)->GetChildCount() > 0 ? 1 : 0;
    if (frame.IsBox())
        for (int32_t i = 0; i < static_cast<const CQZ_VFrame_S_Box&>(frame).GetChildCount(); ++i)
            CountMarkers(*static_cast<const CQZ_VFrame_S_Box&>(frame).GetChild(i), glyphs, framed);
}

// The top left of the first page drawn as a view that shows formatting marks draws it, at 96 dpi.
std::vector<COLORREF> DrawnWithMarks(CQZ_VPagedFile& paged)
{
    CQZ_VLayout& layout = *paged.GetLayout();
    CQZ_VFrame_S_Box_S_Page& page = *layout.GetPage(0);
    const float scale = 96.0f / 72.0f;
    CQZ_TestBitmapDevice device(1100);
    {
        CQZ_VFrameContext_S_Drawing drawing(&paged.GetDocumentContext(), device.GetDC());
        drawing.SetScale(scale, scale);
        drawing.SetFlag(CQZ_VFrameContext::kPaged, layout.HasOption(CQZ_VLayout::kPaged));
        drawing.SetFlag(CQZ_VFrameContext::kPositioning, layout.HasOption(CQZ_VLayout::kPositioning));
        drawing.SetFlag(CQZ_VFrameContext::kShowFormattingMarks, true);
        drawing.SetVariables(&layout.GetVariables());
        drawing.SetFlowLevel(1);
        drawing.PrepareDevice();
        drawing.SetOrigin(CQZ_Point(-page.GetRect().GetX(), -page.GetRect().GetY()));
        drawing.SetClipRect(CQZ_Rect(0, 0, 1100 / scale, 1100 / scale));
        page.Draw(drawing);
    }
    GdiFlush();
    return device.Area(0, 0, 400, 700);
}

// A marker of a list style keeps only what it draws once laid out; the sheet's own template for
// the same bullet keeps its frames. Both draw the same pixels, whatever the item's text style.
TEST(PagedFile, AListMarkerKeptAsItsGlyphDrawsWhatItsFramesDrew)
{
    const std::string items[] = {
        "",
        "color: #c03060; font-size: 20pt",
        "font-family: monospace; font-weight: bold",
        "font-size: 7pt; font-style: italic",
        "text-align: right",
        "line-height: 3",
    };
    std::string listed, templated;
    for (const std::string& style : items) {
        const std::string item = "<div style=\"display: list-item; " + style + "; list-style-type: ";
        listed += item + "disc\">Item</div><div style=\"display: list-item; " + style +
                  "\"><b>Bold</b> first<p>and a paragraph</p></div>";
        templated += item + "none; prefix: UL-PREFIX\">Item</div><div style=\"display: list-item; " + style +
                     "; prefix: UL-PREFIX; list-style-type: none\"><b>Bold</b> first<p>and a paragraph</p></div>";
    }
    CQZ_TestTempFolder folder;
    QZ_WriteWholeFile(folder.PathOf(L"listed.htm"), "<ul>" + listed + "</ul>");
    QZ_WriteWholeFile(folder.PathOf(L"templated.htm"), "<ul>" + templated + "</ul>");
    CQZ_VPagedFile withGlyphs;
    OpenAndPaginate(withGlyphs, folder.PathOf(L"listed.htm").c_str());
    CQZ_VPagedFile withFrames;
    OpenAndPaginate(withFrames, folder.PathOf(L"templated.htm").c_str());
    ASSERT_EQ(1, withGlyphs.GetPageCount());
    ASSERT_EQ(1, withFrames.GetPageCount());
    int32_t glyphs = 0;
    int32_t framed = 0;
    CountMarkers(*withGlyphs.GetLayout()->GetPage(0), glyphs, framed);
    EXPECT_EQ(12, glyphs);
    EXPECT_EQ(0, framed);
    glyphs = framed = 0;
    CountMarkers(*withFrames.GetLayout()->GetPage(0), glyphs, framed);
    EXPECT_EQ(0, glyphs);
    EXPECT_EQ(12, framed);

    CQZ_VPageImage shown;
    CQZ_VPageImage expected;
    ASSERT_TRUE(withGlyphs.DrawPage(0, shown));
    ASSERT_TRUE(withFrames.DrawPage(0, expected));
    ASSERT_EQ(expected.GetWidth(), shown.GetWidth());
    ASSERT_EQ(expected.GetHeight(), shown.GetHeight());
    const int32_t count = shown.GetWidth() * shown.GetHeight();
    int32_t differing = 0;
    for (int32_t i = 0; i < count; ++i)
        differing += shown.GetPixels()[i] != expected.GetPixels()[i] ? 1 : 0;
    EXPECT_EQ(0, differing);
    EXPECT_EQ(DrawnText(withFrames), DrawnText(withGlyphs));
    EXPECT_TRUE(DrawnWithMarks(withFrames) == DrawnWithMarks(withGlyphs)) << "the marker line's end mark";
}

// Lines 12 points high: 80 of them below a heading fill one page and go on to a second.
TEST(PagedFile, APreformattedBlockTallerThanAPageGoesOnWithEveryLineAndNoGaps)
{
    struct Case
    {
        const char* mName;
        const char* mStyle;
    } cases[] = {
        {"a plain block", ""},
        {"a block that scrolls on screen", "pre { margin: 1em 0; overflow: auto }"},
        {"a block with scroll bars on screen", "pre { overflow: scroll }"},
    };
    std::string lines;
    for (int32_t i = 1; i <= 80; ++i)
        lines += "line " + std::to_string(i) + "\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        CQZ_TestTempFolder folder;
        QZ_WriteWholeFile(folder.PathOf(L"pre.htm"), std::string("<html><head><style>") + c.mStyle +
                                                         "</style></head><body><h1>Examples</h1><pre><code>" + lines +
                                                         "</code></pre><p>After.</p></body></html>");
        CQZ_TestFixedGlyphs glyphs;
        CQZ_VPagedFile paged;
        OpenAndPaginate(paged, folder.PathOf(L"pre.htm").c_str());
        EXPECT_EQ(2, paged.GetPageCount());
        const std::wstring lines = DrawnLines(paged);
        for (int32_t i = 1; i <= 80; ++i) {
            const std::wstring line = L"\nline " + std::to_wstring(i) + L"\n";
            EXPECT_NE(std::wstring::npos, lines.find(line)) << "drawn: line " << i;
            EXPECT_EQ(lines.find(line), lines.rfind(line)) << "drawn once: line " << i;
        }
        EXPECT_NE(std::wstring::npos, lines.find(L"After."));
    }
}

TEST(PagedFile, ThePicturesNameSortUpToTheLastPage)
{
    struct Case
    {
        int32_t mPage;
        int32_t mCount;
        const wchar_t* mName;
    } cases[] = {
        {0, 1, L"page-0001.png"},
        {41, 9999, L"page-0042.png"},
        {9998, 9999, L"page-9999.png"},
        {41, 10000, L"page-00042.png"},
        {123455, 123456, L"page-123456.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mCount);
        EXPECT_STREQ(c.mName, CQZ_VPagedFile::PagePictureName(c.mPage, c.mCount).GetText());
    }
}

TEST(PagedFile, AFileThatCannotBeReadIsRefusedAndAnEmptyOneGivesOneBlankPage)
{
    CQZ_TestTempFolder folder;
    QZ_WriteWholeFile(folder.PathOf(L"empty.htm"), "");
    QZ_WriteWholeFile(folder.PathOf(L"bodiless.htm"), "<html><head><title>t</title></head></html>");
    CQZ_VPagedFile missing;
    EXPECT_FALSE(missing.Read(folder.PathOf(L"missing.htm").c_str()));
    for (const wchar_t* name : {L"empty.htm", L"bodiless.htm"}) {
        SCOPED_TRACE(std::wstring(name));
        CQZ_TestFixedGlyphs glyphs;
        CQZ_VPagedFile paged;
        OpenAndPaginate(paged, folder.PathOf(name).c_str());
        EXPECT_EQ(1, paged.GetPageCount());
        EXPECT_EQ(L"\n", DrawnText(paged)) << "the empty paragraph; the empty header and footer draw no line";
    }
}

// The pictures of a page are there before its layout: local and over HTTP, in the formats the
// program reads; a missing one keeps its placeholder in the red of a failed fetch.
TEST(PagedFile, PicturesAndImportedSheetsAreFetchedBeforeTheLayout)
{
    QZ_REQUIRE_TEST_SERVICES();
    const std::string png = QZ_TestReadFile(QZ_TestDataPath(L"Images\\grey2.png"));
    CQZ_TestHTTPServer server(
        CQZ_TestHTTPServer::Send("/far.png", "HTTP/1.0 200 OK\r\nContent-Type: image/png\r\n\r\n" + png) + "|" +
        CQZ_TestHTTPServer::Send("/far.css", "HTTP/1.0 200 OK\r\nContent-Type: text/css\r\n\r\nh1 { color: green }"));
    CQZ_TestTempFolder folder;
    QZ_WriteWholeFile(folder.PathOf(L"near.png"), png);
    QZ_WriteWholeFile(folder.PathOf(L"near.css"), "p { color: red }");
    const std::string page = "<html><head><style>@import url(near.css); @import url(" + server.GetURL("/far.css") +
                             ");</style></head><body><h1>Title</h1><p><img src=\"near.png\"> <img src=\"" +
                             server.GetURL("/far.png") + "\"> <img src=\"gone.png\"></p></body></html>";
    QZ_WriteWholeFile(folder.PathOf(L"page.htm"), page);
    CQZ_TestFixedGlyphs glyphs;
    CQZ_RecordingDelegate delegate;
    CQZ_VPagedFile paged(&delegate);
    ASSERT_TRUE(paged.Read(folder.PathOf(L"page.htm").c_str()));
    paged.Parse();
    EXPECT_EQ(4, paged.FetchResources()) << "two pictures and two sheets";
    paged.Style();
    ASSERT_EQ(1, paged.Paginate());
    std::vector<CQZ_VFrame_S_Element_S_Image*> pictures;
    CollectPictures(*paged.GetLayout()->GetPage(0), pictures);
    ASSERT_EQ(3u, pictures.size());
    struct Expected
    {
        const char* mName;
        int32_t mState;
        float mWidth;
        float mHeight;
    } expected[] = {{"local", 1, 3.75f, 2.25f}, {"over HTTP", 1, 3.75f, 2.25f}, {"missing", 3, 10, 10}};
    for (size_t i = 0; i < pictures.size(); ++i) {
        SCOPED_TRACE(expected[i].mName);
        EXPECT_EQ(expected[i].mState, pictures[i]->GetFetchState());
        EXPECT_FLOAT_EQ(expected[i].mWidth, pictures[i]->GetContentRect().GetWidth()) << "5 by 3 pixels";
        EXPECT_FLOAT_EQ(expected[i].mHeight, pictures[i]->GetContentRect().GetHeight());
    }
    CQZ_VFrameContext context(&paged.GetDocumentContext(), false);
    CQZ_Content* body = paged.GetDocument().GetContentAt(0);
    const CQZ_Color* heading = body->GetChildAt(0)->GetComputedStyleFor(context).GetColor().mTextColor;
    const CQZ_Color* paragraph = body->GetChildAt(1)->GetComputedStyleFor(context).GetColor().mTextColor;
    ASSERT_NE(nullptr, heading);
    ASSERT_NE(nullptr, paragraph);
    EXPECT_TRUE(heading->Equals(*QZ_FindNamedColor(L"green"))) << "the sheet served over HTTP";
    EXPECT_TRUE(paragraph->Equals(*QZ_FindNamedColor(L"red"))) << "the local sheet";
}

// With heading conversion on (the defaults), a page's H2 becomes a paragraph of class Heading2; a
// heading rule of the page's own sheet, written in it or imported by it, must still reach it.
TEST(PagedFile, HeadingRulesOfThePagesOwnSheetsColourItsConvertedHeadings)
{
    struct Case
    {
        const char* mName;
        const char* mStyle;
    } cases[] = {
        {"a rule in STYLE", "h2 { color: red }"},
        {"a rule in a sheet STYLE imports", "@import url(heads.css);"},
        {"no rule", ""},
    };
    CQZ_TestDefaultSettings defaults;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        const bool red = *c.mStyle != 0;
        CQZ_TestTempFolder folder;
        QZ_WriteWholeFile(folder.PathOf(L"heads.css"), "h2 { color: red }");
        QZ_WriteWholeFile(folder.PathOf(L"page.htm"), std::string("<html><head><style>") + c.mStyle +
                                                          "</style></head><body><h2>Title</h2></body></html>");
        CQZ_VPagedFile paged;
        ASSERT_TRUE(paged.Read(folder.PathOf(L"page.htm").c_str()));
        paged.Parse();
        paged.FetchResources();
        paged.Style();
        ASSERT_EQ(1, paged.Paginate());
        CQZ_Content* heading = paged.GetDocument().GetContentAt(0)->GetChildAt(0);
        ASSERT_TRUE(heading->IsParagraph());
        EXPECT_STREQ(L"Heading2", heading->GetTag().GetAttributeText(CQZ_HTMLTag::kClassAttribute));
        CQZ_VFrameContext context(&paged.GetDocumentContext(), false);
        const CQZ_Color* colour = heading->GetComputedStyleFor(context).GetColor().mTextColor;
        EXPECT_EQ(red, colour && colour->Equals(*QZ_FindNamedColor(L"red")));
        CQZ_VPageImage image;
        ASSERT_TRUE(paged.DrawPage(0, image));
        int32_t redPixels = 0;
        for (int32_t i = 0; i < image.GetWidth() * image.GetHeight(); ++i) {
            const uint32_t pixel = image.GetPixels()[i];
            redPixels += (pixel >> 16) > 0xC0 && ((pixel >> 8) & 0xFF) < 0x40 && (pixel & 0xFF) < 0x40 ? 1 : 0;
        }
        EXPECT_EQ(red, redPixels > 0) << redPixels << " red pixels drawn";
    }
}

} // namespace
