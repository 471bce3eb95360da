// The string list's setting-list helpers: a whole list kept in one value of the main settings store.
#include "QZ_SettingsStore.h"
#include "QZ_StringList.h"

namespace {

// An empty separator list counts as absent: its first character would join the items with zeros.
bool HasSeparators(const wchar_t* separators)
{
    return separators && *separators;
}

} // namespace

void CQZ_StringList::LoadFromSetting(const wchar_t* key, bool allowDuplicates, const wchar_t* separators)
{
    RemoveAll();
    if (const wchar_t* value = QZ_GetStringSetting(key))
        LoadFromText(value, separators, allowDuplicates);
}

void CQZ_StringList::SaveToSetting(const wchar_t* key, wchar_t separator) const
{
    if (!key)
        return;
    CQZ_String joined;
    Join(joined, separator);
    QZ_SetStringSetting(key, joined);
}

void CQZ_StringList::AddToSettingList(const wchar_t* key, const wchar_t* text, int32_t count,
                                      const wchar_t* separators)
{
    if (!key || !text || !HasSeparators(separators))
        return;
    LoadFromSetting(key, false, separators);
    if (*text)
        AddUnique(text);
    TruncateTo(count);
}

void CQZ_StringList::AddRecentToSetting(const wchar_t* key, const wchar_t* text, int32_t count,
                                        const wchar_t* separators)
{
    if (!key || !text || !HasSeparators(separators))
        return;
    LoadFromSetting(key, false, separators);
    if (!*text || Find(text))
        return;
    Add(text);
    TruncateTo(count);
    SaveToSetting(key, separators[0]);
}
