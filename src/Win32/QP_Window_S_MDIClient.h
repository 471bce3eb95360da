// CQP_Window_S_MDIClient: the system's MDI client of a main frame, subclassed, in which the editor's pane frames are MDI children.
#pragma once

#include "QP_Window.h"

class CQP_Window_S_MDIClient : public CQP_Window
{
public:
    CQP_Window_S_MDIClient() = default;
    ~CQP_Window_S_MDIClient() override;

    // An "MDICLIENT" child of the frame window with a client edge; the frame's layout places it.
    bool Create(HWND frame);
    // The active MDI child, or null; `maximized` tells whether it is maximized.
    HWND GetActiveChild(bool* maximized = nullptr) const;

    // Every child window hears WM_WININICHANGE with the same flag.
    void OnSettingChange(WPARAM flag, const CQZ_String& section) override;
};
