// CQP_Window_S_Frame: the top-level window a document editor shows itself in: status bar, docks, the log area and the MDI client.
//
// Commands from menus, accelerators and toolbars travel through it to a focused edit control, the focused window's
// owner, the active MDI child, the editor and the application; their states come back the same way. It owns the
// editor's open toolbars and the store of their descriptions. The frame is abstract: the document frame gives
// the editor, the default toolbars and the name of the size setting. Its children are made in its WM_CREATE, in
// the order status bar, log splitter, MDI client, the four docks (left, top, right, bottom), the splitter's tree
// view and log, the size grip. The log area starts hidden; showing it shows the status bar too.
//
// The menu bar is the editor's (its menu model owns the native bar): the frame asks for the states of a menu's
// items when it opens and of all items on 20005, shows the status text of the item under the cursor, and takes
// the bar off its window before the window goes. Until the drag-and-drop objects exist the frame registers no
// drop target.
#pragma once

#include <cstdint>
#include <vector>

#include "QP_EditControl.h"
#include "QP_Window.h"
#include "QP_Window_S_MDIClient.h"
#include "QP_Window_S_Splitter.h"
#include "QP_Window_S_Statusbar.h"
#include "QZ_String.h"
#include "QZ_VToolbarSpecificationManager.h"

class CQP_Window_S_Dock;
class CQP_Window_S_Toolbar;
class CQZ_StringList;
class CQZ_VCommandRecord;
class CQZ_VEditor;
class CQZ_VEventStatus;
class CQZ_VMenu;
class CQZ_VToolbarSpecification;

class CQP_Window_S_Frame : public CQP_Window
{
public:
    // Frame flags.
    static constexpr uint8_t kStatusbarShown = 0x01;
    static constexpr uint8_t kLogShown = 0x02;
    // The stored toolbars are being opened: the store is saved once after the last.
    static constexpr uint8_t kLoadingToolbars = 0x04;
    // Geometry in pixels.
    static constexpr int32_t kStatusbarHeight = 20;
    static constexpr int32_t kSizeGripSize = 14;
    static constexpr int32_t kDefaultLogHeight = 75;
    static constexpr int32_t kLogBar = 3;
    // The commands the frame answers itself.
    static constexpr int32_t kToolbarsMenuID = 830;
    static constexpr int32_t kUndoCommand = 2610;
    static constexpr int32_t kCutCommand = 2650;
    static constexpr int32_t kCopyCommand = 2670;
    static constexpr int32_t kPasteCommand = 2690;
    static constexpr int32_t kClearCommand = 2710;
    static constexpr int32_t kSelectAllCommand = 2770;
    static constexpr int32_t kStatusbarCommand = 3450;
    static constexpr int32_t kTileVerticallyCommand = 12510;
    static constexpr int32_t kTileHorizontallyCommand = 12530;
    static constexpr int32_t kCascadeCommand = 12550;
    // The toolbars menu: 20001 + the name's index in "ToolbarNames"; 20000 is the menu's own placeholder.
    static constexpr int32_t kToolbarsPlaceholder = 20000;
    static constexpr int32_t kFirstToolbarCommand = 20001;
    static constexpr int32_t kLastToolbarCommand = 20900;
    // The control id of the log splitter's tree view.
    static constexpr int32_t kTreeViewID = 1;

    // While one lives, the frame asks command states of the windows that had the focus and were active when it
    // began: a pass over many commands (a menu, the bar, the toolbars) looks them up once, not per command.
    class CUpdatePass
    {
    public:
        explicit CUpdatePass(CQP_Window_S_Frame& frame);
        ~CUpdatePass();
        CUpdatePass(const CUpdatePass&) = delete;
        CUpdatePass& operator=(const CUpdatePass&) = delete;

    private:
        CQP_Window_S_Frame& mFrame;
    };

    // The status bar as "ShowStatusbar" has it; four docks without windows yet.
    CQP_Window_S_Frame();
    ~CQP_Window_S_Frame() override;

    // ---- Window slots ----
    HWND GetMDIClient(UINT message, WPARAM wParam, LPARAM lParam) override;
    // A stored log height under 10 becomes the default first.
    void ShowLog(int32_t) override;
    void Layout() override;
    bool UpdateCommand(CQZ_VCommandRecord& record) override;
    bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    HACCEL GetAccelerators() override;
    bool OnCommand(int32_t notification, WPARAM wParam, HWND control, void* data) override;
    void OnSize(int32_t sizeType, int32_t width, int32_t height) override;
    void OnPaint() override;
    void OnCreate(CREATESTRUCTW* creation) override;
    void OnActivate(WPARAM state, int32_t minimized, HWND other) override;
    void OnLButtonDown(WPARAM keys, int32_t x, int32_t y) override;
    void OnLButtonUp(WPARAM keys, int32_t x, int32_t y) override;
    void OnMouseMove(WPARAM keys, int32_t x, int32_t y) override;
    void OnSysColorChange() override;
    void OnSettingChange(WPARAM flag, const CQZ_String& section) override;

    // ---- Added slots, in order ----
    // The status bar shows the done share in percent; the toolbars hear a record of reason 6.
    virtual void ShowProgress(const CQZ_VEventStatus& progress);
    virtual CQZ_VEditor* GetEditor() = 0;
    virtual void OnInitMenu();
    virtual void InstallDefaultToolbars() = 0;
    // 1 when the first visible toolbar with an item for the command filled the record in, else 0.
    virtual int32_t QueryToolbarState(CQZ_VCommandRecord& record);
    virtual const wchar_t* GetSizeSettingKey() = 0;

    // ---- Status, title and log ----
    void SetStatusText(const wchar_t* text);
    void SetTitle(const wchar_t* text);
    // Nothing when the log is already so; showing it turns the status bar on. Lays out the frame and the status bar.
    void SetLogVisible(bool shown);
    bool IsLogShown() const { return (mFrameFlags & kLogShown) != 0; }
    bool IsStatusbarShown() const { return (mFrameFlags & kStatusbarShown) != 0; }
    int32_t GetLogHeight() const { return mLogHeight; }
    void SetLogHeight(int32_t height) { mLogHeight = height; }
    CQP_EditControl& GetLogControl() { return mLog; }
    CQP_Window_S_Statusbar& GetStatusbar() { return mStatusbar; }
    CQP_Window_S_Splitter& GetLogSplitter() { return mLogSplitter; }
    CQP_Window_S_MDIClient& GetMDIClientWindow() { return mMDIClient; }
    HWND GetTreeView() const { return mTreeView; }
    HWND GetSizeGrip() const { return mSizeGrip; }
    CQP_Window_S_Dock* GetDock(int32_t side) const;

    // ---- Toolbars ----
    void UpdateToolbarStates(CQZ_VCommandRecord& record);
    // 1 when a toolbar of the name is open or was opened; 0 when its description cannot be read or, unless
    // forced, is not visible.
    int32_t OpenToolbar(const wchar_t* name, bool forced);
    // Opens each toolbar of "ToolbarNames" that is visible, in that order.
    void LoadToolbars();
    // Lists the toolbar under the name: kept where it is, in place of a namesake (deleted), or appended. Saves.
    void RegisterToolbar(const wchar_t* name, CQP_Window_S_Toolbar* toolbar);
    // Takes it off the list without deleting it. Saves.
    void UnregisterToolbar(CQP_Window_S_Toolbar* toolbar);
    // The open toolbar whose description has the name, compared without case, or null.
    CQP_Window_S_Toolbar* FindToolbar(const wchar_t* name) const;
    // Into the store, without saving it.
    void WriteToolbarSpecification(const CQZ_VToolbarSpecification& specification);
    // Every open toolbar writes its description, then the store is saved.
    void SaveToolbars();
    int32_t GetToolbarCount() const { return static_cast<int32_t>(mToolbars.size()); }
    CQP_Window_S_Toolbar* GetToolbarAt(int32_t index) const { return mToolbars[static_cast<size_t>(index)]; }
    CQZ_VToolbarSpecificationManager& GetSpecifications() { return mSpecifications; }
    // The toolbars submenu holds an item for each name of "ToolbarNames" (QP_Window_S_Frame_C_Menus.cpp).
    void RebuildToolbarsMenu(CQZ_VMenu& menu);
    // A popup menu of "ToolbarNames", open ones checked, at the cursor; the chosen one closes or opens.
    void ShowToolbarsMenu();
    // Closes the named toolbar when it is open, else opens it whatever its description says. Without a name,
    // the toolbars menu's command (20001 + index) names the toolbar of that index in "ToolbarNames".
    void ToggleToolbar(int32_t commandID, const wchar_t* name);
    // The name the toolbars menu's command stands for: the given one, else that of its index.
    CQZ_String ToolbarNameOf(int32_t commandID, const wchar_t* name);
    // The first dock, tried left, top, right, bottom, whose hit zone holds the screen point; null when none.
    CQP_Window_S_Dock* DockAtPoint(int32_t x, int32_t y) const;
    const RECT& GetDockedClientRect() const { return mDockedClient; }

    // ---- The bar above the log ----
    // Whether the client point lies on it.
    bool HitTestLogBar(int32_t x, int32_t y) const;
    // The bar's y kept within the docked client area.
    int32_t ClampLogBar(int32_t y) const;

protected:
    void SetStatusbarShown(bool shown);

private:
    void CreateChildren();
    void CreateLogArea();
    void LayoutDocks(RECT& rect);
    void InvertTrackingLine(int32_t y);
    void MoveTrackingLine(int32_t y);
    void EndLogBarDrag(int32_t y);
    void OnExitSizeMoveMessage();
    void SendToolbarsActivation(bool active);
    bool IsToolbarWindow(HWND window) const;

    // Command routing (QP_Window_S_Frame_C_Commands.cpp).
    void TranslateCommand(int32_t notification, HWND control, int32_t& id, CQZ_String& argument, bool& hasArgument);
    bool SendEditCommand(int32_t id);
    bool OnSystemCommand(int32_t id);
    bool OfferCommand(int32_t id, WPARAM wParam, HWND control, const wchar_t* argument);
    CQP_Window* GetFocusedOwner();
    CQP_Window* GetActiveChildObject();
    // The windows a command's state is asked of, besides the frame itself, the editor and the application.
    struct SCommandTargets
    {
        HWND mFocus = nullptr;
        bool mEditFocused = false;
        CQP_Window* moOwner = nullptr; // the focused window's owner, unless that or the focus is the frame
        CQP_Window* moChild = nullptr; // the active MDI child's object
    };
    SCommandTargets FindCommandTargets();
    bool HandleFrameMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

    // The menu bar (QP_Window_S_Frame_C_Menus.cpp).
    bool HandleMenuMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void DetachMenuBar();
    void PrepareMenuRecord(CQZ_VCommandRecord& record);
    void OnInitMenuPopup(HMENU popup, bool systemMenu);
    void OnMenuSelect(int32_t id, uint32_t flags, HMENU menu);
    void UpdateMenuBar();
    void TranslatePick(int32_t& id, CQZ_String& argument, bool& hasArgument);

    CQZ_VToolbarSpecificationManager mSpecifications;
    CQP_Window_S_Statusbar mStatusbar;
    CQP_Window_S_Splitter mLogSplitter;
    CQP_EditControl mLog;
    CQP_Window_S_MDIClient mMDIClient;
    HWND mTreeView = nullptr;
    HWND mSizeGrip = nullptr;
    int32_t mLogHeight = kDefaultLogHeight;
    uint8_t mDragFlags = 0;
    int32_t mTrackerPosition = -1;
    std::vector<CQP_Window_S_Toolbar*> mToolbars; // owned
    uint8_t mFrameFlags = 0;
    CQP_Window_S_Dock* moDocks[4] = {};
    RECT mDockedClient = {0, 0, 0, 0};
    SCommandTargets mPassTargets;
    int32_t mPassDepth = 0;
};
