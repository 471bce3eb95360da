// CQZ_VEditor_S_Document: the default keyboard shortcuts, one table for ordinary editors and one for read-only ones.
#include "QZ_MenuCommandIDs.h"
#include "QZ_VCommandKey.h"
#include "QZ_VEditor_S_Document.h"

namespace {

// A shortcut is a character (kQZ_KeyNone) or a key code (character 0), with one modifier.
struct SQZ_DefaultKey
{
    // Exactly one of the four modifier constants below; the value goes to the CQZ_VCommandKey
    // constructor as it is, kNone included.
    int32_t mModifier;
    // Decides which kind of row this is: any nonzero character makes AppendKeys ignore mKeyCode. A
    // space counts as nonzero, so Ctrl+Space is a character row. Letters are written in upper case
    // throughout both tables.
    wchar_t mCharacter;
    // Read only when mCharacter is 0, so a key-code row must leave the character at 0 or its key
    // code is lost.
    QZ_KeyCode mKeyCode;
    // Need not be unique within a table: Ctrl+G and F3 both give QZ_MENU_FIND_FINDAGAIN, through
    // two separate rows.
    int32_t mCommandID;
};

constexpr int32_t kNone = CQZ_VCommandKey::kNoModifier;
constexpr int32_t kCtrl = CQZ_VCommandKey::kCtrl;
constexpr int32_t kAlt = CQZ_VCommandKey::kAlt;
constexpr int32_t kShift = CQZ_VCommandKey::kShift;
// Fills the unused key-code slot of a character row, so that such rows stand out from the key-code
// rows when reading the tables.
constexpr QZ_KeyCode kChar = kQZ_KeyNone;

// F-keys by number, as the key-code table numbers them.
constexpr QZ_KeyCode F(int32_t n)
{
    // Relies on the F-key codes being consecutive from kQZ_KeyF1: F(1) adds 0 and F(12) adds 11.
    // The number is not range-checked, so F(0) would yield the code just before F1.
    return static_cast<QZ_KeyCode>(kQZ_KeyF1 + n - 1);
}

// Within either table no pair of modifier and key occurs twice; keep that when adding rows, since
// nothing here checks it. The tables share no rows, so a shortcut meant for both kinds of editor
// must be entered in both. Cut, paste, delete, undo, replace and the formatting commands appear
// only in this one.
const SQZ_DefaultKey kOrdinaryKeys[] = {
    {kCtrl, L'O', kChar, QZ_MENU_FILE_OPEN},
    {kCtrl, L'N', kChar, QZ_MENU_FILE_NEW},
    {kCtrl, L'S', kChar, QZ_MENU_FILE_SAVE},
    {kCtrl, L'P', kChar, QZ_MENU_FILE_PRINT},
    {kCtrl, L'A', kChar, QZ_MENU_EDIT_SELECT_ALL},
    {kNone, 0, kQZ_KeyEnd, QZ_MENU_EDIT_SELECT_END_OF_LINE},
    {kNone, 0, kQZ_KeyHome, QZ_MENU_EDIT_SELECT_BEGINNING_OF_LINE},
    {kShift, 0, kQZ_KeyEnd, QZ_MENU_EDIT_SELECT_EXTEND_TO_END_OF_LINE},
    {kShift, 0, kQZ_KeyHome, QZ_MENU_EDIT_SELECT_EXTEND_TO_BEGINNING_OF_LINE},
    {kCtrl, L'C', kChar, QZ_MENU_EDIT_COPY},
    {kCtrl, L'X', kChar, QZ_MENU_EDIT_CUT},
    {kCtrl, L'V', kChar, QZ_MENU_EDIT_PASTE},
    {kCtrl, L'Q', kChar, QZ_MENU_EDIT_PASTE_LINK_AND_CREATE_TARGET},
    {kCtrl, L'J', kChar, QZ_MENU_HYPERLINKINDEX_INSERT},
    {kNone, 0, kQZ_KeyDelete, QZ_MENU_EDIT_DELETE},
    {kCtrl, L'Z', kChar, QZ_MENU_EDIT_UNDO},
    {kCtrl, L'Y', kChar, QZ_MENU_EDIT_REDO},
    {kCtrl, L'F', kChar, QZ_MENU_FIND_FIND},
    {kCtrl, L'G', kChar, QZ_MENU_FIND_FINDAGAIN},
    {kNone, 0, F(3), QZ_MENU_FIND_FINDAGAIN},
    {kCtrl, L'H', kChar, QZ_MENU_FIND_REPLACE},
    {kNone, 0, F(5), QZ_MENU_VIEW_REPAGINATE},
    {kNone, 0, F(6), QZ_MENU_BROWSER_MODE},
    {kNone, 0, kQZ_KeyPageDown, QZ_MENU_SCROLL_PAGE_DOWN},
    {kNone, 0, kQZ_KeyPageUp, QZ_MENU_SCROLL_PAGE_UP},
    {kCtrl, 0, kQZ_KeyHome, QZ_MENU_SCROLL_PAGE_HOME},
    {kCtrl, 0, kQZ_KeyEnd, QZ_MENU_SCROLL_PAGE_END},
    {kCtrl, 0, kQZ_KeyPadPlus, QZ_MENU_SCALE_INCREASE},
    {kCtrl, 0, kQZ_KeyPadMinus, QZ_MENU_SCALE_DECREASE},
    {kCtrl, L'D', kChar, QZ_MENU_FORMAT_RUN_TEXT_SELECTION_PANEL},
    {kCtrl, L'T', kChar, QZ_MENU_FORMAT_RUN_COLUMNS_SELECTION_PANEL},
    {kCtrl, L'R', kChar, QZ_MENU_FORMAT_RUN_BORDERS_SELECTION_PANEL},
    {kCtrl, L'M', kChar, QZ_MENU_FORMAT_RUN_PARAGRAPH_SELECTION_PANEL},
    {kCtrl, L'K', kChar, QZ_MENU_HYPERLINK_INSERT},
    {kCtrl, L'E', kChar, QZ_MENU_STYLES_RUN_RULES_PANEL},
    {kNone, 0, F(12), QZ_MENU_FORMAT_DEFINE_STYLE},
    {kShift, 0, F(12), QZ_MENU_FORMAT_DEFINE_CHARACTER_STYLE},
    {kCtrl, 0, F(12), QZ_MENU_FORMAT_DEFINE_BLOCK_STYLE},
    {kCtrl, L'[', kChar, QZ_MENU_FORMAT_ALIGN_LEFT},
    {kCtrl, L']', kChar, QZ_MENU_FORMAT_ALIGN_RIGHT},
    {kCtrl, L'-', kChar, QZ_MENU_FORMAT_ALIGN_CENTER},
    {kCtrl, L'\\', kChar, QZ_MENU_FORMAT_ALIGN_JUSTIFY},
    {kCtrl, L'B', kChar, QZ_MENU_FONT_BOLD},
    {kCtrl, L'I', kChar, QZ_MENU_FONT_ITALIC},
    {kCtrl, L'U', kChar, QZ_MENU_FONT_UNDERLINE},
    {kAlt, 0, kQZ_KeyEnter, QZ_MENU_FORMAT_INSERT_SMART},
    {kCtrl, 0, kQZ_KeyEnter, QZ_MENU_FORMAT_PAGE_BREAK_INSERT},
    {kShift, 0, F(3), QZ_MENU_INSERT_IMAGE_INLINE},
    {kShift, 0, F(11), QZ_MENU_INSERT_ROOT_BLOCK_LAYER},
    {kNone, 0, F(11), QZ_MENU_INSERT_BLOCK_LAYER},
    {kNone, 0, F(10), QZ_MENU_BLOCK_GROUP_DIVISION},
    {kShift, 0, F(10), QZ_MENU_BLOCK_UNGROUP},
    {kCtrl, L' ', kChar, QZ_MENU_INSERT_HARD_SPACE},
    {kShift, 0, kQZ_KeyEnter, QZ_MENU_INSERT_LINE_BREAK},
    {kNone, 0, F(9), QZ_MENU_SOURCE_PRODUCE},
    {kCtrl, 0, F(9), QZ_MENU_SOURCE_APPLY},
    {kCtrl, L'L', kChar, QZ_MENU_SPELL_TOGGLE_SPELL_CHECK},
    {kCtrl, 0, F(5), QZ_MENU_SEND_TO_DEFAULT_BROWSER},
    {kNone, 0, F(4), QZ_MENU_WINDOW_TILE_H},
    {kShift, 0, F(4), QZ_MENU_WINDOW_TILE_V},
    {kCtrl, 0, F(4), QZ_MENU_WINDOW_CASCADE},
    {kNone, 0, F(1), QZ_MENU_HELP_TOPICS},
};

// Home and End scroll the document here, where ordinary editors move the caret within the line.
const SQZ_DefaultKey kReadOnlyKeys[] = {
    {kCtrl, L'O', kChar, QZ_MENU_FILE_OPEN},
    {kCtrl, L'N', kChar, QZ_MENU_FILE_NEW},
    {kCtrl, L'S', kChar, QZ_MENU_FILE_SAVE},
    {kCtrl, L'P', kChar, QZ_MENU_FILE_PRINT},
    {kCtrl, L'A', kChar, QZ_MENU_EDIT_SELECT_ALL},
    {kCtrl, L'C', kChar, QZ_MENU_EDIT_COPY},
    {kCtrl, L'F', kChar, QZ_MENU_FIND_FIND},
    {kCtrl, L'G', kChar, QZ_MENU_FIND_FINDAGAIN},
    {kNone, 0, F(3), QZ_MENU_FIND_FINDAGAIN},
    {kNone, 0, F(5), QZ_MENU_VIEW_REPAGINATE},
    {kNone, 0, F(6), QZ_MENU_BROWSER_MODE},
    {kNone, 0, kQZ_KeyPageDown, QZ_MENU_SCROLL_PAGE_DOWN},
    {kNone, 0, kQZ_KeyPageUp, QZ_MENU_SCROLL_PAGE_UP},
    {kNone, 0, kQZ_KeyHome, QZ_MENU_SCROLL_PAGE_HOME},
    {kNone, 0, kQZ_KeyEnd, QZ_MENU_SCROLL_PAGE_END},
    {kCtrl, 0, kQZ_KeyPadPlus, QZ_MENU_SCALE_INCREASE},
    {kCtrl, 0, kQZ_KeyPadMinus, QZ_MENU_SCALE_DECREASE},
    {kNone, 0, F(4), QZ_MENU_WINDOW_TILE_H},
    {kShift, 0, F(4), QZ_MENU_WINDOW_TILE_V},
    {kCtrl, 0, F(4), QZ_MENU_WINDOW_CASCADE},
    {kNone, 0, F(1), QZ_MENU_HELP_TOPICS},
};

// Takes the array by reference so that N is deduced from it; a table can gain or lose rows without
// a count or end marker to update.
template <size_t N>
void AppendKeys(const SQZ_DefaultKey (&keys)[N], CQZ_VCommandKeyTable& table)
{
    // The type of the third argument selects the constructor: {kCtrl, L'O', kChar, ...} passes the
    // wchar_t, while {kNone, 0, F(3), ...} has character 0 and passes the QZ_KeyCode. Each row
    // gets its own new object, whose pointer is handed to the table and not kept here.
    for (const SQZ_DefaultKey& key : keys)
        table.Add(key.mCharacter ? new CQZ_VCommandKey(key.mCommandID, key.mModifier, key.mCharacter)
                                 : new CQZ_VCommandKey(key.mCommandID, key.mModifier, key.mKeyCode));
}

} // namespace

// Only adds to the editor's key table and does not empty it first, so a second call adds every row
// again on top of what is there.
void CQZ_VEditor_S_Document::BuildCommandKeys()
{
    // The read-only state is tested once, at the time of the call, and the tables are
    // alternatives, never merged. IsReadOnly() must therefore already give its final answer; a
    // later change does not by itself swap the shortcuts.
    if (IsReadOnly())
        AppendKeys(kReadOnlyKeys, GetCommandKeyTable());
    else
        AppendKeys(kOrdinaryKeys, GetCommandKeyTable());
}
