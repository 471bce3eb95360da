// CQZ_VEditor_S_Document: the editor of one HTML document: its document, view settings, capabilities, title and closing.
//
// The document made by CreateDocument is owned and deleted with the editor; work without a window may lend one
// through SetDocument, which the editor never deletes. Its window side (making and destroying the window manager,
// the slots that reach frames) sits in src/Win32, so the core includes no window header.
#pragma once

#include <cstdint>

#include "QZ_CSSLength.h"
#include "QZ_CSSUnits.h"
#include "QZ_IntArray.h"
#include "QZ_Link.h"
#include "QZ_ObjectArray.h"
#include "QZ_Point.h"
#include "QZ_ScalarArray.h"
#include "QZ_SendToApplication.h"
#include "QZ_String.h"
#include "QZ_TextStatistics.h"
#include "QZ_URL.h"
#include "QZ_VEditor.h"

class CQZ_DocumentContext;
class CQZ_DocumentTarget;
class CQZ_FrameItem;
class CQZ_HTMLDocument;
class CQZ_LayoutUpdate;
class CQZ_Link;
class CQZ_OperationContext;
class CQZ_SaveContext;
class CQZ_SaveOptions;
class CQZ_Stream;
class CQZ_StringList;
class CQZ_UILogSink;
class CQZ_VCommandRecord;
class CQZ_VApplication;
class CQZ_VFrameMessage;
class CQZ_VPane;
class CQZ_VPane_S_Body;
class CQZ_VPane_S_Frames;
class CQZ_VPane_S_Source;
class CQZ_VPane_S_StyleSheet;
class CQZ_VWindowManager;
class CQZ_VariableTable;
class CQZ_VViewNotification;

class CQZ_VEditor_S_Document : public CQZ_VEditor
{
public:
    // mLayoutOptions: what the panes copy into their layout controllers (1 paged ... 7 glyphs).
    enum ViewSetting : uint8_t
    {
        kPageLayout = 1u << 1,
        kUseFixedPageWidth = 1u << 2,
        kShowHiddenOnScreenText = 1u << 3,
        kHideHiddenOnPrinterText = 1u << 4,
        kEnableElementPositioning = 1u << 5,
        kEnableMarginCollapsing = 1u << 6,
        kShowGlyphsForPositionedObjects = 1u << 7,
    };
    // mFrameOptions.
    enum FrameOption : uint8_t
    {
        kBrowserMode = 1u << 0,
        kAutoloadSource = 1u << 1,
        kVerticalScrollBar = 1u << 2,
        kHorizontalScrollBar = 1u << 3,
        kVerticalRuler = 1u << 4,
        kHorizontalRuler = 1u << 5,
        kTagList = 1u << 6,
    };
    // mFrameDisplay.
    enum FrameDisplay : uint8_t
    {
        kShowSpace = 1u << 0,
        kShowHotzones = 1u << 1,
        kShowPageFrames = 1u << 2,
        kShowPageLayoutFrames = 1u << 3,
        kShowBlockFrames = 1u << 4,
        kShowStaticFrames = 1u << 5,
        kShowNonBorderedCells = 1u << 6,
        kShowFeatureButtons = 1u << 7,
    };
    // mDisplayOptions.
    enum DisplayOption : uint8_t
    {
        kShowHiddenFrames = 1u << 0,
        kShowLayoutGrid = 1u << 1,
        kUseLayoutGrid = 1u << 2,
        kShowVariables = 1u << 3,
        kShowTargets = 1u << 4,
    };
    // mCapabilities: the command groups of an ordinary editor (all but the context-menu option and
    // one editing group); previews clear most.
    static constexpr uint16_t kOrdinaryCapabilities = 0xBFFB;
    // The margins of previews: 10 of unit code 10 on each side.
    static constexpr float kPreviewMargin = 10.0f;
    // mCapabilities bits that installation reads.
    static constexpr uint16_t kFillVariablesOnInstall = 0x0001;
    static constexpr uint16_t kRebuildPanesOnInstall = 0x0002;
    // mCapabilities bits the views read: the file commands, and the editing group the source link needs.
    static constexpr uint16_t kFileCommandGroup = 0x0010;
    static constexpr uint16_t kSourceLinkGroup = 0x0200;
    // mCapabilities bits that switch the editor's own command groups on.
    static constexpr uint16_t kStyleSheetCommands = 0x0020;
    static constexpr uint16_t kFrameSetCommands = 0x0040;
    static constexpr uint16_t kDocumentCommands = 0x0080;
    static constexpr uint16_t kSourceCommands = 0x0100;
    // A command's doer (QZ_VEditor_S_Document_C_Commands.cpp): 1 when it ran.
    using CommandDoer = int32_t (*)(CQZ_VEditor_S_Document& editor, CQZ_VCommandRecord& record);
    // The document target kinds a pending scroll uses: a content range.
    static constexpr int32_t kTargetRange = 1;
    // A style-sheet view to show: its index is the target's first number.
    static constexpr int32_t kTargetStyleSheetView = 17;
    // The document's notice that browser mode was switched.
    static constexpr int32_t kBrowserModeChanged = 21;
    // View notifications installation and the idle work send.
    static constexpr int32_t kNotifyDocumentGoes = 1;
    static constexpr int32_t kNotifySelectRange = 2;
    static constexpr int32_t kNotifyShowRange = 3;
    static constexpr int32_t kNotifyClearSelection = 4;
    static constexpr int32_t kNotifyFocused = 5;
    static constexpr int32_t kNotifyAnyView = 6;
    static constexpr int32_t kNotifyFocusedSelection = 7;
    static constexpr int32_t kNotifyTick = 8;
    static constexpr int32_t kNotifyNewDocument = 9;

    // A null delegate: the editor makes a plain one of its own.
    explicit CQZ_VEditor_S_Document(CQZ_UIDelegate* lentDelegate = nullptr);
    ~CQZ_VEditor_S_Document() override;

    // ---- Virtual operations ----
    int32_t GetKind() const override { return kDocumentEditor; }
    const wchar_t* GetPrettyTypeName() const override { return L"Document Editor"; }
    // "Untitled" for a document template, "Untitled Style Sheet" for a style-sheet template, else the
    // location's title; " *" after it while the document is modified.
    void GetTitle(CQZ_String& title) const override;
    bool IsEmpty() const override;
    bool IsBlank() const override;
    bool IsClean() const override;
    void SetModified(bool modified) override;
    // Copies the view settings into their bits.
    void LoadViewSettings() override;
    void RemoveEmbeddedEditor(CQZ_VEditor* editor) override;
    // The menu bar (QZ_VEditor_S_Document_C_MenuBar.cpp) and the shortcuts (_C_CommandKeys.cpp): a read-only
    // editor gets the smaller set of each.
    void BuildMenuBar() override;
    void BuildCommandKeys() override;
    // The editor's commands from one table (QZ_VEditor_S_Document_C_Commands.cpp); other ids go to the base.
    int32_t DoCommand(CQZ_VCommandRecord& record) override;
    int32_t UpdateCommand(CQZ_VCommandRecord& record) override;
    // Pumps one event of the editor's thread (QZ_VEditor_S_Document_C_Idle.cpp).
    void OnIdle() override;
    // Queues update-layouts-in-background, with its deadline, when a layout is incomplete and none is
    // next; true when one is queued or next.
    bool QueueBackgroundLayout(CQZ_DocumentContext& context);
    // The request becomes the location and the title is refreshed (QZ_VEditor_S_Document_C_Opening.cpp).
    void OpenLocation(const CQZ_Bookmark& request, bool ask) override;
    bool Close() override;
    bool Destroy() override;
    bool CloseAsking() override;
    // The window side (src/Win32/QZ_VEditor_S_Document_C_Windows.cpp); nothing without a window manager.
    HWND__* GetWindowHandle() const override;
    void UpdateWindowTitle() override;
    void BringToTop() override;
    void SetStatusText(const wchar_t* text) override;
    void SetProgress(const CQZ_VEventStatus& status) override;
    void UpdateCommandState(CQZ_VCommandRecord& record) override;
    bool RouteToToolbars(CQZ_VCommandRecord& record) override;

    // The document editor whose thread runs the context's work, or null.
    static CQZ_VEditor_S_Document* FromContext(const CQZ_DocumentContext& context);

    // ---- Creation ----
    // A new empty document, owned, told its editor.
    void CreateDocument();
    // After the application made the editor: the delegate and the recent list.
    void FinishCreation(const CQZ_Bookmark& request);
    // An embedded editor forwards to its outermost editor (or the application); any other writes
    // into its frame's log and status line.
    void CreateUIDelegate();
    // A window delegate writes into the frame's log, when there is a frame.
    void AttachLogToDelegate();

    // ---- The window side ----
    CQZ_VWindowManager* GetWindowManager() const { return moWindowManager; }
    // Makes the window manager and its document frame.
    void CreateWindowManager();
    // Detaches the editor from its manager; the manager, with its frames, is deleted once the message being
    // handled is done (at once without an application).
    void DestroyWindowManager();
    // The editor leaves its windows and panes but lives on (a frame's editor moving to another host window).
    void DetachWindows();
    // A window manager embedded in the host window, and the panes set up again in it.
    void AttachToHost(HWND__* host);
    // The steps of going away that end the windows: the parent told, frame editors closed, views told, panes and
    // window manager deleted (QZ_VEditor_S_Document_C_Closing.cpp).
    void ReleaseWindows();
    // The frame's log, which the window delegate writes into; null without a frame.
    CQZ_UILogSink* GetLogControl() const;

    // ---- Opening (the opening and template commands) ----
    // Whether the URL may be fetched or written: true when it needs no login or has one (saved, anonymous or
    // entered), false when the user cancelled the Login dialog. The URL takes the login; the const form
    // settles it on a copy.
    bool EnsureLogin(CQZ_URL& url);
    bool EnsureLogin(const CQZ_URL& url);
    // The saved FTP account at the index with its login (the host's saved login when the account has no user);
    // false when there is none.
    static bool GetAccount(int32_t index, CQZ_URL& account);
    // Opens a new document made from the request's template.
    void NewFromTemplate(const CQZ_Bookmark& request);
    // New Document, New Frames Document and New Style Sheet: an untitled document from the standard template, or
    // from the one the command's setting names; false for another command id (QZ_VEditor_S_Document_C_Templates.cpp).
    bool NewFromStandardTemplate(int32_t commandID);
    // New...: the template chosen in the New Document gallery.
    void NewFromGallery();
    // The save question on close (QZ_VEditor_S_Document_C_SavePrompts.cpp): false when the user cancelled or the
    // save did not finish.
    bool AskToSaveChanges(bool mayCancel);
    // The question of an embedded frame's document: asked when closing, else saved without asking; false when the
    // user cancelled or the save did not finish.
    bool AskToSaveEmbedded(bool closing);
    // The title the save questions name: the window's, without the modified mark.
    CQZ_String GetQuestionTitle() const;

    // ---- Menu fills (QZ_VEditor_S_Document_C_MenuBar.cpp) ----
    // The Download or Upload submenu: one numbered item for each saved FTP login, else a placeholder.
    void FillAccountMenu(CQZ_VMenu& menu, bool upload);
    // The Use submenu: one numbered item for each of the editor's style-sheet choices.
    void FillStyleSheetMenu(CQZ_VMenu& menu);
    // The menus marked for refilling lose their filled flag, so they are filled again when next opened.
    void ApplyRefillMarks();

    // ---- Command dispatch (QZ_VEditor_S_Document_C_Commands.cpp) ----
    bool HasCapability(uint16_t bits) const { return (mCapabilities & bits) != 0; }
    // The style-sheet rules: A the style-sheet commands for an ordinary document with a document that asks
    // to be saved; B as A for a style-sheet document too; C as B with an imported sheet; D as B with a LINK to
    // a style sheet in the head.
    bool IsStyleSheetRuleA();
    bool IsStyleSheetRuleB();
    bool IsStyleSheetRuleC();
    bool IsStyleSheetRuleD();
    // The index of the document's style sheet among the choices, or -1.
    int32_t GetCurrentStyleSheetChoice();
    // Whether the command's enable rule holds, whether or not its doer has come.
    bool IsCommandEnabledByRule(int32_t commandID);
    // Puts a doer in the command's row (tests, and commands whose doers come later); answers the one before.
    static CommandDoer SetCommandDoer(int32_t commandID, CommandDoer doer);

    // ---- Stop, Back, Forward, Home and Add Bookmark (QZ_VEditor_S_Document_C_Navigation.cpp) ----
    // Resources wait to be fetched, or workers run.
    bool CanStop();
    bool CanGoBack();
    bool CanGoForward();
    // A step through the history asks to save first and then opens the step without asking again; at the
    // history's end it beeps.
    void GoBack();
    void GoForward();
    // The "Home" setting's address, else the built-in one, titled "Home", in browser mode.
    void GoHome();
    bool CanAddBookmark();
    // The editor's URL appended to the bookmark folder, which is written out as shortcut files.
    void AddBookmark();

    // ---- Window title ----
    // "Loading...[title]" and every command's state refreshed; a frame made later starts with it.
    void ShowLoadingTitle();
    void RefreshTitleAndCommands();
    // The stored window layout of the document when "RestoreWindowLayoutOnOpen" is true, then the title.
    void ApplyWindowLayout();
    void ShowWindow();
    // Every command's state refreshed (code 8).
    void RefreshAllCommands();

    // ---- The document ----
    CQZ_HTMLDocument* GetDocument() const override { return moDocument; }
    // Lends a document the editor does not delete; null takes it away again.
    void SetDocument(CQZ_HTMLDocument* document);
    // The URL names a style sheet or a style-sheet template.
    bool IsStyleSheetDocument() const;
    CQZ_TextStatistics& GetStatistics() { return mTextStatistics; }

    // ---- Settings and options ----
    // The layout options, as the panes hand them to their controllers.
    uint8_t GetViewSettings() const { return mLayoutOptions; }
    void SetViewSettings(uint8_t settings) { mLayoutOptions = settings; }
    uint8_t GetFrameOptions() const { return mFrameOptions; }
    void SetFrameOptions(uint8_t options) { mFrameOptions = options; }
    uint8_t GetFrameDisplay() const { return mFrameDisplay; }
    void SetFrameDisplay(uint8_t display) { mFrameDisplay = display; }
    uint8_t GetDisplayOptions() const { return mDisplayOptions; }
    void SetDisplayOptions(uint8_t options) { mDisplayOptions = options; }
    uint16_t GetCapabilities() const { return mCapabilities; }
    void SetCapabilities(uint16_t capabilities) { mCapabilities = capabilities; }
    uint8_t GetInteractive() const { return mInteractive; }
    void SetInteractive(uint8_t interactive) { mInteractive = interactive; }
    bool IsBrowserMode() const { return (mFrameOptions & kBrowserMode) != 0; }
    void SetBrowserMode(bool on);
    bool ShowsFeatureButtons() const { return (mFrameDisplay & kShowFeatureButtons) != 0; }
    float GetScaleX() const { return mScaleX; }
    float GetScaleY() const { return mScaleY; }
    int32_t GetLayoutControllerOptions() const { return mLayoutControllerOptions; }
    int32_t GetFixedPageWidth() const { return mFixedPageWidth; }
    int32_t GetFixedPageHeight() const { return mFixedPageHeight; }
    // Left, right, top, bottom: the space around pages on screen.
    const CQZ_CSSLength& GetPageGap(int32_t side) const { return mMargins[side]; }
    // Only a preview limits the pages; 0 is no limit.
    int32_t GetPageLimit() const { return mPageLimit; }
    void SetPageLimit(int32_t limit) { mPageLimit = limit; }
    // Written by the layout controllers; saved with the document.
    int32_t GetPageCount() const { return mPageCount; }
    void SetPageCount(int32_t count) { mPageCount = count; }
    const CQZ_Point& GetLayoutSize() const { return mLayoutSize; }
    void SetLayoutSize(const CQZ_Point& size) { mLayoutSize = size; }
    bool IsEditing() const { return mEditing; }
    void SetEditing(bool on) { mEditing = on; }
    // Set while header and footer frames are edited: picks show them shaded, not outlined.
    bool HasHeaderFrameFlag() const { return mHeaderFrame; }
    void SetHeaderFrameFlag(bool on) { mHeaderFrame = on; }
    bool IsAborting() const { return mAborting; }
    void SetAborting(bool on) { mAborting = on; }

    // The variables every layout pass hands to headers, footers and variable elements: the document's own, or a
    // copy of the preset table when the document-variables capability is clear.
    void FillVariables(CQZ_VariableTable& variables);
    // The preset table becomes a copy of the given one (dialog previews).
    void SetPresetVariables(const CQZ_VariableTable& variables);
    // Each body pane shows what changed in its windows.
    virtual void RefreshPanes();

    // ---- Notices to the panes (src/Core/Views), each to the panes of one kind in order ----
    // Asks the body panes with a background request (code 7) whether a layout is incomplete.
    bool RequestLayoutUpdate(CQZ_DocumentContext& context);
    // Codes 1 and 11 reset the layouts first; the document prepares its styles, then every body pane
    // carries the update out. Callers hold the document lock.
    void ApplyLayoutUpdate(CQZ_LayoutUpdate& update);
    void InvalidateLayouts();
    // Each view of each body pane notes whether it issued the context's operation.
    void SendToLayouts(CQZ_OperationContext& context);
    // Pane by pane until one has handled the notification.
    void NotifyViews(CQZ_VViewNotification& notification);
    // A notification of kind 1 for the context.
    void NotifyViewsOfContext(CQZ_DocumentContext& context);
    // Pane by pane until one has handled the message: whether one did.
    bool SendFrameMessage(CQZ_VFrameMessage& message);
    // The document's style sheets changed: it marks them, and the layouts start again.
    void StyleSheetsChanged();
    // Browser mode: every Frames pane opens or closes the embedded editors of its frames.
    void OpenFrameEditors();
    void CloseFrameEditors();
    // With windows: every Frames pane redraws its frame-set window and every body pane its frames.
    void RefreshFrames();
    void UpdateBodyPanes();
    // Before update-views after a layout update: the next refresh of each body pane's views draws only what changed.
    void LimitViewRefreshesToChanges();
    // Clears the status line, aborts the background work and queues a full layout on its own thread.
    void Relayout(CQZ_DocumentContext& context);

    // ---- Window entries (src/Core/Views/QZ_VEditor_S_Document_C_Panes.cpp) ----
    // Each chapter ("Normal" when there is one, else "Chapter %d" from 0), the style-sheet views, "HTML Source"
    // and, unless the document is a style sheet, "Frameset" (disabled without a frame set).
    void BuildWindowEntries();
    void UpdateWindowEntries() override;
    void ActivateWindowEntry(int32_t index) override;
    CQZ_VPane* FindPaneForEntry(const CQZ_Link& entry) override;
    // Menus label the entry's item by its kind: false for an entry of no kind the editor knows.
    int32_t UpdateWindowCommand(CQZ_Link& entry, CQZ_VCommandRecord& record) override;

    // ---- Panes by kind (src/Core/Views/QZ_VEditor_S_Document_C_Panes.cpp) ----
    // The first pane of the kind, or null.
    CQZ_VPane* FindPane(int32_t kind) const;
    CQZ_VPane_S_Body* FindBodyPane(int32_t chapter) const;
    CQZ_VPane_S_Frames* FindFramesPane() const;
    CQZ_VPane_S_Source* FindSourcePane() const;
    // The first style-sheet pane showing the link's URL.
    CQZ_VPane_S_StyleSheet* FindStyleSheetPane(const CQZ_Link& link) const;
    // Raises the chapter's body pane and rebuilds it (first) or activates it, or makes one and builds it;
    // with checkSource the source pane's changes are offered first. A chapter the document does not have
    // gets no new pane.
    void ShowBodyPane(int32_t chapter, bool first, bool checkSource);
    // Raises the frames pane, rebuilt first when asked, or makes and opens one.
    void ShowFramesPane(bool refresh);
    // The Frames pane shown and moved to the target; closed (with its frames' editors); the editor it keeps for a
    // frame, none without a Frames pane.
    void ShowFramesPaneAt(const CQZ_DocumentTarget& target);
    void CloseFramesPane();
    CQZ_VEditor* FindFrameEditor(const CQZ_FrameItem* frame) const;
    // A command an embedded frame editor forwarded: 1 the frame's properties, 2 split it; others nothing.
    void RunForwardedFrameCommand(int32_t code, const CQZ_IntArray& framePath);
    // The frame of the document's frame set that shows the URL; none without a frame set.
    CQZ_FrameItem* FindFrameOf(const CQZ_URL& url);
    // The frame set of the editor that frames this document collects its frame names (notice 19).
    void NotifyFramingEditor(CQZ_StringList& names);
    // Browser Mode: switching on needs every Frames pane's consent; the frames' editors open or close, the
    // body panes update and the document is told.
    void ToggleBrowserMode();
    // The Style Sheet pane of the link, made (after the sheets are brought up to date) when missing; every one
    // removed; the views' update queued.
    CQZ_VPane_S_StyleSheet* GetStyleSheetPane(const CQZ_Link& link);
    void RemoveStyleSheetPanes();
    void QueueStyleSheetViewsUpdate(const CQZ_Link& link);
    // The style-sheet view at the index, shown through a target of kind 17; a target's view is edited.
    void EditStyleSheetView(int32_t index);
    // The document designer opened at the target: it comes with the document commands; until then nothing.
    void ShowDocumentDesigner(const CQZ_DocumentTarget&) {}
    void ShowStyleSheetView(const CQZ_DocumentTarget& target);
    // Raises the Source pane or makes one; with produce its text is made again from the document (after offering
    // its unapplied changes when asked); either way its text counts as unmodified.
    void ShowSourcePane(bool ask, bool produce);
    // The Source pane's text handed to a produce-source operation, which writes the document's source over it.
    void ProduceSourceText();
    // Parse, Produce and Autoload: the source text read into the document, made again from it, and loaded
    // with every document or not (the setting "AutoloadSourceWindow" keeps the choice).
    void ParseSource();
    void ProduceSource();
    void ToggleAutoloadSource();
    // Every style-sheet pane when the link's URL is empty, else the one showing it: its lists read
    // again and its window invalidated.
    void RefreshStyleSheetPanes(const CQZ_Link& link);
    // The source pane's text becomes the stream's, unmodified; nothing without a source pane.
    void SetSourceText(CQZ_Stream& stream);
    void AskApplySource(bool allowCancel);
    // An embedded frame editor's commands on its frame, carried to its parent when that is a document
    // editor: false when nothing was queued.
    bool ForwardFrameCommand(int32_t code);
    // Of an embedded frame editor: the path of its frame in the parent's frame set.
    const CQZ_IntArray& GetFramePath() const { return mFramePath; }
    void SetFramePath(const CQZ_IntArray& path) { mFramePath = path; }


    // ---- Installing documents and completing saves (QZ_VEditor_S_Document_C_Install.cpp) ----
    // Before a fetch: the queue emptied, the request's URL forgiven, the request the location, the
    // base URL and the loading title set.
    void PrepareFetch(const CQZ_Bookmark& request);
    // The new document (or none) replaces the old one, under the document lock; the undo chain is
    // the caller's (replace-document clears it when asked).
    void InstallDocument(CQZ_HTMLDocument* document);
    void SaveCompleted(const CQZ_URL& url);
    void SourceSaved(const CQZ_URL& url);
    // The URL becomes the location's, titled by the document or else by the URL.
    void SetURLAndTitle(const CQZ_URL& url);
    void UpdateBaseURL();
    // The document's BASE, else the URL's folder, else the fallback, else "file://C:/".
    void ComputeBaseURL(CQZ_URL& result, const CQZ_URL& url);
    void RefreshStyleSheetLists();
    void StyleSheetsEdited();
    void TitleEdited();
    bool HasCurrentStyleSheetChoice();
    TQZ_ObjectArray<CQZ_Link>& GetStyleSheetChoices() { return mStyleSheetChoices; }
    TQZ_ObjectArray<CQZ_Link>& GetAlternativeStyleSheets() { return mAlternativeStyleSheets; }
    // The site database above the editor's file, and its folder; both empty when none.
    void UpdateSiteLocation();
    const CQZ_URL& GetSiteDatabaseURL() const { return mSiteDatabaseURL; }
    const CQZ_URL& GetSiteFolderURL() const { return mSiteFolderURL; }
    // The sizes the document's META elements gave; 0 until one did.
    float GetLayoutWidth() const { return mLayoutSize.GetX(); }
    float GetLayoutHeight() const { return mLayoutSize.GetY(); }
    // Menus whose items must be built again before they next open (the menu bar reads and clears them).
    void MarkMenuForRefilling(int32_t menuID);
    bool IsMenuMarkedForRefilling(int32_t menuID) const;
    void ClearMenusToRefill() { mMenusToRefill.RemoveAll(); }
    // The variables the document's variable elements show.
    CQZ_VariableTable* GetVariables() const { return moVariables; }

    // ---- What installation hands to the panes (src/Core/Views/QZ_VEditor_S_Document_C_InstallPanes.cpp) ----
    // Every Frames pane starts again from nothing.
    void ResetFramesPanes();
    // The panes let go of the old document: body and Frames panes are told, Style Sheet panes deleted.
    void ReleasePanesFromDocument();
    // Gives the panes the installed document: with `full` every chapter gets a body pane (or the frame
    // set its Frames pane), else only the chapters that have one.
    void SetUpPanes(bool full, bool keepSource);
    void ClearSourceText();
    // A view notification of the kind to the body panes' views; true when one answered.
    bool NotifyViewsOfKind(int32_t kind);
    // Scrolls to the location's pending target and clears it; kinds without a handler beep.
    void ServePendingTarget(CQZ_DocumentContext& context);

    // ---- Saving (QZ_VEditor_S_Document_C_Save.cpp); each answers whether it saved ----
    // The commands: Save, Save As, Save Copy As, Save To Without Some Styles, Save Deep As, the three uploads
    // (a typed address, the remote file browser, saved account n), Save Source, Save Source As, and Send to
    // (the commands' ids 10530 to 10590).
    bool Save();
    bool SaveAs();
    bool SaveCopyAs();
    bool SaveToWithoutSomeStyles();
    bool SaveDeepAs();
    bool UploadToAddress();
    bool UploadThroughBrowser();
    bool UploadToAccount(int32_t index);
    bool SaveSource();
    bool SaveSourceAs();
    bool SendTo(int32_t command);
    // Save Copy As once its file is chosen: the extension picks the writer.
    bool SaveCopyTo(const CQZ_URL& target);
    // A style sheet's URL saves the style sheet, any other the page, as the editor's new location.
    bool SaveToURL(const CQZ_URL& target);
    bool SaveHTMLDocument(const CQZ_SaveOptions& options);
    bool SaveCodedDocument(const CQZ_SaveOptions& options);
    bool SaveStyleSheet(const CQZ_SaveOptions& options);
    bool SaveSourceTo(const CQZ_URL& target, CQZ_Stream& stream);
    // Options for the target with the style-sheet flags of the settings.
    static CQZ_SaveOptions MakeSaveOptions(const CQZ_URL& target, int32_t operation, int32_t format);
    // The saved login for the editor URL's host, when it is an ftp URL.
    void CopySavedLogin();
    // The generator, version, file type, page and layout size and ignored words META elements, each written anew.
    void WriteGeneratorMeta();
    static int32_t GetGeneratorMetaCount();
    // The window's layout stored with the document (src/Win32).
    void StoreWindowLayout();
    // The choosers the commands ask (src/Dialogs): false when cancelled; on true the URL is the chosen one.
    bool ChooseSaveURL(const wchar_t* title, const wchar_t* filter, CQZ_URL& url);
    bool AskUploadURL(CQZ_URL& url);
    bool BrowseUploadURL(CQZ_URL& url);
    // The source pane's text, its edits committed (src/Core/Views).
    void GetSourceText(CQZ_Stream& stream);

    // ---- Notices of saves (src/Core/Views/QZ_VEditor_S_Document_C_Notices.cpp) ----
    // The document relinks itself through the save's map, and the pages learn of the saved content.
    void ContentSaved(CQZ_SaveContext& save);
    // Every Frames pane is asked (closing: may the editor close; else: save the embedded frames' documents);
    // false as soon as one refuses.
    bool AskFramePanes(bool closing);

    // ---- Idle work (QZ_VEditor_S_Document_C_Idle.cpp) ----
    // "IdleFrequency" and "StatusFrequency" are read again at the next idle call (tests).
    static void ForgetIdleFrequencies();

    // ---- Opening commands (QZ_VEditor_S_Document_C_Opening.cpp) ----
    // Home when the setting "Home" is absent: a reserved example domain.
    static constexpr wchar_t kDefaultHomeAddress[] = L"http://www.example.com/";
    // Open: the file chooser, then the chosen file (read-only box: no save question).
    void OpenFile();
    // Open URL with the typed text; an empty text asks for one, preset from "LastURL", "Home" or the built-in home.
    void OpenAddress(const wchar_t* text);
    // Open Location: the Download File dialog from the editor's address.
    void OpenDownloadLocation();
    // Download: the remote file browser from no address; through an account, from its saved address and login.
    void Download();
    void DownloadFromAccount(int32_t index);
    // An embedded frame editor's document in an editor of its own, offered when the outermost editor shows HTML.
    bool CanOpenFrameDocument();
    void OpenFrameDocument();
    // Asks to save, aborts and queues reload-document on the editor's thread.
    void Reload(bool keep);
    // Schemes and file kinds this editor cannot open are reported, then go through the shell gate when the user
    // named them; a document's are loaded into an error page. The rest are fetched and opened.
    void FetchAndOpen(const CQZ_Bookmark& location, EQZ_LocationOrigin origin = EQZ_LocationOrigin::kUser);
    // The scheme and the file kind are ones this editor opens itself.
    static bool OpensItself(const CQZ_URL& url);
    // Location text as a URL: a drive-letter path is a local file.
    static CQZ_URL ParseLocationText(const CQZ_String& text);
    // Typed address text with the password of its "user:password@" left out.
    static CQZ_String WithoutPassword(const CQZ_String& text);
    // The opening commands' choosers and dialogs (src/Dialogs/QZ_VEditor_S_Document_C_OpenDialogs.cpp): false when
    // cancelled. The Open chooser starts in the URL's folder and gives the file and its read-only box.
    bool ChooseOpenFile(CQZ_URL& url, bool& readOnly);
    // The Open dialog's address field, preset with the text.
    bool AskAddress(CQZ_String& text);
    bool AskDownloadURL(CQZ_URL& url);
    bool BrowseDownloadURL(CQZ_URL& url);
    // The Login dialog for the URL, whose login it presets and takes back.
    bool AskLogin(CQZ_URL& url, bool& savePassword);
    // The New Document gallery: the chosen template's text.
    bool ChooseTemplate(CQZ_String& text);

private:
    // Runs a saving event to its end on the editor's thread: whether it saved.
    bool RunSavingEvent(CQZ_VEvent* event);
    void ClearStatusLine();
    void MakeTitleOnSave(const CQZ_URL& target);
    bool SaveSourceTextTo(const CQZ_URL& target);
    void RememberLocation(bool visited);
    void ReadDocumentSettings(CQZ_DocumentContext& context);
    void NoteFragmentTarget();
    void StripURLExtras();
    void AddEmptyStyleSheetTo(CQZ_HTMLDocument& document);
    void StepHistory(bool forward);
    void RefreshFramesPanesAfterSave();
    void RefreshProgress(uint64_t now);
    void UpdateTitleMark();
    bool CheckFileOnDisk(CQZ_VApplication* application);
    bool AskReload(const CQZ_URL& url);

    void ShowTitle();

    CQZ_HTMLDocument* moDocument = nullptr;
    bool mOwnsDocument = false;
    bool mShowsLoadingTitle = false;
    CQZ_URL mSiteDatabaseURL;
    CQZ_URL mSiteFolderURL;
    uint8_t mInteractive = 1;
    uint8_t mFrameOptions = kVerticalScrollBar | kHorizontalScrollBar;
    int32_t mFixedPageWidth = 0;
    int32_t mFixedPageHeight = 0;
    CQZ_CSSLength mMargins[4] = {
        CQZ_CSSLength(kPreviewMargin, QZ_CSS_VALUE_PX), CQZ_CSSLength(kPreviewMargin, QZ_CSS_VALUE_PX),
        CQZ_CSSLength(kPreviewMargin, QZ_CSS_VALUE_PX), CQZ_CSSLength(kPreviewMargin, QZ_CSS_VALUE_PX)};
    CQZ_String mSourceText;
    uint16_t mCapabilities = kOrdinaryCapabilities;
    uint8_t mLayoutOptions = kEnableElementPositioning | kEnableMarginCollapsing;
    uint8_t mFrameDisplay = 0;
    uint8_t mDisplayOptions = 0;
    CQZ_Point mScrollTarget;
    int32_t mLayoutControllerOptions = 0;
    float mScaleX = 1.0f;
    float mScaleY = 1.0f;
    int32_t mPageCount = 0;
    CQZ_Point mLayoutSize;
    int32_t mPageLimit = 0;
    CQZ_TextStatistics mTextStatistics;
    bool mEditing = false;
    bool mAborting = false;
    bool mHeaderFrame = false;
    CQZ_VWindowManager* moWindowManager = nullptr;
    CQZ_IntArray mFramePath;
    TQZ_ObjectArray<CQZ_Link> mStyleSheetChoices{true};
    TQZ_ObjectArray<CQZ_Link> mAlternativeStyleSheets{true};
    TQZ_ScalarArray<int32_t> mMenusToRefill;
    CQZ_VariableTable* moVariables = nullptr; // owned
    CQZ_VariableTable* moPresetVariables = nullptr; // owned, made on first use
};
