// CQZ_VFrame_S_Text: the lines and advances a text frame owns.
#include "QZ_VFrame_S_Text.h"

#include <cstdlib>

#include "QZ_Content_S_Paragraph.h"

CQZ_VFrame_S_Text::~CQZ_VFrame_S_Text()
{
    mLines.RemoveAll();
    std::free(mAdvances);
}

CQZ_CSSComputedStyle* CQZ_VFrame_S_Text::GetStyle(CQZ_VFrameContext& context)
{
    CQZ_Content* element = GetContent();
    if (!HasFlag(kWhole) || !element || !element->IsParagraph())
        return CQZ_VFrame::GetStyle(context);
    const int32_t first = GetFirstIndex();
    return static_cast<CQZ_Content_S_Paragraph*>(element)->GetStyleRunAt(first, first == 0, context);
}
