// Toolbar specifications: controls named by the menu-command table, and the property-list text they are stored as.
#include "QZ_VToolbarSpecification.h"

#include <cstdlib>
#include <cwchar>

#include "QZ_MenuCommandTable.h"
#include "QZ_PropertyList.h"
#include "QZ_Stream.h"

namespace {

// The entry's value when it has the kind, else null.
const CQZ_PropertyValue* Entry(const CQZ_PropertyDictionary& dictionary, const wchar_t* key, int32_t kind)
{
    const CQZ_PropertyValue* value = dictionary.Lookup(key);
    return value && value->GetKind() == kind ? value : nullptr;
}

CQZ_String TextOf(const CQZ_PropertyDictionary& dictionary, const wchar_t* key)
{
    const CQZ_PropertyValue* value = Entry(dictionary, key, kQZ_PropertyText);
    return value ? value->GetText() : CQZ_String();
}

// The entry's text, when it is one.
bool ReadText(const CQZ_PropertyDictionary& dictionary, const wchar_t* key, CQZ_String& text)
{
    const CQZ_PropertyValue* value = Entry(dictionary, key, kQZ_PropertyText);
    if (value)
        text = value->GetText();
    return value != nullptr;
}

int32_t SignedOf(const CQZ_String& text)
{
    return static_cast<int32_t>(std::wcstol(text.GetText(), nullptr, 10));
}

uint32_t UnsignedOf(const CQZ_String& text)
{
    return static_cast<uint32_t>(std::wcstoll(text.GetText(), nullptr, 10));
}

CQZ_String SignedText(int32_t number)
{
    CQZ_String text;
    text.Format(L"%d", number);
    return text;
}

CQZ_String UnsignedText(uint32_t number)
{
    CQZ_String text;
    text.Format(L"%u", number);
    return text;
}

const wchar_t* YesOrNo(bool flag)
{
    return flag ? L"yes" : L"no";
}

bool IsYes(const CQZ_String& text)
{
    return _wcsicmp(text.GetText(), L"yes") == 0;
}

} // namespace

CQZ_VToolbarButtonSpecification::CQZ_VToolbarButtonSpecification(const CQZ_PropertyValue& value)
{
    CQZ_String name;
    if (value.GetKind() == kQZ_PropertyText) {
        name = value.GetText();
    } else if (const CQZ_PropertyDictionary* dictionary = value.GetDictionary()) {
        name = TextOf(*dictionary, L"command");
        mArgument = TextOf(*dictionary, L"argument");
        mPopup = TextOf(*dictionary, L"popup");
    }
    const QZ_MenuCommandEntry* row = QZ_FindMenuCommandByName(name);
    if (!row)
        return;
    mCommandID = row->mCommandID;
    mControlKind = row->mControlKind;
    mLabel = row->mFieldLabel && *row->mFieldLabel ? row->mFieldLabel : row->mMenuText;
}

const wchar_t* CQZ_VToolbarButtonSpecification::GetCommandName() const
{
    const QZ_MenuCommandEntry* row = QZ_FindMenuCommandById(mCommandID);
    return row ? row->mCommandName : nullptr;
}

void CQZ_VToolbarButtonSpecification::Write(CQZ_PropertyValue& value) const
{
    const CQZ_String name(GetCommandName() ? GetCommandName() : L"");
    if (mArgument.IsEmpty() && mPopup.IsEmpty()) {
        value.SetText(name);
        return;
    }
    CQZ_PropertyDictionary dictionary;
    dictionary.SetString(L"command", name);
    if (!mArgument.IsEmpty())
        dictionary.SetString(L"argument", mArgument);
    if (!mPopup.IsEmpty())
        dictionary.SetString(L"popup", mPopup);
    value.SetDictionary(dictionary);
}

CQZ_VToolbarSpecification::CQZ_VToolbarSpecification(const wchar_t* name) : mName(name) {}

CQZ_VToolbarSpecification::CQZ_VToolbarSpecification(const CQZ_VToolbarSpecification& other) : CQZ_Exportable(other)
{
    Assign(other);
}

CQZ_VToolbarSpecification& CQZ_VToolbarSpecification::operator=(const CQZ_VToolbarSpecification& other)
{
    if (this != &other)
        Assign(other);
    return *this;
}

void CQZ_VToolbarSpecification::Assign(const CQZ_VToolbarSpecification& other)
{
    mControls.RemoveAll();
    for (int32_t i = 0; i < other.GetControlCount(); ++i)
        mControls.Add(new CQZ_VToolbarButtonSpecification(*other.GetControl(i)));
    mName = other.mName;
    mFloatX = other.mFloatX;
    mFloatY = other.mFloatY;
    mDock = other.mDock;
    mDockRow = other.mDockRow;
    mDockPosition = other.mDockPosition;
    mVisible = other.mVisible;
    mDocked = other.mDocked;
    mWidth = other.mWidth;
}

void CQZ_VToolbarSpecification::AddControl(const CQZ_VToolbarButtonSpecification& control)
{
    if (control.GetCommandID() != kQZ_MenuCommandEnd)
        mControls.Add(new CQZ_VToolbarButtonSpecification(control));
}

void CQZ_VToolbarSpecification::SetFloatPosition(int32_t x, int32_t y)
{
    mFloatX = x;
    mFloatY = y;
}

void CQZ_VToolbarSpecification::Write(CQZ_Stream& stream) const
{
    CQZ_PropertyList controls;
    for (int32_t i = 0; i < GetControlCount(); ++i) {
        CQZ_PropertyValue control;
        GetControl(i)->Write(control);
        controls.AppendValue(control);
    }
    CQZ_PropertyList position;
    position.AppendValue(CQZ_PropertyValue(SignedText(mFloatX)));
    position.AppendValue(CQZ_PropertyValue(SignedText(mFloatY)));
    CQZ_PropertyDictionary dictionary;
    dictionary.SetList(L"controls", controls);
    dictionary.SetString(L"dock", mDock);
    dictionary.SetString(L"width", UnsignedText(mWidth));
    dictionary.SetList(L"floatposition", position);
    dictionary.SetString(L"dockposition", UnsignedText(mDockPosition));
    dictionary.SetString(L"dockrow", UnsignedText(mDockRow));
    dictionary.SetText(L"visible", YesOrNo(mVisible));
    dictionary.SetText(L"docked", YesOrNo(mDocked));
    dictionary.Write(stream);
}

void CQZ_VToolbarSpecification::ToText(CQZ_String& text) const
{
    CQZ_Stream stream;
    stream.OpenMemory();
    Write(stream);
    stream.ReadAll(text);
}

bool CQZ_VToolbarSpecification::Read(CQZ_Stream& stream)
{
    CQZ_PropertyDictionary dictionary;
    if (!dictionary.ReadFromText(stream))
        return false;
    const CQZ_PropertyValue* controls = Entry(dictionary, L"controls", kQZ_PropertyListValue);
    if (!controls)
        return false;
    for (int32_t i = 0; i < controls->GetList()->GetCount(); ++i)
        AddControl(CQZ_VToolbarButtonSpecification(controls->GetList()->GetAt(i)));
    CQZ_String text;
    if (!ReadText(dictionary, L"dock", mDock) || !ReadText(dictionary, L"width", text))
        return false;
    mWidth = UnsignedOf(text);
    const CQZ_PropertyValue* position = Entry(dictionary, L"floatposition", kQZ_PropertyListValue);
    const CQZ_PropertyList* xy = position ? position->GetList() : nullptr;
    if (!xy || xy->GetCount() < 2 || xy->GetAt(0).GetKind() != kQZ_PropertyText ||
        xy->GetAt(1).GetKind() != kQZ_PropertyText)
        return false;
    SetFloatPosition(SignedOf(xy->GetAt(0).GetText()), SignedOf(xy->GetAt(1).GetText()));
    if (!ReadText(dictionary, L"dockposition", text))
        return false;
    mDockPosition = UnsignedOf(text);
    if (!ReadText(dictionary, L"dockrow", text))
        return false;
    mDockRow = UnsignedOf(text);
    if (!ReadText(dictionary, L"visible", text))
        return false;
    mVisible = IsYes(text);
    if (!ReadText(dictionary, L"docked", text))
        return false;
    mDocked = IsYes(text);
    return true;
}

bool CQZ_VToolbarSpecification::FromText(const wchar_t* text)
{
    CQZ_Stream stream;
    return text && stream.OpenText(text) && Read(stream);
}
