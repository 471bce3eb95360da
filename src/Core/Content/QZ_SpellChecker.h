// CQZ_SpellChecker, CQZ_SpellOptions, CQZ_SpellIgnoreList and CQZ_SpellEngineAnswer: a document's spelling checker.
#pragma once

#include <cstdint>

#include "QZ_Object.h"
#include "QZ_String.h"
#include "QZ_StringList.h"

class CQZ_Misspelling;
class CQZ_SpellingSession;

// Three flag bytes; a new record holds the registered defaults.
class CQZ_SpellOptions
{
public:
    static constexpr uint8_t kSpellCheck = 0x01; // byte 0
    static constexpr uint8_t kIgnoreDigitsWords = 0x20; // byte 0
    static constexpr uint8_t kReportDoubledWords = 0x01; // byte 2
    static constexpr uint8_t kDefaultByte0 = 0x21;
    static constexpr uint8_t kDefaultByte1 = 0x93;
    static constexpr uint8_t kDefaultByte2 = 0x02;

    bool IsSpellCheckOn() const { return (mBytes[0] & kSpellCheck) != 0; }
    bool IgnoresDigitsWords() const { return (mBytes[0] & kIgnoreDigitsWords) != 0; }
    bool ReportsDoubledWords() const { return (mBytes[2] & kReportDoubledWords) != 0; }
    uint8_t GetByte(int32_t index) const { return mBytes[index]; }
    void SetByte(int32_t index, uint8_t value) { mBytes[index] = value; }

private:
    uint8_t mBytes[3] = {kDefaultByte0, kDefaultByte1, kDefaultByte2};
};

// The words this document ignores.
class CQZ_SpellIgnoreList : public CQZ_Exportable
{
public:
    bool Contains(const wchar_t* word, bool exact) const;
    void Add(const wchar_t* word);
    int32_t GetSize() const { return mWords.GetSize(); }
    const CQZ_StringList& GetWords() const { return mWords; }

private:
    CQZ_StringList mWords;
};

// What the spelling engine answers for one word, in the engine's own result codes (0 accepts;
// 1 misspelled; 2 and 4 offer a replacement; 8, 16 and 32 its other findings).
class CQZ_SpellEngineAnswer : public CQZ_Object
{
public:
    virtual int32_t CheckWord(const CQZ_String& word, CQZ_String& replacement) = 0;
};

class CQZ_SpellChecker;

// The words of a document's "ignored-words" META content, separated by blanks, join the checker's
// ignore list; nothing for a null text.
void QZ_ReadDocumentIgnoreList(CQZ_SpellChecker& checker, const wchar_t* words);
// The checker's ignore list as such a content: the words separated by blanks.
void QZ_WriteDocumentIgnoreList(CQZ_SpellChecker& checker, CQZ_String& content);

class CQZ_SpellChecker : public CQZ_Exportable
{
public:
    enum EngineResult : int32_t
    {
        kEngineMisspelled = 1,
        kEngineAutoChange = 2,
        kEngineConditionalChange = 4,
        kEngine8 = 8,
        kEngine16 = 16,
        kEngine32 = 32,
    };

    CQZ_SpellChecker() = default;
    CQZ_SpellChecker(const CQZ_SpellChecker&) = delete;
    CQZ_SpellChecker& operator=(const CQZ_SpellChecker&) = delete;

    // A new record for the session's word when it is rejected; the caller takes it.
    CQZ_Misspelling* CheckWord(CQZ_SpellingSession& session);
    CQZ_Misspelling* CheckWithEngine(CQZ_SpellingSession& session);
    void AddIgnored(const wchar_t* word);

    CQZ_SpellOptions& GetOptions() { return mOptions; }
    const CQZ_SpellOptions& GetOptions() const { return mOptions; }
    CQZ_SpellIgnoreList& GetIgnoreList() { return mIgnoreList; }
    // Not owned; without one, the engine accepts every word.
    void SetEngineAnswer(CQZ_SpellEngineAnswer* answer) { moEngineAnswer = answer; }

private:
    CQZ_SpellIgnoreList mIgnoreList;
    CQZ_SpellOptions mOptions;
    CQZ_SpellEngineAnswer* moEngineAnswer = nullptr;
};
