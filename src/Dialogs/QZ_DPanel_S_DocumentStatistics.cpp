// CQZ_DPanel_S_DocumentStatistics: the look at the counts on the designer's idle ticks.
#include "QZ_DPanel_S_DocumentStatistics.h"

#include "QZ_DocumentContext.h"
#include "QZ_VEditor_S_Document.h"

namespace {

CQZ_String CountText(int32_t count, bool counting)
{
    CQZ_String text;
    text.Format(L"%d", count);
    if (counting)
        text.AppendWide(L"...");
    return text;
}

} // namespace

void CQZ_DPanel_S_DocumentStatistics::OnDesignerIdle(uint32_t now)
{
    // The unsigned difference stays right when the clock wraps: from a last look at 4294967196 to
    // a now of 100 it is 200, so the tick is skipped.
    if (now - mLastLook < kLookInterval)
        return;
    CQZ_VEditor_S_Document* editor = moContext ? CQZ_VEditor_S_Document::FromContext(*moContext) : nullptr;
    if (!editor)
        return;
    // One hold covers testing and clearing the flag and reading the three counts, and it lasts
    // through PutTexts.
    CQZ_VThreadLockHold hold(editor->GetDocumentLock());
    CQZ_TextStatistics& statistics = editor->GetStatistics();
    if (statistics.mChanged) {
        statistics.mChanged = 0;
        const bool counting = statistics.mCounting != 0;
        mTexts[0] = CountText(statistics.mCharacters, counting);
        mTexts[1] = CountText(statistics.mWords, counting);
        mTexts[2] = CountText(statistics.mParagraphs, counting);
        PutTexts();
    }
    // A tick that finds no editor returns earlier, so the next one tries again without waiting.
    mLastLook = now;
}

void CQZ_DPanel_S_DocumentStatistics::OnActivated()
{
    PutTexts();
}
