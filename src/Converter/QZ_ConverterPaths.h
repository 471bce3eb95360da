// Path helpers of the converter library: extensions, last components, folders and temporary names.
#pragma once

#include <cstdint>

#include "QZ_String.h"

// The path with the extension of its last component replaced, or the extension appended when that
// component has none; a "." in a folder name never counts.
CQZ_String QZ_ChangeExtension(const CQZ_String& path, const wchar_t* extension);

// The text after the n-th "/" or "\" from the end; with fewer, after the n-th ":" from the end;
// with neither, the whole path.
CQZ_String QZ_LastPathComponents(const CQZ_String& path, int32_t count);

// The path up to and including its last "/", else its last "\"; a drive-relative path gives its
// drive and "\"; a bare name gives the empty text.
CQZ_String QZ_PathDirectory(const CQZ_String& path);

// A new empty file with a unique name in the system's temporary folder, named from the prefix's
// first three characters; the empty text when the system gives none.
CQZ_String QZ_ConverterMakeTempFileName(const wchar_t* prefix);
