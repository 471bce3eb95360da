// The wide/narrow Windows API shim: one QP_ wrapper per text-taking Windows or C-library call.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>

#include "QP_Windows.h"

// Every wrapper takes wide texts. With the wide switch on it calls the W function unchanged;
// otherwise it converts the texts to the narrow code page, calls the A function and widens results.
void QP_SetWideAPI(bool wide);
bool QP_IsWideAPI();
// The program entry's choice: wide everywhere but on Windows 95/98 and Win32s.
void QP_SelectAPIForPlatform();

// `count` wide characters (-1: up to the terminator) as a new narrow text and its byte length.
std::unique_ptr<char[]> QP_WideToNarrowCopy(const wchar_t* text, int32_t count, int32_t* narrowLength);
// A list of zero-ended texts closed by a further zero, converted text by text; null stays null.
std::unique_ptr<char[]> QP_WideToNarrowMultiString(const wchar_t* list);

// C library files.
FILE* QP_FOpen(const wchar_t* path, const wchar_t* mode);
int QP_MkDir(const wchar_t* path);
int QP_Access(const wchar_t* path, int mode);
int QP_Remove(const wchar_t* path);

// Messages.
LRESULT QP_SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
BOOL QP_PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
BOOL QP_GetMessage(MSG* message, HWND window, UINT first, UINT last);
BOOL QP_IsDialogMessage(HWND dialog, MSG* message);
int QP_TranslateAccelerator(HWND window, HACCEL table, MSG* message);
LRESULT QP_DispatchMessage(const MSG* message);
UINT QP_RegisterWindowMessage(const wchar_t* name);

// Files, folders, modules and the shell.
HANDLE QP_FindFirstFile(const wchar_t* pattern, WIN32_FIND_DATAW* found);
BOOL QP_FindNextFile(HANDLE search, WIN32_FIND_DATAW* found);
BOOL QP_CreateDirectory(const wchar_t* path, SECURITY_ATTRIBUTES* security);
HANDLE QP_CreateFile(const wchar_t* path, DWORD access, DWORD sharing, SECURITY_ATTRIBUTES* security,
                     DWORD disposition, DWORD attributes, HANDLE templateFile);
BOOL QP_SetCurrentDirectory(const wchar_t* path);
HMODULE QP_LoadLibrary(const wchar_t* path);
HMODULE QP_LoadLibraryEx(const wchar_t* path, DWORD flags);
// An empty text takes the current folder out of the search for modules.
BOOL QP_SetDllDirectory(const wchar_t* path);
DWORD QP_GetCurrentDirectory(DWORD size, wchar_t* buffer);
DWORD QP_GetTempPath(DWORD size, wchar_t* buffer);
// `name` holds MAX_PATH units.
UINT QP_GetTempFileName(const wchar_t* folder, const wchar_t* prefix, UINT unique, wchar_t* name);
DWORD QP_GetModuleFileName(HMODULE module, wchar_t* buffer, DWORD size);
HINSTANCE QP_ShellExecute(HWND window, const wchar_t* operation, const wchar_t* file, const wchar_t* parameters,
                          const wchar_t* folder, int show);
// The shell's copy, move, rename or delete (to the recycle bin with FOF_ALLOWUNDO), wide on every path.
int QP_SHFileOperation(SHFILEOPSTRUCTW* operation);

// Registry.
LONG QP_RegOpenKeyEx(HKEY key, const wchar_t* subKey, DWORD options, REGSAM access, HKEY* result);
LONG QP_RegCreateKeyEx(HKEY key, const wchar_t* subKey, DWORD reserved, wchar_t* keyClass, DWORD options,
                       REGSAM access, SECURITY_ATTRIBUTES* security, HKEY* result, DWORD* disposition);
LONG QP_RegDeleteValue(HKEY key, const wchar_t* name);
LONG QP_RegQueryValueEx(HKEY key, const wchar_t* name, DWORD* reserved, DWORD* type, BYTE* data, DWORD* dataSize);
LONG QP_RegSetValue(HKEY key, const wchar_t* subKey, DWORD type, const wchar_t* data, DWORD dataSize);
LONG QP_RegSetValueEx(HKEY key, const wchar_t* name, DWORD reserved, DWORD type, const BYTE* data, DWORD dataSize);
LONG QP_RegQueryInfoKey(HKEY key, wchar_t* keyClass, DWORD* classSize, DWORD* reserved, DWORD* subKeys,
                        DWORD* longestSubKey, DWORD* longestClass, DWORD* values, DWORD* longestValueName,
                        DWORD* longestValueData, DWORD* securityDescriptorSize, FILETIME* lastWrite);
LONG QP_RegEnumValue(HKEY key, DWORD index, wchar_t* name, DWORD* nameSize, DWORD* reserved, DWORD* type,
                     BYTE* data, DWORD* dataSize);

// System.
int QP_MessageBox(HWND owner, const wchar_t* text, const wchar_t* caption, UINT type);
DWORD QP_GetEnvironmentVariable(const wchar_t* name, wchar_t* buffer, DWORD size);
BOOL QP_SetEnvironmentVariable(const wchar_t* name, const wchar_t* value);
UINT QP_GetWindowsDirectory(wchar_t* buffer, UINT size);
UINT QP_GetSystemDirectory(wchar_t* buffer, UINT size);
// A key of a section of win.ini.
DWORD QP_GetProfileString(const wchar_t* section, const wchar_t* key, const wchar_t* fallback, wchar_t* buffer,
                          DWORD size);
BOOL QP_GetVersionEx(OSVERSIONINFOW* version);
HANDLE QP_CreateSemaphore(SECURITY_ATTRIBUTES* security, LONG initial, LONG maximum, const wchar_t* name);
HANDLE QP_CreateMutex(SECURITY_ATTRIBUTES* security, BOOL owned, const wchar_t* name);
HANDLE QP_CreateEvent(SECURITY_ATTRIBUTES* security, BOOL manualReset, BOOL initiallySet, const wchar_t* name);

// Tests stand in for the shell and for message boxes, which must not start programs or wait for a
// click: a hook takes every call in their place. The program sets none. Each setter returns the previous.
using QP_ShellExecuteHook = HINSTANCE (*)(HWND window, const wchar_t* operation, const wchar_t* file,
                                          const wchar_t* parameters, const wchar_t* folder, int show);
using QP_MessageBoxHook = int (*)(HWND owner, const wchar_t* text, const wchar_t* caption, UINT type);
QP_ShellExecuteHook QP_SetShellExecuteHook(QP_ShellExecuteHook hook);
QP_MessageBoxHook QP_SetMessageBoxHook(QP_MessageBoxHook hook);
// A printer's page calls, which tests take in its place (this machine has no printer): the hook
// gets the start (true) and end (false) of each page and answers as StartPage and EndPage do.
using QP_PrinterPageHook = int (*)(HDC dc, bool start);
QP_PrinterPageHook QP_SetPrinterPageHook(QP_PrinterPageHook hook);
// Cursor loads, which tests count: the hook takes every call in their place.
using QP_LoadCursorHook = HCURSOR (*)(HINSTANCE instance, const wchar_t* name);
QP_LoadCursorHook QP_SetLoadCursorHook(QP_LoadCursorHook hook);
int QP_StartPage(HDC dc);
int QP_EndPage(HDC dc);

// Resources, window records and default procedures.
HACCEL QP_CreateAcceleratorTable(ACCEL* entries, int count);
HCURSOR QP_LoadCursor(HINSTANCE instance, const wchar_t* name);
HBITMAP QP_LoadBitmap(HINSTANCE instance, const wchar_t* name);
HICON QP_LoadIcon(HINSTANCE instance, const wchar_t* name);
int QP_GetObject(HGDIOBJ object, int size, void* buffer);
BOOL QP_GetMenuItemInfo(HMENU menu, UINT item, BOOL byPosition, MENUITEMINFOW* info);
BOOL QP_GetTextMetrics(HDC dc, TEXTMETRICW* metrics);
BOOL QP_GetCharWidth(HDC dc, UINT first, UINT last, int* widths);
BOOL QP_GetCharABCWidthsFloat(HDC dc, UINT first, UINT last, ABCFLOAT* widths);
INT_PTR QP_DialogBoxParam(HINSTANCE instance, const wchar_t* dialogTemplate, HWND owner, DLGPROC procedure,
                          LPARAM parameter);
BOOL QP_ChooseFont(CHOOSEFONTW* choice);
BOOL QP_ChooseColor(CHOOSECOLORW* choice);
BOOL QP_PrintDlg(PRINTDLGW* choice);
// Pointer-sized, so that window procedures and user data survive on 64-bit Windows.
LONG_PTR QP_GetWindowLong(HWND window, int index);
LONG_PTR QP_SetWindowLong(HWND window, int index, LONG_PTR value);
int QP_GetWindowTextLength(HWND window);
LRESULT QP_DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT QP_DefMDIChildProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT QP_DefFrameProc(HWND frame, HWND client, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT QP_CallWindowProc(WNDPROC procedure, HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Fonts and text.
int QP_GetFontObject(HFONT font, LOGFONTW* description);
HDC QP_CreateDC(const wchar_t* driver, const wchar_t* device, const wchar_t* output, const DEVMODEW* mode);
HFONT QP_CreateFont(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                    DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outputPrecision, DWORD clipPrecision,
                    DWORD quality, DWORD pitchAndFamily, const wchar_t* face);
HFONT QP_CreateFontIndirect(const LOGFONTW* description);
int QP_EnumFontFamilies(HDC dc, const wchar_t* family, FONTENUMPROCW procedure, LPARAM data);
int CALLBACK QP_EnumFontFamiliesCallbackA(const LOGFONTA* font, const TEXTMETRICA* metrics, DWORD type, LPARAM data);
BOOL QP_TextOut(HDC dc, int x, int y, const wchar_t* text, int count);
BOOL QP_ExtTextOut(HDC dc, int x, int y, UINT options, const RECT* clip, const wchar_t* text, UINT count,
                   const INT* advances);
BOOL QP_GetTextExtentPoint32(HDC dc, const wchar_t* text, int count, SIZE* size);
int QP_DrawText(HDC dc, const wchar_t* text, int count, RECT* bounds, UINT format);
int QP_StartDoc(HDC dc, const DOCINFOW* document);

// Menus, clipboard, windows.
BOOL QP_InsertMenuItem(HMENU menu, UINT item, BOOL byPosition, const MENUITEMINFOW* info);
BOOL QP_SetMenuItemInfo(HMENU menu, UINT item, BOOL byPosition, const MENUITEMINFOW* info);
UINT QP_RegisterClipboardFormat(const wchar_t* name);
int QP_GetClipboardFormatName(UINT format, wchar_t* buffer, int size);
BOOL QP_SetWindowText(HWND window, const wchar_t* text);
BOOL QP_SetDlgItemText(HWND dialog, int item, const wchar_t* text);
int QP_GetWindowText(HWND window, wchar_t* buffer, int size);
ATOM QP_RegisterClass(const WNDCLASSW* windowClass);
HWND QP_CreateWindowEx(DWORD extendedStyle, const wchar_t* className, const wchar_t* windowName, DWORD style,
                       int x, int y, int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                       void* parameter);

// Common dialogs and property sheets.
BOOL QP_GetOpenFileName(OPENFILENAMEW* choice);
BOOL QP_GetSaveFileName(OPENFILENAMEW* choice);
HWND QP_ReplaceText(FINDREPLACEW* request);
INT_PTR QP_PropertySheet(const PROPSHEETHEADERW* header);
