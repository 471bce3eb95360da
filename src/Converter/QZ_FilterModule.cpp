// The filter module kinds: names, entry points, calls and safe replacement of their targets.
#include "QZ_FilterModule.h"

#include "QZ_ConverterCallback.h"
#include "QZ_NarrowString.h"
#include "QZ_SafeFileReplacer.h"

namespace {

// The options text the modules receive: always empty.
const char kNoOptions[] = "";

// The pattern must take exactly one unsigned number. With "W%03uf32w.dll", 7 gives "W007f32w.dll";
// a number above 999 simply gets more digits.
CQZ_String NumberedModuleName(const wchar_t* pattern, uint32_t number)
{
    CQZ_String name;
    name.Format(pattern, static_cast<unsigned>(number));
    return name;
}

// Runs a replacement to its end by the writer's result: a failed Commit becomes -1 with its Error.
int32_t FinishReplacement(CQZ_SafeFileReplacer& replacer, int32_t result, CQZ_ConverterCallback* callback)
{
    // A writer's failure discards its output and hands its code back unchanged, without an Error;
    // the callback hears only of a failed Commit.
    if (result != 0) {
        replacer.Discard();
        return result;
    }
    if (replacer.Commit())
        return 0;
    QZ_ReportFailedCommit(replacer.GetBackupPath(), replacer.GetWorkingPath(), callback);
    return -1;
}

} // namespace

const wchar_t kQZ_PathRefusedMessage[] = L"The path \"%s\" cannot be handed to a filter.";
const wchar_t kQZ_UnreadableFileMessage[] = L"The file \"%s\" cannot be read";
const wchar_t kQZ_UnknownTypeMessage[] = L"The file \"%s\" is of unknown type and cannot be converted";

bool QZ_CanHandToFilter(const CQZ_String& path)
{
    // The narrow conversion gives the empty text for what it cannot carry.
    return path.IsEmpty() || *CQZ_NarrowString(path).GetText() != 0;
}

void QZ_ReportFailedCommit(const CQZ_String& backupPath, const CQZ_String& workingPath,
                           CQZ_ConverterCallback* callback)
{
    CQZ_String message;
    // The first name in the message is the backup path, the second the working path where the
    // finished output remains. The callback is used untested, so it must not be null.
    message.Format(L"Couldn't create \"%s\". File is saved as \"%s\" in order to not destroy old file.",
                   backupPath.GetText(), workingPath.GetText());
    callback->Error(message);
}

// Backslashes are held back until the next character shows whether they stand before a quote. An
// empty argument becomes a pair of quotes and so keeps its place on the command line.
CQZ_String QZ_QuoteCommandArgument(const CQZ_String& argument)
{
    CQZ_String quoted(L"\"");
    int32_t backslashes = 0;
    for (int32_t i = 0; i < argument.GetLength(); ++i) {
        const wchar_t c = argument[i];
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        // Backslashes before a quote are doubled, and the quote itself escaped.
        const int32_t count = c == L'"' ? backslashes * 2 + 1 : backslashes;
        // One backslash before a quote gives 1 * 2 + 1 = 3 backslashes and then the quote; before
        // another character the held backslashes are copied as they were.
        quoted += CQZ_String(L'\\', count);
        backslashes = 0;
        quoted += c;
    }
    // Backslashes before the closing quote are doubled, so that it stays a closing quote.
    quoted += CQZ_String(L'\\', backslashes * 2);
    quoted += L'"';
    return quoted;
}

CQZ_FilterModule::~CQZ_FilterModule()
{
    Free();
}

bool CQZ_FilterModule::LoadWithEntry(const CQZ_String& fileName, const char* entryName)
{
    if (!Load(fileName))
        return false;
    // The entry is fetched after Load, because Load begins with Free, which clears mEntry.
    mEntry = GetEntry(entryName);
    if (mEntry)
        return true;
    Free();
    return false;
}

// Takes the same steps as LoadWithEntry, but one by one, so that a missing library and a missing
// entry point get different warnings.
bool CQZ_FilterModule_S_TypeDetector::Load(CQZ_ConverterCallback* callback)
{
    // The base class must be named here, since this class's own Load hides the one that takes a
    // file name.
    if (!CQZ_FilterModule::Load(QZ_DETECTOR_MODULE)) {
        callback->Warning(L"Cannot load Auto32w.DLL");
        return false;
    }
    mEntry = GetEntry(QZ_DETECTOR_ENTRY);
    if (mEntry)
        return true;
    Free();
    callback->Warning(L"Auto32w.DLL: missing entry point");
    return false;
}

int32_t CQZ_FilterModule_S_TypeDetector::DetectType(const CQZ_String& path, int32_t flags, int32_t* resultWord)
{
    // On this way out resultWord is left untouched, so a caller must not read it after
    // kQZ_TypeUnreadable.
    if (!mEntry || !QZ_CanHandToFilter(path))
        return kQZ_TypeUnreadable;
    const CQZ_NarrowString narrow(path);
    // The module gets a local word to write to, which lets the caller pass null when the word does
    // not matter.
    int word = 0;
    const int32_t type = reinterpret_cast<QZ_AutorecProc>(mEntry)(narrow, flags, &word);
    if (resultWord)
        *resultWord = word;
    return type;
}

CQZ_String CQZ_FilterModule_S_ImportFilter::FileName(uint32_t number)
{
    return NumberedModuleName(QZ_IMPORT_MODULE_FORMAT, number);
}

bool CQZ_FilterModule_S_ImportFilter::Load(uint32_t number)
{
    // No callback is involved: a missing library and a missing entry point both come back as
    // false.
    return LoadWithEntry(FileName(number), QZ_IMPORT_ENTRY);
}

int32_t CQZ_FilterModule_S_ImportFilter::Import(const CQZ_String& source, const CQZ_String& intermediate,
                                                QZ_FilterProgressProc progress)
{
    if (!mEntry || !QZ_CanHandToFilter(source) || !QZ_CanHandToFilter(intermediate))
        return -1;
    // The narrow copies are named locals so that their texts outlive the call into the filter. The
    // filter writes straight to the intermediate path, without a safe replacement.
    const CQZ_NarrowString narrowSource(source);
    const CQZ_NarrowString narrowIntermediate(intermediate);
    return reinterpret_cast<QZ_W4WFProc>(mEntry)(narrowSource, narrowIntermediate, kNoOptions, 0, progress);
}

bool CQZ_FilterModule_S_ExportFilter::Load(uint32_t number, CQZ_ConverterCallback* callback)
{
    // The name is kept in a local because both warnings quote it.
    const CQZ_String name = NumberedModuleName(QZ_EXPORT_MODULE_FORMAT, number);
    if (!CQZ_FilterModule::Load(name)) {
        callback->Warning(QZ_ConcatWideString(L"Cannot load ", name));
        return false;
    }
    mEntry = GetEntry(QZ_EXPORT_ENTRY);
    if (mEntry)
        return true;
    Free();
    callback->Warning(QZ_ConcatStringWide(name, L": missing entry point"));
    return false;
}

int32_t CQZ_FilterModule_S_ExportFilter::Export(const CQZ_String& intermediate, const CQZ_String& target,
                                                int32_t flags, CQZ_ConverterCallback* callback)
{
    CQZ_SafeFileReplacer replacer;
    // Begin comes before the checks because the filter writes to the working path, and that path,
    // not the target, must survive the narrow conversion.
    replacer.Begin(target);
    if (!mEntry || !QZ_CanHandToFilter(intermediate) || !QZ_CanHandToFilter(replacer.GetWorkingPath()))
        return -1;
    const CQZ_NarrowString narrowIntermediate(intermediate);
    const CQZ_NarrowString narrowWorking(replacer.GetWorkingPath());
    const int32_t result =
        reinterpret_cast<QZ_W4WTProc>(mEntry)(narrowIntermediate, narrowWorking, kNoOptions, 0, flags);
    // Result 0 leads to the Commit that puts the working file in the target's place; another
    // result discards it.
    return FinishReplacement(replacer, result, callback);
}

// Succeeds without touching the disk: it only forms the name that RunPictureProgram later passes
// on. A missing filter therefore shows up in the result of RunHelper, and Load must come before
// it.
bool CQZ_FilterModule_S_GraphicsImport::Load(uint32_t number, CQZ_ConverterCallback*)
{
    mModuleName = NumberedModuleName(QZ_GRAPHICS_IMPORT_MODULE_FORMAT, number);
    return true;
}

int32_t CQZ_FilterModule_S_GraphicsImport::RunHelper(const CQZ_String& source, const CQZ_String& target)
{
    // The picture program writes directly to the target here, unlike in the graphics export.
    return RunPictureProgram(source, target);
}

bool CQZ_FilterModule_S_GraphicsExport::Load(uint32_t number, CQZ_ConverterCallback*)
{
    mModuleName = NumberedModuleName(QZ_GRAPHICS_EXPORT_MODULE_FORMAT, number);
    return true;
}

int32_t CQZ_FilterModule_S_GraphicsExport::RunHelper(const CQZ_String& source, const CQZ_String& target,
                                                     CQZ_ConverterCallback* callback)
{
    CQZ_SafeFileReplacer replacer;
    replacer.Begin(target);
    // A program that timed out is ended and waited for, up to a limit, before this returns 30.
    // Being non-zero, that result makes FinishReplacement discard the working file.
    const int32_t result = RunPictureProgram(source, replacer.GetWorkingPath());
    return FinishReplacement(replacer, result, callback);
}
