// CQZ_VFrame_S_Element_S_Select: the drop-down list window: opening it below the field, reading the choice, closing it.
#include "QZ_VFrame_S_Element_S_Select.h"

#include <memory>

#include "QP_Window_S_FormCombo.h"
#include "QZ_VFrameContext_S_Drawing.h"
#include "QZ_VFrameMessage.h"
#include "QZ_VFrameTrackingRecord.h"
#include "QZ_VView.h"

// Opens the drop-down list window, copies its choice back into mSelection and takes the window
// down again. moList is the shared state: null means closed, and the methods that close an open
// list read its selection first, while this destructor drops it. UpdateListWindow stores the
// field's device rectangle, from which ToggleList places the list and ListClosed picks the area to
// repaint.
CQZ_VFrame_S_Element_S_Select::~CQZ_VFrame_S_Element_S_Select()
{
    if (!moList)
        return;
    moList->ClearFrame();
    delete moList;
}

int32_t CQZ_VFrame_S_Element_S_Select::ToggleList(CQZ_VFrameTrackingRecord& record)
{
    if (moList) {
        ReadSelectionFromList();
        moList->ClearFrame();
        delete moList;
        moList = nullptr;
        return 0;
    }
    HWND viewWindow = record.mView ? record.mView->GetHWND() : nullptr;
    // Held by unique_ptr so that a failed Create frees the object and leaves moList null.
    std::unique_ptr<CQP_Window_S_FormCombo> list(new CQP_Window_S_FormCombo(this));
    if (!list->Create(viewWindow, IsMultiple()))
        return 0;
    moList = list.release();
    AddOptionsToList();
    // Whole pixels, truncated toward zero.
    if (moList->GetParent() == viewWindow)
        moList->Move(static_cast<int>(mDeviceRect.GetX() - 1.0f), static_cast<int>(mDeviceRect.GetBottom()),
                     static_cast<int>(mDeviceRect.GetWidth() + 2.0f), kListHeight);
    return 1;
}

void CQZ_VFrame_S_Element_S_Select::ListClosed(CQP_Window_S_FormCombo* list)
{
    if (!list || list != moList)
        return;
    // Has to come before moList is cleared, since the reading goes through moList.
    ReadSelectionFromList();
    moList = nullptr; // the list deletes itself
    const RECT rect{static_cast<LONG>(mDeviceRect.GetX()), static_cast<LONG>(mDeviceRect.GetY()),
                    static_cast<LONG>(mDeviceRect.GetRight()), static_cast<LONG>(mDeviceRect.GetBottom())};
    if (HWND parent = list->GetParent())
        InvalidateRect(parent, &rect, TRUE);
}

void CQZ_VFrame_S_Element_S_Select::ReadSelectionFromList()
{
    // Rebuilt from nothing, with list row i taken as option i, so AddOptionsToList must keep the
    // order of mOptions. With rows 0 and 2 chosen, mSelection becomes 0, 2. Callers make sure
    // moList is set.
    mSelection.RemoveAll();
    for (int32_t i = 0; i < mOptions.GetSize(); ++i)
        if (moList->IsSelected(i))
            mSelection.Append(i);
    RebuildDisplayText();
}

void CQZ_VFrame_S_Element_S_Select::AddOptionsToList()
{
    mOptions.ForEach([this](CQZ_SelectOption* option) { moList->AddString(option->GetText().GetText()); });
}

bool CQZ_VFrame_S_Element_S_Select::HandleMessage(CQZ_VFrameMessage& message)
{
    if (moList && message.GetCode() == kMessageWindowToFrame) {
        ReadSelectionFromList();
    } else if (moList && message.GetCode() == kMessageFrameToWindow) {
        moList->RemoveAllStrings();
        AddOptionsToList();
    }
    return CQZ_VFrame_S_Element::HandleMessage(message);
}

void CQZ_VFrame_S_Element_S_Select::UpdateListWindow(CQZ_VFrameContext_S_Drawing& context)
{
    // Runs ahead of the early return so that mDeviceRect is refreshed even when no list is open.
    context.ToDeviceRect(CQZ_Rect(0, 0, GetContentRect().GetWidth(), GetContentRect().GetHeight()), mDeviceRect);
    if (context.HasFlag(CQZ_VFrameContext::kBrowserMode) || !moList || moList->GetParent() != context.GetWindow())
        return;
    ReadSelectionFromList();
    moList->ClearFrame();
    delete moList;
    moList = nullptr;
}
