// CQZ_VToolbarButtonSpecification and CQZ_VToolbarSpecification: the controls of one toolbar and where it stands, and their stored text.
//
// A toolbar's layout is stored as a property-list dictionary: "controls" (a list: a command name as a text, or a
// dictionary of "command", "argument" and "popup"), "dock", "width", "floatposition" (a list of x and y), "dockposition",
// "dockrow", "visible" and "docked" ("yes" or "no"). Reading needs every entry, checked in that order; the fields read
// before a missing or misshapen one keep their new values. A command name the menu-command table lacks gives a control
// with id 0 and kind 0, and reading goes on.
#pragma once

#include <cstdint>

#include "QZ_Object.h"
#include "QZ_ObjectArray.h"
#include "QZ_String.h"

class CQZ_PropertyValue;
class CQZ_Stream;

// One control: a command of the menu-command table, with an optional argument and popup menu.
class CQZ_VToolbarButtonSpecification : public CQZ_Exportable
{
public:
    CQZ_VToolbarButtonSpecification() = default;
    // From a stored control: a text names the command; a dictionary gives "command", "argument" and
    // "popup"; any other value names none.
    explicit CQZ_VToolbarButtonSpecification(const CQZ_PropertyValue& value);

    int32_t GetCommandID() const { return mCommandID; }
    int32_t GetControlKind() const { return mControlKind; }
    const CQZ_String& GetArgument() const { return mArgument; }
    const CQZ_String& GetPopup() const { return mPopup; }
    // The row's field label, or its menu text when the label is empty.
    const CQZ_String& GetLabel() const { return mLabel; }
    // The control the Windows layer builds for it.
    uint32_t GetControl() const { return mControl; }
    void SetControl(uint32_t control) { mControl = control; }
    // The name of the command's row, or null when the table has none.
    const wchar_t* GetCommandName() const;

    // As a stored control: the plain name, or a dictionary when it has an argument or a popup.
    void Write(CQZ_PropertyValue& value) const;

private:
    int32_t mCommandID = 0;
    int32_t mControlKind = 0;
    CQZ_String mArgument;
    CQZ_String mPopup;
    CQZ_String mLabel;
    uint32_t mControl = 0;
};

class CQZ_VToolbarSpecification : public CQZ_Exportable
{
public:
    explicit CQZ_VToolbarSpecification(const wchar_t* name);
    CQZ_VToolbarSpecification(const CQZ_VToolbarSpecification& other);
    // Copies every field, the controls as copies.
    CQZ_VToolbarSpecification& operator=(const CQZ_VToolbarSpecification& other);

    int32_t GetControlCount() const { return mControls.GetSize(); }
    const CQZ_VToolbarButtonSpecification* GetControl(int32_t index) const { return mControls.GetAt(index); }
    // Appends a copy, unless the control is the table's end.
    void AddControl(const CQZ_VToolbarButtonSpecification& control);

    const CQZ_String& GetName() const { return mName; }
    int32_t GetFloatX() const { return mFloatX; }
    int32_t GetFloatY() const { return mFloatY; }
    void SetFloatPosition(int32_t x, int32_t y);
    const CQZ_String& GetDock() const { return mDock; }
    void SetDock(const wchar_t* dock) { mDock = dock; }
    uint32_t GetDockRow() const { return mDockRow; }
    void SetDockRow(uint32_t row) { mDockRow = row; }
    uint32_t GetDockPosition() const { return mDockPosition; }
    void SetDockPosition(uint32_t position) { mDockPosition = position; }
    bool IsVisible() const { return mVisible; }
    void SetVisible(bool visible) { mVisible = visible; }
    bool IsDocked() const { return mDocked; }
    void SetDocked(bool docked) { mDocked = docked; }
    uint32_t GetWidth() const { return mWidth; }
    void SetWidth(uint32_t width) { mWidth = width; }

    void Write(CQZ_Stream& stream) const;
    void ToText(CQZ_String& text) const;
    // True only for a dictionary with every entry in its shape; controls read are appended.
    bool Read(CQZ_Stream& stream);
    bool FromText(const wchar_t* text);

private:
    void Assign(const CQZ_VToolbarSpecification& other);

    TQZ_ObjectArray<CQZ_VToolbarButtonSpecification> mControls{true};
    CQZ_String mName;
    int32_t mFloatX = 0;
    int32_t mFloatY = 0;
    CQZ_String mDock{L"none"};
    uint32_t mDockRow = 0;
    uint32_t mDockPosition = 0;
    bool mVisible = false;
    bool mDocked = false;
    uint32_t mWidth = 0;
};
