// The drawing context on a printer: the device taken from the print settings, its mapping, the document and its pages.
#include "QZ_VFrameContext_S_Drawing.h"

#include <cmath>

#include "QP_APIShim.h"
#include "QZ_VPrintSettings.h"

namespace {

// Logical units per point while printing; the mapping turns them into printer dots.
constexpr float kPrintUnitsPerPoint = 10.0f;
constexpr int kWindowExtent = 1000;
constexpr double kPointsPerInch = 72.0;

int RoundHalfUp(double value)
{
    return static_cast<int>(std::floor(value + 0.5));
}

} // namespace

int32_t CQZ_VFrameContext_S_Drawing::GetPrintViewportExtent(int32_t dotsPerInch)
{
    return RoundHalfUp(dotsPerInch / kPointsPerInch * (kWindowExtent / kPrintUnitsPerPoint));
}

void CQZ_VFrameContext_S_Drawing::SetPrintMapping()
{
    HDC dc = GetDC();
    if (!dc)
        return;
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowExtEx(dc, kWindowExtent, kWindowExtent, nullptr);
    SetViewportExtEx(dc, GetPrintViewportExtent(GetDeviceCaps(dc, LOGPIXELSX)),
                     GetPrintViewportExtent(GetDeviceCaps(dc, LOGPIXELSY)), nullptr);
    SetBkMode(dc, TRANSPARENT);
    SetTextAlign(dc, TA_LEFT | TA_BASELINE);
}

void CQZ_VFrameContext_S_Drawing::BeginPrinting(CQZ_VPrintSettings& settings)
{
    HDC dc = settings.GetPrinterDC();
    moPrintSettings->Assign(settings);
    moPrintSettings->SetPrinterDC(nullptr);
    settings.SetPrinterDC(nullptr);
    SetScale(kPrintUnitsPerPoint, kPrintUnitsPerPoint);
    SetPrinting(true);
    TakeDC(dc);
    if (!dc)
        return;
    if (!(GetDeviceCaps(dc, RASTERCAPS) & RC_BITBLT))
        moPrintSettings->SetResult(CQZ_VPrintSettings::kCannotCopyBitmaps);
    const int dotsX = GetDeviceCaps(dc, LOGPIXELSX);
    const int dotsY = GetDeviceCaps(dc, LOGPIXELSY);
    if (dotsX > 0 && dotsY > 0)
        moPrintSettings->SetOffsets(
            static_cast<float>(RoundHalfUp(GetDeviceCaps(dc, PHYSICALOFFSETX) / (dotsX / kPointsPerInch))),
            static_cast<float>(RoundHalfUp(GetDeviceCaps(dc, PHYSICALOFFSETY) / (dotsY / kPointsPerInch))));
    SetPrintMapping();
}

bool CQZ_VFrameContext_S_Drawing::CheckPrinterCall(int result)
{
    if (result > 0)
        return true;
    moPrintSettings->SetResult(CQZ_VPrintSettings::kPrinterFailed);
    return false;
}

bool CQZ_VFrameContext_S_Drawing::StartDocument()
{
    DOCINFOW document = {};
    document.cbSize = sizeof document;
    document.lpszDocName = moPrintSettings->GetDocumentName().GetText();
    HDC dc = GetDC();
    return CheckPrinterCall(dc ? QP_StartDoc(dc, &document) : 0);
}

// Page coordinates are measured from the paper's corner, not from the printable area's.
bool CQZ_VFrameContext_S_Drawing::StartPage()
{
    HDC dc = GetDC();
    if (!CheckPrinterCall(dc ? QP_StartPage(dc) : 0))
        return false;
    SetPrintMapping();
    SetOrigin(CQZ_Point(-moPrintSettings->GetOffsetX(), -moPrintSettings->GetOffsetY()));
    return true;
}

bool CQZ_VFrameContext_S_Drawing::EndPage()
{
    HDC dc = GetDC();
    return CheckPrinterCall(dc ? QP_EndPage(dc) : 0);
}

bool CQZ_VFrameContext_S_Drawing::EndPrinting()
{
    HDC dc = GetDC();
    return CheckPrinterCall(dc ? EndDoc(dc) : 0);
}
