// CQZ_CSSSharedStyles: the process's computed styles, one for each list of declarations, marks and inherited font, held by the runs and elements that read them.
#pragma once

#include <cstddef>
#include <cstdint>

class CQZ_CSSComputedStyle;

// A long page's paragraphs build a hundred thousand style runs, which cascade to a few hundred
// distinct lists of declarations, and its hundred thousand elements to a few thousand. A style
// follows from its declarations and marks and, for an element, the four fields of the parent's
// text record its text starts from (InheritText): the runs and elements equal in these read one
// style the process keeps. The table hands a style out with its five records and group bits
// computed, so that readers on any thread, of any document, only read it; the last hold deletes it.
// Declarations may change their values in place: a paragraph's runs are built again only after it
// was invalidated, an element's style only after it went stale, and Renew, which both call, starts
// a new generation, so that a style made before it is handed out no more (the runs and elements
// holding it keep it until they are styled again).
class CQZ_CSSSharedStyles
{
public:
    // A held style equal to `style` (CQZ_CSSComputedStyle::Equals, and the same seed of its text),
    // whose declarations are shared already (ShareDeclarations): the table's, or a copy the table
    // keeps from now on. A held style is never changed: its holder that changes takes a copy.
    static CQZ_CSSComputedStyle* Hold(const CQZ_CSSComputedStyle& style);
    // Gives back one hold of a style Hold answered.
    static void Release(CQZ_CSSComputedStyle* style);
    static void Renew();
    // The styles alive (handed out now or still held) and their bytes, for the benches.
    static void CountShared(int32_t& count, size_t& bytes);
};
