// Temporary file names of the converter library, from the system's temporary folder.
#include "QZ_ConverterPaths.h"

#include "QP_Windows.h"

namespace {

constexpr DWORD kMaxTempFolderLength = 1000;
constexpr int32_t kPrefixLength = 3;

CQZ_String TempFolder()
{
    CQZ_String folder;
    wchar_t* buffer = folder.GetBuffer(kMaxTempFolderLength + 1);
    const DWORD length = GetTempPathW(kMaxTempFolderLength + 1, buffer);
    folder.ReleaseBuffer(length <= kMaxTempFolderLength ? static_cast<int32_t>(length) : 0);
    return folder;
}

} // namespace

CQZ_String QZ_ConverterMakeTempFileName(const wchar_t* prefix)
{
    const CQZ_String folder = TempFolder();
    if (folder.IsEmpty())
        return CQZ_String();
    const CQZ_String shortPrefix = CQZ_String(prefix).Left(kPrefixLength);
    CQZ_String name;
    // The system writes the folder, the prefix, four hexadecimal digits and ".tmp".
    wchar_t* buffer = name.GetBuffer(folder.GetLength() + MAX_PATH);
    const UINT unique = GetTempFileNameW(folder, shortPrefix, 0, buffer);
    name.ReleaseBuffer(unique != 0 ? -1 : 0);
    return name;
}
