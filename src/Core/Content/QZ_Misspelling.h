// CQZ_Misspelling and CQZ_SpellResultCode: a word the spelling checker rejected and why.
#pragma once

#include <cstdint>

#include "QZ_Object.h"
#include "QZ_ObjectArray.h"
#include "QZ_String.h"
#include "QZ_StringList.h"

class CQZ_SpellingSession;

class CQZ_SpellResultCode : public CQZ_Exportable
{
public:
    enum Code : int32_t
    {
        kMisspelled = 1,
        kAutomaticChange = 2,
        kConditionalChange = 3,
        kEngine8 = 4,
        kEngine16 = 5,
        kEngine32 = 6,
        kDoubledWord = 7,
    };

    explicit CQZ_SpellResultCode(int32_t code) : mCode(code) {}
    CQZ_SpellResultCode* Clone() const { return new CQZ_SpellResultCode(mCode); }
    int32_t GetCode() const { return mCode; }

private:
    int32_t mCode;
};

// The offsets are inclusive, as the session gave them.
class CQZ_Misspelling : public CQZ_Exportable
{
public:
    CQZ_Misspelling(const CQZ_SpellingSession& session, int32_t code);
    CQZ_Misspelling(const CQZ_Misspelling& other);
    CQZ_Misspelling& operator=(const CQZ_Misspelling&) = delete;
    ~CQZ_Misspelling() override = default;

    const CQZ_String& GetWord() const { return mWord; }
    int32_t GetStart() const { return mStart; }
    int32_t GetEnd() const { return mEnd; }
    // 0 when there is none.
    int32_t GetFirstResultCode() const;
    // The replacements offered for the word, the engine's own correction first.
    void AddSuggestion(const wchar_t* word) { mSuggestions.Add(word); }
    int32_t GetSuggestionCount() const { return mSuggestions.GetSize(); }
    const CQZ_String& GetSuggestionAt(int32_t index) const { return mSuggestions.GetText(index); }

private:
    CQZ_String mWord;
    int32_t mStart;
    int32_t mEnd;
    TQZ_ObjectArray<CQZ_SpellResultCode> mResultCodes{true};
    CQZ_StringList mSuggestions;
    uint8_t mFlags = 0;
};
