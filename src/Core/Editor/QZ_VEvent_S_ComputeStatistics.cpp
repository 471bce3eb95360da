// The compute-statistics event: a walk over each top-level object, counting characters, words and P tags.
#include "QZ_VEvent_S_ComputeStatistics.h"

#include "QZ_Content.h"
#include "QZ_ContentWalker.h"
#include "QZ_HTMLDocument.h"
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

    void Take(const CQZ_ContentWalker& walker)
    {
        switch (walker.GetTokenKind()) {
        case CQZ_ContentWalker::kCharacter: TakeCharacter(walker.GetTokenCharacter()); break;
        case CQZ_ContentWalker::kStartTag:
        case CQZ_ContentWalker::kEndTag: TakeTag(walker); break;
        default: break;
        }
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

    void TakeTag(const CQZ_ContentWalker& walker)
    {
        mInWord = false;
        if (!walker.IsEndTag() && walker.GetTokenName().EqualNoCase(L"P")) {
            ++mStatistics.mParagraphs;
            mStatistics.mChanged = 1;
        }
    }

    CQZ_TextStatistics& mStatistics;
    bool mInWord = false;
};

void Walk(CQZ_Content* object, int32_t index, CCounter& counter)
{
    CQZ_ContentWalker walker;
    walker.GetPath().Append(index);
    walker.SetCurrent(object);
    while (CQZ_Content* current = walker.GetCurrent()) {
        current->WalkStep(walker);
        counter.Take(walker);
    }
}

} // namespace

// The lock is held while one top-level object is walked, so that no edit changes it under the walk;
// between objects the page may look at the counts so far.
void CQZ_VEvent_S_ComputeStatistics::ProcessEvent(CQZ_DocumentContext& context)
{
    CQZ_VEditor_S_Document* editor = CQZ_VEditor_S_Document::FromContext(context);
    if (!editor)
        return;
    CQZ_TextStatistics& statistics = editor->GetTextStatistics();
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
        Walk(document->GetContentAt(index), index, counter);
    }
    CQZ_VThreadLockHold hold(editor->GetDocumentLock());
    statistics.mCounting = 0;
    statistics.mChanged = 1;
}
