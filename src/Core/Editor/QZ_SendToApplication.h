// QZ_SendToApplication: a document or URL opened in another program: a browser, an editor, or the shell's choice.
//
// Programs are found through their App Paths keys, opened for reading, or through the "Path" of a maker's
// program's "Misc" section, which is read and never written back. The "default" target goes through the shell
// gate, so that a link cannot start a program of its choosing. Every failure ends in the one message "Failed to
// send document.\n". UI thread only.
#pragma once

#include <cstdint>

#include "QZ_String.h"

struct HKEY__;
class CQZ_URL;
class CQZ_VEditor;

// Who named a location: the user (a command, a typed address, a click) or a document (a frame's source).
enum class EQZ_LocationOrigin : uint8_t
{
    kUser,
    kDocument,
};

// The target names a row of the table, ignoring case; an absent target does nothing. Progress and failure
// go to the editor's UI delegate.
void QZ_SendToApplication(CQZ_VEditor* editor, const wchar_t* target, const CQZ_URL& url,
                          EQZ_LocationOrigin origin = EQZ_LocationOrigin::kUser);

// The shell gate. Web and mail addresses and local files that are neither programs nor scripts go to the shell
// at once; a local program or script and any other scheme only after the user said Yes to the question, and
// never when a document named them.
enum class EQZ_ShellResult : uint8_t
{
    kOpened,
    kDeclined, // the user said No, or a document named it: nothing was called
    kFailed,   // nothing to hand over, or the shell refused
};
EQZ_ShellResult QZ_OpenThroughShell(CQZ_VEditor* editor, const CQZ_URL& url, EQZ_LocationOrigin origin);
// The local file is a program or a script by its extension (ignoring case).
bool QZ_IsProgramOrScript(const CQZ_URL& url);

// Opens root\Software and then each "\"-separated step of the path for reading, closing each parent once
// its child is open; the last key is returned open. A Windows error code, 0 on success.
int32_t QZ_OpenRegistryPath(HKEY__* root, const wchar_t* path, HKEY__** key);

// The Windows side of send-to. A program's path from the default value of its App Paths key.
bool QZ_FindAppPath(const wchar_t* program, CQZ_String& path);
// The value "Install Directory" of the Netscape Navigator's "Main" key of the user.
bool QZ_FindNetscapeInstallDirectory(CQZ_String& folder);
// Starts the file through the shell ("open", in C:\); false when the shell refuses.
bool QZ_ShellOpen(const CQZ_String& file, const wchar_t* parameters, int32_t show);
// Shows the folder in the shell's own window; nothing is reported when it cannot.
void QZ_ShellOpenFolder(const CQZ_String& folder);
