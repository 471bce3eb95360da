// CQZ_VFrameOwnStyle: the style of a frame that stands for no element of its own: its declarations, a built-in @frame definition and what they compute.
#pragma once

#include "QZ_CSSElementStyle.h"

class CQZ_Content;
class CQZ_CSSDefinition;
class CQZ_VFrameContext;

// Scroll views, clip views and the parts of scroll bars look as a definition of the document's
// effective style sheet says, found by name, under their own declarations. The definition belongs
// to the sheet; it is looked up again at every layout.
class CQZ_VFrameOwnStyle
{
public:
    static constexpr const wchar_t* kMissingDefinitionMessage = L"CSS: Missing built-in @frame: '%s'.\n";

    CQZ_CSSElementStyle& GetElementStyle() { return moElementStyle; }
    const CQZ_CSSDefinition* GetDefinition() const { return moDefinition; }
    void MarkStale() { moElementStyle.SetComputedStale(true); }
    // Looks the definition up in the effective sheet of the context's document; false when the
    // document or its sheet has none of that name, which is told to the document's user when asked.
    bool FindDefinition(CQZ_VFrameContext& context, const wchar_t* name, bool reportMissing = false);
    // When stale: the own declarations, merged with the definition's, then the frame properties of
    // the element's computed style (when an element is given).
    CQZ_CSSComputedStyle* Get(CQZ_VFrameContext& context, CQZ_Content* element);

private:
    CQZ_CSSElementStyle moElementStyle;
    CQZ_CSSDefinition* moDefinition = nullptr;
};
