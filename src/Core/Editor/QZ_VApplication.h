// CQZ_VApplication: the one application core object, and the registration of the configuration defaults.
//
// CQZ_VApplication::GetTime is milliseconds of the day and starts again at midnight; deadlines and intervals are
// moments of the monotonic clock (QZ_GetTickTime) instead.
#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "QZ_Bookmark.h"
#include "QZ_Object.h"
#include "QZ_ObjectArray.h"
#include "QZ_RecentFileList.h"
#include "QZ_String.h"
#include "QZ_StringList.h"
#include "QZ_URL.h"
#include "QZ_URLList.h"
#include "QZ_VThread.h"
#include "QZ_VThreadLock.h"

struct HWND__;

class CQZ_DocumentContext;
class CQZ_Operation;
class CQZ_SettingsStore;
class CQZ_Stream;
class CQZ_StringArray;
class CQZ_StringList;
class CQZ_UIDelegate;
class CQZ_VCommandRecord;
class CQZ_VEditor;
class CQZ_VEditor_S_Document;
class CQZ_VView;

// What designers and dialog panels implement to be called on every idle tick while they are registered.
class CQZ_VIdleClient
{
public:
    virtual void OnIdle() = 0;

protected:
    ~CQZ_VIdleClient() = default;
};

// One registration of a configuration key with its default text.
struct QZ_ConfigurationDefault
{
    const wchar_t* mKey;
    const wchar_t* mValue;
};

// The registrations in order; a key registered twice keeps its later default.
const QZ_ConfigurationDefault* QZ_GetConfigurationDefaults(int32_t* count);

// Made once at start-up by every program (Start) and kept until the process ends. Its construction
// registers the configuration defaults in the main settings store, loads the stored values over them
// and records the program path, so every save of the process writes with the same settings. Its own
// thread, "application", is attached to the user-interface thread that makes the object.
class CQZ_VApplication : public CQZ_VThreadOwner
{
public:
    // Makes the application, when it is not made yet; null when memory cannot be had.
    static CQZ_VApplication* Start();
    // The application Start made, or null: asking never makes one.
    static CQZ_VApplication* GetApplication();
    ~CQZ_VApplication() override;

    CQZ_VThread& GetThread() override { return mThread; }
    CQZ_UIDelegate* GetUIDelegate() override { return moUIDelegate; }

    // Milliseconds of the day in UTC: from 0 to 86399999, and again from 0 after midnight.
    static uint32_t GetTime();

    // Raised while the application renames or recycles files (the shell pumps messages meanwhile) and while an
    // editor asks whether to reload a changed file: idle work waits while it is above 0.
    int32_t GetBusyCount() const { return mBusyCount.load(); }
    // Raised around the yes/no and yes/no/cancel boxes of the UI delegates: the idle work's checks wait.
    int32_t GetModalCount() const { return mModalCount.load(); }

    // Sets every key of the defaults table to its default, in memory.
    static void RegisterDefaults(CQZ_SettingsStore& store);
    // Points the main store at section "Defaults", registers the defaults and loads the stored values.
    void LoadDefaults();
    // Writes the program file's full path as "Path" in section "Misc".
    void WriteProgramPath();

    // Folders (QZ_VApplication_C_Folders.cpp): folder URLs computed on first use and kept for the run; a
    // local one is made when missing (failures ignored). The user profile is "USERPROFILE", else
    // "HOMEPATH", else a folder below the Windows folder, else a fixed path.
    // The program file, each step of its path as stored on disk.
    static CQZ_URL GetProgramFile();
    static CQZ_URL GetProgramFolder();
    // The folder above the program's folder: "app:" URLs, templates, help and tutorial start here.
    static CQZ_URL GetApplicationFolder();
    // The program's folder in "Application Data" of the user's profile and of the all-users profile.
    static CQZ_URL GetUserApplicationDataFolder();
    static CQZ_URL GetCommonApplicationDataFolder();
    static CQZ_URL GetAllUsersFolder();
    // The folder of the recent-documents list.
    static CQZ_URL GetRecentFolder();
    // The favorites folder with "UseIEBookmarks", else "Bookmarks" in the user's application data.
    static CQZ_URL GetBookmarksFolder();
    // The bookmark tree, a folder of links written to the bookmarks folder as shortcut files.
    CQZ_Bookmark& GetBookmarks() { return mBookmarks; }
    static CQZ_URL GetHelpBookmarksFolder();
    CQZ_Bookmark& GetHelpBookmarks() { return mHelpBookmarks; }
    // The paths of the profile folders, nothing made.
    static CQZ_String GetFavoritesPath();
    static CQZ_String GetRecentPath();
    static CQZ_String GetUserProfilePath();
    static CQZ_String GetAllUsersPath();
    // Tests point the recent and application-data folders elsewhere (null puts the profile's back);
    // forgetting makes every folder be computed again at its next use.
    static void SetUserFoldersForTests(const wchar_t* recent, const wchar_t* applicationData);
    static void ForgetFoldersForTests();

    // Local file operations (QZ_VApplication_C_Files.cpp and _C_Files_CP_Win32.cpp). The Try forms
    // empty the error text and leave the system's text there on failure; the reporting forms show
    // their exception text through the delegate.
    // Makes every missing folder of a local path after its drive or share; the last step only
    // when the URL is a folder.
    static bool MakeFolderPath(const CQZ_URL& url, CQZ_String& error);
    // Rewrites each step of a local path as it is stored on disk (letter case, long name); false,
    // with the path unchanged, when a step does not exist or a UNC path lacks its share. A UNC server
    // and share and a drive stay as given.
    static bool NormalizePath(CQZ_String& path);
    // Whether the local file of the URL exists; false for URLs that name no local file.
    static bool FileExists(const CQZ_URL& url);
    static bool IsDirectory(const CQZ_URL& url);
    // True when the file is absent or was deleted.
    static bool TryDeleteFile(const CQZ_URL& url, CQZ_String& error);
    // Through the shell, asking nothing and showing nothing, under the busy count.
    static bool TryRenameFile(const CQZ_URL& from, const CQZ_URL& to, CQZ_String& error);
    // To the Recycle Bin through the shell, renaming on a collision, under the busy count.
    static bool TryRecycleFile(const CQZ_URL& url, CQZ_String& error);
    // The sub-folders matching the pattern (null for all), "." and ".." left out. A missing folder
    // gives true and nothing; a search that finds nothing at all, or ends early, false.
    static bool TryCollectFolders(const CQZ_URL& folder, TQZ_ObjectArray<CQZ_URL>& folders, CQZ_String& error,
                                  const wchar_t* pattern = nullptr);
    // The files matching the pattern (null for all), and with `recursive` those of every sub-folder.
    // A missing folder or nothing found gives true; a search that ends early, false.
    static bool TryCollectFiles(const CQZ_URL& folder, TQZ_ObjectArray<CQZ_URL>& files, CQZ_String& error,
                                bool recursive, const wchar_t* pattern = nullptr);
    // Every file below the folder at any depth, by its path from there with "/" between names
    // ("Images/logo.gif"), the folder's own files first: names to compare, without a URL made for each.
    // A missing folder gives true and nothing; a search that ends early, false.
    static bool TryCollectFilePaths(const CQZ_URL& folder, CQZ_StringArray& paths, CQZ_String& error);
    static bool CreateFolder(const CQZ_URL& url, CQZ_UIDelegate* delegate);
    static bool RenameFile(const CQZ_URL& from, const CQZ_URL& to, CQZ_UIDelegate* delegate);
    static bool RecycleFile(const CQZ_URL& url, CQZ_UIDelegate* delegate);
    static bool CollectFolders(const CQZ_URL& folder, TQZ_ObjectArray<CQZ_URL>& folders, CQZ_UIDelegate* delegate,
                               const wchar_t* pattern = nullptr);
    static bool CollectFiles(const CQZ_URL& folder, TQZ_ObjectArray<CQZ_URL>& files, CQZ_UIDelegate* delegate,
                             bool recursive, const wchar_t* pattern = nullptr);
    // The first file with the first extension of "SiteDatabaseExtensions" ("sitedb" without one) in
    // the folder or the nearest folder above it.
    static bool FindSiteDatabase(const CQZ_URL& folder, CQZ_URL& result);
    // Writes the stream into a file made new: false with `nameTaken` when a file has the name
    // (nothing is done), or false with the reason ("the disk is full", or the system's text) when
    // the writing failed, the half-written file removed.
    static bool WriteNewFile(CQZ_Stream& stream, const CQZ_URL& file, bool& nameTaken, CQZ_String& error);
    // Puts a written file at the target: a new name takes it as it is; an existing target is
    // replaced in one step by the file flushed to disk first (kept as the backup when one is
    // named). On failure the old file is at the target and the new one where it was.
    static bool PutFileInPlace(const CQZ_URL& written, const CQZ_URL& target, const CQZ_URL* backup,
                               CQZ_String& error);
    // True, the file's last-write time set to now, when a plain file that nobody writes holds exactly the stream's
    // bytes; the stream's position is kept.
    static bool TouchFileHolding(CQZ_Stream& stream, const CQZ_URL& file);
    // Lends the URL saver and the recent-file lists these operations (CQZ_LocalFileHost, src/Net);
    // the application does it when `Start` makes it.
    static void InstallFileHost();
    // Writes the stream to the URL through a URL saver (connect, save, close), keeping a backup with
    // `keepBackup`; the saver reports failures.
    static bool SaveStreamToURL(CQZ_DocumentContext& context, CQZ_Stream& stream, const CQZ_URL& url,
                                bool keepBackup);
    // The run time's text for an error number; "Unknown error code %d" past its last.
    static void GetErrorText(int32_t number, CQZ_String& text);

    // The system and the build (QZ_VApplication_C_System_CP_Win32.cpp).
    // Asked once: whether the system is of the Windows 95 family.
    static bool IsWindows95();
    // True while the key is held: 1 Control, 2 Alt, 3 Shift; any other none.
    static bool IsModifierKeyDown(int32_t key);
    static const wchar_t* GetProductName();
    // "1.0", "005" and "1.0-005"; the build stamp and the edition line of the about box.
    static const CQZ_String& GetMajorVersion();
    static const CQZ_String& GetMinorVersion();
    static const CQZ_String& GetVersion();
    static const CQZ_String& GetBuildStamp();
    static const CQZ_String& GetEditionText();
    // The setting "Developer", false unless stored.
    static bool IsDeveloper();
    // Ends the message loop with the exit code.
    static void Quit(int32_t exitCode);

    // ---- Editors (QZ_VApplication_C_Editors.cpp): oldest first; the list owns none ----
    void AddEditor(CQZ_VEditor* editor);
    // Clears the active editor when it is this one, and takes it out of the list.
    void RemoveEditorFromList(CQZ_VEditor* editor);
    // Out of the list and deleted once the window message being handled is done; after the last
    // editor the quit message is posted with 0.
    void RemoveEditor(CQZ_VEditor* editor);
    int32_t GetEditorCount();
    CQZ_VEditor* GetEditorAt(int32_t index);
    // The newest editor at the URL's location (query and fragment not compared); null when none.
    // Safe from any thread (links ask while they are drawn).
    CQZ_VEditor* FindEditorByURL(const CQZ_URL& url);
    // The oldest editor at the location that is not a document editor embedded in another window.
    CQZ_VEditor* FindEditorForOpen(const CQZ_URL& url);
    void SetActiveEditor(CQZ_VEditor* editor) { moActiveEditor = editor; }
    // The active editor, else the newest that is not an embedded document editor.
    CQZ_VEditor* GetActiveEditor();
    // Brings the editor at the index to the top; nothing outside the list.
    void BringEditorToTop(int32_t index);
    // Asks every editor, newest first, to close with its question; false at the first that refuses.
    bool CloseAll();
    // A new document editor for the request, with its window, in the list.
    CQZ_VEditor_S_Document* CreateDocumentEditor(const CQZ_Bookmark& request);
    // The same without its window yet: its caller makes the window manager.
    CQZ_VEditor_S_Document* MakeDocumentEditor(const CQZ_Bookmark& request);
    // Objects whose window message is still being handled: the message loop deletes them after
    // each message it dispatched.
    void DeleteLater(CQZ_Object* object);
    void DeletePendingObjects();
    // Reloads the recent list an editor uses: help for a read-only one, documents otherwise.
    void ReloadRecentList(bool readOnly);
    CQZ_RecentFileList& GetRecentDocuments() { return mRecentDocuments; }
    CQZ_RecentFileList& GetRecentHelp() { return mRecentHelp; }

    // ---- Start and opening (QZ_VApplication_C_Start.cpp) ----
    // Opens each command-line word, a local path, in an editor of its own, or a new document when
    // none names anything; the caller's list is emptied.
    void Start(CQZ_StringList& words);
    // Brings up an editor that shows the request's location in the same modes, unless the request
    // asks for a new one; otherwise makes an editor and opens the request in it.
    void OpenDocument(const CQZ_Bookmark& request);
    // An untitled document from the default document template.
    void NewDocument();
    void OpenHelp();
    void OpenTutorial();
    // Opens the URL in an editor from the application thread (links, the frames pane).
    void QueueNewEditor(const CQZ_URL& url);
    // Dropped or chosen files as open requests: shortcuts give their address, a ".book" or ".htd"
    // folder its index page. A shortcut without an address gives none and a message.
    void MakeOpenRequests(const TQZ_ObjectArray<CQZ_URL>& urls, TQZ_ObjectArray<CQZ_Bookmark>& requests,
                          CQZ_DocumentContext& context);
    // A folder's index page: its own name with "htm", then "htt", else its first HTML file.
    bool FindIndexDocument(const CQZ_URL& folder, CQZ_URL& result, CQZ_DocumentContext& context);

    // ---- Commands (QZ_VApplication_C_Commands.cpp) ----
    // Runs the record's command when it is one of the application's: 1 then, else 0.
    int32_t DoCommand(CQZ_VCommandRecord& record);
    // Enables the record's command when it is one of the application's: 1 then; 0 otherwise and for the
    // updates that follow a progress change.
    int32_t UpdateCommand(CQZ_VCommandRecord& record);

    // ---- Help and dialogs (src/Dialogs) ----
    // The about box with the version line, build stamp and edition, over the active editor's window.
    void ShowAbout();
    // The Options and the FTP accounts designers, modal over the active editor's window.
    void ShowOptions();
    void ShowFTPAccounts();
    // The "Enter Scale" dialog over the window with the percentage as its value: true with the value the
    // user gave.
    bool EnterScale(HWND__* owner, float& percent);
    // The Find dialog over the window with the text and options byte (bits of CQZ_DPanel_S_Find): true with the
    // user's text and options.
    bool RunFindDialog(HWND__* owner, CQZ_String& text, uint8_t& options);
    // The layout-guide dialog over the window: true when the user confirmed (the dialog stores the settings).
    bool RunLayoutGuideDialog(HWND__* owner);

    // ---- Registrations ----
    void AddDesigner(CQZ_VIdleClient* designer);
    void RemoveDesigner(CQZ_VIdleClient* designer);
    // Appends only when absent.
    void AddIdlePanel(CQZ_VIdleClient* panel);
    void RemoveIdlePanel(CQZ_VIdleClient* panel);
    CQZ_VView* GetFocusedView() const { return moFocusedView; }
    void SetFocusedView(CQZ_VView* view) { moFocusedView = view; }
    CQZ_VView* GetSelectionView() const { return moSelectionView; }
    CQZ_Object* GetSelectionPane() const { return moSelectionPane; }
    // The view that made the last copy; the selection pane is cleared.
    void SetSelectionView(CQZ_VView* view);
    // The style-sheet pane whose selection was last made current; the selection view is cleared.
    void SetSelectionPane(CQZ_Object* pane);
    // A view or pane that goes: every pointer to it is cleared.
    void ForgetView(CQZ_VView* view);
    void ForgetPane(CQZ_Object* pane);
    // The selection view renders its pending clipboard flavours and is forgotten (src/Core/Views).
    void ReleaseSelectionView(CQZ_VView* view);
    // Before an operation runs on the editor: the clipboard keeps what its views copied
    // (src/Core/Views).
    void NotifyOperation(CQZ_VEditor* editor, CQZ_Operation* operation);

    // ---- Idle work (QZ_VApplication_C_Idle.cpp) ----
    // Called every 100 ms by the Windows layer's timer.
    void OnIdle();
    // Evicts the cached style sheets whose files changed and makes every document editor fetch its
    // sheets again; false when nothing changed.
    bool CheckCachedStyleSheets();
    // The next style-sheet check reads "IdleFrequency" again.
    void ForgetIdleFrequencyForTests();

    // The links followed in this session, by URL text; safe from any thread.
    void AddVisitedLink(const CQZ_URL& url);
    bool IsVisitedLink(const CQZ_URL& url);
    // Appends their URL texts, oldest first (the Open URL field's choices).
    void GetVisitedURLTexts(CQZ_StringList& texts);

    CQZ_VApplication(const CQZ_VApplication&) = delete;
    CQZ_VApplication& operator=(const CQZ_VApplication&) = delete;

private:
    CQZ_VApplication();

    static CQZ_String GetProgramFilePath();
    // The active editor's window, which the application's dialogs belong to; null without one.
    HWND__* GetDialogOwner() const;
    // The text of the calling thread's last system error.
    static CQZ_String GetLastErrorText();

    friend class CQZ_VApplicationCountGuard;

    CQZ_VThread mThread;
    CQZ_UIDelegate* moUIDelegate;
    TQZ_ObjectArray<CQZ_VEditor> moEditors{false};
    CQZ_VEditor* moActiveEditor = nullptr;
    CQZ_Bookmark mBookmarks{true};
    CQZ_Bookmark mHelpBookmarks{true};
    CQZ_VView* moFocusedView = nullptr;
    CQZ_VView* moSelectionView = nullptr;
    CQZ_Object* moSelectionPane = nullptr; // a style-sheet pane, a class above this layer
    std::vector<CQZ_VIdleClient*> moDesigners;
    std::vector<CQZ_VIdleClient*> moIdlePanels;
    CQZ_StringList mCommandLineWords;
    std::atomic<int32_t> mBusyCount{0};
    std::atomic<int32_t> mModalCount{0};
    CQZ_RecentFileList mRecentHelp;
    CQZ_RecentFileList mRecentDocuments;
    CQZ_URLList mVisitedURLs;
    CQZ_VThreadLock mVisitedURLsLock;
    CQZ_VThreadLock mEditorsLock; // the editor list, which links read while they are drawn
    TQZ_ObjectArray<CQZ_Object> mPendingDeletions{false};
    uint64_t mLastStyleSheetCheck = 0; // a moment of the tick clock
    uint32_t mIdleFrequency = 0;       // read once, at the first idle tick that checks
};

// Raises the application's busy or modal count for as long as it lives; nothing when there is no application.
class CQZ_VApplicationCountGuard
{
public:
    enum class ECount { kBusy, kModal };

    explicit CQZ_VApplicationCountGuard(ECount count);
    ~CQZ_VApplicationCountGuard();
    CQZ_VApplicationCountGuard(const CQZ_VApplicationCountGuard&) = delete;
    CQZ_VApplicationCountGuard& operator=(const CQZ_VApplicationCountGuard&) = delete;

private:
    std::atomic<int32_t>* moCount;
};
