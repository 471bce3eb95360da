// The graphics filters' conversions into and out of mgf files.
#include "QZ_GraphicsFilter.h"

#include <new>
#include <vector>

#include "QZ_StandinFiles.h"

namespace {

// Turns one picture file into another by way of a raster: the source is read whole, a decoder
// fills the raster, an encoder packs it into bytes, and these are written out. Both public
// functions go through Convert and differ in which side is mgf and in the exit codes for a bad
// source. One CQZ_PictureMemory serves both halves of the run.
int ReadAndDecode(const wchar_t* source, QZ_PictureDecoder decode, SQZ_Raster* raster, int cannotOpen,
                  int invalid)
{
    std::vector<uint8_t> bytes;
    switch (QZ_ReadWholeFileW(source, bytes)) {
    case kQZ_ReadDone:
        break;
    case kQZ_ReadTooLarge:
        return kQZ_PictureOutOfMemory;
    case kQZ_ReadCannotOpen:
        return cannotOpen;
    default:
        return invalid;
    }
    switch (decode(bytes.data(), bytes.size(), raster)) {
    case kQZ_DecodeDone:
        return kQZ_PictureDone;
    case kQZ_DecodeOutOfMemory:
        return kQZ_PictureOutOfMemory;
    default:
        return invalid;
    }
}

int EncodeAndWrite(const wchar_t* target, QZ_PictureEncoder encode, CQZ_PictureMemory& memory)
{
    // False counts as lack of memory, so an encoder should return it for nothing else.
    if (!encode(memory.Raster(), memory.Bytes()))
        return kQZ_PictureOutOfMemory;
    return QZ_WriteWholeFileW(target, memory.Bytes()->data, memory.Bytes()->size) ? kQZ_PictureDone
                                                                                   : kQZ_PictureCannotWrite;
}

int Convert(const wchar_t* source, const wchar_t* target, QZ_PictureDecoder decode, QZ_PictureEncoder encode,
            int cannotOpen, int invalid)
{
    try {
        CQZ_PictureMemory memory;
        int result = ReadAndDecode(source, decode, memory.Raster(), cannotOpen, invalid);
        // The target is not touched unless decoding and encoding have succeeded.
        return result == kQZ_PictureDone ? EncodeAndWrite(target, encode, memory) : result;
    } catch (const std::bad_alloc&) {
        return kQZ_PictureOutOfMemory;
    }
}

} // namespace

int QZ_ConvertToMGF(const wchar_t* source, const wchar_t* target, QZ_PictureDecoder decode)
{
    return Convert(source, target, decode, QZ_EncodeMGF, kQZ_PictureCannotRead, kQZ_PictureCannotRead);
}

int QZ_ConvertFromMGF(const wchar_t* source, const wchar_t* target, QZ_PictureEncoder encode)
{
    // Unlike the other direction, this one tells a source that cannot be opened from one with bad
    // content.
    return Convert(source, target, QZ_DecodeMGF, encode, kQZ_PictureCannotOpenIntermediate,
                   kQZ_PictureTemporaryUnreadable);
}
