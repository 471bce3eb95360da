// The "flow" property.
#include "QZ_CSSProperty_S_Flow.h"

#include "QZ_CSSComputedGroups.h"
#include "QZ_CSSKeywordTable.h"
#include "QZ_CSSProperty_S_Display.h"

namespace {

// Maps the flow keyword to a code for the layout record.
const QZ_CSSKeyword kFlowKeywords[] = {
    {L"body", 1},
    {L"header", 2},
    {L"footer", 3},
};

} // namespace

int32_t CQZ_CSSProperty_S_Flow::ParseKeyword(const CQZ_String& text)
{
    return QZ_LookupCSSKeyword(kFlowKeywords, text);
}

void CQZ_CSSProperty_S_Flow::ApplyToLayout(CQZ_CSSComputedLayout& record)
{
    // The values are parsed again only after a change, while the record gets mCode on every call.
    if (HaveValuesChanged()) {
        ClearCacheMarks();
        mCode = QZ_LastRecognisedCode(*this, &ParseKeyword);
    }
    record.mFlow = mCode;
}
