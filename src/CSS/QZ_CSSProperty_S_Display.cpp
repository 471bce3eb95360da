// The "display" property.
#include "QZ_CSSProperty_S_Display.h"

#include "QZ_CSSComputedGroups.h"
#include "QZ_CSSKeywordTable.h"
#include "QZ_CSSValue.h"

namespace {

// Maps the "display" keywords to the codes of the box record and stores the code there. ApplyToBox
// looks the keywords up again only after the values changed; otherwise it writes the code kept in
// mCode.
const QZ_CSSKeyword kDisplayKeywords[] = {
    {L"block", CQZ_CSSComputedBox::kDisplayBlock},
    {L"inline", CQZ_CSSComputedBox::kDisplayInline},
    {L"list-item", CQZ_CSSComputedBox::kDisplayListItem},
    {L"none", CQZ_CSSComputedBox::kDisplayNone},
};

} // namespace

int32_t QZ_LastRecognisedCode(const CQZ_CSSProperty& property, int32_t (*parse)(const CQZ_String& text))
{
    int32_t code = 0;
    for (int32_t i = 0; i < property.GetValueCount(); ++i) {
        // A result of 0 is skipped: "block", an unknown word and "none" give 1, 0 and 4, so the
        // code ends as 4.
        int32_t found = parse(property.GetValueAt(i)->GetText());
        if (found > 0)
            code = found;
    }
    return code;
}

int32_t CQZ_CSSProperty_S_Display::ParseKeyword(const CQZ_String& text)
{
    return QZ_LookupCSSKeyword(kDisplayKeywords, text);
}

void CQZ_CSSProperty_S_Display::ApplyToBox(CQZ_CSSComputedBox& record)
{
    if (HaveValuesChanged()) {
        ClearCacheMarks();
        mCode = QZ_LastRecognisedCode(*this, &ParseKeyword);
    }
    // With no recognised keyword the record receives 0, replacing what it held.
    record.mDisplay = static_cast<CQZ_CSSComputedBox::Display>(mCode);
}
