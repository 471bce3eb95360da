// The shim's drawing calls: device contexts, fonts, font lists, text output and measuring, print jobs.
#include <atomic>
#include <cstring>

#include "QP_APIShim.h"
#include "QP_NarrowRecords.h"

namespace {

// What the narrow font-list callback needs to call the caller's wide one.
struct FontEnumeration
{
    FONTENUMPROCW procedure;
    LPARAM data;
};

// The numeric fields of a font record, between its narrow and wide forms (either way).
template <typename From, typename To>
void CopyFontNumbers(const From& from, To& to)
{
    to.lfHeight = from.lfHeight;
    to.lfWidth = from.lfWidth;
    to.lfEscapement = from.lfEscapement;
    to.lfOrientation = from.lfOrientation;
    to.lfWeight = from.lfWeight;
    to.lfItalic = from.lfItalic;
    to.lfUnderline = from.lfUnderline;
    to.lfStrikeOut = from.lfStrikeOut;
    to.lfCharSet = from.lfCharSet;
    to.lfOutPrecision = from.lfOutPrecision;
    to.lfClipPrecision = from.lfClipPrecision;
    to.lfQuality = from.lfQuality;
    to.lfPitchAndFamily = from.lfPitchAndFamily;
}

} // namespace

void QP_LogFontToWide(const LOGFONTA& narrow, LOGFONTW& wide)
{
    CopyFontNumbers(narrow, wide);
    char face[LF_FACESIZE + 1] = {};
    std::memcpy(face, narrow.lfFaceName, LF_FACESIZE);
    QP_WidenInto(face, wide.lfFaceName, LF_FACESIZE);
}

void QP_LogFontToNarrow(const LOGFONTW& wide, LOGFONTA& narrow)
{
    CopyFontNumbers(wide, narrow);
    wchar_t face[LF_FACESIZE + 1] = {};
    std::memcpy(face, wide.lfFaceName, sizeof wide.lfFaceName);
    CQZ_NarrowString narrowFace(face);
    std::memset(narrow.lfFaceName, 0, sizeof narrow.lfFaceName);
    std::strncpy(narrow.lfFaceName, narrowFace.GetText(), LF_FACESIZE - 1);
}

void QP_TextMetricToWide(const TEXTMETRICA& narrow, TEXTMETRICW& wide)
{
    wide.tmHeight = narrow.tmHeight;
    wide.tmAscent = narrow.tmAscent;
    wide.tmDescent = narrow.tmDescent;
    wide.tmInternalLeading = narrow.tmInternalLeading;
    wide.tmExternalLeading = narrow.tmExternalLeading;
    wide.tmAveCharWidth = narrow.tmAveCharWidth;
    wide.tmMaxCharWidth = narrow.tmMaxCharWidth;
    wide.tmWeight = narrow.tmWeight;
    wide.tmOverhang = narrow.tmOverhang;
    wide.tmDigitizedAspectX = narrow.tmDigitizedAspectX;
    wide.tmDigitizedAspectY = narrow.tmDigitizedAspectY;
    wide.tmFirstChar = static_cast<unsigned char>(narrow.tmFirstChar);
    wide.tmLastChar = static_cast<unsigned char>(narrow.tmLastChar);
    wide.tmDefaultChar = static_cast<unsigned char>(narrow.tmDefaultChar);
    wide.tmBreakChar = static_cast<unsigned char>(narrow.tmBreakChar);
    wide.tmItalic = narrow.tmItalic;
    wide.tmUnderlined = narrow.tmUnderlined;
    wide.tmStruckOut = narrow.tmStruckOut;
    wide.tmPitchAndFamily = narrow.tmPitchAndFamily;
    wide.tmCharSet = narrow.tmCharSet;
}

int QP_GetObject(HGDIOBJ object, int size, void* buffer)
{
    return QP_IsWideAPI() ? GetObjectW(object, size, buffer) : GetObjectA(object, size, buffer);
}

BOOL QP_GetTextMetrics(HDC dc, TEXTMETRICW* metrics)
{
    if (QP_IsWideAPI())
        return GetTextMetricsW(dc, metrics);
    TEXTMETRICA narrow = {};
    if (!GetTextMetricsA(dc, &narrow))
        return FALSE;
    QP_TextMetricToWide(narrow, *metrics);
    return TRUE;
}

BOOL QP_GetCharWidth(HDC dc, UINT first, UINT last, int* widths)
{
    return QP_IsWideAPI() ? GetCharWidthW(dc, first, last, widths) : GetCharWidthA(dc, first, last, widths);
}

BOOL QP_GetCharABCWidthsFloat(HDC dc, UINT first, UINT last, ABCFLOAT* widths)
{
    return QP_IsWideAPI() ? GetCharABCWidthsFloatW(dc, first, last, widths)
                          : GetCharABCWidthsFloatA(dc, first, last, widths);
}

int QP_GetFontObject(HFONT font, LOGFONTW* description)
{
    if (QP_IsWideAPI())
        return GetObjectW(font, sizeof *description, description);
    LOGFONTA narrow = {};
    if (!GetObjectA(font, sizeof narrow, &narrow))
        return 0;
    QP_LogFontToWide(narrow, *description);
    return sizeof *description;
}

HDC QP_CreateDC(const wchar_t* driver, const wchar_t* device, const wchar_t* output, const DEVMODEW* mode)
{
    if (QP_IsWideAPI())
        return CreateDCW(driver, device, output, mode);
    // The device mode is handed on as the narrow print dialog produced it.
    return CreateDCA(CQP_NarrowArgument(driver), CQP_NarrowArgument(device), CQP_NarrowArgument(output),
                     reinterpret_cast<const DEVMODEA*>(mode));
}

HFONT QP_CreateFont(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                    DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outputPrecision, DWORD clipPrecision,
                    DWORD quality, DWORD pitchAndFamily, const wchar_t* face)
{
    if (QP_IsWideAPI())
        return CreateFontW(height, width, escapement, orientation, weight, italic, underline, strikeOut, charSet,
                           outputPrecision, clipPrecision, quality, pitchAndFamily, face);
    return CreateFontA(height, width, escapement, orientation, weight, italic, underline, strikeOut, charSet,
                       outputPrecision, clipPrecision, quality, pitchAndFamily, CQP_NarrowArgument(face));
}

HFONT QP_CreateFontIndirect(const LOGFONTW* f)
{
    if (QP_IsWideAPI())
        return CreateFontIndirectW(f);
    wchar_t face[LF_FACESIZE + 1] = {};
    std::memcpy(face, f->lfFaceName, sizeof f->lfFaceName);
    return QP_CreateFont(f->lfHeight, f->lfWidth, f->lfEscapement, f->lfOrientation, f->lfWeight, f->lfItalic,
                         f->lfUnderline, f->lfStrikeOut, f->lfCharSet, f->lfOutPrecision, f->lfClipPrecision,
                         f->lfQuality, f->lfPitchAndFamily, face);
}

int CALLBACK QP_EnumFontFamiliesCallbackA(const LOGFONTA* font, const TEXTMETRICA* metrics, DWORD type, LPARAM data)
{
    const auto* enumeration = reinterpret_cast<const FontEnumeration*>(data);
    LOGFONTW wideFont = {};
    QP_LogFontToWide(*font, wideFont);
    NEWTEXTMETRICW wideMetrics = {};
    QP_TextMetricToWide(*metrics, *reinterpret_cast<TEXTMETRICW*>(&wideMetrics));
    if (type & TRUETYPE_FONTTYPE) {
        const auto* extended = reinterpret_cast<const NEWTEXTMETRICA*>(metrics);
        wideMetrics.ntmFlags = extended->ntmFlags;
        wideMetrics.ntmSizeEM = extended->ntmSizeEM;
        wideMetrics.ntmCellHeight = extended->ntmCellHeight;
        wideMetrics.ntmAvgWidth = extended->ntmAvgWidth;
    }
    return enumeration->procedure(&wideFont, reinterpret_cast<TEXTMETRICW*>(&wideMetrics), type, enumeration->data);
}

int QP_EnumFontFamilies(HDC dc, const wchar_t* family, FONTENUMPROCW procedure, LPARAM data)
{
    if (QP_IsWideAPI())
        return EnumFontFamiliesW(dc, family, procedure, data);
    FontEnumeration enumeration = {procedure, data};
    return EnumFontFamiliesA(dc, CQP_NarrowArgument(family), QP_EnumFontFamiliesCallbackA,
                             reinterpret_cast<LPARAM>(&enumeration));
}

BOOL QP_TextOut(HDC dc, int x, int y, const wchar_t* text, int count)
{
    if (QP_IsWideAPI())
        return TextOutW(dc, x, y, text, count);
    int32_t length = 0;
    std::unique_ptr<char[]> narrow = QP_WideToNarrowCopy(text, count, &length);
    return TextOutA(dc, x, y, narrow.get(), length);
}

BOOL QP_ExtTextOut(HDC dc, int x, int y, UINT options, const RECT* clip, const wchar_t* text, UINT count,
                   const INT* advances)
{
    if (QP_IsWideAPI())
        return ExtTextOutW(dc, x, y, options, clip, text, count, advances);
    int32_t length = 0;
    std::unique_ptr<char[]> narrow = QP_WideToNarrowCopy(text, static_cast<int32_t>(count), &length);
    return ExtTextOutA(dc, x, y, options, clip, narrow.get(), static_cast<UINT>(length), advances);
}

BOOL QP_GetTextExtentPoint32(HDC dc, const wchar_t* text, int count, SIZE* size)
{
    if (QP_IsWideAPI())
        return GetTextExtentPoint32W(dc, text, count, size);
    int32_t length = 0;
    std::unique_ptr<char[]> narrow = QP_WideToNarrowCopy(text, count, &length);
    return GetTextExtentPoint32A(dc, narrow.get(), length, size);
}

int QP_DrawText(HDC dc, const wchar_t* text, int count, RECT* bounds, UINT format)
{
    if (QP_IsWideAPI())
        return DrawTextW(dc, text, count, bounds, format);
    int32_t length = 0;
    std::unique_ptr<char[]> narrow = QP_WideToNarrowCopy(text, count, &length);
    return DrawTextA(dc, narrow.get(), length, bounds, format);
}

namespace {
std::atomic<QP_PrinterPageHook> gPrinterPageHook{nullptr};
}

QP_PrinterPageHook QP_SetPrinterPageHook(QP_PrinterPageHook hook)
{
    return gPrinterPageHook.exchange(hook);
}

int QP_StartPage(HDC dc)
{
    if (QP_PrinterPageHook hook = gPrinterPageHook.load())
        return hook(dc, true);
    return StartPage(dc);
}

int QP_EndPage(HDC dc)
{
    if (QP_PrinterPageHook hook = gPrinterPageHook.load())
        return hook(dc, false);
    return EndPage(dc);
}

int QP_StartDoc(HDC dc, const DOCINFOW* document)
{
    if (QP_IsWideAPI())
        return StartDocW(dc, document);
    CQP_NarrowArgument name(document->lpszDocName);
    CQP_NarrowArgument output(document->lpszOutput);
    CQP_NarrowArgument dataType(document->lpszDatatype);
    DOCINFOA narrow = {};
    narrow.cbSize = sizeof narrow;
    narrow.lpszDocName = name;
    narrow.lpszOutput = output;
    narrow.lpszDatatype = dataType;
    narrow.fwType = document->fwType;
    return StartDocA(dc, &narrow);
}
