// text-floor: a program that only measures text with GDI and draws it into one page's 96-dpi picture, the floor of a laid-out page's working set under Wine.
//
// It asks what a layout asks of the system (fonts of the three generic faces in three styles and several sizes,
// their metrics and character widths) and draws lines of each into a picture as large as the one PaginateBench
// draws pages into; it prints its working set after each, for bench/paginate-bench to set beside ours beyond the heap.
#include <cstdio>
#include <cstring>

#include "BenchMemory.h"

namespace {

const wchar_t* const kFaces[] = {L"Arial", L"Times New Roman", L"Courier New"};
const wchar_t kSample[] = L"The quick brown fox jumps over the lazy dog 0123456789";
constexpr int kSampleLength = static_cast<int>(sizeof kSample / sizeof kSample[0]) - 1;
// A US letter page at 96 dots per inch.
constexpr int kPageWidth = 816;
constexpr int kPageHeight = 1056;

HFONT MakeFont(const wchar_t* face, int style, int pixels)
{
    return CreateFontW(-pixels, 0, 0, 0, style == 1 ? FW_BOLD : FW_NORMAL, style == 2, FALSE, FALSE, DEFAULT_CHARSET,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, face);
}

void Measure(HDC dc)
{
    for (const wchar_t* face : kFaces)
        for (int style = 0; style < 3; ++style)
            for (int pixels = 10; pixels <= 32; pixels += 2) {
                HFONT font = MakeFont(face, style, pixels);
                HGDIOBJ old = SelectObject(dc, font);
                TEXTMETRICW metrics;
                GetTextMetricsW(dc, &metrics);
                ABC widths[224];
                GetCharABCWidthsW(dc, 32, 255, widths);
                SIZE extent;
                GetTextExtentPoint32W(dc, kSample, kSampleLength, &extent);
                SelectObject(dc, old);
                DeleteObject(font);
            }
}

bool Draw(HDC dc)
{
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = kPageWidth;
    info.bmiHeader.biHeight = -kPageHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP picture = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!picture || !bits)
        return false;
    HGDIOBJ oldPicture = SelectObject(dc, picture);
    std::memset(bits, 0xFF, static_cast<size_t>(kPageWidth) * kPageHeight * 4);
    int y = 0;
    for (const wchar_t* face : kFaces)
        for (int style = 0; style < 3; ++style) {
            HFONT font = MakeFont(face, style, 16);
            HGDIOBJ old = SelectObject(dc, font);
            for (int line = 0; line < 5; ++line, y += 20)
                TextOutW(dc, 48, y, kSample, kSampleLength);
            SelectObject(dc, old);
            DeleteObject(font);
        }
    GdiFlush();
    SelectObject(dc, oldPicture);
    DeleteObject(picture);
    return true;
}

void PrintPeak(const char* after)
{
    std::printf("text-floor %s: peak working set %.1f MB\n", after, QZ_BenchMB(QZ_BenchMemoryCounters().PeakWorkingSetSize));
}

} // namespace

int wmain()
{
    PrintPeak("started");
    // The application metrics a layout reads: under Wine the first of them loads the theme.
    GetSystemMetrics(SM_CXVSCROLL);
    HDC dc = CreateCompatibleDC(nullptr);
    if (!dc)
        return 1;
    Measure(dc);
    PrintPeak("measured");
    const bool drawn = Draw(dc);
    DeleteDC(dc);
    if (!drawn)
        return 1;
    PrintPeak("drawn");
    return 0;
}
