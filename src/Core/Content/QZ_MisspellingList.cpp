// A paragraph's misspelled words: look-ups by offset and range, removal by range and word.
#include "QZ_MisspellingList.h"

// Keeps a paragraph's records in an array and searches it from one end to the other, so no order
// of offsets is needed. The look-ups go forwards and return the first match, the removals go
// backwards. A copy clones each record, so the two lists share none.
CQZ_MisspellingList::CQZ_MisspellingList(const CQZ_MisspellingList& other) : CQZ_Exportable(other)
{
    other.mItems.ForEach([this](CQZ_Misspelling* item) { mItems.Add(new CQZ_Misspelling(*item)); });
}

CQZ_Misspelling* CQZ_MisspellingList::FindAt(int32_t offset) const
{
    for (int32_t i = 0; i < mItems.GetSize(); ++i) {
        CQZ_Misspelling* item = mItems.GetAt(i);
        // Both ends belong to the word: a record of 3 to 7 is found at 3 and at 7, but not at 8.
        if (item->GetStart() <= offset && offset <= item->GetEnd())
            return item;
    }
    return nullptr;
}

CQZ_Misspelling* CQZ_MisspellingList::FindInRange(int32_t start, int32_t end) const
{
    for (int32_t i = 0; i < mItems.GetSize(); ++i) {
        CQZ_Misspelling* item = mItems.GetAt(i);
        if (item->GetStart() == start && item->GetEnd() == end)
            return item;
    }
    return nullptr;
}

void CQZ_MisspellingList::DeleteAt(int32_t index)
{
    delete mItems.GetAt(index);
    mItems.RemoveAt(index);
}

int32_t CQZ_MisspellingList::RemoveRange(int32_t start, int32_t end)
{
    for (int32_t i = mItems.GetSize() - 1; i >= 0; --i) {
        if (mItems.GetAt(i)->GetStart() == start && mItems.GetAt(i)->GetEnd() == end) {
            DeleteAt(i);
            return 1;
        }
    }
    return 0;
}

int32_t CQZ_MisspellingList::RemoveWord(const wchar_t* word)
{
    int32_t removed = 0;
    // Going backwards, a removal shifts just the records already checked, so none is skipped.
    for (int32_t i = mItems.GetSize() - 1; i >= 0; --i) {
        if (mItems.GetAt(i)->GetWord() == word) {
            DeleteAt(i);
            ++removed;
        }
    }
    return removed;
}
