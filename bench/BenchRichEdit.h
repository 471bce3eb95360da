// QZ_BenchOpenRichEdit: Wine's rich edit control as the benches' peer, a shown window holding the text.
#pragma once

#include <cstdio>
#include <string>

#include "QP_Windows.h"
// After the Windows header it needs.
#include <richedit.h>

// Null, with the reason printed for the named document, when the control or its window cannot be had.
inline HWND QZ_BenchOpenRichEdit(const std::wstring& text, int width, int height, const char* name)
{
    if (!LoadLibraryW(L"msftedit.dll")) {
        std::printf("peer %s: no rich edit control\n", name);
        return nullptr;
    }
    HWND edit = CreateWindowExW(0, L"RICHEDIT50W", L"", WS_POPUP | WS_VISIBLE | ES_MULTILINE | WS_VSCROLL, 0, 0, width,
                                height, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!edit) {
        std::printf("peer %s: no window\n", name);
        return nullptr;
    }
    SendMessageW(edit, EM_EXLIMITTEXT, 0, 0x7FFFFFFF);
    SetWindowTextW(edit, text.c_str());
    return edit;
}
