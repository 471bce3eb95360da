// CQZ_DPanel_S_DocumentStatistics: the texts put into the page's read-only fields.
#include "QZ_DPanel_S_DocumentStatistics.h"

#include "QP_APIShim.h"

void CQZ_DPanel_S_DocumentStatistics::PutTexts()
{
    if (!moWindow)
        return;
    const int32_t controls[] = {kCharactersControl, kWordsControl, kParagraphsControl};
    for (int32_t i = 0; i < 3; ++i)
        QP_SetDlgItemText(moWindow, controls[i], mTexts[i].GetText());
}
