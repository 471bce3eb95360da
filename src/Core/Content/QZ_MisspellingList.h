// CQZ_MisspellingList: the misspelled words of one paragraph.
#pragma once

#include <cstdint>

#include "QZ_Misspelling.h"
#include "QZ_Object.h"
#include "QZ_ObjectArray.h"

class CQZ_MisspellingList : public CQZ_Exportable
{
public:
    CQZ_MisspellingList() = default;
    CQZ_MisspellingList(const CQZ_MisspellingList& other);
    CQZ_MisspellingList& operator=(const CQZ_MisspellingList&) = delete;
    ~CQZ_MisspellingList() override = default;
    CQZ_MisspellingList* Clone() const { return new CQZ_MisspellingList(*this); }

    // Takes ownership.
    void Add(CQZ_Misspelling* misspelling) { mItems.Add(misspelling); }
    int32_t GetSize() const { return mItems.GetSize(); }
    CQZ_Misspelling* GetAt(int32_t index) const { return mItems.GetAt(index); }
    void RemoveAll() { mItems.RemoveAll(); }

    // The first record with start <= offset <= end.
    CQZ_Misspelling* FindAt(int32_t offset) const;
    // The first record with exactly that range.
    CQZ_Misspelling* FindInRange(int32_t start, int32_t end) const;
    // Deletes the last record with exactly that range; 1 when there was one.
    int32_t RemoveRange(int32_t start, int32_t end);
    // Deletes every record of the word (case-sensitive); the number deleted.
    int32_t RemoveWord(const wchar_t* word);

private:
    void DeleteAt(int32_t index);

    TQZ_ObjectArray<CQZ_Misspelling> mItems{true};
};
