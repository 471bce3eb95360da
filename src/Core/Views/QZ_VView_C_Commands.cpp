// CQZ_VView: the commands the document view serves, one table of rows (id, doer, enabled test, checked test), and Repaginate.
#include "QZ_VView.h"

#include "QZ_DocumentContext.h"
#include "QZ_MenuCommandIDs.h"
#include "QZ_VCommandRecord.h"
#include "QZ_VEditor_S_Document.h"

namespace {

using V = CQZ_VView;
using R = CQZ_VCommandRecord;

// Maps command ids to actions on the view through one constant table, so that running a command
// and reporting its state read the same row. DoCommand finds the row and calls its doer;
// UpdateCommand finds it and either lets the row's updater fill the record or runs the enabled and
// checked tests. An id without a row goes on to the option commands in both. DoCommand does not
// ask the enabled test, so a doer has to cope with a view whose state would have disabled it.
struct SViewCommand
{
    int32_t mID;
    // Must be set in each row, since DoCommand calls it without a null test.
    void (*mDo)(V& view, R& record);
    bool (*mEnabled)(V& view); // null with no updater: the command has a doer only and no state here
    bool (*mChecked)(V& view); // null: never checked
    void (*mUpdate)(V& view, R& record); // fills the whole state itself, in place of the two tests
};

// The step commands start from the horizontal scale alone: with scales of 1.0 across and 2.0 down,
// an increase asks for 1.1.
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
    // The same expression as in SetFixedScale, so the exact comparison holds as long as the view
    // hands back the float it was given. A scale reached by steps of 0.1 can miss it by a rounding
    // error and then leaves the item unchecked.
    const float value = static_cast<float>(kPercent) / 100.0f;
    float x = 1.0f;
    float y = 1.0f;
    view.GetScale(x, y);
    return x == value && y == value;
}

// A fixed scale shows a mark, checked while both scales are the command's.
template <int kPercent>
void UpdateFixedScale(V& view, R& record)
{
    record.SetEnabled(true);
    record.SetState(CQZ_VCommandRecord::kMarked, true);
    record.SetChecked(IsScale<kPercent>(view));
}

// The percentage is a template argument so that each scale gets a plain function, which fits the
// table's function pointer; 75 asks for 0.75.
template <int kPercent>
void SetFixedScale(V& view, R&)
{
    view.SetScale(static_cast<float>(kPercent) / 100.0f);
}

bool Always(V&)
{
    return true;
}

// Shared by the four line commands, whether they move the caret or extend the selection.
bool HasLineToMove(V& view)
{
    return view.IsInteractive() && !view.GetSelection().IsEmpty();
}

// A table is named and the selection is not in its caption.
bool CanCopyColumns(V& view)
{
    if (view.GetSelection().IsEmpty())
        return false;
    // Asked only after the empty test, because a stale context makes this call run a style query
    // over the layout.
    CQZ_VSelectionProperties& context = view.GetSelectionContext();
    return context.moTable && !context.HasFact(CQZ_VSelectionProperties::kCaption);
}

bool HasLayout(V& view)
{
    return view.HasLayout();
}

bool HasFileCommands(V& view)
{
    const CQZ_VEditor_S_Document* editor = view.GetEditor();
    return editor && (editor->GetCapabilities() & CQZ_VEditor_S_Document::kFileCommandGroup);
}

bool IsBrowsing(V& view)
{
    return view.IsBrowserMode();
}

void ToggleBrowserMode(V& view, R&)
{
    if (CQZ_VEditor_S_Document* editor = view.GetEditor())
        editor->ToggleBrowserMode();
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
    // A step that would pass the least scale stops on it. CanDecrease compares strictly, so at the
    // least scale itself the command is disabled.
    float scale = HorizontalScale(view) - 0.1f;
    if (scale < V::kMinScale)
        scale = V::kMinScale;
    view.SetScale(scale);
}

// The order of rows matters only for a repeated id, where the first row wins. The lambdas must
// capture nothing, or they would not convert to the function pointers. A row with an updater
// leaves both tests null, since UpdateCommand would not read them.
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
    {QZ_MENU_TABLE_COPY_ROWS, [](V& view, R&) { view.CopyTableRows(); }, nullptr, nullptr, nullptr},
    {QZ_MENU_SCALE_33, SetFixedScale<33>, nullptr, nullptr, UpdateFixedScale<33>},
    {QZ_MENU_SCALE_50, SetFixedScale<50>, nullptr, nullptr, UpdateFixedScale<50>},
    {QZ_MENU_SCALE_75, SetFixedScale<75>, nullptr, nullptr, UpdateFixedScale<75>},
    {QZ_MENU_SCALE_100, SetFixedScale<100>, nullptr, nullptr, UpdateFixedScale<100>},
    {QZ_MENU_SCALE_150, SetFixedScale<150>, nullptr, nullptr, UpdateFixedScale<150>},
    {QZ_MENU_SCALE_200, SetFixedScale<200>, nullptr, nullptr, UpdateFixedScale<200>},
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
    {QZ_MENU_VIEW_REPAGINATE, [](V& view, R&) { view.Repaginate(); }, HasLayout, nullptr, nullptr},
    {QZ_MENU_HYPERLINK_OPEN, [](V& view, R&) { view.OpenHyperlink(false); },
     [](V& view) { return view.CanOpenHyperlink(); }, nullptr, nullptr},
    {QZ_MENU_HYPERLINK_OPEN_IN_NEW_WINDOW, [](V& view, R&) { view.OpenHyperlink(true); },
     [](V& view) { return view.HasHyperlink(); }, nullptr, nullptr},
    {QZ_MENU_HYPERLINK_ADD_BOOKMARK, [](V& view, R&) { view.AddHyperlinkBookmark(); },
     [](V& view) { return view.HasHyperlink(); }, nullptr, nullptr},
    {QZ_MENU_BROWSER_MODE_EMBEDDED_VIEW, ToggleBrowserMode, HasFileCommands, IsBrowsing, nullptr},
    {QZ_MENU_FIND_FIND, [](V& view, R&) { view.Find(); }, [](V& view) { return view.CanFind(); }, nullptr, nullptr},
    {QZ_MENU_FIND_FINDAGAIN, [](V& view, R&) { view.FindAgain(); }, [](V& view) { return view.CanFindAgain(); },
     nullptr, nullptr},
};

// The result points into the static table, so it stays valid; null means that no row has the id.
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
    // The answer is 1 even if the doer found nothing to do: it says that the view knows the
    // command, not that something changed.
    row->mDo(*this, record);
    return 1;
}

// A pass of the progress phase is left to the editor and the application.
int32_t CQZ_VView::UpdateCommand(CQZ_VCommandRecord& record)
{
    if (record.mReason == CQZ_VCommandRecord::kProgressChanged)
        return 0;
    const SViewCommand* row = FindCommand(record.mCommandID);
    if (!row)
        return UpdateOptionCommand(record) ? 1 : 0;
    // Copying table rows is such a row: it can be run, but its state is answered with 0 and the
    // record stays untouched. The test also keeps a null enabled test from being called further
    // down.
    if (!row->mEnabled && !row->mUpdate)
        return 0;
    if (row->mUpdate) {
        row->mUpdate(*this, record);
        return 1;
    }
    record.SetEnabled(row->mEnabled(*this));
    // A null checked test gives false, so the mark is cleared rather than left as the record had
    // it.
    record.SetChecked(row->mChecked && row->mChecked(*this));
    return 1;
}

void CQZ_VView::Repaginate()
{
    // Tested here although the table enables the command by HasLayout, because DoCommand runs the
    // doer without asking that test.
    CQZ_VEditor_S_Document* editor = GetEditor();
    if (!editor)
        return;
    CQZ_DocumentContext context(GetThread(), GetUIDelegate());
    editor->Relayout(context);
}
