// CQZ_VView_S_Editor: the editing commands by id, one table of rows (id, family, argument, updater, doer), and the enable rules they share.
//
// A row whose doer has not come passes its id on in both passes, so the route's next stops (the Body pane, the
// editor, the application) may answer it and an item nobody answers greys out. Updaters read the editor's flags
// and the view's cached selection context only; they never search the document.
#include "QZ_VView_S_Editor.h"

#include "QZ_MenuCommandIDs.h"
#include "QZ_VCommandRecord.h"
#include "QZ_VEditor_S_Document.h"
#include "QZ_VSelectionProperties.h"

namespace {

using V = CQZ_VView_S_Editor;
using R = CQZ_VCommandRecord;
using A = CQZ_VView_S_Editor::SCommandArgument;

// ---- Arguments ----

constexpr A NoArgument()
{
    // Value-initialises the argument, so its kind is whatever SCommandArgument defaults to. It
    // suits rows whose doer works from the view alone, such as DeleteForward.
    return A{};
}
// Marks a command whose value arrives at run time in the record's mLabel, so the table stores no
// text. QZ_MENU_INSERT_CHARACTER_ARGUMENT works this way: InsertEntity reads the label and ignores
// the argument.
constexpr A Label()
{
    // The initialisers are positional: kind, first text, second text, number. Reordering the
    // fields of SCommandArgument would break each helper that fills them this way.
    return A{A::kLabel, nullptr, nullptr, 0};
}
// Carries one fixed string. The kind does not say how to read it: rows use it for whole markup
// such as <hr>, for tag names such as H1 and for words such as left-page, so a doer must know
// which of these its own rows hold.
constexpr A Text(const wchar_t* text)
{
    // The rows pass string literals, which live as long as the program, so a pointer kept in the
    // table stays valid. Text built at run time would need the same lifetime.
    return A{A::kText, text, nullptr, 0};
}
// Carries an opening and a closing piece to go around existing content. Both halves must balance,
// including nested tags: the definition list opens with <dl><dt>term</dt><dd> and so has to close
// with </dd></dl>.
constexpr A Markup(const wchar_t* start, const wchar_t* end)
{
    return A{A::kMarkup, start, end, 0};
}
// Carries an integer whose meaning belongs to the row's doer: a character code for
// InsertFixedCharacter, 0 or 1 to tell a plain insert from its _INLINE twin, or a size such as 12
// for QZ_MENU_FONT_SIZE_12.
constexpr A Number(int32_t number)
{
    return A{A::kNumber, nullptr, nullptr, number};
}
// For commands that are told apart by their id, such as the QZ_MENU_FORMAT_PAGE_BREAK_ rows from
// BEFORE to AVOID_AFTER. The id is not stored here: the number stays 0, and the kind alone says
// that the id is the argument.
constexpr A OwnID()
{
    return A{A::kCommandID, nullptr, nullptr, 0};
}
// States that no element is handed over, which the edit commands for elements, blocks, tables,
// rows and cells use. The separate kind lets a doer tell this from a command that takes no
// argument.
constexpr A NoElement()
{
    return A{A::kNoElement, nullptr, nullptr, 0};
}
// Used by QZ_MENU_FORM_INSERT_IMAGE, whose neighbours in the form group carry fixed <input>
// markup. The table holds no value for it, just the kind.
constexpr A FromSettings()
{
    return A{A::kSettings, nullptr, nullptr, 0};
}

// ---- Updaters: the shared rules, and those of the doers that have come ----

bool EditableWithSelection(V& view, R&)
{
    // The updaters are thin adapters: each has the same (view, record) signature so that a table
    // row can name it, and most pass the question to a member function. A rule changed in the
    // member therefore changes for every row that uses its adapter.
    return view.IsEditableWithSelection();
}
// For commands that make no sense in preformatted text, such as the colour, border and font panels
// and the variable inserts.
bool EditOutsidePre(V& view, R&)
{
    return view.CanEditOutsidePre();
}
// Stricter than EditOutsidePre: it also refuses while a single element is selected, since these
// commands act on text.
bool FormatText(V& view, R&)
{
    return view.CanFormatText();
}
// For rows that need at least one element around the selection, such as QZ_MENU_INSERT_INDEX and
// QZ_MENU_INSERT_TOC.
bool EditCurrentElement(V& view, R&)
{
    return view.CanEditCurrentElement();
}
// The strictest of the text rules about place, as it refuses both pre and address. The line break,
// hard space and soft hyphen rows share it.
bool Insert(V& view, R&)
{
    return view.CanInsert();
}
// Shared by the image, object and applet inserts, both plain and inline. It adds a condition on
// the kind of document to the rule on the selection.
bool InsertReplacedElement(V& view, R&)
{
    return view.CanInsertReplacedElement();
}
// Unlike the adapters above, this one hands the record on, so that the member's answer can depend
// on it.
bool InsertCharacterArgument(V& view, R& record)
{
    return view.UpdateInsertCharacterArgument(record);
}
// Depends on the editor alone: neither the selection nor the editing permission is asked here,
// because the command opens a frame's document and does not change the content of this one.
bool CanOpenFrameDocument(V& view, R&)
{
    CQZ_VEditor_S_Document* editor = view.GetEditor();
    // A view without an editor gives false, and the short circuit keeps the call off a null
    // pointer.
    return editor && editor->CanOpenFrameDocument();
}
// A frame's editor hands its frame commands to the document editor whose frame set holds it.
bool CanForwardFrameCommand(V& view, R&)
{
    // The answer is built in steps, each guarding the next: there must be an editor, it must be
    // embedded, it must have a parent, and that parent must be a document editor.
    CQZ_VEditor_S_Document* editor = view.GetEditor();
    // The parent is asked for just when the editor is embedded; in both other cases the pointer is
    // null and the return below gives false.
    const CQZ_VEditor* parent = editor && editor->IsEmbedded() ? editor->GetParentEditor() : nullptr;
    // Being embedded is not enough: a parent of another kind could not carry out a frame command,
    // so the item is disabled for it.
    return parent && parent->GetKind() == CQZ_VEditor::kDocumentEditor;
}

// ---- Doers that have come ----

void DeleteForward(V& view, R&, const A&)
{
    // The doers share one signature too, with the row's argument added. Those that need neither
    // record nor argument leave the parameters unnamed.
    view.DeleteForward();
}
// Serves several rows with one function, the code coming from the row. For
// QZ_MENU_INSERT_HARD_SPACE the argument is Number(160), so the view is asked to insert character
// 160.
void InsertFixedCharacter(V& view, R&, const A& argument)
{
    view.InsertCharacter(argument.mNumber);
}
// Relies on HasDoer, which lets this run just when the label is not empty. The argument is ignored
// because the entity name differs from call to call.
void InsertEntity(V& view, R& record, const A&)
{
    view.InsertEntity(record.mLabel.GetText());
}
// The border controls apply their values themselves; the command only has to be answered.
void NoAction(V&, R&, const A&) {}
void OpenFrameDocument(V& view, R&, const A&)
{
    // The editor is looked up and tested again, since the update pass that enabled the item is a
    // separate call and DoCommand does not repeat its test.
    if (CQZ_VEditor_S_Document* editor = view.GetEditor())
        editor->OpenFrameDocument();
}
// The code is a template argument because a doer is called with nothing but the view, the record
// and the row's argument. Each instantiation is a function of its own, so the two frame rows can
// name theirs directly and keep NoArgument().
template <int32_t kCode>
void ForwardFrameCommand(V& view, R&, const A&)
{
    // Without an editor the command quietly does nothing, yet DoCommand still reports it as
    // answered.
    if (CQZ_VEditor_S_Document* editor = view.GetEditor())
        editor->ForwardFrameCommand(kCode);
}

// These codes are passed to the editor's ForwardFrameCommand, so the values must stay in step with
// what it expects; renumbering them here alone would send the wrong operation.
constexpr int32_t kEditFrameProperties = 1;
constexpr int32_t kSplitFrame = 2;

using F = CQZ_VView_S_Editor::CommandFamily;
// Short names that keep the rows below readable. The family groups rows for whoever walks the
// table through GetCommandRowAt; DoCommand and UpdateCommand find a row by id and do not look at
// its family.
constexpr F kCharacters = CQZ_VView_S_Editor::kCharacterCommands;
constexpr F kPaste = CQZ_VView_S_Editor::kPasteCommands;
constexpr F kElements = CQZ_VView_S_Editor::kElementCommands;
constexpr F kProperties = CQZ_VView_S_Editor::kPropertyCommands;
constexpr F kEmbedded = CQZ_VView_S_Editor::kEmbeddedFrameCommands;
constexpr F kBlocks = CQZ_VView_S_Editor::kBlockCommands;
constexpr F kStyles = CQZ_VView_S_Editor::kStyleCommands;
constexpr F kTables = CQZ_VView_S_Editor::kTableCommands;
constexpr F kFormatting = CQZ_VView_S_Editor::kFormattingCommands;
constexpr F kVariables = CQZ_VView_S_Editor::kVariableCommands;

// To bring a row to life, give it a doer and, if it should be enabled by a rule here, an updater
// as well. An updater alone has no effect, as with QZ_MENU_INSERT_RULER: HasDoer fails and both
// passes go to the base class. QZ_MENU_INSERT_HARD_SPACE shows a full row: Insert asks CanInsert
// during the update, and InsertFixedCharacter inserts 160 when the command is done.
const V::SCommandRow kCommands[] = {
    // Characters and deletion.
    {QZ_MENU_EDIT_DELETE, kCharacters, NoArgument(), EditableWithSelection, DeleteForward},
    {QZ_MENU_INSERT_LINE_BREAK, kCharacters, Number(13), Insert, InsertFixedCharacter},
    {QZ_MENU_INSERT_HARD_SPACE, kCharacters, Number(160), Insert, InsertFixedCharacter},
    {QZ_MENU_INSERT_CHARACTER_ARGUMENT, kCharacters, Label(), InsertCharacterArgument, InsertEntity},
    {QZ_MENU_INSERT_SOFT_HYPHEN, kCharacters, Number(173), Insert, InsertFixedCharacter},
    // Paste.
    {QZ_MENU_EDIT_PASTE, kPaste, NoArgument(), nullptr, nullptr},
    {QZ_MENU_EDIT_PASTE_LINK, kPaste, NoArgument(), nullptr, nullptr},
    {QZ_MENU_EDIT_PASTE_LINK_AND_CREATE_TARGET, kPaste, NoArgument(), nullptr, nullptr},
    {QZ_MENU_HTML_PASTE_AS_HTML, kPaste, NoArgument(), nullptr, nullptr},
    // Links, forms, images, objects and element designers.
    {QZ_MENU_INSERT_IMAGE, kElements, Number(0), InsertReplacedElement, nullptr},
    {QZ_MENU_INSERT_IMAGE_INLINE, kElements, Number(1), InsertReplacedElement, nullptr},
    {QZ_MENU_EDIT_ELEMENT, kElements, NoElement(), nullptr, nullptr},
    {QZ_MENU_HYPERLINK_INSERT, kElements, NoArgument(), nullptr, nullptr},
    {QZ_MENU_HYPERLINK_REMOVE, kElements, NoArgument(), nullptr, nullptr},
    {QZ_MENU_HYPERLINK_GOTO, kElements, NoArgument(), nullptr, nullptr},
    {QZ_MENU_HYPERLINK_EDIT, kElements, NoArgument(), nullptr, nullptr},
    {QZ_MENU_HYPERLINKTARGET_INSERT, kElements, NoArgument(), nullptr, nullptr},
    {QZ_MENU_HYPERLINKINDEX_INSERT, kElements, NoArgument(), nullptr, nullptr},
    {QZ_MENU_FORM_INSERT_FORM, kElements, NoArgument(), nullptr, nullptr},
    {QZ_MENU_FORM_INSERT_TEXT, kElements, Text(L"<input type=text>"), nullptr, nullptr},
    {QZ_MENU_FORM_INSERT_PASSWORD, kElements, Text(L"<input type=password>"), nullptr, nullptr},
    {QZ_MENU_FORM_INSERT_CHECKBOX, kElements, Text(L"<input type=checkbox>"), nullptr, nullptr},
    {QZ_MENU_FORM_INSERT_RADIO, kElements, Text(L"<input type=radio>"), nullptr, nullptr},
    {QZ_MENU_FORM_INSERT_IMAGE, kElements, FromSettings(), nullptr, nullptr},
    {QZ_MENU_FORM_INSERT_HIDDEN, kElements, Text(L"<input type=hidden>"), nullptr, nullptr},
    {QZ_MENU_FORM_INSERT_SUBMIT, kElements, Text(L"<input type=submit>"), nullptr, nullptr},
    {QZ_MENU_FORM_INSERT_RESET, kElements, Text(L"<input type=reset>"), nullptr, nullptr},
    {QZ_MENU_FORM_INSERT_SELECT, kElements, Text(L"<select><option>a<option>b</select>"), nullptr, nullptr},
    {QZ_MENU_FORM_INSERT_TEXTAREA, kElements, Text(L"<textarea cols=10 rows=5></textarea>"), nullptr, nullptr},
    {QZ_MENU_FORM_INSERT_FILE, kElements, Text(L"<input type=file>"), nullptr, nullptr},
    {QZ_MENU_FORM_EDIT_FORM, kElements, NoArgument(), nullptr, nullptr},
    {QZ_MENU_OBJECT_INSERT, kElements, Number(0), InsertReplacedElement, nullptr},
    {QZ_MENU_OBJECT_INSERT_INLINE, kElements, Number(1), InsertReplacedElement, nullptr},
    {QZ_MENU_URL_MAKE_LINK, kElements, NoArgument(), nullptr, nullptr},
    // Tag properties, attributes, block grouping, panels, colours, floats, page flow, headers and footers,
    // block and paragraph classes, borders, content alignment, shapes and applets.
    {QZ_MENU_FILE_HTML_TAG_PROPERTIES, kProperties, NoArgument(), nullptr, nullptr},
    {QZ_MENU_FILE_BODY_TAG_PROPERTIES, kProperties, NoArgument(), nullptr, nullptr},
    {QZ_MENU_EDIT_PROPERTIES, kProperties, NoArgument(), EditableWithSelection, nullptr},
    {QZ_MENU_FIND_REPLACE, kProperties, NoArgument(), nullptr, nullptr},
    {QZ_MENU_HTML_REMOVE_ATTRIBUTES, kProperties, NoArgument(), nullptr, nullptr},
    {QZ_MENU_HTML_COPY_ATTRIBUTES, kProperties, NoArgument(), nullptr, nullptr},
    {QZ_MENU_HTML_PASTE_ATTRIBUTES, kProperties, NoArgument(), nullptr, nullptr},
    {QZ_MENU_HTML_EDIT_ATTRIBUTE, kProperties, NoArgument(), nullptr, nullptr},
    {QZ_MENU_BLOCK_GROUP_BLOCKQUOTE, kProperties, Markup(L"<blockquote>", L"</blockquote>"), nullptr, nullptr},
    {QZ_MENU_BLOCK_GROUP_DIVISION, kProperties,
     Markup(L"<div style=\"position: relative; left: 0px; top: 0px;\">", L"</div>"), nullptr, nullptr},
    {QZ_MENU_BLOCK_GROUP_ORDERED_LIST, kProperties, Markup(L"<ol>", L"</ol>"), nullptr, nullptr},
    {QZ_MENU_BLOCK_GROUP_UNORDERED_LIST, kProperties, Markup(L"<ul>", L"</ul>"), nullptr, nullptr},
    {QZ_MENU_BLOCK_GROUP_DEFINITION_LIST, kProperties, Markup(L"<dl><dt>term</dt><dd>", L"</dd></dl>"), nullptr,
     nullptr},
    {QZ_MENU_BLOCK_GROUP_DIR, kProperties, Markup(L"<dir>", L"</dir>"), nullptr, nullptr},
    {QZ_MENU_BLOCK_GROUP_MENU, kProperties, Markup(L"<menu>", L"</menu>"), nullptr, nullptr},
    {QZ_MENU_BLOCK_GROUP_PRE, kProperties, Markup(L"<pre>", L"</pre>"), nullptr, nullptr},
    {QZ_MENU_BLOCK_GROUP_CENTER, kProperties, Markup(L"<center>", L"</center>"), nullptr, nullptr},
    {QZ_MENU_BLOCK_GROUP_ADDRESS, kProperties, Markup(L"<address>", L"</address>"), nullptr, nullptr},
    {QZ_MENU_BLOCK_UNGROUP, kProperties, NoArgument(), nullptr, nullptr},
    {QZ_MENU_BLOCK_JOIN, kProperties, NoArgument(), nullptr, nullptr},
    {QZ_MENU_BLOCK_SPLIT, kProperties, NoArgument(), nullptr, nullptr},
    {QZ_MENU_FORMAT_RUN_PARAGRAPH_PANEL, kProperties, NoArgument(), nullptr, nullptr},
    {QZ_MENU_FONT_RUN_COLOR_PANEL, kProperties, NoArgument(), EditOutsidePre, nullptr},
    {QZ_MENU_FORMAT_RUN_PARAGRAPH_SELECTION_PANEL, kProperties, NoArgument(), nullptr, nullptr},
    {QZ_MENU_FORMAT_RUN_BORDERS_SELECTION_PANEL, kProperties, NoArgument(), EditOutsidePre, nullptr},
    {QZ_MENU_FORMAT_RUN_COLUMNS_SELECTION_PANEL, kProperties, NoArgument(), nullptr, nullptr},
    {QZ_MENU_SHOW_BACKGROUND_COLOR, kProperties, Label(), nullptr, nullptr},
    {QZ_MENU_SET_BACKGROUND_COLOR, kProperties, Label(), EditOutsidePre, nullptr},
    {QZ_MENU_SHOW_TEXT_COLOR, kProperties, Label(), nullptr, nullptr},
    {QZ_MENU_SET_TEXT_COLOR, kProperties, Label(), FormatText, nullptr},
    {QZ_MENU_EDIT_BLOCK, kProperties, NoElement(), nullptr, nullptr},
    {QZ_MENU_IMAGE_RESET_SIZE, kProperties, NoArgument(), nullptr, nullptr},
    {QZ_MENU_APPLET_INSERT, kProperties, Number(0), InsertReplacedElement, nullptr},
    {QZ_MENU_APPLET_INSERT_INLINE, kProperties, Number(1), InsertReplacedElement, nullptr},
    {QZ_MENU_FORMAT_FLOAT_LEFT, kProperties, NoArgument(), nullptr, nullptr},
    {QZ_MENU_FORMAT_FLOAT_RIGHT, kProperties, NoArgument(), nullptr, nullptr},
    {QZ_MENU_FORMAT_FLOAT_CENTER, kProperties, NoArgument(), nullptr, nullptr},
    {QZ_MENU_FORMAT_FLOAT_NONE, kProperties, NoArgument(), nullptr, nullptr},
    {QZ_MENU_FORMAT_BEGIN_PAGE, kProperties, Text(L"page"), nullptr, nullptr},
    {QZ_MENU_FORMAT_BEGIN_LEFT_PAGE, kProperties, Text(L"left-page"), nullptr, nullptr},
    {QZ_MENU_FORMAT_BEGIN_RIGHT_PAGE, kProperties, Text(L"right-page"), nullptr, nullptr},
    {QZ_MENU_FORMAT_BEGIN_FRAME, kProperties, Text(L"frame"), nullptr, nullptr},
    {QZ_MENU_FORMAT_BEGIN_ANYWHERE, kProperties, Text(L"anywhere"), nullptr, nullptr},
    {QZ_MENU_FORMAT_KEEP_WITH_NOBODY, kProperties, Text(L"with-nobody"), nullptr, nullptr},
    {QZ_MENU_FORMAT_KEEP_WITH_NEXT, kProperties, Text(L"with-next"), nullptr, nullptr},
    {QZ_MENU_FORMAT_KEEP_WITH_PREVIOUS, kProperties, Text(L"with-previous"), nullptr, nullptr},
    {QZ_MENU_HEADER_SET, kProperties, Label(), nullptr, nullptr},
    {QZ_MENU_HEADER_SET_LEFT, kProperties, Label(), nullptr, nullptr},
    {QZ_MENU_HEADER_SET_RIGHT, kProperties, Label(), nullptr, nullptr},
    {QZ_MENU_HEADER_EDIT, kProperties, Label(), nullptr, nullptr},
    {QZ_MENU_HEADER_DEFINE, kProperties, NoArgument(), nullptr, nullptr},
    {QZ_MENU_HEADER_SET_START, kProperties, Label(), nullptr, nullptr},
    {QZ_MENU_FOOTER_SET, kProperties, Label(), nullptr, nullptr},
    {QZ_MENU_FOOTER_SET_LEFT, kProperties, Label(), nullptr, nullptr},
    {QZ_MENU_FOOTER_SET_RIGHT, kProperties, Label(), nullptr, nullptr},
    {QZ_MENU_FOOTER_EDIT, kProperties, Label(), nullptr, nullptr},
    {QZ_MENU_FOOTER_DEFINE, kProperties, NoArgument(), nullptr, nullptr},
    {QZ_MENU_FOOTER_SET_START, kProperties, Label(), nullptr, nullptr},
    {QZ_MENU_FORMAT_SET_PARAGRAPH_CLASS, kProperties, Label(), nullptr, nullptr},
    {QZ_MENU_FORMAT_SET_BLOCK_CLASS, kProperties, Label(), nullptr, nullptr},
    {QZ_MENU_PAGE_SET_START, kProperties, Label(), nullptr, nullptr},
    {QZ_MENU_TOGGLE_LEFTBORDER, kProperties, Label(), nullptr, nullptr},
    {QZ_MENU_TOGGLE_RIGHTBORDER, kProperties, Label(), nullptr, nullptr},
    {QZ_MENU_TOGGLE_TOPBORDER, kProperties, Label(), nullptr, nullptr},
    {QZ_MENU_TOGGLE_BOTTOMBORDER, kProperties, Label(), nullptr, nullptr},
    {QZ_MENU_TOGGLE_INNERBORDERS, kProperties, Label(), nullptr, nullptr},
    {QZ_MENU_TOGGLE_INNERHORISONTALBORDER, kProperties, Label(), nullptr, nullptr},
    {QZ_MENU_TOGGLE_INNERVERTICALBORDER, kProperties, Label(), nullptr, nullptr},
    {QZ_MENU_TOGGLE_OUTERBORDERS, kProperties, Label(), nullptr, nullptr},
    {QZ_MENU_TOGGLE_ALLBORDERS, kProperties, Label(), nullptr, nullptr},
    {QZ_MENU_CLEAR_ALLBORDERS, kProperties, Label(), nullptr, nullptr},
    {QZ_MENU_TOGGLE_ALLBORDERSNOCOLLAPSE, kProperties, Label(), nullptr, nullptr},
    {QZ_MENU_SHOW_SHADING_COLOR, kProperties, Label(), nullptr, nullptr},
    {QZ_MENU_SET_SHADING_COLOR, kProperties, Label(), EditOutsidePre, nullptr},
    {QZ_MENU_SHOW_BORDER_COLOR, kProperties, NoArgument(), nullptr, NoAction},
    {QZ_MENU_SET_BORDER_COLOR, kProperties, NoArgument(), EditOutsidePre, NoAction},
    {QZ_MENU_BORDER_STYLE, kProperties, NoArgument(), nullptr, NoAction},
    {QZ_MENU_BORDER_WIDTH, kProperties, NoArgument(), nullptr, NoAction},
    {QZ_MENU_BORDER_PADDING, kProperties, NoArgument(), nullptr, NoAction},
    {QZ_MENU_FORMAT_CONTENT_ALIGN_TOP, kProperties, NoArgument(), nullptr, nullptr},
    {QZ_MENU_FORMAT_CONTENT_ALIGN_BOTTOM, kProperties, NoArgument(), nullptr, nullptr},
    {QZ_MENU_FORMAT_CONTENT_ALIGN_CENTER, kProperties, NoArgument(), nullptr, nullptr},
    {QZ_MENU_SHAPE_SET_TOP, kProperties, Label(), nullptr, nullptr},
    {QZ_MENU_SHAPE_SET_LEFT, kProperties, Label(), nullptr, nullptr},
    {QZ_MENU_SHAPE_SET_WIDTH, kProperties, Label(), nullptr, nullptr},
    {QZ_MENU_SHAPE_SET_HEIGHT, kProperties, Label(), nullptr, nullptr},
    // Embedded frames: the document editor's operations on the frame this editor shows.
    {QZ_MENU_FILE_CLOSE_EMBEDDED, kEmbedded, NoArgument(), nullptr, nullptr},
    {QZ_MENU_FILE_SAVE_EMBEDDED, kEmbedded, NoArgument(), nullptr, nullptr},
    {QZ_MENU_FRAME_SET_EDIT_DOCUMENT, kEmbedded, NoArgument(), CanOpenFrameDocument, OpenFrameDocument},
    {QZ_MENU_EDIT_EMBEDDED_FRAME_PROPERTIES, kEmbedded, NoArgument(), CanForwardFrameCommand,
     ForwardFrameCommand<kEditFrameProperties>},
    {QZ_MENU_SPLIT_EMBEDDED_FRAME, kEmbedded, NoArgument(), CanForwardFrameCommand, ForwardFrameCommand<kSplitFrame>},
    // Blocks: cut, paragraph types, defined styles, positioned blocks, list and block inserts, scripts,
    // positioning, smart insert, page breaks, overflow, spelling and thesaurus.
    {QZ_MENU_EDIT_CUT, kBlocks, NoArgument(), nullptr, nullptr},
    {QZ_MENU_FORMAT_PARAGRAPH_NORMAL, kBlocks, Text(L"P"), nullptr, nullptr},
    {QZ_MENU_FORMAT_PARAGRAPH_H1, kBlocks, Text(L"H1"), nullptr, nullptr},
    {QZ_MENU_FORMAT_PARAGRAPH_H2, kBlocks, Text(L"H2"), nullptr, nullptr},
    {QZ_MENU_FORMAT_PARAGRAPH_H3, kBlocks, Text(L"H3"), nullptr, nullptr},
    {QZ_MENU_FORMAT_PARAGRAPH_H4, kBlocks, Text(L"H4"), nullptr, nullptr},
    {QZ_MENU_FORMAT_PARAGRAPH_H5, kBlocks, Text(L"H5"), nullptr, nullptr},
    {QZ_MENU_FORMAT_PARAGRAPH_H6, kBlocks, Text(L"H6"), nullptr, nullptr},
    {QZ_MENU_FORMAT_PARAGRAPH_DT, kBlocks, Text(L"DT"), nullptr, nullptr},
    {QZ_MENU_SHOW_PARAGRAPH_TYPE, kBlocks, NoArgument(), nullptr, nullptr},
    {QZ_MENU_FORMAT_DEFINE_STYLE, kBlocks, NoArgument(), nullptr, nullptr},
    {QZ_MENU_FORMAT_DEFINE_BLOCK_STYLE, kBlocks, NoArgument(), nullptr, nullptr},
    {QZ_MENU_FORMAT_DEFINE_CHARACTER_STYLE, kBlocks, NoArgument(), nullptr, nullptr},
    {QZ_MENU_INSERT_BLOCK_LAYER, kBlocks, NoArgument(), nullptr, nullptr},
    {QZ_MENU_INSERT_ROOT_BLOCK_LAYER, kBlocks, NoArgument(), EditCurrentElement, nullptr},
    {QZ_MENU_INSERT_LIST_LI, kBlocks, Text(L"<li><p class=Item>Item"), nullptr, nullptr},
    {QZ_MENU_INSERT_LIST_DT, kBlocks, Text(L"<dt>Term"), nullptr, nullptr},
    {QZ_MENU_INSERT_LIST_DD, kBlocks, Text(L"<dd><p class=Item>Definition</p>"), nullptr, nullptr},
    {QZ_MENU_INSERT_LIST_DT_DD, kBlocks, Text(L"<dt>Term<dd><p class=Item>Definition"), nullptr, nullptr},
    {QZ_MENU_INSERT_RULER, kBlocks, Text(L"<hr>"), Insert, nullptr},
    {QZ_MENU_SCRIPT_INSERT, kBlocks, Number(0), nullptr, nullptr},
    {QZ_MENU_SCRIPT_INSERT_INLINE, kBlocks, Number(1), nullptr, nullptr},
    {QZ_MENU_FORMAT_POSITION_STATIC, kBlocks, NoArgument(), nullptr, nullptr},
    {QZ_MENU_FORMAT_POSITION_RELATIVE, kBlocks, NoArgument(), nullptr, nullptr},
    {QZ_MENU_FORMAT_POSITION_ABSOLUTE, kBlocks, NoArgument(), nullptr, nullptr},
    {QZ_MENU_FORMAT_POSITION_FLOAT, kBlocks, NoArgument(), nullptr, nullptr},
    {QZ_MENU_FORMAT_INSERT_SMART, kBlocks, NoArgument(), nullptr, nullptr},
    {QZ_MENU_FORMAT_PAGE_BREAK_INSERT, kBlocks, NoArgument(), FormatText, nullptr},
    {QZ_MENU_FORMAT_PAGE_BREAK_BEFORE, kBlocks, OwnID(), nullptr, nullptr},
    {QZ_MENU_FORMAT_PAGE_BREAK_AFTER, kBlocks, OwnID(), nullptr, nullptr},
    {QZ_MENU_FORMAT_PAGE_BREAK_AUTO, kBlocks, OwnID(), nullptr, nullptr},
    {QZ_MENU_FORMAT_PAGE_BREAK_AVOID_BEFORE, kBlocks, OwnID(), nullptr, nullptr},
    {QZ_MENU_FORMAT_PAGE_BREAK_AVOID_AFTER, kBlocks, OwnID(), nullptr, nullptr},
    {QZ_MENU_OVERFLOW_AUTO, kBlocks, NoArgument(), nullptr, nullptr},
    {QZ_MENU_OVERFLOW_HIDDEN, kBlocks, NoArgument(), nullptr, nullptr},
    {QZ_MENU_OVERFLOW_SCROLL, kBlocks, NoArgument(), nullptr, nullptr},
    {QZ_MENU_OVERFLOW_VISIBLE, kBlocks, NoArgument(), nullptr, nullptr},
    {QZ_MENU_SPELL_REPLACE_TEXT, kBlocks, Label(), nullptr, nullptr},
    {QZ_MENU_SPELL_IGNORE, kBlocks, NoArgument(), EditableWithSelection, nullptr},
    {QZ_MENU_SPELL_IGNORE_ALL, kBlocks, NoArgument(), EditableWithSelection, nullptr},
    {QZ_MENU_SPELL_RUN_PANEL, kBlocks, NoArgument(), EditableWithSelection, nullptr},
    {QZ_MENU_SPELL_ADD_TO_LEXICON, kBlocks, NoArgument(), EditableWithSelection, nullptr},
    {QZ_MENU_SPELL_REMOVE_DOUBLED_WORD, kBlocks, NoArgument(), nullptr, nullptr},
    {QZ_MENU_THESAURUS_RUN_PANEL, kBlocks, NoArgument(), EditableWithSelection, nullptr},
    // Styles.
    {QZ_MENU_INSERT_SYMBOL, kStyles, NoArgument(), EditOutsidePre, nullptr},
    {QZ_MENU_INSERT_CHARACTER, kStyles, NoArgument(), EditableWithSelection, nullptr},
    {QZ_MENU_FORMAT_SET_CHARACTER_CLASS, kStyles, Label(), nullptr, nullptr},
    {QZ_MENU_FORMAT_MODIFY_STYLE, kStyles, Label(), nullptr, nullptr},
    {QZ_MENU_FORMAT_UPDATE_STYLE, kStyles, NoArgument(), nullptr, nullptr},
    {QZ_MENU_FORMAT_REAPPLY_STYLE, kStyles, NoArgument(), nullptr, nullptr},
    {QZ_MENU_STYLES_RUN_RULES_PANEL, kStyles, NoArgument(), nullptr, nullptr},
    // Tables and templates.
    {QZ_MENU_TABLE_INSERT_SIZE, kTables, Label(), nullptr, nullptr},
    {QZ_MENU_TABLE_INSERT, kTables, NoArgument(), nullptr, nullptr},
    {QZ_MENU_TABLE_INSERT_ROW, kTables, NoArgument(), nullptr, nullptr},
    {QZ_MENU_TABLE_INSERT_COLUMNS, kTables, NoArgument(), nullptr, nullptr},
    {QZ_MENU_TABLE_DELETE_COLUMNS, kTables, NoArgument(), nullptr, nullptr},
    {QZ_MENU_TABLE_CUT_COLUMNS, kTables, NoArgument(), nullptr, nullptr},
    {QZ_MENU_TABLE_PASTE_COLUMNS, kTables, NoArgument(), nullptr, nullptr},
    {QZ_MENU_TABLE_PASTE_COLUMNS_AS_HTML, kTables, NoArgument(), nullptr, nullptr},
    {QZ_MENU_TABLE_EDIT_COLUMNS, kTables, NoArgument(), nullptr, nullptr},
    {QZ_MENU_TABLE_SET_SPAN, kTables, NoArgument(), nullptr, nullptr},
    {QZ_MENU_TABLE_CAPTION_NONE, kTables, Number(0), nullptr, nullptr},
    {QZ_MENU_TABLE_CAPTION_ABOVE, kTables, Number(1), nullptr, nullptr},
    {QZ_MENU_TABLE_CAPTION_BELOW, kTables, Number(2), nullptr, nullptr},
    {QZ_MENU_TABLE_EDIT, kTables, NoElement(), nullptr, nullptr},
    {QZ_MENU_TABLE_EDIT_ROW, kTables, NoElement(), nullptr, nullptr},
    {QZ_MENU_TABLE_EDIT_CELL, kTables, NoElement(), nullptr, nullptr},
    {QZ_MENU_TABLE_SAVE_TEMPLATE, kTables, NoArgument(), nullptr, nullptr},
    {QZ_MENU_TABLE_SAME_COLUMN_WIDTH, kTables, NoArgument(), nullptr, nullptr},
    {QZ_MENU_TABLE_SAME_ROW_HEIGHT, kTables, NoArgument(), nullptr, nullptr},
    {QZ_MENU_TABLE_DELETE_ROWS, kTables, NoArgument(), nullptr, nullptr},
    {QZ_MENU_TABLE_CUT_ROWS, kTables, NoArgument(), nullptr, nullptr},
    {QZ_MENU_FORM_SAVE_TEMPLATE, kTables, NoArgument(), nullptr, nullptr},
    {QZ_MENU_APPLET_SAVE_TEMPLATE, kTables, NoArgument(), nullptr, nullptr},
    {QZ_MENU_OBJECT_SAVE_TEMPLATE, kTables, NoArgument(), nullptr, nullptr},
    // Character and paragraph formatting.
    {QZ_MENU_FORMAT_ALIGN_LEFT, kFormatting, NoArgument(), nullptr, nullptr},
    {QZ_MENU_FORMAT_ALIGN_RIGHT, kFormatting, NoArgument(), nullptr, nullptr},
    {QZ_MENU_FORMAT_ALIGN_CENTER, kFormatting, NoArgument(), nullptr, nullptr},
    {QZ_MENU_FORMAT_ALIGN_JUSTIFY, kFormatting, NoArgument(), nullptr, nullptr},
    {QZ_MENU_FONT_UNDERLINE, kFormatting, NoArgument(), nullptr, nullptr},
    {QZ_MENU_FONT_OVERLINE, kFormatting, NoArgument(), nullptr, nullptr},
    {QZ_MENU_FONT_STRIKETHROUGH, kFormatting, NoArgument(), nullptr, nullptr},
    {QZ_MENU_FONT_BOX, kFormatting, NoArgument(), nullptr, nullptr},
    {QZ_MENU_FONT_BLINK, kFormatting, NoArgument(), nullptr, nullptr},
    {QZ_MENU_FONT_BOLD, kFormatting, NoArgument(), nullptr, nullptr},
    {QZ_MENU_FONT_ITALIC, kFormatting, NoArgument(), nullptr, nullptr},
    {QZ_MENU_FONT_SMALLCAPS, kFormatting, NoArgument(), nullptr, nullptr},
    {QZ_MENU_FONT_SUPERSCRIPT, kFormatting, NoArgument(), nullptr, nullptr},
    {QZ_MENU_FONT_SUBSCRIPT, kFormatting, NoArgument(), nullptr, nullptr},
    {QZ_MENU_FONT_UNSCRIPT, kFormatting, NoArgument(), nullptr, nullptr},
    {QZ_MENU_FONT_RUN_FONT_PANEL, kFormatting, NoArgument(), EditOutsidePre, nullptr},
    {QZ_MENU_FORMAT_RUN_TEXT_SELECTION_PANEL, kFormatting, NoArgument(), FormatText, nullptr},
    {QZ_MENU_FONT_SIZE_6, kFormatting, Number(6), nullptr, nullptr},
    {QZ_MENU_FONT_SIZE_8, kFormatting, Number(8), nullptr, nullptr},
    {QZ_MENU_FONT_SIZE_10, kFormatting, Number(10), nullptr, nullptr},
    {QZ_MENU_FONT_SIZE_12, kFormatting, Number(12), nullptr, nullptr},
    {QZ_MENU_FONT_SIZE_14, kFormatting, Number(14), nullptr, nullptr},
    {QZ_MENU_FONT_SIZE_18, kFormatting, Number(18), nullptr, nullptr},
    {QZ_MENU_FONT_SIZE_24, kFormatting, Number(24), nullptr, nullptr},
    {QZ_MENU_FONT_SIZE_36, kFormatting, Number(36), nullptr, nullptr},
    {QZ_MENU_FONT_SIZE_48, kFormatting, Number(48), nullptr, nullptr},
    {QZ_MENU_FONT_SIZE_72, kFormatting, Number(72), nullptr, nullptr},
    {QZ_MENU_FONT_SIZE_RESET, kFormatting, NoArgument(), FormatText, nullptr},
    {QZ_MENU_FONT_SIZE_SET, kFormatting, Label(), nullptr, nullptr},
    {QZ_MENU_TRANSFORM_NONE, kFormatting, NoArgument(), nullptr, nullptr},
    {QZ_MENU_TRANSFORM_UPPERCASE, kFormatting, NoArgument(), nullptr, nullptr},
    {QZ_MENU_TRANSFORM_LOWERCASE, kFormatting, NoArgument(), nullptr, nullptr},
    {QZ_MENU_TRANSFORM_CAP, kFormatting, NoArgument(), nullptr, nullptr},
    {QZ_MENU_PHRASE_MARKUP_EM, kFormatting, Text(L"EM"), nullptr, nullptr},
    {QZ_MENU_PHRASE_MARKUP_STRONG, kFormatting, Text(L"STRONG"), nullptr, nullptr},
    {QZ_MENU_PHRASE_MARKUP_DFN, kFormatting, Text(L"DFN"), nullptr, nullptr},
    {QZ_MENU_PHRASE_MARKUP_CODE, kFormatting, Text(L"CODE"), nullptr, nullptr},
    {QZ_MENU_PHRASE_MARKUP_SAMP, kFormatting, Text(L"SAMP"), nullptr, nullptr},
    {QZ_MENU_PHRASE_MARKUP_KBD, kFormatting, Text(L"KBD"), nullptr, nullptr},
    {QZ_MENU_PHRASE_MARKUP_VAR, kFormatting, Text(L"VAR"), nullptr, nullptr},
    {QZ_MENU_PHRASE_MARKUP_CITE, kFormatting, Text(L"CITE"), nullptr, nullptr},
    {QZ_MENU_PHRASE_MARKUP_NONE, kFormatting, NoArgument(), nullptr, nullptr},
    {QZ_MENU_INSERT_INDEX, kFormatting, NoArgument(), EditCurrentElement, nullptr},
    {QZ_MENU_INSERT_TOC, kFormatting, NoArgument(), EditCurrentElement, nullptr},
    {QZ_MENU_FONT_FAMILY_SET, kFormatting, Label(), nullptr, nullptr},
    {QZ_MENU_FONT_FAMILY_RESET, kFormatting, NoArgument(), FormatText, nullptr},
    // Variables and z-order.
    {QZ_MENU_VARIABLE_INSERT_PAGE_NUMBER, kVariables, Text(L"page-number"), EditOutsidePre, nullptr},
    {QZ_MENU_VARIABLE_INSERT_TITLE, kVariables, Text(L"title"), EditOutsidePre, nullptr},
    {QZ_MENU_VARIABLE_INSERT_DATE, kVariables, Text(L"date"), EditOutsidePre, nullptr},
    {QZ_MENU_VARIABLE_INSERT_TIME, kVariables, Text(L"time"), EditOutsidePre, nullptr},
    {QZ_MENU_VARIABLE_RUN_EDIT_PANEL, kVariables, NoArgument(), nullptr, nullptr},
    {QZ_MENU_VARIABLE_RUN_INSERT_PANEL, kVariables, NoArgument(), EditOutsidePre, nullptr},
    {QZ_MENU_VARIABLE_UPDATE_THIS, kVariables, NoArgument(), nullptr, nullptr},
    {QZ_MENU_VARIABLE_REMOVE, kVariables, NoArgument(), nullptr, nullptr},
    {QZ_MENU_POSITION_SINK, kVariables, NoArgument(), nullptr, nullptr},
    {QZ_MENU_POSITION_FLOAT, kVariables, NoArgument(), nullptr, nullptr},
    {QZ_MENU_POSITION_SINK_TO_BOTTOM, kVariables, NoArgument(), nullptr, nullptr},
    {QZ_MENU_POSITION_FLOAT_TO_TOP, kVariables, NoArgument(), nullptr, nullptr},
    {QZ_MENU_POSITION_SET_ZINDEX, kVariables, NoArgument(), nullptr, nullptr},
};

// Derived from the array, so adding or removing a row needs no other edit. With rows of 40 bytes,
// for example, three rows would give 120 / 40 = 3. It works because kCommands is a true array
// here; a pointer to it would give a wrong size.
constexpr int32_t kCommandCount = static_cast<int32_t>(sizeof kCommands / sizeof kCommands[0]);

// A row's doer runs for this record: 5610 without an entity name opens the character panel, whose doer has
// not come.
bool HasDoer(const V::SCommandRow& row, const R& record)
{
    // This comes first because a row without a doer can never run, whatever the record holds.
    if (!row.mDo)
        return false;
    // For every other id the first test is true and the label is not looked at. For the character
    // argument, a label such as "copy" gives true and leads to InsertEntity, while an empty one
    // gives false and lets the command travel on.
    return row.mID != QZ_MENU_INSERT_CHARACTER_ARGUMENT || !record.mLabel.IsEmpty();
}

} // namespace

// Together with GetCommandRowAt this lets code outside walk the table, which itself is local to
// this file.
int32_t CQZ_VView_S_Editor::GetCommandRowCount()
{
    return kCommandCount;
}

// The index must run from 0 to GetCommandRowCount() - 1, as it goes straight into the array. The
// reference stays valid for the whole run, since the table is static and const.
const CQZ_VView_S_Editor::SCommandRow& CQZ_VView_S_Editor::GetCommandRowAt(int32_t index)
{
    return kCommands[index];
}

// Searches from the top and stops at the first match, so a second row with the same id would never
// be reached. The order of rows otherwise has no effect on dispatch, and they can stay grouped by
// subject.
const CQZ_VView_S_Editor::SCommandRow* CQZ_VView_S_Editor::FindCommandRow(int32_t id)
{
    for (const SCommandRow& row : kCommands)
        if (row.mID == id)
            return &row;
    // Null means the id is not this view's to handle; DoCommand and UpdateCommand both turn it
    // into a call to the base class.
    return nullptr;
}

// Finds the row and runs its doer, returning 1 for an answered command. Whatever is not handled
// here gets the base class's result, so the command can go on along its route. The row's updater
// is not asked again: enabling belongs to the update pass.
int32_t CQZ_VView_S_Editor::DoCommand(CQZ_VCommandRecord& record)
{
    // This id has no row, so it is answered before the lookup. The view does nothing for it but
    // claim it, and UpdateCommand claims it in the same way.
    if (record.mCommandID == QZ_MENU_SHOW_BORDERS)
        return 1;
    const SCommandRow* row = FindCommandRow(record.mCommandID);
    // The row is tested before it is dereferenced for HasDoer. An unknown id, a row with a null
    // doer and the character argument with an empty label all leave by this path.
    if (!row || !HasDoer(*row, record))
        return CQZ_VView::DoCommand(record);
    // HasDoer has made sure that mDo is not null. The doer gets the row's fixed argument and the
    // live record, and takes its value from whichever of them its command uses.
    row->mDo(*this, record, row->mArgument);
    // Doers return nothing, so 1 means that the command was taken, not that the document changed:
    // NoAction ends here as well.
    return 1;
}

// Mirrors DoCommand with the same lookup and the same HasDoer test, so that an item is not enabled
// by a row that would then pass the command on.
int32_t CQZ_VView_S_Editor::UpdateCommand(CQZ_VCommandRecord& record)
{
    // A mere change of progress cannot alter any of these rules, so it is turned away before the
    // table is searched and without asking the base class.
    if (record.mReason == CQZ_VCommandRecord::kProgressChanged)
        return 0;
    // Answered without touching the record, so its enabled state stays as the caller set it.
    if (record.mCommandID == QZ_MENU_SHOW_BORDERS)
        return 1;
    const SCommandRow* row = FindCommandRow(record.mCommandID);
    // Needs an updater as well as a doer. QZ_MENU_BORDER_STYLE has the doer NoAction but no
    // updater, so its update goes to the base class although DoCommand answers it;
    // QZ_MENU_SET_BORDER_COLOR has both and is decided by EditOutsidePre.
    if (!row || !row->mUpdate || !HasDoer(*row, record))
        return CQZ_VView::UpdateCommand(record);
    record.SetEnabled(row->mUpdate(*this, record));
    // Returned for a disabled item too: a refusal is a full answer, and passing it on could let a
    // later stop enable the item again.
    return 1;
}

// ---- The shared enable rules ----

bool CQZ_VView_S_Editor::IsEditableWithSelection()
{
    // The base of the rules below, each of which includes it directly or through another.
    // Loosening it therefore loosens them all, along with the rows that use it by itself.
    return IsEditingAllowed() && !GetSelection().IsEmpty();
}

// Adds the test for pre to the base rule. CanFormatText and CanInsertReplacedElement both build on
// it.
bool CQZ_VView_S_Editor::CanEditOutsidePre()
{
    // The inner parentheses matter: without them ! would apply to mElementFacts before the & and
    // test something else. The context is read after the base rule has passed, as && stops at the
    // first false.
    return IsEditableWithSelection() && !(GetSelectionContext().mElementFacts & CQZ_VSelectionProperties::kInPre);
}

// With the caret in ordinary text this is true. It turns false when GetSelectedElement finds an
// element selected as a whole, even though CanEditOutsidePre still holds.
bool CQZ_VView_S_Editor::CanFormatText()
{
    return CanEditOutsidePre() && !GetSelectedElement(GetSelectionContext());
}

// An empty moElements means there is no current element to work on, so the answer is false even
// where editing is allowed.
bool CQZ_VView_S_Editor::CanEditCurrentElement()
{
    return IsEditableWithSelection() && GetSelectionContext().moElements.GetSize() > 0;
}

// Since it includes the test for pre, it holds only where CanEditOutsidePre holds too; the element
// list and the address test make it narrower.
bool CQZ_VView_S_Editor::CanInsert()
{
    // One mask tests both facts at once, and either bit is enough to refuse. The type holds eight
    // bits, so a flag added here must fit in them or it would be dropped from the mask.
    constexpr uint8_t kOutside = CQZ_VSelectionProperties::kInPre | CQZ_VSelectionProperties::kInAddress;
    return CanEditCurrentElement() && !(GetSelectionContext().mElementFacts & kOutside);
}

// A replaced element needs a document that can hold it, so a style sheet open in the editor is
// refused even where its text can be edited.
bool CQZ_VView_S_Editor::CanInsertReplacedElement()
{
    CQZ_VEditor_S_Document* editor = GetEditor();
    // The editor is tested before IsStyleSheetDocument is called on it; a view without one gives
    // false.
    return CanEditOutsidePre() && editor && !editor->IsStyleSheetDocument();
}

// Wider than the Insert rule of the fixed characters: an entity may also go into pre or address.
// The record goes unused, because UpdateCommand has already turned away an empty label through
// HasDoer before this is called.
bool CQZ_VView_S_Editor::UpdateInsertCharacterArgument(CQZ_VCommandRecord&)
{
    return IsEditableWithSelection();
}
