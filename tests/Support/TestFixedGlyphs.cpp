// CQZ_TestFixedGlyphs: the fixed-width glyph source of the layout tests.
#include "TestFixedGlyphs.h"

#include <cmath>

#include "QZ_VFont.h"

namespace {

// Derives glyph metrics from the font size and scale alone, so measured text does not vary with
// the installed fonts; only the question whether a family exists goes to the GDI measurer. Each
// measurement first rounds up to a whole device height and takes its fractions from that. The
// guard object installs its own measurer and later restores the one it replaced, so nested guards
// must end in reverse order.
int32_t DeviceHeight(const CQZ_VFont& font, float scale)
{
    return static_cast<int32_t>(std::ceil(font.GetSize() * scale));
}

float FixedWidth(int32_t height, int32_t code)
{
    return code == 32 || code == 160 ? height / 4.0f : height / 2.0f;
}

} // namespace

bool CQZ_TestFixedGlyphMeasurer::MeasureFont(const CQZ_VFont& font, float scale, CQZ_VGlyphFontMetrics& metrics)
{
    int32_t height = DeviceHeight(font, scale);
    metrics.mHeight = height;
    // Integer division rounds the descent down and the ascent takes the rest, so both always add
    // up to the height: 15 gives 3 and 12.
    metrics.mDescent = height / 4;
    metrics.mAscent = height - metrics.mDescent;
    metrics.mExternalLeading = 0;
    metrics.mAverageCharWidth = height / 2;
    return true;
}

bool CQZ_TestFixedGlyphMeasurer::MeasureWidths(HDC__*, const CQZ_VFont& font, float scale, int32_t code,
                                               CQZ_VGlyphWidths& widths)
{
    widths = CQZ_VGlyphWidths();
    widths.mB = FixedWidth(DeviceHeight(font, scale), code);
    return true;
}

bool CQZ_TestFixedGlyphMeasurer::MeasureAdvance(HDC__*, const CQZ_VFont& font, float scale, int32_t code,
                                                int32_t& advance)
{
    // The advance drops the fraction that the width keeps: at height 15 a letter is 7.5 wide but
    // advances 7.
    advance = static_cast<int32_t>(FixedWidth(DeviceHeight(font, scale), code));
    return true;
}

bool CQZ_TestFixedGlyphMeasurer::FamilyExists(const wchar_t* family)
{
    return QZ_GetGDIGlyphMeasurer().FamilyExists(family);
}

CQZ_TestFixedGlyphs::CQZ_TestFixedGlyphs() : mPrevious(QZ_SetGlyphMeasurer(&mMeasurer)) {}

CQZ_TestFixedGlyphs::~CQZ_TestFixedGlyphs()
{
    QZ_SetGlyphMeasurer(mPrevious);
}
