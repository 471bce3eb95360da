// CQZ_ConverterLibrary: binding the library from the program folder, its failures reported to the work that asked.
#include "QZ_ConverterLibrary.h"

#include "QZ_ConverterCallback_S_Delegate.h"
#include "QZ_DebugPrint.h"
#include "QZ_VApplication.h"

namespace {

constexpr const wchar_t* kFiltersFolder = L"Filters";

CQZ_String LibraryPathIn(const CQZ_String& folder)
{
    CQZ_String path = folder;
    if (!path.IsEmpty() && path[path.GetLength() - 1] != L'\\' && path[path.GetLength() - 1] != L'/')
        path.AppendChar(L'\\');
    path.AppendWide(CQZ_ConverterLibrary::kLibraryName);
    path.AppendWide(L".dll");
    return path;
}

} // namespace

// Loaded by its full path, so that no copy in the current folder or on the search path takes its place.
bool CQZ_ConverterLibrary::Bind(CQZ_DocumentContext* context)
{
    if (moRecord)
        return true;
    moRecord = new SRecord;
    CQZ_ConverterCallback_S_Delegate callback(context);
    const CQZ_String programFolder = CQZ_VApplication::GetProgramFolder().GetFilePath();
    CQZ_URL filters = CQZ_VApplication::GetApplicationFolder();
    filters.AppendFolder(kFiltersFolder);
    ExtendSearchPath(programFolder, filters.GetFilePath());

    const CQZ_String& folder = LoadFolderOverride().IsEmpty() ? programFolder : LoadFolderOverride();
    moRecord->moModule = OpenModule(LibraryPathIn(folder));
    if (!moRecord->moModule) {
        CQZ_String message;
        message.Format(L"Failed to load \"%s.dll\"\n", kLibraryName);
        callback.Error(message.GetText());
    } else if (LookUpEntryPoints(callback)) {
        return true;
    }
    QZ_DebugPrint(L"Import DLL (Wendlecast.dll) is not available. \n");
    Unbind();
    return false;
}
