// CQP_Window_S_Ruler: the horizontal ruler above an edit frame's views, or the vertical one beside a view.
//
// So far a window that its edit frame places, shows and hides, painting the button face, and that knows whether
// it is active (the view it measures holds a paragraph and has the focus). The marks come with the ruler's own work.
#pragma once

#include "QP_Window.h"

inline constexpr wchar_t kQP_RulerClassName[] = L"QP_Window_S_Ruler";

class CQP_Window_S_Ruler : public CQP_Window
{
public:
    // The ruler's thickness in pixels.
    static constexpr int32_t kThickness = 31;

    explicit CQP_Window_S_Ruler(bool vertical) : mVertical(vertical) {}

    // A hidden child of the parent; false when Windows made none.
    bool Create(HWND parent) override;
    bool IsVertical() const { return mVertical; }
    bool IsActive() const { return mActive; }
    // Repaints when the state changes.
    void SetActive(bool active);

    void OnPaint() override;

private:
    bool mVertical;
    bool mActive = false;
};

// Registers "QP_Window_S_Ruler": arrow cursor, button-face background.
bool QP_RegisterRulerClass();
