// CQZ_VView_S_Editor: the editor view, the document view that lets its user edit.
//
// Made and owned by the document view window. Methods sit in _C_ files by concern: _C_Commands (the editing
// commands by id, their shared enable rules), _C_Keys (the keys it handles itself and typed characters),
// _C_Typing (characters, entities, text, the deletions and the test for automatic correction) and _C_Blocks
// (the insert operations that queue pastes). Every edit is a paste issued by this view and queued urgent on
// the editor's thread, which runs it at once.
#pragma once

#include <cstdint>

#include "QZ_ObjectArray.h"
#include "QZ_VView.h"

class CQZ_Content;
class CQZ_Content_S_Paragraph;
class CQZ_Misspelling;
class CQZ_Operation;
class CQZ_Stream;

class CQZ_VView_S_Editor : public CQZ_VView
{
public:
    // The kind of the selection-changed notice a caret move sends.
    static constexpr int32_t kSelectionChangedNotice = 11;

    CQZ_VView_S_Editor() = default;

    bool IsEditable() const override { return true; }
    int32_t Do_KeyDown(CQZ_VEvent& event) override;
    int32_t Do_Character(CQZ_VEvent& event) override;
    // The editing commands by id (QZ_VView_S_Editor_C_Commands.cpp): a command whose doer has come answers 1;
    // every other id goes to the document view's table, which answers 0 for what it does not know.
    int32_t DoCommand(CQZ_VCommandRecord& record) override;
    // 0 for a progress change; a command whose doer has come takes its enable rule's answer.
    int32_t UpdateCommand(CQZ_VCommandRecord& record) override;

    // ---- Command dispatch (QZ_VView_S_Editor_C_Commands.cpp) ----
    // The kinds of work the commands' doers do; a family's doers come together.
    enum CommandFamily : uint8_t
    {
        kCharacterCommands,
        kPasteCommands,
        kElementCommands,
        kPropertyCommands,
        kEmbeddedFrameCommands,
        kBlockCommands,
        kStyleCommands,
        kTableCommands,
        kFormattingCommands,
        kVariableCommands,
        kCommandFamilyCount,
    };
    // What the dispatch hands a command's doer: fixed in its row, or the record's label.
    struct SCommandArgument
    {
        enum Kind : uint8_t
        {
            kNone,
            kLabel,
            kText,
            kMarkup, // start and end mark-up
            kNumber,
            kCommandID,
            kNoElement, // the doer takes the current one
            kSettings,  // built from the settings when the command runs
        };
        Kind mKind = kNone;
        const wchar_t* mText = nullptr;
        const wchar_t* mEnd = nullptr;
        int32_t mNumber = 0;
    };
    using CommandUpdater = bool (*)(CQZ_VView_S_Editor& view, CQZ_VCommandRecord& record);
    using CommandDoer = void (*)(CQZ_VView_S_Editor& view, CQZ_VCommandRecord& record, const SCommandArgument& argument);
    struct SCommandRow
    {
        int32_t mID;
        CommandFamily mFamily;
        SCommandArgument mArgument;
        CommandUpdater mUpdate; // null: the state comes with the doer
        CommandDoer mDo;        // null until its family's doers come: the id goes on along the route
    };
    static int32_t GetCommandRowCount();
    static const SCommandRow& GetCommandRowAt(int32_t index);
    // Null for an id the editor view does not answer itself.
    static const SCommandRow* FindCommandRow(int32_t id);

    // The enable rules several commands share, over the editor's editable flag, the selection and the cached
    // selection context (read only when the cheaper facts allow the command).
    bool IsEditableWithSelection();
    // ... and not in preformatted text.
    bool CanEditOutsidePre();
    // ... no element selected, not in preformatted text.
    bool CanFormatText();
    // A current element (the elements at the selection), editable, a selection.
    bool CanEditCurrentElement();
    // A current element, neither in PRE nor in ADDRESS text, editable, a selection.
    bool CanInsert();
    // Editable, a selection, not in preformatted text, not a style sheet's document.
    bool CanInsertReplacedElement();
    // Editable and a selection; the toolbar's choices and the entity's character come with the character menus.
    bool UpdateInsertCharacterArgument(CQZ_VCommandRecord& record);

    // ---- Keys (QZ_VView_S_Editor_C_Keys.cpp) ----
    void OnReturn(CQZ_VEvent& event);
    void OnLineBreak(CQZ_VEvent& event);
    void OnBackspace(CQZ_VEvent& event);
    void OnTab(CQZ_VEvent& event);
    void OnArrow(CQZ_VEvent& event);

    // ---- Typing (QZ_VView_S_Editor_C_Typing.cpp) ----
    // The one entry for typed text, and for the line break (13), hard space (160) and soft hyphen (173).
    void InsertCharacter(int32_t code);
    // "&name;" pasted as HTML; nothing for a name that is not a plain or numeric entity name.
    void InsertEntity(const wchar_t* name);
    void PasteTextString(const wchar_t* text);
    void DeleteBackward();
    void DeleteForward();
    bool AppliesAutoCorrection();

    // ---- Insert operations (QZ_VView_S_Editor_C_Blocks.cpp) ----
    void InsertHTML(const wchar_t* text, bool select);
    void PasteHTML(CQZ_Stream* stream, bool select);
    void PasteCharacter(int32_t code);
    void AutoCorrect();

    // ---- Size and position of the current element, by Ctrl and Ctrl+Shift with the arrows ----
    // Whether an element with a box is current where it may be sized, and whether it is positioned.
    virtual bool IsSizedElementCurrent();
    virtual bool IsCurrentElementPositioned();
    // By pixels; they do nothing until the element sizing commands come.
    virtual void ResizeElementBy(int32_t dw, int32_t dh);
    virtual void MoveElementBy(int32_t dx, int32_t dy);

private:
    bool MoveToNeighbourCell(bool backwards);
    static void CollectCells(CQZ_Content& container, TQZ_ObjectArray<CQZ_Content>& cells);
    void ResizeOrMoveByKey(int32_t key, bool shift);
    bool MoveHorizontally(bool right, bool shift, bool word);
    CQZ_IntArray GetCollapsedEdge(const CQZ_ContentRange& selection, bool end);
    bool MoveVertically(bool down, bool shift);
    void PlaceMovedEnd(const CQZ_IntArray& path, bool extend);
    void AfterCaretMove();
    void Beep();
    CQZ_ContentRange WithTrailingBlanks(const CQZ_ContentRange& range);
    bool WidenBackward(CQZ_ContentRange& range);
    CQZ_Misspelling* FindCorrectableWord();
    bool IsCaretInParagraphText();
    CQZ_Content* FindContentAt(const CQZ_IntArray& path);
    CQZ_Content_S_Paragraph* FindParagraphAt(const CQZ_IntArray& path);
    void Issue(CQZ_Operation* operation);
};
