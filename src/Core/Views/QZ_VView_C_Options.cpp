// CQZ_VView: the view options and the layout options, two tables of rows that one toggle and one updater read, and the layout grid.
#include "QZ_VView.h"

#include <cmath>

#include "QZ_CSSUnits.h"
#include "QZ_CSSValue.h"
#include "QZ_DocumentContext.h"
#include "QZ_MenuCommandIDs.h"
#include "QZ_Point.h"
#include "QZ_SettingsKeys.h"
#include "QZ_SettingsStore.h"
#include "QZ_StringList.h"
#include "QZ_VApplication.h"
#include "QZ_VCommandRecord.h"
#include "QZ_VEditor_S_Document.h"
#include "QZ_VLayout.h"

namespace {

using V = CQZ_VView;
using E = CQZ_VEditor_S_Document;
using L = CQZ_VLayout;

// When an option command is enabled.
enum class Enabled
{
    // Each value is one case of the switch in IsOptionEnabled, and a new value needs a case there
    // or its commands stay disabled.
    Always,
    NotBrowsing,
    NotPageLayout,
    PageLayout,
    // Needs an editor with the style sheet capability. A view without an editor has these commands
    // disabled.
    StyleSheets,
    StyleSheetsNotPageLayout,
};

// A view option names its flag of mDisplayFlags (whose two bytes are the editor's frame display and display
// options bytes); a layout option names the controller's flag and the editor's layout options bit.
struct SOptionRow
{
    // Must be unique over both tables, because FindOption returns the first row that matches.
    int32_t mID;
    const wchar_t* mKey;
    const wchar_t* mReadOnlyKey; // the setting a read-only editor stores instead, or null
    // Zero in a layout row, where the option is kept by the layout and not by the view.
    uint16_t mViewFlag;
    // Also the mark that tells the two kinds apart: IsLayoutOption takes any value but zero as a
    // layout row. The flag has to fit in eight bits.
    uint8_t mLayoutFlag;
    uint8_t mEditorBit;
    Enabled mEnabled;
};

// The rows of options that belong to this view alone. Adding a row is enough for the command to be
// toggled, checked and enabled, as the methods below find everything here.
const SOptionRow kViewOptions[] = {
    {QZ_MENU_SHOW_SPACE, kQZ_KeyShowSpace, kQZ_KeyReadOnlyShowSpace, V::kShowSpace, 0, 0, Enabled::NotBrowsing},
    {QZ_MENU_SHOW_HOT_ZONES, kQZ_KeyShowHotzones, nullptr, V::kShowHotzones, 0, 0, Enabled::Always},
    {QZ_MENU_SHOW_PAGE_FRAMES, kQZ_KeyShowPageFrames, nullptr, V::kShowPageFrames, 0, 0, Enabled::NotPageLayout},
    {QZ_MENU_SHOW_PAGE_LAYOUT_FRAMES, kQZ_KeyShowPageLayoutFrames, nullptr, V::kShowPageLayoutFrames, 0, 0,
     Enabled::PageLayout},
    {QZ_MENU_SHOW_BLOCK_FRAMES, kQZ_KeyShowBlockFrames, nullptr, V::kShowBlockFrames, 0, 0, Enabled::Always},
    {QZ_MENU_SHOW_STATIC_FRAMES, kQZ_KeyShowStaticFrames, nullptr, V::kShowStaticFrames, 0, 0, Enabled::Always},
    {QZ_MENU_SHOW_NON_BORDERED_CELLS, kQZ_KeyShowNonBorderedCells, nullptr, V::kShowNonBorderedCells, 0, 0,
     Enabled::Always},
    {QZ_MENU_SHOW_FEATURE_BUTTONS, kQZ_KeyShowFeatureButtons, nullptr, V::kShowFeatureButtons, 0, 0,
     Enabled::StyleSheets},
    {QZ_MENU_SHOW_HIDDEN_FRAMES, kQZ_KeyShowHiddenFrames, nullptr, V::kShowHiddenFrames, 0, 0, Enabled::StyleSheets},
    {QZ_MENU_SHOW_LAYOUT_GRID, kQZ_KeyShowLayoutGrid, nullptr, V::kShowLayoutGrid, 0, 0, Enabled::Always},
    {QZ_MENU_SHOW_VARIABLES, kQZ_KeyShowVariables, nullptr, V::kShowVariables, 0, 0, Enabled::NotBrowsing},
    {QZ_MENU_SHOW_TARGETS, kQZ_KeyShowTargets, nullptr, V::kShowTargets, 0, 0, Enabled::NotBrowsing},
    {QZ_MENU_USE_LAYOUT_GRID, kQZ_KeyUseLayoutGrid, nullptr, V::kUseLayoutGrid, 0, 0, Enabled::Always},
};

// These options change how the document is laid out, so toggling one ends in a new layout and not
// just a redraw.
const SOptionRow kLayoutOptions[] = {
    {QZ_MENU_SHOW_HIDDEN_ON_SCREEN, kQZ_KeyShowHiddenOnScreenText, nullptr, 0, L::kShowHiddenOnScreen,
     E::kShowHiddenOnScreenText, Enabled::Always},
    {QZ_MENU_HIDE_HIDDEN_ON_PRINTER, kQZ_KeyHideHiddenOnPrinterText, nullptr, 0, L::kHideHiddenOnPrinter,
     E::kHideHiddenOnPrinterText, Enabled::Always},
    {QZ_MENU_VIEW_PAGE_LAYOUT, kQZ_KeyPageLayout, nullptr, 0, L::kPaged, E::kPageLayout, Enabled::StyleSheets},
    {QZ_MENU_VIEW_FIXED_PAGE_WIDTH, kQZ_KeyUseFixedPageWidth, nullptr, 0, L::kPageWidthFromStyle,
     E::kUseFixedPageWidth, Enabled::StyleSheetsNotPageLayout},
    {QZ_MENU_VIEW_ENABLE_ELEMENT_POSITIONING, kQZ_KeyEnableElementPositioning, nullptr, 0, L::kPositioning,
     E::kEnableElementPositioning, Enabled::StyleSheets},
    {QZ_MENU_VIEW_ENABLE_MARGIN_COLLAPSING, kQZ_KeyEnableMarginCollapsing, nullptr, 0, L::kMarginCollapsing,
     E::kEnableMarginCollapsing, Enabled::StyleSheets},
    {QZ_MENU_VIEW_SHOW_GLYPHS, kQZ_KeyShowGlyphsForPositionedObjects, nullptr, 0, L::kShowGlyphs,
     E::kShowGlyphsForPositionedObjects, Enabled::StyleSheets},
};

// Looks through the view rows, then the layout rows. The pointer leads into a constant table and
// stays valid. Null tells the callers that the command is not an option.
const SOptionRow* FindOption(int32_t id)
{
    for (const SOptionRow& row : kViewOptions)
        if (row.mID == id)
            return &row;
    for (const SOptionRow& row : kLayoutOptions)
        if (row.mID == id)
            return &row;
    return nullptr;
}

bool IsLayoutOption(const SOptionRow& row)
{
    return row.mLayoutFlag != 0;
}

// The layout grid's default: the number 5, with no unit.
constexpr float kDefaultGrid = 5.0f;
// The text that the grid fields show while no size is stored.
constexpr const wchar_t* kDefaultGridText = L"5px";

// Reads the stored text as a CSS number with its unit and converts it, so "10pt" gives 10. A
// missing setting gives the default directly, with no conversion.
float GridSizeInPoints(const wchar_t* key)
{
    const wchar_t* text = QZ_GetStringSetting(key);
    if (!text)
        return kDefaultGrid;
    CQZ_CSSValue value(text);
    return QZ_ConvertToPoints(value.GetNumber(), value.GetType());
}

// Moves the coordinate to the nearest grid line of the cell size in whole points; a remainder of exactly half
// the cell moves it up, and a fraction of the coordinate stays.
float SnapCoordinate(float value, float cell)
{
    // The cell is rounded to whole points first: 4.6 becomes 5, and 0.4 becomes 0. A cell of 0
    // returns the coordinate unchanged and keeps the remainder below from dividing by zero.
    const int32_t grid = static_cast<int32_t>(std::floor(cell + 0.5f));
    if (grid == 0)
        return value;
    const int32_t whole = static_cast<int32_t>(std::floor(value + 0.5f));
    const int32_t remainder = whole % grid;
    // With a cell of 5, the value 12.3 has remainder 2 and gives 10.3, while 13.3 has remainder 3
    // and gives 15.3. Half the cell is taken as a float: as an integer it would be 2, and 12.3
    // would move up instead of down.
    return static_cast<float>(grid) / 2.0f > static_cast<float>(remainder) ? value - static_cast<float>(remainder)
                                                                         : value + static_cast<float>(grid - remainder);
}

} // namespace

bool CQZ_VView::IsOptionEnabled(int32_t id)
{
    const SOptionRow* row = FindOption(id);
    if (!row)
        return false;
    CQZ_VEditor_S_Document* editor = GetEditor();
    // Without a layout this is false, so the page layout frames are disabled and the options that
    // exclude page layout are not.
    const bool paged = moLayout && moLayout->HasOption(L::kPaged);
    const bool styleSheets = editor && editor->HasCapability(E::kStyleSheetCommands);
    switch (row->mEnabled) {
    case Enabled::Always: return true;
    case Enabled::NotBrowsing: return !IsBrowserMode();
    case Enabled::NotPageLayout: return !paged;
    case Enabled::PageLayout: return paged;
    case Enabled::StyleSheets: return styleSheets;
    case Enabled::StyleSheetsNotPageLayout: return styleSheets && !paged;
    }
    // Reached only by a value that has no case above.
    return false;
}

// "Use Layout Grid" also shows checked while its setting is on.
bool CQZ_VView::IsOptionChecked(int32_t id)
{
    const SOptionRow* row = FindOption(id);
    if (!row)
        return false;
    // The layout itself is asked, not the setting, so the check mark shows what is in effect. With
    // no layout the option shows unchecked.
    if (IsLayoutOption(*row))
        return moLayout && moLayout->HasOption(static_cast<L::OptionFlag>(row->mLayoutFlag));
    if (id == QZ_MENU_USE_LAYOUT_GRID && QZ_GetBoolSetting(kQZ_KeyUseLayoutGrid))
        return true;
    return (mDisplayFlags & row->mViewFlag) != 0;
}

// Flips the option whose row has this id. False means that the id is in neither table and nothing
// was done.
bool CQZ_VView::DoOptionCommand(int32_t id)
{
    const SOptionRow* row = FindOption(id);
    if (!row)
        return false;
    if (IsLayoutOption(*row))
        ToggleLayoutOption(row->mLayoutFlag, row->mEditorBit, row->mKey);
    else
        ToggleViewOption(row->mViewFlag, row->mKey, row->mReadOnlyKey);
    return true;
}

// Fills in the state of an option's command. Records of other commands are left untouched and
// answered with false.
bool CQZ_VView::UpdateOptionCommand(CQZ_VCommandRecord& record)
{
    if (!FindOption(record.mCommandID))
        return false;
    record.SetEnabled(IsOptionEnabled(record.mCommandID));
    record.SetChecked(IsOptionChecked(record.mCommandID));
    return true;
}

// The editor keeps the option for its next view, the setting for new editors.
void CQZ_VView::ToggleViewOption(uint16_t flag, const wchar_t* key, const wchar_t* readOnlyKey)
{
    // The flag is flipped first and its new state read back, and that state then goes to the
    // editor and the setting alike.
    mDisplayFlags ^= flag;
    const bool on = (mDisplayFlags & flag) != 0;
    CQZ_VEditor_S_Document* editor = GetEditor();
    if (editor) {
        // The low byte belongs to the frame display and the high byte to the display options: a
        // flag 0x0204 would split into 0x04 and 0x02. The half that is zero leaves its byte
        // unchanged.
        const uint8_t frameBits = static_cast<uint8_t>(flag & 0xFF);
        const uint8_t optionBits = static_cast<uint8_t>(flag >> 8);
        const uint8_t frame = editor->GetFrameDisplay();
        const uint8_t options = editor->GetDisplayOptions();
        // The bits are set or cleared outright and not flipped, so the editor ends up agreeing
        // with this view even if its bytes differed before.
        editor->SetFrameDisplay(static_cast<uint8_t>(on ? frame | frameBits : frame & ~frameBits));
        editor->SetDisplayOptions(static_cast<uint8_t>(on ? options | optionBits : options & ~optionBits));
    }
    // The second key is used only if the row has one and the editor exists and is read-only. Among
    // the rows only the one for spaces names such a key.
    QZ_SetBoolSetting(readOnlyKey && editor && editor->IsReadOnly() ? readOnlyKey : key, on);
    Update();
}

void CQZ_VView::ToggleLayoutOption(uint8_t layoutFlag, uint8_t editorBit, const wchar_t* key)
{
    // With no layout there is no state to flip, so the editor and the setting keep their values
    // too.
    if (!moLayout)
        return;
    const auto flag = static_cast<L::OptionFlag>(layoutFlag);
    // The new state is the opposite of the layout's own, and the editor's bit and the setting
    // follow it.
    const bool on = !moLayout->HasOption(flag);
    moLayout->SetOption(flag, on);
    CQZ_VEditor_S_Document* editor = GetEditor();
    if (editor) {
        const uint8_t settings = editor->GetViewSettings();
        editor->SetViewSettings(static_cast<uint8_t>(on ? settings | editorBit : settings & ~editorBit));
    }
    QZ_SetBoolSetting(key, on);
    // The new layout comes last, when the layout, the editor and the setting already agree on the
    // option.
    if (editor) {
        CQZ_DocumentContext context(GetThread(), GetUIDelegate());
        editor->Relayout(context);
    }
}

// ---- Layout grid ----

void CQZ_VView::GetLayoutGrid(float& width, float& height) const
{
    width = GridSizeInPoints(kQZ_KeyLayoutGridWidth);
    height = GridSizeInPoints(kQZ_KeyLayoutGridHeight);
}

void CQZ_VView::SnapToGrid(CQZ_Point& point) const
{
    // The stored setting decides here, not the view's own display flag.
    if (!QZ_GetBoolSetting(kQZ_KeyUseLayoutGrid))
        return;
    float width = 0.0f;
    float height = 0.0f;
    GetLayoutGrid(width, height);
    // The horizontal position snaps to the grid's width and the vertical one to its height, each
    // on its own, so cells need not be square.
    point.SetX(SnapCoordinate(point.GetX(), width));
    point.SetY(SnapCoordinate(point.GetY(), height));
}

void CQZ_VView::EditLayoutGrid()
{
    CQZ_DocumentContext context(GetThread(), GetUIDelegate());
    CQZ_VApplication* application = CQZ_VApplication::GetApplication();
    // With no application, or when the dialog returns false, the view keeps its flags and is not
    // redrawn.
    if (!application || !application->RunLayoutGuideDialog(GetHWND()))
        return;
    // The view's flag is read anew from the setting, so that this view shows or hides the grid as
    // stored after the dialog.
    if (QZ_GetBoolSetting(kQZ_KeyShowLayoutGrid))
        mDisplayFlags |= kShowLayoutGrid;
    else
        mDisplayFlags &= static_cast<uint16_t>(~kShowLayoutGrid);
    Update();
}

void CQZ_VView::SetLayoutGridWidth(const wchar_t* text)
{
    // Null or empty text is ignored and the earlier width stays. Other text is stored as given and
    // parsed only when GridSizeInPoints reads it.
    if (!text || !*text)
        return;
    QZ_SetStringSetting(kQZ_KeyLayoutGridWidth, text);
    Update();
}

void CQZ_VView::SetLayoutGridHeight(const wchar_t* text)
{
    // As with the width, null or empty text changes nothing.
    if (!text || !*text)
        return;
    QZ_SetStringSetting(kQZ_KeyLayoutGridHeight, text);
    Update();
}

void CQZ_VView::UpdateLayoutGridWidth(CQZ_VCommandRecord& record)
{
    UpdateLayoutGridField(record, kQZ_KeyLayoutGridWidth, kQZ_KeyLayoutGridMenuW);
}

void CQZ_VView::UpdateLayoutGridHeight(CQZ_VCommandRecord& record)
{
    UpdateLayoutGridField(record, kQZ_KeyLayoutGridHeight, kQZ_KeyLayoutGridMenuH);
}

// The toolbar's list offers the menu setting's choices and the current value; other fields show the value.
void CQZ_VView::UpdateLayoutGridField(CQZ_VCommandRecord& record, const wchar_t* key, const wchar_t* menuKey)
{
    const wchar_t* setting = QZ_GetStringSetting(key);
    const CQZ_String value(setting ? setting : kDefaultGridText);
    record.SetState(CQZ_VCommandRecord::kMarked, true);
    // Case does not matter in the comparison, so an entry "5PX" is checked while the value is
    // "5px".
    record.SetChecked(record.mValueString.EqualNoCase(value));
    record.SetEnabled(true);
    // The state above is set for every requester. Only an edit field or a combo box goes further,
    // and only while its choices have not been filled.
    if ((record.mChoicesFlags & CQZ_VCommandRecord::kChoicesFilled) ||
        (record.mRequester != CQZ_VCommandRecord::kRequesterEditField &&
         record.mRequester != CQZ_VCommandRecord::kRequesterComboBox))
        return;
    if (record.mReason == CQZ_VCommandRecord::kChoicesWanted) {
        // The list is rebuilt from nothing. With a menu setting "5px;10px" and a value of "8px" it
        // ends as 5px, 10px, 8px. Without a menu setting it holds the current value alone.
        record.mChoices.RemoveAll();
        if (const wchar_t* menu = QZ_GetStringSetting(menuKey))
            record.mChoices.Split(menu, L";", false);
        if (!record.mChoices.Find(value.GetText()))
            record.mChoices.Add(value.GetText());
        // Makes the test above turn back a later call with the same record, so the list is not
        // built twice.
        record.mChoicesFlags |= CQZ_VCommandRecord::kChoicesFilled;
    } else if (record.mReason != CQZ_VCommandRecord::kShortcutTyped) {
        // Skipped while a shortcut is being typed, so the record's text is not replaced then.
        record.mValueString = value;
        record.mLabel = value;
        // Taken from the record's own string and not from the local value, which ends with this
        // call.
        record.moValue = record.mValueString.GetText();
    }
}
