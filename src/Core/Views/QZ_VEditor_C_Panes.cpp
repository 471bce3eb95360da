// CQZ_VEditor: the editor's panes, which it owns by their root class below the panes' layer.
#include "QZ_VEditor.h"

#include "QZ_VPane.h"

void CQZ_VEditor::AddPane(CQZ_VPane* pane)
{
    mPanes.Add(pane);
}

void CQZ_VEditor::RemovePane(CQZ_VPane* pane)
{
    const int32_t index = mPanes.Find(pane);
    if (index >= 0)
        mPanes.RemoveAt(index);
}

CQZ_VPane* CQZ_VEditor::GetPaneAt(int32_t index) const
{
    return static_cast<CQZ_VPane*>(mPanes.GetAt(index));
}
