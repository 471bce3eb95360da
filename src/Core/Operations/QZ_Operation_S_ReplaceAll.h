// CQZ_Operation_S_ReplaceAll: every match of a find pattern replaced in one undo step, by one paste per match.
#pragma once

#include <cstdint>

#include "QZ_ContentRange.h"
#include "QZ_FindReplace.h"
#include "QZ_ObjectArray.h"
#include "QZ_OperationKind.h"

class CQZ_Operation_S_Paste;

// It edits nothing itself: each match is replaced by a paste performed as part of a batch, so that the
// pastes neither tell the views nor queue updates; the replace-all does both once at the end. Its inverse
// keeps the first Perform's pastes and undoes them from the last; a redo performs new pastes over the same
// text and drops them, as the kept ones still undo what it did.
class CQZ_Operation_S_ReplaceAll : public TQZ_OperationKind<CQZ_Operation_S_ReplaceAll, kQZ_OperationReplaceAll>
{
public:
    CQZ_Operation_S_ReplaceAll();
    // The find state by its copy rule, the pastes cloned.
    CQZ_Operation_S_ReplaceAll(const CQZ_Operation_S_ReplaceAll& other);
    ~CQZ_Operation_S_ReplaceAll() override;

    void Perform(CQZ_OperationContext& context) override;

    // The pattern, replacement and options; its replacement count is that of the last Perform.
    CQZ_FindReplace& GetFindState() { return mFind; }
    const CQZ_FindReplace& GetFindState() const { return mFind; }
    int32_t GetPasteCount() const { return moPastes.GetSize(); }
    const CQZ_ContentRange& GetRestoreSelection() const { return mRestoreSelection; }

    // Tests make the paste with this number (counted from 1 in each Perform) fail; 0 for none.
    static void SetFailingPasteForTests(int32_t number);

private:
    bool ReplaceMatches(CQZ_OperationContext& context, CQZ_ContentRange& changed);
    bool UndoPastes(CQZ_OperationContext& context, CQZ_ContentRange& changed);
    CQZ_Operation_S_Paste* MakePaste(const CQZ_ContentRange& found);

    CQZ_FindReplace mFind;
    TQZ_ObjectArray<CQZ_Operation_S_Paste> moPastes{true};
    CQZ_ContentRange mRestoreSelection;
};
