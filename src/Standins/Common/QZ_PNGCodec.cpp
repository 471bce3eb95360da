// PNG through libpng. libpng reports errors by longjmp, so these frames hold only plain data.
#include "QZ_PictureCodecs.h"

#include <csetjmp>
#include <cstdlib>
#include <cstring>

#include <png.h>

namespace {

// Converts between PNG data in memory and an RGBA raster, with libpng reading and writing through
// callbacks instead of files. The decoder's callback takes bytes from a source struct with a
// moving position, and the encoder's appends straight to the output buffer. Any error, from libpng
// or from a callback, goes through QuietError and jumps to the public function, which frees
// everything and returns its preset failure result.
struct SQZ_PNGSource {
    const uint8_t* bytes;
    size_t size;
    size_t position;
};

void ReadFromMemory(png_structp png, png_bytep out, png_size_t length)
{
    SQZ_PNGSource* source = static_cast<SQZ_PNGSource*>(png_get_io_ptr(png));
    // Position never exceeds size, so the remainder cannot wrap. png_error does not return, so the
    // copy is skipped.
    if (length > source->size - source->position)
        png_error(png, "truncated");
    memcpy(out, source->bytes + source->position, length);
    source->position += length;
}

void WriteToMemory(png_structp png, png_bytep data, png_size_t length)
{
    // Bytes arrive piece by piece, so a failed encode can leave part of a picture in the output.
    if (!QZ_AppendBytes(static_cast<SQZ_ByteBuffer*>(png_get_io_ptr(png)), data, length))
        png_error(png, "out of memory");
}

void FlushNothing(png_structp) {}

void IgnoreWarning(png_structp, png_const_charp) {}

// Ends the operation quietly: the result code tells the caller.
void QuietError(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

// Lets the encoder drop the alpha channel when it carries nothing. One pixel with alpha below 255
// keeps it.
bool IsOpaque(const SQZ_Raster* raster)
{
    size_t count = static_cast<size_t>(raster->width) * raster->height;
    for (size_t i = 0; i < count; ++i) {
        if (raster->pixels[i * 4 + 3] != 255)
            return false;
    }
    return true;
}

// Reads the header and sets every picture to 8-bit RGBA; the raster is made to its size.
EQZ_DecodeResult ReadPicture(png_structp png, png_infop info, SQZ_Raster* raster, png_bytep* rows)
{
    png_read_info(png, info);
    // Expands palettes and low bit depths to 8 bits, and turns a transparent colour into alpha.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    // Adds opaque alpha only where the picture has none, so rows come out at four bytes a pixel.
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    // Must follow the transformations, so that libpng's row layout takes them into account.
    png_read_update_info(png, info);
    EQZ_DecodeResult result = QZ_AllocateRaster(raster, png_get_image_width(png, info), png_get_image_height(png, info));
    if (result != kQZ_DecodeDone)
        return result;
    for (uint32_t y = 0; y < raster->height; ++y)
        rows[y] = QZ_RasterRow(raster, y);
    // Interlaced pictures are filled in several passes, which is why all row pointers are needed
    // at once.
    png_read_image(png, rows);
    return kQZ_DecodeDone;
}

} // namespace

EQZ_DecodeResult QZ_DecodePNG(const uint8_t* bytes, size_t size, SQZ_Raster* raster)
{
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, QuietError, IgnoreWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // Allocated before setjmp so that a jump cannot lose it.
    png_bytep* rows = static_cast<png_bytep*>(malloc(kQZ_MaxPictureSide * sizeof(png_bytep)));
    if (!png || !info || !rows) {
        png_destroy_read_struct(&png, &info, nullptr);
        free(rows);
        return kQZ_DecodeOutOfMemory;
    }
    SQZ_PNGSource source = {bytes, size, 0};
    EQZ_DecodeResult result = kQZ_DecodeInvalid;
    if (setjmp(png_jmpbuf(png)) == 0) {
        png_set_read_fn(png, &source, ReadFromMemory);
        // Makes libpng refuse a picture with more rows than the pointer array holds.
        png_set_user_limits(png, kQZ_MaxPictureSide, kQZ_MaxPictureSide);
        result = ReadPicture(png, info, raster, rows);
    }
    png_destroy_read_struct(&png, &info, nullptr);
    free(rows);
    return result;
}

bool QZ_EncodePNG(const SQZ_Raster* raster, SQZ_ByteBuffer* output)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, QuietError, IgnoreWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    bool written = false;
    if (setjmp(png_jmpbuf(png)) == 0) {
        png_set_write_fn(png, output, WriteToMemory, FlushNothing);
        bool opaque = IsOpaque(raster);
        png_set_IHDR(png, info, raster->width, raster->height, 8,
                     opaque ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        // When writing, a filler means that the fourth input byte is dropped. It depends on the
        // colour type set by png_set_IHDR.
        if (opaque)
            png_set_filler(png, 0, PNG_FILLER_AFTER);
        for (uint32_t y = 0; y < raster->height; ++y)
            png_write_row(png, QZ_RasterRow(raster, y));
        png_write_end(png, info);
        written = true;
    }
    png_destroy_write_struct(&png, &info);
    return written;
}
