// Tests of the URL opener end to end: local files, the caches and registries, and HTTP on loopback.
#include <gtest/gtest.h>

#include <windows.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "QZ_DocumentContext.h"
#include "QZ_FailedURL.h"
#include "QZ_HTTPResponse.h"
#include "QZ_Redirect.h"
#include "QZ_SettingsKeys.h"
#include "QZ_SettingsStore.h"
#include "QZ_Stream.h"
#include "QZ_UIDelegate.h"
#include "QZ_URLCache.h"
#include "QZ_URLOpener.h"
#include "QZ_VThread.h"
#include "TestFTPServer.h"
#include "TestHTTPServer.h"
#include "TestSupport.h"

namespace {

// Keeps every text shown, with its kind, and counts beeps.
class CQZ_RecordingDelegate : public CQZ_UIDelegate
{
public:
    void ShowMessage(const wchar_t* text) override { Keep(L"message: ", text); }
    void ShowError(const wchar_t* text) override { Keep(L"error: ", text); }
    void Trace(const wchar_t* text) override { Keep(L"trace: ", text); }
    void ShowStatus(const wchar_t* text) override { Keep(L"status: ", text); }
    void Beep() override { ++mBeeps; }

    std::wstring All()
    {
        std::lock_guard<std::mutex> lock(mMutex);
        return mTexts;
    }
    bool Has(const std::wstring& text) { return All().find(text) != std::wstring::npos; }

    int mBeeps = 0;

private:
    void Keep(const wchar_t* kind, const wchar_t* text)
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mTexts += kind;
        mTexts += text;
        mTexts += L"|";
    }

    std::mutex mMutex;
    std::wstring mTexts;
};

// The work's owner: its thread is attached to the test's thread, where the texts that sessions
// forward from their own threads are delivered by Deliver.
class CQZ_OpenerOwner : public CQZ_VThreadOwner
{
public:
    CQZ_OpenerOwner()
    {
        mThread.SetOwner(this);
        mThread.RunHere();
    }
    ~CQZ_OpenerOwner() override { mThread.Shutdown(); }

    CQZ_VThread& GetThread() override { return mThread; }
    CQZ_UIDelegate* GetUIDelegate() override { return &mDelegate; }
    void Deliver() { mThread.RunHere(); }

    CQZ_RecordingDelegate mDelegate;
    CQZ_VThread mThread;
};

// One open: its answer, the text of its stream (8-bit bytes or UTF-16 units) and where it came from.
struct QZ_Opened
{
    bool opened = false;
    std::wstring text;
    std::wstring openedURL;
    std::wstring contentType;
};

std::wstring StreamText(CQZ_Stream* stream)
{
    if (!stream)
        return std::wstring();
    CQZ_String text;
    stream->ReadAll(text);
    stream->Rewind();
    return text.GetText();
}

class URLOpener : public testing::Test
{
protected:
    QZ_Opened Open(const std::wstring& url, bool converting = true)
    {
        CQZ_URLOpener opener;
        opener.SetURL(CQZ_URL(url.c_str(), true));
        opener.SetConverting(converting);
        CQZ_DocumentContext context(&mOwner.mThread, &mOwner.mDelegate);
        QZ_Opened result;
        result.opened = opener.Open(context);
        result.text = StreamText(opener.GetResultStream());
        result.openedURL = opener.GetOpenedURL().GetText().GetText();
        result.contentType = opener.GetContentType().GetText();
        mOwner.Deliver();
        return result;
    }

    std::wstring FileURL(const wchar_t* name, const std::string& content)
    {
        std::wstring path = mTemp.PathOf(name);
        QZ_WriteWholeFile(path, content);
        return CQZ_URL(path.c_str(), true).GetText().GetText();
    }

    static bool IsRecordedAsFailed(const std::wstring& url)
    {
        CQZ_VThreadLockHold guard(QZ_GetFailedURLRegistryLock());
        return QZ_FindFailedURL(CQZ_URL(url.c_str(), false)) != nullptr;
    }

    static bool IsCached(const std::wstring& url)
    {
        CQZ_URLCache* cache = QZ_GetDocumentURLCache();
        CQZ_VThreadLockHold guard(cache->GetLock());
        return cache->Find(CQZ_URL(url.c_str(), false)) != nullptr;
    }

    static std::wstring RedirectOf(const std::wstring& url)
    {
        CQZ_VThreadLockHold guard(QZ_GetRedirectCacheLock());
        const CQZ_Redirect* redirect = QZ_FindRedirect(CQZ_URL(url.c_str(), false));
        return redirect ? redirect->GetTo().GetText().GetText() : L"(none)";
    }

    CQZ_TestTempFolder mTemp;
    CQZ_OpenerOwner mOwner;
};

std::string Page(const std::string& status, const std::string& headers, const std::string& body)
{
    return "HTTP/1.0 " + status + "\r\n" + headers + "\r\n" + body;
}

std::string Redirect(const std::string& location)
{
    return Page("302 Found", "Location: " + location + "\r\n", "<p>moved</p>");
}

std::wstring Wide(const std::string& text)
{
    return std::wstring(text.begin(), text.end());
}

} // namespace

TEST_F(URLOpener, ALocalFileIsReadAndCachedUntilItIsRemovedFromTheCache)
{
    const std::wstring url = FileURL(L"page.htm", "<p>one</p>");
    QZ_Opened first = Open(url);
    ASSERT_TRUE(first.opened);
    EXPECT_EQ(L"<p>one</p>", first.text);
    EXPECT_EQ(url, first.openedURL);
    EXPECT_TRUE(mOwner.mDelegate.Has(L"status: Opening local file \n'" + url + L"'...\n"));

    QZ_WriteWholeFile(mTemp.PathOf(L"page.htm"), "<p>two</p>");
    QZ_Opened cached = Open(url);
    EXPECT_TRUE(cached.opened);
    EXPECT_EQ(L"<p>one</p>", cached.text);
    EXPECT_TRUE(mOwner.mDelegate.Has(L"status: Using cached version of \n'" + url + L"'.\n"));

    QZ_GetDocumentURLCache()->Remove(CQZ_URL(url.c_str(), false));
    EXPECT_EQ(L"<p>two</p>", Open(url).text);
}

TEST_F(URLOpener, AFileThatCannotBeReadFailsAndThenFailsAtOnce)
{
    struct Case {
        const wchar_t* name;
        bool make;
        const wchar_t* message;
    };
    const Case cases[] = {
        {L"empty.htm", true, L"error: File '%s' is empty!\n"},
        {L"missing.htm", false, L"error: Could not open '%s'.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QZ_TestNarrow(c.name));
        std::wstring url = c.make ? FileURL(c.name, "") : CQZ_URL(mTemp.PathOf(c.name).c_str(), true).GetText().GetText();
        EXPECT_FALSE(Open(url).opened);
        CQZ_String expected;
        expected.Format(c.message, url.c_str());
        EXPECT_TRUE(mOwner.mDelegate.Has(expected.GetText()));
        EXPECT_TRUE(IsRecordedAsFailed(url));
        QZ_WriteWholeFile(mTemp.PathOf(c.name), "now there is text");
        EXPECT_FALSE(Open(url).opened);
        EXPECT_TRUE(mOwner.mDelegate.Has(L"status: URL '" + url + L"' failed previously - bailing out.\n"));
    }
}

TEST_F(URLOpener, APlainTextFileComesBackAsHTMLNamedWithHtm)
{
    const std::wstring url = FileURL(L"notes.txt", "a b\r\nc");
    QZ_Opened opened = Open(url);
    ASSERT_TRUE(opened.opened);
    EXPECT_EQ(L"<style> P.Normal { margin-top: 0px; margin-bottom: 0px; } </STYLE>\n\n"
              L"<p class=Normal>a&#32;b</p>\n<p class=Normal>c",
              opened.text);
    EXPECT_EQ(url.substr(0, url.size() - 3) + L"htm", opened.openedURL);
    EXPECT_TRUE(mOwner.mDelegate.Has(L"status: Converting text file to html...\n|status: Done\n"));

    const std::wstring plain = FileURL(L"raw.txt", "a b");
    EXPECT_EQ(L"a b", Open(plain, false).text) << "without conversion the text is read as it is";
}

// With the setting on, the converter library converts it (ForeignDocumentConversionTests.cpp).
TEST_F(URLOpener, AForeignDocumentIsReadUnchangedWhileTheDeveloperSettingIsOff)
{
    CQZ_TestMainSettings keep;
    const std::wstring url = FileURL(L"letter.doc", "{\\rtf1 hello}");
    QZ_Opened opened = Open(url);
    ASSERT_TRUE(opened.opened);
    EXPECT_EQ(L"{\\rtf1 hello}", opened.text);
    EXPECT_TRUE(mOwner.mDelegate.Has(L"status: Note! Conversion of foreign document formats temporaily disabled!\n"));
    EXPECT_EQ(0, mOwner.mDelegate.mBeeps);
}

TEST_F(URLOpener, OnlyFileFTPAndHTTPURLsAreOpened)
{
    QZ_REQUIRE_TEST_SERVICES();
    CQZ_TestHTTPServer server(CQZ_TestHTTPServer::Send("*", Page("200 OK", "", "secret page")));
    std::wstring https = L"https://127.0.0.1:" + std::to_wstring(server.GetPort()) + L"/x";
    for (const std::wstring& url : {https, std::wstring(L"gopher://127.0.0.1/x"), std::wstring(L"app:x.htm")}) {
        SCOPED_TRACE(QZ_TestNarrow(url.c_str()));
        EXPECT_FALSE(Open(url).opened);
        EXPECT_TRUE(mOwner.mDelegate.Has(L"error: Can't open '" + url + L"': unsupported scheme.\n"));
        EXPECT_TRUE(IsRecordedAsFailed(url));
    }
    EXPECT_TRUE(server.GetRequests().empty());
}

TEST_F(URLOpener, AnFTPFetchThatFailsIsRecorded)
{
    const std::wstring url = L"ftp://127.0.0.1:1/pub/file.htm";
    EXPECT_FALSE(Open(url).opened);
    EXPECT_TRUE(mOwner.mDelegate.Has(L"status: Initiating ftp fetch of " + url + L"...\n"));
    EXPECT_TRUE(mOwner.mDelegate.Has(L"error: Could not ftp fetch '" + url + L"'.\n"));
    EXPECT_TRUE(IsRecordedAsFailed(url));
}

TEST_F(URLOpener, AnFTPFileIsFetchedAnonymouslyInOneSession)
{
    QZ_REQUIRE_TEST_SERVICES();
    std::vector<std::string> steps = CQZ_TestFTPServer::LoginSteps();
    steps += CQZ_TestFTPServer::Answer("200 Type\r\n");
    steps += CQZ_TestFTPServer::Answer("200 Port\r\n");
    steps += CQZ_TestFTPServer::Answer("150 Here\r\n");
    steps += {"port", "give " + QZ_TestHex("<p>over ftp</p>"), CQZ_TestFTPServer::Say("226 Done\r\n")};
    steps += CQZ_TestFTPServer::Answer("221 Bye\r\n");
    CQZ_TestFTPServer server(steps);
    const std::wstring url = server.GetURL("/pub/file.htm");
    QZ_Opened opened = Open(url);
    EXPECT_TRUE(opened.opened);
    EXPECT_EQ(L"<p>over ftp</p>", opened.text);
    EXPECT_TRUE(mOwner.mDelegate.Has(L"status: Finding ftp host '127.0.0.1'...\n|status: Connecting to ftp host...\n|"
                                     L"status: Fetching '" + url + L"'...\n|"
                                     L"status: Disconnecting from ftp host...\n|"));
    const std::vector<std::string> log = server.GetLog();
    ASSERT_EQ(8u, log.size());
    EXPECT_EQ("USER ftp\r\n", log[0]);
    EXPECT_EQ("PASS anonymous\r\n", log[1]);
    EXPECT_EQ("RETR /pub/file.htm\r\n", log[6]);
    EXPECT_EQ("QUIT\r\n", log[7]);
}

TEST_F(URLOpener, AnErrorPageIsShownForADocumentButFailsAResourceAndBothAreRecorded)
{
    QZ_REQUIRE_TEST_SERVICES();
    CQZ_TestHTTPServer server(CQZ_TestHTTPServer::Send("*", Page("404 Not Found", "Content-Type: text/html\r\n",
                                                                 "<h1>No such page</h1>")));
    const std::wstring document = Wide(server.GetURL("/missing.htm"));
    const std::wstring withLogin = L"http://user:secret@127.0.0.1:" + std::to_wstring(server.GetPort()) + L"/missing.htm";
    QZ_Opened page = Open(withLogin);
    EXPECT_TRUE(page.opened);
    EXPECT_EQ(L"<h1>No such page</h1>", page.text);
    EXPECT_EQ(L"text/html", page.contentType);
    EXPECT_TRUE(IsRecordedAsFailed(document));
    EXPECT_TRUE(mOwner.mDelegate.Has(L"status: Failed to fetch url '" + document + L" (errcode 404)'.\n"));
    EXPECT_TRUE(mOwner.mDelegate.Has(L"status: Message from HTTP server: |error: Not Found|status: \n|"));
    EXPECT_EQ(std::wstring::npos, mOwner.mDelegate.All().find(L"secret"));

    EXPECT_FALSE(Open(document).opened);
    EXPECT_TRUE(mOwner.mDelegate.Has(L"status: URL '" + document + L"' failed previously - bailing out.\n"));
    EXPECT_EQ(1u, server.GetRequests().size()) << "a URL that failed is not fetched again";

    const std::wstring image = Wide(server.GetURL("/missing.gif"));
    EXPECT_FALSE(Open(image, false).opened);
    EXPECT_TRUE(IsRecordedAsFailed(image));
    EXPECT_FALSE(IsCached(image));
}

TEST_F(URLOpener, AnUnknownHostOrAClosedPortFailsAndIsRecorded)
{
    QZ_REQUIRE_TEST_SERVICES();
    const std::wstring badHost = L"http://bad_host.invalid/x.htm";
    EXPECT_FALSE(Open(badHost).opened);
    EXPECT_TRUE(mOwner.mDelegate.Has(L"error: Could not find host 'bad_host.invalid'.\n"));
    EXPECT_TRUE(IsRecordedAsFailed(badHost));

    const std::wstring closed = L"http://127.0.0.1:" + std::to_wstring(CQZ_TestHTTPServer::GetFreePort()) + L"/x";
    EXPECT_FALSE(Open(closed).opened);
    EXPECT_TRUE(mOwner.mDelegate.Has(L"status: Failed to fetch url '" + closed + L" (errcode 10061)'.\n"));
    EXPECT_TRUE(IsRecordedAsFailed(closed));
}

TEST_F(URLOpener, TheCacheSharesAnEntryAcrossFragmentsButNotAcrossQueries)
{
    QZ_REQUIRE_TEST_SERVICES();
    CQZ_TestHTTPServer server(CQZ_TestHTTPServer::Send("/page?x=1", Page("200 OK", "", "one")) + "|" +
                              CQZ_TestHTTPServer::Send("/page?x=2", Page("200 OK", "", "two")) + "|" +
                              CQZ_TestHTTPServer::Send("/page", Page("200 OK", "", "bare")));
    EXPECT_EQ(L"one", Open(Wide(server.GetURL("/page?x=1"))).text);
    EXPECT_EQ(L"two", Open(Wide(server.GetURL("/page?x=2"))).text);
    EXPECT_EQ(L"bare", Open(Wide(server.GetURL("/page"))).text);
    EXPECT_EQ(L"bare", Open(Wide(server.GetURL("/page#part"))).text);
    EXPECT_EQ(3u, server.GetRequests().size());
}

TEST_F(URLOpener, RedirectsAreFollowedAndRecordedBetweenHTTPURLsOnly)
{
    QZ_REQUIRE_TEST_SERVICES();
    CQZ_TestHTTPServer server(CQZ_TestHTTPServer::Send("/a", Redirect("/b")) + "|" +
                              CQZ_TestHTTPServer::Send("/b", Redirect("c")) + "|" +
                              CQZ_TestHTTPServer::Send("/c", Page("200 OK", "Content-Type: text/html\r\n", "<p>C</p>")));
    const std::wstring a = Wide(server.GetURL("/a"));
    const std::wstring b = Wide(server.GetURL("/b"));
    const std::wstring c = Wide(server.GetURL("/c"));
    QZ_Opened opened = Open(a);
    ASSERT_TRUE(opened.opened);
    EXPECT_EQ(L"<p>C</p>", opened.text) << "the bodies of the redirects are not part of the page";
    EXPECT_EQ(c, opened.openedURL);
    EXPECT_EQ(b, RedirectOf(a));
    EXPECT_EQ(c, RedirectOf(b));
    EXPECT_TRUE(IsCached(c));
    EXPECT_EQ(3u, server.GetRequests().size());
}

// A later open goes straight to where an http URL was redirected; a cached redirect to another scheme,
// however it got there, is passed over.
TEST_F(URLOpener, ACachedRedirectIsFollowedOnlyToAnotherHTTPURL)
{
    QZ_REQUIRE_TEST_SERVICES();
    CQZ_TestHTTPServer server(CQZ_TestHTTPServer::Send("/a", Redirect("/b")) + "|" +
                              CQZ_TestHTTPServer::Send("/b", Page("200 OK", "", "B")) + "|" +
                              CQZ_TestHTTPServer::Send("/planted", Page("200 OK", "", "planted page")));
    const std::wstring a = Wide(server.GetURL("/a"));
    const std::wstring b = Wide(server.GetURL("/b"));
    EXPECT_EQ(L"B", Open(a).text);
    ASSERT_EQ(2u, server.GetRequests().size());
    QZ_Opened again = Open(a);
    EXPECT_EQ(L"B", again.text);
    EXPECT_EQ(b, again.openedURL);
    EXPECT_TRUE(mOwner.mDelegate.Has(L"status: Using cached version of \n'" + b + L"'.\n"));
    EXPECT_EQ(2u, server.GetRequests().size());

    const std::wstring planted = Wide(server.GetURL("/planted"));
    const CQZ_URL from(planted.c_str(), false);
    {
        CQZ_VThreadLockHold guard(QZ_GetRedirectCacheLock());
        QZ_AddRedirect(new CQZ_Redirect(from, CQZ_URL(L"file:///C:/windows/win.ini", false), true), from);
    }
    QZ_Opened opened = Open(planted);
    QZ_ForgetRedirect(from);
    EXPECT_EQ(L"planted page", opened.text);
    EXPECT_EQ(planted, opened.openedURL);
    EXPECT_EQ(3u, server.GetRequests().size());
}

TEST_F(URLOpener, ARedirectToAnotherSchemeIsRefusedAndNothingIsReadOrCached)
{
    QZ_REQUIRE_TEST_SERVICES();
    CQZ_TestHTTPServer server(CQZ_TestHTTPServer::Send("*", Redirect("file:///C:/windows/win.ini")));
    const std::wstring url = Wide(server.GetURL("/innocent.htm"));
    EXPECT_FALSE(Open(url).opened);
    EXPECT_TRUE(mOwner.mDelegate.Has(L"error: Refused redirect of '" + url + L"' to 'file:///C:/windows/win.ini'.\n"));
    EXPECT_TRUE(IsRecordedAsFailed(url));
    EXPECT_FALSE(IsCached(url));
    EXPECT_FALSE(IsCached(L"file:///C:/windows/win.ini"));
    EXPECT_EQ(L"(none)", RedirectOf(url));
}

TEST_F(URLOpener, TenRedirectsAreFollowedAndAnEleventhFails)
{
    QZ_REQUIRE_TEST_SERVICES();
    std::string routes;
    for (int i = 0; i < 11; ++i)
        routes += CQZ_TestHTTPServer::Send("/r" + std::to_string(i), Redirect("/r" + std::to_string(i + 1))) + "|";
    routes += CQZ_TestHTTPServer::Send("*", Page("200 OK", "", "end"));
    CQZ_TestHTTPServer server(routes);
    EXPECT_EQ(L"end", Open(Wide(server.GetURL("/r1"))).text);
    const std::wstring first = Wide(server.GetURL("/r0"));
    EXPECT_FALSE(Open(first).opened);
    EXPECT_TRUE(mOwner.mDelegate.Has(L"error: Too many redirects for '" + first + L"'.\n"));
}

// None of these answers is a page: each fails the open with its message and leaves no document,
// whatever bytes came before the failure.
TEST_F(URLOpener, AnAnswerThatIsNotWholeOrARedirectNotFollowedFailsTheOpen)
{
    QZ_REQUIRE_TEST_SERVICES();
    CQZ_TestMainSettings keep;
    QZ_SetStringSetting(kQZ_KeySocketReceiveTimeout, L"1");
    const std::string part = "HTTP/1.0 200 OK\r\nContent-Length: 100\r\n\r\n<p>part";
    struct Case
    {
        const char* name;
        std::string route;
        const wchar_t* message; // an error naming the URL as %s, or null
    } cases[] = {
        {"closed at once", CQZ_TestHTTPServer::Send("*", ""), L"HTTP server closed '%s' without an answer.\n"},
        {"closed inside the headers", CQZ_TestHTTPServer::Send("*", "HTTP/1.0 200 OK\r\nContent-Type: text/html\r\n"),
         L"HTTP server closed '%s' before the end of its headers.\n"},
        {"headers without end", CQZ_TestHTTPServer::Endless("*", "HTTP/1.0 200 OK\r\n", "X-Filler: 0123456789\r\n"),
         L"HTTP server sent headers without end for '%s'.\n"},
        {"fewer bytes than announced", CQZ_TestHTTPServer::Send("*", part),
         L"HTTP server sent less of '%s' than it announced.\n"},
        {"reset inside the body", CQZ_TestHTTPServer::Reset("*", part), nullptr},
        {"silent inside the body", CQZ_TestHTTPServer::Silent("*", part), nullptr},
        {"redirected to itself", CQZ_TestHTTPServer::Send("*", Redirect("/page")),
         L"HTTP server redirected '%s' to itself!.\n"},
        {"redirected to nothing", CQZ_TestHTTPServer::Send("*", Page("302 Found", "Location: \r\n", "<p>moved</p>")),
         L"HTTP server redirected '%s' to nuthin!.\n"},
        {"a location too long to read",
         CQZ_TestHTTPServer::Send("*", Redirect("/" + std::string(CQZ_HTTPResponse::kMaxHeaderLine, 'v'))),
         L"Refused redirect of '%s': its location is too long.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CQZ_TestHTTPServer server(c.route);
        const std::wstring url = Wide(server.GetURL("/page"));
        QZ_Opened opened = Open(url);
        EXPECT_FALSE(opened.opened);
        EXPECT_EQ(L"", opened.text);
        EXPECT_TRUE(mOwner.mDelegate.Has(L"status: Failed to fetch url '" + url + L" (errcode "));
        if (c.message) {
            std::wstring message = c.message;
            message.replace(message.find(L"%s"), 2, url);
            EXPECT_TRUE(mOwner.mDelegate.Has(L"error: " + message)) << QZ_TestNarrow(mOwner.mDelegate.All().c_str());
        }
        EXPECT_TRUE(IsRecordedAsFailed(url));
        EXPECT_FALSE(IsCached(url));
        EXPECT_EQ(L"(none)", RedirectOf(url));
        EXPECT_EQ(1u, server.GetRequests().size());
    }
}

TEST_F(URLOpener, AfterARedirectTheMessagesNameWhatFailed)
{
    QZ_REQUIRE_TEST_SERVICES();
    CQZ_TestHTTPServer server(CQZ_TestHTTPServer::Send("/to-host", Redirect("http://bad_host.invalid/x")) + "|" +
                              CQZ_TestHTTPServer::Send("/to-page", Redirect("/closing")) + "|" +
                              CQZ_TestHTTPServer::Send("/closing", ""));
    const std::wstring toHost = Wide(server.GetURL("/to-host"));
    EXPECT_FALSE(Open(toHost).opened);
    EXPECT_TRUE(mOwner.mDelegate.Has(L"error: Could not find host 'bad_host.invalid'.\n"));
    EXPECT_TRUE(IsRecordedAsFailed(toHost));

    const std::wstring toPage = Wide(server.GetURL("/to-page"));
    const std::wstring closing = Wide(server.GetURL("/closing"));
    EXPECT_FALSE(Open(toPage).opened);
    EXPECT_TRUE(mOwner.mDelegate.Has(L"error: HTTP server closed '" + closing + L"' without an answer.\n"));
    EXPECT_TRUE(mOwner.mDelegate.Has(L"status: Failed to fetch url '" + closing + L" (errcode 999)'.\n"));
    EXPECT_TRUE(IsRecordedAsFailed(toPage));
}

// Each answer alone comes within the deadline; the redirect and the page together do not.
TEST_F(URLOpener, OneDeadlineHoldsForAWholeFetchWithItsRedirects)
{
    QZ_REQUIRE_TEST_SERVICES();
    CQZ_TestMainSettings keep;
    // Each answer alone comes within the deadline, the two together do not. The redirect comes
    // quickly, so that a loaded machine still fails the fetch on its second answer.
    QZ_SetStringSetting(kQZ_KeyMaxTransferTime, L"4");
    CQZ_TestHTTPServer server(
        CQZ_TestHTTPServer::Trickle("/a", 15, "HTTP/1.0 302 Found\r\nLocation: /b\r\nX: 0123456\r\n\r\n") + "|" +
        CQZ_TestHTTPServer::Trickle("/b", 80, Page("200 OK", "", std::string(26, 'b'))));
    const std::wstring a = Wide(server.GetURL("/a"));
    QZ_Opened opened = Open(a);
    EXPECT_FALSE(opened.opened);
    EXPECT_TRUE(mOwner.mDelegate.Has(L"status: Failed to fetch url '" + Wide(server.GetURL("/b")) + L" (errcode 10060)'.\n"));
}

TEST_F(URLOpener, CancellingASlowAnswerEndsTheOpenAtOnce)
{
    QZ_REQUIRE_TEST_SERVICES();
    CQZ_TestHTTPServer server(CQZ_TestHTTPServer::Silent("*"));
    CQZ_VThread worker;
    CQZ_RecordingDelegate delegate;
    DWORD cancelledAt = 0;
    std::thread canceller([&] {
        while (server.GetRequests().empty())
            QZ_Sleep(5);
        cancelledAt = GetTickCount();
        worker.Disable();
    });
    CQZ_URLOpener opener;
    opener.SetURL(CQZ_URL(Wide(server.GetURL("/slow")).c_str(), false));
    CQZ_DocumentContext context(&worker, &delegate);
    bool opened = opener.Open(context);
    DWORD endedAt = GetTickCount();
    canceller.join();
    EXPECT_FALSE(opened);
    EXPECT_TRUE(worker.HasSeenCancel());
    EXPECT_LE(endedAt - cancelledAt, 100u);
    EXPECT_EQ(nullptr, opener.GetResultStream());
}
