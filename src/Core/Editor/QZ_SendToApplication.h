// QZ_SendToApplication: a document or URL opened in another program: a browser, an editor, or the shell's choice.
//
// Programs are found through their App Paths keys, opened for reading, or through the "Path" of a maker's
// program's "Misc" section, which is read and never written back. The "default" target hands the shell a
// mailto: URL's text or a local file's path and nothing else, so that a link cannot start a program of its
// choosing. Every failure ends in the one message "Failed to send document.\n". UI thread only.
#pragma once

#include <cstdint>

#include "QZ_String.h"

struct HKEY__;
class CQZ_URL;
class CQZ_VEditor;

// The target names a row of the table, ignoring case; an absent target does nothing. Progress and failure
// go to the editor's UI delegate.
void QZ_SendToApplication(CQZ_VEditor* editor, const wchar_t* target, const CQZ_URL& url);

// Opens root\Software and then each "\"-separated step of the path for reading, closing each parent once
// its child is open; the last key is returned open. A Windows error code, 0 on success.
int32_t QZ_OpenRegistryPath(HKEY__* root, const wchar_t* path, HKEY__** key);

// The Windows side of send-to. A program's path from the default value of its App Paths key.
bool QZ_FindAppPath(const wchar_t* program, CQZ_String& path);
// The value "Install Directory" of the Netscape Navigator's "Main" key of the user.
bool QZ_FindNetscapeInstallDirectory(CQZ_String& folder);
// Starts the file through the shell ("open", in C:\); false when the shell refuses.
bool QZ_ShellOpen(const CQZ_String& file, const wchar_t* parameters, int32_t show);
