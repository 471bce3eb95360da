// Tests of writing, loading and saving whole documents: the frame around the elements, href rewriting, UTF-8 pages and failed saves.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "QZ_ContentTypes.h"
#include "QZ_DocumentContext.h"
#include "QZ_ExportContext.h"
#include "QZ_FrameItem.h"
#include "QZ_HTMLDocument.h"
#include "QZ_HTMLDocumentHead.h"
#include "QZ_Parser.h"
#include "QZ_ParserMessages.h"
#include "QZ_SaveContext.h"
#include "QZ_SettingsStore.h"
#include "QZ_VThread.h"
#include "FrameTestSupport.h"
#include "TestExport.h"
#include "TestMessageOwner.h"
#include "TestRecordingDelegate.h"
#include "TestSupport.h"

namespace {

// Line feeds and lower case tags are set first, so expected texts can be written plainly. The
// flags given by the caller are switched on afterwards and can override both.
CQZ_String Export(CQZ_HTMLDocument& document, uint32_t flags = 0)
{
    CQZ_TestExportContext context;
    context.SetFlag(CQZ_ExportContext::kCRLF, false);
    context.SetFlag(CQZ_ExportContext::kUpperCaseTags, false);
    // SetFlag takes one flag, so the mask is split into its bits. The unsigned shift drops the top
    // bit after the 32nd round, which makes the value 0 and ends the loop.
    for (uint32_t bit = 1; bit; bit <<= 1)
        if (flags & bit)
            context.SetFlag(static_cast<CQZ_ExportContext::Flag>(bit), true);
    document.Export(context);
    return context.GetText();
}

void Parse(CQZ_HTMLDocument& document, const wchar_t* html)
{
    CQZ_Parser parser;
    parser.ParseText(html, document);
}

CQZ_URL PathURL(const std::wstring& path)
{
    return CQZ_URL(path.c_str(), true);
}

constexpr const wchar_t* kDoctypeLine = L"<!doctype HTML public \"-//W3C//DTD HTML 4.0 Frameset//EN\">\n";
constexpr const wchar_t* kBodyBanner = L"<!--Body============================================================-->\n";

} // namespace

TEST(DocumentExport, AMinimalDocumentWritesTheFrameAroundItsChapterInOrder)
{
    CQZ_HTMLDocument document;
    Parse(document, L"<p>Hello</p>");
    std::wstring expected = kDoctypeLine;
    // The head is empty, yet its blank lines are written. The comparison covers the whole text, so
    // the number of line ends matters as much as the tags.
    expected += L"\n<html>\n\n<head>\n\n\n\n</head>\n\n";
    expected += kBodyBanner;
    expected += L"<body>\n\n<p>Hello</p>\n</body>\n\n</html>\n";
    EXPECT_EQ(CQZ_String(expected.c_str()), Export(document));
}

TEST(DocumentExport, TheHeadWritesItsTitleEscapedAndItsSectionsWithBanners)
{
    CQZ_HTMLDocument document;
    document.SetTitle(L"<a> & b");
    // This tag gets no attributes on purpose; the export must leave it out, which is checked
    // below.
    document.AddHeadItem(new CQZ_HTMLTag(L"base"));
    auto* meta = new CQZ_HTMLTag(L"meta");
    meta->SetAttributeText(L"name", L"author");
    document.AddHeadItem(meta);
    auto* link = new CQZ_HTMLTag(L"link");
    link->SetAttributeText(L"rel", L"stylesheet");
    link->SetAttributeText(L"href", L"s.css");
    // The test does not delete the tags it hands to the document and must not use them as its own
    // afterwards.
    document.AddHeadItem(link);
    const std::wstring text = Export(document).GetText();
    EXPECT_NE(std::wstring::npos, text.find(L"<title>&lt;a&gt; &amp; b</title>\n")) << QZ_TestNarrow(text.c_str());
    EXPECT_EQ(std::wstring::npos, text.find(L"<base")) << "a base tag without attributes says nothing";
    const size_t metas = text.find(L"<!--Meta===");
    const size_t links = text.find(L"<!--Links===");
    // Both positions must be valid before they are used, as they are compared and then serve as
    // starting points of searches. Starting at the banner proves that the tag follows its banner.
    ASSERT_NE(std::wstring::npos, metas);
    ASSERT_NE(std::wstring::npos, links);
    EXPECT_LT(metas, links);
    EXPECT_NE(std::wstring::npos, text.find(L"<meta name=author>", metas));
    EXPECT_NE(std::wstring::npos, text.find(L"<link rel=stylesheet href=s.css>", links));
}

TEST(DocumentExport, ThePlainBodyOptionAndFrameSetsShapeTheBodyPart)
{
    struct Case
    {
        bool plain;
        bool frames;
        std::vector<const wchar_t*> present;
        std::vector<const wchar_t*> absent;
    };
    // The first case shows the banner and the page style on the body tag, the second loses both
    // through the plain option. In the third the closing noframe and frameset tags must follow
    // each other directly.
    const Case cases[] = {
        {false, false, {kBodyBanner, L"<body page-style =\"margin-left: 1in;\">"}, {L"noframe"}},
        {true, false, {L"<body>"}, {L"<!--Body", L"page-style"}},
        {false, true, {L"<!--Frame Sets", L"<frameset", L"<noframe>\n\n", L"</noframe>\n</frameset>\n"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "plain " << c.plain << " frames " << c.frames);
        CQZ_HTMLDocument document;
        Parse(document, L"<p>x</p>");
        // Without this declaration the page style would have nothing to write, and its absence in
        // the plain case would prove nothing.
        QZ_AddDeclarations(document.GetPageStyle(), {{L"margin-left", L"1in"}});
        if (c.frames)
            document.SetFramesEnabled(true);
        const std::wstring text = Export(document, c.plain ? uint32_t(CQZ_ExportContext::kPlainBody) : 0u).GetText();
        for (const wchar_t* piece : c.present)
            EXPECT_NE(std::wstring::npos, text.find(piece)) << QZ_TestNarrow(piece) << "\n" << QZ_TestNarrow(text.c_str());
        for (const wchar_t* piece : c.absent)
            EXPECT_EQ(std::wstring::npos, text.find(piece)) << QZ_TestNarrow(piece);
        if (c.frames) {
            // With frames the body belongs inside the noframe part, so the opening noframe tag
            // must come first.
            EXPECT_LT(text.find(L"<noframe>"), text.find(L"<body"));
        }
    }
}

// A frame set read without frames gets one; the body is what browsers without frames show.
TEST(DocumentExport, AFrameSetWithoutFramesGetsOneAndWritesTheBodyBetweenNoframeTags)
{
    CQZ_TestMessageOwner owner;
    // The context is given pointers to the owner's thread and delegate, so the owner is declared
    // first and outlives it.
    CQZ_DocumentContext context(&owner.GetThread(), &owner.mDelegate);
    CQZ_HTMLDocument document;
    CQZ_Parser parser;
    // The parser gets the context before it reads the text, since the messages about the missing
    // frame go through it.
    parser.SetDocumentContext(&context);
    parser.ParseText(L"<frameset rows=\"*\"><noframe><p>No frames here</noframe></frameset>", document);
    // The report arrives as two messages, the place first and the finding second, and nothing else
    // may be reported.
    const std::vector<CQZ_String> messages = {L"\n*** HTML ERROR: At or near line 1:\n",
                                              L"Found <frameset> with no frames. Adding one...\n"};
    EXPECT_EQ(messages, owner.GetMessages());
    ASSERT_NE(nullptr, document.GetFrameSet());
    EXPECT_EQ(1, document.GetFrameSet()->GetChildCount());
    const std::wstring text = Export(document).GetText();
    // The positions are listed in the order the parts must have. The loop checks that each one was
    // found and lies behind the one before it, since a missing part gives npos, the largest value.
    // The paragraph has no end tag in the source but is written with one.
    const size_t pieces[] = {text.find(L"<noframe>"), text.find(L"<body>"), text.find(L"<p>No frames here</p>"),
                             text.find(L"</body>"), text.find(L"</noframe>")};
    for (size_t i = 0; i < std::size(pieces); ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(std::wstring::npos, pieces[i]) << QZ_TestNarrow(text.c_str());
        if (i > 0) {
            EXPECT_LT(pieces[i - 1], pieces[i]);
        }
    }
}

TEST(DocumentExport, ARelativeHrefUnderComputeAbsoluteIsWrittenAbsoluteBesideTheOriginal)
{
    CQZ_TestMainSettings keep;
    QZ_SetStringSetting(L"SaveOriginalLinkAddresses", L"TRUE");
    CQZ_HTMLDocument document;
    auto* link = new CQZ_HTMLTag(L"link");
    link->SetAttributeText(L"rel", L"stylesheet");
    link->SetAttributeText(L"href", L"css/site.css");
    // The attribute save-method on the tag asks for the rewriting; the base folder pages and
    // css/site.css join to pages/css/site.css. The setting above concerns the original address,
    // which is written beside the new one.
    link->SetAttributeText(L"save-method", L"compute-absolute");
    document.AddHeadItem(link);
    CQZ_DocumentContext documentContext;
    documentContext.SetBaseURL(QZ_TestURL(L"http://site.test/pages/"));
    CQZ_SaveContext save;
    save.SetDocumentContext(&documentContext);
    CQZ_TestExportContext context;
    context.SetFlag(CQZ_ExportContext::kUpperCaseTags, false);
    context.SetSaveContext(&save);
    context.SetDocumentContext(&documentContext);
    context.SetBaseURL(QZ_TestURL(L"http://site.test/pages/"));
    context.SetSecondAttributeFilter(QZ_ExportHrefAttribute);
    document.GetHead()->Export(context);
    const std::wstring text = context.GetText().GetText();
    EXPECT_NE(std::wstring::npos,
              text.find(L"<link rel=stylesheet href=\"http://site.test/pages/css/site.css\" original-href=\"css/site.css\""))
        << QZ_TestNarrow(text.c_str());
    // The save context keeps the computed address under the tag itself, so the pointer to the tag
    // is the key for finding it.
    ASSERT_NE(nullptr, save.FindURLData(link));
    EXPECT_EQ(CQZ_String(L"http://site.test/pages/css/site.css"), save.FindURLData(link)->GetText());

    save.SetMode(CQZ_SaveContext::kModeAsWritten);
    // The same context is used again, so the first text is cleared. Otherwise the search for
    // original-href would find the earlier result.
    context.ClearText();
    document.GetHead()->Export(context);
    const std::wstring asWritten = context.GetText().GetText();
    EXPECT_NE(std::wstring::npos, asWritten.find(L"href=\"css/site.css\" save-method")) << "mode 5 writes links as they stand";
    EXPECT_EQ(std::wstring::npos, asWritten.find(L"original-href"));
}

// The context takes the addresses of the thread and the delegate, so it is declared after them:
// members are built in the order of declaration and destroyed in reverse.
class DocumentFiles : public ::testing::Test
{
protected:
    // Saved pages are read back and compared as written in lower case.
    DocumentFiles() : mContext(&mThread, &mDelegate) { QZ_SetStringSetting(L"ExportTagsInUpperCase", L"FALSE"); }

    CQZ_TestMainSettings mKeep;
    CQZ_TestTempFolder mFolder;
    CQZ_VThread mThread;
    CQZ_RecordingDelegate mDelegate;
    CQZ_DocumentContext mContext;
};

// The last paragraph of a loaded document's first chapter, as its export writes it.
std::string LastParagraph(CQZ_HTMLDocument& document)
{
    CQZ_TestExportContext context;
    context.SetFlag(CQZ_ExportContext::kUpperCaseTags, false);
    document.GetContentAt(0)->Export(context);
    const std::string text = QZ_TestNarrow(context.GetText().GetText());
    // The search runs from the end and matches a paragraph tag without attributes. If there is
    // none, the whole text is returned, so a failed comparison shows what was written. The length
    // adds 4 for the end tag: a start at 1 and an end tag at 5 give 8 characters.
    const size_t start = text.rfind("<p>");
    return start == std::string::npos ? text : text.substr(start, text.find("</p>", start) + 4 - start);
}

// The page literal is split after its escapes because the letters b to e are hex digits and would
// be read as part of the escape before them. The stray byte 0x80 becomes U+FFFD, written as 65533,
// and U+1F600 is written as the single reference 128512.
TEST_F(DocumentFiles, AUTF8PageIsDecodedSavedAsReferencesAndLoadsBackTheSame)
{
    const std::wstring page = mFolder.PathOf(L"utf8.htm");
    // U+2019, U+00E9, a stray continuation byte, U+1F600.
    QZ_WriteWholeFile(page, "<html><head><meta charset=\"UTF-8\"></head><body><p>a\xE2\x80\x99"
                            "b\xC3\xA9"
                            "c\x80"
                            "d\xF0\x9F\x98\x80"
                            "e</p></body></html>");
    CQZ_HTMLDocument document;
    CQZ_URL base;
    ASSERT_TRUE(document.Load(PathURL(page), base, mContext));
    // U+2019 is written by its Windows code, which browsers and the parser read as U+2019.
    EXPECT_EQ("<p>a&#146;b&eacute;c&#65533;d&#128512;e</p>", LastParagraph(document));

    const std::wstring copy = mFolder.PathOf(L"copy.htm");
    ASSERT_TRUE(document.Save(PathURL(copy), base, mContext)) << QZ_TestNarrow(mDelegate.TakeLog().GetText());
    const std::string saved = QZ_ReadWholeFile(copy);
    for (const char* reference : {"&#146;", "&eacute;", "&#65533;", "&#128512;"})
        EXPECT_NE(std::string::npos, saved.find(reference)) << reference << "\n" << saved;
    // The bytes are read as unsigned: as signed char, a value from 0x80 up would be negative and
    // pass the check.
    for (unsigned char c : saved)
        ASSERT_LT(c, 0x80) << "the saved page is plain ASCII";

    CQZ_HTMLDocument again;
    ASSERT_TRUE(again.Load(PathURL(copy), base, mContext));
    // Loading the copy must give the same paragraph, so the references lose nothing although the
    // bytes of the two files differ.
    EXPECT_EQ(LastParagraph(document), LastParagraph(again));
}

TEST_F(DocumentFiles, APageReadAsUTF8IsSavedAsUTF8WithItsByteOrderMark)
{
    struct Case
    {
        const char* start;
        const char* savedStart;
    };
    // The mark is written back when the page had one and is not added when a meta tag alone
    // declared the encoding.
    const Case cases[] = {
        {"\xEF\xBB\xBF", "\xEF\xBB\xBF<!doctype"},
        {"<meta charset=utf-8>", "<!doctype"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        const std::wstring page = mFolder.PathOf(L"page.htm");
        QZ_WriteWholeFile(page, std::string(c.start) + "<p>\xE2\x80\x94</p>");
        CQZ_HTMLDocument document;
        CQZ_URL base;
        ASSERT_TRUE(document.Load(PathURL(page), base, mContext));
        EXPECT_TRUE(document.IsUTF8Page());
        const std::wstring copy = mFolder.PathOf(L"copy.htm");
        ASSERT_TRUE(document.Save(PathURL(copy), base, mContext));
        // Position 0 means that the file begins with the expected bytes, so an added mark would
        // fail the second case.
        EXPECT_EQ(0u, QZ_ReadWholeFile(copy).find(c.savedStart));
        CQZ_HTMLDocument again;
        ASSERT_TRUE(again.Load(PathURL(copy), base, mContext));
        EXPECT_EQ("<p>&#151;</p>", LastParagraph(again)) << "U+2014, by its Windows code";
    }
}

TEST_F(DocumentFiles, OnlyADeclarationMakesAPageUTF8)
{
    struct Case
    {
        const char* head;
        bool utf8;
    };
    // The mark or a charset in a meta tag counts, in any case of letters. The same words in the
    // text of a paragraph do not, nor does another charset or no declaration.
    const Case cases[] = {
        {"\xEF\xBB\xBF<html>", true},
        {"<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">", true},
        {"<META CHARSET=Utf-8>", true},
        {"<meta charset=\"iso-8859-1\">", false},
        {"<p>charset=utf-8</p>", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.head);
        const std::wstring page = mFolder.PathOf(L"page.htm");
        QZ_WriteWholeFile(page, std::string(c.head) + "<p>\xC3\xA9</p>");
        CQZ_HTMLDocument document;
        CQZ_URL base;
        ASSERT_TRUE(document.Load(PathURL(page), base, mContext));
        EXPECT_EQ(c.utf8 ? "<p>&eacute;</p>" : "<p>&Atilde;&#169;</p>", LastParagraph(document));
    }
}

TEST_F(DocumentFiles, LoadingGivesTheFoldersBaseAndReportsAFileItCannotOpen)
{
    const std::wstring page = mFolder.PathOf(L"a.htm");
    QZ_WriteWholeFile(page, "<p>x</p>");
    CQZ_HTMLDocument document;
    CQZ_URL base;
    // The base goes in empty and is filled by the load. It must equal the page's address without
    // its last segment, which is worked out separately below.
    ASSERT_TRUE(document.Load(PathURL(page), base, mContext));
    EXPECT_TRUE(base.IsFolder());
    CQZ_URL folder = PathURL(page);
    folder.RemoveLastSegment();
    EXPECT_EQ(folder.GetText(), base.GetText());

    // A new document is used, so a content count of 0 shows that the failed load left nothing in
    // it.
    CQZ_HTMLDocument missing;
    EXPECT_FALSE(missing.Load(PathURL(mFolder.PathOf(L"none.htm")), base, mContext));
    const std::string log = QZ_TestNarrow(mDelegate.TakeLog().GetText());
    EXPECT_NE(std::string::npos, log.find("error:Could not open ")) << log;
    EXPECT_NE(std::string::npos, log.find("none.htm")) << log;
    EXPECT_EQ(0, missing.GetContentCount());
}

TEST_F(DocumentFiles, AFailedSaveAnswersFalseAndKeepsTheOldFile)
{
    // A plain file stands where the path needs a folder, so the page below it cannot be created.
    // The save must answer false, report the failure and leave the bytes of that file as they
    // were.
    const std::wstring blocker = mFolder.PathOf(L"blocker");
    QZ_WriteWholeFile(blocker, "a file, not a folder");
    CQZ_HTMLDocument document;
    Parse(document, L"<p>x</p>");
    CQZ_URL base;
    EXPECT_FALSE(document.Save(PathURL(blocker + L"\\page.htm"), base, mContext));
    EXPECT_EQ("a file, not a folder", QZ_ReadWholeFile(blocker));
    EXPECT_FALSE(mDelegate.TakeLog().IsEmpty()) << "the failure is shown";
}
