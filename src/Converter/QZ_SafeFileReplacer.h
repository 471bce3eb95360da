// CQZ_SafeFileReplacer: replaces a file through a working file beside it and one backup generation.
#pragma once

#include <cstdint>

#include "QZ_String.h"

// The new content is written into the working path ("~" + name); Commit keeps the old file as
// "Backup of " + name and gives the working file the target's name, Discard deletes it.
class CQZ_SafeFileReplacer
{
public:
    void Begin(const CQZ_String& target);

    const CQZ_String& GetWorkingPath() const { return mWorkingPath; }
    const CQZ_String& GetBackupPath() const { return mBackupPath; }
    const CQZ_String& GetTargetPath() const { return mTargetPath; }

    int32_t Discard();
    // 1 when the working file took the target's place; 0 leaves the target and the working file.
    int32_t Commit();

private:
    CQZ_String mWorkingPath;
    CQZ_String mBackupPath;
    CQZ_String mTargetPath;
};
