// CQZ_VEditor: an editor: its thread, UI delegate, URL, page margins, frame-set tree, fetch queue and undo chain.
#pragma once

#include <cstdint>

#include "QZ_Bookmark.h"
#include "QZ_CSSLength.h"
#include "QZ_ObjectArray.h"
#include "QZ_URL.h"
#include "QZ_VThread.h"

class CQZ_DocumentContext;
class CQZ_FrameItem;
class CQZ_UIDelegate;
class CQZ_UndoChain;

// The frame-set root belongs to the document; the editor only looks through it.
class CQZ_VEditor : public CQZ_VThreadOwner
{
public:
    static constexpr int32_t kDocumentEditor = 1;

    explicit CQZ_VEditor(CQZ_UIDelegate* delegate);
    ~CQZ_VEditor() override;

    // The kind of editor; the base is of none.
    virtual int32_t GetKind() const { return 0; }
    // The editor whose thread runs the context's work, or null.
    static CQZ_VEditor* FromContext(const CQZ_DocumentContext& context);

    CQZ_VThread& GetThread() override { return mThread; }
    CQZ_UIDelegate* GetUIDelegate() override { return moUIDelegate; }
    // The document's URL, or the shared "file://C:/" while it has none.
    const CQZ_URL& GetBaseURL() override;
    const CQZ_URL& GetURL() const { return mURL; }
    void SetURL(const CQZ_URL& url) { mURL = url; }

    // Misspelt words are marked in frame contexts when automatic spelling is on and the editor has
    // its first view.
    void SetSpellingFlag(bool on) { mSpelling = on; }
    void SetFirstViewFlag(bool on) { mFirstView = on; }
    bool ShowsSpellingMarks() const { return mSpelling && mFirstView; }

    // Where positioned frames of a view without pages measure from: the page margins the editor
    // would print with (0 until the editor sets them).
    const CQZ_CSSLength& GetPageMarginLeft() const { return mPageMarginLeft; }
    const CQZ_CSSLength& GetPageMarginTop() const { return mPageMarginTop; }
    void SetPageMargins(const CQZ_CSSLength& left, const CQZ_CSSLength& top)
    {
        mPageMarginLeft = left;
        mPageMarginTop = top;
    }

    CQZ_FrameItem* GetFrameSetRoot() const { return moFrameSetRoot; }
    void SetFrameSetRoot(CQZ_FrameItem* root) { moFrameSetRoot = root; }
    // The frame of the document's frame set that shows the URL, or null.
    CQZ_FrameItem* FindFrameForURL(const CQZ_URL& url);

    // Queues a clone of the request unless its URL failed before or an equal request (URL and
    // kind) waits already.
    void QueueResourceFetch(const CQZ_Bookmark& request);
    int32_t GetQueuedFetchCount();
    // Queues a request of kind "image".
    void RequestImageFetch(const CQZ_URL& url) override;

    // Made on first use (src/Core/Operations).
    CQZ_UndoChain* GetUndoChain() override;

    // Puts the text on the status line of the window that shows the editor.
    void ShowStatusText(const wchar_t* text);
    // The status line's text; the base has no window and shows nothing.
    virtual void SetStatusText(const wchar_t* text);

private:
    CQZ_VThread mThread;
    CQZ_UIDelegate* moUIDelegate;
    CQZ_URL mURL;
    CQZ_FrameItem* moFrameSetRoot = nullptr;
    CQZ_CSSLength mPageMarginLeft;
    CQZ_CSSLength mPageMarginTop;
    bool mSpelling = false;
    bool mFirstView = false;
    TQZ_ObjectArray<CQZ_Bookmark> mFetchQueue{true};
    CQZ_VThreadLock mLock; // the fetch queue, and the undo chain while it is made
    CQZ_Object* mUndoChain = nullptr; // owned; a CQZ_UndoChain, held by its root above this layer
};
