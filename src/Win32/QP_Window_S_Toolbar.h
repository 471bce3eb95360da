// CQP_Window_S_Toolbar: an open toolbar of a main frame, made from its stored description and listed by the frame under its name.
//
// So far without a window and without items: it keeps a copy of its description, which it writes back to the
// frame's store, and closing it marks the description not visible. The frame's toolbar list owns it.
#pragma once

#include <cstdint>

#include "QP_Window.h"
#include "QZ_VToolbarSpecification.h"

class CQP_Window_S_Frame;

class CQP_Window_S_Toolbar : public CQP_Window
{
public:
    // Made from the description and registered with the frame; the frame's list owns it.
    static CQP_Window_S_Toolbar* CreateToolbar(CQP_Window_S_Frame* frame, const CQZ_VToolbarSpecification& specification);

    CQP_Window_S_Toolbar(CQP_Window_S_Frame* frame, const CQZ_VToolbarSpecification& specification);

    const CQZ_VToolbarSpecification& GetSpecification() const { return mSpecification; }
    const CQZ_String& GetRegisteredName() const { return mRegisteredName; }

    // Not visible, written to the frame's store, taken off the frame's list and deleted.
    virtual void Close();
    // Writes the description into the frame's store.
    virtual void SaveSpecification();
    // Takes the states of its items from the record; nothing while it has no items. Virtual so that the frame's
    // refreshes can be watched until toolbars have items.
    virtual void UpdateStates(CQZ_VCommandRecord& record);
    // Whether an item of the toolbar answered the record: never while it has no items.
    int32_t GetState(CQZ_VCommandRecord& record);

private:
    CQP_Window_S_Frame* moFrame;
    CQZ_VToolbarSpecification mSpecification;
    CQZ_String mRegisteredName;
};
