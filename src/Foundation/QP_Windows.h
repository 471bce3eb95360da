// The one include of the Windows headers, without the macros that would rename members of ours.
#pragma once

// Windows Sockets 2 must come before <windows.h>, which would otherwise bring the older sockets in.
#include <winsock2.h>
#include <windows.h>
#include <commdlg.h>
#include <commctrl.h>
#include <ole2.h>
#include <prsht.h>
#include <shellapi.h>
#include <bcrypt.h>
#include <wincrypt.h>

// <windows.h> maps these names to their A or W function by macro. A member of ours with such a
// name (CQZ_CSSRule::GetClassName, CQZ_FailedURL::GetMessage, ...) would be declared and called as
// GetClassNameW in the files that see the macro and as GetClassName in the others, and would not
// link. Every file sees Windows through this header, so no file sees the macros; Windows calls use
// the W names (GetMessageW, SendMessageW). A member that takes another such name adds it here.
#undef DispatchMessage
#undef GetClassName
#undef GetMessage
#undef SendMessage
#undef CreateWindow
