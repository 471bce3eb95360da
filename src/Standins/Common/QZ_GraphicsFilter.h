// The graphics filters' one entry, which the picture program calls, and their exit codes.
#ifndef QZ_GRAPHICSFILTER_H
#define QZ_GRAPHICSFILTER_H

#include <cwchar>

#include "QZ_OutsideModules.h"
#include "QZ_PictureCodecs.h"

// Converts the source file into the target file, both wide paths; the result is the picture
// program's exit code.
#define QZ_GRAPHICS_ENTRY "QZ_ConvertPicture"
extern "C" {
typedef int(QZ_MODULE_CALL* QZ_GraphicsConvertProc)(const wchar_t* source, const wchar_t* target);
}

// The picture program's exit codes, as the converter reads them.
enum EQZ_PictureResult {
    kQZ_PictureWrongArguments = -1,
    kQZ_PictureFilterMissing = -2,
    kQZ_PictureFilterCorrupt = -3,
    kQZ_PictureDone = 0,
    kQZ_PictureCannotRead = 1,
    kQZ_PictureTemporaryUnreadable = 2,
    kQZ_PictureCannotOpenIntermediate = 3,
    kQZ_PictureCannotWrite = 4,
    kQZ_PictureOutOfMemory = 8
};

// A picture file into an mgf file, and an mgf file into a picture file.
int QZ_ConvertToMGF(const wchar_t* source, const wchar_t* target, QZ_PictureDecoder decode);
int QZ_ConvertFromMGF(const wchar_t* source, const wchar_t* target, QZ_PictureEncoder encode);

#endif
