// CQZ_VGlyphMeasurer_S_GDI: the operating system's font and character measures, on screen devices of the process.
#include "QZ_VGlyphMeasurer.h"

#include <utility>

#include "QP_APIShim.h"
#include "QP_GDIGuards.h"
#include "QZ_VFont.h"
#include "QZ_VFrameContext.h"
#include "QZ_VThreadLock.h"

namespace {

// The devices below are made once for the process: text metrics on one, characters measured at a
// scale of their own on the other. Every thread that measures shares them, so a measure selects its
// font and reads under this lock: another thread's probe would put its own font back mid-way.
CQZ_VThreadLock& SharedDevicesLock()
{
    static CQZ_VThreadLock lock;
    return lock;
}

// A copy of a font realised at a scale and selected into a shared device for the length of one
// measure, under the devices' lock. The copy is realised before the lock is taken and deleted after
// it is given back: realising takes the fonts' lock, which is taken before the devices' lock.
class CFontProbe
{
public:
    CFontProbe(HDC dc, const CQZ_VFont& font, float scale)
        : mFont(Scaled(font, scale)), mHandle(mFont.GetHandle()), mHold(SharedDevicesLock()), mSelected(dc, mHandle)
    {
    }

private:
    static CQZ_VFont Scaled(const CQZ_VFont& font, float scale);

    CQZ_VFont mFont;
    HFONT mHandle;
    CQZ_VThreadLockHold mHold;
    CQP_SelectObjectGuard mSelected;
};

CQZ_VFont CFontProbe::Scaled(const CQZ_VFont& font, float scale)
{
    CQZ_VFont scaled(font);
    scaled.SetScale(scale);
    return scaled;
}

int CALLBACK StopAtFamily(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM data)
{
    auto* request = reinterpret_cast<std::pair<const wchar_t*, bool>*>(data);
    if (lstrcmpiW(font->lfFaceName, request->first) != 0)
        return 1;
    request->second = true;
    return 0;
}

class CQZ_VGlyphMeasurer_S_GDI : public CQZ_VGlyphMeasurer
{
public:
    bool MeasureFont(const CQZ_VFont& font, float scale, CQZ_VGlyphFontMetrics& metrics) override
    {
        HDC dc = GetMetricsDC();
        if (!dc)
            return false;
        CFontProbe probe(dc, font, scale);
        TEXTMETRICW text = {};
        if (!QP_GetTextMetrics(dc, &text))
            return false;
        metrics.mHeight = text.tmHeight;
        metrics.mAscent = text.tmAscent;
        metrics.mDescent = text.tmDescent;
        metrics.mExternalLeading = text.tmExternalLeading;
        metrics.mAverageCharWidth = text.tmAveCharWidth;
        return true;
    }

    bool MeasureWidths(HDC__* dc, const CQZ_VFont& font, float scale, int32_t code, CQZ_VGlyphWidths& widths) override
    {
        ABCFLOAT abc = {};
        UINT character = static_cast<UINT>(code);
        bool measured = OnDevice(dc, font, scale, [&](HDC device) {
            return QP_GetCharABCWidthsFloat(device, character, character, &abc) != FALSE;
        });
        if (!measured)
            return false;
        widths.mA = abc.abcfA;
        widths.mB = abc.abcfB;
        widths.mC = abc.abcfC;
        return true;
    }

    bool MeasureAdvance(HDC__* dc, const CQZ_VFont& font, float scale, int32_t code, int32_t& advance) override
    {
        int width = 0;
        UINT character = static_cast<UINT>(code);
        bool measured = OnDevice(dc, font, scale, [&](HDC device) {
            return QP_GetCharWidth(device, character, character, &width) != FALSE;
        });
        advance = width;
        return measured;
    }

    bool FamilyExists(const wchar_t* family) override
    {
        HDC dc = QZ_CreateScreenDC();
        if (!dc)
            return false;
        std::pair<const wchar_t*, bool> request(family, false);
        QP_EnumFontFamilies(dc, family, &StopAtFamily, reinterpret_cast<LPARAM>(&request));
        DeleteDC(dc);
        return request.second;
    }

private:
    // The process's devices (see SharedDevicesLock).
    static HDC GetMetricsDC()
    {
        static HDC dc = QZ_CreateScreenDC();
        return dc;
    }
    static HDC GetCharacterDC()
    {
        static HDC dc = QZ_CreateScreenDC();
        return dc;
    }

    template <typename Measure>
    static bool OnDevice(HDC dc, const CQZ_VFont& font, float scale, Measure measure)
    {
        if (dc)
            return measure(dc);
        HDC own = GetCharacterDC();
        if (!own)
            return false;
        CFontProbe probe(own, font, scale);
        return measure(own);
    }
};

} // namespace

CQZ_VGlyphMeasurer& QZ_GetGDIGlyphMeasurer()
{
    static CQZ_VGlyphMeasurer_S_GDI measurer;
    return measurer;
}

bool QZ_MeasuresWholeAdvancesOnly()
{
    return !QP_IsWideAPI();
}
