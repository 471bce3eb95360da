// CQZ_Content_S_Element_S_Symbol: the symbol's frame shows its one character.
#include "QZ_Content_S_Element_S_Symbol.h"

#include "QZ_InstalledFonts.h"
#include "QZ_SymbolTable.h"
#include "QZ_VFrame_S_Element.h"

// A symbol is a character of the text: it is not moved or resized as an object. Where the system
// lacks the glyph's font, the glyph's code would show as an unrelated letter of the text's font
// (a bullet as a middle dot), so the same sign is shown as its Unicode character.
void CQZ_Content_S_Element_S_Symbol::FrameCreated(CQZ_VFrame* frame, CQZ_VFrameContext&)
{
    if (!frame)
        return;
    const bool fontMissing = moSymbol && !QZ_FontFamilyExists(moSymbol->GetFontName().GetText());
    CQZ_VFrame_S_Element::SetFrameText(frame, fontMissing ? moSymbol->GetUnicodeText() : mText);
    frame->SetFlag(CQZ_VFrame::kMovable, false);
}
