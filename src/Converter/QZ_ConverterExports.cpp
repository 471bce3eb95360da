// The converter library's exports: document conversion, export, picture conversion and type detection.
#include "QZ_ConverterExports.h"

#include <cstdio>
#include <mutex>

#include "ICF_ConverterException.h"
#include "QZ_ConverterCallback.h"
#include "QZ_ConverterContext.h"
#include "QZ_ConverterOptions.h"
#include "QZ_ConverterPathBuffer.h"
#include "QZ_ConverterPaths.h"
#include "QZ_FilterModule.h"

namespace {

// Results of the exports.
constexpr int kFailed = -1;
// A result of 1 comes from ExportDoc only.
constexpr int kExtensionUnsupported = 1;
constexpr int kModuleMissing = 2;
// Same number as kModuleMissing: a caller of ConvertGraphics tells the two apart by the messages,
// not by the result.
constexpr int kGraphicsExtensionUnsupported = 2;

// The import filter's progress function reaches the callback through one process-wide place, so
// document conversions take turns.
std::mutex& ConversionLock()
{
    // A local static is built on the first call, and the language makes that first call safe
    // between threads.
    static std::mutex lock;
    return lock;
}

// A row pairs an extension, written in lower case and without its dot, with the number its filter
// module is loaded by.
struct SExtensionFilter
{
    const wchar_t* mExtension;
    // Must not be 0, which FilterOfExtension returns for "not found".
    uint32_t mFilter;
};

constexpr SExtensionFilter kExportFilters[] = {
    {L"doc", kQZ_ExportFilterDoc},
    {L"txt", kQZ_ExportFilterText},
};

constexpr SExtensionFilter kGraphicsExportFilters[] = {
    {L"jpg", kQZ_GraphicsFilterJPEG},
    {L"bmp", kQZ_GraphicsFilterBMP},
    {L"gif", kQZ_GraphicsFilterGIF},
    {L"png", kQZ_GraphicsFilterPNG},
};

// Extensions compare exactly, case included. 0 when none matches.
template <size_t N>
uint32_t FilterOfExtension(const SExtensionFilter (&table)[N], const CQZ_String& extension)
{
    for (const SExtensionFilter& row : table) {
        if (extension == row.mExtension)
            return row.mFilter;
    }
    return 0;
}

// The pattern must hold exactly one string placeholder. With "tif" the pattern of
// RunConvertGraphics gives "We do not support conversion to .tif files yet."
void SendError(CQZ_ConverterCallback* callback, const wchar_t* pattern, const CQZ_String& argument)
{
    CQZ_String message;
    message.Format(pattern, argument.GetText());
    callback->Error(message);
}

// Runs an export's work so that no exception leaves the library: an unexpected one still ends
// with a result and one Error.
template <typename TWork>
int RunGuarded(CQZ_ConverterCallback* callback, TWork work)
{
    // The result of the work passes through unchanged; only an exception leads to the code below.
    try {
        return work();
    } catch (...) {
    }
    // Reporting can raise as well, while building the text or inside the callback, so it needs a
    // guard of its own.
    try {
        callback->Error(L"Internal error");
    } catch (...) {
    }
    return kFailed;
}

// A target path from the caller's buffer, or the default one written back; false after an Error.
bool ResolveTargetPath(wchar_t* buffer, const CQZ_String& defaultBase, const CQZ_String& extension,
                       CQZ_ConverterCallback* callback, CQZ_String& target)
{
    // The buffer is both input and output: empty text in it asks for the default path.
    target = QZ_ReadPathBuffer(buffer);
    if (target.IsEmpty()) {
        target = QZ_ChangeExtension(defaultBase, extension);
        // The default is written back before the filter check below, so the caller's buffer holds
        // it even when that check then refuses it.
        if (!QZ_WritePathBuffer(buffer, target)) {
            callback->Error(QZ_PathTooLongMessage(target));
            return false;
        }
    }
    // Paths given by the caller and default ones both have to pass.
    if (QZ_CanHandToFilter(target))
        return true;
    SendError(callback, kQZ_PathRefusedMessage, target);
    return false;
}

// The temporary picture of a two-step conversion, deleted on every way out.
class CTemporaryPicture
{
public:
    // The name may come back empty; RunConvertGraphics tests for that, and the destructor then has
    // nothing to delete.
    CTemporaryPicture(CQZ_ConverterCallback* callback)
        : mPath(QZ_ConverterMakeTempFileName(L"mgf")), mCallback(callback)
    {
    }
    ~CTemporaryPicture()
    {
        if (mPath.IsEmpty() || _wremove(mPath) == 0)
            return;
        // An exception leaving a destructor would end the program, so a failing Warning is
        // swallowed.
        try {
            CQZ_String warning;
            warning.Format(L"Could not delete temporary file \"%s\".", mPath.GetText());
            mCallback->Warning(warning);
        } catch (...) {
        }
    }
    const CQZ_String& GetPath() const { return mPath; }

private:
    CQZ_String mPath;
    // Borrowed, and used as late as the destructor: it has to outlive this object.
    CQZ_ConverterCallback* mCallback;
};

// The detection result; false (after the module's Warning) when the detector is missing.
bool DetectDocumentType(const CQZ_String& path, CQZ_ConverterCallback* callback, int& type)
{
    // The detector is loaded for this one call. When that fails, type keeps the value the caller
    // gave it.
    CQZ_FilterModule_S_TypeDetector detector;
    if (!detector.Load(callback))
        return false;
    // Needed for the call only; its value is dropped.
    int32_t word = 0;
    type = detector.DetectType(path, 0, &word);
    return true;
}

// Checks run in a fixed order and the first failure decides the result: extension (1), module (2),
// then source and target path (-1). After that the filter's own result is passed on.
int RunExportDoc(const CQZ_String& intermediate, const CQZ_String& extension, wchar_t* targetBuffer,
                 CQZ_ConverterCallback* callback)
{
    const uint32_t filterNumber = FilterOfExtension(kExportFilters, extension);
    if (filterNumber == 0) {
        callback->Error(QZ_ConcatStringWide(QZ_ConcatWideString(L"There is no support for \".", extension),
                                            L" files yet."));
        return kExtensionUnsupported;
    }
    CQZ_FilterModule_S_ExportFilter filter;
    if (!filter.Load(filterNumber, callback))
        return kModuleMissing;
    if (!QZ_CanHandToFilter(intermediate)) {
        SendError(callback, kQZ_UnreadableFileMessage, intermediate);
        return kFailed;
    }
    CQZ_String target;
    if (!ResolveTargetPath(targetBuffer, intermediate, extension, callback, target))
        return kFailed;
    return filter.Export(intermediate, target, 0, callback);
}

// Checks the detection: only a graphics type goes on (result 0 then).
int CheckGraphicsType(int type, const CQZ_String& source, CQZ_ConverterCallback* callback)
{
    // Graphics types start at kQZ_FirstGraphicsFilter, and the type then serves as the number of
    // the import filter to load.
    if (type >= kQZ_FirstGraphicsFilter)
        return 0;
    if (type == kQZ_TypeUnreadable)
        SendError(callback, kQZ_UnreadableFileMessage, source);
    else
        SendError(callback, kQZ_UnknownTypeMessage, source);
    return kFailed;
}

// A target of type mgf takes one step, from source to target. Other extensions take two: the
// source is imported into a temporary mgf picture, which an export filter turns into the target. A
// non-zero result of the import ends the work and goes to the caller.
int RunConvertGraphics(const CQZ_String& source, const CQZ_String& extension, wchar_t* targetBuffer,
                       CQZ_ConverterCallback* callback)
{
    int type = kQZ_TypeUnknown;
    if (!DetectDocumentType(source, callback, type))
        return kModuleMissing;
    // 0 means go on, so the declaration doubles as the test: a refusal is -1 and returns at once.
    if (const int refused = CheckGraphicsType(type, source, callback))
        return refused;
    CQZ_FilterModule_S_GraphicsImport import;
    import.Load(static_cast<uint32_t>(type), callback);
    CQZ_String target;
    if (extension == L"mgf") {
        if (!ResolveTargetPath(targetBuffer, source, extension, callback, target))
            return kFailed;
        return import.RunHelper(source, target);
    }
    // Locals are destroyed in reverse order: the exporter declared below is gone before this
    // object deletes the file, and every return from here on triggers the deletion.
    CTemporaryPicture temporary(callback);
    if (temporary.GetPath().IsEmpty()) {
        callback->Error(L"Cannot open temporary file");
        return kFailed;
    }
    if (!QZ_CanHandToFilter(temporary.GetPath())) {
        SendError(callback, kQZ_PathRefusedMessage, temporary.GetPath());
        return kFailed;
    }
    if (const int imported = import.RunHelper(source, temporary.GetPath()))
        return imported;
    // The extension is looked up after the import, so for a picture that fails to import the
    // caller gets the import's result, not the one for an unsupported extension.
    const uint32_t filterNumber = FilterOfExtension(kGraphicsExportFilters, extension);
    if (filterNumber == 0) {
        SendError(callback, L"We do not support conversion to .%s files yet.", extension);
        return kGraphicsExtensionUnsupported;
    }
    CQZ_FilterModule_S_GraphicsExport exporter;
    exporter.Load(filterNumber, callback);
    // The default target is derived from the source, not from the temporary picture.
    if (!ResolveTargetPath(targetBuffer, source, extension, callback, target))
        return kFailed;
    return exporter.RunHelper(temporary.GetPath(), target, callback);
}

} // namespace

// Building the string from the source's text happens inside the guard too, so a failure there also
// ends as a result.
extern "C" int QZ_EXPORT_CALL ConvertDoc(const CQZ_String* source, wchar_t* htmlPath, CQZ_ConverterCallback* callback)
{
    return RunGuarded(callback, [&] {
        // Held for the whole conversion and released after the context is destroyed. The mutex is
        // not recursive, so a callback must not start another ConvertDoc on the same thread.
        const std::lock_guard<std::mutex> hold(ConversionLock());
        CQZ_ConverterContext context;
        return static_cast<int>(context.Convert(CQZ_String(source->GetText()), htmlPath,
                                                CQZ_ConverterOptions::ForDocumentConversion(), callback));
    });
}

extern "C" int QZ_EXPORT_CALL ExportDoc(const CQZ_String* intermediate, const CQZ_String* extension,
                                        wchar_t* targetPath, CQZ_ConverterCallback* callback)
{
    return RunGuarded(callback, [&] {
        return RunExportDoc(CQZ_String(intermediate->GetText()), CQZ_String(extension->GetText()), targetPath,
                            callback);
    });
}

extern "C" int QZ_EXPORT_CALL ConvertGraphics(const CQZ_String* source, const CQZ_String* extension,
                                              wchar_t* targetPath, CQZ_ConverterCallback* callback)
{
    return RunGuarded(callback, [&] {
        return RunConvertGraphics(CQZ_String(source->GetText()), CQZ_String(extension->GetText()), targetPath,
                                  callback);
    });
}

// The result is either the detected type or kModuleMissing; an unexpected exception gives -1.
extern "C" int QZ_EXPORT_CALL GetDocumentConverter(const CQZ_String* path, CQZ_ConverterCallback* callback)
{
    return RunGuarded(callback, [&] {
        int type = kQZ_TypeUnknown;
        return DetectDocumentType(CQZ_String(path->GetText()), callback, type) ? type : kModuleMissing;
    });
}
