// CQZ_Operation_S_PasteInsertCharacters: typed characters put straight into the paragraph at the caret, merged into one undo step per typing run.
#pragma once

#include <cstdint>

#include "QZ_OperationKind.h"
#include "QZ_ShortArray.h"

class CQZ_Content_S_Paragraph;

// The inverse is the same class without characters: performed as an inverse it removes its selection,
// the inserted text, which a typing merge grows in place.
class CQZ_Operation_S_PasteInsertCharacters
    : public TQZ_OperationKind<CQZ_Operation_S_PasteInsertCharacters, kQZ_OperationPasteInsertCharacters>
{
public:
    int32_t MergeInto(CQZ_Operation& previous) override;
    void Perform(CQZ_OperationContext& context) override;

    int32_t GetTypingRun() const { return mTypingRun; }
    void SetTypingRun(int32_t run) { mTypingRun = run; }
    const CQZ_ShortArray& GetCharacters() const { return mCharacters; }
    void AppendCharacter(wchar_t character) { mCharacters.Append(static_cast<uint16_t>(character)); }

private:
    bool InsertCharacters(CQZ_OperationContext& context);
    void RemoveSelection(CQZ_OperationContext& context);

    int32_t mTypingRun = 0;
    CQZ_ShortArray mCharacters;
};
