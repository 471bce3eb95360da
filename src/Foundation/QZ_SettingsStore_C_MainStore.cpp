// The two process-wide stores and the free getters and setters on the main store.
#include <climits>
#include <cwchar>

#include "QZ_SettingsStore.h"

namespace {

// Never given a path nor loaded, so every switch read from it is off.
CQZ_SettingsStore& DebugSwitchStore()
{
    static CQZ_SettingsStore store;
    return store;
}

// The rules of the getters on a text that is null when the key is absent.
bool ReadBool(const wchar_t* text)
{
    return text && CQZ_String(text).CompareNoCase(L"false") != 0;
}

int32_t ReadInt(const wchar_t* text)
{
    if (!text)
        return 0;
    long value = std::wcstol(text, nullptr, 10);
    if (value > INT32_MAX)
        return INT32_MAX;
    if (value < INT32_MIN)
        return INT32_MIN;
    return static_cast<int32_t>(value);
}

} // namespace

CQZ_SettingsStore& QZ_GetSettingsStore()
{
    static CQZ_SettingsStore store;
    return store;
}

bool QZ_GetBoolSetting(const wchar_t* key)
{
    return ReadBool(QZ_GetSettingsStore().Lookup(key));
}

int32_t QZ_GetIntSetting(const wchar_t* key)
{
    return ReadInt(QZ_GetSettingsStore().Lookup(key));
}

double QZ_GetFloatSetting(const wchar_t* key)
{
    const wchar_t* text = QZ_GetSettingsStore().Lookup(key);
    return text ? std::wcstod(text, nullptr) : 0.0;
}

const wchar_t* QZ_GetStringSetting(const wchar_t* key)
{
    return QZ_GetSettingsStore().Lookup(key);
}

void QZ_SetStringSetting(const wchar_t* key, const wchar_t* text)
{
    QZ_GetSettingsStore().SetValue(key, text);
}

void QZ_SetBoolSetting(const wchar_t* key, bool flag)
{
    QZ_GetSettingsStore().SetValue(key, flag ? L"TRUE" : L"FALSE");
}

int32_t QZ_GetSettingCount()
{
    return QZ_GetSettingsStore().GetCount();
}

bool QZ_GetSettingAt(int32_t n, CQZ_String& key, CQZ_String& value)
{
    return QZ_GetSettingsStore().GetAt(n, key, value);
}

bool QZ_GetDebugSwitch(const wchar_t* key)
{
    return ReadBool(DebugSwitchStore().Lookup(key));
}
