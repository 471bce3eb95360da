// CQZ_VFrame_S_Element_S_Select: a selection list: its options, its selection, its display text and its drop-down list window.
//
// The drop-down list is a CQP_Window_S_FormCombo (src/Win32), held through a forward declaration; every method
// that makes, moves, reads or deletes it sits in QZ_VFrame_S_Element_S_Select_C_Windows.cpp in src/Win32. It
// exists only while a browser-mode drawing context with a window draws the list, and opens in the view's window
// (CQZ_VView::GetHWND).
#pragma once

#include <cstdint>

#include "QZ_IntArray.h"
#include "QZ_ObjectArray.h"
#include "QZ_Rect.h"
#include "QZ_SelectOption.h"
#include "QZ_String.h"
#include "QZ_VFrame_S_Element.h"

class CQP_Window_S_FormCombo;

// The frame keeps copies of the element's options; a pick makes it follow the pointer and a
// release over it is a click, while a press alone does nothing. The click opens a list window
// below the field, a child of the view's window, and the next click (or the list's own closing)
// reads the user's choice back. Everything that touches the list window (opening, closing,
// reading it, the destructor that deletes it) sits in QZ_VFrame_S_Element_S_Select_C_Windows.cpp
// in src/Win32, so that frames see no Windows header.
class CQZ_VFrame_S_Element_S_Select : public TQZ_FrameKind<kFrameKindSelectionList, CQZ_VFrame_S_Element>
{
public:
    // The joint of the texts of a multiple selection.
    static constexpr const wchar_t* kTextSeparator = L"; ";
    // The open list's height in pixels.
    static constexpr int32_t kListHeight = 80;

    CQZ_VFrame_S_Element_S_Select();
    // Unlinks and deletes an open list.
    ~CQZ_VFrame_S_Element_S_Select() override;

    bool IsMultiple() const { return (mSelectFlags & kMultiple) != 0; }
    void SetMultiple(bool on) { mSelectFlags = static_cast<uint8_t>(on ? kMultiple : 0); }
    int32_t GetArrowBitmap() const { return mArrowBitmap; }
    void SetArrowBitmap(int32_t bitmap) { mArrowBitmap = bitmap; }
    int32_t GetPressedArrowBitmap() const { return mPressedArrowBitmap; }
    void SetPressedArrowBitmap(int32_t bitmap) { mPressedArrowBitmap = bitmap; }

    // Replaces the copies with copies of these options.
    void SetOptions(const TQZ_ObjectArray<CQZ_SelectOption>& options);
    const TQZ_ObjectArray<CQZ_SelectOption>& GetOptions() const { return mOptions; }
    // Copies the indexes, marks those options selected and rebuilds the display text.
    void SetSelection(const CQZ_IntArray& selection);
    void GetSelection(CQZ_IntArray& selection) const { selection = mSelection; }
    // The texts of the selected options joined by "; " (the first alone when not multiple).
    const CQZ_String& GetDisplayText() const { return mDisplayText; }
    // The content rectangle in the view window's device coordinates, from the last drawing.
    const CQZ_Rect& GetDeviceRect() const { return mDeviceRect; }
    CQP_Window_S_FormCombo* GetListWindow() const { return moList; }

    // Opens the list below the field and answers 1, or reads and closes the open one and answers 0
    // (0 too when no list window can be made).
    int32_t ToggleList(CQZ_VFrameTrackingRecord& record);
    // Called by the list window as it closes: the choice is read and the field redrawn.
    void ListClosed(CQP_Window_S_FormCombo* list);

    void HandleMouse(CQZ_VFrameTrackingRecord& record) override;
    // 4 reads the open list's selection, 5 fills the open list with the option texts.
    bool HandleMessage(CQZ_VFrameMessage& message) override;
    void ComputeIntrinsicSize(CQZ_Point& size, CQZ_VFrameContext& context) override;
    void GetInlineMetrics(CQZ_VCharMetrics& widths, CQZ_VFontMetrics& metrics, CQZ_VFrameContext& context) override;
    void DrawContent(CQZ_VFrameContext_S_Drawing& context) override;

private:
    enum : uint8_t { kMultiple = 1u << 0 };

    void RebuildDisplayText();
    // The selection becomes the indexes the open list reports selected.
    void ReadSelectionFromList();
    void AddOptionsToList();
    // After drawing: the device rectangle is kept; outside browser mode an open list in the
    // context's window is closed.
    void UpdateListWindow(CQZ_VFrameContext_S_Drawing& context);

    CQZ_String mDisplayText;
    int32_t mArrowBitmap = 0;
    int32_t mPressedArrowBitmap = 0;
    uint8_t mSelectFlags = 0;
    TQZ_ObjectArray<CQZ_SelectOption> mOptions{true};
    CQZ_IntArray mSelection;
    CQZ_Rect mDeviceRect;
    CQP_Window_S_FormCombo* moList = nullptr;
};
