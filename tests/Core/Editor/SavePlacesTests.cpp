// Tests of where a save puts a page and its linked files, as functions of URLs and folder listings (no files).
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "QZ_Link.h"
#include "QZ_SaveContext.h"
#include "QZ_SettingsKeys.h"
#include "QZ_SettingsStore.h"
#include "QZ_StringArray.h"
#include "QZ_VEvent_S_SaveHTMLDocument.h"
#include "TestSupport.h"

namespace {

// GetText can give a null pointer, and building a std::wstring from null is undefined, so null is
// caught here. Every comparison in these tests goes through this function or the overload below.
std::wstring Text(const CQZ_String& text)
{
    return text.GetText() ? text.GetText() : L"";
}

// The text a URL composes from its parts, whatever text it was read from.
std::wstring Text(const CQZ_URL& url)
{
    // Works on a copy because the parameter is const and Invalidate drops the text the URL holds.
    // The next GetText then has to build it again from the parts.
    CQZ_URL composed(url);
    composed.Invalidate();
    return Text(composed.GetText());
}

// The false says that the text is a URL and not a Windows file path.
CQZ_URL URL(const std::wstring& text)
{
    return CQZ_URL(text.c_str(), false);
}

// Each URL of a list in its composed text.
std::wstring Composed(const std::wstring& list)
{
    // Expected lists go through the same composition as the actual URLs, so a row passes or fails
    // on the place and not on how a URL happens to be spelled.
    std::wstring composed;
    size_t start = 0;
    while (start < list.size()) {
        // A space ends a list item and '>' ends the left side of an arrow. "a->b" is therefore
        // read as the items "a-" and "b".
        size_t end = list.find_first_of(L" >", start);
        if (end == std::wstring::npos)
            end = list.size();
        std::wstring item = list.substr(start, end - start);
        // The dash belongs to the arrow and not to the URL. It is taken off before the URL is
        // composed and put back after it, and the '>' follows as the separator. "a.gif->b.gif" so
        // keeps its arrow while both sides are composed.
        if (!item.empty() && item.back() == L'-')
            composed += Text(URL(item.substr(0, item.size() - 1))) + L"-";
        else
            composed += Text(URL(item));
        if (end < list.size())
            composed += list[end];
        // Steps over the separator. After the last item this is one past the size, which ends the
        // loop.
        start = end + 1;
    }
    return composed;
}

// Folders as a table: site databases found from a URL's folder, document counts and files below a folder.
class CTableListing : public CQZ_SaveFolderListing
{
public:
    // The first row whose prefix starts the URL wins. The map is sorted, so of two nested prefixes
    // the shorter, outer one is found first. The output parameter is left alone when nothing
    // matches.
    bool FindSiteDatabase(const CQZ_URL& url, CQZ_URL& database) override
    {
        for (const auto& row : mDatabases) {
            // Searching backwards from position 0 can only match at 0, which makes rfind a "starts
            // with" test. ListFiles and the tests below use it the same way.
            if (Text(url).rfind(Text(URL(row.first)), 0) == 0) {
                database = URL(row.second);
                return true;
            }
        }
        return false;
    }
    // The folder has to match a row exactly. A folder without a row counts 0 documents, and such
    // rows still expect recycling to be allowed.
    int32_t CountDocuments(const CQZ_URL& folder) override
    {
        for (const auto& row : mDocuments)
            if (Text(URL(row.first)) == Text(folder))
                return row.second;
        return 0;
    }
    void ListFiles(const CQZ_URL& folder, CQZ_StringArray& paths) override
    {
        const std::wstring below = Text(folder);
        for (const std::wstring& file : mFiles)
            if (Text(URL(file)).rfind(below, 0) == 0)
                paths.Add(Text(URL(file)).substr(below.size()).c_str());
    }

    std::map<std::wstring, std::wstring> mDatabases; // URL prefix -> database
    // Folder URL -> number of documents in it.
    std::map<std::wstring, int32_t> mDocuments;
    // Full URLs. Their letter case reaches the listing unchanged, which the tests of names
    // differing in case depend on.
    std::vector<std::wstring> mFiles;
};

// The kind chooses the folder below the destination: "image" goes to Images, "stylesheet" to
// StyleSheets and "java-class" to Classes.
struct LinkRow
{
    const wchar_t* url;
    const wchar_t* kind;
};

// Passes the same URL as written and as resolved, which suits links that are absolute already. Row
// order becomes link order, and so the order of the files to save.
void AddLinks(CQZ_SaveContext& save, const std::vector<LinkRow>& links)
{
    for (const LinkRow& link : links)
        save.AddLink(URL(link.url), URL(link.url), link.kind);
}

// Uses the single space that Composed splits at, so a joined list and an expected list have the
// same form.
std::wstring Join(const std::vector<std::wstring>& items)
{
    std::wstring joined;
    for (const std::wstring& item : items)
        joined += (joined.empty() ? L"" : L" ") + item;
    return joined;
}

// "old -> new" for each file to save, in order.
std::wstring FilesToSave(const CQZ_SavePlaces& places, const CQZ_SaveContext& save)
{
    std::vector<std::wstring> items;
    for (int32_t i = 0; i < places.mFilesToSave.GetSize(); ++i) {
        // mLink is an index into the context that Decide was given, so the same context has to be
        // passed here, or the old URLs would be those of other links.
        const CQZ_SaveFile& file = *places.mFilesToSave.GetAt(i);
        items.push_back(Text(save.GetLinkAt(file.mLink)->GetURL()) + L"->" + Text(file.mNewURL));
    }
    return Join(items);
}

// Keeps the order of mObsolete, which the expected texts rely on.
std::wstring Obsolete(const CQZ_SavePlaces& places)
{
    std::vector<std::wstring> items;
    for (int32_t i = 0; i < places.mObsolete.GetSize(); ++i)
        items.push_back(Text(*places.mObsolete.GetAt(i)));
    return Join(items);
}

class SavePlaces : public ::testing::Test
{
protected:
    // Runs before each test, so no test depends on what another one wrote to the settings.
    void SetUp() override
    {
        QZ_GetSettingsStore().SetValue(kQZ_KeyNeverSaveIndexDotHTMLInWrapper, L"TRUE");
        // With this on, a row that expects the old file to be kept shows that some other condition
        // kept it, and not the setting.
        QZ_GetSettingsStore().SetValue(kQZ_KeyRecycleOldFileWhenWrapperIsCreated, L"TRUE");
        // As registered: a ".book" wrapper is not a site.
        QZ_GetSettingsStore().SetValue(kQZ_KeySiteExtensions, L"site");
    }

    // A member, so it is built before SetUp writes any setting and destroyed only after the test
    // body has ended.
    CQZ_TestMainSettings mKept;
};

} // namespace

// Each row runs one Decide call on its own listing and contexts. Links force a ".book" wrapper
// named after the page unless the target already lies in a wrapper or a site, or is an index page
// that the setting keeps out of wrappers.
TEST_F(SavePlaces, TargetOldURLSettingsLinksAndFilesDecideEveryPlace)
{
    // Neither link lies below any destination in the table, so both have to be copied, one to each
    // of two folders.
    const std::vector<LinkRow> outside = {{L"file:///C:/pics/logo.gif", L"image"}, {L"file:///C:/css/a.css", L"stylesheet"}};
    // One link is below page.book already and one is not. A plain re-save writes only new.gif,
    // while Save Deep As writes both.
    const std::vector<LinkRow> inWrapper = {{L"file:///C:/w/page.book/Images/logo.gif", L"image"},
                                            {L"file:///C:/pics/new.gif", L"image"}};
    struct Case
    {
        const char* name;
        const wchar_t* target;
        // Where the document was before. The old file is given up only when it is the target
        // itself: page.htm moving into page.book expects true, while an old URL in another folder
        // or site, or a template, expects false.
        const wchar_t* old;
        // 3 in the Save Deep As row and 4 in the others. The target and links of that row equal
        // those of the re-saved wrapper, so the mode, not the place, turns an incremental save
        // into a full one.
        int32_t mode;
        const wchar_t* neverIndex;
        std::vector<LinkRow> links;
        std::vector<std::wstring> files;
        std::map<std::wstring, std::wstring> databases;
        std::map<std::wstring, int32_t> documents;
        // Expected.
        const wchar_t* destination;
        // The page does not have to lie directly in the destination: in x.site it stays in docs,
        // while its images go to the site's own Images folder.
        const wchar_t* document;
        // True where the destination is an existing wrapper or site. Files that are there already
        // are then not written again. No row expects this together with a forced wrapper.
        bool incremental;
        bool wrapper;
        // False only where the folder holds two documents, as a file that this page does not link
        // may belong to the other one.
        bool recycling;
        // True only where a new wrapper takes over a page saved at its own old URL.
        bool recycleOld;
        const wchar_t* toSave;
        // Listed files below the destination that no link uses, without the page itself. The row
        // with two documents still names old.gif here, so the list has to be read together with
        // mRecyclingAllowed.
        const wchar_t* obsolete;
    } cases[] = {
        {"a plain folder, no links", L"file:///C:/w/page.htm", L"file:///C:/w/page.htm", 4, L"TRUE", {}, {}, {}, {},
         L"file:///C:/w/", L"file:///C:/w/page.htm", false, false, true, false, L"", L""},
        {"a plain folder with links forces a wrapper", L"file:///C:/w/page.htm", L"file:///C:/w/page.htm", 4, L"TRUE",
         outside, {}, {}, {}, L"file:///C:/w/page.book/", L"file:///C:/w/page.book/page.htm", false, true, true, true,
         L"file:///C:/pics/logo.gif->file:///C:/w/page.book/Images/logo.gif "
         L"file:///C:/css/a.css->file:///C:/w/page.book/StyleSheets/a.css",
         L""},
        {"index.htm beside its files", L"file:///C:/w/index.htm", L"file:///C:/w/index.htm", 4, L"TRUE", outside, {}, {},
         {}, L"file:///C:/w/", L"file:///C:/w/index.htm", false, false, true, false,
         L"file:///C:/pics/logo.gif->file:///C:/w/Images/logo.gif file:///C:/css/a.css->file:///C:/w/StyleSheets/a.css",
         L""},
        {"index.htm in a wrapper when the setting is off", L"file:///C:/w/index.htm", L"file:///C:/w/index.htm", 4,
         L"FALSE", outside, {}, {}, {}, L"file:///C:/w/index.book/", L"file:///C:/w/index.book/index.htm", false, true,
         true, true,
         L"file:///C:/pics/logo.gif->file:///C:/w/index.book/Images/logo.gif "
         L"file:///C:/css/a.css->file:///C:/w/index.book/StyleSheets/a.css",
         L""},
        {"a wrapper re-saved", L"file:///C:/w/page.book/page.htm", L"file:///C:/w/page.book/page.htm", 4, L"TRUE",
         inWrapper,
         {L"file:///C:/w/page.book/page.htm", L"file:///C:/w/page.book/Images/logo.gif",
          L"file:///C:/w/page.book/Images/old.gif"},
         {}, {}, L"file:///C:/w/page.book/", L"file:///C:/w/page.book/page.htm", true, false, true, false,
         L"file:///C:/pics/new.gif->file:///C:/w/page.book/Images/new.gif", L"file:///C:/w/page.book/Images/old.gif"},
        {"a wrapper whose listing names a linked file twice, in two cases, keeps both names",
         L"file:///C:/w/page.book/page.htm", L"file:///C:/w/page.book/page.htm", 4, L"TRUE", inWrapper,
         {L"file:///C:/w/page.book/page.htm", L"file:///C:/w/page.book/Images/LOGO.GIF",
          L"file:///C:/w/page.book/Images/old.gif", L"file:///C:/w/page.book/Images/logo.gif"},
         {}, {}, L"file:///C:/w/page.book/", L"file:///C:/w/page.book/page.htm", true, false, true, false,
         L"file:///C:/pics/new.gif->file:///C:/w/page.book/Images/new.gif", L"file:///C:/w/page.book/Images/old.gif"},
        {"a wrapper holding two documents recycles nothing", L"file:///C:/w/page.book/page.htm",
         L"file:///C:/w/page.book/page.htm", 4, L"TRUE", inWrapper,
         {L"file:///C:/w/page.book/Images/logo.gif", L"file:///C:/w/page.book/Images/old.gif"}, {},
         {{L"file:///C:/w/page.book/", 2}}, L"file:///C:/w/page.book/", L"file:///C:/w/page.book/page.htm", true, false,
         false, false, L"file:///C:/pics/new.gif->file:///C:/w/page.book/Images/new.gif",
         L"file:///C:/w/page.book/Images/old.gif"},
        {"a folder inside x.site", L"file:///C:/x.site/docs/page.htm", L"file:///C:/x.site/docs/page.htm", 4, L"TRUE",
         outside, {}, {}, {}, L"file:///C:/x.site/", L"file:///C:/x.site/docs/page.htm", true, false, true, false,
         L"file:///C:/pics/logo.gif->file:///C:/x.site/Images/logo.gif "
         L"file:///C:/css/a.css->file:///C:/x.site/StyleSheets/a.css",
         L""},
        {"a site database two folders up", L"file:///C:/s/a/b/page.htm", L"", 4, L"TRUE", outside, {},
         {{L"file:///C:/s/", L"file:///C:/s/my.sitedb"}}, {}, L"file:///C:/s/", L"file:///C:/s/a/b/page.htm", true, false,
         true, false,
         L"file:///C:/pics/logo.gif->file:///C:/s/Images/logo.gif file:///C:/css/a.css->file:///C:/s/StyleSheets/a.css",
         L""},
        {"the old URL in another site: a new wrapper, the old file kept", L"file:///C:/w/page.htm",
         L"file:///C:/y.site/page.htm", 4, L"TRUE", outside, {}, {}, {}, L"file:///C:/w/page.book/",
         L"file:///C:/w/page.book/page.htm", false, true, true, false,
         L"file:///C:/pics/logo.gif->file:///C:/w/page.book/Images/logo.gif "
         L"file:///C:/css/a.css->file:///C:/w/page.book/StyleSheets/a.css",
         L""},
        {"an FTP target", L"ftp://h.test/pub/page.htm", L"file:///C:/w/page.htm", 4, L"TRUE", outside, {}, {}, {},
         L"ftp://h.test/pub/page.book/", L"ftp://h.test/pub/page.book/page.htm", false, true, true, false,
         L"file:///C:/pics/logo.gif->ftp://h.test/pub/page.book/Images/logo.gif "
         L"file:///C:/css/a.css->ftp://h.test/pub/page.book/StyleSheets/a.css",
         L""},
        {"Save Deep As into the wrapper writes every file again", L"file:///C:/w/page.book/page.htm",
         L"file:///C:/w/page.book/page.htm", 3, L"TRUE", inWrapper, {L"file:///C:/w/page.book/Images/logo.gif"}, {}, {},
         L"file:///C:/w/page.book/", L"file:///C:/w/page.book/page.htm", false, true, true, false,
         L"file:///C:/w/page.book/Images/logo.gif->file:///C:/w/page.book/Images/logo.gif "
         L"file:///C:/pics/new.gif->file:///C:/w/page.book/Images/new.gif",
         L""},
        {"a document template as old URL is never recycled", L"file:///C:/w/page.htm", L"file:///C:/t/Blank.htt", 4,
         L"TRUE", outside, {}, {}, {}, L"file:///C:/w/page.book/", L"file:///C:/w/page.book/page.htm", false, true, true,
         false,
         L"file:///C:/pics/logo.gif->file:///C:/w/page.book/Images/logo.gif "
         L"file:///C:/css/a.css->file:///C:/w/page.book/StyleSheets/a.css",
         L""},
        {"a target not at the old location recycles nothing", L"file:///C:/w/other.htm", L"file:///C:/w/page.htm", 4,
         L"TRUE", outside, {}, {}, {}, L"file:///C:/w/other.book/", L"file:///C:/w/other.book/other.htm", false, true,
         true, false,
         L"file:///C:/pics/logo.gif->file:///C:/w/other.book/Images/logo.gif "
         L"file:///C:/css/a.css->file:///C:/w/other.book/StyleSheets/a.css",
         L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Written for every row and before Decide, so the FALSE of one row cannot reach the next.
        QZ_GetSettingsStore().SetValue(kQZ_KeyNeverSaveIndexDotHTMLInWrapper, c.neverIndex);
        CTableListing listing;
        listing.mFiles = c.files;
        listing.mDatabases = c.databases;
        listing.mDocuments = c.documents;
        CQZ_SaveContext save;
        AddLinks(save, c.links);
        // Decide takes two contexts. Here they are separate objects with equal links, while the
        // tests below pass one object for both.
        CQZ_SaveContext all;
        AddLinks(all, c.links);
        CQZ_SavePlaces places;
        places.Decide(URL(c.target), URL(c.old), c.mode, save, all, listing, nullptr);
        EXPECT_EQ(Text(places.mDestination), Composed(c.destination));
        EXPECT_EQ(Text(places.mDocument), Composed(c.document));
        EXPECT_EQ(places.mIncremental, c.incremental);
        EXPECT_EQ(places.mForcedWrapper, c.wrapper);
        EXPECT_EQ(places.mRecyclingAllowed, c.recycling);
        EXPECT_EQ(places.mRecycleOld, c.recycleOld);
        EXPECT_EQ(FilesToSave(places, save), Composed(c.toSave));
        EXPECT_EQ(Obsolete(places), Composed(c.obsolete));
    }
}

// Names from documents: made safe, numbered when another source has them, kept when the link is below the
// destination already, so that a second save names every file as the first did.
TEST_F(SavePlaces, LinkedFilesTakeSafeNamesBelowTheDestinationAndKeepThemOnTheNextSave)
{
    // Three logo.gif names that differ only in folder or case collide, and so do two queries of
    // one script. The others are names Windows would refuse or change: a parent folder, the device
    // name con, a colon and a trailing dot.
    const std::vector<LinkRow> links = {
        {L"file:///C:/a/logo.gif", L"image"},
        {L"file:///C:/b/logo.gif", L"image"},
        {L"file:///C:/c/LOGO.GIF", L"image"},
        {L"file:///C:/d/..", L"image"},
        {L"file:///C:/d/%2E%2E%5C%2E%2E%5Cx.gif", L"image"},
        {L"file:///C:/d/con.gif", L"image"},
        {L"file:///C:/d/a:b.gif", L"image"},
        {L"file:///C:/d/x.gif.", L"image"},
        {L"file:///C:/d/x.gif%20", L"image"},
        {L"http://h.test/img.cgi?id=1", L"image"},
        {L"http://h.test/img.cgi?id=2", L"image"},
        {L"file:///C:/d/Applet.class", L"java-class"},
        {L"file:///C:/d/site.css", L"stylesheet"},
    };
    CTableListing listing;
    CQZ_SaveContext save;
    AddLinks(save, links);
    CQZ_SavePlaces first;
    first.Decide(URL(L"file:///C:/w/page.htm"), URL(L""), 4, save, save, listing, nullptr);
    // Stops the test on a mismatch, because the loop below uses one index for the links, the
    // expected names and the saved files.
    ASSERT_EQ(first.mFilesToSave.GetSize(), static_cast<int32_t>(links.size()));
    // In link order. The number goes before the extension and the case of the name stays, so the
    // third logo becomes LOGO-3.GIF.
    const wchar_t* expected[] = {
        // Escapes stay as they are written: the name is one component, which the file system never decodes.
        L"Images/logo.gif", L"Images/logo-2.gif", L"Images/LOGO-3.GIF", L"Images/_", L"Images/%2E%2E%5C%2E%2E%5Cx.gif",
        L"Images/_con.gif", L"Images/a_b.gif", L"Images/x.gif", L"Images/x.gif%20", L"Images/img.cgi",
        L"Images/img-2.cgi", L"Classes/Applet.class", L"StyleSheets/site.css",
    };
    const std::wstring destination = Composed(L"file:///C:/w/page.book/");
    std::vector<std::wstring> firstNames;
    for (int32_t i = 0; i < first.mFilesToSave.GetSize(); ++i) {
        SCOPED_TRACE(QZ_TestNarrow(links[static_cast<size_t>(i)].url));
        const std::wstring name = Text(first.mFilesToSave.GetAt(i)->mNewURL);
        // Has to stop the test, since substr would throw for a name shorter than the destination.
        ASSERT_EQ(name.rfind(destination, 0), 0u) << "below the destination";
        EXPECT_EQ(name.substr(destination.size()), expected[i]);
        firstNames.push_back(name);
    }

    // The document relinked to those files, saved again: every link keeps its file.
    CQZ_SaveContext again;
    // Every link is added as an image, the class and the style sheet too. They still keep their
    // folders, because a link below the destination is left where it is whatever its kind.
    for (const std::wstring& name : firstNames)
        again.AddLink(URL(name), URL(name), L"image");
    // Its name is taken by logo.gif, logo-2.gif and LOGO-3.GIF, so the next free number is 4.
    again.AddLink(URL(L"file:///C:/e/logo.gif"), URL(L"file:///C:/e/logo.gif"), L"image");
    // The files of the first save now exist, and each has a link, so none is left over as
    // obsolete.
    listing.mFiles = firstNames;
    CQZ_SavePlaces second;
    second.Decide(URL(L"file:///C:/w/page.book/page.htm"), URL(L"file:///C:/w/page.book/page.htm"), 4, again, again,
                  listing, nullptr);
    EXPECT_TRUE(second.mIncremental);
    EXPECT_EQ(FilesToSave(second, again), Composed(L"file:///C:/e/logo.gif->file:///C:/w/page.book/Images/logo-4.gif"))
        << "a new source never takes a name a kept file has";
    EXPECT_EQ(Obsolete(second), L"");
}

// A page's links are resolved against one base and share its names' texts, which the re-save's places read to tell a
// link below the wrapper from one beside or above it; a link meets its listed file whatever the case of either.
TEST_F(SavePlaces, LinksSharingTheirBaseMeetTheirListedFilesWhateverTheirCase)
{
    const CQZ_URL base = URL(L"file:///C:/w/page.book/");
    const wchar_t* written[] = {
        L"Images/a.gif",         // listed so
        L"../page.book/x.gif",   // below, though written from above: not listed
        L"IMAGES/B.GIF",         // listed as Images/b.gif
        L"../other.book/c.gif",  // beside the wrapper: a new file over an unlinked one
        L"../d.gif",             // above it
        L"Images/sub/e.gif",     // listed deeper
        L"page.htm",             // the page itself, which no listing entry stands for
    };
    CQZ_SaveContext save;
    for (const wchar_t* text : written) {
        CQZ_URL resolved;
        resolved.Resolve(base, URL(text));
        // Here the written and the resolved URL differ. The expected list below starts from the
        // resolved one.
        save.AddLink(URL(text), resolved, L"image");
    }
    CTableListing listing;
    // b.gif and E.GIF differ in case from the links that mean them. c.gif and old.gif have no link
    // below the wrapper.
    listing.mFiles = {L"file:///C:/w/page.book/page.htm", L"file:///C:/w/page.book/Images/a.gif",
                      L"file:///C:/w/page.book/Images/b.gif", L"file:///C:/w/page.book/Images/sub/E.GIF",
                      L"file:///C:/w/page.book/Images/c.gif", L"file:///C:/w/page.book/Images/old.gif"};
    CQZ_SavePlaces places;
    places.Decide(URL(L"file:///C:/w/page.book/page.htm"), URL(L"file:///C:/w/page.book/page.htm"), 4, save, save,
                  listing, nullptr);
    ASSERT_TRUE(places.mIncremental);
    // The links to a.gif, b.gif and e.gif are missing here because they met their listed files.
    // c.gif gets no number, as only a name that a kept link uses counts as taken.
    EXPECT_EQ(FilesToSave(places, save),
              Composed(L"file:///C:/w/page.book/x.gif->file:///C:/w/page.book/x.gif "
                       L"file:///C:/w/other.book/c.gif->file:///C:/w/page.book/Images/c.gif "
                       L"file:///C:/w/d.gif->file:///C:/w/page.book/Images/d.gif "
                       L"file:///C:/w/page.book/page.htm->file:///C:/w/page.book/page.htm"));
    // c.gif is in both lists: the listed file has no link, and a new file takes its name. The
    // order of recycling and writing therefore matters to whoever uses the lists.
    EXPECT_EQ(Obsolete(places), Composed(L"file:///C:/w/page.book/Images/c.gif file:///C:/w/page.book/Images/old.gif"));
}
