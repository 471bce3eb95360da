// CQZ_CSSSharedRunStyles: the process's style-run styles, one for each list of declarations and marks, held by the paragraphs whose runs read them.
#pragma once

#include <cstddef>
#include <cstdint>

class CQZ_CSSComputedStyle;

// A long page's paragraphs build a hundred thousand style runs, which cascade to a few hundred
// distinct lists of declarations. A run's style follows from its declarations and marks alone
// (nothing seeds its text, and it reads no other style's records), so the runs equal in both read
// one style the process keeps. The table hands a style out with its five records and group bits
// computed, so that readers on any thread, of any document, only read it; the last hold deletes it.
// Declarations may change their values in place: a paragraph's runs are built again only after it
// was invalidated, and Renew, which the invalidation calls, starts a new generation, so that a style
// made before it is handed out no more (the runs holding it keep it until they are built again).
class CQZ_CSSSharedRunStyles
{
public:
    // A held style equal to `style` (CQZ_CSSComputedStyle::Equals), whose declarations are shared
    // already (ShareDeclarations): the table's, or a copy the table keeps from now on.
    static CQZ_CSSComputedStyle* Hold(const CQZ_CSSComputedStyle& style);
    // Gives back one hold of a style Hold answered.
    static void Release(CQZ_CSSComputedStyle* style);
    static void Renew();
    // The styles alive (handed out now or still held) and their bytes, for the benches.
    static void CountShared(int32_t& count, size_t& bytes);
};
