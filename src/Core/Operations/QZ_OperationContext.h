// CQZ_OperationContext: what one run of an edit operation carries: its document, operation, walk and results.
//
// A plain record made on the stack for one Perform. A walk over the selection runs in a context nested in
// the Perform's: the content's walk steps call the Visit slots of its operation by its walk flags (the
// element, paragraph and block steps in src/Core/Operations), computing the walk selection for each
// element they visit. A deletion walk records its deleted and merged ranges and where the caret goes.
#pragma once

#include <cstdint>

#include "QZ_BorderSides.h"
#include "QZ_ContentRange.h"
#include "QZ_ContentSelection.h"
#include "QZ_IntArray.h"
#include "QZ_ObjectArray.h"

class CQZ_Content;
class CQZ_DocumentContext;
class CQZ_HTMLDocument;
class CQZ_Operation;

// The whole children a removal takes out of one block, kept instead of deleted: an undone insertion
// keeps what it had put in, so that its redo puts the same objects back. They arrive last first.
struct SQZ_RemovedChildren
{
    CQZ_Content* mParent = nullptr;
    TQZ_ObjectArray<CQZ_Content> mChildren{true};
};

class CQZ_OperationContext
{
public:
    // Which Visit slots the content walk calls.
    enum WalkFlag : uint8_t {
        kWalkSkipsBlocks = 0x01,       // blocks are visited neither as elements nor as blocks
        kWalkParagraphs = 0x02,        // VisitParagraph, with the whole-paragraph flag
        kWalkAnchoredElements = 0x04,  // the inline element of a one-character part, not its paragraph
        kWalkInlineElements = 0x08,    // VisitInlineElement
        kWalkBlocks = 0x10,            // VisitBlock
        kWalkElements = 0x20,          // VisitElement for blocks, inline elements and paragraphs
        kWalkText = 0x40,              // VisitText with each paragraph's selected range
        kWalkTables = 0x80,            // VisitElement for tables, even when blocks are skipped
    };
    enum RunFlag : uint8_t {
        kRunVisitsCells = 0x01,        // VisitElement for table cells, even when blocks are skipped
        kRunPerformsInverse = 0x02,    // an undo: no inverse is built
        kRunTextStyleVisited = 0x04,   // set by the visits of change-text-style
        kRunInBatch = 0x08,            // part of a batch that queues one update of its own at the end
    };

    explicit CQZ_OperationContext(CQZ_DocumentContext* document);
    // For a walk or an inverse inside another run: the outer document, run flags 1 and 3, both
    // border-side sets and the keeper of removed children; the rest as new.
    CQZ_OperationContext(const CQZ_OperationContext& outer, CQZ_Operation* operation);
    CQZ_OperationContext(const CQZ_OperationContext&) = delete;
    CQZ_OperationContext& operator=(const CQZ_OperationContext&) = delete;

    CQZ_DocumentContext* GetDocumentContext() const { return moDocument; }
    // The document context's document; null without a context.
    CQZ_HTMLDocument* GetDocument() const;

    // The selection a walk covers, computed for each element on the way; not owned, null until set.
    CQZ_ContentSelection* GetWalkSelection() const { return moWalkSelection; }
    void SetWalkSelection(CQZ_ContentSelection* selection) { moWalkSelection = selection; }
    CQZ_ContentSelection& GetSelection() { return *moWalkSelection; }

    CQZ_Operation* GetOperation() const { return moOperation; }
    void SetOperation(CQZ_Operation* operation) { moOperation = operation; }

    uint8_t GetWalkFlags() const { return mWalkFlags; }
    void SetWalkFlags(uint8_t flags) { mWalkFlags = flags; }
    bool HasWalkFlag(WalkFlag flag) const { return (mWalkFlags & flag) != 0; }
    uint8_t GetRunFlags() const { return mRunFlags; }
    void SetRunFlags(uint8_t flags) { mRunFlags = flags; }
    bool HasRunFlag(RunFlag flag) const { return (mRunFlags & flag) != 0; }
    void SetRunFlag(RunFlag flag, bool on)
    {
        mRunFlags = static_cast<uint8_t>(on ? (mRunFlags | flag) : (mRunFlags & ~flag));
    }

    // What the Perform changed, and the selection the issuing view shows afterwards.
    CQZ_ContentRange& GetChangedRange() { return mChangedRange; }
    CQZ_ContentRange& GetResultingSelection() { return mResultingSelection; }
    // Scratch of the operations.
    CQZ_ContentRange& GetWorkRange() { return mWorkRange; }
    CQZ_IntArray& GetWorkList() { return mWorkList; }
    CQZ_ContentRange& GetSecondWorkRange() { return mSecondWorkRange; }
    CQZ_ContentRange& GetThirdWorkRange() { return mThirdWorkRange; }
    uint8_t GetWorkFlag() const { return mWorkFlag; }
    void SetWorkFlag(uint8_t flag) { mWorkFlag = flag; }
    // The border sides a visited cell has on the outline of the selected cells (all until a walk sets
    // them), and its sides shared with other selected cells (none until then).
    CQZ_BorderSides& GetOutlineSides() { return mOutlineSides; }
    CQZ_BorderSides& GetInnerSides() { return mInnerSides; }

    // Emptied blocks get their default content; an element that offered itself is also walked into.
    bool FillsEmptiedBlocks() const { return mFillEmptiedBlocks; }
    void SetFillEmptiedBlocks(bool on) { mFillEmptiedBlocks = on; }
    bool WalksIntoChildren() const { return mWalkIntoChildren; }
    void SetWalkIntoChildren(bool on) { mWalkIntoChildren = on; }
    CQZ_ContentRange& GetDeletedRange() { return mDeletedRange; }
    CQZ_ContentRange& GetMergeRange() { return mMergeRange; }
    CQZ_IntArray& GetCaretPath() { return mCaretPath; }
    // Not owned; null when a removal deletes what it takes out.
    SQZ_RemovedChildren* GetRemovedChildren() const { return moRemovedChildren; }
    void SetRemovedChildren(SQZ_RemovedChildren* keeper) { moRemovedChildren = keeper; }
    // Whether the parent's removed children go to the keeper as they are: it asks for that parent's, and
    // the walk selection's ends lie between the parent's children, so that each one it covers goes whole.
    bool KeepsRemovedChildrenOf(CQZ_Content& parent) const;
    // Takes the child over.
    void KeepRemoved(CQZ_Content* child);

private:
    CQZ_DocumentContext* moDocument;
    CQZ_ContentSelection* moWalkSelection = nullptr;
    CQZ_Operation* moOperation = nullptr;
    uint8_t mWalkFlags = kWalkSkipsBlocks;
    uint8_t mRunFlags = 0;
    CQZ_ContentRange mChangedRange;
    CQZ_ContentRange mResultingSelection;
    CQZ_ContentRange mWorkRange;
    CQZ_IntArray mWorkList;
    CQZ_ContentRange mSecondWorkRange;
    CQZ_ContentRange mThirdWorkRange;
    uint8_t mWorkFlag = 1;
    CQZ_BorderSides mOutlineSides;
    CQZ_BorderSides mInnerSides;
    bool mFillEmptiedBlocks = false;
    bool mWalkIntoChildren = false;
    CQZ_ContentRange mDeletedRange;
    CQZ_ContentRange mMergeRange;
    CQZ_IntArray mCaretPath;
    SQZ_RemovedChildren* moRemovedChildren = nullptr;
};
