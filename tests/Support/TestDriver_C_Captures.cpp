// CQZ_TestDriver: captures of the program's windows read from the screen, waiting for a steady one, and comparing two within a tolerance.
#include "TestDriver.h"

#include <algorithm>
#include <cstdlib>

#include "QZ_WritePNG.h"

namespace {

// Reads a window's pixels from the screen, waits until they stop changing and compares captures
// channel by channel. WaitForSteadyCapture repeats CaptureRaised, which raises the window, lets
// its thread settle and looks for covering windows before it reads. CompareCaptures relies on
// Matches, which counts through CountDifferentFrom, and writes pictures only on a mismatch. An
// empty capture stands for a failed one, and neither Matches nor WaitForSteadyCapture accepts it.
constexpr int32_t kChannelTolerance = 8;
constexpr DWORD kSteadyInterval = 300;

// Compares the three low bytes one by one and ignores the top byte. With a tolerance of 8,
// 0x808080 and 0x888080 agree, while 0x808080 and 0x898080 do not.
bool ChannelsWithin(uint32_t a, uint32_t b, int32_t tolerance)
{
    for (int shift : {0, 8, 16}) {
        const int32_t left = static_cast<int32_t>((a >> shift) & 0xFF);
        const int32_t right = static_cast<int32_t>((b >> shift) & 0xFF);
        if (std::abs(left - right) > tolerance)
            return false;
    }
    return true;
}

// The screen rectangle of the window's client area.
RECT ClientOnScreen(HWND window)
{
    RECT client = {};
    GetClientRect(window, &client);
    // Converts the rectangle's two corners as two points; the null target window stands for the
    // screen.
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&client), 2);
    return client;
}

// A shown top-level window above the given one that overlaps the rectangle.
HWND CoveringWindow(HWND top, const RECT& area)
{
    // Walks upwards in the z-order from the window, through windows of any process. Hidden windows
    // do not count, nor do those that only touch the area's edge, since their intersection is
    // empty.
    for (HWND above = GetWindow(top, GW_HWNDPREV); above; above = GetWindow(above, GW_HWNDPREV)) {
        RECT bounds = {};
        RECT overlap = {};
        if (IsWindowVisible(above) && GetWindowRect(above, &bounds) && IntersectRect(&overlap, &bounds, &area))
            return above;
    }
    return nullptr;
}

// Black where the captures match, the difference's channels where they do not.
SQZ_TestCapture Difference(const SQZ_TestCapture& a, const SQZ_TestCapture& b)
{
    SQZ_TestCapture difference;
    difference.mWidth = std::max(a.mWidth, b.mWidth);
    difference.mHeight = std::max(a.mHeight, b.mHeight);
    // Magenta stays wherever only one capture, or neither, has a pixel. For 100 by 50 against 80
    // by 60 the picture is 100 by 60, and only 80 by 50 of it is compared.
    difference.mPixels.assign(static_cast<size_t>(difference.mWidth) * difference.mHeight, 0xFF00FF);
    for (int32_t y = 0; y < std::min(a.mHeight, b.mHeight); ++y) {
        for (int32_t x = 0; x < std::min(a.mWidth, b.mWidth); ++x) {
            uint32_t pixel = 0;
            for (int shift : {0, 8, 16}) {
                const int32_t left = static_cast<int32_t>((a.At(x, y) >> shift) & 0xFF);
                const int32_t right = static_cast<int32_t>((b.At(x, y) >> shift) & 0xFF);
                // Subtracting each channel by itself keeps a borrow from spilling into its
                // neighbour.
                pixel |= static_cast<uint32_t>(std::abs(left - right)) << shift;
            }
            difference.mPixels[static_cast<size_t>(y) * difference.mWidth + x] = pixel;
        }
    }
    return difference;
}

} // namespace

// Captures of different sizes answer the larger pixel count, so 10 by 10 against 10 by 12 gives
// 120. The size check also keeps the shared index below within both vectors.
int32_t SQZ_TestCapture::CountDifferentFrom(const SQZ_TestCapture& other, int32_t tolerance) const
{
    if (mWidth != other.mWidth || mHeight != other.mHeight)
        return static_cast<int32_t>(std::max(mPixels.size(), other.mPixels.size()));
    int32_t count = 0;
    for (size_t i = 0; i < mPixels.size(); ++i)
        if (!ChannelsWithin(mPixels[i], other.mPixels[i], tolerance))
            ++count;
    return count;
}

bool SQZ_TestCapture::Matches(const SQZ_TestCapture& other) const
{
    if (mWidth != other.mWidth || mHeight != other.mHeight || mPixels.empty())
        return false;
    // Multiplying instead of dividing avoids rounding: of 800 by 600 pixels, 480 may differ, and
    // below 1000 pixels none may.
    return static_cast<size_t>(CountDifferentFrom(other, kChannelTolerance)) * 1000 <= mPixels.size();
}

SQZ_TestCapture CQZ_TestDriver::CaptureRaised(HWND window)
{
    HWND top = GetAncestor(window, GA_ROOT);
    // Changes only the z-order; without SWP_NOACTIVATE the raise could move the activation and so
    // change what the window draws.
    SetWindowPos(top, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // The raise reaches the program's thread as a message: its repaint must be done before the read.
    if (!WaitUntilIdle(top))
        return SQZ_TestCapture();
    if (HWND cover = CoveringWindow(top, ClientOnScreen(window))) {
        mProblem = L"the capture is covered by a window of class " + ReadClass(cover) + L" \"" + ReadText(cover) + L"\"";
        return SQZ_TestCapture();
    }
    return Capture(window);
}

SQZ_TestCapture CQZ_TestDriver::WaitForSteadyCapture(HWND window, DWORD limit)
{
    // The limit is checked before each round, so a limit of 0 answers an empty capture after a
    // single read.
    const ULONGLONG end = GetTickCount64() + limit;
    SQZ_TestCapture last = CaptureRaised(window);
    while (GetTickCount64() < end) {
        Sleep(kSteadyInterval);
        SQZ_TestCapture next = CaptureRaised(window);
        // A blank capture is refused even when steady, as the window may not have painted yet.
        // Equal pixels and equal widths imply equal heights.
        if (!next.IsBlank() && next.mPixels == last.mPixels && next.mWidth == last.mWidth)
            return next;
        last = std::move(next);
    }
    return SQZ_TestCapture();
}

bool CQZ_TestDriver::WriteCapture(const SQZ_TestCapture& capture, const std::wstring& path)
{
    return !capture.mPixels.empty() &&
           QZ_WritePNG(path.c_str(), capture.mWidth, capture.mHeight, capture.mPixels.data());
}

bool CQZ_TestDriver::CompareCaptures(const SQZ_TestCapture& expected, const SQZ_TestCapture& actual,
                                     const std::wstring& folder, const std::wstring& name)
{
    if (expected.Matches(actual))
        return true;
    // Each step of the path, so that a missing parent is made too.
    for (size_t slash = folder.find_first_of(L"\\/", 3); slash != std::wstring::npos;
         slash = folder.find_first_of(L"\\/", slash + 1))
        CreateDirectoryW(folder.substr(0, slash).c_str(), nullptr);
    // The loop stops at the last separator, so the folder itself is made here. For a folder that
    // already exists the call just fails, which does no harm.
    CreateDirectoryW(folder.c_str(), nullptr);
    const std::wstring stem = folder + L"\\" + name;
    WriteCapture(expected, stem + L"-expected.png");
    WriteCapture(actual, stem + L"-actual.png");
    WriteCapture(Difference(expected, actual), stem + L"-difference.png");
    return false;
}
