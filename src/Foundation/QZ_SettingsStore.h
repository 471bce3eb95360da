// CQZ_SettingsStore: one registry section of named text values, and the getters of the main store.
//
// A store loads its section of HKCU\Software\Brelloc\Tessel over its registered defaults (skipping any value that
// is not text) and writes it back whole. The main store (QZ_GetSettingsStore, section "Defaults") is filled by
// CQZ_VApplication::LoadDefaults from the one defaults table and saves at process exit. Test programs set
// QZ_SetSettingsScratchSection to "Test-<pid>", so every store lives below that section, which is deleted at the
// end.
#pragma once

#include <cstdint>

#include "QZ_Object.h"
#include "QZ_String.h"
#include "QZ_StringToStringMap.h"

// Holds HKEY_CURRENT_USER\Software\<maker>\<product>\<section> in memory; loads it and writes it back whole.
// A store without a product has no place in the registry and never saves; one whose values are as loaded or saved
// last does not write them again as it goes.
class CQZ_SettingsStore : public CQZ_Object
{
public:
    CQZ_SettingsStore();
    // Saves first, when a value changed since the last load or save.
    ~CQZ_SettingsStore() override;
    CQZ_SettingsStore(const CQZ_SettingsStore&) = delete;
    CQZ_SettingsStore& operator=(const CQZ_SettingsStore&) = delete;

    void SetKeyPath(const wchar_t* product, const wchar_t* maker, const wchar_t* section);

    // The key's text, or null when absent; valid until the key's value changes or the store is emptied.
    const wchar_t* Lookup(const wchar_t* key) const;
    // Adds or replaces, in memory only.
    void SetValue(const wchar_t* key, const wchar_t* text);
    // Forgets the key, in memory only.
    void RemoveValue(const wchar_t* key);
    int32_t GetCount() const;
    // The n-th entry in the map's order, counted from the start on every call.
    bool GetAt(int32_t n, CQZ_String& key, CQZ_String& value) const;
    // Empties the map; the registry is untouched.
    void RemoveAll();

    // Stored values replace those in memory; the others stay. A value that is not text is skipped.
    void Load();
    // Deletes every value of the section, then writes every entry.
    void Save();

private:
    CQZ_String mProduct;
    CQZ_String mMaker;
    CQZ_String mSection;
    CQZ_StringToStringMap mValues;
    bool mChanged = false;
};

// While set, every store keeps its section inside this section of the product's key, so that test
// programs never touch the real sections. Set before any store loads; empty turns it off.
void QZ_SetSettingsScratchSection(const wchar_t* section);

// The main store: section "Defaults" once the application core has given it its path.
CQZ_SettingsStore& QZ_GetSettingsStore();

// False when absent; otherwise true unless the text is "false" in any case.
bool QZ_GetBoolSetting(const wchar_t* key);
// 0 when absent; otherwise the leading decimal integer of the text ("5px" reads 5, "abc" reads 0).
int32_t QZ_GetIntSetting(const wchar_t* key);
// 0 when absent; otherwise the leading decimal number of the text.
double QZ_GetFloatSetting(const wchar_t* key);
// The text, or null when absent.
const wchar_t* QZ_GetStringSetting(const wchar_t* key);
void QZ_SetStringSetting(const wchar_t* key, const wchar_t* text);
// Stores "TRUE" or "FALSE".
void QZ_SetBoolSetting(const wchar_t* key, bool flag);
int32_t QZ_GetSettingCount();
bool QZ_GetSettingAt(int32_t n, CQZ_String& key, CQZ_String& value);

// The boolean rule applied to the debug-switch store, which is never loaded: always false.
bool QZ_GetDebugSwitch(const wchar_t* key);
