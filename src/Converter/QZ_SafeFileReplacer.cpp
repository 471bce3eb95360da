// The names of a safe replacement: working file, backup and target.
#include "QZ_SafeFileReplacer.h"

#include "QZ_ConverterPaths.h"

namespace {

const wchar_t kWorkingPrefix[] = L"~";
const wchar_t kBackupPrefix[] = L"Backup of ";

CQZ_String BesideTarget(const CQZ_String& target, const wchar_t* prefix)
{
    // No separator is added here, so the directory must end with its own; with "C:/docs/" and
    // "a.htm" the working name becomes "C:/docs/~a.htm" before the slashes are turned.
    CQZ_String path = QZ_PathDirectory(target);
    path += prefix;
    path += QZ_LastPathComponents(target, 1);
    return path;
}

CQZ_String WithBackslashes(CQZ_String path)
{
    for (int32_t i = 0; i < path.GetLength(); ++i) {
        if (path[i] == L'/')
            path.SetAt(i, L'\\');
    }
    return path;
}

} // namespace

// Must run before Commit or Discard, which move and delete by these stored paths.
void CQZ_SafeFileReplacer::Begin(const CQZ_String& target)
{
    mWorkingPath = WithBackslashes(BesideTarget(target, kWorkingPrefix));
    mBackupPath = WithBackslashes(BesideTarget(target, kBackupPrefix));
    mTargetPath = WithBackslashes(target);
}
