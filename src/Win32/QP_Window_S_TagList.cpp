// CQP_Window_S_TagList: its window class, its window and its entries.
#include "QP_Window_S_TagList.h"

#include "QP_APIShim.h"
#include "QP_Application.h"
#include "QP_WindowClasses.h"
#include "QP_WindowDrawing.h"

// Keeps copies of a view's tag-list records with the index of the selected one, and replaces them
// only when the records differ.
bool CQP_Window_S_TagList::Create(HWND parent)
{
    QP_CreateWindowEx(0, kQP_TagListClassName, L"", WS_CHILD | WS_CLIPSIBLINGS, 0, 0, 0, 0, parent, nullptr,
                      CQP_Application::GetInstance(), this);
    return GetWindow() != nullptr;
}

void CQP_Window_S_TagList::Clear()
{
    mEntries.RemoveAll();
    mSelected = -1;
}

void CQP_Window_S_TagList::InsertAtStart(const CQZ_VTagListEntry& entry)
{
    mEntries.InsertOneAt(0, CQZ_VTagListEntry::ConstructCopy(entry));
}

bool CQP_Window_S_TagList::TakeRecords(const CQZ_VTagList& records)
{
    // Different counts skip the loop, so it never reads past the shorter list.
    bool equal = records.GetCount() == GetCount();
    for (int32_t i = 0; equal && i < GetCount(); ++i)
        equal = mEntries.GetAt(i)->Equals(*records.GetAt(i));
    if (equal)
        return false;
    Clear();
    // Goes from back to front because each insertion lands at index 0: C, B, A leaves A, B, C.
    for (int32_t i = records.GetCount() - 1; i >= 0; --i)
        InsertAtStart(*records.GetAt(i));
    // With no records this is -1, which selects none.
    Select(GetCount() - 1);
    return true;
}

void CQP_Window_S_TagList::OnPaint()
{
    QP_PaintFace(GetWindow());
}

bool QP_RegisterTagListClass()
{
    return QP_RegisterProgramClass(kQP_TagListClassName, QP_WindowProc, 0, nullptr, LoadCursorW(nullptr, IDC_ARROW));
}
