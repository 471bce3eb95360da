// Checking one word: the ignore list, doubled words, digit-only words, then the engine's answer.
#include "QZ_SpellChecker.h"

#include "QZ_Misspelling.h"
#include "QZ_SpellingSession.h"

namespace {

// Decides whether a session's word is accepted, answered by null, or rejected with a new
// misspelling record. CheckWord tries the cheap local rules first and passes what is left to the
// engine, whose result code picks the kind of record. The ignore list that can accept a word early
// is filled word by word or from a document's blank-separated text, and can be written back in
// that form.
bool IsAllDigits(const CQZ_String& word)
{
    for (int32_t i = 0; i < word.GetLength(); ++i)
        if (word[i] < L'0' || word[i] > L'9')
            return false;
    return !word.IsEmpty();
}

} // namespace

bool CQZ_SpellIgnoreList::Contains(const wchar_t* word, bool exact) const
{
    return exact ? mWords.Find(word) != nullptr : mWords.FindNoCase(word) != nullptr;
}

void CQZ_SpellIgnoreList::Add(const wchar_t* word)
{
    mWords.AddUnique(word);
}

void CQZ_SpellChecker::AddIgnored(const wchar_t* word)
{
    mIgnoreList.Add(word);
}

CQZ_Misspelling* CQZ_SpellChecker::CheckWord(CQZ_SpellingSession& session)
{
    const CQZ_String& word = session.GetWord();
    // Comes before the doubled-word test, so an ignored word may be repeated without a report.
    if (mIgnoreList.Contains(word, true))
        return nullptr;
    // Case is disregarded, so "The the" counts as doubled. The default third byte, 0x02, has bit
    // 0x01 clear, which leaves this test off until the option is set.
    if (mOptions.ReportsDoubledWords() && word.EqualNoCase(session.GetPreviousWord()))
        return new CQZ_Misspelling(session, CQZ_SpellResultCode::kDoubledWord);
    // On by default, as 0x21 contains 0x20: "2024" is accepted here, while "3rd" goes on to the
    // engine.
    if (mOptions.IgnoresDigitsWords() && IsAllDigits(word))
        return nullptr;
    return CheckWithEngine(session);
}

namespace {

// A replacement that differs from the word is a misspelling whose first suggestion is that replacement.
CQZ_Misspelling* WithCorrection(CQZ_SpellingSession& session, int32_t code, const CQZ_String& replacement)
{
    // A replacement equal to the word changes nothing, so the word is accepted.
    if (replacement == session.GetWord())
        return nullptr;
    auto* misspelling = new CQZ_Misspelling(session, code);
    misspelling->AddSuggestion(replacement.GetText());
    return misspelling;
}

} // namespace

CQZ_Misspelling* CQZ_SpellChecker::CheckWithEngine(CQZ_SpellingSession& session)
{
    if (!moEngineAnswer)
        return nullptr;
    CQZ_String replacement;
    switch (moEngineAnswer->CheckWord(session.GetWord(), replacement)) {
    case kEngineMisspelled:
        return new CQZ_Misspelling(session, CQZ_SpellResultCode::kMisspelled);
    case kEngineAutoChange:
        return WithCorrection(session, CQZ_SpellResultCode::kAutomaticChange, replacement);
    case kEngineConditionalChange:
        return WithCorrection(session, CQZ_SpellResultCode::kConditionalChange, replacement);
    case kEngine8:
        return new CQZ_Misspelling(session, CQZ_SpellResultCode::kEngine8);
    case kEngine16:
        return new CQZ_Misspelling(session, CQZ_SpellResultCode::kEngine16);
    case kEngine32:
        return new CQZ_Misspelling(session, CQZ_SpellResultCode::kEngine32);
    // Takes 0, the accepting code, and any code not listed above.
    default:
        return nullptr;
    }
}

void QZ_ReadDocumentIgnoreList(CQZ_SpellChecker& checker, const wchar_t* words)
{
    if (!words)
        return;
    CQZ_String word;
    // The loop has no end test because the terminating null must also pass through the body, to
    // add the last word.
    for (const wchar_t* c = words;; ++c) {
        if (*c && *c != L' ' && *c != L'\t') {
            word.AppendChar(*c);
            continue;
        }
        // Runs of blanks add nothing: in "a  b" the second blank finds the word already empty.
        if (!word.IsEmpty())
            checker.GetIgnoreList().Add(word.GetText());
        word.Empty();
        if (!*c)
            break;
    }
}

void QZ_WriteDocumentIgnoreList(CQZ_SpellChecker& checker, CQZ_String& content)
{
    content.Empty();
    checker.GetIgnoreList().GetWords().Join(content, L' ');
}
