// Image documents and the URL registries they pass through: content types, loading states and threads.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "QZ_DocumentCache.h"
#include "QZ_FailedURL.h"
#include "QZ_ImageDocument.h"
#include "QZ_Stream.h"
#include "QZ_URLCache.h"
#include "TestPictures.h"

namespace {

CQZ_URL MakeURL(const wchar_t* text)
{
    CQZ_URL url;
    url.SetText(text);
    return url;
}

// A content-cache entry over a copy of the bytes; the entry holds the stream's only reference.
CQZ_URLCacheEntry* MakeEntry(const CQZ_URL& url, const std::string& bytes)
{
    auto* stream = new CQZ_Stream;
    stream->OpenMemory();
    stream->WriteBytes(bytes.data(), static_cast<int32_t>(bytes.size()));
    // Writing leaves the position at the end, so the stream is rewound for the reader.
    stream->Rewind();
    // The caller gets the entry and must either delete it or hand it to a cache.
    auto* entry = new CQZ_URLCacheEntry(url);
    entry->SetStream(stream);
    return entry;
}

// The steps of the URL opener for a picture: the raw content into the resource cache, then the
// decoded document into the document cache when the picture decodes.
void FetchPicture(const CQZ_URL& url, const std::string& bytes)
{
    CQZ_URLCacheEntry* entry = MakeEntry(url, bytes);
    {
        // The lock is held for the insertion alone, so other threads are not kept waiting while
        // the picture is decoded. Load then reads the entry without the lock, so nobody else may
        // remove this URL meanwhile.
        CQZ_VThreadLockHold hold(QZ_GetURLCache()->GetLock());
        QZ_GetURLCache()->Add(entry, url);
    }
    auto* document = new CQZ_ImageDocument;
    // A decoded document is handed to the cache and must not be deleted here. One that fails is
    // deleted, and its raw content stays behind in the resource cache.
    if (document->Load(*entry, nullptr))
        QZ_AddDocument(document, url);
    else
        delete document;
}

void Forget(const CQZ_URL& url)
{
    // Each of the three registries may lack the URL. A loaded picture has no failure record, for
    // example, and a failed one no document.
    QZ_GetURLCache()->Remove(url);
    QZ_ForgetDocument(url);
    QZ_ForgetFailedURL(url);
}

} // namespace

TEST(ImageDocument, LoadsByTheSniffedContentTypeAndTakesTheURL)
{
    struct Case
    {
        const wchar_t* fixture;
        bool loaded;
        int32_t width;
    };
    const Case cases[] = {
        {L"small.gif", true, 8}, {L"small.png", true, 8}, {L"small.jpg", true, 8}, {L"small.bmp", true, 8},
        {L"Images/beyond-screen.gif", false, 4}, // the logical screen read before the fault stays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QZ_TestNarrow(c.fixture));
        // The address has no file extension, so only the bytes can tell the picture's type.
        const CQZ_URL url = MakeURL(L"http://pictures.test/picture");
        CQZ_URLCacheEntry* entry = MakeEntry(url, QZ_TestPictureBytes(c.fixture));
        CQZ_ImageDocument document;
        EXPECT_EQ(3, document.GetResourceKind());
        EXPECT_EQ(c.loaded, document.Load(*entry, nullptr));
        EXPECT_EQ(c.width, document.GetImage().GetPixelWidth());
        // The document takes the URL only when loading succeeds. Until then its own URL is empty.
        EXPECT_EQ(c.loaded ? url.GetText() : CQZ_String(), document.GetURL().GetText());
        // Load leaves the entry with the caller, after failure as well as success.
        delete entry;
    }
    CQZ_URLCacheEntry* sheet = MakeEntry(MakeURL(L"http://pictures.test/sheet.css"), "/* not a picture */");
    CQZ_ImageDocument document;
    EXPECT_FALSE(document.Load(*sheet, nullptr));
    EXPECT_TRUE(document.GetImage().GetPicture().IsEmpty());
    delete sheet;
}

TEST(ImageDocument, ContentTypeIsSniffedOnceAndComparedIgnoringCase)
{
    CQZ_URLCacheEntry* entry = MakeEntry(MakeURL(L"http://pictures.test/a"), "GIF89a and more");
    EXPECT_EQ(CQZ_String(L"image/gif"), entry->GetContentType());
    // Writing straight into the stream's memory changes the content behind the entry's back, which
    // shows whether the type is remembered.
    uint8_t* bytes = entry->GetStream()->GetMemoryBuffer();
    ASSERT_NE(nullptr, bytes);
    bytes[0] = 'B'; // now "BIF89a": sniffed again it would be no picture
    EXPECT_EQ(CQZ_String(L"image/gif"), entry->GetContentType());
    EXPECT_TRUE(entry->IsContentType(L"IMAGE/GIF"));
    EXPECT_FALSE(entry->IsContentType(L"image/png"));
    EXPECT_FALSE(entry->IsContentType(nullptr));
    delete entry;

    // An entry without a stream has an empty type, and that empty answer must not be kept as the
    // final one.
    CQZ_URLCacheEntry empty(MakeURL(L"http://pictures.test/b"));
    EXPECT_TRUE(empty.GetContentType().IsEmpty());
    auto* stream = new CQZ_Stream;
    stream->OpenMemory();
    // These 8 bytes are the PNG signature. The stream is not rewound here, so sniffing has to work
    // wherever the position stands.
    stream->WriteBytes("\x89PNG\r\n\x1A\n", 8);
    empty.SetStream(stream);
    EXPECT_EQ(CQZ_String(L"image/png"), empty.GetContentType()) << "a stream that comes later is sniffed";
}

TEST(ImageDocument, LoadingStatesOfAPictureURL)
{
    const CQZ_URL loaded = MakeURL(L"http://status.test/loaded.gif");
    const CQZ_URL failed = MakeURL(L"http://status.test/failed.gif");
    const CQZ_URL undecodable = MakeURL(L"http://status.test/undecodable.gif");
    const CQZ_URL unfetched = MakeURL(L"http://status.test/unfetched.gif");
    FetchPicture(loaded, QZ_TestPictureBytes(L"small.gif"));
    {
        CQZ_VThreadLockHold hold(QZ_GetFailedURLRegistryLock());
        QZ_AddFailedURL(new CQZ_FailedURL(failed, L"404 Not Found"), failed);
    }
    // The string ends at the zero byte, so 7 bytes arrive: a GIF signature and the start of a
    // cut-off header. The content is cached but no document comes of it, and the URL counts as
    // failed.
    FetchPicture(undecodable, "GIF89a\x01\x00");
    {
        CQZ_VThreadLockHold hold(QZ_GetDocumentURLCache()->GetLock());
        QZ_GetDocumentURLCache()->Add(new CQZ_URLCacheEntry(unfetched), unfetched);
    }
    struct Case
    {
        const CQZ_URL* url;
        int32_t status;
    };
    const Case cases[] = {{&loaded, kURLStatusLoaded},
                          {&failed, kURLStatusFailed},
                          {&undecodable, kURLStatusFailed},
                          {&unfetched, kURLStatusFetching}}; // the opener's document cache does not count
    for (const Case& c : cases) {
        SCOPED_TRACE(QZ_TestNarrow(c.url->GetText()));
        EXPECT_EQ(c.status, QZ_GetURLStatus(*c.url));
    }
    // The fragment #x is not part of the key, so the document stored without it is found. It still
    // belongs to the cache and is not deleted here.
    auto* document = static_cast<CQZ_ImageDocument*>(QZ_FindDocument(MakeURL(L"http://status.test/loaded.gif#x")));
    ASSERT_NE(nullptr, document);
    EXPECT_EQ(8, document->GetImage().GetPixelWidth());

    const int32_t before = QZ_GetDocumentCache()->GetRecordCount();
    QZ_ForgetDocument(unfetched);
    EXPECT_EQ(before, QZ_GetDocumentCache()->GetRecordCount()) << "forgetting an absent URL changes nothing";
    for (const CQZ_URL* url : {&loaded, &failed, &undecodable})
        Forget(*url);
    // Forget does not touch this cache, so the entry is taken out separately to leave nothing for
    // later tests.
    QZ_GetDocumentURLCache()->Remove(unfetched);
    // A URL that no registry knows counts as being fetched, so this shows that Forget removed
    // every trace.
    EXPECT_EQ(kURLStatusFetching, QZ_GetURLStatus(loaded));
    EXPECT_EQ(kURLStatusFetching, QZ_GetURLStatus(undecodable));
}

TEST(URLRegistries, ThreadsAddAndForgetWithoutLosingARecord)
{
    constexpr int32_t kThreads = 4;
    constexpr int32_t kRounds = 200;
    const std::string picture = QZ_TestPictureBytes(L"small.gif");
    // The registries are shared by the whole process and may hold records already, so the counts
    // are compared with their starting values and not with 0.
    const int32_t cachedBefore = QZ_GetURLCache()->GetRecordCount();
    const int32_t documentsBefore = QZ_GetDocumentCache()->GetRecordCount();
    // Each thread writes only its own element and the vector never grows, so no lock is needed.
    std::vector<int32_t> found(kThreads, 0);
    std::vector<std::thread> threads;
    for (int32_t t = 0; t < kThreads; ++t) {
        // The index is captured by value because the loop changes it. The picture and the counters
        // are captured by reference and outlive the threads, which are joined below.
        threads.emplace_back([t, &picture, &found] {
            for (int32_t round = 0; round < kRounds; ++round) {
                // The thread number keeps the addresses of different threads apart, while the
                // remainder makes each thread use its seven again and again: rounds 0, 7 and 14
                // share one, which works only if Forget cleared it.
                const std::wstring text = L"http://threads.test/" + std::to_wstring(t) + L"/" + std::to_wstring(round % 7);
                const CQZ_URL url = MakeURL(text.c_str());
                FetchPicture(url, picture);
                if (QZ_GetURLStatus(url) == kURLStatusLoaded)
                    ++found[t];
                Forget(url);
            }
        });
    }
    // Joining comes before the counters are read, otherwise the threads could still be writing
    // them.
    for (std::thread& thread : threads)
        thread.join();
    for (int32_t t = 0; t < kThreads; ++t)
        EXPECT_EQ(kRounds, found[t]) << "thread " << t;
    // Each addition was matched by a removal, so a lost or doubled record would shift these
    // counts.
    EXPECT_EQ(cachedBefore, QZ_GetURLCache()->GetRecordCount());
    EXPECT_EQ(documentsBefore, QZ_GetDocumentCache()->GetRecordCount());
}
