// CQZ_URLOpener: a URL turned into a character stream, from the caches, a local file, FTP or HTTP.
//
// It reads local files itself and runs FTP and HTTP session events (src/Core/Editor) on a child thread of the
// calling thread (CQZ_VThread::RunEventInChildThread); it opens only file, ftp and http URLs. A session holds its
// own counted reference to the output stream. When the caller stops waiting (a cancel), the running session and
// the caller hand it over through CQZ_VEvent::Abandon and LetGo: whichever lets go last deletes it, so neither
// frees it under the other. Producers hand over streams carrying one reference; the opener keeps one on its
// result, the cache entry another. A failed fetch leaves nothing in the stream: only a whole answer with an error
// status shows the server's page.
#pragma once

#include <cstdint>

#include "QZ_Bookmark.h"
#include "QZ_Object.h"
#include "QZ_String.h"
#include "QZ_URL.h"
#include "QZ_VThreadLock.h"

class CQZ_DocumentContext;
class CQZ_Stream;
class CQZ_URLCache;
class CQZ_VEvent;

// Consults the redirect cache, the failed-URL registry and its content cache in turn, then reads
// the file or fetches it through a session event on a child thread. Every outcome is reported
// through the context's UI delegate, and every failure is recorded, so that the URL fails at
// once next time. Only file, ftp and http URLs are opened.
class CQZ_URLOpener : public CQZ_Exportable
{
public:
    CQZ_URLOpener();
    ~CQZ_URLOpener() override;
    CQZ_URLOpener(const CQZ_URLOpener&) = delete;
    CQZ_URLOpener& operator=(const CQZ_URLOpener&) = delete;

    // True when a stream was produced; false on any failure or when the context's thread was
    // asked to stop.
    bool Open(CQZ_DocumentContext& context);

    // The item to open; its URL is the requested URL.
    CQZ_Bookmark& GetRequest() { return mRequest; }
    void SetURL(const CQZ_URL& url) { mRequest.SetURL(url); }
    // Null turns caching off; the document content cache by default.
    CQZ_URLCache* GetContentCache() const { return moContentCache; }
    void SetContentCache(CQZ_URLCache* cache) { moContentCache = cache; }
    // Whether plain text becomes HTML and foreign documents go to the converter; the resource
    // fetches (images, style sheets, classes) turn it off, and then an error page is a failure.
    bool IsConverting() const { return mConverting; }
    void SetConverting(bool converting) { mConverting = converting; }

    // Where the stream came from: after a redirect, or the converted file.
    const CQZ_URL& GetOpenedURL() const { return mOpenedURL; }
    // The last successful Open's stream; the opener holds a reference while it lives.
    CQZ_Stream* GetResultStream() const { return moResultStream; }
    // The MIME type the caller expects, or the one the HTTP server reported.
    const CQZ_String& GetContentType() const { return mContentType; }
    void SetContentType(const wchar_t* type) { mContentType = type; }
    const CQZ_String& GetMessage() const { return mMessage; }
    void SetMessage(const wchar_t* text) { mMessage = text; }
    // The converter's percentage while it converts a foreign document, 0 otherwise; it and the
    // converter's messages are read and written under the progress lock.
    int32_t GetProgress() const { return mProgress; }
    void SetProgress(int32_t percent) { mProgress = percent; }
    CQZ_VThreadLock& GetProgressLock() { return mProgressLock; }
    // Records the URL as failed with the message, so that the next open fails at once.
    static void RecordFailure(const CQZ_URL& url, const wchar_t* message);

private:
    enum class EReport { kStatus, kTrace, kError };

    void Report(CQZ_DocumentContext& context, EReport kind, const wchar_t* pattern, ...);
    void Fail(CQZ_DocumentContext& context, const CQZ_URL& url, const wchar_t* pattern, const wchar_t* argument);
    void SetResultStream(CQZ_Stream* stream);
    // The streams the steps make carry one reference, which Keep takes over.
    static CQZ_Stream* NewHeldStream();

    void FollowCachedRedirect(CQZ_DocumentContext& context, CQZ_URL& working);
    bool HasFailedBefore(CQZ_DocumentContext& context, const CQZ_URL& working);
    bool OpenFromCache(CQZ_DocumentContext& context, const CQZ_URL& working);
    bool IsTakenUnchanged(const CQZ_URL& url) const;
    CQZ_Stream* OpenLocalFile(CQZ_DocumentContext& context, const CQZ_URL& working);
    CQZ_Stream* ConvertTextFile(CQZ_DocumentContext& context, const CQZ_URL& working);
    CQZ_Stream* ReadLocalFile(CQZ_DocumentContext& context);
    void Keep(CQZ_Stream* stream, const CQZ_URL& localFile);

    // The steps served by the editors' layer (QZ_URLOpener_C_Sessions.cpp): the session events
    // and the converter.
    CQZ_Stream* FetchFTP(CQZ_DocumentContext& context, const CQZ_URL& working);
    CQZ_Stream* FetchHTTP(CQZ_DocumentContext& context, CQZ_URL& working);
    bool RunSession(CQZ_DocumentContext& context, CQZ_VEvent* session, CQZ_Stream* stream);
    bool UseErrorBody(CQZ_DocumentContext& context, const CQZ_VEvent& session, const CQZ_URL& requested,
                      const CQZ_URL& failed, CQZ_Stream& body);
    bool ConvertForeignFile(CQZ_DocumentContext& context, const CQZ_URL& working);

    CQZ_Bookmark mRequest;
    CQZ_URLCache* moContentCache;
    bool mConverting;
    CQZ_URL mOpenedURL;
    CQZ_Stream* moResultStream; // counted
    CQZ_String mContentType;
    CQZ_String mMessage;
    int32_t mProgress;
    CQZ_VThreadLock mProgressLock;
};
