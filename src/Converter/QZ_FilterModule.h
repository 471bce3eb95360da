// CQZ_FilterModule and its kinds: the outside type detection, import and export filters, and the
// graphics filters that the outside picture program runs.
#pragma once

#include <cstdint>

#include "QZ_OutsideModules.h"
#include "QZ_String.h"

class CQZ_ConverterCallback;

// The picture program's result when it could not be started or its end was not received.
constexpr int32_t kQZ_PictureProgramFailed = 30;
// How long the picture program may run before it is ended.
constexpr uint32_t kQZ_PictureProgramTimeoutMs = 300 * 1000;

// One loaded library and one entry point. Modules load by full path only: the converter library's
// own folder, then its "Filters" sub-folder; never through the search path or the current folder.
class CQZ_FilterModule
{
public:
    CQZ_FilterModule() = default;
    virtual ~CQZ_FilterModule();
    CQZ_FilterModule(const CQZ_FilterModule&) = delete;
    CQZ_FilterModule& operator=(const CQZ_FilterModule&) = delete;

    // Frees a library already held, loads the named one from the module folders and asks Accept.
    bool Load(const CQZ_String& fileName);
    void* GetEntry(const char* name) const;
    virtual int32_t Accept() { return 1; }

    // The full path of a file in the first module folder that holds it, or the empty text.
    static CQZ_String FindInModuleFolders(const CQZ_String& fileName);
    // Tests point the module folders elsewhere (empty: the library's own folder) and shorten the
    // picture program's time.
    static void SetModuleFolderForTests(const CQZ_String& folder);
    static void SetPictureTimeoutForTests(uint32_t milliseconds);

protected:
    void Free();
    // Loads a library and the named entry into mEntry; false leaves nothing held.
    bool LoadWithEntry(const CQZ_String& fileName, const char* entryName);

    void* mModule = nullptr;
    void* mEntry = nullptr;
};

// A path can reach an outside module only when the C library's narrow conversion carries it.
bool QZ_CanHandToFilter(const CQZ_String& path);

// Messages about files and paths the modules cannot take, each with the path for its "%s".
extern const wchar_t kQZ_PathRefusedMessage[];
extern const wchar_t kQZ_UnreadableFileMessage[];
extern const wchar_t kQZ_UnknownTypeMessage[];

// Auto32w.dll, entry "autorec".
class CQZ_FilterModule_S_TypeDetector : public CQZ_FilterModule
{
public:
    // Failures send their Warning through the callback.
    bool Load(CQZ_ConverterCallback* callback);
    // An unloaded module, or a path the modules cannot take, reads as unreadable (-1).
    int32_t DetectType(const CQZ_String& path, int32_t flags, int32_t* resultWord);
};

// W%03uf32w.dll, entry "w4wf".
class CQZ_FilterModule_S_ImportFilter : public CQZ_FilterModule
{
public:
    bool Load(uint32_t number);
    static CQZ_String FileName(uint32_t number);
    // The filter's result; -1 without calling it when a path cannot be handed over.
    int32_t Import(const CQZ_String& source, const CQZ_String& intermediate, QZ_FilterProgressProc progress);
};

// W%03ut32w.dll, entry "w4wt".
class CQZ_FilterModule_S_ExportFilter : public CQZ_FilterModule
{
public:
    bool Load(uint32_t number, CQZ_ConverterCallback* callback);
    // Writes through a safe replacement of the target: the filter's result; -1 after an Error when
    // the finished file could not take the target's place or a path cannot be handed over.
    int32_t Export(const CQZ_String& intermediate, const CQZ_String& target, int32_t flags,
                   CQZ_ConverterCallback* callback);
};

// The graphics filters are loaded by the picture program; the library only names them.
class CQZ_FilterModule_S_GraphicsFilter : public CQZ_FilterModule
{
public:
    const CQZ_String& GetModuleName() const { return mModuleName; }

protected:
    // Starts the picture program with the module name and both paths: its exit code, or 30.
    int32_t RunPictureProgram(const CQZ_String& source, const CQZ_String& target) const;

    CQZ_String mModuleName;
};

// G%03uf32w.dll: converts a picture into the picture interchange format.
class CQZ_FilterModule_S_GraphicsImport : public CQZ_FilterModule_S_GraphicsFilter
{
public:
    bool Load(uint32_t number, CQZ_ConverterCallback* callback);
    int32_t RunHelper(const CQZ_String& source, const CQZ_String& target);
};

// G%03ut32w.dll: converts a picture interchange file into a target, through a safe replacement.
class CQZ_FilterModule_S_GraphicsExport : public CQZ_FilterModule_S_GraphicsFilter
{
public:
    bool Load(uint32_t number, CQZ_ConverterCallback* callback);
    // The exit code; -1 after an Error when the finished file could not take the target's place.
    int32_t RunHelper(const CQZ_String& source, const CQZ_String& target, CQZ_ConverterCallback* callback);
};

// Builds a command line argument by the rules the C run-time uses to split it again.
CQZ_String QZ_QuoteCommandArgument(const CQZ_String& argument);
// Sends the failed-replacement Error for a safe replacement whose Commit did not take place.
void QZ_ReportFailedCommit(const CQZ_String& backupPath, const CQZ_String& workingPath,
                           CQZ_ConverterCallback* callback);
