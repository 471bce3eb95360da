// CQP_Window_S_TagList: the strip above an edit frame's views that lists the elements around the selection.
//
// So far a window that its edit frame places, shows and hides, painting the button face, holding its entries
// (copies of the view's tag-list records) and which of them is selected.
#pragma once

#include <cstdint>

#include "QP_Window.h"
#include "QZ_ObjectArray.h"
#include "QZ_VTagList.h"

inline constexpr wchar_t kQP_TagListClassName[] = L"QP_WINDOW_S_TAGLIST_CLASS";

class CQP_Window_S_TagList : public CQP_Window
{
public:
    CQP_Window_S_TagList() = default;

    // A hidden child of the parent; false when Windows made none.
    bool Create(HWND parent) override;

    int32_t GetCount() const { return mEntries.GetSize(); }
    const CQZ_VTagListEntry* GetEntry(int32_t index) const { return mEntries.GetAt(index); }
    void Clear();
    // A copy of the entry goes first.
    void InsertAtStart(const CQZ_VTagListEntry& entry);
    // The view's records: nothing changes when they equal the entries one for one; otherwise the entries become
    // copies of them, the last selected. True when the entries changed.
    bool TakeRecords(const CQZ_VTagList& records);
    // -1 selects none.
    void Select(int32_t index) { mSelected = index; }
    int32_t GetSelected() const { return mSelected; }

    void OnPaint() override;

private:
    TQZ_ObjectArray<CQZ_VTagListEntry> mEntries{true};
    int32_t mSelected = -1;
};

// Registers "QP_WINDOW_S_TAGLIST_CLASS": arrow cursor, button-face background.
bool QP_RegisterTagListClass();
