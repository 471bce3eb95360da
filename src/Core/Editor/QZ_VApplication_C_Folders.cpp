// The application core's folders and its path normalisation against the names stored on disk.
#include "QZ_VApplication.h"

#include "QP_APIShim.h"

namespace {

bool IsSeparator(wchar_t c)
{
    return c == L'\\' || c == L'/';
}

// The length of the part that stays as given: "C:\", or "\\server\share\".
int32_t FixedPrefixLength(const CQZ_String& path)
{
    if (path.GetLength() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1])) {
        int32_t separators = 0;
        for (int32_t i = 2; i < path.GetLength(); ++i)
            if (IsSeparator(path[i]) && ++separators == 2)
                return i + 1;
        return path.GetLength();
    }
    if (path.GetLength() >= 2 && path[1] == L':')
        return path.GetLength() >= 3 && IsSeparator(path[2]) ? 3 : 2;
    return 0;
}

// The step's name as stored on disk; a wildcard could match some other name, so it never counts.
bool FindStoredName(const CQZ_String& stepPath, CQZ_String& name)
{
    if (stepPath.Find(L'*') >= 0 || stepPath.Find(L'?') >= 0)
        return false;
    WIN32_FIND_DATAW found;
    HANDLE search = QP_FindFirstFile(stepPath, &found);
    if (search == INVALID_HANDLE_VALUE)
        return false;
    FindClose(search);
    name = found.cFileName;
    return true;
}

} // namespace

CQZ_URL CQZ_VApplication::GetProgramFolder()
{
    CQZ_URL folder(GetProgramFilePath(), true);
    folder.RemoveLastSegment();
    return folder;
}

CQZ_URL CQZ_VApplication::GetApplicationFolder()
{
    CQZ_URL folder = GetProgramFolder();
    folder.RemoveLastSegment();
    return folder;
}

bool CQZ_VApplication::NormalizeFilePath(CQZ_String& path)
{
    int32_t fixed = FixedPrefixLength(path);
    CQZ_String normalized = path.Left(fixed);
    int32_t step = fixed;
    for (int32_t i = fixed; i <= path.GetLength(); ++i) {
        if (i < path.GetLength() && !IsSeparator(path[i]))
            continue;
        if (i > step) {
            CQZ_String stored;
            if (!FindStoredName(QZ_ConcatStrings(normalized, path.Mid(step, i - step)), stored))
                return false;
            normalized.Append(stored);
        }
        if (i < path.GetLength())
            normalized.AppendChar(path[i]);
        step = i + 1;
    }
    path = normalized;
    return true;
}
