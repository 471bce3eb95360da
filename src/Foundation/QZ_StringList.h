// CQZ_StringList: an ordered list of strings with split and join, and the setting-list helpers.
#pragma once

#include "QZ_Object.h"
#include "QZ_PointerArray.h"
#include "QZ_String.h"

class CQZ_Stream;

class CQZ_StringList_S_Item : public CQZ_CloneableExportable
{
public:
    explicit CQZ_StringList_S_Item(const CQZ_String& text) : mText(text) {}
    CQZ_StringList_S_Item* Clone() const override { return new CQZ_StringList_S_Item(mText); }

    CQZ_String mText;
};

// An owning pointer array of items; split and join escape the separator and the backslash.
class CQZ_StringList : public CQZ_PointerArray
{
public:
    using Item = CQZ_StringList_S_Item;

    CQZ_StringList();
    CQZ_StringList(const CQZ_StringList& other);
    CQZ_StringList& operator=(const CQZ_StringList& other);

    Item* GetItem(int32_t index) const { return static_cast<Item*>(GetAt(index)); }
    const CQZ_String& GetText(int32_t index) const { return GetItem(index)->mText; }

    void Assign(const CQZ_StringList& other);
    Item* Add(const wchar_t* text);
    Item* AddUnique(const wchar_t* text);
    Item* AddUniqueNoCase(const wchar_t* text);
    void AddAllUnique(const CQZ_StringList& other);
    Item* Find(const wchar_t* text) const;
    Item* FindNoCase(const wchar_t* text) const;
    void Remove(const wchar_t* text);
    void RemoveNoCase(const wchar_t* text);
    void TruncateTo(int32_t count);
    void SortNoCase();

    void Split(const wchar_t* text, const wchar_t* separators, bool allowDuplicates);
    void Join(CQZ_String& out, wchar_t separator) const;
    void WriteJoined(CQZ_Stream& stream, wchar_t separator) const;
    void LoadFromText(const wchar_t* text, const wchar_t* separators, bool allowDuplicates);

    // Lists kept whole in one text value of the main settings store.
    void LoadFromSetting(const wchar_t* key, bool allowDuplicates, const wchar_t* separators);
    void SaveToSetting(const wchar_t* key, wchar_t separator) const;
    // Loads the list, adds the text once and keeps the newest `count` items; nothing is written back.
    void AddToSettingList(const wchar_t* key, const wchar_t* text, int32_t count, const wchar_t* separators);
    // Appends a new text, keeps the newest `count` items and writes the list back; a text already
    // in the list leaves the stored value as it is.
    void AddRecentToSetting(const wchar_t* key, const wchar_t* text, int32_t count, const wchar_t* separators);

private:
    template <typename Equal>
    Item* FindWith(const wchar_t* text, Equal equal) const;
    template <typename Equal>
    void RemoveWith(const wchar_t* text, Equal equal);
    void AppendPiece(const CQZ_String& piece, bool allowDuplicates);
};
