// CQZ_VCommandKey and CQZ_VCommandKeyTable: making keys, their display text, and finding them by command or by key.
#include "QZ_VCommandKey.h"

namespace {

// The separator depends on the text alone, so callers append parts without tracking which came
// first: "" gives "Ctrl", then "Ctrl+O".
void AppendPart(CQZ_String& text, const wchar_t* part)
{
    if (!text.IsEmpty())
        text += L'+';
    text += part;
}

} // namespace

// Both command ids start equal, so FindByCommand finds the key by this one id. A modifier outside
// EModifier leaves the key without any.
CQZ_VCommandKey::CQZ_VCommandKey(int32_t commandID, int32_t modifier)
    : mCommandID(commandID), mSecondCommandID(commandID)
{
    switch (modifier) {
    case kCtrl:
        mCtrl = 1;
        break;
    case kAlt:
        mModifierFlags = kAltFlag;
        break;
    case kShift:
        mModifierFlags = kShiftFlag;
        break;
    default:
        break;
    }
}

// The key code stays 0, so FindByKey must be given 0 for it to match.
CQZ_VCommandKey::CQZ_VCommandKey(int32_t commandID, int32_t modifier, wchar_t character)
    : CQZ_VCommandKey(commandID, modifier)
{
    mCharacter = character;
}

CQZ_VCommandKey::CQZ_VCommandKey(int32_t commandID, int32_t modifier, QZ_KeyCode keyCode)
    : CQZ_VCommandKey(commandID, modifier)
{
    mKeyCode = keyCode;
}

void CQZ_VCommandKey::AppendText(CQZ_String& text) const
{
    if (HasCtrl())
        AppendPart(text, L"Ctrl");
    if (HasAlt())
        AppendPart(text, L"Alt");
    if (HasShift())
        AppendPart(text, L"Shift");
    // A space would not show in the text, so it is spelt out.
    if (mCharacter == L' ') {
        AppendPart(text, L"Space");
    } else if (mCharacter) {
        const wchar_t character[] = {mCharacter, 0};
        AppendPart(text, character);
    }
    if (const wchar_t* name = QZ_GetKeyName(mKeyCode))
        AppendPart(text, name);
}

// The native handle is not copied: each table's destructor calls DestroyNative, and a shared
// handle would be released twice.
CQZ_VCommandKeyTable::CQZ_VCommandKeyTable(const CQZ_VCommandKeyTable& other)
    : CQZ_CloneableExportable(other), mKeys(other.mKeys)
{
}

CQZ_VCommandKeyTable::~CQZ_VCommandKeyTable()
{
    DestroyNative();
}

const CQZ_VCommandKey* CQZ_VCommandKeyTable::FindByCommand(int32_t commandID) const
{
    for (int32_t i = 0; i < mKeys.GetSize(); ++i) {
        const CQZ_VCommandKey* key = mKeys.GetAt(i);
        if (key->GetCommandID() == commandID || key->GetSecondCommandID() == commandID)
            return key;
    }
    return nullptr;
}

// All five values must match exactly, and case counts: a key made with kCtrl and L'O' is found by
// (L'O', 0, true, false, false) but not by L'o'. As a key holds at most one modifier, asking for
// two at once finds nothing.
const CQZ_VCommandKey* CQZ_VCommandKeyTable::FindByKey(wchar_t character, int32_t keyCode, bool ctrl, bool shift,
                                                       bool alt) const
{
    for (int32_t i = 0; i < mKeys.GetSize(); ++i) {
        const CQZ_VCommandKey* key = mKeys.GetAt(i);
        if (key->GetCharacter() == character && key->GetKeyCode() == keyCode && key->HasCtrl() == ctrl &&
            key->HasShift() == shift && key->HasAlt() == alt)
            return key;
    }
    return nullptr;
}
