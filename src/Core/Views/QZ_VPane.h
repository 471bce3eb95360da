// CQZ_VPane: the base of the panes of a document window (body, style sheet, frames, source): its editor, its name, its kind and the routing of its menu items.
//
// A pane is a portable object; its window is a child frame that the editor's window manager makes for it, which
// the pane reaches only through its window handle (GetHWND). The document editor keeps its panes in an owning
// list, finds them by kind and routes commands, updates and notices to them. A pane never owns the document or
// the editor. SetTitle, Raise, Repaint and HasFocus are Windows calls (QZ_VPane_CP_Win32.cpp); Invalidate finds
// the window object (src/Win32/QZ_VPane_C_Windows.cpp).
#pragma once

#include <cstdint>

#include "QZ_Object.h"
#include "QZ_String.h"

class CQZ_HTMLDocument;
class CQZ_UIDelegate;
class CQZ_VCommandRecord;
class CQZ_VEditor_S_Document;
class CQZ_VMenu;
class CQZ_VMenuItem;
class CQZ_VThread;
struct HWND__;

// What a pane's context menu is filled through: the point it was asked at (pane window coordinates) and the menu.
struct SQZ_VMenuContext
{
    float mX;
    float mY;
    CQZ_VMenu* moMenu;
};

class CQZ_VPane : public CQZ_Exportable
{
public:
    // The kinds the editor finds and routes panes by.
    enum Kind : int32_t
    {
        kBasePane = 0,
        kBodyPane = 1,
        kStyleSheetPane = 2,
        kFramesPane = 3,
        kSourcePane = 4,
    };
    // What a menu item's record names as its requester.
    static constexpr int32_t kMenuRequester = 7;
    // Bit 0 of the focus-state byte: the focus is in the pane's window.
    static constexpr uint8_t kHasFocus = 0x01;

    explicit CQZ_VPane(CQZ_VEditor_S_Document* editor) : moEditor(editor) {}
    CQZ_VPane(const CQZ_VPane&) = delete;
    CQZ_VPane& operator=(const CQZ_VPane&) = delete;

    // ---- Slots, in order ----
    ~CQZ_VPane() override = default;
    virtual int32_t GetKind() const { return kBasePane; }
    // Repaints; a Frames pane rebuilds its frame-set window here.
    virtual void Update() { Repaint(); }
    virtual bool DoCommand(CQZ_VCommandRecord&) { return false; }
    virtual bool UpdateCommand(CQZ_VCommandRecord&) { return false; }
    // A picked item goes to the pane, the editor and the application, until one runs it.
    virtual bool DoMenuItem(const CQZ_VMenuItem& item);
    // Bit 0 of the byte tells whether the pane's window has the focus; the others stay. True.
    virtual bool GetFocusState(uint8_t& flags);
    virtual void AddContextMenuItems(SQZ_VMenuContext&) {}
    // The pane's window, null while it has none.
    virtual HWND__* GetHWND() const { return nullptr; }
    virtual void SetTitle(const wchar_t* text);
    // Brings the window to the top of the Z order.
    virtual void Raise();
    // Invalidates the whole window, erasing, and updates it at once.
    virtual void Repaint();
    // The window object's own Invalidate.
    virtual void Invalidate();

    CQZ_VEditor_S_Document* GetEditor() const { return moEditor; }
    const CQZ_String& GetName() const { return mName; }
    CQZ_HTMLDocument* GetDocument() const;
    // The editor's editable bit: closing asks to save changes.
    bool AsksToSaveChanges() const;
    bool IsBrowserMode() const;
    CQZ_VThread* GetThread() const;
    CQZ_UIDelegate* GetUIDelegate() const;
    // The focus window is the pane's window or lies below it.
    bool HasFocus() const;
    // Fills a menu through AddContextMenuItems, shows it at the point (pane window coordinates) owned by the
    // editor's frame window and routes the chosen item.
    void ShowContextMenu(float x, float y);

private:
    CQZ_VEditor_S_Document* moEditor;
    CQZ_String mName;
};
