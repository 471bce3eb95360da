// CQZ_Operation_S_Paste: the general edit that replaces the selection by HTML, typed characters or a transformed copy of it.
//
// Typing, Delete and Backspace, Enter, clipboard and drop pastes, the samples of editing commands and the
// block commands Group, Ungroup, Join and Split are all pastes of different kinds. The inverse is itself a
// paste: the HTML of what was removed, pasted over what was inserted. The eight ranges, the deleted flag,
// the update code, the line-edit flag and the parsed document are work state of one Perform; Perform
// resets them at its end, so that redo performs again from the kept fields. Methods sit in _C_ files by
// concern: _C_Delete (the deletion of the selection), _C_Insert (the insertion and its targets), _C_Split
// (the paragraph split) and _C_StyleSheets (the style-sheet source). An undo that takes out exactly the
// children a paste placed into one block keeps those objects, and the redo puts them back instead of
// parsing the source again (_C_Insert).
#pragma once

#include <cstdint>

#include "QZ_ContentRange.h"
#include "QZ_Link.h"
#include "QZ_OperationKind.h"
#include "QZ_ShortArray.h"
#include "QZ_String.h"

class CQZ_Content;
class CQZ_Content_S_Block;
class CQZ_Content_S_Paragraph;
class CQZ_HTMLDocument;
class CQZ_Stream;
class CQZ_VariableTable;
struct SQZ_RemovedChildren;

class CQZ_Operation_S_Paste : public TQZ_OperationKind<CQZ_Operation_S_Paste, kQZ_OperationPaste>
{
public:
    enum Kind : int32_t {
        kRemoveSelection = 0,     // the inverse of a paste over a collapsed selection
        kPasteHTML = 1,
        kDeleteSelection = 2,     // Delete, Backspace and cut
        kInsertCharacters = 3,    // typing
        kGroup = 4,               // prefix, the exported selection, suffix
        kUngroup = 5,
        kJoin = 6,
        kSplit = 7,
        kParagraphAfterBlock = 8,
        kTopLevelBlock = 9,       // a positioned block right after the body-level element
    };
    // Style-sheet modes.
    static constexpr int32_t kAddStyleSheets = 1;     // the sheets join the document's effective sheet
    static constexpr int32_t kReplaceStyleSheets = 2; // the sheets replace the document's own
    // mPasteFlags.
    static constexpr uint8_t kSelectPasted = 0x01;
    // mWorkFlags and mEditFlags.
    static constexpr uint8_t kDeleted = 0x01;
    static constexpr uint8_t kWholeSaved = 0x02; // the inverse keeps whole elements the insertion changes
    static constexpr uint8_t kLineEdit = 0x01;
    static constexpr uint8_t kTypedIntoParagraph = 0x02;

    // One group command: the element it wraps the selection in.
    struct SQZ_GroupCommand
    {
        int32_t mCommand;
        const wchar_t* mMenuText;
        const wchar_t* mPrefix;
        const wchar_t* mSuffix;
    };
    static const SQZ_GroupCommand* GetGroupCommands(int32_t* count);
    // Null for a command that is not a group command.
    static const SQZ_GroupCommand* FindGroupCommand(int32_t command);
    // The HTML of a new positioned block: the setting, else the built-in sample.
    static CQZ_String GetTopLevelSample();
    static constexpr const wchar_t* kTopLevelSampleFallback =
        L"<DIV top-level=TRUE style=\"z-index: auto; position: absolute; width: 200px; height: 200px; border: solid;\"></DIV>";
    static constexpr const wchar_t* kNoHTMLMessage = L"No HTML in copy buffer.\n";

    CQZ_Operation_S_Paste();
    // Copies the kept fields; the work state starts empty.
    CQZ_Operation_S_Paste(const CQZ_Operation_S_Paste& other);
    ~CQZ_Operation_S_Paste() override;

    int32_t MergeInto(CQZ_Operation& previous) override;
    void Perform(CQZ_OperationContext& context) override;
    void Undo(CQZ_OperationContext& context) override;

    // ---- Kept fields ----
    int32_t GetKind() const { return mKind; }
    void SetKind(int32_t kind) { mKind = kind; }
    CQZ_Stream* GetSource() const { return moSource; }
    // Takes a reference to the stream.
    void SetSource(CQZ_Stream* source);
    void SetSourceText(const wchar_t* html);
    bool SelectsPasted() const { return (mPasteFlags & kSelectPasted) != 0; }
    void SetSelectsPasted(bool on);
    int32_t GetTypingRun() const { return mTypingRun; }
    void SetTypingRun(int32_t run) { mTypingRun = run; }
    const CQZ_String& GetPrefix() const { return mPrefix; }
    const CQZ_String& GetSuffix() const { return mSuffix; }
    void SetPrefixAndSuffix(const wchar_t* prefix, const wchar_t* suffix);
    const CQZ_ShortArray& GetCharacters() const { return mCharacters; }
    void AppendCharacter(wchar_t character) { mCharacters.Append(static_cast<uint16_t>(character)); }
    CQZ_Stream* GetStyleSheetSource() const { return moStyleSheetSource; }
    void SetStyleSheetSource(CQZ_Stream* source, int32_t mode);
    int32_t GetStyleSheetMode() const { return mStyleSheetMode; }
    const CQZ_Link& GetStyleSheetLink() const { return mStyleSheetLink; }
    void SetStyleSheetLink(const CQZ_Link& link) { mStyleSheetLink = link; }
    const CQZ_ContentRange& GetRestoreSelection() const { return mRestoreSelection; }
    void SetRestoreSelection(const CQZ_ContentRange& range) { mRestoreSelection = range; }
    bool TypedIntoParagraph() const { return (mEditFlags & kTypedIntoParagraph) != 0; }
    // The inverse's ranges, read by the typing merge.
    void GrowSelectionEnd(int32_t count);

private:
    // ---- Perform's steps (this file) ----
    void SwitchToTopLevelIfAsked(CQZ_OperationContext& context);
    void MakeInverse(CQZ_OperationContext& context, const CQZ_ContentRange& entry);
    bool PrepareSelection(CQZ_OperationContext& context);
    bool PrepareUngroup(CQZ_OperationContext& context);
    bool CoversAllChildren(CQZ_Content& parent) const;
    void BuildSource(CQZ_OperationContext& context);
    bool PlaceContent(CQZ_OperationContext& context);
    void FinishUnderLock(CQZ_OperationContext& context);
    void SetUpInverse();
    void QueueUpdate(CQZ_OperationContext& context);
    void ResetWork(const CQZ_ContentRange& entry, bool built);
    CQZ_Operation_S_Paste* GetPasteInverse() const;
    bool BuildsInverseSource() const;
    // Kinds 4 to 7 paste a copy of the selection, built anew at each Perform.
    static bool IsBuiltKind(int32_t kind);
    // The content at a path of the context's document, or null.
    static CQZ_Content* FindContent(CQZ_OperationContext& context, const CQZ_IntArray& path);
    // A list item or a definition.
    static bool IsItem(const CQZ_Content& content);
    // The range written as HTML, as a selection export writes it.
    static void ExportAsHTML(CQZ_OperationContext& context, const CQZ_ContentRange& range, CQZ_Stream& stream);

    // ---- The deletion (_C_Delete) ----
    void DeleteSelection(CQZ_OperationContext& context, bool nothingToInsert);
    void DeleteTopLevel(CQZ_OperationContext& context);
    void DeleteNested(CQZ_OperationContext& context, bool nothingToInsert);
    void CoverSurvivors(const CQZ_ContentRange& widened, int32_t removed);
    CQZ_ContentRange SplitElementRange() const;
    static CQZ_IntArray InsertionAfterChildren(CQZ_OperationContext& context, const CQZ_IntArray& path);
    void SaveForInverse(CQZ_OperationContext& context, const CQZ_ContentRange& range);

    // ---- The insertion (_C_Insert) ----
    bool Insert(CQZ_OperationContext& context);
    bool InsertCharacters(CQZ_OperationContext& context, CQZ_Content_S_Paragraph& paragraph, int32_t offset);
    void SaveTableForInverse(CQZ_OperationContext& context, CQZ_Content& row);
    bool SaveWholeForInverse(CQZ_OperationContext& context, const CQZ_ContentRange& range);
    void WriteCharactersAsSource();
    bool ParseSource(CQZ_OperationContext& context);
    // The document's variables filled, or null when it has none.
    static CQZ_VariableTable* FreshVariables(CQZ_OperationContext& context);
    static void FillVariables(CQZ_OperationContext& context, CQZ_VariableTable& table, CQZ_Content& pasted);
    static void ReinsertChildren(CQZ_Content_S_Block& container);
    void InsertAtTopLevel(CQZ_OperationContext& context, CQZ_Content& target, CQZ_Content_S_Block& pasted);
    CQZ_Content* Retarget(CQZ_Content* target, CQZ_Content_S_Block& pasted, int32_t& offset);
    void InsertIntoParagraph(CQZ_OperationContext& context, CQZ_Content_S_Paragraph& target, int32_t offset,
                             CQZ_Content_S_Block& pasted);
    void InsertChildren(CQZ_OperationContext& context, CQZ_Content_S_Block& target, int32_t index,
                        CQZ_Content_S_Block& pasted);
    static bool AdaptsByPosition(const CQZ_Content& target);
    CQZ_Content* InsertEachAtIndex(CQZ_OperationContext& context, CQZ_Content_S_Block& target, int32_t index,
                                   CQZ_Content_S_Block& pasted);
    CQZ_Content* InsertInOrder(CQZ_OperationContext& context, CQZ_Content_S_Block& target, int32_t index,
                               CQZ_Content_S_Block& pasted);
    static bool IsDroppedFirstChild(CQZ_Content& child, int32_t i, int32_t count);
    CQZ_Content* PlaceChild(CQZ_OperationContext& context, CQZ_Content_S_Block& target, CQZ_Content* child,
                            int32_t at);
    void AdjustInserted(CQZ_OperationContext& context, CQZ_Content& inserted);
    void SetPlacedChildren(CQZ_OperationContext& context, CQZ_Content_S_Block& target, int32_t index, int32_t end,
                           CQZ_Content* last);
    void SetInsertedText(CQZ_Content_S_Paragraph& paragraph, int32_t from, int32_t to);
    // Whether this Perform's children, placed whole into a block, are what its inverse takes out.
    bool KeepsUndoneChildren() const;
    bool PutBackUndone(CQZ_OperationContext& context);

    // ---- The paragraph split (_C_Split) ----
    void SplitParagraph(CQZ_OperationContext& context, CQZ_Content_S_Paragraph& target, int32_t offset,
                        CQZ_Content_S_Block& pasted);

    // ---- The style-sheet source (_C_StyleSheets) ----
    void SaveDocumentStyleSheets(CQZ_OperationContext& context, CQZ_Operation_S_Paste& inverse);
    void ApplyStyleSheets(CQZ_OperationContext& context);

    int32_t mKind = kRemoveSelection;
    CQZ_Stream* moSource = nullptr;
    uint8_t mPasteFlags = 0;
    int32_t mTypingRun = 0;
    CQZ_String mPrefix;
    CQZ_String mSuffix;
    CQZ_ShortArray mCharacters;
    CQZ_Stream* moStyleSheetSource = nullptr;
    int32_t mStyleSheetMode = 0;
    CQZ_Link mStyleSheetLink;
    CQZ_ContentRange mRestoreSelection;
    CQZ_ContentRange mCoveredRange;
    CQZ_ContentRange mInverseInsertionPoint;
    CQZ_ContentRange mPlacedRange;
    CQZ_ContentRange mInsertedRange;
    CQZ_ContentRange mDeletedRange;
    CQZ_ContentRange mResultSelection;
    CQZ_ContentRange mInsertionPoint;
    uint8_t mWorkFlags = 0;
    int32_t mUpdateCode = 2;
    CQZ_HTMLDocument* moParsedDocument = nullptr;
    uint8_t mEditFlags = 0;
    // Where an inverse inserts, kept across its Performs (the insertion point is work state).
    CQZ_ContentRange mGivenInsertionPoint;
    // The children the last Perform placed whole into one block, when its inverse takes out just those;
    // empty otherwise. Undo reads it after the Perform's work state is gone.
    CQZ_ContentRange mPlacedWhole;
    // The children the last undo took out, for the redo to put back where they were; owned, null when
    // there are none.
    SQZ_RemovedChildren* moUndone = nullptr;
    CQZ_ContentRange mUndoneRange;
};
