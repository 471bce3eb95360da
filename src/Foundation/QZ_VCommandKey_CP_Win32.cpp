// CQZ_VCommandKeyTable: the Windows accelerator table made from the keys.
#include "QP_APIShim.h"
#include "QP_Windows.h"
#include "QZ_VCommandKey.h"

#include <vector>

namespace {

// Letters, digits and the blank are their own virtual keys; a sign is the key that types it on the
// keyboard in use ("[" is not virtual key 91, the Windows key, nor "-" 45, Insert).
WORD VirtualKeyOf(const CQZ_VCommandKey& key)
{
    const wchar_t character = key.GetCharacter();
    if (!character)
        return static_cast<WORD>(QZ_KeyCodeToVirtualKey(key.GetKeyCode()));
    if ((character >= L'A' && character <= L'Z') || (character >= L'0' && character <= L'9') || character == L' ')
        return character;
    const SHORT scan = VkKeyScanW(character);
    return scan == -1 ? character : LOBYTE(scan);
}

} // namespace

void CQZ_VCommandKeyTable::BuildNative()
{
    if (moNative)
        return;
    std::vector<ACCEL> entries;
    for (int32_t i = 0; i < mKeys.GetSize(); ++i) {
        const CQZ_VCommandKey* key = mKeys.GetAt(i);
        ACCEL entry = {};
        entry.fVirt = FVIRTKEY | FNOINVERT;
        if (key->HasShift())
            entry.fVirt |= FSHIFT;
        if (key->HasCtrl())
            entry.fVirt |= FCONTROL;
        if (key->HasAlt())
            entry.fVirt |= FALT;
        entry.key = VirtualKeyOf(*key);
        entry.cmd = static_cast<WORD>(key->GetCommandID());
        entries.push_back(entry);
    }
    moNative = QP_CreateAcceleratorTable(entries.data(), static_cast<int>(entries.size()));
}

void CQZ_VCommandKeyTable::DestroyNative()
{
    if (!moNative)
        return;
    DestroyAcceleratorTable(moNative);
    moNative = nullptr;
}
