// CQP_Window_S_EditFrame_S_Text: the edit frame of the Body pane: views with a horizontal scroll bar, a size box, the tag list and the rulers.
//
// An MDI child of the document frame's MDI client (class "QP_Window_S_EditFrame_S_Text_MDI", titled "Normal"), or
// a plain child of an embedded frame. What it shows comes from the settings "ShowTagList", "ShowVerticalRuler" and
// "ShowHorizontalRuler" ("ReadOnly_" ones for a read-only editor), or from the window manager when embedded; its
// three commands toggle them and write them back. Activated as an MDI child, it has its main frame refresh the
// menus.
//
// Its views are document view windows; the tag list and the rulers are fed from the active view's selection
// (_C_Rulers).
#pragma once

#include "QP_Window_S_EditFrame.h"
#include "QP_Window_S_Ruler.h"
#include "QP_Window_S_TagList.h"

class CQP_Window_S_EditView_S_Document;
class CQP_Window_S_EmbeddedFrame;
class CQZ_VPane_S_Body;

inline constexpr wchar_t kQP_TextEditFrameMDIClassName[] = L"QP_Window_S_EditFrame_S_Text_MDI";
inline constexpr wchar_t kQP_TextEditFrameClassName[] = L"QP_Window_S_EditFrame_S_Text";

class CQP_Window_S_EditFrame_S_Text : public CQP_Window_S_EditFrame
{
public:
    // Display options.
    static constexpr uint8_t kEmbedded = 0x01;
    static constexpr uint8_t kVerticalRuler = 0x02;
    static constexpr uint8_t kHorizontalRuler = 0x04;
    static constexpr uint8_t kTagList = 0x08;
    // The commands that toggle them.
    static constexpr int32_t kVerticalRulerCommand = 3470;
    static constexpr int32_t kHorizontalRulerCommand = 3490;
    static constexpr int32_t kTagListCommand = 3510;

    explicit CQP_Window_S_EditFrame_S_Text(CQZ_VPane_S_Body* pane);

    // An MDI child of the client, titled "Normal", maximized when the client has no active child or a maximized
    // one; false when none was made.
    bool CreateInMDIClient(HWND client);
    // A plain child filling the parent's client area.
    bool Create(HWND parent) override;
    // Embedded: the options and scroll bars come from the window manager instead of the settings.
    void SetEmbedded(CQP_Window_S_EmbeddedFrame* frame, uint8_t options, uint8_t scrollBars);

    uint8_t GetDisplayOptions() const { return mDisplayOptions; }
    CQP_Window_S_Ruler& GetHorizontalRuler() { return mHorizontalRuler; }
    CQP_Window_S_TagList& GetTagList() { return mTagList; }
    HWND GetSizeBox() const { return mSizeBox; }
    HWND GetHorizontalScrollBar() const { return mHorizontalScrollBar; }
    CQZ_VPane_S_Body* GetPane() const { return moPane; }
    // The pane forgets the frame when it closes while the frame's message is handled.
    void SetPane(CQZ_VPane_S_Body* pane) { moPane = pane; }

    // The tag list takes the active view's records when asked to and it is shown; then SyncRulers.
    void UpdateTagListAndRulers(bool tagList);
    // While a ruler is shown, both take the active view's state and the geometry and tab stops of its current
    // context; a ruler repaints only for a change.
    void SyncRulers();

    void AddView(int32_t index) override;
    void PrepareRemoveView(int32_t index) override;
    void OnViewScrolled(int32_t index, int32_t dx, int32_t dy) override;

    void Layout() override;
    bool UpdateCommand(CQZ_VCommandRecord& record) override;
    bool OnCommand(int32_t notification, WPARAM wParam, HWND control, void* data) override;
    void OnSize(int32_t sizeType, int32_t width, int32_t height) override;
    void OnPaint() override;
    void OnCreate(CREATESTRUCTW* creation) override;
    void OnMDIActivate(WPARAM wParam, LPARAM lParam) override;
    void OnSettingChange(WPARAM flag, const CQZ_String& section) override;
    // The size rule's messages: entering and leaving a move or size, and the registered after-resize.
    bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    // The pane closes, and the frame with it.
    void OnClose() override;

protected:
    // The object of a new view's document view window, before its window is made.
    virtual CQP_Window_S_EditView_S_Document* MakeViewWindow();

private:
    // The pane takes the active view's size in document units.
    void TellPaneViewSize();
    void ReadOptions();
    bool ToggleOption(uint8_t option);
    // The setting an option is kept in for this editor.
    const wchar_t* SettingOf(uint8_t option);
    static uint8_t OptionOf(int32_t command);

    CQZ_VPane_S_Body* moPane;
    // While its window is made the frame is sized more than once (a maximised MDI child twice); the pane
    // that makes it sets the size it ends with and asks its one reformat after (CQZ_VPane_S_Body::BuildLayout).
    bool mMaking = false;
    CQP_Window_S_EmbeddedFrame* moEmbeddedFrame = nullptr;
    uint8_t mDisplayOptions = 0;
    CQP_Window_S_Ruler mHorizontalRuler{false};
    CQP_Window_S_TagList mTagList;
};

// Register the two classes: the MDI child's and the plain child's (icon 303, button-face background).
bool QP_RegisterTextEditFrameMDIClass();
bool QP_RegisterTextEditFrameClass();
