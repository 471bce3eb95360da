// CQZ_Operation: the base of every edit operation, its type codes, and the steps every Perform shares.
//
// An operation is made by whoever issues a change, performed once in a perform-operation event and then
// dropped, merged into the operation before it, or kept on the editor's undo chain. An undoable operation
// builds its inverse on its first Perform, before it changes anything, and keeps it for its life: the same
// inverse serves every undo, and redo performs the operation again. Every class answers its name and type
// code from its row of the operation kind table (QZ_OperationKinds.cpp) through TQZ_OperationKind.
#pragma once

#include <cstdint>

#include "QZ_ContentRange.h"
#include "QZ_Object.h"

class CQZ_Content;
class CQZ_Content_S_Block;
class CQZ_Content_S_Element;
class CQZ_Content_S_Paragraph;
class CQZ_OperationContext;
class CQZ_VThreadLock;

// The type codes of operations (GetTypeCode), each written once; one per row of the kind table.
enum QZ_OperationType : int32_t
{
    kQZ_OperationNone = 0, // the base class
    kQZ_OperationRedo = 4,
    kQZ_OperationUndo = 5,
    kQZ_OperationPaste = 10,
    kQZ_OperationWrapText = 11,
    kQZ_OperationUnwrapText = 12,
    kQZ_OperationRemoveAttributes = 14,
    kQZ_OperationPasteTableColumns = 15,
    kQZ_OperationReplaceAll = 16,
    kQZ_OperationPasteInsertCharacters = 17,
    kQZ_OperationSetParagraphType = 30,
    kQZ_OperationChangeLocalStyle = 31,
    kQZ_OperationChangeTextStyle = 32,
    kQZ_OperationChangeBlockSelection = 33,
    kQZ_OperationChangeTextSelection = 34,
    kQZ_OperationChangeTableColumnSelection = 35,
    kQZ_OperationSetTableCellSpan = 36,
    kQZ_OperationSetTableCaption = 37,
    kQZ_OperationChangeTableColumnLayout = 38,
    kQZ_OperationChangeTableColumnSameSize = 39,
    kQZ_OperationChangeTableRowLayout = 40,
    kQZ_OperationChangeTableRowSameSize = 41,
    kQZ_OperationChangeZIndex = 42,
    kQZ_OperationChangeBorders = 43,
    kQZ_OperationReplaceDocumentHead = 50,
    kQZ_OperationReplaceDocumentTitle = 51,
    kQZ_OperationReplaceDocumentTag = 53,
    kQZ_OperationChangeDocumentTag = 54,
    kQZ_OperationChangeDocumentStyleSheetLinks = 55,
    kQZ_OperationChangeSpellLexicon = 60,
    kQZ_OperationChangeSpellOptions = 61,
    kQZ_OperationParseSource = 70,
    kQZ_OperationProduceSource = 71,
    kQZ_OperationReplaceStyleSheets = 100,
    kQZ_OperationUpdateStyleSheet = 101,
    kQZ_OperationReplaceRules = 110,
    kQZ_OperationReorderRules = 111,
    kQZ_OperationDefineStyle = 114,
    kQZ_OperationReplaceImports = 120,
    kQZ_OperationReorderImports = 121,
    kQZ_OperationReplacePages = 130,
    kQZ_OperationReorderPages = 131,
    kQZ_OperationReplaceFrames = 140,
    kQZ_OperationReorderFrames = 141,
    kQZ_OperationReplaceTemplates = 150,
    kQZ_OperationReorderTemplates = 151,
    kQZ_OperationDefineTemplate = 153,
    kQZ_OperationChangeFrameSet = 160,
    kQZ_OperationUpdateVariable = 170,
};

class CQZ_Operation : public CQZ_CloneableExportable
{
public:
    enum : uint8_t {
        kUndoable = 0x01,
        kNothingDone = 0x02,
        kInverseSetUp = 0x08, // the paste family's mark that its inverse has its data
    };

    // The originator of operations issued by the document editor's commands, dialogs and designers.
    static constexpr uintptr_t kIssuedByEditor = ~static_cast<uintptr_t>(0);

    CQZ_Operation();
    // A deep copy: the inverse is cloned, flags 0 to 3 are copied, the others start clear.
    CQZ_Operation(const CQZ_Operation& other);
    CQZ_Operation& operator=(const CQZ_Operation&) = delete;
    ~CQZ_Operation() override;

    // The slots in their order.
    CQZ_Operation* Clone() const override;
    virtual int32_t GetTypeCode() const;
    virtual const wchar_t* GetName() const;
    // Issuers call it after filling an operation, Perform after filling an inverse; no class gives it work.
    virtual void PostCreate();
    virtual bool IsUndoable() const;
    virtual bool ClearsUndoChain() const;
    virtual bool ModifiesDocument() const;
    // Nonzero when this operation has folded its change into the previous one, the top of the undo stack.
    virtual int32_t MergeInto(CQZ_Operation& previous);
    virtual void Perform(CQZ_OperationContext& context);
    // Performs the inverse in a nested context marked as performing an inverse, and copies that
    // context's changed range and resulting selection back.
    virtual void Undo(CQZ_OperationContext& context);
    virtual void Redo(CQZ_OperationContext& context);
    // The content walk's calls, by the walk flags of the context.
    virtual void VisitElement(CQZ_Content& element, CQZ_OperationContext& context);
    virtual void VisitParagraph(CQZ_Content_S_Paragraph& paragraph, CQZ_OperationContext& context, bool whole);
    virtual void VisitBlock(CQZ_Content_S_Block& block, CQZ_OperationContext& context);
    virtual void VisitInlineElement(CQZ_Content_S_Element& element, CQZ_OperationContext& context);
    virtual void VisitText(CQZ_Content_S_Paragraph& paragraph, int32_t from, int32_t to, bool whole,
                           CQZ_OperationContext& context);

    uint8_t GetFlags() const { return mFlags; }
    bool HasFlag(uint8_t flag) const { return (mFlags & flag) != 0; }
    void SetFlag(uint8_t flag, bool on) { mFlags = static_cast<uint8_t>(on ? (mFlags | flag) : (mFlags & ~flag)); }
    bool IsNothingDone() const { return HasFlag(kNothingDone); }

    // The part of the document the operation applies to; empty for document-level operations.
    const CQZ_ContentRange& GetSelection() const { return mSelection; }
    void SetSelection(const CQZ_ContentRange& range) { mSelection = range; }
    // The view that issued the operation, or kIssuedByEditor; views compare themselves with it, and
    // only operations of one originator merge.
    uintptr_t GetOriginator() const { return mOriginator; }
    void SetOriginator(uintptr_t originator) { mOriginator = originator; }
    int32_t GetUpdateCodeOverride() const { return mUpdateCodeOverride; }
    void SetUpdateCodeOverride(int32_t code) { mUpdateCodeOverride = code; }
    CQZ_Operation* GetInverse() const { return moInverse; }

protected:
    // Steps of the Perform protocol that every operation shares.
    // Whether this Perform builds the inverse: the operation is undoable, the context performs no
    // inverse, and none has been built yet.
    bool NeedsInverse(const CQZ_OperationContext& context) const;
    // Takes the inverse over: it gets the originator, loses its undoable bit and is told it is filled.
    void SetInverse(CQZ_Operation* inverse);
    // Walks the operation's selection with this operation's visits, in a context nested in the given
    // one with the walk flags and the run flags added.
    void WalkSelection(CQZ_OperationContext& context, uint8_t walkFlags, uint8_t runFlags = 0);
    // The document editor's document lock, which a Perform holds from before it builds its inverse
    // until the views are told; null when no document editor runs the context's work.
    static CQZ_VThreadLock* GetDocumentLock(const CQZ_OperationContext& context);
    // Tells the views of the body panes about the Perform; the issuing view notes the selection.
    static void TellViews(CQZ_OperationContext& context);
    // Queues update-layouts, urgent, on the editor's thread with the code and the context's resulting
    // selection. Called after the document lock is released.
    static void QueueLayoutUpdate(CQZ_OperationContext& context, int32_t code);
    // The same over the part of the document that changed, where that differs from the selection the
    // issuing view takes (a deletion across paragraphs: the layout must reach what went).
    static void QueueLayoutUpdate(CQZ_OperationContext& context, int32_t code, const CQZ_ContentRange& range);

private:
    CQZ_Operation* moInverse;
    CQZ_ContentRange mSelection;
    uint8_t mFlags;
    uintptr_t mOriginator;
    int32_t mUpdateCodeOverride;
};
