// The settings store's map and its loading from and saving to a registry section.
#include "QZ_SettingsStore.h"

#include <cwchar>
#include <vector>

#include "QP_APIShim.h"
#include "QZ_DebugPrint.h"

namespace {

CQZ_String& ScratchSection()
{
    static CQZ_String section;
    return section;
}

// Creates or opens the section below HKEY_CURRENT_USER with the steps on its way, in one call: a call per step
// cost a round trip to Wine's server each, and every load and save of a store opens its section.
LONG OpenSectionKey(const CQZ_String& maker, const CQZ_String& product, const CQZ_String& section, HKEY* result)
{
    const CQZ_String& scratch = ScratchSection();
    CQZ_String path(L"Software");
    for (const CQZ_String* step : {&maker, &product, &scratch, &section})
        if (!step->IsEmpty()) {
            path += L'\\';
            path += *step;
        }
    return QP_RegCreateKeyEx(HKEY_CURRENT_USER, path, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr,
                             result, nullptr);
}

struct KeyInfo
{
    DWORD values = 0;
    DWORD longestName = 0;
    DWORD longestData = 0;
};

KeyInfo QueryKeyInfo(HKEY key)
{
    KeyInfo info;
    QP_RegQueryInfoKey(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &info.values, &info.longestName,
                       &info.longestData, nullptr, nullptr);
    return info;
}

// Text data of `size` bytes, cut at its first zero when it has one.
CQZ_String TextOfData(const std::vector<wchar_t>& data, DWORD size)
{
    size_t units = size / sizeof(wchar_t);
    return CQZ_String(data.data(), static_cast<int32_t>(wcsnlen(data.data(), units)));
}

void DeleteAllValues(HKEY key)
{
    KeyInfo info = QueryKeyInfo(key);
    std::vector<wchar_t> name(info.longestName + 1);
    for (DWORD i = 0; i < info.values; ++i) {
        DWORD nameSize = static_cast<DWORD>(name.size());
        if (QP_RegEnumValue(key, 0, name.data(), &nameSize, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            return;
        QP_RegDeleteValue(key, name.data());
    }
}

void WriteValue(HKEY key, const CQZ_String& name, const CQZ_String& text)
{
    DWORD size = static_cast<DWORD>(text.GetLength() + 1) * sizeof(wchar_t);
    if (QP_RegSetValueEx(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.GetText()), size) != ERROR_SUCCESS)
        QZ_DebugPrint(L"Failed to store in registry");
}

} // namespace

void QZ_SetSettingsScratchSection(const wchar_t* section)
{
    ScratchSection() = section ? section : L"";
}

CQZ_SettingsStore::CQZ_SettingsStore() : mValues(10) {}

// Unchanged values are not written again: a section rewritten is every value deleted and written anew.
CQZ_SettingsStore::~CQZ_SettingsStore()
{
    if (mChanged)
        Save();
}

void CQZ_SettingsStore::SetKeyPath(const wchar_t* product, const wchar_t* maker, const wchar_t* section)
{
    mProduct = product;
    mMaker = maker;
    mSection = section;
}

const wchar_t* CQZ_SettingsStore::Lookup(const wchar_t* key) const
{
    // The copy shares the map's text block, which the map keeps alive after the copy is gone.
    CQZ_String value;
    if (!key || !mValues.Lookup(key, value))
        return nullptr;
    return value.GetText();
}

void CQZ_SettingsStore::SetValue(const wchar_t* key, const wchar_t* text)
{
    if (!key)
        return;
    CQZ_String old;
    const CQZ_String value(text);
    if (mValues.Lookup(key, old) && old == value)
        return;
    mValues.SetAt(key, value);
    mChanged = true;
}

void CQZ_SettingsStore::RemoveValue(const wchar_t* key)
{
    if (mValues.RemoveKey(key))
        mChanged = true;
}

int32_t CQZ_SettingsStore::GetCount() const
{
    return mValues.GetCount();
}

bool CQZ_SettingsStore::GetAt(int32_t n, CQZ_String& key, CQZ_String& value) const
{
    QZ_POSITION position = mValues.GetStartPosition();
    for (int32_t i = 0; position; ++i) {
        mValues.GetNextAssoc(position, key, value);
        if (i == n)
            return true;
    }
    return false;
}

void CQZ_SettingsStore::RemoveAll()
{
    if (mValues.GetCount() > 0)
        mChanged = true;
    mValues.RemoveAll();
}

void CQZ_SettingsStore::Load()
{
    HKEY key = nullptr;
    if (mProduct.IsEmpty() || OpenSectionKey(mMaker, mProduct, mSection, &key) != ERROR_SUCCESS)
        return;
    // What is read is what the section holds: it changes nothing to write back.
    const bool changed = mChanged;
    KeyInfo info = QueryKeyInfo(key);
    std::vector<wchar_t> name(info.longestName + 1);
    std::vector<wchar_t> data(info.longestData + 1);
    for (DWORD i = 0; i < info.values; ++i) {
        DWORD nameSize = static_cast<DWORD>(name.size());
        DWORD dataSize = static_cast<DWORD>(data.size() * sizeof(wchar_t));
        DWORD type = REG_NONE;
        LONG error = QP_RegEnumValue(key, i, name.data(), &nameSize, nullptr, &type,
                                     reinterpret_cast<BYTE*>(data.data()), &dataSize);
        if (error == ERROR_NO_MORE_ITEMS)
            break;
        // A value of another type is someone else's: it is skipped, and the values after it still load.
        if (error == ERROR_SUCCESS && type == REG_SZ)
            SetValue(name.data(), TextOfData(data, dataSize));
    }
    RegCloseKey(key);
    mChanged = changed;
}

void CQZ_SettingsStore::Save()
{
    HKEY key = nullptr;
    if (mProduct.IsEmpty())
        return;
    if (OpenSectionKey(mMaker, mProduct, mSection, &key) != ERROR_SUCCESS) {
        QZ_DebugPrint(L"Failed to store in registry");
        return;
    }
    DeleteAllValues(key);
    mValues.ForEach([key](const CQZ_String& name, const CQZ_String& text) { WriteValue(key, name, text); });
    RegCloseKey(key);
    mChanged = false;
}
