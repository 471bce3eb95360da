// CQZ_VView: the commands the document view serves, one table of rows (id, doer, enabled test, checked test).
#include "QZ_VView.h"

#include "QZ_MenuCommandIDs.h"
#include "QZ_VCommandRecord.h"

namespace {

using V = CQZ_VView;
using R = CQZ_VCommandRecord;

struct SViewCommand
{
    int32_t mID;
    void (*mDo)(V& view, R& record);
    bool (*mEnabled)(V& view);
    bool (*mChecked)(V& view); // null: never checked
    void (*mUpdate)(V& view, R& record); // fills the whole state itself, in place of the two tests
};

float HorizontalScale(V& view)
{
    float x = 1.0f;
    float y = 1.0f;
    view.GetScale(x, y);
    return x;
}

// Both scales are exactly the command's float.
template <int kPercent>
bool IsScale(V& view)
{
    const float value = static_cast<float>(kPercent) / 100.0f;
    float x = 1.0f;
    float y = 1.0f;
    view.GetScale(x, y);
    return x == value && y == value;
}

template <int kPercent>
void SetFixedScale(V& view, R&)
{
    view.SetScale(static_cast<float>(kPercent) / 100.0f);
}

bool Always(V&)
{
    return true;
}

bool HasLineToMove(V& view)
{
    return view.IsInteractive() && !view.GetSelection().IsEmpty();
}

// A table is named and the selection is not in its caption.
bool CanCopyColumns(V& view)
{
    if (view.GetSelection().IsEmpty())
        return false;
    CQZ_VSelectionProperties& context = view.GetSelectionContext();
    return context.moTable && !context.HasFact(CQZ_VSelectionProperties::kCaption);
}

bool HasRows(V& view)
{
    CQZ_ContentRange rows;
    view.GetRowRange(rows);
    return !rows.IsEmpty();
}

// Both scales above the least; a scale raised to it counts as the least.
bool CanDecrease(V& view)
{
    float x = 1.0f;
    float y = 1.0f;
    view.GetScale(x, y);
    return x > V::kMinScale && y > V::kMinScale;
}

void Decrease(V& view, R&)
{
    float scale = HorizontalScale(view) - 0.1f;
    if (scale < V::kMinScale)
        scale = V::kMinScale;
    view.SetScale(scale);
}

const SViewCommand kViewCommands[] = {
    {QZ_MENU_EDIT_COPY, [](V& view, R&) { view.Copy(); }, [](V& view) { return view.CanCopy(); }, nullptr, nullptr},
    {QZ_MENU_HTML_COPY_AS_HTML, [](V& view, R&) { view.CopyHTML(); }, [](V& view) { return view.CanCopy(); },
     nullptr, nullptr},
    {QZ_MENU_EDIT_SELECT_ALL, [](V& view, R&) { view.SelectAll(); }, [](V& view) { return view.CanSelectAll(); },
     nullptr, nullptr},
    {QZ_MENU_EDIT_SELECT_END_OF_LINE, [](V& view, R&) { view.SelectLineEnd(false); }, HasLineToMove, nullptr, nullptr},
    {QZ_MENU_EDIT_SELECT_EXTEND_TO_END_OF_LINE, [](V& view, R&) { view.SelectLineEnd(true); }, HasLineToMove, nullptr,
     nullptr},
    {QZ_MENU_EDIT_SELECT_BEGINNING_OF_LINE, [](V& view, R&) { view.SelectLineStart(false); }, HasLineToMove, nullptr,
     nullptr},
    {QZ_MENU_EDIT_SELECT_EXTEND_TO_BEGINNING_OF_LINE, [](V& view, R&) { view.SelectLineStart(true); }, HasLineToMove,
     nullptr, nullptr},
    {QZ_MENU_TABLE_COPY_COLUMNS, [](V& view, R&) { view.CopyTableColumns(); }, CanCopyColumns, nullptr, nullptr},
    {QZ_MENU_TABLE_COPY_COLUMNS_AS_HTML, [](V& view, R&) { view.CopyTableColumnsAsHTML(); }, CanCopyColumns, nullptr,
     nullptr},
    {QZ_MENU_TABLE_COPY_ROWS, [](V& view, R&) { view.CopyTableRows(); }, HasRows, nullptr, nullptr},
    {QZ_MENU_SCALE_33, SetFixedScale<33>, Always, IsScale<33>, nullptr},
    {QZ_MENU_SCALE_50, SetFixedScale<50>, Always, IsScale<50>, nullptr},
    {QZ_MENU_SCALE_75, SetFixedScale<75>, Always, IsScale<75>, nullptr},
    {QZ_MENU_SCALE_100, SetFixedScale<100>, Always, IsScale<100>, nullptr},
    {QZ_MENU_SCALE_150, SetFixedScale<150>, Always, IsScale<150>, nullptr},
    {QZ_MENU_SCALE_200, SetFixedScale<200>, Always, IsScale<200>, nullptr},
    {QZ_MENU_SCALE_SELECT, [](V& view, R&) { view.ChooseScale(); }, Always, nullptr, nullptr},
    {QZ_MENU_SCALE_SET, [](V& view, R& record) { view.SetScaleFromText(record.mValueString.GetText()); }, nullptr,
     nullptr, [](V& view, R& record) { view.UpdateScaleField(record); }},
    {QZ_MENU_SCALE_INCREASE, [](V& view, R&) { view.SetScale(HorizontalScale(view) + 0.1f); }, Always, nullptr,
     nullptr},
    {QZ_MENU_SCALE_DECREASE, Decrease, CanDecrease, nullptr, nullptr},
    {QZ_MENU_URL_OPEN, [](V& view, R&) { view.OpenSelectedURL(false); },
     [](V& view) { return view.CanOpenSelectedURL(); }, nullptr, nullptr},
    {QZ_MENU_URL_OPEN_IN_NEW_WINDOW, [](V& view, R&) { view.OpenSelectedURL(true); },
     [](V& view) { return view.HasSelectedURL(); }, nullptr, nullptr},
    {QZ_MENU_URL_ADD_BOOKMARK, [](V& view, R&) { view.BookmarkSelectedURL(); },
     [](V& view) { return view.HasSelectedURL(); }, nullptr, nullptr},
    {QZ_MENU_EDIT_LAYOUT_GRID, [](V& view, R&) { view.EditLayoutGrid(); }, Always, nullptr, nullptr},
    {QZ_MENU_SET_LAYOUT_GRID_W, [](V& view, R& record) { view.SetLayoutGridWidth(record.mValueString.GetText()); },
     nullptr, nullptr, [](V& view, R& record) { view.UpdateLayoutGridWidth(record); }},
    {QZ_MENU_SET_LAYOUT_GRID_H, [](V& view, R& record) { view.SetLayoutGridHeight(record.mValueString.GetText()); },
     nullptr, nullptr, [](V& view, R& record) { view.UpdateLayoutGridHeight(record); }},
    {QZ_MENU_FIND_FIND, [](V& view, R&) { view.Find(); }, [](V& view) { return view.CanFind(); }, nullptr, nullptr},
    {QZ_MENU_FIND_FINDAGAIN, [](V& view, R&) { view.FindAgain(); }, [](V& view) { return view.CanFindAgain(); },
     nullptr, nullptr},
};

const SViewCommand* FindCommand(int32_t id)
{
    for (const SViewCommand& row : kViewCommands)
        if (row.mID == id)
            return &row;
    return nullptr;
}

} // namespace

int32_t CQZ_VView::DoCommand(CQZ_VCommandRecord& record)
{
    const SViewCommand* row = FindCommand(record.mCommandID);
    if (!row)
        return DoOptionCommand(record.mCommandID) ? 1 : 0;
    row->mDo(*this, record);
    return 1;
}

int32_t CQZ_VView::UpdateCommand(CQZ_VCommandRecord& record)
{
    const SViewCommand* row = FindCommand(record.mCommandID);
    if (!row)
        return UpdateOptionCommand(record) ? 1 : 0;
    if (row->mUpdate) {
        row->mUpdate(*this, record);
        return 1;
    }
    record.SetEnabled(row->mEnabled(*this));
    record.SetChecked(row->mChecked && row->mChecked(*this));
    return 1;
}
