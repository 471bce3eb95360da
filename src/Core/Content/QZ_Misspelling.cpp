// A rejected word with its offsets and the checker's result codes.
#include "QZ_Misspelling.h"

CQZ_Misspelling::CQZ_Misspelling(const CQZ_Misspelling& other)
    : CQZ_Exportable(other), mWord(other.mWord), mStart(other.mStart), mEnd(other.mEnd), mSuggestions(other.mSuggestions),
      mFlags(other.mFlags)
{
    other.mResultCodes.ForEach([this](CQZ_SpellResultCode* code) { mResultCodes.Add(code->Clone()); });
}

int32_t CQZ_Misspelling::GetFirstResultCode() const
{
    return mResultCodes.GetSize() > 0 ? mResultCodes.GetAt(0)->GetCode() : 0;
}
