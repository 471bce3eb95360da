// CQZ_LocalFileHost: the local file operations that the URL saver and the recent-file lists ask of the application.
#pragma once

#include "QZ_Object.h"
#include "QZ_String.h"
#include "QZ_URL.h"

class CQZ_Stream;
class CQZ_UIDelegate;

// The application implements it and installs its host at start (CQZ_VApplication::InstallFileHost);
// until then there is none, and the saver's file branch and the recent-file folders fail. Those
// given a delegate report their failures through it; the others give the system's error text.
class CQZ_LocalFileHost : public CQZ_Object
{
public:
    // The installed host, or null (said once on the debug output).
    static CQZ_LocalFileHost* Get();
    static void Install(CQZ_LocalFileHost* host);

    // Makes every missing folder of a local path.
    virtual bool MakeFolderPath(const CQZ_URL& folder, CQZ_String& error) = 0;
    virtual bool CreateFolder(const CQZ_URL& folder, CQZ_UIDelegate* delegate) = 0;
    // Writes the stream into a file made new at the URL; nameTaken tells when a file held the name.
    virtual bool WriteNewFile(CQZ_Stream& stream, const CQZ_URL& file, bool& nameTaken, CQZ_String& error) = 0;
    virtual bool FileExists(const CQZ_URL& file) = 0;
    virtual bool IsDirectory(const CQZ_URL& url) = 0;
    // Puts the written file at the target in one step, flushed to disk first when it replaces an old
    // target, which is kept as the backup when one is named; on failure the old file stays there.
    virtual bool PutFileInPlace(const CQZ_URL& written, const CQZ_URL& target, const CQZ_URL* backup,
                                CQZ_String& error) = 0;
    // When the file holds exactly the stream's bytes, gives it the time of now as its last write, as a write of them
    // would, and answers true; any other file is left as it is.
    virtual bool TouchFileHolding(CQZ_Stream& stream, const CQZ_URL& file) = 0;
    virtual bool RenameFile(const CQZ_URL& from, const CQZ_URL& to, CQZ_UIDelegate* delegate) = 0;
    // Moves the file to the Recycle Bin.
    virtual bool RecycleFile(const CQZ_URL& file, CQZ_UIDelegate* delegate) = 0;
    // The user's "Recent" folder and the program's folder in the user's application data.
    virtual CQZ_URL GetRecentFolder() = 0;
    virtual CQZ_URL GetUserApplicationDataFolder() = 0;
};
