// Tests of the HTML document: its chapters, paths, frame sets, unique names, notifications and cached resources.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ContentTestTree.h"
#include "QZ_ContentNotification.h"
#include "QZ_ContentPathCursor.h"
#include "QZ_CSSValue.h"
#include "QZ_DocumentContext.h"
#include "QZ_FailedURL.h"
#include "QZ_FrameItem.h"
#include "QZ_HTMLDocument.h"
#include "QZ_HTMLDocumentHead.h"
#include "QZ_Parser.h"
#include "QZ_ParserMessages.h"
#include "QZ_Redirect.h"
#include "QZ_SaveContext.h"
#include "QZ_URLCache.h"
#include "TestCollectedLinks.h"
#include "TestSupport.h"

namespace {

// A document of the chapters, each holding one paragraph of its text.
void AddChapters(CQZ_HTMLDocument& document, std::initializer_list<const wchar_t*> texts)
{
    // FinishLastChapter takes no chapter and works on the newest one, so each chapter is completed
    // before the next AddChapter. One message collector serves the whole list.
    CQZ_ParserMessages messages;
    for (const wchar_t* text : texts) {
        CQZ_Content* chapter = document.AddChapter(nullptr, messages);
        // AddChapter returns the base type, so the cast relies on the chapter being a block;
        // nothing checks it. The paragraph goes in before the renumbering and the finishing, so
        // both of them see it.
        static_cast<CQZ_Content_S_Block*>(chapter)->AppendChild(QZ_TestParagraph(text));
        chapter->RenumberChildren();
        document.FinishLastChapter(messages);
    }
}

// Builds a new cursor for each lookup, so one search can't leave a position behind for the next.
CQZ_Content* FindBefore(CQZ_HTMLDocument& document, std::initializer_list<int32_t> path)
{
    CQZ_ContentPathCursor cursor(QZ_TestPath(path));
    return document.FindContentBeforePath(cursor);
}

} // namespace

TEST(HTMLDocument, IsAResourceOfKindOneWithAHeadAndNamedElementStyles)
{
    CQZ_HTMLDocument document;
    EXPECT_EQ(1, document.GetResourceKind());
    ASSERT_NE(nullptr, document.GetHead());
    EXPECT_EQ(CQZ_String(L"BODY"), document.GetBodyStyle().GetSimpleSelector().GetElement());
    EXPECT_EQ(CQZ_String(L"HTML"), document.GetHTMLStyle().GetSimpleSelector().GetElement());
    document.SetTitle(L"A title");
    // A null title changes nothing: the title set on the line before must still be there.
    document.SetTitle(nullptr);
    EXPECT_EQ(CQZ_String(L"A title"), document.GetTitle());
}

// The second EnsureContent finds the chapter made by the first and adds neither a chapter nor a
// paragraph, so both counts below stay at one.
TEST(HTMLDocument, EnsureContentGivesAnEmptyDocumentOneNormalParagraphOnce)
{
    CQZ_HTMLDocument document;
    EXPECT_TRUE(document.IsEmpty());
    document.EnsureContent();
    document.EnsureContent();
    ASSERT_EQ(1, document.GetContentCount());
    // The assertion on the count comes first because this pointer is dereferenced straight away.
    CQZ_Content* chapter = document.GetContentAt(0);
    EXPECT_EQ(CQZ_String(L"body"), chapter->GetTag().GetName());
    ASSERT_EQ(1, chapter->GetChildCount());
    // The attribute text is wrapped in a string so that the characters are compared and not two
    // pointers.
    EXPECT_EQ(CQZ_String(L"Normal"), CQZ_String(chapter->GetChildAt(0)->GetTag().GetAttributeText(L"class")));
    EXPECT_TRUE(document.IsEmpty()) << "one chapter whose paragraph has no text";

    // Emptiness depends on the text and on the number of chapters. One chapter with "x" is not
    // empty, and two chapters without text are not empty either; only the single chapter without
    // text above counts as empty.
    CQZ_HTMLDocument written;
    AddChapters(written, {L"x"});
    EXPECT_FALSE(written.IsEmpty());
    CQZ_HTMLDocument two;
    AddChapters(two, {L"", L""});
    EXPECT_FALSE(two.IsEmpty());
}

// A one-number path names a gap between chapters, and the chapter before that gap is the answer.
// With three chapters {3} gives chapter 2 and {1} gives chapter 0.
TEST(HTMLDocument, ChaptersKnowTheirIndexAndPathsBeforeThemFindTheRightOne)
{
    CQZ_HTMLDocument document;
    AddChapters(document, {L"a", L"b", L"c"});
    for (int32_t i = 0; i < 3; ++i)
        EXPECT_EQ(i, document.GetContentAt(i)->GetIndex());
    EXPECT_EQ(document.GetContentAt(2), FindBefore(document, {3})) << "the count gives the last chapter";
    // Only the count itself is accepted past the last index: 4 lies beyond the three chapters and
    // finds nothing.
    EXPECT_EQ(nullptr, FindBefore(document, {4}));
    // Nothing stands before gap 0, so the lookup falls back to the first chapter instead of
    // returning null.
    EXPECT_EQ(document.GetContentAt(0), FindBefore(document, {0}));
    EXPECT_EQ(document.GetContentAt(0), FindBefore(document, {1}));
    // FindContentAtPath reads the numbers as indexes, not gaps: {1, 0} is the first child of the
    // second chapter.
    CQZ_ContentPathCursor cursor(QZ_TestPath({1, 0}));
    EXPECT_EQ(document.GetContentAt(1)->GetChildAt(0), document.FindContentAtPath(cursor));
}

// The pointer is kept to check identity: the set must move to the hidden place and back, and an
// equal copy would fail.
TEST(HTMLDocument, FramesSwitchedOffAndOnComeBackAsTheSameSet)
{
    CQZ_HTMLDocument document;
    auto* frameSet = new CQZ_FrameItem_S_FrameSet;
    document.SetFrameSet(frameSet);
    document.SetFramesEnabled(false);
    EXPECT_EQ(nullptr, document.GetFrameSet());
    EXPECT_EQ(frameSet, document.GetHiddenFrameSet());
    EXPECT_EQ(1, document.GetContentCount()) << "frames off needs content to show";
    document.SetFramesEnabled(true);
    EXPECT_EQ(frameSet, document.GetFrameSet());
    // A frame set is held in one of the two places at a time, so the hidden one is empty again
    // once frames are back on.
    EXPECT_EQ(nullptr, document.GetHiddenFrameSet());

    // With no hidden set to bring back, switching frames on makes a new one: two children that
    // share the space as 50%,50%, the first of them a frame.
    CQZ_HTMLDocument plain;
    plain.SetFramesEnabled(true);
    CQZ_FrameItem_S_FrameSet* made = plain.GetFrameSet();
    ASSERT_NE(nullptr, made);
    ASSERT_EQ(2, made->GetChildCount());
    EXPECT_TRUE(made->GetChild(0)->IsFrame());
    EXPECT_EQ(CQZ_String(L"50%,50%"), made->GetSizesText());
}

// The bare name is tried first, then the name with 1, 2 and so on. "mark" and "mark1" are taken,
// which gives "mark2"; "other" is taken once, which gives "other1"; "free" is unused and stays as
// it is.
TEST(HTMLDocument, AUniqueNameCountsPastTheNamesTaken)
{
    CQZ_HTMLDocument document;
    CQZ_Parser parser;
    parser.ParseText(L"<p><a name=\"mark\">x</a> <a name=\"mark1\">y</a> <a name=other>z</a>", document);
    struct Case
    {
        const wchar_t* base;
        const wchar_t* unique;
    } cases[] = {{L"mark", L"mark2"}, {L"other", L"other1"}, {L"free", L"free"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(QZ_TestNarrow(c.base));
        // MakeUniqueName rewrites its argument in place, so each case works on its own copy of the
        // base.
        CQZ_String name(c.base);
        document.MakeUniqueName(name);
        EXPECT_EQ(CQZ_String(c.unique), name);
    }
}

// The result path reads chapter, paragraph, offset. The last caret position is [1,0,4], after the
// four letters of "last"; a forward walk that stopped at its first answer would have ended in
// "first", chapter 0.
TEST(HTMLDocument, KindNineWalksTheChaptersBackwardsAndStopsAtTheFirstAnswer)
{
    CQZ_HTMLDocument document;
    AddChapters(document, {L"first", L"last"});
    CQZ_ContentNotification notification(CQZ_ContentNotification::kLastCaretPosition);
    notification.SetWalkFlags(CQZ_ContentNotification::kWalkContent);
    document.Notify(notification);
    EXPECT_TRUE(notification.IsDone());
    EXPECT_EQ("[1,0,4]", QZ_TestPathText(notification.GetResultPath()));

    // A new notification is needed because the one above is already done and holds its result.
    // This kind walks forwards and stops at the very start, [0,0,0].
    CQZ_ContentNotification first(CQZ_ContentNotification::kFirstCaretPosition);
    first.SetWalkFlags(CQZ_ContentNotification::kWalkContent);
    document.Notify(first);
    EXPECT_EQ("[0,0,0]", QZ_TestPathText(first.GetResultPath()));
}

// Redirects, failed addresses and the URL cache are reached through free functions and not through
// the document, so the test files an entry in each under the same address and looks there again
// afterwards.
TEST(HTMLDocument, ForgettingCachedResourcesDropsTheDocumentsURLEverywhere)
{
    const CQZ_URL url(L"http://example.test/page.html", false);
    // The redirect is filed under the page's own address, not under the address it leads to, and
    // that is the key looked up at the end.
    QZ_AddRedirect(new CQZ_Redirect(url, CQZ_URL(L"http://example.test/moved.html", false), true), url);
    QZ_AddFailedURL(new CQZ_FailedURL(url, L"gone"), url);
    QZ_GetURLCache()->Add(new CQZ_URLCacheEntry(url), url);
    CQZ_HTMLDocument document;
    // ForgetCachedResources is given no address, so the document must know its URL before the
    // call.
    document.SetURL(url);
    document.ForgetCachedResources(nullptr);
    EXPECT_EQ(nullptr, QZ_FindRedirect(url));
    EXPECT_EQ(nullptr, QZ_FindFailedURL(url));
    EXPECT_EQ(nullptr, QZ_GetURLCache()->Find(url));
}

// A save collects every link and the links it copies in one walk of the document: pictures, applets, the head's
// sheets, style imports and images, each context by its own filter and in the order of a walk of its own.
TEST(HTMLDocument, OneCollectingWalkFillsACompanionAsAWalkOfItsOwnWould)
{
    CQZ_HTMLDocument document;
    CQZ_Parser parser;
    // The save-file mark appears in three forms: an attribute on a tag, a comment after the style
    // import, and save-file(yes) in a style declaration. Links without it, such as a.css, bg.gif
    // and B.class, must stay out of the copied set.
    parser.ParseText(L"<html><head><link rel=stylesheet href=a.css>"
                     L"<link rel=stylesheet href=http://other.test/b.css save-file=yes>"
                     L"<style>@import url(i.css) /*drune save-file */; P { background-image: url(bg.gif) }</style>"
                     L"</head><body><img src=pics/one.gif><img src=http://other.test/two.gif save-file=yes>"
                     L"<p style=\"background-image: url(s.gif) save-file(yes)\">x<img src=pics/three.gif save-file=yes>"
                     L"<applet code=A.class save-file=yes></applet><applet code=B.class></applet>"
                     L"<img src=pics/ONE.gif save-file=yes></body></html>",
                     document);
    CQZ_DocumentContext context;
    context.SetBaseURL(QZ_TestURL(L"http://site.test/pages/"));
    // The helper decides how many contexts collect and how often, so it is given the walk as a
    // function and not the result of one.
    auto walk = [&document](CQZ_SaveContext& save) { document.CollectLinks(save); };
    for (int32_t filter : kQZ_TestSaveFilters) {
        SCOPED_TRACE(testing::Message() << "filter " << filter);
        // The two calls differ only in the flag that chooses between separate walks and one shared
        // walk; both must give the same pair of lists for each filter.
        EXPECT_EQ(QZ_TestCollectEveryAndFiltered(walk, filter, false, &context),
                  QZ_TestCollectEveryAndFiltered(walk, filter, true, &context));
    }
    // An unmarked picture and a marked one with the same address in other letters: every link knows the first, the
    // copied links the marked one, in their own order.
    const QZ_TestLinkSets links =
        QZ_TestCollectEveryAndFiltered(walk, CQZ_SaveContext::kFilterSaveFileOnly, true, &context);
    // The order is that of the walk, not of the source: the body's links come first, then the
    // style import, then the head's linked sheet, although the head stands first in the text.
    // Addresses from tags are resolved against the base, while those from styles appear as /s.gif
    // and /i.css.
    const std::vector<std::wstring> markedLinks = {
        L"image http://other.test/two.gif -> http://other.test/two.gif",
        L"image s.gif -> /s.gif",
        L"image pics/three.gif -> http://site.test/pages/pics/three.gif",
        L"java-class A.class -> http://site.test/pages/A.class",
        L"image pics/ONE.gif -> http://site.test/pages/pics/ONE.gif",
        L"stylesheet i.css -> /i.css",
        L"stylesheet http://other.test/b.css -> http://other.test/b.css",
    };
    EXPECT_EQ(markedLinks, links.second);
    // The text holds eleven references. pics/ONE.gif repeats pics/one.gif in other letters and
    // adds no link of its own, which leaves ten. The assertion also guards the element read below.
    ASSERT_EQ(10u, links.first.size());
    EXPECT_EQ(L"image pics/one.gif -> http://site.test/pages/pics/one.gif", links.first[0]);
}

TEST(HTMLDocument, AStyleEventMarksEveryElementStyleStale)
{
    CQZ_HTMLDocument document;
    AddChapters(document, {L"a"});
    // The effective sheet is fetched once before any event, so the last check is about a sheet
    // that had been in use.
    document.GetEffectiveStyleSheet();
    // The mark is cleared by hand; otherwise a style that was stale from the start would pass the
    // final check without the event having done anything.
    document.GetPageStyle().SetComputedStale(false);
    document.HandleEvent(CQZ_HTMLDocument::kStyleSheetNeededEvent);
    EXPECT_FALSE(document.GetPageStyle().IsComputedStale()) << "a sheet needed changes no style";
    document.HandleEvent(CQZ_HTMLDocument::kStylesChangedEvent);
    EXPECT_TRUE(document.GetPageStyle().IsComputedStale());
    EXPECT_FALSE(document.IsEffectiveStyleSheetStale()) << "fetched again at once";
}

// The lookup ignores case, so "filetype" finds "FileType". A tag without a matching name is found
// by its http-equiv instead.
TEST(HTMLDocumentHead, FindsAMetaByItsNameOrElseItsHTTPEquiv)
{
    CQZ_HTMLDocumentHead head;
    // Each tag gets just one attribute, so a match shows which of the two was used.
    auto meta = [](const wchar_t* attribute, const wchar_t* value) {
        auto* tag = new CQZ_HTMLTag(L"META");
        tag->SetAttributeText(attribute, value);
        return tag;
    };
    // A tag that is no META is put in first: the search must pass over it, and asking for "link"
    // must not find it by its tag name.
    head.AddItem(new CQZ_HTMLTag(L"link"));
    CQZ_HTMLTag* byName = meta(L"name", L"FileType");
    CQZ_HTMLTag* byEquiv = meta(L"http-equiv", L"Content-Type");
    head.AddItem(byName);
    head.AddItem(byEquiv);
    EXPECT_EQ(byName, head.FindMeta(L"filetype"));
    EXPECT_EQ(byEquiv, head.FindMeta(L"content-type"));
    EXPECT_EQ(nullptr, head.FindMeta(L"link"));
    EXPECT_EQ(nullptr, head.FindMeta(nullptr));
}
