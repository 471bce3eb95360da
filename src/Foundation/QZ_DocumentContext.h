// CQZ_DocumentContext: what a piece of work on a document carries: its thread, its UI delegate and its base URL.
#pragma once

#include "QZ_URL.h"

class CQZ_HTMLDocument;
class CQZ_Resource;
class CQZ_UIDelegate;
class CQZ_VThread;

// Made on the stack by the code that processes an event, for the length of that work.
// It owns only its base URL; the document belongs to whoever made it.
class CQZ_DocumentContext
{
public:
    CQZ_DocumentContext();
    // The base URL is that of the thread's owner, or "file://C:/" for a thread without one.
    CQZ_DocumentContext(CQZ_VThread* thread, CQZ_UIDelegate* delegate);

    CQZ_VThread* GetThread() const { return moThread; }
    // The cancel test of long work: true when the work's thread has been asked to stop, which
    // then notes that the work saw it. Work without a thread is never cancelled.
    bool IsCancelled() const;
    CQZ_UIDelegate* GetUIDelegate() const { return moUIDelegate; }
    const CQZ_URL& GetBaseURL() const { return mBaseURL; }
    void SetBaseURL(const CQZ_URL& url) { mBaseURL = url; }
    // Makes a URL absolute against the base URL; an absolute URL is copied unchanged.
    void ResolveURL(const CQZ_URL& url, CQZ_URL& result) const { result.Resolve(mBaseURL, url); }
    // The cached image document of a URL resolved against the base, or null; a missing one is
    // asked for when fetch is set, which needs an editor's fetch queue.
    CQZ_Resource* GetImageDocument(const CQZ_URL& url, bool fetch) const;
    CQZ_HTMLDocument* GetDocument() const { return moDocument; }
    void SetDocument(CQZ_HTMLDocument* document) { moDocument = document; }

private:
    CQZ_VThread* moThread;
    CQZ_UIDelegate* moUIDelegate;
    CQZ_URL mBaseURL;
    CQZ_HTMLDocument* moDocument;
};
