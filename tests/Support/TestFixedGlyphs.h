// CQZ_TestFixedGlyphs: a glyph source with fixed widths in place of the system's fonts for the length of a test.
#pragma once

#include "QZ_VGlyphMeasurer.h"

// For a font of device height h = the size times the scale, rounded up: every character is h/2
// wide (A 0, B h/2, C 0), the blank and the no-break space h/4; height h, ascent 3h/4, descent
// h/4, no leading, average width h/2. At 12 points on screen: advance 6, blank 3, height 12,
// ascent 9, descent 3. Families are the system's.
class CQZ_TestFixedGlyphMeasurer : public CQZ_VGlyphMeasurer
{
public:
    bool MeasureFont(const CQZ_VFont& font, float scale, CQZ_VGlyphFontMetrics& metrics) override;
    bool MeasureWidths(HDC__* dc, const CQZ_VFont& font, float scale, int32_t code, CQZ_VGlyphWidths& widths) override;
    bool MeasureAdvance(HDC__* dc, const CQZ_VFont& font, float scale, int32_t code, int32_t& advance) override;
    bool FamilyExists(const wchar_t* family) override;
};

// Puts the fixed source in place while it lives, and the one before it back afterwards.
class CQZ_TestFixedGlyphs
{
public:
    CQZ_TestFixedGlyphs();
    ~CQZ_TestFixedGlyphs();
    CQZ_TestFixedGlyphs(const CQZ_TestFixedGlyphs&) = delete;
    CQZ_TestFixedGlyphs& operator=(const CQZ_TestFixedGlyphs&) = delete;

private:
    CQZ_TestFixedGlyphMeasurer mMeasurer;
    CQZ_VGlyphMeasurer* mPrevious;
};
