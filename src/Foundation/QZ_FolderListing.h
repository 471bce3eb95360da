// CQZ_FolderListing: a local folder's entries searched, the files below a folder listed and a file found by pattern,
// the names a folder gave kept from one look to the next while its last-write time says that nothing in it was
// added, removed or renamed.
//
// Reading a folder costs the system a look at every entry (under Wine a few microseconds each), while its last-write
// time costs one: the names read are kept, by folder and pattern, with the time the folder had before they were read,
// and a folder whose time is the same is not read again. Only a local NTFS or ReFS volume is trusted to move a
// folder's time, finely, whenever an entry changes; and a time within a moment of the clock is not trusted either,
// since a change in the same tick of the clock would leave it as it was.
#pragma once

#include <functional>

#include "QZ_String.h"

class CQZ_StringArray;

class CQZ_FolderListing
{
public:
    // The path of an entry of the folder.
    static CQZ_String PathBelow(const CQZ_String& folderPath, const wchar_t* name);

    using Visit = std::function<bool(const wchar_t* name, bool isFolder)>;
    // Hands the name of every entry of the folder matching the pattern (null: every entry) to `visit`, with whether
    // it is a folder, "." and ".." left out, until it answers false. True when the search ended normally; a search
    // that finds nothing counts as one only when `nothingIsNormal`.
    static bool Search(const CQZ_String& folderPath, const wchar_t* pattern, bool nothingIsNormal, const Visit& visit);

    // Every file below the folder, at any depth, by its path from there with "/" between names ("Images/logo.gif"),
    // each folder's own files before those of its subfolders; false when a folder could not be read.
    static bool ListFilesBelow(const CQZ_String& folderPath, CQZ_StringArray& paths);
    // The name of the first file of the folder that matches the pattern, as a search finds it; false for none.
    static bool FindFile(const CQZ_String& folderPath, const wchar_t* pattern, CQZ_String& name);
};
