// CQZ_VFrame_S_Element_S_TextField: the frame of a text, password or file input and of a text area, and its edit window.
//
// The edit window is a CQP_Window_S_FormEdit (src/Win32), held through a forward declaration; every method that
// makes, moves, reads or deletes it sits in QZ_VFrame_S_Element_S_TextField_C_Windows.cpp in src/Win32. It exists
// only while a browser-mode drawing context with a window draws the field.
#pragma once

#include <cstdint>

#include "QZ_VFrame_S_Element.h"

class CQP_Window_S_FormEdit;
class CQZ_VFontTable;

// On screen in browser mode the field keeps an edit window, a child of the context's window, over
// its content rectangle; elsewhere a single-line field draws its value (a password one "*" a
// character) and a text area nothing; printing draws nothing. Before the edit window goes
// (destructor, a drawing without windows) its text becomes the value and goes to the element, so
// that what the user typed survives the relayout that rebuilds the frame. The value never goes
// to a trace or log. Everything that touches the edit window sits in
// QZ_VFrame_S_Element_S_TextField_C_Windows.cpp in src/Win32, so that frames see no Windows header.
class CQZ_VFrame_S_Element_S_TextField : public TQZ_FrameKind<kFrameKindTextField, CQZ_VFrame_S_Element>
{
public:
    enum Flag : uint8_t
    {
        kMultiLine = 1u << 0,
        kVerticalScrollBar = 1u << 1,
        kPassword = 1u << 2,
    };
    // What a password field shows for each character of its value.
    static constexpr wchar_t kMaskCharacter = L'*';

    CQZ_VFrame_S_Element_S_TextField() = default;
    // Keeps the edit window's text (in the value and the element), then deletes the window.
    ~CQZ_VFrame_S_Element_S_TextField() override;

    const CQZ_String& GetValue() const { return mValue; }
    void SetValue(const CQZ_String& value) { mValue = value; }
    bool HasFieldFlag(Flag flag) const { return (mFieldFlags & flag) != 0; }
    void SetFieldFlag(Flag flag, bool on)
    {
        mFieldFlags = static_cast<uint8_t>(on ? (mFieldFlags | flag) : (mFieldFlags & ~flag));
    }
    // A text area's field: several lines with a vertical scroll bar.
    void SetMultiLine(bool on)
    {
        SetFieldFlag(kMultiLine, on);
        SetFieldFlag(kVerticalScrollBar, on);
    }
    CQP_Window_S_FormEdit* GetEditWindow() const { return moEdit; }
    // The text the field draws outside browser mode: the value, masked for a password.
    CQZ_String GetShownText() const;

    // 4 copies the edit window's text into the value, 5 the value into the edit window.
    bool HandleMessage(CQZ_VFrameMessage& message) override;
    void ComputeIntrinsicSize(CQZ_Point& size, CQZ_VFrameContext& context) override;
    // Single-line fields are centred in the line, text areas stand on the baseline.
    void GetInlineMetrics(CQZ_VCharMetrics& widths, CQZ_VFontMetrics& metrics, CQZ_VFrameContext& context) override;
    void DrawContent(CQZ_VFrameContext_S_Drawing& context) override;

    // The screen font table of the fields' edit windows, apart from the shared tables: its fonts
    // are realised at one device unit per point. Made on first use, freed at process exit.
    static CQZ_VFontTable& GetWindowFontTable();

private:
    // In browser mode: the edit window, made on the first drawing, covers the content rectangle;
    // false when it cannot be made. Outside browser mode an edit window in the context's window
    // is closed, its text kept.
    bool ShowEditWindow(CQZ_VFrameContext_S_Drawing& context);
    void CloseEditWindowIn(CQZ_VFrameContext_S_Drawing& context);
    // The window's text becomes the value and the element's; the window is deleted.
    void CloseEditWindow();

    CQZ_String mValue;
    uint8_t mFieldFlags = 0;
    CQP_Window_S_FormEdit* moEdit = nullptr;
};
