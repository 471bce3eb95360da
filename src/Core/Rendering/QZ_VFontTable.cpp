// The font tables: finding a font by its description, and the two process-wide tables.
#include "QZ_VFontTable.h"

#include "QZ_VFont.h"

CQZ_VFontTable::CQZ_VFontTable(bool printing) : mFonts(true), mPrinting(printing ? 1 : 0) {}

CQZ_VFontTable::~CQZ_VFontTable() = default;

CQZ_VFont* CQZ_VFontTable::FindOrCreate(const CQZ_VFontDescription& description)
{
    for (int32_t i = 0; i < mFonts.GetSize(); ++i) {
        CQZ_VFont* font = mFonts.GetAt(i);
        if (font->IsEqual(description))
            return font;
    }
    auto* font = new CQZ_VFont(description);
    if (mPrinting)
        font->SetScale(kPrintingScale);
    mFonts.Add(font);
    return font;
}

CQZ_VFontTable& QZ_GetFontTable(bool printing)
{
    static CQZ_VFontTable screen(false);
    static CQZ_VFontTable printer(true);
    return printing ? printer : screen;
}
