// CQZ_TestDriver: finding, reading, capturing and messaging the program's windows and message boxes from outside.
#include "TestDriver.h"

#include <cstdlib>

namespace {

// Looks at another process's windows from outside and drives them by messages. The system's
// enumerations call back with each handle, and the matching ones are gathered in a query structure
// passed by address; the waiting methods repeat such a search until it fits or a tick-count
// deadline passes. Texts are read through Send, which is bounded in time, while commands and
// button presses are posted, so the caller is not held up by a box they may open. Capture reads
// the screen's pixels instead of asking the window.
struct SWindowQuery
{
    DWORD mProcessId;
    const wchar_t* mClassName;
    const wchar_t* mTitle;
    std::vector<HWND> mFound;
};

// A null class or title fits every window; an empty title fits only one that reads as empty. The
// class comes first because reading a title sends messages to the window.
bool Matches(HWND window, const wchar_t* className, const wchar_t* title)
{
    return (!className || CQZ_TestDriver::ReadClass(window) == className) &&
           (!title || CQZ_TestDriver::ReadTitle(window) == title);
}

BOOL CALLBACK CollectTopLevel(HWND window, LPARAM data)
{
    auto* query = reinterpret_cast<SWindowQuery*>(data);
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    // The process id is tested first, so no other program's window is asked for its title.
    if (processId == query->mProcessId && Matches(window, query->mClassName, query->mTitle))
        query->mFound.push_back(window);
    return TRUE;
}

// The system's child enumeration also goes into children of children, so the list holds
// descendants at any depth. mProcessId plays no part here.
BOOL CALLBACK CollectChild(HWND window, LPARAM data)
{
    auto* query = reinterpret_cast<SWindowQuery*>(data);
    if (Matches(window, query->mClassName, query->mTitle))
        query->mFound.push_back(window);
    return TRUE;
}

// One line per window, then its children by recursion, two blanks deeper: depth 2 starts with four
// blanks. Siblings follow in Z order.
void DumpWindow(HWND window, int depth, std::wstring& dump)
{
    dump.append(static_cast<size_t>(depth) * 2, L' ');
    dump += CQZ_TestDriver::ReadClass(window) + L" \"" + CQZ_TestDriver::ReadText(window) + L"\"";
    dump += IsWindowVisible(window) ? L" shown\n" : L" hidden\n";
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        DumpWindow(child, depth + 1, dump);
}

// Gives the label as the user sees it: "&Yes" becomes "Yes" and "Save && E&xit" becomes "Save &
// Exit". An "&" at the very end is kept.
std::wstring WithoutMnemonics(const std::wstring& label)
{
    std::wstring plain;
    for (size_t i = 0; i < label.size(); ++i) {
        if (label[i] == L'&' && i + 1 < label.size())
            ++i; // "&&" stands for one "&"
        plain += label[i];
    }
    return plain;
}

} // namespace

// The color is 0x00RRGGBB like the captured pixels, not in the byte order of a COLORREF. A pixel
// counts once however many channels differ, and a difference equal to the tolerance passes: with
// tolerance 8 and 240 wanted, 232 passes and 231 counts.
int32_t SQZ_TestCapture::CountOtherThan(uint32_t color, int32_t tolerance) const
{
    int32_t count = 0;
    for (uint32_t pixel : mPixels) {
        for (int shift : {0, 8, 16}) {
            const int32_t have = static_cast<int32_t>((pixel >> shift) & 0xFF);
            const int32_t want = static_cast<int32_t>((color >> shift) & 0xFF);
            if (std::abs(have - want) > tolerance) {
                ++count;
                break;
            }
        }
    }
    return count;
}

// Cuts the part an MDI frame adds for a maximised child: "Main - [a.txt]" gives "Main". The cut is
// at the last " - [", and only when the text ends in "]".
std::wstring CQZ_TestDriver::ReadTitle(HWND window)
{
    std::wstring text = ReadText(window);
    const size_t child = text.rfind(L" - [");
    if (child != std::wstring::npos && !text.empty() && text.back() == L']')
        text.erase(child);
    return text;
}

std::vector<HWND> CQZ_TestDriver::FindWindows(const wchar_t* className, const wchar_t* title) const
{
    SWindowQuery query = {mProcessId, className, title, {}};
    if (mProcessId)
        EnumWindows(CollectTopLevel, reinterpret_cast<LPARAM>(&query));
    return query.mFound;
}

// Waits for exactly this count of shown windows; with more of them it goes on waiting. An empty
// list means the limit passed, or a count of 0 was met.
std::vector<HWND> CQZ_TestDriver::WaitForShownWindows(const wchar_t* className, size_t count, DWORD limit,
                                                      const wchar_t* title) const
{
    const ULONGLONG end = GetTickCount64() + limit;
    for (;;) {
        std::vector<HWND> shown;
        for (HWND window : FindWindows(className, title))
            if (IsWindowVisible(window))
                shown.push_back(window);
        if (shown.size() == count)
            return shown;
        if (GetTickCount64() >= end)
            return {};
        Sleep(kPollInterval);
    }
}

HWND CQZ_TestDriver::WaitForShownWindow(const wchar_t* className, const wchar_t* title, DWORD limit) const
{
    const ULONGLONG end = GetTickCount64() + limit;
    for (;;) {
        for (HWND window : FindWindows(className, title))
            if (IsWindowVisible(window))
                return window;
        if (GetTickCount64() >= end)
            return nullptr;
        Sleep(kPollInterval);
    }
}

// A sent message is answered before the posted ones and the paints that wait: the input-idle wait lets
// those run, and the second answer shows the thread came back to its loop after them.
bool CQZ_TestDriver::WaitUntilIdle(HWND window, DWORD limit) const
{
    // The limit holds for each of the three waits, not for their sum. The idle wait's own result
    // is not used: the second answer decides.
    LRESULT ignored = 0;
    if (!Send(window, WM_NULL, 0, 0, ignored, limit))
        return false;
    if (mProcess)
        WaitForInputIdle(mProcess, limit);
    return Send(window, WM_NULL, 0, 0, ignored, limit);
}

std::wstring CQZ_TestDriver::DumpWindowTree() const
{
    std::wstring dump;
    for (HWND window : FindWindows(nullptr))
        DumpWindow(window, 0, dump);
    return dump;
}

// The result is written only when the window answered in time; on failure the caller's value
// stays.
bool CQZ_TestDriver::Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result, DWORD limit)
{
    DWORD_PTR answer = 0;
    if (!SendMessageTimeoutW(window, message, wParam, lParam, SMTO_NORMAL, limit, &answer))
        return false;
    result = static_cast<LRESULT>(answer);
    return true;
}

bool CQZ_TestDriver::Post(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return PostMessageW(window, message, wParam, lParam) != FALSE;
}

bool CQZ_TestDriver::PostCommand(HWND window, int32_t id)
{
    return Post(window, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), 0), 0);
}

std::vector<HWND> CQZ_TestDriver::FindChildren(HWND parent, const wchar_t* className, const wchar_t* title)
{
    SWindowQuery query = {0, className, title, {}};
    EnumChildWindows(parent, CollectChild, reinterpret_cast<LPARAM>(&query));
    return query.mFound;
}

// Asked with a bound: a window of a hung program must not hang its driver.
std::wstring CQZ_TestDriver::ReadText(HWND window)
{
    // Messages are used because GetWindowTextW does not fetch the text of a control in another
    // process.
    LRESULT length = 0;
    if (!Send(window, WM_GETTEXTLENGTH, 0, 0, length, kDefaultLimit) || length <= 0)
        return std::wstring();
    // WM_GETTEXT counts the terminator in the size it is given but not in its answer: for "Open"
    // the buffer is 5 and the answer 4.
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    LRESULT copied = 0;
    if (!Send(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(&text[0]), copied, kDefaultLimit))
        return std::wstring();
    text.resize(static_cast<size_t>(copied));
    return text;
}

std::wstring CQZ_TestDriver::ReadClass(HWND window)
{
    wchar_t name[256] = {};
    GetClassNameW(window, name, 256);
    return name;
}

// Copies what the screen shows over the client area, so a window lying above it is captured too.
// An empty client area or a failed copy gives a capture without pixels.
SQZ_TestCapture CQZ_TestDriver::Capture(HWND window)
{
    SQZ_TestCapture capture;
    RECT client = {};
    if (!GetClientRect(window, &client) || client.right <= 0 || client.bottom <= 0)
        return capture;
    POINT origin = {0, 0};
    ClientToScreen(window, &origin);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = client.right;
    info.bmiHeader.biHeight = -client.bottom; // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap) {
        HGDIOBJ old = SelectObject(memory, bitmap);
        if (BitBlt(memory, 0, 0, client.right, client.bottom, screen, origin.x, origin.y, SRCCOPY)) {
            const auto* pixels = static_cast<const uint32_t*>(bits);
            capture.mWidth = client.right;
            capture.mHeight = client.bottom;
            capture.mPixels.reserve(static_cast<size_t>(client.right) * client.bottom);
            // Rows of 32-bit pixels have no padding, so one index runs over them all and the pixel
            // at x, y lands at y * width + x. The mask clears the byte that holds no colour.
            for (size_t i = 0; i < static_cast<size_t>(client.right) * client.bottom; ++i)
                capture.mPixels.push_back(pixels[i] & 0x00FFFFFF);
        }
        // A bitmap cannot be deleted while it is selected into a device context.
        SelectObject(memory, old);
        DeleteObject(bitmap);
    }
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return capture;
}

HWND CQZ_TestDriver::WaitForMessageBox(const wchar_t* title, DWORD limit) const
{
    return WaitForShownWindow(L"#32770", title, limit);
}

// The icon is a static control too, without a text.
std::wstring CQZ_TestDriver::ReadMessageBoxText(HWND box)
{
    std::wstring text;
    for (HWND control : FindChildren(box, L"Static"))
        text += ReadText(control);
    return text;
}

// Posts what the button itself would send its parent on a click. True means only that the message
// was queued; WaitForWindowGone can show that the box closed.
bool CQZ_TestDriver::PressButton(HWND box, const wchar_t* label)
{
    for (HWND button : FindChildren(box, L"Button")) {
        if (WithoutMnemonics(ReadText(button)) == label) {
            const int id = GetDlgCtrlID(button);
            return Post(box, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED),
                        reinterpret_cast<LPARAM>(button));
        }
    }
    return false;
}

bool CQZ_TestDriver::WaitForTitle(HWND window, const std::wstring& title, DWORD limit)
{
    const ULONGLONG end = GetTickCount64() + limit;
    while (ReadTitle(window) != title) {
        if (GetTickCount64() >= end)
            return false;
        Sleep(kPollInterval);
    }
    return true;
}

bool CQZ_TestDriver::WaitForWindowGone(HWND window, DWORD limit)
{
    const ULONGLONG end = GetTickCount64() + limit;
    while (IsWindow(window)) {
        if (GetTickCount64() >= end)
            return false;
        Sleep(kPollInterval);
    }
    return true;
}

// The caption is compared whole: ReadTitle would keep a trailing blank but the program's captions may
// carry blanks of their own, which count.
HWND CQZ_TestDriver::WaitForOwnedBox(HWND owner, const std::wstring& caption, DWORD limit)
{
    // The process is taken from the owner's window, not from mProcessId.
    DWORD processId = 0;
    GetWindowThreadProcessId(owner, &processId);
    const ULONGLONG end = GetTickCount64() + limit;
    for (;;) {
        SWindowQuery query = {processId, L"#32770", nullptr, {}};
        EnumWindows(CollectTopLevel, reinterpret_cast<LPARAM>(&query));
        for (HWND box : query.mFound)
            if (IsWindowVisible(box) && GetWindow(box, GW_OWNER) == owner && ReadText(box) == caption)
                return box;
        if (GetTickCount64() >= end)
            return nullptr;
        Sleep(kPollInterval);
    }
}

// Captions are listed whole, one per shown dialog, with an empty string for one without a caption.
std::vector<std::wstring> CQZ_TestDriver::ShownBoxes() const
{
    std::vector<std::wstring> captions;
    for (HWND box : FindWindows(L"#32770"))
        if (IsWindowVisible(box))
            captions.push_back(ReadText(box));
    return captions;
}

bool CQZ_TestDriver::PressButtonById(HWND box, int32_t id)
{
    HWND button = GetDlgItem(box, id);
    if (!button)
        return false;
    return Post(box, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED), reinterpret_cast<LPARAM>(button));
}
