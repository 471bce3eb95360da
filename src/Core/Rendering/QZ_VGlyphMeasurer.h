// CQZ_VGlyphMeasurer: the one source of font and character measures in device units, and the swap of it.
//
// A font's text metrics and a character's A, B and C widths in device units, and whether a family exists. The
// fonts do the scaling, the primed metrics, the character cache and the fallbacks, the same for every source. The
// GDI source (a _CP_Win32 file) is the default; QZ_SetGlyphMeasurer swaps it for the process and makes every font
// of both tables measure afresh. Layout tests put CQZ_TestFixedGlyphs (tests/Support) in its place, so their
// results do not depend on the machine's fonts.
#pragma once

#include <cstdint>

#include "QZ_Object.h"

class CQZ_VFont;
struct HDC__;

// The text metrics of a font in device units.
struct CQZ_VGlyphFontMetrics
{
    int32_t mHeight = 0;
    int32_t mAscent = 0;
    int32_t mDescent = 0;
    int32_t mExternalLeading = 0;
    int32_t mAverageCharWidth = 0;
};

// A character's A, B and C widths in device units.
struct CQZ_VGlyphWidths
{
    float mA = 0.0f;
    float mB = 0.0f;
    float mC = 0.0f;
};

// Fonts ask it for raw device measures and do the scaling, the primed metrics, the cache and the
// fallbacks themselves, so a source answers only what the operating system would. The GDI source
// is the default; tests put one with fixed glyph widths in its place, so that layout results do
// not depend on the fonts of the machine. Every answer is false when the source cannot measure.
class CQZ_VGlyphMeasurer : public CQZ_Object
{
public:
    // The text metrics of the font realised at `scale` device units per point.
    virtual bool MeasureFont(const CQZ_VFont& font, float scale, CQZ_VGlyphFontMetrics& metrics) = 0;
    // A character of the font at `scale`: its A, B and C widths, or its advance in whole device
    // units. `dc` holds the font selected at that scale; without one the source measures on a screen
    // device of its own.
    virtual bool MeasureWidths(HDC__* dc, const CQZ_VFont& font, float scale, int32_t code,
                               CQZ_VGlyphWidths& widths) = 0;
    virtual bool MeasureAdvance(HDC__* dc, const CQZ_VFont& font, float scale, int32_t code, int32_t& advance) = 0;
    // Whether the system has a font family of that name (compared ignoring case).
    virtual bool FamilyExists(const wchar_t* family) = 0;
};

// The source fonts measure with.
CQZ_VGlyphMeasurer& QZ_GetGlyphMeasurer();
// The operating system's source.
CQZ_VGlyphMeasurer& QZ_GetGDIGlyphMeasurer();
// Puts `measurer` (not owned; null for the GDI source) in place for the process and answers the
// one it replaces (null for the GDI source). Every font of both font tables is measured afresh.
CQZ_VGlyphMeasurer* QZ_SetGlyphMeasurer(CQZ_VGlyphMeasurer* measurer);
// Windows 95 gives characters whole advances only; the API shim runs narrow there.
bool QZ_MeasuresWholeAdvancesOnly();
