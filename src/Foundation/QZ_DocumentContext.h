// CQZ_DocumentContext: what a piece of work on a document carries: its thread, its UI delegate, its base URL and its document.
#pragma once

#include "QZ_URL.h"

class CQZ_HTMLDocument;
class CQZ_Resource;
class CQZ_SpellChecker;
class CQZ_UIDelegate;
class CQZ_UndoChain;
class CQZ_VThread;
class CQZ_VThreadOwner;

// Made on the stack by the code that processes an event, for the length of that work, and copied
// by value where a worker needs its own. It owns only its base URL; the thread, the delegate and
// the document outlive the work. What belongs to the editor it reaches through the thread's owner
// (CQZ_VThreadOwner), which the editor implements.
class CQZ_DocumentContext
{
public:
    CQZ_DocumentContext();
    // The base URL is that of the thread's owner, or "file://C:/" for a thread without one; the
    // document is that of a document editor owning the thread.
    CQZ_DocumentContext(CQZ_VThread* thread, CQZ_UIDelegate* delegate);

    CQZ_VThread* GetThread() const { return moThread; }
    // The cancel test of long work: true when the work's thread has been asked to stop, which
    // then notes that the work saw it. Work without a thread is never cancelled.
    bool IsCancelled() const;
    CQZ_UIDelegate* GetUIDelegate() const { return moUIDelegate; }
    const CQZ_URL& GetBaseURL() const { return mBaseURL; }
    void SetBaseURL(const CQZ_URL& url) { mBaseURL = url; }

    // The owner of the thread: an editor, the application core, or null.
    CQZ_VThreadOwner* GetOwner() const;
    // The undo chain and spelling checker of the thread's editor, null for other owners.
    CQZ_UndoChain* GetUndoChain() const;
    CQZ_SpellChecker* GetSpellChecker() const;
    // The context's document, or when it has none the document of the thread's editor.
    CQZ_HTMLDocument* GetDocument() const;
    void SetDocument(CQZ_HTMLDocument* document) { moDocument = document; }

    // A relative URL is resolved against the base; an absolute one is copied and, lacking a
    // frame target of its own, takes the base's (the target a BASE tag gave).
    void ResolveURL(const CQZ_URL& url, CQZ_URL& result) const;
    // The cached image document of a URL, or null; a missing one is queued for fetching with the
    // thread's editor when fetch is set.
    CQZ_Resource* GetImageDocument(const CQZ_URL& url, bool fetch) const;
    // Asks the thread's editor to fetch the picture; answers null, as nothing is there yet.
    CQZ_Resource* RequestImageFetch(const CQZ_URL& url) const;

private:
    CQZ_VThread* moThread;
    CQZ_UIDelegate* moUIDelegate;
    CQZ_URL mBaseURL;
    CQZ_HTMLDocument* moDocument;
};
