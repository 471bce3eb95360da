// CQZ_VEditor: the core side of one document window: thread, delegate, location, document lock, status, fetch queue and panes.
//
// The editor's thread is attached to the user-interface thread at construction, so work queued from that thread
// runs at once and work from workers waits for the idle pump. One document lock guards the document and the fetch
// queue. The delegate is a plain one until the document editor makes its own (CreateUIDelegate); work without a
// window (tests, benches, the paged file) may lend one, which the editor then never deletes. The frame-set root
// belongs to the document; the editor only looks through it.
#pragma once

#include <atomic>
#include <cstdint>

#include "QZ_Bookmark.h"
#include "QZ_CSSLength.h"
#include "QZ_FileInfo.h"
#include "QZ_History.h"
#include "QZ_Link.h"
#include "QZ_ObjectArray.h"
#include "QZ_StringMap.h"
#include "QZ_URL.h"
#include "QZ_VCommandKey.h"
#include "QZ_VEvent.h"
#include "QZ_VMenu.h"
#include "QZ_VThread.h"
#include "QZ_VThreadLock.h"

struct HWND__;

class CQZ_DocumentContext;
class CQZ_FrameItem;
class CQZ_UIDelegate;
class CQZ_UndoChain;
class CQZ_VCommandRecord;
class CQZ_VPane;

// The flag bits of an open request (a CQZ_Bookmark used as a value) and of an editor's location.
enum QZ_OpenRequestFlag : uint8_t
{
    kQZ_OpenInBrowserMode = 0x01,
    kQZ_OpenInNewEditor = 0x02,
    kQZ_OpenFromTemplate = 0x04,
    kQZ_OpenWithoutSaveQuestion = 0x08,
    kQZ_OpenReadOnly = 0x10,
    kQZ_OpenRevisitReloads = 0x40,
    kQZ_OpenFolder = 0x80,
};

class CQZ_VEditor : public CQZ_VThreadOwner
{
public:
    static constexpr int32_t kDocumentEditor = 1;
    // Title mark: the window title shows the document as modified.
    static constexpr uint8_t kTitleModified = 0x01;

    // A null delegate: the editor makes a plain one of its own.
    explicit CQZ_VEditor(CQZ_UIDelegate* lentDelegate = nullptr);
    ~CQZ_VEditor() override;
    CQZ_VEditor(const CQZ_VEditor&) = delete;
    CQZ_VEditor& operator=(const CQZ_VEditor&) = delete;

    // ---- Virtual operations, in slot order ----
    virtual int32_t GetKind() const { return 0; }
    virtual const wchar_t* GetPrettyTypeName() const;
    // The window title.
    virtual void GetTitle(CQZ_String& title) const;
    virtual bool IsEmpty() const { return false; }
    virtual bool IsBlank() const { return false; }
    virtual bool IsClean() const { return false; }
    virtual void SetModified(bool) {}
    virtual void LoadViewSettings() {}
    // Forgets an embedded editor (a frame of a frame set) that goes away.
    virtual void RemoveEmbeddedEditor(CQZ_VEditor*) {}
    // The commands every editor shares, then the application's (QZ_VEditor_C_Commands.cpp): 1 when handled.
    virtual int32_t DoCommand(CQZ_VCommandRecord& record);
    // 1 when the record was answered.
    virtual int32_t UpdateCommand(CQZ_VCommandRecord& record);
    // The state of a Window menu item (QZ_VEditor_C_Menus.cpp): 1 when the entry is one the editor knows.
    virtual int32_t UpdateWindowCommand(CQZ_Link& entry, CQZ_VCommandRecord& record);
    // Shows the view of the window entry at the index; an index past the end does nothing.
    virtual void ActivateWindowEntry(int32_t) {}
    // The Frames entry's disabled bit follows the document's frame set.
    virtual void UpdateWindowEntries() {}
    // The pane that shows the entry, or null.
    virtual CQZ_VPane* FindPaneForEntry(const CQZ_Link&) { return nullptr; }
    // Fill the menu bar and the shortcut table; an editor without menus of its own leaves them empty.
    virtual void BuildMenuBar() {}
    virtual void BuildCommandKeys() {}
    virtual void OnIdle() = 0;
    // Opens the request in this editor, asking first when `ask` is set.
    virtual void OpenLocation(const CQZ_Bookmark&, bool) {}
    virtual bool CanClose() { return true; }
    // The Close command: false when the user kept the editor open.
    virtual bool Close() = 0;
    virtual bool Destroy() = 0;
    // Exit's question: false when the user cancelled.
    virtual bool CloseAsking() = 0;
    virtual HWND__* GetWindowHandle() const = 0;
    virtual void UpdateWindowTitle() = 0;
    virtual void BringToTop() = 0;
    // The status line's text; nothing for a null text.
    virtual void SetStatusText(const wchar_t* text) = 0;
    // Shows the progress record in the window.
    virtual void SetProgress(const CQZ_VEventStatus& status) = 0;
    // The frame's toolbars show the record's state.
    virtual void UpdateCommandState(CQZ_VCommandRecord& record) = 0;
    // Offers the record to the frame's toolbars: true when one of them answered it.
    virtual bool RouteToToolbars(CQZ_VCommandRecord& record) = 0;

    // ---- The thread's owner ----
    CQZ_VThread& GetThread() override { return mThread; }
    CQZ_UIDelegate* GetUIDelegate() override { return moUIDelegate; }
    // The document's base, or the shared "file://C:/" while it has none.
    const CQZ_URL& GetBaseURL() override;
    // Made on first use (src/Core/Operations).
    CQZ_UndoChain* GetUndoChain() override;
    // The Undo and Redo commands: queue "undo" or "redo", normal, issued by the editor; offered while
    // their stack holds an operation (src/Core/Operations).
    void Undo();
    void Redo();
    bool CanUndo();
    bool CanRedo();
    void ClearUndoChain();
    // Made on first use, with automatic spelling as the settings had it when the editor was made.
    CQZ_SpellChecker* GetSpellChecker() const override;
    // Whether the checker was made.
    bool HasSpellChecker() const { return moSpellChecker != nullptr; }
    // Ends the background work (the kinds of the abort list) and empties the fetch queue; an idle
    // editor stays untouched, its status line too.
    void Abort() override;
    // Queues a request of kind "image".
    void RequestImageFetch(const CQZ_URL& url) override;

    // The editor whose thread runs the context's work, or null.
    static CQZ_VEditor* FromContext(const CQZ_DocumentContext& context);

    // ---- Location and addresses ----
    const CQZ_URL& GetURL() const { return mLocation.GetURL(); }
    void SetURL(const CQZ_URL& url) { mLocation.SetURL(url); }
    CQZ_Bookmark& GetLocation() { return mLocation; }
    const CQZ_Bookmark& GetLocation() const { return mLocation; }
    const CQZ_String& GetTitleText() const { return mLocation.GetTitle(); }
    const CQZ_URL& GetSaveURL() const { return mSaveURL; }
    void SetSaveURL(const CQZ_URL& url) { mSaveURL = url; }
    void SetBaseURL(const CQZ_URL& url) { mBaseURL = url; }
    const CQZ_URL& GetFallbackBaseURL() const { return mFallbackBaseURL; }
    CQZ_FileInfo& GetFileInfo() { return mFileInfo; }
    // An absolute URL is copied, taking the base's target when it has none; a relative one is
    // resolved against the base.
    void ResolveURL(const CQZ_URL& url, CQZ_URL& result);
    CQZ_History& GetHistory() { return mHistory; }
    TQZ_ObjectArray<CQZ_Link>& GetWindowEntries() { return mWindowEntries; }

    // ---- The lists its menus rebuild whenever they open (QZ_VEditor_C_Menus.cpp) ----
    // The ids of one list's items: a fill stops there and shows the rest as a disabled "<more>".
    static constexpr int32_t kListCapacity = 900;
    // A list's submenu asking for itself: filled for the menu sources; false for any other record.
    bool FillListMenu(CQZ_VCommandRecord& record);
    void FillWindowMenu(CQZ_VCommandRecord& record);
    void FillRecentMenu(CQZ_VCommandRecord& record);
    void FillBookmarksMenu(CQZ_VCommandRecord& record);
    void FillEditorsMenu(CQZ_VCommandRecord& record);
    // The folder's children into the menu, keyed from the counter up, folders with children as submenus; false once
    // the keys ran past the list's ids.
    bool AppendBookmarkItems(CQZ_Bookmark& folder, CQZ_VMenu& menu, int32_t& key, int32_t commandID, bool reverse,
                             bool sort);
    // The bookmark folder and the recent list the fills show: the help ones for a read-only editor.
    CQZ_Bookmark& GetBookmarkList();
    CQZ_Bookmark& GetRecentList();

    // ---- Menu bar and shortcuts (QZ_VEditor_C_Commands.cpp) ----
    // Built on first use.
    CQZ_VCommandKeyTable& GetCommandKeys();
    // Built on first use, the shortcuts' texts beside their items.
    CQZ_VMenu& GetMenuBar();

    // ---- Embedding ----
    bool IsEmbedded() const { return mEmbedded; }
    void SetEmbedded(bool embedded) { mEmbedded = embedded; }
    CQZ_VEditor* GetParentEditor() const { return moParentEditor; }
    void SetParentEditor(CQZ_VEditor* parent) { moParentEditor = parent; }
    // Up the parent chain while the editor is embedded and has a parent.
    CQZ_VEditor* GetOutermostEditor();
    // The first enclosing editor at the URL's location, or null (frame sets that show themselves).
    CQZ_VEditor* FindEnclosingEditorAt(const CQZ_URL& url);

    // ---- Flags ----
    bool AsksToSave() const { return mAskToSave; }
    void SetAskToSave(bool ask) { mAskToSave = ask; }
    bool IsReadOnly() const { return mReadOnly; }
    void SetReadOnly(bool readOnly) { mReadOnly = readOnly; }
    bool IsSpellCheckOn() const { return mSpellCheckOn; }

    // The frame tells the application which editor is active.
    void NotifyActivated();
    void NotifyDeactivated();

    // ---- Panes (src/Core/Views): owned; RemovePane leaves the pane to its caller ----
    void AddPane(CQZ_VPane* pane);
    void RemovePane(CQZ_VPane* pane);
    int32_t GetPaneCount() const { return mPanes.GetSize(); }
    CQZ_VPane* GetPaneAt(int32_t index) const;
    void DeleteAllPanes() { mPanes.RemoveAll(); }


    // ---- Status line and progress (QZ_VEditor_C_Status.cpp) ----
    // The text on the outermost editor's status line; nothing for a null text.
    void ShowStatusText(const wchar_t* text);
    // Empties the log, the progress record and the title marks, and the status line.
    void ResetStatus();
    // Fills the record from the running events of the thread and its children; a busy record
    // without a total becomes a bar that swings between 0 and 100.
    void UpdateStatus(CQZ_VEventStatus& status);
    CQZ_VEventStatus& GetStatus() { return mStatus; }
    uint8_t GetTitleMarks() const { return mTitleMarks; }
    void SetTitleMarks(uint8_t marks) { mTitleMarks = marks; }
    // Ends every event and empties the fetch queue.
    void Stop();
    // The frame's toolbars bring their states up to date for a pass of that source.
    void RefreshCommandStates(int32_t source);
    // Views offer a record of their own to the toolbars: true when one answered it.
    bool RefreshCommandStates(CQZ_VCommandRecord& record) { return RouteToToolbars(record); }

    // ---- Resources to fetch ----
    // Queues a copy of the request unless its URL failed before or one for the same resource and
    // kind waits already.
    void QueueResourceFetch(const CQZ_Bookmark& request);
    // Takes the first request: an image starts a fetch on a thread of its own (true); any other
    // kind is dropped (false); false on an empty queue.
    bool FetchNextResource();
    int32_t GetQueuedFetchCount();
    // The same count without the document lock: workers change the queue while menus ask.
    int32_t GetFetchCountUnlocked() const { return mFetchCount.load(); }

    // Guards the document and the fetch queue.
    CQZ_VThreadLock& GetDocumentLock() { return mDocumentLock; }

    // Idle times on the tick clock (the idle work's).
    uint64_t GetLastIdleTime() const { return mLastIdleTime; }
    void SetLastIdleTime(uint64_t time) { mLastIdleTime = time; }
    uint64_t GetLastStatusTime() const { return mLastStatusTime; }
    void SetLastStatusTime(uint64_t time) { mLastStatusTime = time; }

    // ---- What layout reads ----
    // Misspelt words are marked in frame contexts when automatic spelling is on and the editor has
    // its first view.
    void SetSpellingFlag(bool on) { mSpelling = on; }
    bool HasSpellingFlag() const { return mSpelling; }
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

protected:
    // Replaces the delegate; the editor owns the new one.
    void ReplaceUIDelegate(CQZ_UIDelegate* delegate);
    // The delegate is going: later calls on it change nothing.
    void CloseUIDelegate();
    void EmptyFetchQueue();
    // The checker goes with its document; the next use makes one again.
    void DeleteSpellChecker();
    // What BuildMenuBar and BuildCommandKeys fill.
    CQZ_VMenu& GetMenuBarToBuild() { return mMenuBar; }
    CQZ_VCommandKeyTable& GetCommandKeyTable() { return mCommandKeys; }

private:
    void TraceIfVerbose(const wchar_t* text);

    CQZ_VThread mThread;
    CQZ_UIDelegate* moUIDelegate;
    CQZ_Object* mUndoChain = nullptr; // owned; a CQZ_UndoChain, held by its root above this layer
    CQZ_Bookmark mLocation;
    CQZ_FileInfo mFileInfo;
    CQZ_URL mFallbackBaseURL;
    CQZ_URL mBaseURL;
    CQZ_URL mSaveURL;
    TQZ_ObjectArray<CQZ_Bookmark> mFetchQueue{true};
    // The queued fetches' keys (FetchKey), so that a page of many pictures is queued in time linear in their number.
    TQZ_StringMap<bool> mQueuedFetches;
    std::atomic<int32_t> mFetchCount{0}; // mFetchQueue's size, written under the document lock
    CQZ_VMenu mMenuBar;
    CQZ_VCommandKeyTable mCommandKeys;
    bool mEmbedded = false;
    CQZ_VEditor* moParentEditor = nullptr;
    CQZ_VThreadLock mDocumentLock;
    CQZ_VEventStatus mStatus;
    uint8_t mTitleMarks = 0;
    uint64_t mLastIdleTime = 0;
    uint64_t mLastStatusTime = 0;
    CQZ_History mHistory;
    TQZ_ObjectArray<CQZ_Link> mWindowEntries{true};
    bool mAskToSave = true;
    bool mReadOnly = false;
    TQZ_ObjectArray<CQZ_Object> mPanes{true}; // CQZ_VPane, a class above this layer
    mutable CQZ_SpellChecker* moSpellChecker = nullptr;
    bool mSpellCheckOn = false;
    bool mDelegateLent = false;
    CQZ_FrameItem* moFrameSetRoot = nullptr;
    CQZ_CSSLength mPageMarginLeft;
    CQZ_CSSLength mPageMarginTop;
    bool mSpelling = false;
    bool mFirstView = false;
    mutable CQZ_VThreadLock mMakeLock; // the undo chain and the spell checker while they are made
};
