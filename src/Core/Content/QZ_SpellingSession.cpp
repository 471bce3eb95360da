// One spelling pass: the current word, its offsets and the word before it.
#include "QZ_SpellingSession.h"

#include "QZ_DocumentContext.h"
#include "QZ_SpellChecker.h"

// Carries the state of one pass over a document's words: SetWord records the current word for the
// checker to read, and Reset clears it for a new pass.
CQZ_SpellingSession::CQZ_SpellingSession(CQZ_SpellChecker* checker, CQZ_DocumentContext* context)
    : moChecker(checker), moContext(context)
{
}

// A null context leaves the checker null too, and IsSpellingOn then answers false.
CQZ_SpellingSession::CQZ_SpellingSession(CQZ_DocumentContext* context)
    : CQZ_SpellingSession(context ? context->GetSpellChecker() : nullptr, context)
{
}

void CQZ_SpellingSession::Reset()
{
    mWord.Empty();
    mReplacement.Empty();
    mWordStart = mWordEnd = -1;
    mScanPosition = 0;
    mEntryKind = 0;
    // Clears this one bit; the other flags outlast a reset.
    mFlags &= static_cast<uint8_t>(~kEndedAtLineBreak);
}

bool CQZ_SpellingSession::IsSpellingOn() const
{
    return moChecker && moChecker->GetOptions().IsSpellCheckOn();
}

void CQZ_SpellingSession::SetWord(const CQZ_String& word, int32_t start, int32_t end)
{
    mWord = word;
    mWordStart = start;
    mWordEnd = end;
}
