// CQP_Window_S_Dock: one of the four edges of a main frame where toolbars dock.
//
// So far without rows: it is 0 thick, takes no room in the frame's layout and has no hit zone; a right button
// release on it opens the frame's toolbars menu.
#pragma once

#include "QP_Window.h"

class CQP_Window_S_Frame;

inline constexpr wchar_t kQP_DockClassName[] = L"QZ_Window_S_Dock";

class CQP_Window_S_Dock : public CQP_Window
{
public:
    enum Side : int32_t
    {
        kTop = 0,
        kLeft = 1,
        kRight = 2,
        kBottom = 3,
    };

    explicit CQP_Window_S_Dock(int32_t side);

    // A visible child of the frame's window, with no size; the frame becomes its owner.
    bool Create(CQP_Window_S_Frame* frame);
    int32_t GetSide() const { return mSide; }
    bool IsVertical() const { return mVertical; }
    // The sum of the row thicknesses less 1, 0 for a dock without rows.
    int32_t GetThickness() const;
    // Whether a dragged palette at the screen point would dock here.
    bool HitZoneContains(int32_t x, int32_t y) const;

    void OnPaint() override;
    void OnRButtonUp(WPARAM keys, int32_t x, int32_t y) override;

private:
    int32_t mSide;
    bool mVertical;
    CQP_Window_S_Frame* moFrame = nullptr;
};

// Registers "QZ_Window_S_Dock": arrow cursor, button-face background.
bool QP_RegisterDockClass();
