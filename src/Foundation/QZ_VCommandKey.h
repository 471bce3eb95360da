// CQZ_VCommandKey and CQZ_VCommandKeyTable: a keyboard shortcut of a command, and an editor's table of them with its native accelerator table.
//
// A key is a character (an upper-case letter, a digit or a sign) or a portable key code (QZ_KeyCodes.h), with at
// most one modifier. The table owns its keys in the order added; lookups answer the first match. Its native
// accelerator table is made once from the keys (QZ_VCommandKey_CP_Win32.cpp) and lives until the table goes.
#pragma once

#include <cstdint>

#include "QZ_KeyCodes.h"
#include "QZ_Object.h"
#include "QZ_ObjectArray.h"
#include "QZ_String.h"

struct HACCEL__;

class CQZ_VCommandKey : public CQZ_CloneableExportable
{
public:
    // The one modifier a key is made with.
    enum EModifier : int32_t
    {
        kNoModifier = 0,
        kCtrl = 1,
        kAlt = 2,
        kShift = 3,
    };
    // Bits of the modifier flags; Ctrl has a field of its own.
    static constexpr uint8_t kShiftFlag = 0x02;
    static constexpr uint8_t kAltFlag = 0x04;

    CQZ_VCommandKey(int32_t commandID, int32_t modifier, wchar_t character);
    CQZ_VCommandKey(int32_t commandID, int32_t modifier, QZ_KeyCode keyCode);

    CQZ_VCommandKey* Clone() const override { return new CQZ_VCommandKey(*this); }

    // Appends the shortcut's text ("Ctrl+O", "Shift+F12", "Ctrl+Space"), each part after a "+" once the
    // string holds anything: a non-empty string gets a "+" before the first part too.
    void AppendText(CQZ_String& text) const;

    int32_t GetCommandID() const { return mCommandID; }
    int32_t GetSecondCommandID() const { return mSecondCommandID; }
    wchar_t GetCharacter() const { return mCharacter; }
    int32_t GetKeyCode() const { return mKeyCode; }
    bool HasCtrl() const { return mCtrl != 0; }
    bool HasShift() const { return (mModifierFlags & kShiftFlag) != 0; }
    bool HasAlt() const { return (mModifierFlags & kAltFlag) != 0; }
    // Text handed with the command; empty when none.
    const CQZ_String& GetArgument() const { return mArgument; }
    void SetArgument(const wchar_t* text) { mArgument = text; }

private:
    CQZ_VCommandKey(int32_t commandID, int32_t modifier);

    uint8_t mModifierFlags = 0;
    uint8_t mCtrl = 0;
    wchar_t mCharacter = 0;
    int32_t mKeyCode = 0;
    int32_t mCommandID;
    int32_t mSecondCommandID;
    CQZ_String mArgument;
};

class CQZ_VCommandKeyTable : public CQZ_CloneableExportable
{
public:
    CQZ_VCommandKeyTable() = default;
    // Clones every key; the copy has no native table yet.
    CQZ_VCommandKeyTable(const CQZ_VCommandKeyTable& other);
    CQZ_VCommandKeyTable& operator=(const CQZ_VCommandKeyTable&) = delete;
    ~CQZ_VCommandKeyTable() override;

    CQZ_VCommandKeyTable* Clone() const override { return new CQZ_VCommandKeyTable(*this); }

    // Takes the key over.
    void Add(CQZ_VCommandKey* key) { mKeys.Add(key); }
    int32_t GetCount() const { return mKeys.GetSize(); }
    const CQZ_VCommandKey* GetAt(int32_t index) const { return mKeys.GetAt(index); }

    // The first key whose command id or second command id is the id, or null.
    const CQZ_VCommandKey* FindByCommand(int32_t commandID) const;
    // The first key with this character (0 for none), key code, Ctrl, Shift and Alt, or null.
    const CQZ_VCommandKey* FindByKey(wchar_t character, int32_t keyCode, bool ctrl, bool shift, bool alt) const;

    // Makes the native accelerator table once, one entry per key in table order.
    void BuildNative();
    void DestroyNative();
    // Null until built.
    HACCEL__* GetNative() const { return moNative; }

private:
    TQZ_ObjectArray<CQZ_VCommandKey> mKeys{true};
    HACCEL__* moNative = nullptr;
};
