// CQP_Window_S_Frame_S_Document: the two built-in toolbar sets, one table each, written in the form the toolbar store reads.
#include "QP_Window_S_Frame_S_Document.h"

#include <cwchar>

#include "QZ_PropertyList.h"
#include "QZ_StringList.h"
#include "QZ_VToolbarSpecification.h"
#include "QZ_VToolbarSpecificationManager.h"

namespace {

// Controls are written "COMMAND", "COMMAND(argument)" or "COMMAND>popup", separated by ";"; command names leave
// off their "QZ_MENU_", "sep" is the separator, and the table's pseudo-commands are written as they are.
struct DefaultToolbar
{
    const wchar_t* mName;
    // Split at ";" by AddControls, and each piece is read by ControlValue. A list ends with its
    // last control: a blank after a final ";" would be taken as one more control with an empty
    // name.
    const wchar_t* mControls;
    bool mVisible;
    bool mDocked;
    // The dock's side is given even for a toolbar that is not docked, since
    // QP_WriteDefaultToolbars stores every field of a row whatever the others say.
    const wchar_t* mDock;
    int32_t mFloatX;
    int32_t mFloatY;
    // The rows that are not docked carry 100 here; the docked ones carry 0 to 3.
    uint32_t mDockRow;
    uint32_t mDockPosition;
    uint32_t mWidth;
};

// The pieces join into one literal at compile time, so the command must itself be a wide string
// literal, not a variable. L"SET_TEXT_COLOR" gives "SET_TEXT_COLOR(White); SET_TEXT_COLOR(Silver);
// ..." up to "(Yellow)", without a closing ";", so that the result can end a control list.
#define QZ_SIXTEEN_COLORS(command)                                                                                    \
    command "(White); " command "(Silver); " command "(Gray); " command "(Black); " command "(Maroon); " command   \
            "(Red); " command "(Purple); " command "(Navy); " command "(Blue); " command "(Aqua); " command          \
            "(Olive); " command "(Teal); " command "(Green); " command "(Lime); " command "(Fuchsia); " command      \
            "(Yellow)"

// Used by the "New" toolbar of both sets, so a change here reaches editable and read-only editors
// alike.
constexpr wchar_t kNewControls[] = L"FILE_NEW; FILE_NEW_DOCUMENT; FILE_NEW_FRAMES; FILE_NEW_STYLE_SHEET; FILE_NEW_FROM_TEMPLATE";
constexpr wchar_t kOpenControls[] = L"FILE_OPEN; DOWNLOAD_FROM_HOST; FTP_OPTIONS";

// A name after ">" is the mName of another row of this table: "TABLE_INSERT>TableSizes" needs the
// "TableSizes" row. Renaming such a row means changing each control that names it, and the list of
// names below if the row is in it.
const DefaultToolbar kEditableToolbars[] = {
    {L"Font Color", L"colorlabel(HIDE_WHILE_FLOATING); SET_TEXT_COLOR(); " QZ_SIXTEEN_COLORS(L"SET_TEXT_COLOR"),
     false, false, L"left", 400, 200, 100, 0, 169},
    {L"Highlight",
     L"highlightlabel(HIDE_WHILE_FLOATING); SET_BACKGROUND_COLOR(Transparent); " QZ_SIXTEEN_COLORS(L"SET_BACKGROUND_COLOR"),
     false, false, L"left", 400, 200, 100, 0, 169},
    {L"Border Color",
     L"bordercolorlabel(HIDE_WHILE_FLOATING); SET_BORDER_COLOR(Transparent); " QZ_SIXTEEN_COLORS(L"SET_BORDER_COLOR"),
     false, false, L"left", 400, 200, 100, 0, 169},
    {L"Tables",
     L"TABLE_INSERT>TableSizes; SHOW_NON_BORDERED_CELLS; sep; TABLE_INSERT_ROW; TABLE_INSERT_COLUMNS; "
     L"TABLE_DELETE_ROWS; TABLE_DELETE_COLUMNS; sep; TABLE_SET_SPAN; sep; FORMAT_CONTENT_ALIGN_TOP; "
     L"FORMAT_CONTENT_ALIGN_CENTER; FORMAT_CONTENT_ALIGN_BOTTOM; sep; TABLE_SAME_ROW_HEIGHT; TABLE_SAME_COLUMN_WIDTH",
     false, true, L"top", 200, 200, 3, 0, 250},
    {L"TableSizes",
     L"TABLE_INSERT_SIZE(1x1); TABLE_INSERT_SIZE(2x1); TABLE_INSERT_SIZE(3x1); TABLE_INSERT_SIZE(4x1); "
     L"TABLE_INSERT_SIZE(5x1); TABLE_INSERT_SIZE(1x2); TABLE_INSERT_SIZE(2x2); TABLE_INSERT_SIZE(3x2); "
     L"TABLE_INSERT_SIZE(4x2); TABLE_INSERT_SIZE(5x2); TABLE_INSERT_SIZE(1x3); TABLE_INSERT_SIZE(2x3); "
     L"TABLE_INSERT_SIZE(3x3); TABLE_INSERT_SIZE(4x3); TABLE_INSERT_SIZE(5x3); TABLE_INSERT_SIZE(1x4); "
     L"TABLE_INSERT_SIZE(2x4); TABLE_INSERT_SIZE(3x4); TABLE_INSERT_SIZE(4x4); TABLE_INSERT_SIZE(5x4); "
     L"TABLE_INSERT_SIZE(1x5); TABLE_INSERT_SIZE(2x5); TABLE_INSERT_SIZE(3x5); TABLE_INSERT_SIZE(4x5); "
     L"TABLE_INSERT_SIZE(5x5)",
     false, true, L"top", 200, 200, 3, 0, 150},
    {L"Borders",
     L"BORDER_STYLE; BORDER_WIDTH; SHOW_BORDER_COLOR>Border Color; sep; BORDER_PADDING; sep; label(Apply:); "
     L"TOGGLE_OUTERBORDERS; TOGGLE_TOPBORDER; TOGGLE_BOTTOMBORDER; TOGGLE_LEFTBORDER; TOGGLE_RIGHTBORDER; "
     L"TOGGLE_ALLBORDERS; TOGGLE_ALLBORDERSNOCOLLAPSE; TOGGLE_INNERBORDERS; TOGGLE_INNERHORISONTALBORDER; "
     L"TOGGLE_INNERVERTICALBORDER; CLEAR_ALLBORDERS",
     false, true, L"top", 200, 200, 2, 0, 285},
    {L"Formatting",
     L"FORMAT_MODIFY_STYLE; FONT_FAMILY_SET; FONT_SIZE_SET; sep; FONT_BOLD; FONT_ITALIC; FONT_UNDERLINE; sep; "
     L"FORMAT_ALIGN_LEFT; FORMAT_ALIGN_CENTER; FORMAT_ALIGN_RIGHT; FORMAT_ALIGN_JUSTIFY; sep; "
     L"BLOCK_GROUP_ORDERED_LIST; BLOCK_GROUP_UNORDERED_LIST; sep; SHOW_BACKGROUND_COLOR>Highlight; "
     L"SHOW_TEXT_COLOR>Font Color",
     true, true, L"top", 400, 200, 1, 0, 411},
    {L"Positioning",
     L"FORMAT_POSITION_STATIC; FORMAT_POSITION_RELATIVE; FORMAT_POSITION_ABSOLUTE; FORMAT_POSITION_FLOAT>Float; sep; "
     L"POSITION_SET_ZINDEX; POSITION_SINK_TO_BOTTOM; POSITION_FLOAT_TO_TOP; sep; SHAPE_SET_LEFT; SHAPE_SET_TOP; sep; "
     L"SHAPE_SET_WIDTH; SHAPE_SET_HEIGHT; sep; VIEW_ENABLE_ELEMENT_POSITIONING",
     true, true, L"bottom", 400, 200, 0, 0, 306},
    {L"Float", L"FORMAT_FLOAT_LEFT; FORMAT_FLOAT_CENTER; FORMAT_FLOAT_RIGHT", false, true, L"top", 200, 200, 3, 0, 250},
    {L"Insert",
     L"INSERT_IMAGE_INLINE; INSERT_ROOT_BLOCK_LAYER; FORM_INSERT_FORM>Form; sep; FORMAT_PAGE_BREAK_INSERT; "
     L"INSERT_RULER>Delimiters; INSERT_CHARACTER>Characters",
     false, false, L"top", 400, 200, 100, 0, 250},
    {L"Delimiters", L"INSERT_LINE_BREAK; INSERT_HARD_SPACE; INSERT_SOFT_HYPHEN", false, true, L"top", 200, 200, 3, 0,
     250},
    {L"Characters",
     L"INSERT_CHARACTER_ARGUMENT(#150); INSERT_CHARACTER_ARGUMENT(#151); INSERT_CHARACTER_ARGUMENT(#153); "
     L"INSERT_CHARACTER_ARGUMENT(#169); INSERT_CHARACTER_ARGUMENT(#174); INSERT_SYMBOL",
     false, true, L"top", 200, 200, 3, 0, 250},
    {L"Form", L"FORM_INSERT_TEXT; FORM_INSERT_CHECKBOX; FORM_INSERT_RADIO; FORM_INSERT_SUBMIT; FORM_INSERT_SELECT",
     false, true, L"top", 200, 200, 3, 0, 250},
    {L"Standard",
     L"FILE_NEW>New; FILE_OPEN>Open; FILE_SAVE>Save; sep; FILE_PRINT; FIND_FIND; SPELL_TOGGLE_SPELL_CHECK; sep; "
     L"EDIT_CUT; EDIT_COPY; EDIT_PASTE; sep; EDIT_UNDO; EDIT_REDO; sep; HYPERLINK_INSERT; sep; "
     L"STYLES_RUN_RULES_PANEL; WINDOW_BUTTON_BODY; WINDOW_BUTTON_SOURCE; WINDOW_BUTTON_STYLESHEET; "
     L"WINDOW_BUTTON_NSFRAMESET; sep; SHOW_SPACE; SCALE_SET; sep; HELP_TOPICS",
     true, true, L"top", 400, 200, 0, 0, 439},
    {L"New", kNewControls, false, true, L"top", 200, 200, 3, 0, 20},
    {L"Save", L"FILE_SAVE; UPLOAD_TO_HOST; FTP_OPTIONS", false, true, L"top", 200, 200, 3, 0, 20},
    {L"Open", kOpenControls, false, true, L"top", 200, 200, 3, 0, 20},
    {L"Browse", L"GO_BACK; GO_FORWARD; STOP; RELOAD; GO_HOME; sep; FILE_OPEN_URL; sep; STYLESHEET_USE_SET", false, false,
     L"top", 400, 200, 100, 0, 309},
    {L"Document Title", L"FILE_SET_TITLE", false, false, L"top", 400, 200, 100, 0, 250},
};
// These names must match mName letter for letter. The rows left out, such as "TableSizes", "Float"
// or "New", are those that serve only as popups of other rows; "Font Color" and "Highlight" are
// popups too, yet are listed. The order is this list's own, not the table's.
constexpr wchar_t kEditableNames[] =
    L"Standard;Formatting;Borders;Font Color;Highlight;Tables;Insert;Positioning;Document Title;Browse";

// Only one of the two tables is written for an editor, so "New" and "Open" need rows here as well
// for the popups of this "Standard". "Browse" is the one row visible from the start.
const DefaultToolbar kReadOnlyToolbars[] = {
    {L"Standard", L"FILE_NEW>New; FILE_OPEN>Open; sep; FILE_PRINT; FIND_FIND; sep; SCALE_SET", false, false, L"top",
     400, 200, 100, 0, 658},
    {L"New", kNewControls, false, true, L"top", 200, 200, 3, 0, 20},
    {L"Open", kOpenControls, false, true, L"top", 200, 200, 3, 0, 20},
    {L"Browse", L"GO_BACK; GO_FORWARD; STOP; RELOAD; GO_HOME; sep; FILE_OPEN_URL", true, true, L"top", 400, 200, 0, 0,
     658},
};
// "New" and "Open" are left out, being popups of "Standard".
constexpr wchar_t kReadOnlyNames[] = L"Standard;Browse";

#undef QZ_SIXTEEN_COLORS

// Expects the bare name, already cut off before "(" or ">", and compares it whole: "colorlabel"
// matches, "colorlabel(HIDE_WHILE_FLOATING)" would not. A new pseudo-command has to be added to
// this list, or ControlValue puts "QZ_MENU_" in front of it.
bool IsPseudoCommand(const CQZ_String& name)
{
    for (const wchar_t* pseudo : {L"separator", L"label", L"colorlabel", L"highlightlabel", L"shadinglabel",
                                  L"bordercolorlabel"})
        if (name == pseudo)
            return true;
    return false;
}

// One control of the table's form as the stored value a toolbar's description reads.
CQZ_PropertyValue ControlValue(const wchar_t* text, size_t length)
{
    CQZ_String command, argument, popup;
    const wchar_t* end = text + length;
    const wchar_t* name = text;
    // The first "(" or ">" ends the name and decides the form, so a control carries an argument or
    // a popup, not both.
    while (text < end && *text != L'(' && *text != L'>')
        ++text;
    command = CQZ_String(name, static_cast<int32_t>(text - name));
    if (text < end && *text == L'(') {
        // The search stops at this control's end, because the text runs on into the next control
        // and a ")" there must not be found. "TABLE_INSERT_SIZE(2x1)" gives "2x1"; with no ")" the
        // argument would run to the control's end.
        const wchar_t* close = std::wmemchr(text, L')', static_cast<size_t>(end - text));
        argument = CQZ_String(text + 1, static_cast<int32_t>((close ? close : end) - text - 1));
    } else if (text < end) {
        // Everything after ">" is the popup's name, inner blanks included:
        // "SHOW_BORDER_COLOR>Border Color" gives "Border Color".
        popup = CQZ_String(text + 1, static_cast<int32_t>(end - text - 1));
    }
    // "sep" is replaced before the prefix is considered, so it is stored as "separator" and not as
    // a menu command.
    if (command == L"sep")
        command = L"separator";
    else if (!IsPseudoCommand(command)) {
        // "FILE_NEW" becomes "QZ_MENU_FILE_NEW".
        CQZ_String prefixed(L"QZ_MENU_");
        prefixed += command;
        command = prefixed;
    }
    // A control with nothing but a command is stored as a plain string, the others as a
    // dictionary. "SET_TEXT_COLOR()" has an empty argument and so ends here as
    // "QZ_MENU_SET_TEXT_COLOR".
    if (argument.IsEmpty() && popup.IsEmpty())
        return CQZ_PropertyValue(command);
    CQZ_PropertyDictionary record;
    record.SetString(L"command", command);
    // A key is written only when it has a value; the check above ensures that at least one of the
    // two is present.
    if (!argument.IsEmpty())
        record.SetString(L"argument", argument);
    if (!popup.IsEmpty())
        record.SetString(L"popup", popup);
    CQZ_PropertyValue value;
    value.SetDictionary(record);
    return value;
}

// Adds the controls in the order of the text, which is not copied: each is handed on as a pointer
// and a length. In "FILE_OPEN; DOWNLOAD_FROM_HOST; FTP_OPTIONS" the first has length 9 and the
// pointer moves on by 10, past the ";"; the last has no ";", takes the remaining 11 characters and
// ends the loop.
void AddControls(CQZ_VToolbarSpecification& specification, const wchar_t* controls)
{
    while (*controls) {
        // Only blanks in front of a control are dropped; one before a ";" would become part of the
        // name or popup.
        while (*controls == L' ')
            ++controls;
        const wchar_t* end = std::wcschr(controls, L';');
        const size_t length = end ? static_cast<size_t>(end - controls) : std::wcslen(controls);
        specification.AddControl(CQZ_VToolbarButtonSpecification(ControlValue(controls, length)));
        // The extra 1 steps over the ";". After the last control there is none, and adding it
        // would carry the pointer past the terminating null.
        controls += length + (end ? 1 : 0);
    }
}

} // namespace

// Stores the list of names, then one full description for each row of the chosen table, popup rows
// included. InstallDefaultToolbars calls this before it reads the stored section, so that the
// user's own descriptions go over these.
void QP_WriteDefaultToolbars(CQZ_VToolbarSpecificationManager& store, bool readOnly)
{
    CQZ_StringList names;
    names.Split(readOnly ? kReadOnlyNames : kEditableNames, L";", true);
    store.SetToolbarNames(names);
    const DefaultToolbar* rows = readOnly ? kReadOnlyToolbars : kEditableToolbars;
    // The counts are taken from the arrays themselves; sizeof on the pointer "rows" would give the
    // size of a pointer.
    const size_t count = readOnly ? sizeof kReadOnlyToolbars / sizeof *kReadOnlyToolbars
                                  : sizeof kEditableToolbars / sizeof *kEditableToolbars;
    for (const DefaultToolbar* row = rows; row < rows + count; ++row) {
        // A new specification for each row, so that no controls carry over from the row before.
        CQZ_VToolbarSpecification specification(row->mName);
        AddControls(specification, row->mControls);
        specification.SetVisible(row->mVisible);
        specification.SetDocked(row->mDocked);
        specification.SetDock(row->mDock);
        specification.SetFloatPosition(row->mFloatX, row->mFloatY);
        specification.SetDockRow(row->mDockRow);
        specification.SetDockPosition(row->mDockPosition);
        specification.SetWidth(row->mWidth);
        store.Write(specification);
    }
}
