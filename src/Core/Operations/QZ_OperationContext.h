// CQZ_OperationContext: what one edit operation's run over the content carries.
#pragma once

#include <cstdint>

#include "QZ_BorderSides.h"
#include "QZ_ContentRange.h"
#include "QZ_ContentSelection.h"
#include "QZ_IntArray.h"
#include "QZ_Object.h"

class CQZ_Content;
class CQZ_DocumentContext;

// The selection is computed per visited element; the flags say which objects are visited. An
// operation overrides the visit steps; the delete step records its deleted and merged ranges and
// where the caret goes.
class CQZ_OperationContext : public CQZ_Object
{
public:
    enum Flag : uint32_t
    {
        kStopAtVisited = 0x01,
        kVisitInlineElements = 0x08,
        kSecondVisit = 0x10,
        kVisitBlocks = 0x20,
        kVisitTables = 0x80,
        kVisitCells = 0x100,
    };

    explicit CQZ_OperationContext(CQZ_DocumentContext* context) : moDocumentContext(context) {}

    virtual void VisitStep(CQZ_Content&) {}
    virtual void SecondVisitStep(CQZ_Content&) {}
    virtual void InlineElementVisitStep(CQZ_Content&) {}

    CQZ_ContentSelection& GetSelection() { return mSelection; }
    CQZ_DocumentContext* GetDocumentContext() const { return moDocumentContext; }
    bool HasFlag(Flag flag) const { return (mFlags & flag) != 0; }
    void SetFlag(Flag flag, bool on) { mFlags = on ? (mFlags | flag) : (mFlags & ~flag); }

    // Emptied blocks get their default content; an element that offered itself is also walked into.
    bool FillsEmptiedBlocks() const { return mFillEmptiedBlocks; }
    void SetFillEmptiedBlocks(bool on) { mFillEmptiedBlocks = on; }
    bool WalksIntoChildren() const { return mWalkIntoChildren; }
    void SetWalkIntoChildren(bool on) { mWalkIntoChildren = on; }

    CQZ_ContentRange& GetDeletedRange() { return mDeletedRange; }
    CQZ_ContentRange& GetMergeRange() { return mMergeRange; }
    CQZ_IntArray& GetCaretPath() { return mCaretPath; }
    // The sides of a visited cell on the outline of the cell range, and its inner sides that are not.
    CQZ_BorderSides& GetOutlineSides() { return mOutlineSides; }
    CQZ_BorderSides& GetInnerSides() { return mInnerSides; }

private:
    CQZ_ContentSelection mSelection;
    CQZ_DocumentContext* moDocumentContext;
    uint32_t mFlags = 0;
    bool mFillEmptiedBlocks = false;
    bool mWalkIntoChildren = false;
    CQZ_ContentRange mDeletedRange;
    CQZ_ContentRange mMergeRange;
    CQZ_IntArray mCaretPath;
    CQZ_BorderSides mOutlineSides;
    CQZ_BorderSides mInnerSides;
};
