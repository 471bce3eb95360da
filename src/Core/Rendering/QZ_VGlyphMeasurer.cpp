// The glyph source in use and its swap, which makes every shared font measure afresh.
#include "QZ_VGlyphMeasurer.h"

#include "QZ_VFontTable.h"

namespace {

// Swapped by tests before they measure; fonts are used under the document lock only.
CQZ_VGlyphMeasurer* gMeasurer = nullptr;

} // namespace

CQZ_VGlyphMeasurer& QZ_GetGlyphMeasurer()
{
    return gMeasurer ? *gMeasurer : QZ_GetGDIGlyphMeasurer();
}

CQZ_VGlyphMeasurer* QZ_SetGlyphMeasurer(CQZ_VGlyphMeasurer* measurer)
{
    CQZ_VGlyphMeasurer* previous = gMeasurer;
    gMeasurer = measurer;
    QZ_GetFontTable(false).MakeFontsStale();
    QZ_GetFontTable(true).MakeFontsStale();
    return previous;
}
