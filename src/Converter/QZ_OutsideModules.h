// Entry points of the outside conversion modules and the filter numbers the library chooses itself.
#ifndef QZ_OUTSIDEMODULES_H
#define QZ_OUTSIDEMODULES_H

// The modules take narrow paths and pop their own arguments (stdcall); the progress function
// handed to an import filter is an ordinary C function whose caller pops the argument.
#if defined(_WIN32) && !defined(_WIN64)
#define QZ_MODULE_CALL __stdcall
#define QZ_PROGRESS_CALL __cdecl
#else
#define QZ_MODULE_CALL
#define QZ_PROGRESS_CALL
#endif

extern "C" {

// The import filter's percentage (0 to 100); 0 lets the conversion go on.
typedef int(QZ_PROGRESS_CALL *QZ_FilterProgressProc)(int percent);

// "autorec" in Auto32w.dll: 0 not recognised, -1 unreadable, 500 and above a graphics filter,
// any other value the number of the import filter that reads the file.
typedef int(QZ_MODULE_CALL *QZ_AutorecProc)(const char *path, int flags, int *reserved);

// "w4wf" in W%03uf32w.dll: writes the intermediate file; 0 on success.
typedef int(QZ_MODULE_CALL *QZ_W4WFProc)(const char *sourcePath, const char *intermediatePath,
                                         const char *options, int reserved,
                                         QZ_FilterProgressProc progress);

// "w4wt" in W%03ut32w.dll: writes the target from the intermediate file; 0 on success.
typedef int(QZ_MODULE_CALL *QZ_W4WTProc)(const char *intermediatePath, const char *targetPath,
                                         const char *options, int reserved1, int reserved2);
}

// Module names and entry points, as the library loads them.
#define QZ_DETECTOR_MODULE L"Auto32w.dll"
#define QZ_IMPORT_MODULE_FORMAT L"W%03uf32w.dll"
#define QZ_EXPORT_MODULE_FORMAT L"W%03ut32w.dll"
#define QZ_GRAPHICS_IMPORT_MODULE_FORMAT L"G%03uf32w.dll"
#define QZ_GRAPHICS_EXPORT_MODULE_FORMAT L"G%03ut32w.dll"
#define QZ_PICTURE_PROGRAM L"Tolpin.exe"
#define QZ_DETECTOR_ENTRY "autorec"
#define QZ_IMPORT_ENTRY "w4wf"
#define QZ_EXPORT_ENTRY "w4wt"

// Results of "autorec" that the library tells apart.
enum {
    kQZ_TypeUnknown = 0,
    kQZ_TypeUnreadable = -1,
    kQZ_FirstGraphicsFilter = 500
};

// Filter numbers the library chooses itself.
enum {
    kQZ_ExportFilterDoc = 49,
    kQZ_ExportFilterText = 1,
    kQZ_GraphicsFilterJPEG = 521,
    kQZ_GraphicsFilterBMP = 513,
    kQZ_GraphicsFilterGIF = 512,
    kQZ_GraphicsFilterPNG = 504
};

#endif
