// The shim's window calls: messages, resources, window records and procedures, menus, clipboard, windows.
#include <atomic>
#include <cstring>

#include "QP_APIShim.h"
#include "QP_NarrowRecords.h"

namespace {

// Sends each window call to the W or A function that QP_IsWideAPI picks at that moment, while
// callers keep wide types throughout. On the narrow path, input texts become CQP_NarrowArgument
// objects, menu item records become a CQP_NarrowMenuItem, and text that Windows returns lands in a
// scratch buffer that QP_WidenInto converts for the caller. Texts behind message parameters are
// not converted on either path. The only shared state is this cursor hook, which QP_LoadCursor
// consults before either path.
std::atomic<QP_LoadCursorHook> gLoadCursorHook{nullptr};

// Tells whether dwTypeData points to a text, since the same field can carry a bitmap handle or an
// owner-draw value, which must not be read as a string. IS_INTRESOURCE also holds for null, so a
// record without a pointer answers false.
bool HasTextTypeData(const MENUITEMINFOW& info)
{
    if (!(info.fMask & (MIIM_TYPE | MIIM_STRING)) || IS_INTRESOURCE(info.dwTypeData))
        return false;
    return !(info.fType & (MFT_BITMAP | MFT_OWNERDRAW | MFT_SEPARATOR));
}

// The narrow copy of a menu item record; its text, when it has one, lives as long as it.
class CQP_NarrowMenuItem
{
public:
    explicit CQP_NarrowMenuItem(const MENUITEMINFOW& wide) : mText(HasTextTypeData(wide) ? wide.dwTypeData : nullptr)
    {
        static_assert(sizeof(MENUITEMINFOA) == sizeof(MENUITEMINFOW), "the two menu records share one layout");
        std::memcpy(&mRecord, &wide, sizeof mRecord);
        mRecord.cbSize = sizeof mRecord;
        // Without a text the value copied above stays as it is, so a bitmap handle or owner-draw
        // value reaches the A function unchanged.
        if (HasTextTypeData(wide))
            mRecord.dwTypeData = mText.GetWritable();
    }
    MENUITEMINFOA* Get() { return &mRecord; }

private:
    MENUITEMINFOA mRecord;
    CQP_NarrowArgument mText;
};

} // namespace

LRESULT QP_SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return QP_IsWideAPI() ? SendMessageW(window, message, wParam, lParam) : SendMessageA(window, message, wParam, lParam);
}

BOOL QP_PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return QP_IsWideAPI() ? PostMessageW(window, message, wParam, lParam) : PostMessageA(window, message, wParam, lParam);
}

// Fetching, dialog handling and dispatching have to use the same width, because a character
// message carries its code in the form of the function that fetched it.
BOOL QP_GetMessage(MSG* message, HWND window, UINT first, UINT last)
{
    return QP_IsWideAPI() ? GetMessageW(message, window, first, last) : GetMessageA(message, window, first, last);
}

BOOL QP_IsDialogMessage(HWND dialog, MSG* message)
{
    return QP_IsWideAPI() ? IsDialogMessageW(dialog, message) : IsDialogMessageA(dialog, message);
}

int QP_TranslateAccelerator(HWND window, HACCEL table, MSG* message)
{
    return QP_IsWideAPI() ? TranslateAcceleratorW(window, table, message)
                          : TranslateAcceleratorA(window, table, message);
}

LRESULT QP_DispatchMessage(const MSG* message)
{
    return QP_IsWideAPI() ? DispatchMessageW(message) : DispatchMessageA(message);
}

UINT QP_RegisterWindowMessage(const wchar_t* name)
{
    if (QP_IsWideAPI())
        return RegisterWindowMessageW(name);
    // The temporary lives to the end of the full expression, thus until the A function has
    // returned; the other one-line narrow calls rely on this too.
    return RegisterWindowMessageA(CQP_NarrowArgument(name));
}

HACCEL QP_CreateAcceleratorTable(ACCEL* entries, int count)
{
    return QP_IsWideAPI() ? CreateAcceleratorTableW(entries, count) : CreateAcceleratorTableA(entries, count);
}

HCURSOR QP_LoadCursor(HINSTANCE instance, const wchar_t* name)
{
    // Read once into a local, so that clearing the hook on another thread between test and call
    // cannot lead to a null call. A hook replaces the load on both paths and gets the wide name.
    if (QP_LoadCursorHook hook = gLoadCursorHook.load())
        return hook(instance, name);
    if (QP_IsWideAPI())
        return LoadCursorW(instance, name);
    return LoadCursorA(instance, CQP_NarrowArgument(name));
}

// Swaps in one atomic step and answers the hook set before, so a caller can put it back; null
// restores the system functions.
QP_LoadCursorHook QP_SetLoadCursorHook(QP_LoadCursorHook hook)
{
    return gLoadCursorHook.exchange(hook);
}

HBITMAP QP_LoadBitmap(HINSTANCE instance, const wchar_t* name)
{
    if (QP_IsWideAPI())
        return LoadBitmapW(instance, name);
    return LoadBitmapA(instance, CQP_NarrowArgument(name));
}

HICON QP_LoadIcon(HINSTANCE instance, const wchar_t* name)
{
    if (QP_IsWideAPI())
        return LoadIconW(instance, name);
    return LoadIconA(instance, CQP_NarrowArgument(name));
}

BOOL QP_GetMenuItemInfo(HMENU menu, UINT item, BOOL byPosition, MENUITEMINFOW* info)
{
    if (QP_IsWideAPI())
        return GetMenuItemInfoW(menu, item, byPosition, info);
    MENUITEMINFOA narrow;
    std::memcpy(&narrow, info, sizeof narrow);
    narrow.cbSize = sizeof narrow;
    bool wantsText = HasTextTypeData(*info) && info->cch > 0;
    // For cch 10 this makes 11 zeroed bytes, while the A function is told 10 through the copied
    // record, so the last byte stays 0 and ends the text. The caller then gets at most 9
    // characters and the ending 0.
    std::unique_ptr<char[]> text(new char[wantsText ? info->cch + 1 : 1]());
    if (wantsText)
        narrow.dwTypeData = text.get();
    // Copying the narrow record back overwrites both fields, and its pointer would lead to the
    // scratch buffer that is freed on return, so the caller's values are kept here.
    wchar_t* callerText = info->dwTypeData;
    UINT capacity = info->cch;
    if (!GetMenuItemInfoA(menu, item, byPosition, &narrow))
        return FALSE;
    std::memcpy(info, &narrow, sizeof narrow);
    info->cbSize = sizeof *info;
    info->dwTypeData = callerText;
    // Tested again because info now holds the type the menu reported: an item that proved to be a
    // bitmap or separator has no text to widen.
    if (wantsText && HasTextTypeData(*info))
        info->cch = static_cast<UINT>(QP_WidenInto(text.get(), callerText, static_cast<int32_t>(capacity)));
    return TRUE;
}

LONG_PTR QP_GetWindowLong(HWND window, int index)
{
    return QP_IsWideAPI() ? GetWindowLongPtrW(window, index) : GetWindowLongPtrA(window, index);
}

LONG_PTR QP_SetWindowLong(HWND window, int index, LONG_PTR value)
{
    return QP_IsWideAPI() ? SetWindowLongPtrW(window, index, value) : SetWindowLongPtrA(window, index, value);
}

int QP_GetWindowTextLength(HWND window)
{
    return QP_IsWideAPI() ? GetWindowTextLengthW(window) : GetWindowTextLengthA(window);
}

LRESULT QP_DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return QP_IsWideAPI() ? DefWindowProcW(window, message, wParam, lParam)
                          : DefWindowProcA(window, message, wParam, lParam);
}

LRESULT QP_DefMDIChildProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return QP_IsWideAPI() ? DefMDIChildProcW(window, message, wParam, lParam)
                          : DefMDIChildProcA(window, message, wParam, lParam);
}

LRESULT QP_DefFrameProc(HWND frame, HWND client, UINT message, WPARAM wParam, LPARAM lParam)
{
    return QP_IsWideAPI() ? DefFrameProcW(frame, client, message, wParam, lParam)
                          : DefFrameProcA(frame, client, message, wParam, lParam);
}

// A procedure value obtained from QP_GetWindowLong may be a handle that only CallWindowProc
// understands, so a replaced procedure must be called through here and not directly.
LRESULT QP_CallWindowProc(WNDPROC procedure, HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return QP_IsWideAPI() ? CallWindowProcW(procedure, window, message, wParam, lParam)
                          : CallWindowProcA(procedure, window, message, wParam, lParam);
}

BOOL QP_InsertMenuItem(HMENU menu, UINT item, BOOL byPosition, const MENUITEMINFOW* info)
{
    if (QP_IsWideAPI())
        return InsertMenuItemW(menu, item, byPosition, info);
    CQP_NarrowMenuItem narrow(*info);
    return InsertMenuItemA(menu, item, byPosition, narrow.Get());
}

BOOL QP_SetMenuItemInfo(HMENU menu, UINT item, BOOL byPosition, const MENUITEMINFOW* info)
{
    if (QP_IsWideAPI())
        return SetMenuItemInfoW(menu, item, byPosition, info);
    CQP_NarrowMenuItem narrow(*info);
    return SetMenuItemInfoA(menu, item, byPosition, narrow.Get());
}

UINT QP_RegisterClipboardFormat(const wchar_t* name)
{
    if (QP_IsWideAPI())
        return RegisterClipboardFormatW(name);
    return RegisterClipboardFormatA(CQP_NarrowArgument(name));
}

int QP_GetClipboardFormatName(UINT format, wchar_t* buffer, int size)
{
    if (QP_IsWideAPI())
        return GetClipboardFormatNameW(format, buffer, size);
    if (size <= 0)
        return 0;
    // Format names are at most 255 characters; the whole name is fetched and cut to the caller's size.
    const int scratchSize = 256;
    char narrow[scratchSize] = {};
    if (!GetClipboardFormatNameA(format, narrow, scratchSize))
        return 0;
    // With size 5 the name "HTML Format" is cut to "HTML" plus the ending 0, and the answer is 4.
    return QP_WidenInto(narrow, buffer, size);
}

BOOL QP_SetWindowText(HWND window, const wchar_t* text)
{
    if (QP_IsWideAPI())
        return SetWindowTextW(window, text);
    return SetWindowTextA(window, CQP_NarrowArgument(text));
}

BOOL QP_SetDlgItemText(HWND dialog, int item, const wchar_t* text)
{
    if (QP_IsWideAPI())
        return SetDlgItemTextW(dialog, item, text);
    return SetDlgItemTextA(dialog, item, CQP_NarrowArgument(text));
}

int QP_GetWindowText(HWND window, wchar_t* buffer, int size)
{
    if (QP_IsWideAPI())
        return GetWindowTextW(window, buffer, size);
    if (size <= 0)
        return 0;
    // The cast comes before the addition, so the largest int does not overflow. The zeroed buffer
    // makes the unchecked call below harmless: if it fails, the caller gets an empty string and 0.
    std::unique_ptr<char[]> narrow(new char[static_cast<size_t>(size) + 1]());
    GetWindowTextA(window, narrow.get(), size);
    return QP_WidenInto(narrow.get(), buffer, size);
}

ATOM QP_RegisterClass(const WNDCLASSW* windowClass)
{
    if (QP_IsWideAPI())
        return RegisterClassW(windowClass);
    // Named locals, because the record holds bare pointers to them until RegisterClassA has run. A
    // menu given by number or a class given by atom passes unchanged.
    CQP_NarrowArgument menuName(windowClass->lpszMenuName);
    CQP_NarrowArgument className(windowClass->lpszClassName);
    WNDCLASSA narrow = {};
    narrow.style = windowClass->style;
    narrow.lpfnWndProc = windowClass->lpfnWndProc;
    narrow.cbClsExtra = windowClass->cbClsExtra;
    narrow.cbWndExtra = windowClass->cbWndExtra;
    narrow.hInstance = windowClass->hInstance;
    narrow.hIcon = windowClass->hIcon;
    narrow.hCursor = windowClass->hCursor;
    narrow.hbrBackground = windowClass->hbrBackground;
    narrow.lpszMenuName = menuName;
    narrow.lpszClassName = className;
    return RegisterClassA(&narrow);
}

HWND QP_CreateWindowEx(DWORD extendedStyle, const wchar_t* className, const wchar_t* windowName, DWORD style,
                       int x, int y, int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                       void* parameter)
{
    if (QP_IsWideAPI())
        return CreateWindowExW(extendedStyle, className, windowName, style, x, y, width, height, parent, menu,
                               instance, parameter);
    // Both narrow texts last for the whole call, which includes WM_NCCREATE and WM_CREATE, whose
    // record points to the window's name and class.
    return CreateWindowExA(extendedStyle, CQP_NarrowArgument(className), CQP_NarrowArgument(windowName), style, x, y,
                           width, height, parent, menu, instance, parameter);
}
