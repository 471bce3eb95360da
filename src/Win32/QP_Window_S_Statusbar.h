// CQP_Window_S_Statusbar: the strip at the bottom of a main frame: the log toggle picture, the status text and a progress bar.
//
// The status text is shown on one line (tabs and line ends become blanks). While a menu's help text is set it is
// shown instead, and status texts that arrive meanwhile are kept until the help text is emptied. The two toggle
// pictures are mapped to the button colours at creation and again after each system colour change.
#pragma once

#include "QP_Window.h"
#include "QZ_String.h"

class CQP_Window_S_Frame;

inline constexpr wchar_t kQP_StatusbarClassName[] = L"QZ_Window_S_Statusbar";

class CQP_Window_S_Statusbar : public CQP_Window
{
public:
    // The pictures of the toggle: the log area shown, and hidden.
    static constexpr int32_t kLogShownBitmap = 10300;
    static constexpr int32_t kLogHiddenBitmap = 10301;
    // A press left of this toggles the frame's log area.
    static constexpr int32_t kToggleWidth = 16;

    CQP_Window_S_Statusbar() = default;
    ~CQP_Window_S_Statusbar() override;

    // Made under the frame's window with size 0; the frame places it.
    bool Create(CQP_Window_S_Frame* frame);
    // Nothing for null texts.
    void SetStatusText(const wchar_t* text);
    void SetHelpText(const wchar_t* text);
    void SetProgress(int32_t percent);

    HWND GetTextControl() const { return mTextControl; }
    HWND GetProgressControl() const { return mProgressControl; }

    void Layout() override;
    void OnSize(int32_t sizeType, int32_t width, int32_t height) override;
    void OnPaint() override;
    void OnCreate(CREATESTRUCTW* creation) override;
    void OnLButtonDown(WPARAM keys, int32_t x, int32_t y) override;
    void OnSysColorChange() override;

private:
    void ShowCurrentText();
    void LoadPictures();

    HWND mTextControl = nullptr;
    HWND mProgressControl = nullptr;
    HBITMAP mLogHiddenPicture = nullptr;
    HBITMAP mLogShownPicture = nullptr;
    CQZ_String mStatusText;
    CQZ_String mHelpText;
    CQZ_String mShownText; // what the text control holds
    CQP_Window_S_Frame* moFrame = nullptr;
};

// Registers "QZ_Window_S_Statusbar": arrow cursor, button-face background.
bool QP_RegisterStatusbarClass();
