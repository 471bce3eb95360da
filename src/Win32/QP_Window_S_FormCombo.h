// CQP_Window_S_FormCombo: the drop-down list window a selection-list frame opens while the user chooses.
#pragma once

#include <cstdint>

#include "QP_Window.h"

class CQZ_VFrame_S_Element_S_Select;

// A list box child of the view's window in ANSI_FIXED_FONT that holds the mouse and the focus. A
// click outside it closes it: the frame's ListClosed reads the choice and drops its link, and the
// object then destroys its window and deletes itself. The frame that goes first clears the link
// and deletes the object.
class CQP_Window_S_FormCombo : public CQP_Window
{
public:
    explicit CQP_Window_S_FormCombo(CQZ_VFrame_S_Element_S_Select* frame) : moFrame(frame) {}
    ~CQP_Window_S_FormCombo() override { DestroyControl(); }

    // The list box, with multiple selection when asked; false when Windows makes none.
    bool Create(HWND parent, bool multiple);
    void AddString(const wchar_t* text);
    void RemoveAllStrings();
    bool IsSelected(int32_t index) const;
    void ClearFrame() { moFrame = nullptr; }

    bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    // Tells the frame, destroys the window and deletes this object.
    void Close();
    bool IsOutside(LPARAM clientPoint) const;

    CQZ_VFrame_S_Element_S_Select* moFrame;
};
