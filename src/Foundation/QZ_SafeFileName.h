// QZ_MakeSafeFileName: a file name that comes from a document made into one harmless name component.
#pragma once

#include "QZ_String.h"

// One path component that Windows can hold and that names no device and no other folder: the
// characters Windows refuses or that separate paths become "_", a name of dots alone becomes "_",
// a device name (CON, PRN, AUX, NUL, COM1-COM9, LPT1-LPT9, with or without an extension) gets a
// leading "_", and trailing dots and blanks go. An empty result is the fallback.
CQZ_String QZ_MakeSafeFileName(const wchar_t* name, const wchar_t* fallback = L"file");

// "logo.gif" with the number 2 is "logo-2.gif"; a name without an extension gets the number at its end.
CQZ_String QZ_NumberFileName(const CQZ_String& name, int32_t number);
