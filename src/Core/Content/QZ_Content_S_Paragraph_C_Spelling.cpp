// CQZ_Content_S_Paragraph: its misspelled words, found with the spelling checker, and the words it ignores.
#include "QZ_Content_S_Paragraph.h"

#include <cwctype>

#include "QZ_Attribute.h"
#include "QZ_Misspelling.h"
#include "QZ_MisspellingList.h"
#include "QZ_SpellChecker.h"
#include "QZ_SpellingSession.h"

namespace {

// Finds the words of a paragraph, has the session's checker judge each one and keeps the
// misspellings it returns. CheckSpelling scans the text and skips words inside ignored spans, and
// CheckWordAt prepares the session for one word. Ignored words are stored as span runs among the
// attributes, while misspellings live in a list created on first use. The text uses excluded ends
// and the misspellings inclusive ones, so the methods convert between the two.
bool IsWordCharacter(uint16_t c)
{
    return c != CQZ_Content_S_Paragraph::kElementCharacter && std::iswalnum(c) != 0;
}

bool IsApostrophe(uint16_t c)
{
    return c == L'\'' || c == 0x2019;
}

} // namespace

void CQZ_Content_S_Paragraph::ForgetSpelling()
{
    SetMark(false);
    if (Misspellings())
        Misspellings()->RemoveAll();
}

// A word is a run of letters and digits with inner apostrophes.
void CQZ_Content_S_Paragraph::CheckSpelling(CQZ_SpellingSession& session)
{
    ForgetSpelling();
    // Set after ForgetSpelling, which clears the mark, and before the test below, so the paragraph
    // is marked even when spelling is off.
    SetMark(true);
    if (!session.IsSpellingOn())
        return;
    const int32_t count = mText.GetSize();
    for (int32_t i = 0; i < count;) {
        if (!IsWordCharacter(mText[i])) {
            ++i;
            continue;
        }
        const int32_t start = i;
        // An apostrophe counts only when a word character follows it: "don't" is one word, while
        // in "dogs'" the word ends before the apostrophe. The bound on i + 1 keeps the look-ahead
        // inside the text.
        while (i < count && (IsWordCharacter(mText[i])
                             || (IsApostrophe(mText[i]) && i + 1 < count && IsWordCharacter(mText[i + 1]))))
            ++i;
        if (!IsInIgnoredSpan(start, i))
            CheckWordAt(session, start, i);
    }
}

void CQZ_Content_S_Paragraph::CheckWordAt(CQZ_SpellingSession& session, int32_t start, int32_t end)
{
    CQZ_String word;
    for (int32_t i = start; i < end; ++i)
        word += static_cast<wchar_t>(mText[i]);
    session.Reset();
    session.SetScanPosition(end);
    // The session takes an inclusive end: a word from 3 to 7 is passed as 3 and 6.
    session.SetWord(word, start, end - 1);
    if (GetCharAt(end) == kLineBreak)
        session.SetFlags(session.GetFlags() | CQZ_SpellingSession::kEndedAtLineBreak);
    if (CQZ_Misspelling* misspelling = session.GetChecker()->CheckWord(session))
        AddMisspelling(misspelling);
    // Set only after the check, so that the checker does not see the word as its own predecessor.
    session.SetPreviousWord(word);
}

void CQZ_Content_S_Paragraph::AddMisspelling(CQZ_Misspelling* misspelling)
{
    SRare& rare = Rare();
    if (!rare.mMisspellings)
        rare.mMisspellings = new CQZ_MisspellingList;
    rare.mMisspellings->Add(misspelling);
    InvalidateRuns();
}

bool CQZ_Content_S_Paragraph::IsInIgnoredSpan(int32_t first, int32_t end) const
{
    for (int32_t i = 0; i < mAttributes.GetSize(); ++i) {
        const CQZ_Attribute* run = GetAttributeAt(i);
        // One span must hold the whole word; two adjoining spans that cover it together do not
        // count.
        if (run->IsIgnoredWord() && run->GetStart() <= first && end <= run->GetEnd())
            return true;
    }
    return false;
}

CQZ_Misspelling* CQZ_Content_S_Paragraph::GetMisspellingAt(int32_t index) const
{
    return Misspellings() ? Misspellings()->FindAt(index) : nullptr;
}

int32_t CQZ_Content_S_Paragraph::GetMisspellingCode(int32_t index) const
{
    const CQZ_Misspelling* misspelling = GetMisspellingAt(index);
    return misspelling ? misspelling->GetFirstResultCode() : 0;
}

// The range is first to end, end excluded; misspellings keep inclusive ends.
CQZ_Misspelling* CQZ_Content_S_Paragraph::FindMisspellingsInRange(int32_t first, int32_t end) const
{
    return Misspellings() ? Misspellings()->FindInRange(first, end - 1) : nullptr;
}

void CQZ_Content_S_Paragraph::MarkIgnoredWord(int32_t first, int32_t end)
{
    CQZ_Attribute* span = QZ_CreateAttribute(CQZ_Attribute::kTypeSpan);
    span->SetIgnoredWord(true);
    // The list takes the span over, and AddRun invalidates the runs and the style.
    AddRun(span, first, end);
    for (int32_t i = Misspellings() ? Misspellings()->GetSize() - 1 : -1; i >= 0; --i) {
        const CQZ_Misspelling* misspelling = Misspellings()->GetAt(i);
        // The stored end is inclusive, hence the strict comparison: with the range 3 to 7, a
        // misspelling from 3 to 6 goes and one from 3 to 7 stays.
        if (misspelling->GetStart() >= first && misspelling->GetEnd() < end)
            Misspellings()->RemoveRange(misspelling->GetStart(), misspelling->GetEnd());
    }
}

void CQZ_Content_S_Paragraph::UnmarkIgnoredWord(int32_t first, int32_t end)
{
    if (CQZ_Attribute* span = FindSpanRun(first, end))
        span->SetIgnoredWord(false);
    // Without its mark the span is a plain one, which TidySpans may merge with others or drop if
    // it has no formatting.
    TidySpans();
}

void CQZ_Content_S_Paragraph::ForgetMisspelledWord(const wchar_t* word)
{
    // The runs are invalidated only when a misspelling was really removed.
    if (Misspellings() && Misspellings()->RemoveWord(word) > 0)
        InvalidateRuns();
}
