// The compute-statistics event: a walk over each top-level object, counting characters, words and P tags.
#include "QZ_VEvent_S_ComputeStatistics.h"

#include "QZ_ContentWalker.h"
#include "QZ_HTMLDocument.h"
#include "QZ_HTMLDocumentRoots.h"
#include "QZ_VEditor_S_Document.h"

namespace {

bool IsSeparator(uint16_t c)
{
    return c == 1 || c == L'\t' || c == L'\r' || c == L' ' || c == 0xA0;
}

// The counts of one walk, carried from one top-level object to the next.
class CCounter
{
public:
    explicit CCounter(CQZ_TextStatistics& statistics) : mStatistics(statistics) {}

    void Take(const CQZ_ContentToken& token)
    {
        if (token.IsCharacter())
            TakeCharacter(token.mCharacter);
        else if (token.IsTag())
            TakeTag(token);
    }

private:
    void TakeCharacter(uint16_t c)
    {
        ++mStatistics.mCharacters;
        if (IsSeparator(c)) {
            mInWord = false;
        } else if (!mInWord) {
            ++mStatistics.mWords;
            mInWord = true;
        }
        mStatistics.mChanged = 1;
    }

    void TakeTag(const CQZ_ContentToken& token)
    {
        mInWord = false;
        if (token.IsStartTag() && token.GetTagName().EqualNoCase(L"P")) {
            ++mStatistics.mParagraphs;
            mStatistics.mChanged = 1;
        }
    }

    CQZ_TextStatistics& mStatistics;
    bool mInWord = false;
};

// The walk of one top-level object runs from the position before it to the one after it.
void Walk(const CQZ_HTMLDocument& document, int32_t index, CCounter& counter)
{
    CQZ_HTMLDocumentRoots roots(document);
    CQZ_IntArray before;
    before.Append(index);
    CQZ_IntArray after;
    after.Append(index + 1);
    CQZ_ContentWalker walker;
    walker.SetRoots(&roots);
    walker.SetRange(CQZ_ContentRange::ConstructFromPaths(before, after));
    if (!walker.Start())
        return;
    while (walker.NextToken())
        counter.Take(walker.GetToken());
}

} // namespace

// The lock is held while one top-level object is walked, so that no edit changes it under the walk;
// between objects the page may look at the counts so far.
void CQZ_VEvent_S_ComputeStatistics::ProcessEvent(CQZ_DocumentContext& context)
{
    CQZ_VEditor_S_Document* editor = CQZ_VEditor_S_Document::FromContext(context);
    if (!editor)
        return;
    CQZ_TextStatistics& statistics = editor->GetStatistics();
    {
        CQZ_VThreadLockHold hold(editor->GetDocumentLock());
        statistics.mCounting = 1;
        statistics.mParagraphs = statistics.mWords = statistics.mCharacters = 0;
        statistics.mChanged = 1;
    }
    CCounter counter(statistics);
    for (int32_t index = 0;; ++index) {
        CQZ_VThreadLockHold hold(editor->GetDocumentLock());
        CQZ_HTMLDocument* document = editor->GetDocument();
        if (!document || index >= document->GetContentCount())
            break;
        Walk(*document, index, counter);
    }
    CQZ_VThreadLockHold hold(editor->GetDocumentLock());
    statistics.mCounting = 0;
    statistics.mChanged = 1;
}
