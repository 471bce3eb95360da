// CQZ_SpellingSession: the state of one spelling pass over text.
#pragma once

#include <cstdint>

#include "QZ_Object.h"
#include "QZ_String.h"

class CQZ_DocumentContext;
class CQZ_Misspelling;
class CQZ_SpellChecker;

// Made on the stack by its users. Offsets are inclusive; -1 is none.
class CQZ_SpellingSession : public CQZ_Exportable
{
public:
    static constexpr uint8_t kEndedAtLineBreak = 0x01;

    CQZ_SpellingSession(CQZ_SpellChecker* checker, CQZ_DocumentContext* context);
    // On the checker of the document editor that runs the context's work, as layout checks a
    // paragraph; without an editor or a checker spelling is off.
    explicit CQZ_SpellingSession(CQZ_DocumentContext* context);
    CQZ_SpellingSession(const CQZ_SpellingSession&) = delete;
    CQZ_SpellingSession& operator=(const CQZ_SpellingSession&) = delete;

    // Empties the word and the replacement; the previous word and the misspelling stay.
    void Reset();
    bool IsSpellingOn() const;

    CQZ_SpellChecker* GetChecker() const { return moChecker; }
    CQZ_DocumentContext* GetDocumentContext() const { return moContext; }
    void SetWord(const CQZ_String& word, int32_t start, int32_t end);
    const CQZ_String& GetWord() const { return mWord; }
    int32_t GetWordStart() const { return mWordStart; }
    int32_t GetWordEnd() const { return mWordEnd; }
    const CQZ_String& GetPreviousWord() const { return mPreviousWord; }
    void SetPreviousWord(const CQZ_String& word) { mPreviousWord = word; }
    uint8_t GetFlags() const { return mFlags; }
    void SetFlags(uint8_t flags) { mFlags = flags; }
    int32_t GetScanPosition() const { return mScanPosition; }
    void SetScanPosition(int32_t position) { mScanPosition = position; }
    CQZ_Misspelling* GetMisspelling() const { return moMisspelling; }
    void SetMisspelling(CQZ_Misspelling* misspelling) { moMisspelling = misspelling; }
    const CQZ_String& GetReplacement() const { return mReplacement; }

private:
    CQZ_SpellChecker* moChecker;
    int32_t mScanPosition = 0;
    CQZ_DocumentContext* moContext;
    CQZ_String mWord;
    int32_t mWordStart = -1;
    int32_t mWordEnd = -1;
    CQZ_String mPreviousWord;
    CQZ_Misspelling* moMisspelling = nullptr;
    uint8_t mFlags = 0;
    CQZ_String mReplacement;
    int32_t mEntryKind = 0;
};
