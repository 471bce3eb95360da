// CQP_Window_S_FormEdit: the edit window a text field frame keeps over its rectangle in browser mode.
#pragma once

#include "QP_Window.h"

class CQZ_String;

// An edit child in ANSI_FIXED_FONT until the frame sends its own font. Its text has Windows line
// ends (CR LF) while the field's value has line feeds: SetText and GetText convert both ways, so
// a value keeps its own line ends through the window. The window belongs to the object: deleting
// the object destroys it.
class CQP_Window_S_FormEdit : public CQP_Window
{
public:
    ~CQP_Window_S_FormEdit() override { DestroyControl(); }
    using CQP_Window::GetText;

    // The character a password field shows for each of its characters.
    static constexpr wchar_t kPasswordCharacter = L'*';

    // Several lines (ES_MULTILINE) or one that scrolls sideways (ES_AUTOHSCROLL); a vertical scroll
    // bar that follows the caret; password characters. False when Windows makes none.
    bool Create(HWND parent, bool multiLine, bool verticalScrollBar, bool password);
    void SetText(const CQZ_String& text);
    CQZ_String GetText() const;
    // The font stays the caller's; the window only uses it.
    void SetFont(HFONT font);
};
