// The file moves of a safe replacement.
#include "QZ_SafeFileReplacer.h"

#include "QP_Windows.h"

int32_t CQZ_SafeFileReplacer::Discard()
{
    DeleteFileW(mWorkingPath);
    return 1;
}

int32_t CQZ_SafeFileReplacer::Commit()
{
    DeleteFileW(mBackupPath); // one backup generation: an older one goes
    const bool targetMoved = MoveFileW(mTargetPath, mBackupPath) != 0;
    if (!targetMoved) {
        const DWORD error = GetLastError();
        // A new target has nothing to move; anything else would lose the old file.
        if (error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND)
            return 0;
    }
    if (MoveFileW(mWorkingPath, mTargetPath))
        return 1;
    if (targetMoved)
        MoveFileW(mBackupPath, mTargetPath);
    return 0;
}
