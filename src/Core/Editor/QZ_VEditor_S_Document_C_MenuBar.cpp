// CQZ_VEditor_S_Document: the menu bar, built from one table, and the fills of its Download and Upload submenus.
#include "QZ_EditorMenuIDs.h"
#include "QZ_Link.h"
#include "QZ_LoginInformation.h"
#include "QZ_MenuCommandIDs.h"
#include "QZ_MenuCommandTable.h"
#include "QZ_SettingsKeys.h"
#include "QZ_SettingsStore.h"
#include "QZ_VApplication.h"
#include "QZ_VEditor_S_Document.h"

#include <cwchar>

namespace {

// Row kinds let a flat array describe nested menus: kMenu and kEnd work as an opening and a
// closing bracket. AppendRows and SkipSubmenu both walk the array by these pairs, so a kMenu added
// without its kEnd would pull the rows that follow into the wrong menu. The top-level bar itself
// has no bracket and ends with the array.
enum ERowKind : uint8_t
{
    kItem,
    kProductItem, // the label is a pattern for the product's name
    // Needs no label or id, but it does carry a condition, so that a separator can disappear
    // together with the group of items it sets apart.
    kSeparator,
    kMenu, // a submenu: the rows up to its kEnd are its items
    // Closes the nearest open kMenu. Its condition is not looked at, because AppendRows stops at
    // the kind before it calls Shows.
    kEnd,
};

// Which editors show a row.
enum ERowCondition : uint8_t
{
    // Puts no limit of its own on a row, but a row inside a hidden submenu is still left out. The
    // items of Hyperlink are kAlways, yet a read-only editor lacks them because Hyperlink itself
    // is kEditable.
    kAlways,
    kEditable,        // left out of a read-only editor
    kReadOnly,        // only in a read-only editor
    kDeveloper,       // only while the setting "Developer" is true
    kUserCharacters,  // only while "EnableUserDefinedCharacterMenu" is true
};

// One row of the table. Trailing fields may be omitted in an initializer: {kEnd} relies on the
// defaults of the three others, and a separator gives just its kind and condition. The order of
// the fields must match the order used in the table, since the rows are initialized by position.
struct SQZ_MenuBarRow
{
    // Has no default, as each row has to state its kind; it decides which of the other fields are
    // read.
    ERowKind mKind;
    ERowCondition mCondition = kAlways;
    // Stays null for kSeparator and kEnd, whose labels are not read. The other kinds need real
    // text: AppendRowItem hands the label to wcscmp or to Format without testing it for null. An
    // ampersand marks the mnemonic, and a tab sets off the shortcut text.
    const wchar_t* mLabel = nullptr;
    // Two menu rows may share an id if their conditions exclude each other. kQZ_MenuUseStyleSheet
    // stands in a kReadOnly row and also inside a kEditable menu, so a bar built from the table
    // holds one of them and a search by id is unambiguous.
    int32_t mID = 0; // the command id of an item, the menu id of a submenu
};

// The whole bar in its order: each menu, its items and submenus, with the labels the bar shows.
const SQZ_MenuBarRow kMenuBar[] = {
    {kMenu, kAlways, L"&File", kQZ_MenuFile},
        {kItem, kEditable, L"&New Editor", QZ_MENU_FILE_NEW},
        {kSeparator, kAlways},
        {kItem, kEditable, L"New &Document", QZ_MENU_FILE_NEW_DOCUMENT},
        {kItem, kEditable, L"New &Frames Document", QZ_MENU_FILE_NEW_FRAMES},
        {kItem, kEditable, L"New Style Sheet", QZ_MENU_FILE_NEW_STYLE_SHEET},
        {kItem, kEditable, L"New...", QZ_MENU_FILE_NEW_FROM_TEMPLATE},
        {kSeparator, kEditable},
        {kItem, kAlways, L"&Open...", QZ_MENU_FILE_OPEN},
        {kItem, kAlways, L"Reload", QZ_MENU_RELOAD},
        {kMenu, kAlways, L"Download", kQZ_MenuDownload},
            {kItem, kAlways, L"FTP Accounts...", QZ_MENU_FTP_OPTIONS},
        {kEnd},
        {kSeparator, kAlways},
        {kItem, kAlways, L"&Save", QZ_MENU_FILE_SAVE},
        {kItem, kAlways, L"Save &As...", QZ_MENU_FILE_SAVE_AS},
        {kItem, kAlways, L"Save &Copy As...", QZ_MENU_FILE_SAVE_TO},
        {kItem, kDeveloper, L"Save Without Some Styles...", QZ_MENU_FILE_SAVE_TO_WITHOUT_STYLES},
        {kMenu, kAlways, L"Upload", kQZ_MenuUpload},
            {kItem, kAlways, L"FTP Accounts...", QZ_MENU_FTP_OPTIONS},
        {kEnd},
        {kItem, kDeveloper, L"Save '&Deep' As...", QZ_MENU_FILE_SAVE_DEEP_AS},
        {kSeparator, kAlways},
        {kItem, kAlways, L"Properties...", QZ_MENU_FILE_PROPERTIES},
        {kSeparator, kAlways},
        {kItem, kAlways, L"&Print...", QZ_MENU_FILE_PRINT},
        {kItem, kAlways, L"Page Setup...", QZ_MENU_FILE_PRINT_SETUP},
        {kSeparator, kAlways},
        {kMenu, kAlways, L"Recent", kQZ_MenuRecent},
            {kItem, kAlways, L"<file>", QZ_MENU_RECENT_PSEUDO},
        {kEnd},
        {kSeparator, kAlways},
        {kItem, kAlways, L"Exit", QZ_MENU_EXIT},
    {kEnd},
    {kMenu, kAlways, L"&Edit", kQZ_MenuEdit},
        {kItem, kEditable, L"Undo", QZ_MENU_EDIT_UNDO},
        {kItem, kEditable, L"Redo", QZ_MENU_EDIT_REDO},
        {kSeparator, kEditable},
        {kItem, kEditable, L"Cut", QZ_MENU_EDIT_CUT},
        {kItem, kAlways, L"Copy", QZ_MENU_EDIT_COPY},
        {kItem, kEditable, L"Paste", QZ_MENU_EDIT_PASTE},
        {kItem, kEditable, L"Paste Link", QZ_MENU_EDIT_PASTE_LINK},
        {kItem, kEditable, L"Paste Link, Creating the Target Tag", QZ_MENU_EDIT_PASTE_LINK_AND_CREATE_TARGET},
        {kSeparator, kEditable},
        {kItem, kEditable, L"Delete", QZ_MENU_EDIT_DELETE},
        {kItem, kAlways, L"Select All", QZ_MENU_EDIT_SELECT_ALL},
        {kSeparator, kAlways},
        {kMenu, kEditable, L"&Hyperlink", kQZ_MenuHyperlink},
            {kItem, kAlways, L"Remove Hyperlink", QZ_MENU_HYPERLINK_REMOVE},
            {kItem, kAlways, L"Properties...", QZ_MENU_HYPERLINK_EDIT},
            {kItem, kAlways, L"Goto...", QZ_MENU_HYPERLINK_GOTO},
        {kEnd},
        {kMenu, kEditable, L"&Block", kQZ_MenuEditBlock},
            {kItem, kAlways, L"Join", QZ_MENU_BLOCK_JOIN},
            {kItem, kAlways, L"Ungroup", QZ_MENU_BLOCK_UNGROUP},
            {kItem, kAlways, L"Split", QZ_MENU_BLOCK_SPLIT},
        {kEnd},
        {kMenu, kAlways, L"Edit as HTML", kQZ_MenuEditAsHTML},
            {kItem, kAlways, L"Copy", QZ_MENU_HTML_COPY_AS_HTML},
            {kItem, kEditable, L"Paste", QZ_MENU_HTML_PASTE_AS_HTML},
            {kSeparator, kAlways},
            {kItem, kEditable, L"Remove Text Tags...", QZ_MENU_HTML_REMOVE_ATTRIBUTES},
            {kItem, kAlways, L"Copy Text Tags", QZ_MENU_HTML_COPY_ATTRIBUTES},
            {kItem, kEditable, L"Paste Text Tags", QZ_MENU_HTML_PASTE_ATTRIBUTES},
        {kEnd},
        {kItem, kAlways, L"HTML Properties...", QZ_MENU_EDIT_PROPERTIES},
        {kSeparator, kAlways},
        {kItem, kAlways, L"Find...", QZ_MENU_FIND_FIND},
        {kItem, kAlways, L"Find Again", QZ_MENU_FIND_FINDAGAIN},
        {kItem, kEditable, L"Replace...", QZ_MENU_FIND_REPLACE},
    {kEnd},
    {kMenu, kAlways, L"&View", kQZ_MenuView},
        {kMenu, kAlways, L"Toolbars", kQZ_MenuToolbars},
            {kItem, kAlways, L"<toolbar>", QZ_MENU_TOOLBARS_PSEUDO},
        {kEnd},
        {kItem, kAlways, L"Status Bar", QZ_MENU_VIEW_STATUSBAR},
        {kSeparator, kAlways},
        {kItem, kAlways, L"Ruler", QZ_MENU_VIEW_HRULER},
        {kItem, kAlways, L"Tag List", QZ_MENU_VIEW_TAGLIST},
        {kSeparator, kAlways},
        {kMenu, kAlways, L"Show", kQZ_MenuShow},
            {kItem, kAlways, L"Spaces", QZ_MENU_SHOW_SPACE},
            {kItem, kAlways, L"Hotzones", QZ_MENU_SHOW_HOT_ZONES},
            {kItem, kAlways, L"Page Frames", QZ_MENU_SHOW_PAGE_FRAMES},
            {kItem, kAlways, L"Pages", QZ_MENU_SHOW_PAGE_LAYOUT_FRAMES},
            {kItem, kAlways, L"Block Frames", QZ_MENU_SHOW_BLOCK_FRAMES},
            {kItem, kAlways, L"Static Frames", QZ_MENU_SHOW_STATIC_FRAMES},
            {kItem, kAlways, L"&Feature Buttons", QZ_MENU_SHOW_FEATURE_BUTTONS},
            {kSeparator, kAlways},
            {kItem, kAlways, L"Non-bordered cells", QZ_MENU_SHOW_NON_BORDERED_CELLS},
            {kSeparator, kAlways},
            {kItem, kAlways, L"Variables", QZ_MENU_SHOW_VARIABLES},
            {kItem, kAlways, L"Hyperlink Targets", QZ_MENU_SHOW_TARGETS},
            {kSeparator, kAlways},
            {kItem, kAlways, L"Show 'Hidden On Screen Text'", QZ_MENU_SHOW_HIDDEN_ON_SCREEN},
            {kItem, kAlways, L"Hide 'Hidden On Printer Text'", QZ_MENU_HIDE_HIDDEN_ON_PRINTER},
            {kItem, kAlways, L"Hidden Elements", QZ_MENU_SHOW_HIDDEN_FRAMES},
        {kEnd},
        {kMenu, kAlways, L"Grid", kQZ_MenuGrid},
            {kItem, kAlways, L"Show Grid", QZ_MENU_SHOW_LAYOUT_GRID},
            {kItem, kAlways, L"Snap to Grid", QZ_MENU_USE_LAYOUT_GRID},
            {kItem, kAlways, L"Edit Grid...", QZ_MENU_EDIT_LAYOUT_GRID},
        {kEnd},
        {kSeparator, kAlways},
        {kItem, kAlways, L"&Page Layout", QZ_MENU_VIEW_PAGE_LAYOUT},
        {kItem, kAlways, L"&Fixed Page Width", QZ_MENU_VIEW_FIXED_PAGE_WIDTH},
        {kItem, kAlways, L"Use Positioning", QZ_MENU_VIEW_ENABLE_ELEMENT_POSITIONING},
        {kItem, kAlways, L"Collapse Margins", QZ_MENU_VIEW_ENABLE_MARGIN_COLLAPSING},
        {kItem, kAlways, L"Show Glyphs", QZ_MENU_VIEW_SHOW_GLYPHS},
        {kItem, kAlways, L"Browser Mode", QZ_MENU_BROWSER_MODE},
        {kSeparator, kAlways},
        {kItem, kAlways, L"&Repaginate", QZ_MENU_VIEW_REPAGINATE},
        {kSeparator, kAlways},
        {kMenu, kAlways, L"&Scale", kQZ_MenuScale},
            {kItem, kAlways, L"&33", QZ_MENU_SCALE_33},
            {kItem, kAlways, L"&50", QZ_MENU_SCALE_50},
            {kItem, kAlways, L"&75", QZ_MENU_SCALE_75},
            {kItem, kAlways, L"&100", QZ_MENU_SCALE_100},
            {kItem, kAlways, L"&150", QZ_MENU_SCALE_150},
            {kItem, kAlways, L"&200", QZ_MENU_SCALE_200},
            {kSeparator, kAlways},
            {kItem, kAlways, L"&Other...", QZ_MENU_SCALE_SELECT},
        {kEnd},
    {kEnd},
    {kMenu, kEditable, L"&Insert", kQZ_MenuInsert},
        {kItem, kAlways, L"Insert Page Break", QZ_MENU_FORMAT_PAGE_BREAK_INSERT},
        {kSeparator, kAlways},
        {kItem, kAlways, L"Horizontal Rule", QZ_MENU_INSERT_RULER},
        {kItem, kAlways, L"Image...", QZ_MENU_INSERT_IMAGE_INLINE},
        {kItem, kAlways, L"Applet...", QZ_MENU_APPLET_INSERT_INLINE},
        {kItem, kAlways, L"Object...", QZ_MENU_OBJECT_INSERT_INLINE},
        {kItem, kAlways, L"Script...", QZ_MENU_SCRIPT_INSERT_INLINE},
        {kSeparator, kAlways},
        {kItem, kAlways, L"Hyperlink...", QZ_MENU_HYPERLINK_INSERT},
        {kItem, kAlways, L"Hyperlink Target...", QZ_MENU_HYPERLINKTARGET_INSERT},
        {kItem, kAlways, L"Index Entry", QZ_MENU_HYPERLINKINDEX_INSERT},
        {kSeparator, kAlways},
        {kMenu, kAlways, L"List", kQZ_MenuList},
            {kItem, kAlways, L"Numbered List", QZ_MENU_BLOCK_GROUP_ORDERED_LIST},
            {kItem, kAlways, L"Bullet List", QZ_MENU_BLOCK_GROUP_UNORDERED_LIST},
            {kSeparator, kAlways},
            {kItem, kAlways, L"List Item", QZ_MENU_INSERT_LIST_LI},
        {kEnd},
        {kMenu, kAlways, L"Block", kQZ_MenuInsertBlock},
            {kItem, kAlways, L"Top-level Positioned Block", QZ_MENU_INSERT_ROOT_BLOCK_LAYER},
            {kItem, kAlways, L"Anchored Positioned Block", QZ_MENU_INSERT_BLOCK_LAYER},
            {kSeparator, kAlways},
            {kItem, kAlways, L"Block", QZ_MENU_BLOCK_GROUP_DIVISION},
        {kEnd},
        {kMenu, kAlways, L"Generated Block", kQZ_MenuGeneratedBlock},
            {kItem, kAlways, L"Index...", QZ_MENU_INSERT_INDEX},
            {kItem, kAlways, L"TOC...", QZ_MENU_INSERT_TOC},
        {kEnd},
        {kSeparator, kAlways},
        {kItem, kAlways, L"Form...", QZ_MENU_FORM_INSERT_FORM},
        {kMenu, kAlways, L"Form Field", kQZ_MenuFormField},
            {kItem, kAlways, L"Text field", QZ_MENU_FORM_INSERT_TEXT},
            {kItem, kAlways, L"Password Field", QZ_MENU_FORM_INSERT_PASSWORD},
            {kItem, kAlways, L"Hidden Field", QZ_MENU_FORM_INSERT_HIDDEN},
            {kItem, kAlways, L"Text Box", QZ_MENU_FORM_INSERT_TEXTAREA},
            {kSeparator, kAlways},
            {kItem, kAlways, L"Radio Button", QZ_MENU_FORM_INSERT_RADIO},
            {kItem, kAlways, L"Checkbox Button", QZ_MENU_FORM_INSERT_CHECKBOX},
            {kSeparator, kAlways},
            {kItem, kAlways, L"Image Button", QZ_MENU_FORM_INSERT_IMAGE},
            {kItem, kAlways, L"Submit Button", QZ_MENU_FORM_INSERT_SUBMIT},
            {kSeparator, kAlways},
            {kItem, kAlways, L"Select Box", QZ_MENU_FORM_INSERT_SELECT},
            {kSeparator, kAlways},
            {kItem, kAlways, L"File Selector", QZ_MENU_FORM_INSERT_FILE},
        {kEnd},
        {kSeparator, kAlways},
        {kMenu, kAlways, L"Character", kQZ_MenuCharacter},
            {kItem, kAlways, L"Any...", QZ_MENU_INSERT_CHARACTER},
            {kSeparator, kAlways},
            {kItem, kAlways, L"Line Break", QZ_MENU_INSERT_LINE_BREAK},
            {kItem, kAlways, L"Symbol...", QZ_MENU_INSERT_SYMBOL},
            {kItem, kAlways, L"Hard Space", QZ_MENU_INSERT_HARD_SPACE},
            {kItem, kAlways, L"Soft Hyphen", QZ_MENU_INSERT_SOFT_HYPHEN},
            {kSeparator, kUserCharacters},
            {kItem, kUserCharacters, L"<character>", QZ_MENU_INSERT_CHARACTER_ARGUMENT_BASE},
        {kEnd},
        {kMenu, kAlways, L"Variable", kQZ_MenuVariable},
            {kItem, kAlways, L"Page Number", QZ_MENU_VARIABLE_INSERT_PAGE_NUMBER},
            {kItem, kAlways, L"Date", QZ_MENU_VARIABLE_INSERT_DATE},
            {kItem, kAlways, L"Time", QZ_MENU_VARIABLE_INSERT_TIME},
            {kItem, kAlways, L"Variable...", QZ_MENU_VARIABLE_RUN_INSERT_PANEL},
            {kSeparator, kAlways},
            {kItem, kAlways, L"Edit Variable...", QZ_MENU_VARIABLE_RUN_EDIT_PANEL},
            {kItem, kAlways, L"Update", QZ_MENU_VARIABLE_UPDATE_THIS},
        {kEnd},
    {kEnd},
    {kMenu, kEditable, L"&Format", kQZ_MenuFormat},
        {kItem, kAlways, L"Font...", QZ_MENU_FORMAT_RUN_TEXT_SELECTION_PANEL},
        {kItem, kAlways, L"Paragraph...", QZ_MENU_FORMAT_RUN_PARAGRAPH_SELECTION_PANEL},
        {kItem, kAlways, L"Borders and Shading...", QZ_MENU_FORMAT_RUN_BORDERS_SELECTION_PANEL},
        {kItem, kAlways, L"Columns and Tab Stops...", QZ_MENU_FORMAT_RUN_COLUMNS_SELECTION_PANEL},
        {kSeparator, kAlways},
        {kItem, kAlways, L"Styles...", QZ_MENU_STYLES_RUN_RULES_PANEL},
        {kItem, kAlways, L"Define Character Style...", QZ_MENU_FORMAT_DEFINE_CHARACTER_STYLE},
        {kItem, kAlways, L"Define Paragraph Style...", QZ_MENU_FORMAT_DEFINE_STYLE},
        {kItem, kAlways, L"Define Block Style...", QZ_MENU_FORMAT_DEFINE_BLOCK_STYLE},
        {kSeparator, kAlways},
        {kMenu, kAlways, L"&Face", kQZ_MenuFace},
            {kItem, kAlways, L"Bold", QZ_MENU_FONT_BOLD},
            {kItem, kAlways, L"Italic", QZ_MENU_FONT_ITALIC},
            {kItem, kAlways, L"Underline", QZ_MENU_FONT_UNDERLINE},
        {kEnd},
        {kMenu, kAlways, L"Align", kQZ_MenuFormatAlign},
            {kItem, kAlways, L"Left", QZ_MENU_FORMAT_ALIGN_LEFT},
            {kItem, kAlways, L"Right", QZ_MENU_FORMAT_ALIGN_RIGHT},
            {kItem, kAlways, L"Center", QZ_MENU_FORMAT_ALIGN_CENTER},
            {kItem, kAlways, L"Justify", QZ_MENU_FORMAT_ALIGN_JUSTIFY},
        {kEnd},
        {kMenu, kAlways, L"Element Float", kQZ_MenuElementFloat},
            {kItem, kAlways, L"Left", QZ_MENU_FORMAT_FLOAT_LEFT},
            {kItem, kAlways, L"Center", QZ_MENU_FORMAT_FLOAT_CENTER},
            {kItem, kAlways, L"Right", QZ_MENU_FORMAT_FLOAT_RIGHT},
            {kSeparator, kAlways},
            {kItem, kAlways, L"None", QZ_MENU_FORMAT_FLOAT_NONE},
        {kEnd},
    {kEnd},
    {kMenu, kEditable, L"&Table", kQZ_MenuTable},
        {kItem, kAlways, L"Insert Table...", QZ_MENU_TABLE_INSERT},
        {kSeparator, kAlways},
        {kItem, kAlways, L"Insert Row", QZ_MENU_TABLE_INSERT_ROW},
        {kItem, kAlways, L"Insert Column", QZ_MENU_TABLE_INSERT_COLUMNS},
        {kSeparator, kAlways},
        {kMenu, kAlways, L"Edit Columns", kQZ_MenuEditColumns},
            {kItem, kAlways, L"Cut", QZ_MENU_TABLE_CUT_COLUMNS},
            {kItem, kAlways, L"Copy", QZ_MENU_TABLE_COPY_COLUMNS},
            {kItem, kAlways, L"Paste", QZ_MENU_TABLE_PASTE_COLUMNS},
            {kItem, kAlways, L"Delete Columns", QZ_MENU_TABLE_DELETE_COLUMNS},
        {kEnd},
        {kMenu, kAlways, L"Edit Rows", kQZ_MenuEditRows},
            {kItem, kAlways, L"Edit Row...", QZ_MENU_TABLE_EDIT_ROW},
            {kItem, kAlways, L"Cut", QZ_MENU_TABLE_CUT_ROWS},
            {kItem, kAlways, L"Copy", QZ_MENU_TABLE_COPY_ROWS},
            {kItem, kAlways, L"Delete Rows", QZ_MENU_TABLE_DELETE_ROWS},
        {kEnd},
        {kSeparator, kAlways},
        {kItem, kAlways, L"Use Same Column Width", QZ_MENU_TABLE_SAME_COLUMN_WIDTH},
        {kItem, kAlways, L"Use Same Row Height", QZ_MENU_TABLE_SAME_ROW_HEIGHT},
        {kSeparator, kAlways},
        {kItem, kAlways, L"Merge Cells", QZ_MENU_TABLE_SET_SPAN},
        {kItem, kAlways, L"Edit Cell...", QZ_MENU_TABLE_EDIT_CELL},
        {kMenu, kAlways, L"Align", kQZ_MenuTableAlign},
            {kItem, kAlways, L"Top", QZ_MENU_FORMAT_CONTENT_ALIGN_TOP},
            {kItem, kAlways, L"Center", QZ_MENU_FORMAT_CONTENT_ALIGN_CENTER},
            {kItem, kAlways, L"Bottom", QZ_MENU_FORMAT_CONTENT_ALIGN_BOTTOM},
        {kEnd},
        {kSeparator, kAlways},
        {kMenu, kAlways, L"Caption", kQZ_MenuCaption},
            {kItem, kAlways, L"Caption Above", QZ_MENU_TABLE_CAPTION_ABOVE},
            {kItem, kAlways, L"Caption Below", QZ_MENU_TABLE_CAPTION_BELOW},
            {kItem, kAlways, L"No Caption", QZ_MENU_TABLE_CAPTION_NONE},
        {kEnd},
    {kEnd},
    {kMenu, kReadOnly, L"&Stylesheets", kQZ_MenuUseStyleSheet},
        {kItem, kAlways, L"<style sheet>", QZ_MENU_STYLESHEET_USE_PSEUDO},
    {kEnd},
    {kMenu, kEditable, L"&Stylesheet", kQZ_MenuStylesheet},
        {kMenu, kAlways, L"&Use", kQZ_MenuUseStyleSheet},
            {kItem, kAlways, L"<style sheet>", QZ_MENU_STYLESHEET_USE_PSEUDO},
        {kEnd},
        {kSeparator, kAlways},
        {kMenu, kAlways, L"&Replace Style Sheet", kQZ_MenuReplaceStyleSheet},
            {kItem, kAlways, L"Replace Style Sheet...", QZ_MENU_STYLES_REPLACE_STYLE_SHEETS},
            {kItem, kAlways, L"Replace Style Sheet with Link...", QZ_MENU_STYLES_REPLACE_IMPORT_STYLE_SHEETS},
        {kEnd},
        {kMenu, kAlways, L"&Add to Style Sheet", kQZ_MenuAddToStyleSheet},
            {kItem, kAlways, L"Copy Styles from File...", QZ_MENU_STYLES_MERGE_STYLE_SHEETS},
            {kItem, kAlways, L"Link to File...", QZ_MENU_STYLES_IMPORT_STYLE_SHEETS},
        {kEnd},
        {kMenu, kAlways, L"A&dd Alternative Style Sheet", kQZ_MenuAddAlternativeStyleSheet},
            {kItem, kAlways, L"Copy Style Sheet from File...", QZ_MENU_STYLES_ADD_STYLE_SHEETS},
            {kItem, kAlways, L"Link to File...", QZ_MENU_STYLES_ADD_LINK_STYLE_SHEETS},
        {kEnd},
        {kSeparator, kAlways},
        {kMenu, kAlways, L"Remove Links to Style Sheets", kQZ_MenuRemoveStyleSheetLinks},
            {kItem, kAlways, L"Style Sheets...", QZ_MENU_STYLES_REMOVE_IMPORTS},
            {kItem, kAlways, L"Alternative Style Sheets...", QZ_MENU_STYLES_REMOVE_LINKS},
        {kEnd},
        {kMenu, kAlways, L"Open Linked Style Sheet", kQZ_MenuOpenLinkedStyleSheet},
            {kItem, kAlways, L"Style Sheet...", QZ_MENU_STYLES_EDIT_IMPORTED_STYLE_SHEET},
            {kItem, kAlways, L"Alternative Style Sheet...", QZ_MENU_STYLES_EDIT_ALTERNATIVE_STYLE_SHEET},
        {kEnd},
        {kSeparator, kAlways},
        {kItem, kAlways, L"&New <item>...", QZ_MENU_STYLES_NEW_ITEM},
    {kEnd},
    {kMenu, kAlways, L"&Tools", kQZ_MenuTools},
        {kMenu, kAlways, L"&Go", kQZ_MenuGo},
            {kItem, kAlways, L"&Back", QZ_MENU_GO_BACK},
            {kItem, kAlways, L"&Forward", QZ_MENU_GO_FORWARD},
            {kItem, kAlways, L"&Home", QZ_MENU_GO_HOME},
            {kItem, kAlways, L"&Stop", QZ_MENU_STOP},
        {kEnd},
        {kMenu, kAlways, L"Bookmarks", kQZ_MenuBookmarks},
            {kItem, kAlways, L"Add Bookmark", QZ_MENU_ADD_BOOKMARK},
            {kItem, kAlways, L"Edit Bookmarks", QZ_MENU_EDIT_BOOKMARK},
            {kSeparator, kAlways},
            {kItem, kAlways, L"<file>", QZ_MENU_BOOKMARKS_PSEUDO},
        {kEnd},
        {kMenu, kAlways, L"Source", kQZ_MenuSource},
            {kItem, kAlways, L"Save", QZ_MENU_FILE_SAVE_SOURCE},
            {kItem, kAlways, L"Save As..", QZ_MENU_FILE_SAVE_SOURCE_AS},
            {kSeparator, kAlways},
            {kItem, kEditable, L"Parse", QZ_MENU_SOURCE_APPLY},
            {kItem, kEditable, L"Produce", QZ_MENU_SOURCE_PRODUCE},
            {kSeparator, kAlways},
            {kItem, kAlways, L"Autoload", QZ_MENU_AUTOLOAD_SOURCE},
        {kEnd},
        {kMenu, kEditable, L"&Frameset", kQZ_MenuFrameset},
            {kItem, kAlways, L"&Use Frames", QZ_MENU_FRAME_SET_USE},
            {kSeparator, kAlways},
            {kItem, kAlways, L"&Insert Frame", QZ_MENU_FRAME_SET_ADD},
            {kItem, kAlways, L"&Remove Frame", QZ_MENU_FRAME_SET_REMOVE},
            {kItem, kAlways, L"&Split Frame", QZ_MENU_FRAME_SET_SPLIT},
            {kSeparator, kAlways},
            {kItem, kAlways, L"&Vertical Layout", QZ_MENU_FRAME_SET_LAYOUT},
            {kItem, kAlways, L"&Properties...", QZ_MENU_FRAME_SET_PROPERTIES},
            {kSeparator, kAlways},
            {kItem, kAlways, L"Select &Parent", QZ_MENU_FRAME_SET_SELECT_PARENT},
            {kSeparator, kAlways},
            {kItem, kAlways, L"Edit Document", QZ_MENU_FRAME_SET_EDIT_DOCUMENT},
        {kEnd},
        {kSeparator, kAlways},
        {kItem, kAlways, L"Send to Default Browser", QZ_MENU_SEND_TO_DEFAULT_BROWSER},
        {kItem, kAlways, L"Send to Internet Explorer", QZ_MENU_SEND_TO_EXPLORER},
        {kItem, kAlways, L"Send to Netscape Navigator", QZ_MENU_SEND_TO_NETSCAPE},
        {kSeparator, kEditable},
        {kItem, kEditable, L"Check Spelling", QZ_MENU_SPELL_TOGGLE_SPELL_CHECK},
        {kItem, kEditable, L"Spelling Options...", QZ_MENU_SPELL_RUN_PANEL},
        {kItem, kEditable, L"Thesaurus...", QZ_MENU_THESAURUS_RUN_PANEL},
        {kSeparator, kAlways},
        {kItem, kAlways, L"FTP Accounts...", QZ_MENU_FTP_OPTIONS},
        {kItem, kAlways, L"Options...", QZ_MENU_DEFAULTS},
    {kEnd},
    {kMenu, kAlways, L"&Window", kQZ_MenuWindow},
        {kItem, kAlways, L"&Cascade\tShift+F5", QZ_MENU_WINDOW_CASCADE},
        {kItem, kAlways, L"Tile &vertically\tShift+F4", QZ_MENU_WINDOW_TILE_V},
        {kItem, kAlways, L"Tile &horizontally", QZ_MENU_WINDOW_TILE_H},
        {kSeparator, kAlways},
        {kItem, kAlways, L"<window>", QZ_MENU_WINDOW_PSEUDO},
    {kEnd},
    {kMenu, kAlways, L"&Help", kQZ_MenuHelp},
        {kItem, kAlways, L"Help Topics", QZ_MENU_HELP_TOPICS},
        {kItem, kAlways, L"Tutorial", QZ_MENU_TUTORIAL},
        {kSeparator, kAlways},
        {kProductItem, kAlways, L"About %s...", QZ_MENU_ABOUT},
    {kEnd},
};

// Derived from the array, so rows can be added or removed without touching a count. It ends the
// walk over the top level, where no kEnd follows the last menu.
constexpr int32_t kRowCount = static_cast<int32_t>(sizeof kMenuBar / sizeof kMenuBar[0]);

// The most entries a dynamic list shows: its ids run from its base for 900; the style sheets' to 21900.
constexpr int32_t kDynamicItemLimit = 900;
// Inclusive upper end: the fill loop compares with <=, and the same value closes the range of ids
// that is removed before a new fill. Both uses must agree, or entries from an earlier fill could
// stay in the menu.
constexpr int32_t kLastStyleSheetItem = 21900;

// Judges a row by itself, without knowledge of the submenu around it; AppendRows gets the nesting
// right by not visiting the rows of a hidden menu. The answer holds for the moment of the build,
// so a later change of a setting shows up when the bar is built again.
bool Shows(ERowCondition condition, bool readOnly)
{
    // The cases name the enumerators one by one and there is no default, which lets a compiler
    // warn when a new condition is added to ERowCondition but not handled here.
    switch (condition) {
    case kEditable:
        return !readOnly;
    case kReadOnly:
        return readOnly;
    // Does not depend on readOnly: with the setting on, the developer rows of the File menu appear
    // in read-only editors too.
    case kDeveloper:
        return QZ_GetBoolSetting(kQZ_KeyDeveloper);
    // The separator and the placeholder item at the end of Character share this condition, so they
    // come and go together and no separator is left dangling. Both lie within Insert, which is
    // kEditable, so a read-only editor skips them before this setting matters.
    case kUserCharacters:
        return QZ_GetBoolSetting(kQZ_KeyEnableUserDefinedCharacterMenu);
    // Leaves the switch for the final return, which also gives a value outside the enumeration a
    // result of true.
    case kAlways:
        break;
    }
    // Reached by kAlways; the other four conditions have returned from within the switch.
    return true;
}

// The index after the kEnd that closes the submenu opened at the index.
int32_t SkipSubmenu(int32_t index)
{
    // Counts the submenus open at the current row. The caller must pass the index of a kMenu row,
    // which raises the depth to 1 on the first pass; starting on an item would leave it at 0 and
    // end the loop after a single row.
    int32_t depth = 0;
    // The test has to come after the body, because the depth is still 0 on entry and a plain while
    // loop would not start. The bound on the index keeps a missing kEnd from running past the
    // array.
    do {
        // Nested submenus are counted so that their kEnd does not finish the skip. For Stylesheet
        // in a read-only editor the depth goes to 1, then to 2 at Use and back to 1 at its kEnd;
        // the skip ends when Stylesheet's own kEnd brings it to 0.
        if (kMenuBar[index].mKind == kMenu)
            ++depth;
        else if (kMenuBar[index].mKind == kEnd)
            --depth;
        // Steps on before the depth is tested, so the loop leaves the index one past the closing
        // kEnd. For Hyperlink at index n, with three items and a kEnd, the result is n + 5.
        ++index;
    } while (depth > 0 && index < kRowCount);
    // Equals kRowCount when the skipped submenu is the last thing in the table, which the loop in
    // AppendRows accepts as its end.
    return index;
}

// Turns an item row into a menu item in one of three ways: a label formatted with the product's
// name, a plain command, or the row's own label. Separators and submenus must be handled before
// this call, since their kinds are not examined here.
void AppendRowItem(CQZ_VMenu& menu, const SQZ_MenuBarRow& row)
{
    // Handled before the lookup in the command table, because the raw label still holds its %s and
    // must not reach the menu unformatted.
    if (row.mKind == kProductItem) {
        CQZ_String label;
        // The label serves as the format string and gets one argument, so a kProductItem row must
        // contain exactly one %s and no other conversion; a literal percent sign has to be
        // doubled.
        label.Format(row.mLabel, CQZ_VApplication::GetProductName());
        menu.AppendItem(label, row.mID, true);
        return;
    }
    // The lookup can come back null, and the test of entry before the comparison covers that case:
    // the row's label is then used.
    const QZ_MenuCommandEntry* entry = QZ_FindMenuCommandById(row.mID);
    // AppendCommand receives an id but no text, so it is used just where the command's own text
    // equals the label. The comparison is exact, including case, ampersands, dots and tabs: "Save"
    // and "&Save" differ. On a difference the row's label is passed along, so the bar shows what
    // the table says.
    if (entry && std::wcscmp(entry->mMenuText, row.mLabel) == 0)
        menu.AppendCommand(row.mID, true);
    else
        menu.AppendItem(row.mLabel, row.mID, true);
}

// Appends the rows from the index to the kEnd of the menu they belong to; the index after it.
int32_t AppendRows(CQZ_VMenu& menu, int32_t index, bool readOnly)
{
    // Stops on the kEnd without consuming it and returns that position. The top-level call meets
    // no unmatched kEnd, so it runs to kRowCount, while a recursive call ends with its own
    // submenu.
    while (index < kRowCount && kMenuBar[index].mKind != kEnd) {
        const SQZ_MenuBarRow& row = kMenuBar[index];
        // Tested for submenus as well as items, before anything is created, so a hidden menu
        // leaves no empty entry in its parent.
        if (!Shows(row.mCondition, readOnly)) {
            // A hidden submenu has to be passed over whole. Moving on by one row would append its
            // items to the parent, and its kEnd would then end the parent's loop too early.
            index = row.mKind == kMenu ? SkipSubmenu(index) : index + 1;
            continue;
        }
        if (row.mKind == kMenu) {
            // Appended before it is filled, so that its items get the bar's mnemonics.
            CQZ_VMenu* submenu = new CQZ_VMenu(row.mID);
            // The submenu is allocated with new and not deleted here. It is still filled through
            // this pointer after the call, so it must stay alive once it has been appended.
            menu.AppendSubmenu(row.mLabel, submenu);
            // The recursion starts on the row after the kMenu and returns the index of the
            // matching kEnd; the added 1 steps over it. Download is row 10 and its item row 11, so
            // the call starts at 11, returns 12, and the parent goes on at 13 with the separator
            // before Save.
            index = AppendRows(*submenu, index + 1, readOnly) + 1;
            continue;
        }
        // Of the kinds that get this far, kSeparator, kItem and kProductItem, the last two go to
        // AppendRowItem.
        if (row.mKind == kSeparator)
            menu.AppendSeparator();
        else
            AppendRowItem(menu, row);
        // Reached by separators and items; the branches for hidden rows and submenus set the index
        // themselves and continue.
        ++index;
    }
    // For a submenu this is the position of its kEnd rather than the row behind it, which is why
    // the recursive caller adds 1.
    return index;
}

} // namespace

// Builds the bar in one pass over the table. The read-only state is asked for once and handed
// down, so one bar cannot mix both variants, and a change of that state takes a new build to show.
// Submenus such as Download, Upload and Use start with the rows from the table; the fill methods
// below replace them with real entries.
void CQZ_VEditor_S_Document::BuildMenuBar()
{
    CQZ_VMenu& bar = GetMenuBarToBuild();
    // The bar is the same class as its dropdowns, so kPopup is cleared to set it apart from them.
    bar.SetFlags(CQZ_VMenu::kPopup, false);
    // Has to come before the rows are appended, since submenus and their items take up the bar's
    // mnemonics as they are added.
    bar.SetMnemonics(true);
    // Nothing is removed at this point: if the bar still held menus, the table's menus would be
    // added behind them. The returned index is of no use at the top level and is dropped.
    AppendRows(bar, 0, IsReadOnly());
}

// Carries out refill requests gathered as menu ids in mMenusToRefill. It does not rebuild any
// entries; it takes back the kFilled flag that FillStyleSheetMenu and FillAccountMenu set, which
// marks the contents as out of date.
void CQZ_VEditor_S_Document::ApplyRefillMarks()
{
    // With no requests the bar is not even fetched.
    if (!mMenusToRefill.GetSize())
        return;
    CQZ_VMenu& bar = GetMenuBarToBuild();
    // An id may be absent from this bar, for example that of a menu hidden in a read-only editor,
    // and is then passed over. An id listed twice does no harm, as the second pass clears a flag
    // that is already clear.
    for (int32_t i = 0; i < mMenusToRefill.GetSize(); ++i)
        if (CQZ_VMenu* menu = bar.FindSubmenu(mMenusToRefill.GetAt(i)))
            menu->SetFlags(CQZ_VMenu::kFilled, false);
    // Comes after the loop that reads the list. Requests whose menu was not found are dropped as
    // well, not kept for a later bar.
    ClearMenusToRefill();
}

// Replaces the style sheet entries by their id ranges and leaves other items in the menu alone.
// With no choices, the menu ends up without the placeholder and without style sheet entries.
void CQZ_VEditor_S_Document::FillStyleSheetMenu(CQZ_VMenu& menu)
{
    // Set at the start, and also when there turns out to be nothing to list, so an empty result
    // counts as filled until ApplyRefillMarks clears the flag.
    menu.SetFlags(CQZ_VMenu::kFilled, true);
    // Both ends are the same id, so this removes just the "<style sheet>" placeholder that the
    // table put in. On later fills it is already gone.
    menu.RemoveItemsInRange(QZ_MENU_STYLESHEET_USE_PSEUDO, QZ_MENU_STYLESHEET_USE_PSEUDO);
    // Covers the full range instead of the current number of choices, because the previous fill
    // may have added more entries than there are now.
    menu.RemoveItemsInRange(QZ_MENU_STYLESHEET_USE_BASE, kLastStyleSheetItem);
    // The second test keeps ids from passing kLastStyleSheetItem, so choices beyond it are left
    // out of the menu. Otherwise their ids would lie outside the range removed by the next fill
    // and pile up.
    for (int32_t i = 0; i < mStyleSheetChoices.GetSize() && QZ_MENU_STYLESHEET_USE_BASE + i <= kLastStyleSheetItem;
         ++i) {
        // A title is document text, so an ampersand in it must be displayed as such and not be
        // taken for a mnemonic mark.
        const CQZ_String label = CQZ_VMenuItem::EscapeAmpersands(mStyleSheetChoices.GetAt(i)->GetTitle());
        CQZ_VMenuItem* item =
            menu.AppendItem(label, QZ_MENU_STYLESHEET_USE_BASE + i, true, QZ_MENU_STYLESHEET_USE_BASE, i);
        CQZ_String argument;
        // The argument is the position in mStyleSheetChoices as decimal text: the third choice
        // gets id base + 2 and argument "2". It is fixed at fill time, so reordering the choices
        // makes the entries stale until the next fill.
        argument.Format(L"%d", i);
        item->SetArgument(argument);
    }
}

// Serves both directions; upload selects the ids and the wording, while the order of accounts is
// the same. Unlike the style sheet menu, this one is emptied completely and rebuilt, including its
// fixed last item.
void CQZ_VEditor_S_Document::FillAccountMenu(CQZ_VMenu& menu, bool upload)
{
    menu.SetFlags(CQZ_VMenu::kFilled, true);
    // Numbering is off while the old items are removed and is switched on again before the first
    // append, so the new entries are added to a numbered menu.
    menu.SetFlags(CQZ_VMenu::kNumbered, false);
    menu.RemoveAllItems();
    menu.SetFlags(CQZ_VMenu::kNumbered, true);
    const CQZ_LoginInformation& logins = QZ_GetLoginInformation();
    const int32_t base = upload ? QZ_MENU_UPLOAD_BASE : QZ_MENU_DOWNLOAD_BASE;
    if (logins.GetCount() == 0)
        menu.AppendCommand(upload ? QZ_MENU_UPLOAD_PSEUDO : QZ_MENU_DOWNLOAD_PSEUDO, true);
    // Runs i from 0 to at most 899, giving ids base to base + 899; a 901st account is not listed.
    for (int32_t i = 0; i < logins.GetCount() && i < kDynamicItemLimit; ++i) {
        // Both objects are declared inside the loop, so each account starts with fresh ones. The
        // host and user pointers taken from them below are valid no longer than this pass, which
        // is enough because the texts are formatted within it.
        CQZ_URL url;
        CQZ_Login login;
        logins.GetAt(i, url, &login);
        const wchar_t* host = url.GetHost();
        const wchar_t* user = login.mUserName;
        CQZ_String label;
        // For host "files" and user "guest" this gives "To files [guest]" or "From files [guest]",
        // which keeps two accounts on one host apart.
        label.Format(upload ? L"To %s [%s]" : L"From %s [%s]", host, user);
        // Escaping is applied to the finished label, so an ampersand in either the host or the
        // user name is covered. The status text below is built from the unescaped names.
        CQZ_VMenuItem* item = menu.AppendItem(CQZ_VMenuItem::EscapeAmpersands(label), base + i, true, base, i);
        CQZ_String status;
        status.Format(upload ? L"Upload file to '%s' using the '%s' account."
                             : L"Download file from '%s' using the '%s' account.",
                      host, user);
        // The entry gets a text of its own because it names the particular host and account, which
        // a text shared by the whole id range could not do.
        item->SetOwnStatusText(status);
        CQZ_String argument;
        // This position is the same index that logins.GetAt takes, so it stays right as long as
        // the account list keeps its order.
        argument.Format(L"%d", i);
        item->SetArgument(argument);
    }
    // RemoveAllItems also dropped the FTP accounts item that came from the table, so it is put
    // back here, behind a separator and after whatever the list produced.
    menu.AppendSeparator();
    menu.AppendCommand(QZ_MENU_FTP_OPTIONS, true);
}
