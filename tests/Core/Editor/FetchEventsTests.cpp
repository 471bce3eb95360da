// Tests of fetching a document's pictures and style sheets on worker threads, from local files and the loopback HTTP server.
#include <gtest/gtest.h>

#include <string>

#include "QZ_CSSStyleSheetCache.h"
#include "QZ_DocumentCache.h"
#include "QZ_FailedURL.h"
#include "QZ_URLCache.h"
#include "QZ_VEvent_S_FetchImageDocument.h"
#include "QZ_VEvent_S_FetchStyleDocuments.h"
#include "QZ_VEvent_S_UpdateLayouts.h"
#include "TestHTTPServer.h"
#include "TestSaveFixture.h"

namespace {

// Runs fetch events for pictures and style sheets through the fixture's editor, then checks what
// they leave behind: cached documents and sheets, failure records, log texts and the update
// waiting in the editor's queue. The usual course is to forget a URL, run the event on a worker,
// look at the queue while it is still unpumped, and drain it at the end. The abort test queues its
// event instead, because it has to act while the fetch is running. The caches and the failure
// registry are reached through global functions, so the tests clear their URLs there explicitly.
std::string Picture()
{
    return QZ_ReadWholeFile(QZ_TestDataPath(L"small.gif"));
}

// Builds a complete HTTP/1.0 answer with the length taken from the body in bytes. A body of 10
// bytes gives "Content-Length: 10", followed by the blank line that ends the headers.
std::string Answer(const std::string& type, const std::string& body)
{
    return "HTTP/1.0 200 OK\r\nContent-Type: " + type + "\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\n\r\n" + body;
}

bool IsCachedSheet(const CQZ_URL& url)
{
    // Held for the whole search. The function returns a bool and not the sheet, so no pointer into
    // the cache is used after the lock is released.
    CQZ_VThreadLockHold hold(CQZ_CSSStyleSheetCache::GetLock());
    return CQZ_CSSStyleSheetCache::FindSheet(url) != nullptr;
}

// The editor's page and its resources forgotten, so that each case fetches anew.
void Forget(const CQZ_URL& url)
{
    // Used for pictures and sheets alike, so a URL need not be present in each of these four
    // places.
    QZ_ForgetFailedURL(url);
    QZ_GetURLCache()->Remove(url);
    QZ_ForgetDocument(url);
    CQZ_CSSStyleSheetCache::EvictSheet(url);
}

class FetchEvents : public CQZ_TestSaveFixture
{
public:
    // Runs the event on a worker of the editor's thread and waits for it; what it queues waits in the editor's
    // queue, unpumped.
    void RunOnWorker(CQZ_VEvent* event)
    {
        // A new event starts out detached. The bit is cleared because this function waits for the
        // worker to end before it looks at the queue. Callers pass a new event and do not delete
        // it or use it afterwards.
        event->SetFlag(CQZ_VEvent::kDetached, false);
        mEditor.GetThread().RunEventInChildThread(event);
        DeliverMessages();
    }
    // A worker's texts reach the editor as forwarded messages: those waiting first are delivered, so that what
    // the worker queued besides them runs next.
    void DeliverMessages()
    {
        // Looks at the front again after every pump and stops at an empty queue or at the first
        // event of another kind. Messages behind such an event stay queued.
        for (CQZ_VEvent* next = mEditor.GetThread().PeekEvent(); next && next->GetTypeCode() == kQZ_EventForwardUserMessage;
             next = mEditor.GetThread().PeekEvent())
            mEditor.GetThread().PumpEvent();
    }
    // The update the editor's thread would run next, or null.
    CQZ_VEvent_S_UpdateLayouts* NextUpdate()
    {
        // The update is found by its type code, which makes the cast valid. It stays in the queue,
        // so the pointer is good only until the queue is pumped or a later fetch replaces the
        // update.
        DeliverMessages();
        CQZ_VEvent* next = mEditor.GetThread().PeekEventOfType(kQZ_EventUpdateLayouts);
        return static_cast<CQZ_VEvent_S_UpdateLayouts*>(next);
    }
    // An update that runs in a thread of its own queues the views' update when it ends, after the pumping
    // stopped: the queue is drained only when it is still empty once no child thread is left.
    void DrainQueue()
    {
        // Both loops are bounded, so that events which keep queueing others cannot hang the test.
        for (int round = 0; round < 100; ++round) {
            for (int i = 0; i < 100 && mEditor.GetThread().GetEventCount() > 0; ++i)
                mEditor.GetThread().PumpEvent();
            mEditor.GetThread().WaitForChildThreads();
            // Checked after the wait, since a child thread may have queued something as it ended;
            // in that case another round pumps it.
            if (mEditor.GetThread().GetEventCount() == 0)
                return;
        }
    }
};

} // namespace

TEST_F(FetchEvents, APictureFromAFileOrTheLoopbackServerIsDecodedAndLaidOutOnce)
{
    QZ_REQUIRE_TEST_SERVICES();
    CQZ_TestHTTPServer server(CQZ_TestHTTPServer::Send("/pic.gif", Answer("image/gif", Picture())));
    const std::wstring file = Write(L"pic.gif", Picture());
    // The same picture is fetched by both routes with the same expectations. The second
    // constructor argument is false here because the text is a URL and not a file path.
    for (const CQZ_URL& url : {FileURL(file), CQZ_URL(server.GetWideURL("/pic.gif").c_str(), false)}) {
        SCOPED_TRACE(QZ_TestNarrow(url.GetText().GetText()));
        Forget(url);
        RunOnWorker(new CQZ_VEvent_S_FetchImageDocument(url));
        EXPECT_NE(QZ_FindDocument(url), nullptr);
        CQZ_VEvent_S_UpdateLayouts* update = NextUpdate();
        ASSERT_NE(update, nullptr);
        EXPECT_EQ(update->GetUpdate().GetCode(), CQZ_LayoutUpdate::kPicturesResized);
        EXPECT_TRUE(update->GetUpdate().GetURL().EqualsText(url));
        // The update for a picture runs on the editor's thread, unlike the one for style sheets,
        // which gets a thread of its own.
        EXPECT_FALSE(update->HasFlag(CQZ_VEvent::kRunInOwnThread));
        // A second fetch of the picture replaces the update that still waits.
        RunOnWorker(new CQZ_VEvent_S_FetchImageDocument(url));
        // Two fetches have run with no pumping of updates in between, so a count of 1 and not 2
        // shows the replacement.
        EXPECT_EQ(mEditor.GetThread().GetEventCount(), 1);
        // Empties the queue for the next URL; an update left over from the first would be found by
        // NextUpdate in its place.
        DrainQueue();
    }
}

TEST_F(FetchEvents, APictureThatCannotBeDecodedIsRecordedAndTheViewsAreRedrawn)
{
    // The data begins with a GIF signature, but what follows is plain text that cannot be decoded.
    const CQZ_URL url = FileURL(Write(L"bad.gif", "GIF89a but no picture"));
    Forget(url);
    RunOnWorker(new CQZ_VEvent_S_FetchImageDocument(url));
    EXPECT_EQ(QZ_FindDocument(url), nullptr);
    const std::wstring text = L"Failed to read image document '" + QZ_TestText(url.GetText()) + L"'.\n";
    {
        // Covers the lookup and each use of the record, and is released at the end of the block,
        // before the queue is pumped.
        CQZ_VThreadLockHold hold(QZ_GetFailedURLRegistryLock());
        CQZ_FailedURL* failed = QZ_FindFailedURL(url);
        ASSERT_NE(failed, nullptr);
        EXPECT_EQ(QZ_TestText(failed->GetMessage()), text);
    }
    EXPECT_TRUE(QZ_TestContains(QZ_TestText(mDelegate.TakeLog()), L"message:" + text));
    // RunOnWorker has already delivered the forwarded message, so the front of the queue is the
    // event that the failed fetch added.
    CQZ_VEvent* next = mEditor.GetThread().PeekEvent();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->GetTypeCode(), kQZ_EventUpdateViews);
    DrainQueue();
    Forget(url);
}

TEST_F(FetchEvents, WithPictureFetchingDisabledNothingIsFetched)
{
    QZ_GetSettingsStore().SetValue(kQZ_KeyDisableImageFetching, L"TRUE");
    // The file is a valid picture, so it can be missing from the cache only because of the
    // setting.
    const CQZ_URL url = FileURL(Write(L"pic.gif", Picture()));
    Forget(url);
    RunOnWorker(new CQZ_VEvent_S_FetchImageDocument(url));
    EXPECT_EQ(QZ_FindDocument(url), nullptr);
    EXPECT_EQ(mEditor.GetThread().GetEventCount(), 0);
}

TEST_F(FetchEvents, AnAbortDuringAFetchQueuesNothing)
{
    QZ_REQUIRE_TEST_SERVICES();
    const std::string answer = Answer("image/gif", Picture());
    CQZ_TestHTTPServer server(CQZ_TestHTTPServer::Trickle("/slow.gif", 20, answer));
    const CQZ_URL url(server.GetWideURL("/slow.gif").c_str(), false);
    Forget(url);
    auto* fetch = new CQZ_VEvent_S_FetchImageDocument(url);
    fetch->SetFlag(CQZ_VEvent::kRunInOwnThread, true);
    mEditor.GetThread().QueueEvent(fetch, false);
    // Waits until the server has seen the request, for at least 2 seconds at most (400 rounds of 5
    // ms). An abort before that point would not meet a running fetch. Nothing is pumped here, so
    // the event has to start its thread when it is queued.
    for (int i = 0; i < 400 && server.GetRequests().empty(); ++i)
        Sleep(5);
    ASSERT_FALSE(server.GetRequests().empty()) << "the fetch started";
    mEditor.Abort();
    // The queue is judged after the worker has ended, as a running one could still add an event.
    // Forwarded messages are then delivered, so that they do not count.
    mEditor.GetThread().WaitForChildThreads();
    DeliverMessages();
    EXPECT_EQ(mEditor.GetThread().GetEventCount(), 0) << "nothing queued after the cancel";
    EXPECT_EQ(QZ_FindDocument(url), nullptr);
    Forget(url);
}

TEST_F(FetchEvents, ASheetAndTheSheetItImportsArriveInOneFetchAndRestyleOnAThreadOfTheirOwn)
{
    // The page names the first sheet, and only that sheet names the second. Finding both in the
    // cache shows that the fetch followed the import.
    const CQZ_URL first = FileURL(Write(L"first.css", "@import url(second.css);\nP { color: red }\n"));
    const CQZ_URL second = FileURL(Write(L"second.css", "P { margin: 0 }\n"));
    const std::wstring page = Write(L"page.htm", "<html><head><style>@import url(first.css);</style></head>"
                                                 "<body><p>x</p></body></html>");
    Open(page);
    // Drained before the sheets are forgotten, or work still pending from opening the page could
    // put them back into the cache.
    DrainQueue();
    Forget(first);
    Forget(second);
    mEditor.GetDocument()->MarkStyleSheetsChanged();
    // The event is given no URLs; it has to find the sheets through the editor's document.
    RunOnWorker(new CQZ_VEvent_S_FetchStyleDocuments);
    EXPECT_TRUE(IsCachedSheet(first));
    EXPECT_TRUE(IsCachedSheet(second));
    CQZ_VEvent_S_UpdateLayouts* update = NextUpdate();
    ASSERT_NE(update, nullptr);
    EXPECT_EQ(update->GetUpdate().GetCode(), CQZ_LayoutUpdate::kStyleSheetsFetched);
    EXPECT_TRUE(update->HasFlag(CQZ_VEvent::kRunInOwnThread));
    DrainQueue();
    Forget(first);
    Forget(second);
}

TEST_F(FetchEvents, WithNothingToFetchOnlyTheRelayoutBitOrTheDisablingSettingRestyles)
{
    const std::wstring page = Write(L"page.htm", "<html><body><p>x</p></body></html>");
    Open(page);
    DrainQueue();
    struct Case
    {
        const char* name;
        uint8_t options;
        // Written to the settings for every case, also as "FALSE", so that no case depends on the
        // one before it.
        const wchar_t* disabled;
        bool restyles;
        // Whether the closing status text is expected. With fetching disabled the page is still
        // restyled, but that text does not appear.
        bool done;
    } cases[] = {
        {"bit 0 clear", 0, L"FALSE", false, true},
        {"bit 0 set", CQZ_VEvent_S_FetchStyleDocuments::kRelayoutAlways, L"FALSE", true, true},
        {"fetching disabled", 0, L"TRUE", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QZ_GetSettingsStore().SetValue(kQZ_KeyDisableStyleSheetFetching, c.disabled);
        RunOnWorker(new CQZ_VEvent_S_FetchStyleDocuments(c.options));
        CQZ_VEvent_S_UpdateLayouts* update = NextUpdate();
        // No update is the right result in the first case, so null is compared here and the code
        // is read only when there is one.
        EXPECT_EQ(update != nullptr, c.restyles);
        if (update) {
            EXPECT_EQ(update->GetUpdate().GetCode(), CQZ_LayoutUpdate::kStyleSheetsFetched);
        }
        // Counts the whole queue, so an event of another kind beside the update would fail the
        // case as well.
        EXPECT_EQ(mEditor.GetThread().GetEventCount(), c.restyles ? 1 : 0);
        EXPECT_EQ(QZ_TestContains(QZ_TestText(mDelegate.TakeLog()), L"status:Done fetching style sheets.\n"), c.done);
        DrainQueue();
    }
}

TEST_F(FetchEvents, ACopyHasItsOwnSheetsToFetch)
{
    CQZ_VEvent_S_FetchStyleDocuments original(CQZ_VEvent_S_FetchStyleDocuments::kRelayoutAlways);
    original.GetSheetURLs().Add(new CQZ_URL(L"file:///C:/a.css", false));
    CQZ_VEvent_S_FetchStyleDocuments copy(original);
    // The original's URL is changed after the copy was made. If the copy had taken over the
    // pointer and not the URL, it would show the changed text too.
    original.GetSheetURLs().GetAt(0)->SetText(L"file:///C:/changed.css");
    ASSERT_EQ(copy.GetSheetURLs().GetSize(), 1);
    EXPECT_EQ(QZ_TestText(copy.GetSheetURLs().GetAt(0)->GetText()), L"file:///C:/a.css");
    EXPECT_EQ(copy.GetOptions(), CQZ_VEvent_S_FetchStyleDocuments::kRelayoutAlways);
}
