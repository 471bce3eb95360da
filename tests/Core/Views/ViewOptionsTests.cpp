// The view's option commands (both tables: enabled, checked, the toggle's effects) and the layout grid.
#include <gtest/gtest.h>

#include <string>

#include "QZ_DPanelTestAnswer.h"
#include "QZ_DPanel_S_LayoutGuide.h"
#include "QZ_MenuCommandIDs.h"
#include "QZ_Point.h"
#include "QZ_SettingsKeys.h"
#include "QZ_SettingsStore.h"
#include "QZ_VCommandRecord.h"
#include "QZ_VEditor_S_Document.h"
#include "QZ_VLayout.h"
#include "QZ_VView.h"
#include "TestSupport.h"
#include "TestViewDocument.h"

namespace {

const CQZ_Rect kPage(0, 0, 600, 800);
using V = CQZ_VView;
using E = CQZ_VEditor_S_Document;

// One row describes one option for both table tests: the first reads the four conditions at the
// end, the second the key and the flag.
struct SOptionCase
{
    int32_t mID;
    const wchar_t* mKey;
    bool mLayout;       // a layout option: the controller's flag
    uint16_t mFlag;     // the view's flag, or the controller's
    // Enabled in: an ordinary editor, browser mode, page layout, without the style-sheet commands.
    bool mOrdinary;
    bool mBrowsing;
    bool mPaged;
    bool mNoStyleSheets;
};

// For example, the page-layout frames can be switched only in page layout, so their row is false,
// false, true, false, while the page frames are available everywhere but there. Both table tests
// run over each row, so an option added here is covered by both.
const SOptionCase kOptions[] = {
    {QZ_MENU_SHOW_SPACE, kQZ_KeyShowSpace, false, V::kShowSpace, true, false, true, true},
    {QZ_MENU_SHOW_HOT_ZONES, kQZ_KeyShowHotzones, false, V::kShowHotzones, true, true, true, true},
    {QZ_MENU_SHOW_PAGE_FRAMES, kQZ_KeyShowPageFrames, false, V::kShowPageFrames, true, true, false, true},
    {QZ_MENU_SHOW_PAGE_LAYOUT_FRAMES, kQZ_KeyShowPageLayoutFrames, false, V::kShowPageLayoutFrames, false, false, true,
     false},
    {QZ_MENU_SHOW_BLOCK_FRAMES, kQZ_KeyShowBlockFrames, false, V::kShowBlockFrames, true, true, true, true},
    {QZ_MENU_SHOW_STATIC_FRAMES, kQZ_KeyShowStaticFrames, false, V::kShowStaticFrames, true, true, true, true},
    {QZ_MENU_SHOW_NON_BORDERED_CELLS, kQZ_KeyShowNonBorderedCells, false, V::kShowNonBorderedCells, true, true, true,
     true},
    {QZ_MENU_SHOW_FEATURE_BUTTONS, kQZ_KeyShowFeatureButtons, false, V::kShowFeatureButtons, true, true, true, false},
    {QZ_MENU_SHOW_HIDDEN_FRAMES, kQZ_KeyShowHiddenFrames, false, V::kShowHiddenFrames, true, true, true, false},
    {QZ_MENU_SHOW_LAYOUT_GRID, kQZ_KeyShowLayoutGrid, false, V::kShowLayoutGrid, true, true, true, true},
    {QZ_MENU_SHOW_VARIABLES, kQZ_KeyShowVariables, false, V::kShowVariables, true, false, true, true},
    {QZ_MENU_SHOW_TARGETS, kQZ_KeyShowTargets, false, V::kShowTargets, true, false, true, true},
    {QZ_MENU_USE_LAYOUT_GRID, kQZ_KeyUseLayoutGrid, false, V::kUseLayoutGrid, true, true, true, true},
    {QZ_MENU_SHOW_HIDDEN_ON_SCREEN, kQZ_KeyShowHiddenOnScreenText, true, CQZ_VLayout::kShowHiddenOnScreen, true, true,
     true, true},
    {QZ_MENU_HIDE_HIDDEN_ON_PRINTER, kQZ_KeyHideHiddenOnPrinterText, true, CQZ_VLayout::kHideHiddenOnPrinter, true,
     true, true, true},
    {QZ_MENU_VIEW_PAGE_LAYOUT, kQZ_KeyPageLayout, true, CQZ_VLayout::kPaged, true, true, true, false},
    {QZ_MENU_VIEW_FIXED_PAGE_WIDTH, kQZ_KeyUseFixedPageWidth, true, CQZ_VLayout::kPageWidthFromStyle, true, true,
     false, false},
    {QZ_MENU_VIEW_ENABLE_ELEMENT_POSITIONING, kQZ_KeyEnableElementPositioning, true, CQZ_VLayout::kPositioning, true,
     true, true, false},
    {QZ_MENU_VIEW_ENABLE_MARGIN_COLLAPSING, kQZ_KeyEnableMarginCollapsing, true, CQZ_VLayout::kMarginCollapsing, true,
     true, true, false},
    {QZ_MENU_VIEW_SHOW_GLYPHS, kQZ_KeyShowGlyphsForPositionedObjects, true, CQZ_VLayout::kShowGlyphs, true, true, true,
     false},
};

// Also checks that the view answered. A command nobody answers would look the same as a disabled
// one if just the flag were read.
bool IsEnabled(V& view, int32_t id)
{
    CQZ_VCommandRecord record;
    record.mCommandID = id;
    EXPECT_EQ(view.UpdateCommand(record), 1);
    return record.IsEnabled();
}

// Each question uses a new record, so a check mark from an earlier update cannot be mistaken for
// the present answer.
bool IsChecked(V& view, int32_t id)
{
    CQZ_VCommandRecord record;
    record.mCommandID = id;
    view.UpdateCommand(record);
    return record.IsChecked();
}

// The layout's options and the view's display flags are two separate sets of bits. The same number
// may stand for different options in each, so mLayout decides which set is asked.
bool IsOn(V& view, CQZ_TestViewDocument& document, const SOptionCase& c)
{
    if (c.mLayout)
        return document.Layout().HasOption(static_cast<CQZ_VLayout::OptionFlag>(c.mFlag));
    return (view.GetDisplayFlags() & c.mFlag) != 0;
}

// Each condition is undone before the next is set, so a row is tested against one change at a
// time. The reduced capabilities come last and need no undoing, as the next row gets a new
// document.
TEST(ViewOptions, EachRowIsEnabledWhereItsRuleSays)
{
    for (const SOptionCase& c : kOptions) {
        SCOPED_TRACE(c.mID);
        CQZ_TestViewDocument document(L"<p>a</p>");
        V view;
        document.Show(view, kPage);
        EXPECT_EQ(IsEnabled(view, c.mID), c.mOrdinary) << "ordinary";
        document.mEditor.SetBrowserMode(true);
        EXPECT_EQ(IsEnabled(view, c.mID), c.mBrowsing) << "browser mode";
        document.mEditor.SetBrowserMode(false);
        document.Layout().SetOption(CQZ_VLayout::kPaged, true);
        EXPECT_EQ(IsEnabled(view, c.mID), c.mPaged) << "page layout";
        document.Layout().SetOption(CQZ_VLayout::kPaged, false);
        // Takes one bit out of the ordinary set. The cast is needed because the bit operations
        // yield an int.
        document.mEditor.SetCapabilities(static_cast<uint16_t>(E::kOrdinaryCapabilities & ~E::kStyleSheetCommands));
        EXPECT_EQ(IsEnabled(view, c.mID), c.mNoStyleSheets) << "without the style-sheet commands";
    }
}

// A toggle flips the option and its check, the editor keeps it for the next view, and the setting is stored.
TEST(ViewOptions, EachToggleFlipsTheOptionTheEditorsBitAndTheSetting)
{
    for (const SOptionCase& c : kOptions) {
        SCOPED_TRACE(c.mID);
        // A null value removes the setting, so the text found after the toggle must have been
        // written by the command.
        CQZ_TestSettingValue setting(c.mKey, nullptr);
        // The check of the layout-grid command follows this setting and not the display flag, so
        // it has to start off. On that command's own row both guards hold the same key; they are
        // undone in reverse order, so the first one restores the original value last.
        CQZ_TestSettingValue useGrid(kQZ_KeyUseLayoutGrid, L"FALSE");
        CQZ_TestViewDocument document(L"<p>a</p>");
        V view;
        document.Show(view, kPage);
        const bool before = IsOn(view, document, c);
        // Counted before the command runs, so that any layout work the toggle queued would show as
        // a difference.
        const int32_t queued = document.mEditor.GetThread().GetEventCount();
        CQZ_VCommandRecord record;
        record.mCommandID = c.mID;
        EXPECT_EQ(view.DoCommand(record), 1);
        // The expectations are built from the state found at the start, not from fixed values, so
        // the test does not depend on the default of an option. An option that was off must now be
        // on, checked, and stored as "TRUE".
        EXPECT_NE(IsOn(view, document, c), before);
        EXPECT_EQ(IsChecked(view, c.mID), !before);
        EXPECT_EQ(CQZ_String(QZ_GetStringSetting(c.mKey)), CQZ_String(before ? L"FALSE" : L"TRUE"));
        if (c.mLayout) {
            // The editor keeps the layout options under the same bits as the controller, so one
            // flag serves for both. The checks that follow concern view options, hence the
            // continue.
            EXPECT_EQ((document.mEditor.GetViewSettings() & c.mFlag) != 0, !before);
            continue;
        }
        EXPECT_EQ(document.mEditor.GetThread().GetEventCount(), queued) << "a view option only redraws";
        // A second view on the same document shows whether the editor remembered the choice: it
        // should start with the flag as the first view has it now.
        V second;
        document.Show(second, kPage);
        EXPECT_EQ(second.GetDisplayFlags() & c.mFlag, view.GetDisplayFlags() & c.mFlag) << "the next view starts so";
    }
}

// Spaces have two keys, and the editor's read-only state decides which one is used. The toggle
// must write its new value to the read-only key and leave the ordinary one at "TRUE".
TEST(ViewOptions, AReadOnlyEditorStoresItsOwnSpacesSetting)
{
    CQZ_TestSettingValue spaces(kQZ_KeyShowSpace, L"TRUE");
    CQZ_TestSettingValue readOnlySpaces(kQZ_KeyReadOnlyShowSpace, L"FALSE");
    CQZ_TestViewDocument document(L"<p>a</p>");
    // Set before the view is shown, so the view already starts with a read-only editor.
    document.mEditor.SetReadOnly(true);
    V view;
    document.Show(view, kPage);
    const bool before = view.HasDisplayFlag(V::kShowSpace);
    CQZ_VCommandRecord record;
    record.mCommandID = QZ_MENU_SHOW_SPACE;
    view.DoCommand(record);
    EXPECT_EQ(CQZ_String(QZ_GetStringSetting(kQZ_KeyReadOnlyShowSpace)), CQZ_String(before ? L"FALSE" : L"TRUE"));
    EXPECT_EQ(CQZ_String(QZ_GetStringSetting(kQZ_KeyShowSpace)), CQZ_String(L"TRUE"));
}

TEST(ViewOptions, UseLayoutGridIsCheckedWhileItsSettingIsOn)
{
    CQZ_TestSettingValue useGrid(kQZ_KeyUseLayoutGrid, L"TRUE");
    CQZ_TestViewDocument document(L"<p>a</p>");
    V view;
    document.Show(view, kPage);
    // The setting is on while the view's own flag is still off. The check mark seen below can
    // therefore only come from the setting.
    EXPECT_FALSE(view.HasDisplayFlag(V::kUseLayoutGrid));
    EXPECT_TRUE(IsChecked(view, QZ_MENU_USE_LAYOUT_GRID));
}

// Hidden text belongs to the layout's options and the non-bordered cells to the view's flags. Were
// the bit of one set applied to the other, a toggle could flip an unrelated option. The second
// view checks the same for what the editor hands on.
TEST(ViewOptions, HiddenTextOnScreenLeavesTheNonBorderedCellsOfThisViewAndTheNext)
{
    CQZ_TestSettingValue setting(kQZ_KeyShowHiddenOnScreenText, nullptr);
    CQZ_TestViewDocument document(L"<p>a</p>");
    V view;
    document.Show(view, kPage);
    const bool cells = view.HasDisplayFlag(V::kShowNonBorderedCells);
    CQZ_VCommandRecord record;
    record.mCommandID = QZ_MENU_SHOW_HIDDEN_ON_SCREEN;
    view.DoCommand(record);
    EXPECT_EQ(view.HasDisplayFlag(V::kShowNonBorderedCells), cells);
    V second;
    document.Show(second, kPage);
    EXPECT_EQ(second.HasDisplayFlag(V::kShowNonBorderedCells), cells);
}

// ---- The layout grid ----

TEST(ViewLayoutGrid, SnapsToTheNearestLinesOfTheGridInWholePoints)
{
    struct Case
    {
        const char* mWhat;
        const wchar_t* mUse;
        const wchar_t* mWidth; // null: no setting
        // The remainder is taken from the whole part and the fraction stays. With a cell of 4,
        // 10.2 leaves 2, which is half, so the missing 2 are added: 12.2. 9 leaves 1 and goes down
        // to 8. For -3 the remainder is -3, below half, and taking it away gives 0.
        float mX;
        float mSnapped;
    } cases[] = {
        {"5px is 3.75pt, 4 whole: a remainder of half the cell moves up", L"TRUE", L"5px", 10.2f, 12.2f},
        {"a smaller remainder moves down", L"TRUE", L"5px", 9.0f, 8.0f},
        {"a 5pt grid: 2 of 5 moves down, half being 2.5", L"TRUE", L"5pt", 12.0f, 10.0f},
        {"a 5pt grid: 3 of 5 moves up", L"TRUE", L"5pt", 13.0f, 15.0f},
        {"a grid rounding to 0 points does not snap", L"TRUE", L"0.2px", 9.3f, 9.3f},
        {"the remainder of a negative coordinate is negative", L"TRUE", L"4pt", -3.0f, 0.0f},
        {"without a setting the cell is 5", L"TRUE", nullptr, 7.0f, 5.0f},
        {"the grid off", L"FALSE", L"5px", 9.0f, 9.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mWhat);
        CQZ_TestSettingValue use(kQZ_KeyUseLayoutGrid, c.mUse);
        CQZ_TestSettingValue width(kQZ_KeyLayoutGridWidth, c.mWidth);
        // The height gets a fixed value so that the Y part does not depend on stored settings; the
        // test looks at X alone.
        CQZ_TestSettingValue height(kQZ_KeyLayoutGridHeight, L"1pt");
        // No document is shown: snapping works from the settings without one.
        V view;
        CQZ_Point point(c.mX, 0.4f);
        view.SnapToGrid(point);
        EXPECT_FLOAT_EQ(point.GetX(), c.mSnapped);
    }
}

TEST(ViewLayoutGrid, WithoutSettingsTheGridIsFiveEachWay)
{
    CQZ_TestSettingValue width(kQZ_KeyLayoutGridWidth, nullptr);
    CQZ_TestSettingValue height(kQZ_KeyLayoutGridHeight, nullptr);
    V view;
    // Both start at 0, so a 5 must have been written by the call.
    float w = 0.0f;
    float h = 0.0f;
    view.GetLayoutGrid(w, h);
    EXPECT_FLOAT_EQ(w, 5.0f);
    EXPECT_FLOAT_EQ(h, 5.0f);
}

TEST(ViewLayoutGrid, TheFieldsOfferTheMenuChoicesOrShowTheValue)
{
    // The current width is deliberately missing from the menu's choices "2px;5px". The list must
    // then grow to three, so that the box can show the value in use.
    CQZ_TestSettingValue width(kQZ_KeyLayoutGridWidth, L"7px");
    CQZ_TestSettingValue menu(kQZ_KeyLayoutGridMenuW, L"2px;5px");
    V view;
    CQZ_VCommandRecord list(CQZ_VCommandRecord::kChoicesWanted);
    list.mCommandID = QZ_MENU_SET_LAYOUT_GRID_W;
    list.mRequester = CQZ_VCommandRecord::kRequesterComboBox;
    view.UpdateCommand(list);
    EXPECT_EQ(list.mChoices.GetSize(), 3) << "the two choices and the current value";
    EXPECT_TRUE(list.mChoices.Find(L"7px"));
    EXPECT_TRUE(list.IsEnabled());

    // This update comes while the user types. Filling in the stored "7px" would overwrite the
    // unfinished input, so the text of the record must stay empty.
    CQZ_VCommandRecord typed(CQZ_VCommandRecord::kShortcutTyped);
    typed.mCommandID = QZ_MENU_SET_LAYOUT_GRID_W;
    typed.mRequester = CQZ_VCommandRecord::kRequesterEditField;
    view.UpdateCommand(typed);
    EXPECT_TRUE(typed.mValueString.IsEmpty()) << "a field being typed in keeps its text";

    // The same field asked for another reason, an opened menu, does receive the stored value.
    CQZ_VCommandRecord shown(CQZ_VCommandRecord::kMenuOpened);
    shown.mCommandID = QZ_MENU_SET_LAYOUT_GRID_W;
    shown.mRequester = CQZ_VCommandRecord::kRequesterEditField;
    view.UpdateCommand(shown);
    EXPECT_EQ(shown.mValueString, CQZ_String(L"7px"));
    shown.Reset();
    view.UpdateCommand(shown);
    EXPECT_TRUE(shown.IsChecked()) << "checked when its text is the value, ignoring case";

    // The height has no setting, and the field then shows a default text instead of staying empty.
    CQZ_TestSettingValue absent(kQZ_KeyLayoutGridHeight, nullptr);
    CQZ_VCommandRecord height(CQZ_VCommandRecord::kMenuOpened);
    height.mCommandID = QZ_MENU_SET_LAYOUT_GRID_H;
    height.mRequester = CQZ_VCommandRecord::kRequesterEditField;
    view.UpdateCommand(height);
    EXPECT_EQ(height.mValueString, CQZ_String(L"5px"));
}

// Like the Find answer, it is installed from its constructor to its destructor, so it must exist
// before the dialog opens.
class CGuideAnswer : public CQZ_DPanelTestAnswer
{
public:
    CGuideAnswer() { Install(this); }
    ~CGuideAnswer() override { Install(nullptr); }
    int32_t Answer(CQZ_DPanel_S_LayoutGuide&) override
    {
        // Written even when the answer is a cancellation. The tests can then tell a view that
        // waits for the confirmation from one that just reads the setting.
        QZ_SetBoolSetting(kQZ_KeyShowLayoutGrid, true);
        return mConfirm ? 1 : 0;
    }
    bool mConfirm = true;
};

TEST(ViewLayoutGrid, TheGuideDialogsConfirmationShowsTheGridAsItsSettingSays)
{
    CQZ_TestSettingValue shown(kQZ_KeyShowLayoutGrid, L"FALSE");
    CQZ_TestViewDocument document(L"<p>a</p>");
    V view;
    document.Show(view, kPage);
    {
        // The inner block ends the first answer before the second is installed, because its
        // destructor clears the installed one.
        CGuideAnswer answer;
        answer.mConfirm = false;
        view.EditLayoutGrid();
        // The setting already says TRUE here, yet the view must not take it over, since the dialog
        // was not confirmed.
        EXPECT_FALSE(view.HasDisplayFlag(V::kShowLayoutGrid)) << "cancelled";
    }
    CGuideAnswer answer;
    view.EditLayoutGrid();
    // The view picks up the stored TRUE now that the dialog returned 1.
    EXPECT_TRUE(view.HasDisplayFlag(V::kShowLayoutGrid));
}

TEST(ViewLayoutGrid, ATypedSizeIsStored)
{
    CQZ_TestSettingValue width(kQZ_KeyLayoutGridWidth, L"5px");
    // The view has no document here; storing the size needs none.
    V view;
    view.SetLayoutGridWidth(L"9px");
    EXPECT_EQ(CQZ_String(QZ_GetStringSetting(kQZ_KeyLayoutGridWidth)), CQZ_String(L"9px"));
    view.SetLayoutGridWidth(L"");
    EXPECT_EQ(CQZ_String(QZ_GetStringSetting(kQZ_KeyLayoutGridWidth)), CQZ_String(L"9px")) << "no text, no change";
}

} // namespace
