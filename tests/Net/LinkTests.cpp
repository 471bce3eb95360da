// Tests of link records: copying and emptying, titles, and the internal style-sheet addresses.
#include <gtest/gtest.h>

#include <memory>

#include "QZ_Link.h"
#include "TestSupport.h"

TEST(Link, DocumentStyleSheetAddressesAndTitlesFollowIndexAndCount)
{
    struct Case
    {
        const wchar_t* title;
        int32_t index;
        int32_t count;
        const wchar_t* address;
        const wchar_t* expectedTitle;
    };
    // An untitled sheet is numbered from one, so index 2 of 3 becomes Untitled3; an empty title
    // counts as none. When the document has a single sheet the index given is ignored: 4 and 7
    // both end up as address 0, and without a title the number is left out as well.
    const Case cases[] = {
        {nullptr, 2, 3, L"brelloc://document-style-sheet/2", L"Style Sheet 'Untitled3'"},
        {L"", 0, 2, L"brelloc://document-style-sheet/0", L"Style Sheet 'Untitled1'"},
        {L"Print", 1, 2, L"brelloc://document-style-sheet/1", L"Style Sheet 'Print'"},
        {nullptr, 4, 1, L"brelloc://document-style-sheet/0", L"Style Sheet"},
        {L"Screen", 7, 1, L"brelloc://document-style-sheet/0", L"Style Sheet 'Screen'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.index << " of " << c.count);
        CQZ_Link link;
        link.SetDocumentStyleSheet(c.title, c.index, c.count);
        EXPECT_EQ(CQZ_String(c.address), link.GetURL().GetText());
        EXPECT_EQ(CQZ_String(c.expectedTitle), link.GetTitle());
        EXPECT_EQ(CQZ_String(L"text/css"), link.GetType());
        EXPECT_TRUE(link.IsDocumentStyleSheet());
        EXPECT_FALSE(link.IsDefaultStyleSheet());
        EXPECT_FALSE(link.IsCombinedStyleSheet());
        // The index is read back from the link, and it follows the same rule as the address: 0 for
        // a single sheet, else the index that was given.
        EXPECT_EQ(c.count == 1 ? 0 : c.index, link.GetDocumentStyleSheetIndex());
    }
}

TEST(Link, InternalAddressesAreRecognisedIgnoringCaseOfSchemeAndHost)
{
    struct Case
    {
        const wchar_t* address;
        bool isDefault;
        bool isDocument;
        bool isCombined;
    };
    // Scheme and host decide together. The same host under http is an ordinary address, as are an
    // unknown host under the internal scheme and a relative address. A path, such as the sheet
    // number, does not stand in the way.
    const Case cases[] = {
        {L"BRELLOC://DEFAULT-STYLE-SHEET", true, false, false},
        {L"brelloc://Document-Style-Sheet/3", false, true, false},
        {L"Brelloc://document-combined-style-sheet", false, false, true},
        {L"http://default-style-sheet", false, false, false},
        {L"brelloc://other-sheet", false, false, false},
        {L"sheet.css", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QZ_TestNarrow(c.address));
        CQZ_Link link;
        link.SetURL(QZ_TestURL(c.address));
        EXPECT_EQ(c.isDefault, link.IsDefaultStyleSheet());
        EXPECT_EQ(c.isDocument, link.IsDocumentStyleSheet());
        EXPECT_EQ(c.isCombined, link.IsCombinedStyleSheet());
    }
}

TEST(Link, TheDefaultAndCombinedLinksCarryTheirTitlesAndReplaceEverything)
{
    CQZ_Link link(QZ_TestURL(L"http://h/a.css"), QZ_TestURL(L"a.css"), L"stylesheet");
    // The flag and the target name are set first so that the checks below can show them being
    // wiped; a link that kept them would carry parts of the old sheet into the new one.
    link.SetFlag(true);
    link.GetDocumentTarget().SetName(L"top");
    link.SetDefaultStyleSheet();
    EXPECT_EQ(CQZ_String(L"brelloc://default-style-sheet"), link.GetURL().GetText());
    EXPECT_EQ(CQZ_String(L"Default Style Sheet"), link.GetTitle());
    EXPECT_TRUE(link.GetWrittenURL().IsEmpty());
    EXPECT_FALSE(link.GetFlag());
    EXPECT_TRUE(link.GetDocumentTarget().GetName().IsEmpty());
    // Called on a link that already holds the default sheet, so address and title must both be
    // replaced.
    link.SetCombinedStyleSheet();
    EXPECT_EQ(CQZ_String(L"brelloc://document-combined-style-sheet"), link.GetURL().GetText());
    EXPECT_EQ(CQZ_String(L"Combined Style Sheets"), link.GetTitle());
    EXPECT_EQ(CQZ_String(L"text/css"), link.GetType());
}

TEST(Link, CopiesCarryEveryFieldAndClearEmptiesThem)
{
    CQZ_Link link(QZ_TestURL(L"http://h/a.png"), QZ_TestURL(L"a.png"), L"image");
    link.SetTitle(L"A");
    link.SetFlag(true);
    link.SetTarget(L"_top");
    link.GetDocumentTarget().SetKind(2);
    // Number 1 is set and the others are left alone, so a copy that mixed up the positions would
    // show.
    link.GetDocumentTarget().SetNumber(1, 7);
    link.GetDocumentTarget().SetName(L"here");

    CQZ_Link copy;
    copy = link;
    // Clone hands over a new object that the caller must delete, hence the unique_ptr.
    std::unique_ptr<CQZ_Link> clone(link.Clone());
    // Assignment and Clone are separate ways to copy, and both must bring along the fields of the
    // nested document target. A field added to the link belongs in this list too.
    for (const CQZ_Link* other : {&copy, clone.get()}) {
        EXPECT_TRUE(other->HasSameURL(link));
        EXPECT_EQ(CQZ_String(L"a.png"), other->GetWrittenURL().GetText());
        EXPECT_EQ(CQZ_String(L"image"), other->GetType());
        EXPECT_TRUE(other->GetFlag());
        EXPECT_EQ(CQZ_String(L"_top"), other->GetTarget());
        EXPECT_EQ(2, other->GetDocumentTarget().GetKind());
        EXPECT_EQ(7, other->GetDocumentTarget().GetNumber(1));
        EXPECT_EQ(CQZ_String(L"here"), other->GetDocumentTarget().GetName());
    }
    EXPECT_EQ(CQZ_String(L"A"), copy.GetTitle());

    // Clearing the copy also empties its document target: the kind returns to 0 and each of the
    // three numbers to -1, which stands for no number.
    copy.Clear();
    EXPECT_TRUE(copy.IsEmpty());
    EXPECT_TRUE(copy.GetType().IsEmpty());
    EXPECT_FALSE(copy.GetFlag());
    EXPECT_EQ(0, copy.GetDocumentTarget().GetKind());
    for (int32_t i = 0; i < 3; ++i)
        EXPECT_EQ(-1, copy.GetDocumentTarget().GetNumber(i));
    // With neither a title nor a URL to take one from, the last resort is this fixed word.
    EXPECT_EQ(CQZ_String(L"Untitled"), copy.GetTitle());
}

TEST(Link, TheTitleFallsBackToTheURLsLastSegmentThenItsHost)
{
    CQZ_Link bySegment(QZ_TestURL(L"http://h/styles/site.css"), CQZ_URL(), L"stylesheet");
    // The extension is dropped: site.css gives site.
    EXPECT_EQ(CQZ_String(L"site"), bySegment.GetTitle());
    // This address has no path and so no last segment, which leaves the host, taken whole with its
    // dot.
    CQZ_Link byHost(QZ_TestURL(L"http://example.test"), CQZ_URL(), L"stylesheet");
    EXPECT_EQ(CQZ_String(L"example.test"), byHost.GetTitle());
}

TEST(Link, FindLinkGivesTheFirstEqualURLOrMinusOne)
{
    TQZ_ObjectArray<CQZ_Link> links(true);
    EXPECT_EQ(-1, QZ_FindLink(links, QZ_TestURL(L"http://h/a.css")));
    links.Add(new CQZ_Link(QZ_TestURL(L"http://h/a.css"), CQZ_URL(), L"stylesheet"));
    links.Add(new CQZ_Link(QZ_TestURL(L"http://h/b.css"), CQZ_URL(), L"stylesheet"));
    links.Add(new CQZ_Link(QZ_TestURL(L"http://h/b.css"), CQZ_URL(), L"stylesheet"));
    // The same address sits at 1 and 2, and the lower index wins.
    EXPECT_EQ(1, QZ_FindLink(links, QZ_TestURL(L"http://h/b.css")));
    // Searches with a link in place of a URL; the first entry finds itself at 0.
    EXPECT_EQ(0, QZ_FindLinkOf(links, *links.GetAt(0)));
    EXPECT_EQ(-1, QZ_FindLink(links, QZ_TestURL(L"http://h/c.css")));
}
