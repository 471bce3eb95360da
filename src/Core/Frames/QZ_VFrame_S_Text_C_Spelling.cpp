// CQZ_VFrame_S_Text: checking the paragraph's spelling when the view shows spelling marks.
#include "QZ_Content_S_Paragraph.h"
#include "QZ_SpellingSession.h"
#include "QZ_VFrameContext.h"
#include "QZ_VFrame_S_Text.h"

void CQZ_VFrame_S_Text::CheckSpellingIfShown(CQZ_VFrameContext& context)
{
    CQZ_Content_S_Paragraph* paragraph = GetParagraph();
    if (!paragraph || !context.HasViewFlag(CQZ_VFrameContext::kSpellingMarks) || paragraph->IsSpellingChecked())
        return;
    CQZ_SpellingSession session(context.GetDocumentContext());
    paragraph->CheckSpelling(session);
}
