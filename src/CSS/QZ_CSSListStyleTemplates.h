// CQZ_CSSListStyleTemplates: the process's prefix templates made from list styles, one for each marker, held by the prefixes that show it.
#pragma once

#include <cstdint>

class CQZ_CSSDefinition_S_Template;
class CQZ_CSSListStyleValue;
class CQZ_URL;

// Every list item of a page has a prefix, and the prefixes of a page show a handful of markers:
// a prefix holds the template of its list style from this table instead of building its own. A
// template here never changes (it is handed out as const), so prefixes of any document on any
// thread may read it; the last hold deletes it.
class CQZ_CSSListStyleTemplates
{
public:
    // The template CQZ_CSSDefinition_S_Template::BuildFromListStyle makes of the style and base,
    // held once more.
    static const CQZ_CSSDefinition_S_Template* Hold(const CQZ_CSSListStyleValue& style, const CQZ_URL& baseURL);
    // One more hold of a template Hold answered.
    static void HoldAgain(const CQZ_CSSDefinition_S_Template* held);
    static void Release(const CQZ_CSSDefinition_S_Template* held);
    // The templates held, for tests and benches.
    static int32_t GetCount();
};
