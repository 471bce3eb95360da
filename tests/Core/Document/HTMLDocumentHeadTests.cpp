// Tests of the document head: filing, META lookups, keywords, editor properties, style-sheet links and the base URL.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "QZ_Content.h"
#include "QZ_CSSValue.h"
#include "QZ_DocumentContext.h"
#include "QZ_FailedURL.h"
#include "QZ_FlushContext.h"
#include "QZ_HTMLDocument.h"
#include "QZ_HTMLDocumentHead.h"
#include "QZ_Link.h"
#include "QZ_Parser.h"
#include "QZ_Redirect.h"
#include "QZ_SaveContext.h"
#include "QZ_SettingsStore.h"
#include "QZ_Stream.h"
#include "QZ_URLCache.h"
#include "QZ_URLMap.h"
#include "TestSupport.h"

namespace {

// Returns a new tag, which the tests pass to a head, a document or an array and don't delete
// themselves.
CQZ_HTMLTag* Tag(const wchar_t* name, std::initializer_list<std::pair<const wchar_t*, const wchar_t*>> attributes = {})
{
    auto* tag = new CQZ_HTMLTag(name);
    for (const auto& attribute : attributes)
        tag->SetAttributeText(attribute.first, attribute.second);
    return tag;
}

// The mixed case of both the name and the relation makes the tests that use this link also check
// that case is ignored.
CQZ_HTMLTag* StyleSheetLink(const wchar_t* href)
{
    return Tag(L"LINK", {{L"rel", L"StyleSheet"}, {L"href", href}});
}

} // namespace

TEST(HTMLDocumentHead, IsMadeWithTheDefaultDocumentTypeLine)
{
    CQZ_HTMLDocumentHead head;
    EXPECT_EQ(CQZ_String(L"<!doctype HTML public \"-//W3C//DTD HTML 4.0 Frameset//EN\">"), head.GetDocumentType());
    // FindBaseTag only looks, so it must be asked before GetBaseTag, which makes an empty BASE
    // when there is none and returns the same one from then on.
    EXPECT_EQ(nullptr, head.FindBaseTag());
    CQZ_HTMLTag* base = head.GetBaseTag();
    ASSERT_NE(nullptr, base);
    EXPECT_EQ(CQZ_String(L"base"), base->GetName());
    EXPECT_EQ(0, base->GetAttributeCount());
    EXPECT_EQ(base, head.GetBaseTag());
}

TEST(HTMLDocumentHead, FilesEachTagByItsNameIgnoringCase)
{
    CQZ_HTMLDocumentHead head;
    CQZ_HTMLTag* firstBase = Tag(L"BASE", {{L"href", L"http://a/"}});
    CQZ_HTMLTag* secondBase = Tag(L"base", {{L"href", L"http://b/"}});
    CQZ_HTMLTag* firstLink = Tag(L"link");
    CQZ_HTMLTag* secondLink = Tag(L"Link");
    CQZ_HTMLTag* baseFont = Tag(L"BaseFont");
    CQZ_HTMLTag* isIndex = Tag(L"isindex");
    CQZ_HTMLTag* nextId = Tag(L"NEXTID");
    CQZ_HTMLTag* range = Tag(L"range");
    CQZ_HTMLTag* unknown = Tag(L"whatever");
    CQZ_HTMLTag* meta = Tag(L"meta", {{L"name", L"author"}});
    // This tag carries both attributes and is expected among the editor properties:
    // editor-property is decisive when the two meet.
    CQZ_HTMLTag* editorProperty = Tag(L"meta", {{L"editor-property", L"zoom"}, {L"editor-view-property", L"x"}});
    CQZ_HTMLTag* viewProperty = Tag(L"meta", {{L"editor-view-property", L"ruler"}});
    // The second BASE and the second LINK come last, so that a first of each is already filed when
    // they arrive.
    for (CQZ_HTMLTag* tag : {firstBase, firstLink, baseFont, isIndex, nextId, range, unknown, meta, editorProperty,
                             viewProperty, secondBase, secondLink})
        head.AddItem(tag);

    EXPECT_EQ(secondBase, head.FindBaseTag()) << "a second BASE replaces the first";
    EXPECT_EQ(baseFont, head.GetBaseFontTag());
    EXPECT_EQ(isIndex, head.GetIsIndexTag());
    EXPECT_EQ(nextId, head.GetNextIdTag());
    ASSERT_EQ(2, head.GetLinks().GetSize()) << "a second LINK is kept beside the first";
    EXPECT_EQ(firstLink, head.GetLinks().GetAt(0));
    EXPECT_EQ(secondLink, head.GetLinks().GetAt(1));
    // Find gives an index, so a sum of one means index 0; a missing tag wouldn't reach it.
    EXPECT_EQ(1, head.GetRanges().Find(range) + 1);
    EXPECT_EQ(0, head.GetUnknownTags().Find(unknown));
    EXPECT_EQ(0, head.GetMetas().Find(meta));
    // Three META tags went in, but the two with editor attributes have lists of their own and must
    // not be counted here as well.
    EXPECT_EQ(1, head.GetMetas().GetSize());
    EXPECT_EQ(0, head.GetEditorProperties().Find(editorProperty));
    EXPECT_EQ(0, head.GetEditorViewProperties().Find(viewProperty));
}

// A page must not switch the program's settings: a META with "default" is filed and nothing more.
TEST(HTMLDocumentHead, AMetaNamingADefaultIsFiledWithoutTouchingTheSettings)
{
    // The setting may be unset, in which case the lookup gives null. The text "(none)" stands in
    // for that, so both states can be compared with the later one.
    const CQZ_String before = QZ_GetStringSetting(L"Verbose") ? QZ_GetStringSetting(L"Verbose") : L"(none)";
    CQZ_HTMLDocumentHead head;
    // Two forms are tried, a name without a value and a name with one, as either could be read as
    // an order to change a setting.
    CQZ_HTMLTag* noValue = Tag(L"meta", {{L"default", L"Verbose"}});
    CQZ_HTMLTag* withValue = Tag(L"meta", {{L"default", L"Mailer"}, {L"value", L"evil.exe"}});
    head.AddItem(noValue);
    head.AddItem(withValue);
    EXPECT_EQ(2, head.GetMetas().GetSize());
    const CQZ_String after = QZ_GetStringSetting(L"Verbose") ? QZ_GetStringSetting(L"Verbose") : L"(none)";
    EXPECT_EQ(before, after);
    const wchar_t* mailer = QZ_GetStringSetting(L"Mailer");
    // Unset is fine, and so is whatever value was there before, as long as it isn't the one from
    // the page.
    EXPECT_TRUE(!mailer || !CQZ_String(mailer).EqualNoCase(L"evil.exe"));
}

TEST(HTMLDocumentHead, MetasAreAddedAndRemovedByNameOrHTTPEquiv)
{
    CQZ_HTMLDocumentHead head;
    CQZ_HTMLTag* byName = Tag(L"META", {{L"name", L"FileType"}, {L"content", L"drune"}});
    CQZ_HTMLTag* byEquiv = Tag(L"meta", {{L"http-equiv", L"Content-Type"}});
    head.AddItem(Tag(L"link"));
    head.AddItem(byName);
    head.AddItem(byEquiv);
    // A META with both attributes: its name is generator and its http-equiv is filetype. The
    // removals below tell the two kinds of lookup apart by it.
    head.AddItem(Tag(L"meta", {{L"name", L"generator"}, {L"http-equiv", L"filetype"}}));
    // The name exists in another case, so the filed tag comes back and nothing is added. The next
    // call asks for a name that is absent and gets a new META, which makes four; the LINK isn't
    // counted.
    EXPECT_EQ(byName, head.GetOrAddMeta(L"FILETYPE"));
    CQZ_HTMLTag* added = head.GetOrAddMeta(L"page-count");
    EXPECT_EQ(CQZ_String(L"page-count"), CQZ_String(added->GetAttributeText(L"name")));
    EXPECT_EQ(4, head.GetMetas().GetSize());

    // Takes out the META named FileType and leaves three. The generator stays, because its
    // http-equiv doesn't count for a search by name.
    head.RemoveMetas(L"filetype");
    EXPECT_EQ(nullptr, head.FindMeta(L"filetype")) << "a name hides the http-equiv of the generator META";
    EXPECT_EQ(3, head.GetMetas().GetSize());
    // This removal goes by http-equiv even where the META also has a name, so now the generator
    // goes. After Content-Type has gone too, the page-count META is the one left.
    head.RemoveHttpEquivMetas(L"filetype");
    EXPECT_EQ(nullptr, head.FindMeta(L"generator"));
    head.RemoveHttpEquivMetas(L"CONTENT-TYPE");
    EXPECT_EQ(1, head.GetMetas().GetSize());
}

TEST(HTMLDocumentHead, KeywordsAreOneMetaPerTrimmedFieldAndAreWrittenBackOnePerLine)
{
    CQZ_HTMLDocumentHead head;
    // The old keywords are given by http-equiv rather than by name, and must be replaced too.
    head.AddItem(Tag(L"meta", {{L"http-equiv", L"keywords"}, {L"content", L"old"}}));
    head.AddItem(Tag(L"meta", {{L"name", L"author"}, {L"content", L"me"}}));
    CQZ_Stream input;
    // Commas and line ends both separate fields, blanks around a field are cut off, and the empty
    // field between two commas is dropped. That leaves four keywords.
    input.OpenText(L"  alpha , beta,,gamma \r\ndelta");
    head.SetKeywords(input);
    CQZ_Stream output;
    output.OpenMemory();
    head.WriteKeywords(output);
    output.Rewind();
    CQZ_String written;
    output.ReadAll(written);
    EXPECT_EQ(CQZ_String(L"alpha\r\nbeta\r\ngamma\r\ndelta\r\n"), written);
    // Four new keywords and the author make five.
    EXPECT_EQ(5, head.GetMetas().GetSize()) << "the old keywords go, the author stays";
}

TEST(HTMLDocumentHead, EditorPropertiesAreFoundByNameAndAddedWithTheValueOne)
{
    CQZ_HTMLDocumentHead head;
    head.AddItem(Tag(L"meta", {{L"editor-property", L"Zoom"}, {L"value", L"150"}}));
    // The tag says Zoom and the lookup zoom: names are matched without regard to case, and the
    // value text "150" can be read as a number.
    ASSERT_NE(nullptr, head.GetEditorProperty(L"zoom"));
    EXPECT_EQ(150, head.GetEditorProperty(L"zoom")->GetInteger());
    EXPECT_EQ(nullptr, head.GetEditorProperty(L"ruler"));
    // A null name is allowed and simply finds nothing.
    EXPECT_EQ(nullptr, head.GetEditorProperty(nullptr));
    CQZ_CSSValue* added = head.GetOrAddEditorProperty(L"ruler");
    ASSERT_NE(nullptr, added);
    EXPECT_EQ(1, added->GetInteger());
    // The added property is filed in the head, so a later lookup returns the very same value
    // object and not a copy.
    EXPECT_EQ(added, head.GetEditorProperty(L"RULER"));
    EXPECT_EQ(2, head.GetEditorProperties().GetSize());
    head.ClearEditorProperties();
    EXPECT_EQ(0, head.GetEditorProperties().GetSize());
}

TEST(HTMLDocumentHead, StyleSheetLinksAreCollectedReplacedAndMoved)
{
    CQZ_HTMLDocumentHead head;
    CQZ_HTMLTag* icon = Tag(L"link", {{L"rel", L"icon"}, {L"href", L"i.png"}});
    CQZ_HTMLTag* first = StyleSheetLink(L"a.css");
    CQZ_HTMLTag* second = StyleSheetLink(L"b.css");
    head.AddItem(first);
    head.AddItem(icon);
    head.AddItem(second);

    // This array doesn't own its tags. They stay the property of the head, and the array just
    // names the ones to move.
    TQZ_ObjectArray<CQZ_HTMLTag> sheets(false);
    head.CollectStyleSheetLinks(sheets);
    ASSERT_EQ(2, sheets.GetSize());
    // From a.css, i.png, b.css the order becomes i.png, a.css, b.css: the moved links keep their
    // order among themselves.
    head.MoveLinksToEnd(sheets);
    EXPECT_EQ(icon, head.GetLinks().GetAt(0));
    EXPECT_EQ(second, head.GetLinks().GetAt(2));

    // This array does own its tags, so the head has to take them out as it files them; otherwise
    // both would delete the same tags. The size of zero after the call checks that.
    TQZ_ObjectArray<CQZ_HTMLTag> replacement(true);
    replacement.Add(StyleSheetLink(L"c.css"));
    replacement.Add(Tag(L"link", {{L"rel", L"next"}}));
    head.ReplaceStyleSheetLinks(replacement);
    EXPECT_EQ(0, replacement.GetSize());
    // Both old style-sheet links are gone and the icon stays in front, so there are 1 + 2 links.
    // The pointers first and second must not be used from here on.
    ASSERT_EQ(3, head.GetLinks().GetSize()) << "a tag that is no style-sheet link is filed all the same";
    EXPECT_EQ(icon, head.GetLinks().GetAt(0));
    EXPECT_EQ(CQZ_String(L"c.css"), CQZ_String(head.GetLinks().GetAt(1)->GetAttributeText(L"href")));
}

TEST(HTMLDocumentHead, StyleSheetLinkRecordsAreReadFromTheTags)
{
    CQZ_HTMLDocumentHead head;
    head.AddItem(Tag(L"link", {{L"rel", L"stylesheet"}, {L"href", L"http://h/s/print.css"}, {L"type", L"text/css"},
                               {L"rev", L"made"}}));
    head.AddItem(Tag(L"link", {{L"rel", L"stylesheet"}, {L"title", L"Plain"}}));
    head.AddItem(Tag(L"link", {{L"rel", L"stylesheet"}}));
    head.AddItem(Tag(L"link", {{L"rel", L"home"}, {L"href", L"/"}}));
    // The records are made for the caller, so this list owns them and frees them at the end.
    TQZ_ObjectArray<CQZ_Link> records(true);
    head.CollectStyleSheetLinkRecords(records);
    // The link with the relation "home" is left out, and the one without an address still gets a
    // record.
    ASSERT_EQ(3, records.GetSize());
    EXPECT_EQ(CQZ_String(L"http://h/s/print.css"), records.GetAt(0)->GetURL().GetText());
    // A title on the tag comes first, then the name taken from the address, so print.css gives
    // "print". With neither, the title is "Untitled".
    EXPECT_EQ(CQZ_String(L"print"), records.GetAt(0)->GetTitle()) << "the last segment without its extension";
    EXPECT_EQ(CQZ_String(L"text/css"), records.GetAt(0)->GetType());
    EXPECT_EQ(CQZ_String(L"stylesheet"), records.GetAt(0)->GetRel());
    EXPECT_EQ(CQZ_String(L"made"), records.GetAt(0)->GetRev());
    EXPECT_EQ(CQZ_String(L"Plain"), records.GetAt(1)->GetTitle());
    EXPECT_TRUE(records.GetAt(2)->IsEmpty()) << "no href, no URL";
    EXPECT_EQ(CQZ_String(L"Untitled"), records.GetAt(2)->GetTitle());
}

TEST(HTMLDocumentHead, ASaveCollectsStyleSheetLinksAsTheFilterAsks)
{
    CQZ_HTMLDocumentHead head;
    CQZ_HTMLTag* marked = StyleSheetLink(L"styles/a.css");
    // Marks this link as one to save. The filter for marked files must return it alone.
    marked->SetAttributeFlag(L"save-file", true);
    head.AddItem(marked);
    head.AddItem(StyleSheetLink(L"http://other.test/b.css"));
    // An empty href names no sheet and is missing from the results of all three filters.
    head.AddItem(StyleSheetLink(L""));
    head.AddItem(Tag(L"link", {{L"rel", L"icon"}, {L"href", L"i.png"}}));
    CQZ_DocumentContext context;
    context.SetBaseURL(QZ_TestURL(L"http://site.test/pages/"));

    struct Case
    {
        int32_t filter;
        std::vector<const wchar_t*> resolved;
    };
    const Case cases[] = {
        {0, {L"http://site.test/pages/styles/a.css", L"http://other.test/b.css"}},
        {CQZ_SaveContext::kFilterSaveFileOnly, {L"http://site.test/pages/styles/a.css"}},
        {CQZ_SaveContext::kFilterAbsoluteLinks, {L"http://other.test/b.css"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "filter " << c.filter);
        // A new context for each filter, so the links counted are those of this pass.
        CQZ_SaveContext save;
        save.SetDocumentContext(&context);
        save.SetFilter(c.filter);
        head.CollectLinks(save);
        ASSERT_EQ(static_cast<int32_t>(c.resolved.size()), save.GetLinkCount());
        for (int32_t i = 0; i < save.GetLinkCount(); ++i) {
            EXPECT_EQ(CQZ_String(c.resolved[i]), save.GetLinkAt(i)->GetURL().GetText());
            EXPECT_EQ(CQZ_String(L"stylesheet"), save.GetLinkAt(i)->GetType());
        }
    }
}

TEST(HTMLDocumentHead, RewritingAfterASaveTakesTheNewPlaceAndKeepsTheOriginal)
{
    // Turned on because the test expects the old address of a rewritten link to be kept in
    // original-href.
    QZ_SetStringSetting(L"SaveOriginalLinkAddresses", L"TRUE");
    CQZ_HTMLDocumentHead head;
    CQZ_HTMLTag* moved = StyleSheetLink(L"a.css");
    CQZ_HTMLTag* recorded = StyleSheetLink(L"b.css");
    CQZ_HTMLTag* kept = StyleSheetLink(L"c.css");
    kept->SetAttributeText(L"original-href", L"first.css");
    for (CQZ_HTMLTag* tag : {moved, recorded, kept})
        head.AddItem(tag);
    CQZ_DocumentContext context;
    context.SetBaseURL(QZ_TestURL(L"http://site.test/"));
    CQZ_URLMap map;
    CQZ_SaveContext save;
    save.SetDocumentContext(&context);
    save.SetURLMap(&map);
    save.AddNewURL(CQZ_SaveLocation(QZ_TestURL(L"http://site.test/a.css"), QZ_TestURL(L"a.css"),
                                    QZ_TestURL(L"file://C:/out/a.css"), QZ_TestURL(L"a.css")),
                   QZ_TestURL(L"http://site.test/a.css"));
    // For this link the new address is recorded for the tag itself, so it needs no entry in the
    // map.
    save.AddURLData(QZ_TestURL(L"css/b.css"), recorded);
    head.RewriteLinks(save);
    EXPECT_EQ(CQZ_String(L"file://C:/out/a.css"), CQZ_String(moved->GetAttributeText(L"href")));
    EXPECT_EQ(CQZ_String(L"a.css"), CQZ_String(moved->GetAttributeText(L"original-href")));
    EXPECT_EQ(CQZ_String(L"css/b.css"), CQZ_String(recorded->GetAttributeText(L"href")));
    // Nothing was saved for c.css, so its address stays, and the original-href it had from before
    // isn't overwritten.
    EXPECT_EQ(CQZ_String(L"c.css"), CQZ_String(kept->GetAttributeText(L"href")));
    EXPECT_EQ(CQZ_String(L"first.css"), CQZ_String(kept->GetAttributeText(L"original-href")));
}

TEST(HTMLDocumentHead, FlushingDropsTheStyleSheetURLsFromTheCaches)
{
    const CQZ_URL url = QZ_TestURL(L"http://flush.test/s/site.css");
    // The same address is put into three places, the redirects, the failed addresses and the URL
    // cache, so that a flush that misses one of them is noticed.
    QZ_AddRedirect(new CQZ_Redirect(url, QZ_TestURL(L"http://flush.test/moved.css"), true), url);
    QZ_AddFailedURL(new CQZ_FailedURL(url, L"gone"), url);
    QZ_GetURLCache()->Add(new CQZ_URLCacheEntry(url), url);
    CQZ_HTMLDocumentHead head;
    // The link is relative and the entries are filed by full address, so the flush can find them
    // only by resolving against the base set below.
    head.AddItem(StyleSheetLink(L"s/site.css"));
    CQZ_DocumentContext context;
    context.SetBaseURL(QZ_TestURL(L"http://flush.test/"));
    CQZ_FlushContext flush(context);
    head.FlushURLCaches(flush);
    EXPECT_EQ(nullptr, QZ_FindRedirect(url));
    EXPECT_EQ(nullptr, QZ_FindFailedURL(url));
    EXPECT_EQ(nullptr, QZ_GetURLCache()->Find(url));
}

TEST(HTMLDocumentHead, TheBaseURLIsTheFolderOfTheBaseOrOfTheDocument)
{
    struct Case
    {
        const wchar_t* baseHref;
        const wchar_t* target;
        const wchar_t* documentURL;
        const wchar_t* expected;
    };
    const Case cases[] = {
        {nullptr, nullptr, L"file://C:/site/pages/index.htm", L"file://C:/site/pages/"},
        {nullptr, nullptr, L"http://h/a/", L"http://h/a/"},
        {nullptr, nullptr, L"", L"file://C:/"},
        {L"http://h/a/", nullptr, L"file://C:/site/index.htm", L"http://h/a/"},
        {L"http://h/a/p.html", nullptr, L"file://C:/site/index.htm", L"http://h/a/"},
        {L"http://h/a", nullptr, L"", L"http://h/"},
        {L"http://h/a/", L"main", L"", L"http://h/a/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QZ_TestNarrow(c.expected));
        CQZ_HTMLDocument document;
        if (c.baseHref) {
            document.AddHeadItem(Tag(L"base", {{L"href", c.baseHref}}));
            if (c.target)
                document.GetHead()->FindBaseTag()->SetAttributeText(L"target", c.target);
        }
        CQZ_URL base;
        document.GetBaseURL(base, QZ_TestURL(c.documentURL));
        EXPECT_EQ(CQZ_String(c.expected), base.GetText());
        // The target of the BASE travels with the address as its extra text, and is empty when
        // there is none.
        EXPECT_EQ(CQZ_String(c.target ? c.target : L""), base.GetExtraText());
        if (c.baseHref) {
            CQZ_URL resolved;
            resolved.Resolve(base, QZ_TestURL(L"x.png"));
            CQZ_String expected(c.expected);
            expected += L"x.png";
            EXPECT_EQ(expected, resolved.GetText());
        }
    }
}

TEST(HTMLDocumentHead, APagesOwnDoctypeIsKeptAndTheDefaultStaysForPagesWithout)
{
    struct Case
    {
        const wchar_t* html;
        const wchar_t* documentType;
    };
    // The line is kept as the page spells it, including the case of its letters, and a comment in
    // front of it does no harm. Without one the default line from the head's construction remains.
    const Case cases[] = {
        {L"<!DOCTYPE html>\n<p>x", L"<!DOCTYPE html>"},
        {L"<!-- c --> <!doctype HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\"><p>x",
         L"<!doctype HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\">"},
        {L"<p>x", CQZ_HTMLDocumentHead::kDefaultDocumentType},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QZ_TestNarrow(c.html));
        CQZ_HTMLDocument document;
        CQZ_Parser parser;
        parser.ParseText(c.html, document);
        EXPECT_EQ(CQZ_String(c.documentType), document.GetHead()->GetDocumentType());
    }
}
