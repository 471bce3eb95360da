// CQZ_ConverterLibrary: the program's process-wide binding of the converter library's entry points.
//
// QZ_GetConverterLibrary makes the holder on first use and binds it, both under one process-wide binding lock;
// a failed bind leaves the holder empty, so the next request binds again. Bind sits in src/Core/Editor, which
// knows the program folder; the Windows calls sit in QZ_ConverterLibrary_CP_Win32.cpp. The library is loaded by
// its full path in the program folder, never by bare name. Tests put a stand-in binding in the holder's place
// (QZ_SetConverterLibraryForTests, whose calls are the virtual ones) or load from another folder
// (SetLoadFolderForTests).
#pragma once

#include <cstdint>

#include "QZ_ConverterEntryPoints.h"
#include "QZ_Object.h"
#include "QZ_String.h"

class CQZ_ConverterCallback;
class CQZ_DocumentContext;

class CQZ_ConverterLibrary : public CQZ_Object
{
public:
    static constexpr int32_t kPathCapacity = kQZ_PathBufferUnits;
    static constexpr const wchar_t* kLibraryName = L"Wendlecast_U";

    CQZ_ConverterLibrary() = default;
    // Frees a bound library.
    ~CQZ_ConverterLibrary() override;
    CQZ_ConverterLibrary(const CQZ_ConverterLibrary&) = delete;
    CQZ_ConverterLibrary& operator=(const CQZ_ConverterLibrary&) = delete;

    // True at once when bound. Otherwise extends PATH, loads the library and looks up its four entry
    // points; every failure goes to the context's delegate and the debug output, and leaves it unbound.
    bool Bind(CQZ_DocumentContext* context);
    bool IsBound() const { return moRecord != nullptr; }

    // 0 is success. The output buffer holds kPathCapacity units: empty or a target on the way in, the
    // path the library wrote on the way out.
    virtual int32_t ConvertDoc(const CQZ_String& source, wchar_t* output, CQZ_ConverterCallback* callback);
    virtual int32_t ExportDoc(const CQZ_String& intermediate, const CQZ_String& format, wchar_t* output,
                              CQZ_ConverterCallback* callback);
    // The converted picture named in the output buffer belongs to the caller, who deletes it.
    virtual int32_t ConvertGraphics(const CQZ_String& source, const CQZ_String& type, wchar_t* output,
                                    CQZ_ConverterCallback* callback);

    // The folder that the process's binding loads the library from (empty: the program folder). Setting
    // it unbinds the process's holder, so that the next request binds from there.
    static void SetLoadFolderForTests(const CQZ_String& folder);

private:
    // The module and the entry points, in the order they are looked up after it.
    struct SRecord
    {
        void* moModule = nullptr;
        QZ_ConvertDocProc mConvertDoc = nullptr;
        QZ_ExportDocProc mExportDoc = nullptr;
        QZ_GetDocumentConverterProc mGetDocumentConverter = nullptr;
        QZ_ConvertGraphicsProc mConvertGraphics = nullptr;
    };

    // The folder set for tests, empty when the library loads from the program folder.
    static CQZ_String& LoadFolderOverride();
    // Appends ";" and each non-empty folder to the process's PATH, whatever its length.
    static void ExtendSearchPath(const CQZ_String& programFolder, const CQZ_String& filtersFolder);
    static void* OpenModule(const CQZ_String& path);
    static void* FindEntryPoint(void* module, const char* name);
    static void CloseModule(void* module);
    bool LookUpEntryPoints(CQZ_ConverterCallback& callback);
    void Unbind();

    SRecord* moRecord = nullptr;
};

// The binding, or null while the library cannot be bound (the binding has then reported why).
CQZ_ConverterLibrary* QZ_GetConverterLibrary(CQZ_DocumentContext* context);
// Tests put a stand-in in the library's place (null takes it away); the caller keeps ownership.
void QZ_SetConverterLibraryForTests(CQZ_ConverterLibrary* binding);
