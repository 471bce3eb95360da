// CQZ_Misspelling made from the word a spelling session has just rejected.
#include "QZ_Misspelling.h"

#include "QZ_SpellingSession.h"

CQZ_Misspelling::CQZ_Misspelling(const CQZ_SpellingSession& session, int32_t code)
    : mWord(session.GetWord()), mStart(session.GetWordStart()), mEnd(session.GetWordEnd())
{
    mResultCodes.Add(new CQZ_SpellResultCode(code));
}
