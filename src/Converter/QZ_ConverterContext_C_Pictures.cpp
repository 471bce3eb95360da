// Record handlers for pictures: the img element, the picture file and the conversion of other formats.
#include "QZ_ConverterContext.h"

#include <cstdio>
#include <cwchar>
#include <memory>

#include "QZ_ConverterCallback.h"
#include "QZ_ConverterContextTables.h"
#include "QZ_ConverterHTMLWriter.h"
#include "QZ_ConverterPaths.h"
#include "QZ_FilterModule.h"
#include "QZ_ICFReader.h"

namespace {

// Pictures whose type is 0 are converted into JPEG.
constexpr uint32_t kConvertedPicture = 0;
constexpr uint32_t kPixelsPerInch = 96;
constexpr uint32_t kPointsPerInch = 72;
// Used for results without a row in kQZ_PictureResults. ConvertPicture recognises this pattern by
// its address, because its second argument is the signed result and not the filter number.
const wchar_t kUnknownResultWarning[] = L"Picture \"%s\" not converted, error %d";

// Multiplies before dividing, to lose only the last fraction: 72 points give 96 pixels, and 100
// points give 133, rounded down.
uint32_t PixelsOf(uint32_t points)
{
    return points * kPixelsPerInch / kPointsPerInch;
}

// Gives the name, an equals sign and the value in double quotes, such as width="133".
CQZ_String QuotedAttribute(const wchar_t* name, const CQZ_String& value)
{
    CQZ_String text(name);
    text += L"=\"";
    text += value;
    text += L"\"";
    return text;
}

CQZ_String NumberText(uint32_t number)
{
    CQZ_String text;
    text.Format(L"%u", static_cast<unsigned>(number));
    return text;
}

using FileHolder = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

// Opened for bytes, without text translation; the empty holder when it cannot be opened.
FileHolder OpenForBytes(const CQZ_String& path)
{
    // The holder does not call its deleter on a null pointer, so fclose is not reached for a file
    // that failed to open.
    return FileHolder(path.IsEmpty() ? nullptr : _wfopen(path, L"wb"), std::fclose);
}

} // namespace

// Lists the picture types that can be handled, with the extension of the file written for each.
// Type 0 has ".jpg" because its file is the converter's output, not the data in the record.
const SQZ_ConverterPictureType kQZ_PictureTypes[kQZ_PictureTypeCount] = {
    {kQZ_GraphicsFilterPNG, L".png"},
    {kQZ_GraphicsFilterGIF, L".gif"},
    {kQZ_GraphicsFilterBMP, L".bmp"},
    {kQZ_GraphicsFilterJPEG, L".jpg"},
    {kConvertedPicture, L".jpg"},
};

// Each pattern takes the picture's path first; a second placeholder, where there is one, takes the
// filter number. A new row must keep that order. The null pattern of result 0 means success and
// keeps ConvertPicture silent.
const SQZ_ConverterPictureResult kQZ_PictureResults[kQZ_PictureResultCount] = {
    {-3, L"Picture \"%s\" not converted since G%03ut32w.dll seems to be corrupted."},
    {-2, L"Picture \"%s\" not converted since G%03ut32w.dll cannot be found."},
    {-1, L"Picture \"%s\" not converted because of an internal error (Tolpin called with wrong # of arguments)."},
    {0, nullptr},
    {1, L"Picture \"%s\" not converted, file cannot be read/written."},
    {2, L"Picture \"%s\" not converted, temporary file cannot be read."},
    {3, L"Picture \"%s\" not converted, cannot open intermediate file."},
    {4, L"Picture \"%s\" not converted, file cannot be written."},
    {8, L"Picture \"%s\" not converted, out of memory."},
    {10, L"Picture \"%s\" not converted, disk full."},
    {18, L"Picture \"%s\" not converted since it is a vector image."},
};

// Null marks a type that cannot be handled. Both picture handlers depend on that: the description
// then writes no img element and the data gives a warning.
const SQZ_ConverterPictureType* QZ_FindPictureType(uint32_t type)
{
    for (const SQZ_ConverterPictureType& row : kQZ_PictureTypes) {
        if (row.mType == type)
            return &row;
    }
    return nullptr;
}

// Returns the text to which the file name is appended. With the folder option on, the "htd" folder
// is made before the "Images" folder inside it, and mPicturesInFolder is set as a side effect for
// the caller to use.
CQZ_String CQZ_ConverterContext::PictureFolder(CQZ_ConverterCallback* callback)
{
    if (!IsOptionOn(kQZ_OptionPicturesInFolder))
        return QZ_PathDirectory(mHTMLPath);
    CQZ_String folder = QZ_ChangeExtension(mHTMLPath, L"htd");
    callback->Status(folder);
    MakePictureFolder(folder, callback);
    folder += L"\\Images";
    MakePictureFolder(folder, callback);
    folder += L"/";
    mPicturesInFolder = true;
    return folder;
}

// Writes the img element and leaves the type and path in mPictureType and mPicturePath, from which
// OnPictureData later knows where the bytes go and whether to convert them.
void CQZ_ConverterContext::OnPictureDescription(CQZ_ConverterCallback* callback)
{
    if (!IsOptionOn(kQZ_OptionPictures))
        return;
    // Stored before the lookup, so that OnPictureData can still name an unknown type in its
    // warning.
    mPictureType = mReader->ReadUnsigned();
    const SQZ_ConverterPictureType* type = QZ_FindPictureType(mPictureType);
    if (!type)
        return;
    for (int32_t i = 0; i < 3; ++i)
        mReader->ReadUnsigned();
    const uint32_t width = PixelsOf(mReader->ReadPoints());
    const uint32_t height = PixelsOf(mReader->ReadPoints());
    // The current name is taken before the naming moves on. A picture of unknown type has returned
    // by now and uses up no name.
    const CQZ_String name = mPictureNaming.GetCurrent();
    mPictureNaming.Next();

    Writer().OpenInline(L"span");
    Writer().OpenEmpty(L"img");
    mPicturePath = PictureFolder(callback);
    mPicturePath += name;
    mPicturePath += type->mExtension;
    // PictureFolder must have run before this line, since it sets mPicturesInFolder, which decides
    // whether one or two trailing parts of the path go into the src attribute.
    const CQZ_String source = QZ_LastPathComponents(mPicturePath, mPicturesInFolder ? 2 : 1);
    Writer().WriteAttribute(QuotedAttribute(L"src", source));
    Writer().WriteAttribute(L"save-file=\"yes\"");
    Writer().WriteAttribute(QuotedAttribute(L"width", NumberText(width)));
    Writer().WriteAttribute(QuotedAttribute(L"height", NumberText(height)));
}

// If the file cannot be opened the data stays unread here, and ProcessRecord skips the rest of the
// record.
void CQZ_ConverterContext::WritePictureFile(CQZ_ConverterCallback*)
{
    const FileHolder file = OpenForBytes(mPicturePath);
    if (file)
        mReader->ReadHexData(file.get());
}

void CQZ_ConverterContext::WriteConvertedPicture(CQZ_ConverterCallback* callback)
{
    const CQZ_String temporary = QZ_ConverterMakeTempFileName(L"gfx");
    {
        // The inner block closes the file before the conversion starts, so that the data is
        // flushed to disk and the converter can open it.
        const FileHolder file = OpenForBytes(temporary);
        if (file)
            mReader->ReadHexData(file.get());
    }
    callback->Status(L"Converting picture...");
    ConvertPicture(temporary, mPicturePath, callback);
    callback->Status(kGeneratingStatus);
}

// An unknown type is tested before the empty path, because its description returns before it sets
// a path and the warning would otherwise be lost.
void CQZ_ConverterContext::OnPictureData(CQZ_ConverterCallback* callback)
{
    if (!IsOptionOn(kQZ_OptionPictures))
        return;
    if (!QZ_FindPictureType(mPictureType)) {
        CQZ_String warning;
        warning.Format(L"Graphics file \"%s\" cannot be converted, missing file G%03ut32w.dll", mPicturePath.GetText(),
                       static_cast<unsigned>(mPictureType));
        callback->Warning(warning);
        return;
    }
    // Data before any named picture has no file to go to.
    if (mPicturePath.IsEmpty())
        return;
    if (mPictureType == kConvertedPicture)
        WriteConvertedPicture(callback);
    else
        WritePictureFile(callback);
}

// Runs the JPEG filter on the temporary file, reports the outcome and removes the temporary file,
// whether or not the conversion succeeded.
int32_t CQZ_ConverterContext::ConvertPicture(const CQZ_String& temporaryPath, const CQZ_String& picturePath,
                                             CQZ_ConverterCallback* callback)
{
    CQZ_FilterModule_S_GraphicsExport module;
    module.Load(kQZ_GraphicsFilterJPEG, callback);
    const int32_t result = module.RunHelper(temporaryPath, picturePath, callback);
    // Starts as the unknown case and is replaced by a matching row. Result 10 picks the disk full
    // text, 0 sets null and so gives no warning, and 7 has no row and keeps this pattern.
    const wchar_t* pattern = kUnknownResultWarning;
    for (const SQZ_ConverterPictureResult& row : kQZ_PictureResults) {
        if (row.mResult == result)
            pattern = row.mWarning;
    }
    if (pattern) {
        CQZ_String warning;
        if (pattern == kUnknownResultWarning)
            warning.Format(pattern, picturePath.GetText(), static_cast<int>(result));
        else
            warning.Format(pattern, picturePath.GetText(), static_cast<unsigned>(kQZ_GraphicsFilterJPEG));
        callback->Warning(warning);
    }
    // A failed deletion adds a warning of its own but does not change the result that is returned.
    if (_wremove(temporaryPath) != 0) {
        CQZ_String warning;
        warning.Format(L"Could not delete temporary file \"%s\".", temporaryPath.GetText());
        callback->Warning(warning);
    }
    return result;
}
