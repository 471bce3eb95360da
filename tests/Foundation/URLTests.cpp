// Tests of the URL value and file names: parsing and composing each scheme, local paths, resolving,
// making relative, the display text, the login kept out of every text, and segment edits.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "QP_Windows.h"
#include "QZ_ExportContext.h"
#include "QZ_FileName.h"
#include "QZ_URL.h"
#include "QZ_URLKey.h"
#include "QZ_VApplication.h"
#include "TestExport.h"
#include "TestSupport.h"

namespace {

// The bar between names shows where the path was split. Leading and trailing slashes leave no
// trace: "/x.htm" and "x.htm" give the same result, so the tables check IsRelative and IsFolder as
// well.
CQZ_String SegmentsOf(const CQZ_URL& url)
{
    CQZ_String joined;
    for (int32_t i = 0; i < url.GetSegmentCount(); ++i) {
        if (i > 0)
            joined.AppendChar(L'|');
        url.GetSegmentAt(i)->AppendTo(joined);
    }
    return joined;
}

// Invalidate drops the text kept in the copy, so GetText has to build it from the parts. The URL
// passed in keeps its own text.
CQZ_String Recomposed(const CQZ_URL& url)
{
    CQZ_URL copy(url);
    copy.Invalidate();
    return copy.GetText();
}

// Both texts are read with `false`, as URLs and not as local paths, so "C:\..." would not be taken
// for a drive path here.
CQZ_String ResolvedText(const wchar_t* base, const wchar_t* relative)
{
    CQZ_URL result;
    result.Resolve(CQZ_URL(base, false), CQZ_URL(relative, false));
    return result.GetText();
}

// Gives the text of `target` as seen from the folder `base`, or the whole target when the two have
// no common root.
CQZ_String RelativeText(const wchar_t* base, const wchar_t* target)
{
    CQZ_URL result;
    result.MakeRelative(CQZ_URL(base, false), CQZ_URL(target, false));
    return result.GetText();
}

CQZ_String AppFolderText()
{
    return CQZ_VApplication::GetApplicationFolder().GetText();
}

} // namespace

TEST(URLParsing, SplitsEachSchemeIntoItsPartsAndComposesItAgain)
{
    struct Case {
        const wchar_t* text;
        const wchar_t* scheme;
        const wchar_t* host;
        const wchar_t* port;
        const wchar_t* segments;
        // A "?" takes the rest of the text, so "b.htm?x=1#top" has the query "x=1#top" and no
        // fragment. A "#" that comes first takes the rest instead: "#sec/1?x" leaves the query
        // empty. For mailto the whole address is the query.
        const wchar_t* query;
        const wchar_t* fragment;
        bool relative;
        bool folder;
        // What the parts give when put together, which may differ from the text read: "a//b"
        // becomes "a/b", backslashes become slashes, and a lone "#" or an empty port disappears.
        const wchar_t* composed;
    };
    const Case cases[] = {
        {L"ftp://host:8080/a/b.htm#top", L"ftp", L"host", L"8080", L"a|b.htm", L"", L"top", false, false,
         L"ftp://host:8080/a/b.htm#top"},
        {L"ftp://host/b.htm?x=1#top", L"ftp", L"host", L"", L"b.htm", L"x=1#top", L"", false, false,
         L"ftp://host/b.htm?x=1#top"},
        {L"ftp://host", L"ftp", L"host", L"", L"", L"", L"", true, false, L"ftp://host"},
        {L"ftp://host/", L"ftp", L"host", L"", L"", L"", L"", false, true, L"ftp://host/"},
        {L"ftp://h/a/?x=1", L"ftp", L"h", L"", L"a", L"x=1", L"", false, true, L"ftp://h/a/?x=1"},
        {L"http://www.example.com/dir/page.html?q=a+b", L"http", L"www.example.com", L"", L"dir|page.html", L"q=a+b",
         L"", false, false, L"http://www.example.com/dir/page.html?q=a+b"},
        {L"http://h/page.htm#sec/1?x", L"http", L"h", L"", L"page.htm", L"", L"sec/1?x", false, false,
         L"http://h/page.htm#sec/1?x"},
        {L"http:\\\\h\\a\\b.htm", L"http", L"h", L"", L"a|b.htm", L"", L"", false, false, L"http://h/a/b.htm"},
        {L"mailto:someone@example.com", L"mailto", L"", L"", L"", L"someone@example.com", L"", true, false,
         L"mailto:someone@example.com"},
        {L"app:/Templates/Documents/Standard/Document.htt", L"app", L"", L"", L"Templates|Documents|Standard|Document.htt",
         L"", L"", false, false, L"app:/Templates/Documents/Standard/Document.htt"},
        {L"app:Templates/x.htt", L"app", L"", L"", L"Templates|x.htt", L"", L"", true, false, L"app:Templates/x.htt"},
        {L"brelloc://default-style-sheet", L"brelloc", L"default-style-sheet", L"", L"", L"", L"", true, false,
         L"brelloc://default-style-sheet"},
        {L"brelloc://document-style-sheet/3", L"brelloc", L"document-style-sheet", L"", L"3", L"", L"", false, false,
         L"brelloc://document-style-sheet/3"},
        {L"file://C:/dir/a.htm", L"file", L"C:", L"", L"dir|a.htm", L"", L"", false, false, L"file://C:/dir/a.htm"},
        {L"news:comp.lang", L"news", L"", L"", L"comp.lang", L"", L"", true, false, L"news:comp.lang"},
        {L"//server/share/x.htm", L"", L"server", L"", L"share|x.htm", L"", L"", false, false, L"//server/share/x.htm"},
        {L"../x.htm#s", L"", L"", L"", L"..|x.htm", L"", L"s", true, false, L"../x.htm#s"},
        {L"/x.htm", L"", L"", L"", L"x.htm", L"", L"", false, false, L"/x.htm"},
        {L"a//b", L"", L"", L"", L"a|b", L"", L"", true, false, L"a/b"},
        // Bad input still gives a URL with clear parts.
        {L"http:", L"http", L"", L"", L"", L"", L"", true, false, L"http:"},
        {L"", L"", L"", L"", L"", L"", L"", true, false, L""},
        {L":x", L"", L"", L"", L":x", L"", L"", true, false, L":x"},
        {L"#", L"", L"", L"", L"", L"", L"", true, false, L""},
        {L"http://", L"http", L"", L"", L"", L"", L"", true, false, L"http:"},
        {L"http://h:/", L"http", L"h", L"", L"", L"", L"", false, true, L"http://h/"},
        {L"C:", L"C", L"", L"", L"", L"", L"", true, false, L"C:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QZ_TestNarrow(c.text));
        CQZ_URL url(c.text, false);
        // An unchanged URL returns the text it was read from, letter for letter. Only the last
        // check in this loop makes it compose a new one.
        EXPECT_EQ(url.GetText(), CQZ_String(c.text));
        EXPECT_EQ(url.GetScheme(), CQZ_String(c.scheme));
        EXPECT_EQ(url.GetHost(), CQZ_String(c.host));
        EXPECT_EQ(url.GetPort(), CQZ_String(c.port));
        EXPECT_EQ(SegmentsOf(url), CQZ_String(c.segments));
        EXPECT_EQ(url.GetQuery(), CQZ_String(c.query));
        EXPECT_EQ(url.GetFragment(), CQZ_String(c.fragment));
        EXPECT_EQ(c.relative, url.IsRelative());
        EXPECT_EQ(c.folder, url.IsFolder());
        EXPECT_EQ(Recomposed(url), CQZ_String(c.composed));
    }
}

TEST(URLKey, IsTheComposedTextWithoutTheFragmentWhateverTextTheURLWasReadFrom)
{
    const struct {
        const wchar_t* text;
        // The composed text up to the first "#", wherever the parser put that: in the second case
        // it sits inside the query "x=1#top" and the key still ends at "x=1".
        const wchar_t* key;
    } cases[] = {
        {L"ftp://host:8080/a/b.htm#top", L"ftp://host:8080/a/b.htm"},
        {L"ftp://host/b.htm?x=1#top", L"ftp://host/b.htm?x=1"}, // a "#" read into the query still ends it
        {L"http:\\\\h\\a\\b.htm", L"http://h/a/b.htm"},
        {L"a//b#s", L"a/b"},
        {L"http://h/img.cgi?id=2", L"http://h/img.cgi?id=2"},
        {L"mailto:someone@example.com", L"mailto:someone@example.com"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QZ_TestNarrow(c.text));
        const CQZ_URL url(c.text, false);
        EXPECT_EQ(QZ_MakeURLKey(url), CQZ_String(c.key));
        // Making a key must not make the URL itself replace "a//b#s" by its composed form.
        EXPECT_EQ(url.GetText(), CQZ_String(c.text)) << "the URL itself is left as read";
    }
}

// A text the URL composed is its key when there is no fragment; any other text is composed again for it.
TEST(URLKey, IsTheComposedTextWithoutTheFragmentHoweverTheURLWasMade)
{
    CQZ_URL resolved;
    resolved.Resolve(CQZ_URL(L"http://h/a/b/", false), CQZ_URL(L"../img/P.gif", false));
    CQZ_URL resolvedWithFragment;
    resolvedWithFragment.Resolve(CQZ_URL(L"http://h/a/", false), CQZ_URL(L"x.htm#part", false));
    // Read as "a//b", which the URL would return unchanged, but the added segment forces the text
    // to be composed, so the double slash is gone from the key.
    CQZ_URL givenThenComposed(L"a//b", false);
    givenThenComposed.AppendSegment(L"c.htm");
    CQZ_URL fragmentCleared(L"ftp://h/x.htm#top", false);
    fragmentCleared.SetFragment(L"");
    CQZ_URL login(L"ftp://user:secret@h/x.htm", false);
    CQZ_URL path(L"C:\\Pics\\a.gif", true);
    // Resolving composes the text, and the query part is "id=1#x". The fragment is empty, so the
    // "#" has to be found in the text itself.
    CQZ_URL hashInQuery;
    hashInQuery.Resolve(CQZ_URL(L"http://h/", false), CQZ_URL(L"img.cgi?id=1#x", false));
    const struct {
        const char* name;
        // A reference, not a copy, so each case tests the very URL made above with whatever text
        // it holds at that moment.
        const CQZ_URL& url;
        const wchar_t* key;
    } cases[] = {
        {"resolved", resolved, L"http://h/a/img/P.gif"},
        {"resolved with a fragment", resolvedWithFragment, L"http://h/a/x.htm"},
        {"read as given, then changed", givenThenComposed, L"a/b/c.htm"},
        {"fragment cleared", fragmentCleared, L"ftp://h/x.htm"},
        {"login split off", login, L"ftp://h/x.htm"},
        {"local path", path, L"file://C:/Pics/a.gif"},
        {"a hash in the query", hashInQuery, L"http://h/img.cgi?id=1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The result is dropped on purpose: the call puts the URL into the state where it holds a
        // composed text, from which the key is then made.
        c.url.GetText(); // composed and kept, where the URL composes its text
        EXPECT_EQ(QZ_MakeURLKey(c.url), CQZ_String(c.key));
    }
}

TEST(URLParsing, AChangedPartRecomposesTheText)
{
    CQZ_URL url(L"ftp://host:8080/a/b.htm#top", false);
    // Setting the value it already has must leave the text as it was.
    url.SetFragment(L"top");
    EXPECT_EQ(url.GetText(), L"ftp://host:8080/a/b.htm#top");
    url.SetFragment(L"end");
    // Set after the fragment, yet the text has the query first: the order of the parts is fixed,
    // not that of the calls.
    url.SetQuery(L"q");
    EXPECT_EQ(url.GetText(), L"ftp://host:8080/a/b.htm?q#end");
    // Null leaves the fragment alone: "#end" is still in the text after the host has changed.
    url.SetFragment(nullptr);
    url.SetHost(L"other");
    EXPECT_EQ(url.GetText(), L"ftp://other:8080/a/b.htm?q#end");

    CQZ_URL own(L"http://h/a/b.htm", false);
    // The argument comes from the URL being changed. The setter must not lose the text it is
    // reading when it clears its own.
    own.SetText(own.GetText());
    EXPECT_EQ(own.GetText(), L"http://h/a/b.htm");
    own.SetFilePath(own.GetFilePath());
    // The host "h" is no drive, so the path takes the form of a server path. Reading that path
    // back gives the same host again.
    EXPECT_EQ(own.GetFilePath(), L"\\\\h\\a\\b.htm");
    EXPECT_EQ(own.GetHost(), L"h");

    CQZ_URL hostOnly(L"ftp://host", false);
    hostOnly.AppendSegment(L"x.htm");
    EXPECT_EQ(hostOnly.GetText(), L"ftp://host/x.htm");
}

TEST(URLParsing, AbsoluteFileAndEmptyTests)
{
    struct Case {
        const wchar_t* text;
        bool absolute;
        bool file;
        // Only the URL without any part is empty; a scheme alone, as in "http:", is enough to make
        // it not empty.
        bool empty;
    };
    const Case cases[] = {
        {L"ftp://h/a.htm", true, false, false},
        {L"ftp://h", true, false, false},
        {L"file://C:/a.htm", true, true, false},
        {L"FILE://C:/a.htm", true, true, false},
        {L"file:a.htm", false, false, false},
        {L"app:/Templates/x.htt", false, false, false},
        {L"http:", false, false, false},
        {L"x.htm", false, false, false},
        {L"", false, false, true},
        {L"mailto:a@b", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QZ_TestNarrow(c.text));
        CQZ_URL url(c.text, false);
        EXPECT_EQ(c.absolute, url.IsAbsolute());
        EXPECT_EQ(c.file, url.IsFile());
        EXPECT_EQ(c.empty, url.IsEmpty());
    }
}

TEST(URLFilePath, LocalPathsWithDrivesServersAndMixedSeparators)
{
    struct Case {
        const wchar_t* path;
        // A drive stands in the place of the host, colon included, and so does a server name: "C:"
        // and "server".
        const wchar_t* host;
        const wchar_t* segments;
        // "d:rel\x.txt" is relative to the current folder of drive d:, so it has a host and is
        // relative all the same.
        bool relative;
        bool folder;
        const wchar_t* text;
        const wchar_t* composedPath;
    };
    const Case cases[] = {
        {L"C:\\dir\\a.htm", L"C:", L"dir|a.htm", false, false, L"file://C:/dir/a.htm", L"C:\\dir\\a.htm"},
        {L"C:\\dir\\sub\\", L"C:", L"dir|sub", false, true, L"file://C:/dir/sub/", L"C:\\dir\\sub\\"},
        {L"C:\\", L"C:", L"", false, true, L"file://C:/", L"C:\\"},
        {L"C:\\dir/sub\\a.htm", L"C:", L"dir|sub|a.htm", false, false, L"file://C:/dir/sub/a.htm", L"C:\\dir\\sub\\a.htm"},
        {L"c:/dir//a.htm", L"c:", L"dir|a.htm", false, false, L"file://c:/dir/a.htm", L"c:\\dir\\a.htm"},
        {L"\\\\server\\share\\a.htm", L"server", L"share|a.htm", false, false, L"file://server/share/a.htm",
         L"\\\\server\\share\\a.htm"},
        {L"d:rel\\x.txt", L"d:", L"rel|x.txt", true, false, L"file://d:/rel/x.txt", L"d:rel\\x.txt"},
        {L"dir\\a.htm", L"", L"dir|a.htm", true, false, L"file:dir/a.htm", L"dir\\a.htm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QZ_TestNarrow(c.path));
        CQZ_URL url;
        url.SetFilePath(c.path);
        EXPECT_EQ(url.GetScheme(), L"file");
        EXPECT_EQ(url.GetHost(), CQZ_String(c.host));
        EXPECT_EQ(SegmentsOf(url), CQZ_String(c.segments));
        EXPECT_EQ(c.relative, url.IsRelative());
        EXPECT_EQ(c.folder, url.IsFolder());
        EXPECT_EQ(url.GetText(), CQZ_String(c.text));
        // The path is returned as it was given, mixed separators included, until Invalidate drops
        // it.
        EXPECT_EQ(url.GetFilePath(), CQZ_String(c.path));
        url.Invalidate();
        // Now composed from the parts: "c:/dir//a.htm" comes back as "c:\dir\a.htm", with one kind
        // of separator and no empty step.
        EXPECT_EQ(url.GetFilePath(), CQZ_String(c.composedPath));
    }
}

TEST(URLFilePath, SetFromTextTakesDriveLettersAsLocalPaths)
{
    // The second argument `true` lets a drive letter at the start be taken as a local path; with
    // `false` the text is always split as a URL.
    CQZ_URL local(L"C:\\dir\\a.htm", true);
    EXPECT_TRUE(local.IsFromDrivePath());
    EXPECT_TRUE(local.IsFile());
    EXPECT_EQ(local.GetText(), L"file://C:/dir/a.htm");
    EXPECT_EQ(local.GetFilePath(), L"C:\\dir\\a.htm");

    // A drive letter and colon with nothing after them are not enough for a path, so the text is
    // read as the scheme "C", as it is with `false`.
    CQZ_URL driveAlone(L"C:", true);
    EXPECT_EQ(driveAlone.GetScheme(), L"C");
    EXPECT_FALSE(driveAlone.IsFromDrivePath());

    CQZ_URL web(L"http://h/x", true);
    EXPECT_TRUE(web.IsHTTP());

    CQZ_URL cleared(L"ftp://h/x", false);
    // Null clears the URL instead of keeping the old value, unlike null for SetFragment.
    cleared.SetFromText(nullptr);
    EXPECT_TRUE(cleared.IsEmpty());
    EXPECT_EQ(cleared.GetText(), L"");
}

TEST(URLResolve, MakesRelativeReferencesAbsoluteAgainstABaseFolder)
{
    struct Case {
        const wchar_t* base;
        const wchar_t* relative;
        // The base's own query and fragment never reach the result. Steps upward stop at the root,
        // so four ".." from "/a/b/" still give "/x.htm". An empty reference gives the base folder,
        // "//other/y.htm" takes only the scheme from the base, and a reference with another scheme
        // stays as it is.
        const wchar_t* expected;
    };
    const Case cases[] = {
        {L"ftp://h/a/b/", L"../x.htm#s", L"ftp://h/a/x.htm#s"},
        {L"ftp://h/a/", L"./x.htm", L"ftp://h/a/x.htm"},
        {L"ftp://h/a/", L"/x.htm", L"ftp://h/x.htm"},
        {L"ftp://h/a/", L"x.htm?q=1#f", L"ftp://h/a/x.htm?q=1#f"},
        {L"ftp://h/a/", L"#s", L"ftp://h/a/#s"},
        {L"ftp://h/a/", L"?q", L"ftp://h/a/?q"},
        {L"ftp://h/a/", L"", L"ftp://h/a/"},
        {L"ftp://h/a/", L"sub/", L"ftp://h/a/sub/"},
        {L"ftp://h/a/b/", L"..", L"ftp://h/a/"},
        {L"ftp://h/a/b/", L".", L"ftp://h/a/b/"},
        {L"ftp://h/a/b/", L"../../../../x.htm", L"ftp://h/x.htm"},
        {L"ftp://h:21/a/", L"c/./d/../e.htm", L"ftp://h:21/a/c/e.htm"},
        {L"ftp://h/a/", L"http://other/y.htm", L"http://other/y.htm"},
        {L"ftp://h/a/", L"//other/y.htm", L"ftp://other/y.htm"},
        {L"file://C:/docs/", L"img\\p.gif", L"file://C:/docs/img/p.gif"},
        {L"http://h/a/", L"mailto:x@y", L"mailto:x@y"},
        {L"ftp://h/a/?q", L"x.htm", L"ftp://h/a/x.htm"},
        {L"ftp://h/a/#top", L"b/x.htm", L"ftp://h/a/b/x.htm"},
        {L"FTP://H/a/", L"b/c/#f", L"FTP://H/a/b/c/#f"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QZ_TestNarrow(c.base) + " + " + QZ_TestNarrow(c.relative));
        EXPECT_EQ(ResolvedText(c.base, c.relative), CQZ_String(c.expected));
        // A base whose text was composed from its parts, as a document's base is, gives the same text.
        CQZ_URL base(c.base, false);
        // Without a kept text the next GetText composes one, so the base differs from the one in
        // ResolvedText only in where its text comes from.
        base.Invalidate();
        base.GetText();
        CQZ_URL result;
        result.Resolve(base, CQZ_URL(c.relative, false));
        EXPECT_EQ(result.GetText(), CQZ_String(c.expected)) << "against a composed base";
        // The result's text must agree with its parts, or a later change of one part would alter
        // the rest of the text as well.
        EXPECT_EQ(Recomposed(result), result.GetText());
    }
}

TEST(URLResolve, AppURLsStayInsideTheProgramFolder)
{
    const CQZ_String folder = AppFolderText();
    // The expected texts below are made by appending to this folder, which only works if it ends
    // in a slash.
    ASSERT_EQ(folder[folder.GetLength() - 1], L'/');
    struct Case {
        const wchar_t* relative;
        // The part expected below the program folder. Steps upward stop at that folder:
        // "app:/../../Windows/win.ini" becomes Windows/win.ini inside it, not the one two levels
        // above.
        const wchar_t* below;
    };
    const Case cases[] = {
        {L"app:/Templates/Documents/Standard/Document.htt", L"Templates/Documents/Standard/Document.htt"},
        {L"app:Templates/x.htt", L"Templates/x.htt"},
        {L"app:/../../Windows/win.ini", L"Windows/win.ini"},
        {L"app:Templates/../../../x.htm", L"x.htm"},
        {L"app:..\\..\\x.htm", L"x.htm"},
        {L"app:/StyleSheets/", L"StyleSheets/"},
        {L"app:", L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QZ_TestNarrow(c.relative));
        // An app URL does not depend on the base, so a base on another host and an empty one must
        // give the same result.
        for (const wchar_t* base : {L"ftp://h/a/", L""}) {
            CQZ_URL resolved;
            resolved.Resolve(CQZ_URL(base, false), CQZ_URL(c.relative, false));
            EXPECT_TRUE(resolved.IsFile());
            EXPECT_EQ(resolved.GetText(), QZ_ConcatStringWide(folder, c.below));
        }
    }
}

TEST(URLMakeRelative, GivesTheShortestPathFromTheBaseFolder)
{
    struct Case {
        const wchar_t* base;
        const wchar_t* target;
        // Scheme, host and port must agree, ignoring case, or the whole target is returned. From
        // "/a/b/" the folders "a" and "b" are compared with "a" and "c": one step up, then
        // "c/x.htm". A file "b" is not the folder "b/", hence "../b". The base folder itself gives
        // an empty text.
        const wchar_t* expected;
    };
    const Case cases[] = {
        {L"ftp://h/a/b/", L"ftp://h/a/c/x.htm", L"../c/x.htm"},
        {L"ftp://h/a/b/c/", L"ftp://h/a/", L"../../"},
        {L"ftp://h/a/", L"file://C:/a/x", L"file://C:/a/x"},
        {L"ftp://h/a/", L"ftp://other/a/x", L"ftp://other/a/x"},
        {L"ftp://h/a/", L"ftp://h:21/a/x", L"ftp://h:21/a/x"},
        {L"ftp://h/a/", L"ftp://h/a/", L""},
        {L"ftp://h/a/", L"ftp://h/a/x.htm#t", L"x.htm#t"},
        {L"ftp://h/a/", L"ftp://h/a/sub/x.htm?q", L"sub/x.htm?q"},
        {L"ftp://H/A/", L"FTP://h/a/X.htm", L"X.htm"},
        {L"ftp://h/a/b/", L"ftp://h/a/b", L"../b"},
        {L"ftp://h/a/", L"x.htm", L"x.htm"},
        {L"file://C:/site/pages/", L"file://C:/site/img/p.gif", L"../img/p.gif"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QZ_TestNarrow(c.base) + " -> " + QZ_TestNarrow(c.target));
        CQZ_String relative = RelativeText(c.base, c.target);
        EXPECT_EQ(relative, CQZ_String(c.expected));
        EXPECT_TRUE(ResolvedText(c.base, relative).EqualNoCase(CQZ_URL(c.target, false).GetText()) ||
                    !CQZ_URL(c.target, false).IsAbsolute());
    }
}

TEST(URLDisplayText, AbbreviatesLongPathsForMenus)
{
    struct Case {
        const wchar_t* text;
        const wchar_t* expected;
    };
    const Case cases[] = {
        {L"ftp://h/e.htm", L"ftp://h/e.htm"},
        {L"ftp://h", L"ftp://h"},
        {L"ftp://h/a/e.htm", L"e.htm - ftp://h/a/"},
        {L"ftp://h/a/b/e.htm?q#f", L"e.htm - ftp://h/a/b/"},
        {L"ftp://h/a/b/", L"b/ - ftp://h/a/"},
        {L"ftp://h/a/b/c/d/e.htm", L"e.htm - ftp://h/a/ ... c/d/"},
        {L"file://C:/Documents/Projects/Web/Site/index.htm", L"index.htm - file://C:/Documents/ ... Web/Site/"},
        {L"http://www.a-rather-long-host-name-for-a-web-server.example.com/aaaa/bbbb/cccc/e.htm", L"e.htm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QZ_TestNarrow(c.text));
        CQZ_String display;
        CQZ_URL(c.text, false).GetDisplayText(display);
        EXPECT_EQ(display, CQZ_String(c.expected));
    }
}

TEST(URLLogin, APasswordGoesToTheLoginAndIntoNoText)
{
    struct Case {
        const wchar_t* text;
        const wchar_t* user;
        // The first colon ends the user name and the last "@" ends the login, so a password may
        // itself contain both signs, as in the second case. Either part may be empty.
        const wchar_t* password;
        const wchar_t* composed;
    };
    const Case cases[] = {
        {L"ftp://anna:secret@h/a/b.htm", L"anna", L"secret", L"ftp://h/a/b.htm"},
        {L"ftp://anna:s:e@cret@h:21/", L"anna", L"s:e@cret", L"ftp://h:21/"},
        {L"ftp://anna@h/", L"anna", L"", L"ftp://h/"},
        {L"http://:secret@h", L"", L"secret", L"http://h"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QZ_TestNarrow(c.text));
        CQZ_URL url(c.text, false);
        EXPECT_EQ(url.GetLogin().mUserName, CQZ_String(c.user));
        EXPECT_EQ(url.GetLogin().mPassword, CQZ_String(c.password));
        // Here the text is not returned as read: once a login is split off, the text is composed
        // without it, even before anything is changed.
        EXPECT_EQ(url.GetText(), CQZ_String(c.composed));

        CQZ_String display;
        url.GetDisplayText(display);
        CQZ_TestExportContext context;
        url.Export(context);
        CQZ_URL copy(url);
        CQZ_URL relative;
        // For the plain ftp cases this yields a path relative to the host. For the ones with a
        // port or with http the whole target is returned, so both ways through MakeRelative are
        // tested for the password.
        relative.MakeRelative(CQZ_URL(L"ftp://h/x/", false), url);
        const CQZ_String texts[] = {display, context.GetText(), copy.GetText(), url.GetFilePath(), relative.GetText()};
        for (const CQZ_String& text : texts) {
            // An empty password would be found in any text, at position 0, so such a case is left
            // out of the search.
            if (*c.password) {
                EXPECT_EQ(std::wstring::npos, std::wstring(text.GetText()).find(c.password)) << QZ_TestNarrow(text);
            }
        }
        // A copy carries the login as a part of its own, though none of its texts show it. Code
        // that needs the password has to take it from GetLogin, not from a text it passes on.
        EXPECT_EQ(copy.GetLogin().mPassword, CQZ_String(c.password));
        copy.Clear();
        // Clearing has to drop the login together with the visible parts, or it would stay with
        // the next URL read into the same object.
        EXPECT_TRUE(copy.GetLogin().IsEmpty());
    }
}

TEST(URLSegments, AppendRemoveAndEditTheLastSegment)
{
    CQZ_URL url(L"ftp://h/a/", false);
    url.AppendFolderWithExtension(L"my", L"book");
    EXPECT_EQ(url.GetText(), L"ftp://h/a/my.book/");
    url.AppendSegmentWithExtension(L"index", L"htm");
    url.SetFragment(L"f");
    // The extra text belongs to the URL but never appears in its text, as the next expectation
    // shows.
    url.SetExtraText(L"_top");
    EXPECT_EQ(url.GetText(), L"ftp://h/a/my.book/index.htm#f");
    url.SetExtension(L"html");
    url.AppendTildeToName();
    url.AppendHashToExtension();
    // The first "#" is the one added to the extension "html", the second begins the fragment "f".
    // The tilde goes to the name before the dot.
    EXPECT_EQ(url.GetText(), L"ftp://h/a/my.book/index~.html##f");
    // Also drops the fragment and the extra text, which belonged to the removed name, and leaves
    // the URL as a folder.
    url.RemoveLastSegment();
    EXPECT_EQ(url.GetText(), L"ftp://h/a/my.book/");
    EXPECT_TRUE(url.GetExtraText().IsEmpty());
    // Null and an empty name add nothing: the count stays at 2, for "a" and "my.book".
    url.AppendSegment(nullptr);
    url.AppendSegment(L"");
    EXPECT_EQ(2, url.GetSegmentCount());
    url.AppendSegmentCopy(CQZ_FileName(L"x.gif"));
    EXPECT_EQ(url.GetText(), L"ftp://h/a/my.book/x.gif");
    // Three segments have the indexes 0 to 2. An index past the end gives null instead of failing.
    EXPECT_EQ(nullptr, url.GetSegmentAt(3));

    CQZ_URL empty;
    // Without segments, removing one and setting an extension do nothing, and the last segment is
    // null, which callers have to expect.
    empty.RemoveLastSegment();
    EXPECT_EQ(nullptr, empty.GetLastSegment());
    empty.SetExtension(L"x");
    EXPECT_TRUE(empty.IsEmpty());
}

// Copies share their path until one of them changes it; neither ever sees the other's change.
TEST(URLSegments, ACopyKeepsItsPathWhateverTheOtherDoesToItsOwn)
{
    const struct {
        const char* name;
        // A plain function pointer, so a change cannot capture anything and does the same to each
        // URL it is applied to.
        void (*change)(CQZ_URL& url);
        const wchar_t* changed;
    } cases[] = {
        {"append", [](CQZ_URL& url) { url.AppendSegment(L"x.gif"); }, L"ftp://h/a/b/p.htm/x.gif"},
        {"append a folder", [](CQZ_URL& url) { url.AppendFolder(L"d"); }, L"ftp://h/a/b/p.htm/d/"},
        {"remove the last", [](CQZ_URL& url) { url.RemoveLastSegment(); }, L"ftp://h/a/b/"},
        {"extension", [](CQZ_URL& url) { url.SetExtension(L"gif"); }, L"ftp://h/a/b/p.gif"},
        {"hash", [](CQZ_URL& url) { url.AppendHashToExtension(); }, L"ftp://h/a/b/p.htm#"},
        {"tilde", [](CQZ_URL& url) { url.AppendTildeToName(); }, L"ftp://h/a/b/p~.htm"},
        {"clear", [](CQZ_URL& url) { url.Clear(); }, L""},
        {"read again", [](CQZ_URL& url) { url.SetText(L"ftp://h/z.htm"); }, L"ftp://h/z.htm"},
        {"resolved onto itself", [](CQZ_URL& url) { url.Resolve(CQZ_URL(url), CQZ_URL(L"../c/d.gif", false)); },
         L"ftp://h/a/b/c/d.gif"},
        {"site root", [](CQZ_URL& url) { url.SetToSiteRoot(CQZ_URL(url)); }, L"ftp://h/a/b/p.htm/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CQZ_URL original(L"ftp://h/a/b/p.htm", false);
        CQZ_URL copy(original);
        CQZ_URL other;
        // Sharing by assignment is tested beside sharing by construction, so three URLs use one
        // path when the first change comes.
        other = original;
        c.change(copy);
        EXPECT_EQ(copy.GetText(), CQZ_String(c.changed));
        EXPECT_EQ(SegmentsOf(original), L"a|b|p.htm");
        EXPECT_EQ(Recomposed(original), L"ftp://h/a/b/p.htm");
        // The first copy has already parted from the shared path. The second one changes while
        // still sharing with the original, which must not change now either.
        c.change(other);
        EXPECT_EQ(SegmentsOf(copy), SegmentsOf(other)) << "the same change to the second copy";
        EXPECT_EQ(SegmentsOf(original), L"a|b|p.htm");

        CQZ_URL changedOriginal(L"ftp://h/a/b/p.htm", false);
        const CQZ_URL kept(changedOriginal);
        // The other direction: the URL that made the path first is the one to change, and its copy
        // has to keep the old names.
        c.change(changedOriginal);
        EXPECT_EQ(SegmentsOf(kept), L"a|b|p.htm") << "the original changed, not its copy";
        EXPECT_EQ(Recomposed(kept), L"ftp://h/a/b/p.htm");
    }
}

// A URL resolved against a base holds the base's names by reference, not copies of them; whatever either then does
// to its path, through its own names or the shared ones, the other keeps its own, and so does a URL resolved in turn
// against the resolved one.
TEST(URLSegments, AResolvedURLSharesItsBasesNamesAndNeitherSeesTheOthersChange)
{
    const struct {
        const char* name;
        const wchar_t* relative;
        void (*change)(CQZ_URL& url);
        const wchar_t* resolved;
        const wchar_t* changed;
    } cases[] = {
        {"append", L"c/d.gif", [](CQZ_URL& url) { url.AppendSegment(L"x.gif"); }, L"a|b|c|d.gif",
         L"a|b|c|d.gif|x.gif"},
        {"extension of an own name", L"c/d.gif", [](CQZ_URL& url) { url.SetExtension(L"png"); }, L"a|b|c|d.gif",
         L"a|b|c|d.png"},
        {"remove into the base's names", L"d.gif", [](CQZ_URL& url) {
             // The first call removes d.gif, the URL's own name; the second removes "b", which
             // belongs to the base. The base must still have both of its names afterwards.
             url.RemoveLastSegment();
             url.RemoveLastSegment();
         }, L"a|b|d.gif", L"a"},
        {"remove every name, then append", L"d.gif", [](CQZ_URL& url) {
             // Three calls empty the path a|b|d.gif. The name appended then must start a path of
             // the URL's own and not land in the base's.
             for (int i = 0; i < 3; ++i)
                 url.RemoveLastSegment();
             url.AppendSegment(L"y.gif");
         }, L"a|b|d.gif", L"y.gif"},
        {"extension of a base's name", L"..", [](CQZ_URL& url) { url.SetExtension(L"old"); }, L"a", L"a.old"},
        {"tilde after a step up and down", L"../e/", [](CQZ_URL& url) { url.AppendTildeToName(); }, L"a|e", L"a|e~"},
        {"clear", L"d.gif", [](CQZ_URL& url) { url.Clear(); }, L"a|b|d.gif", L""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CQZ_URL base(L"ftp://h/a/b/", false);
        CQZ_URL resolved;
        resolved.Resolve(base, CQZ_URL(c.relative, false));
        // Must hold before going on, because the checks below compare with these segments.
        ASSERT_EQ(SegmentsOf(resolved), CQZ_String(c.resolved));
        // Compares addresses, not texts: both URLs refer to the same name object. A change to that
        // name, such as a new extension, therefore has to be made on a copy.
        EXPECT_EQ(resolved.GetSegmentAt(0), base.GetSegmentAt(0)) << "the base's first name, not a copy";
        CQZ_URL further;
        further.Resolve(resolved, CQZ_URL(L"f/g.gif", false));
        // Noted before anything is changed, as a record of what this URL must still hold at the
        // end.
        const CQZ_String furtherSegments = SegmentsOf(further);

        // A third URL on the same names. It is changed first, then the resolved one, then the
        // base, and after each step the URLs not yet touched are compared with their old segments.
        CQZ_URL changed(resolved);
        c.change(changed);
        EXPECT_EQ(SegmentsOf(changed), CQZ_String(c.changed));
        EXPECT_EQ(Recomposed(changed), changed.GetText());
        EXPECT_EQ(SegmentsOf(resolved), CQZ_String(c.resolved));
        EXPECT_EQ(SegmentsOf(base), L"a|b");
        EXPECT_EQ(SegmentsOf(further), furtherSegments);

        c.change(resolved);
        EXPECT_EQ(SegmentsOf(resolved), CQZ_String(c.changed)) << "the resolved URL changed itself";
        EXPECT_EQ(SegmentsOf(base), L"a|b");
        // The base has only two names, so the case that removes three also runs into an empty path
        // here, which must be harmless.
        c.change(base);
        EXPECT_EQ(SegmentsOf(further), furtherSegments) << "the base changed under both";
        EXPECT_EQ(Recomposed(further), further.GetText());
    }
}

TEST(URLComparisons, LocationPrefixBookAndArrays)
{
    CQZ_URL a(L"FTP://H/Dir/Page.HTM#one", false);
    CQZ_URL b(L"ftp://h/dir/page.htm?q", false);
    // Compares without case, query and fragment, so "#one" and "?q" do not matter. EqualsText
    // ignores case too but counts those parts, hence the opposite answer for the same pair.
    EXPECT_TRUE(a.IsSameLocation(b));
    EXPECT_FALSE(a.EqualsText(b));
    EXPECT_TRUE(CQZ_URL(L"ftp://h/a/b", false).EqualsText(CQZ_URL(L"FTP://H/A/B", false)));
    EXPECT_FALSE(a.IsSameLocation(CQZ_URL(L"ftp://h/dir/", false)));
    // A folder is a prefix of what lies below it, ignoring case; the reverse does not hold.
    EXPECT_TRUE(CQZ_URL(L"ftp://h/dir/", false).IsPrefixOf(a));
    EXPECT_FALSE(a.IsPrefixOf(CQZ_URL(L"ftp://h/dir/", false)));

    // With null any name will do. With a name, it must match too, ignoring case, and "htd" counts
    // as well as "book". A URL without segments has no extension to test.
    EXPECT_TRUE(CQZ_URL(L"file://C:/x/Report.BOOK/", false).HasBookExtension(nullptr));
    EXPECT_TRUE(CQZ_URL(L"file://C:/x/report.htd", false).HasBookExtension(L"Report"));
    EXPECT_FALSE(CQZ_URL(L"file://C:/x/other.book", false).HasBookExtension(L"report"));
    EXPECT_FALSE(CQZ_URL(L"file://C:/", false).HasBookExtension(nullptr));
    CQZ_URL folder(L"file://C:/x/", false);
    folder.EnsureBookExtension(L"report");
    // The second call finds the book folder already there and adds nothing, so the call can be
    // repeated.
    folder.EnsureBookExtension(L"report");
    EXPECT_EQ(folder.GetText(), L"file://C:/x/report.book/");

    TQZ_ObjectArray<CQZ_URL> urls(true);
    urls.Add(new CQZ_URL(L"ftp://h/one.htm", false));
    urls.Add(new CQZ_URL(L"ftp://h/dir/page.htm", false));
    // Found at index 1 although case and fragment differ: the array is searched by location, not
    // by text.
    EXPECT_EQ(1, QZ_FindURLInArray(urls, a));
    QZ_RemoveURLFromArray(urls, a);
    EXPECT_EQ(1, urls.GetSize());
    EXPECT_EQ(-1, QZ_FindURLInArray(urls, a));
    // Removing a URL that is no longer in the array changes nothing.
    QZ_RemoveURLFromArray(urls, a);
    EXPECT_EQ(1, urls.GetSize());
}

// A URL moved, by construction or assignment, carries every part and mark; the one it was moved from stays usable.
TEST(URLMove, CarriesEveryPartAndLeavesAUsableURL)
{
    // Builds an equal URL on each call, with every part and mark set to something other than its
    // default, so that anything lost in a move shows.
    const auto made = [] {
        CQZ_URL url(L"ftp://anna:secret@h:21/a/b.htm?q", false);
        url.SetSaveFile(true);
        url.SetSaveMethod(CQZ_URL::kSaveMethodComputeRelative);
        url.SetRequestMethod(CQZ_URL::kMethodPost);
        url.SetExtraText(L"_blank");
        url.SetFragment(L"f");
        // The result is not used. The call makes the move start from a URL whose file path has
        // already been asked for.
        url.GetFilePath();
        return url;
    };
    const CQZ_URL reference = made();
    // If the query or login were empty, the comparisons with this URL would hold even when a move
    // lost them.
    ASSERT_FALSE(reference.GetQuery().IsEmpty());
    ASSERT_FALSE(reference.GetLogin().IsEmpty());
    // Scheme, host, port, segments and login are compared with fixed texts and not only with the
    // reference, because the reference itself comes out of a function and may have been moved on
    // the way.
    const auto expectMade = [&reference](const CQZ_URL& url) {
        EXPECT_EQ(url.GetText(), reference.GetText());
        EXPECT_EQ(url.GetFilePath(), reference.GetFilePath());
        EXPECT_EQ(url.GetScheme(), L"ftp");
        EXPECT_EQ(url.GetHost(), L"h");
        EXPECT_EQ(url.GetPort(), L"21");
        EXPECT_EQ(SegmentsOf(url), L"a|b.htm");
        EXPECT_EQ(url.GetQuery(), reference.GetQuery());
        EXPECT_EQ(url.GetFragment(), reference.GetFragment());
        EXPECT_EQ(url.GetLogin().mUserName, L"anna");
        EXPECT_EQ(url.GetLogin().mPassword, L"secret");
        EXPECT_TRUE(url.GetSaveFile());
        EXPECT_EQ(CQZ_URL::kSaveMethodComputeRelative, url.GetSaveMethod());
        EXPECT_EQ(CQZ_URL::kMethodPost, url.GetRequestMethod());
        EXPECT_EQ(url.GetExtraText(), L"_blank");
        EXPECT_EQ(Recomposed(url), reference.GetText());
    };
    CQZ_URL source = made();
    const CQZ_URL built(std::move(source));
    expectMade(built);
    // The standard leaves a moved object in an unspecified state, but this class promises more:
    // the source is empty, with no text, login or save mark left behind.
    EXPECT_TRUE(source.IsEmpty());
    EXPECT_TRUE(source.GetText().IsEmpty());
    EXPECT_TRUE(source.GetLogin().IsEmpty());
    EXPECT_FALSE(source.GetSaveFile());

    // Already holds another host and path, so the assignment has to replace every old part and not
    // only fill empty ones.
    CQZ_URL assigned(L"http://other/x/y.gif", false);
    CQZ_URL second = made();
    assigned = std::move(second);
    expectMade(assigned);
    // Both sources, the one moved by construction and the one by assignment, must accept a new
    // text as a fresh URL would.
    for (CQZ_URL* used : {&source, &second}) {
        used->SetText(L"http://k/z.htm");
        EXPECT_EQ(used->GetText(), L"http://k/z.htm");
        EXPECT_EQ(SegmentsOf(*used), L"z.htm");
    }
}

TEST(URLTitle, LeafTitleAndSaveMarksTravelWithCopies)
{
    CQZ_String title;
    // The title is the last name without its extension; without any name it is the host, and
    // without a host the fixed word "Untitled". The same string is used three times, so each call
    // must replace its content.
    CQZ_URL(L"ftp://h/a/page.htm", false).GetTitle(title);
    EXPECT_EQ(title, L"page");
    CQZ_URL(L"ftp://host", false).GetTitle(title);
    EXPECT_EQ(title, L"host");
    CQZ_URL().GetTitle(title);
    EXPECT_EQ(title, L"Untitled");

    CQZ_URL marked(L"img/p.gif", false);
    marked.SetSaveFile(true);
    marked.SetSaveMethod(CQZ_URL::kSaveMethodComputeRelative);
    marked.SetExtraText(L"_blank");
    // The caller owns the clone, so it is put into a unique_ptr at once.
    std::unique_ptr<CQZ_URL> clone(marked.Clone());
    EXPECT_TRUE(clone->GetSaveFile());
    EXPECT_EQ(CQZ_URL::kSaveMethodComputeRelative, clone->GetSaveMethod());
    EXPECT_EQ(clone->GetExtraText(), L"_blank");
    EXPECT_EQ(clone->GetText(), L"img/p.gif");
}

TEST(FileName, SplitsAtTheLastDot)
{
    struct Case {
        const wchar_t* text;
        const wchar_t* base;
        const wchar_t* extension;
        // Usually the text itself, but a dot at the very end is lost: "name." has an empty
        // extension and is composed as "name". The names "." and ".." are not split at all.
        const wchar_t* composed;
    };
    const Case cases[] = {
        {L"archive.tar.gz", L"archive.tar", L"gz", L"archive.tar.gz"},
        {L".profile", L"", L"profile", L".profile"},
        {L"..", L"..", L"", L".."},
        {L".", L".", L"", L"."},
        {L"README", L"README", L"", L"README"},
        {L"name.", L"name", L"", L"name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QZ_TestNarrow(c.text));
        CQZ_FileName name(c.text);
        EXPECT_EQ(name.GetBase(), CQZ_String(c.base));
        EXPECT_EQ(name.GetExtension(), CQZ_String(c.extension));
        EXPECT_EQ(name.GetText(), CQZ_String(c.composed));
    }
    // A given extension replaces the one in the text, "b" by "c". Null means that none is given,
    // and the text is split as usual.
    EXPECT_EQ(CQZ_FileName(L"a.b", L"c").GetText(), L"a.c");
    EXPECT_EQ(CQZ_FileName(L"a.b", nullptr).GetText(), L"a.b");
}

TEST(FileName, ComparesIgnoringCaseAndExportsEscaped)
{
    EXPECT_TRUE(CQZ_FileName(L"Index.HTM").Equals(CQZ_FileName(L"index.htm")));
    EXPECT_FALSE(CQZ_FileName(L"index.htm").Equals(CQZ_FileName(L"index.html")));
    EXPECT_TRUE(CQZ_FileName(L"index.htm").EqualsParts(L"INDEX", L"htm"));
    // A null base matches no name here, not even when the extension fits.
    EXPECT_FALSE(CQZ_FileName(L"index.htm").EqualsParts(nullptr, L"htm"));
    EXPECT_TRUE(CQZ_FileName(L"index").IsName(L"Index"));
    // IsName compares with the whole name, so a file that has an extension is not equal to its
    // base alone.
    EXPECT_FALSE(CQZ_FileName(L"index.htm").IsName(L"Index"));

    CQZ_TestExportContext context;
    // The escaping covers the markup signs and also the letter U+00E9, which comes out as the
    // named entity "&eacute;".
    CQZ_FileName(L"a&b<c>.h\u00E9").Export(context);
    EXPECT_EQ(context.GetText(), L"a&amp;b&lt;c&gt;.h&eacute;");
}

TEST(URLFilePath, NormalizedPathTakesTheNamesStoredOnDisk)
{
    CQZ_TestTempFolder folder;
    // The folder has to exist before the file can be created in it. Both get mixed case, which
    // Windows stores as given but ignores when looking names up.
    CreateDirectoryW(folder.PathOf(L"Mixed Case").c_str(), nullptr);
    HANDLE file = CreateFileW(folder.PathOf(L"Mixed Case\\Page.HTM").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    // Without the file there would be no stored name to compare with, so the test stops here.
    ASSERT_NE(INVALID_HANDLE_VALUE, file);
    // The file was opened without sharing, so it is closed before its path is looked up and the
    // temporary folder is removed.
    CloseHandle(file);

    CQZ_String typed = QZ_ConcatStringWide(CQZ_String(folder.GetPath().c_str()), L"\\mixed case\\page.htm");
    CQZ_String normalized;
    // Typed in lower case, the path still leads to the same file, and each step gets the spelling
    // found on disk: "mixed case\page.htm" becomes "Mixed Case\Page.HTM".
    CQZ_URL(typed, true).GetNormalizedFilePath(normalized);
    EXPECT_EQ(normalized, CQZ_String(folder.PathOf(L"Mixed Case\\Page.HTM").c_str()));

    struct Case {
        const char* name;
        const wchar_t* below;
    };
    // In both cases the folder "Mixed Case" could be corrected, but the path must come back as it
    // was: it is normalized as a whole or not at all. The wildcard would match Page.HTM on disk
    // and must not be replaced by that name.
    const Case unchanged[] = {{"missing step", L"\\mixed case\\absent\\page.htm"},
                              {"wildcard", L"\\mixed case\\*.htm"}};
    for (const Case& c : unchanged) {
        SCOPED_TRACE(c.name);
        CQZ_String path = QZ_ConcatStringWide(CQZ_String(folder.GetPath().c_str()), c.below);
        CQZ_String kept = path;
        // The string is changed in place, so it is compared with the untouched `path` afterwards.
        // False tells the caller that nothing was normalized.
        EXPECT_FALSE(CQZ_VApplication::NormalizePath(kept));
        EXPECT_EQ(kept, path);
    }
}

TEST(URLResolve, TheApplicationFolderIsTheFolderAboveTheProgramsFolder)
{
    CQZ_URL folder = CQZ_VApplication::GetApplicationFolder();
    EXPECT_TRUE(folder.IsFile());
    EXPECT_TRUE(folder.IsFolder());
    wchar_t program[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, program, MAX_PATH);
    // The module name is a local path, so it is read with `true` and becomes a file URL like the
    // folder's.
    CQZ_URL programFile(program, true);
    // The program has two segments more than the folder, its own folder and its file name: for
    // C:\App\Bin\x.exe the application folder would be C:\App.
    ASSERT_EQ(folder.GetSegmentCount() + 2, programFile.GetSegmentCount());
    EXPECT_TRUE(folder.IsPrefixOf(programFile));
}
