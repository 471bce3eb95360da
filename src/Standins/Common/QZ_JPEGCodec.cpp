// JPEG through libjpeg. libjpeg's errors end in longjmp, so these frames hold only plain data.
#include "QZ_PictureCodecs.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

namespace {

// Converts between JPEG data in memory and a raster of four bytes a pixel, going through libjpeg
// one row at a time. The public functions own the row buffer and the libjpeg object, and the
// helpers ReadPicture and WritePicture do the work under setjmp. A libjpeg error jumps back to the
// public function, which then runs the same cleanup as after success. Anything that must be freed
// therefore has to be held by the public function and not by a helper.
const int kQuality = 90;

// The manager must stay the first member: libjpeg hands back only a pointer to it, and JumpOnError
// casts that to the whole struct to find the jump buffer.
struct SQZ_JPEGError {
    struct jpeg_error_mgr manager;
    jmp_buf jump;
};

// libjpeg requires error_exit not to return, and the jump meets that.
void JumpOnError(j_common_ptr info)
{
    longjmp(reinterpret_cast<SQZ_JPEGError*>(info->err)->jump, 1);
}

void IgnoreMessage(j_common_ptr) {}

void SetUpErrors(SQZ_JPEGError* error)
{
    jpeg_std_error(&error->manager);
    error->manager.error_exit = JumpOnError;
    error->manager.output_message = IgnoreMessage;
}

// Early returns skip jpeg_finish_decompress, which is fine because the caller destroys the object
// in any case.
EQZ_DecodeResult ReadPicture(j_decompress_ptr info, SQZ_Raster* raster, JSAMPROW row)
{
    jpeg_read_header(info, TRUE);
    info->out_color_space = JCS_RGB;
    jpeg_start_decompress(info);
    if (info->output_components != 3)
        return kQZ_DecodeInvalid;
    EQZ_DecodeResult result = QZ_AllocateRaster(raster, info->output_width, info->output_height);
    if (result != kQZ_DecodeDone)
        return result;
    while (info->output_scanline < info->output_height) {
        uint8_t* out = QZ_RasterRow(raster, info->output_scanline);
        if (jpeg_read_scanlines(info, &row, 1) != 1)
            return kQZ_DecodeInvalid;
        // Three bytes widen to four with full alpha: pixel 2 is read from row offset 6 and stored
        // at offset 8.
        for (uint32_t x = 0; x < raster->width; ++x) {
            out[x * 4] = row[x * 3];
            out[x * 4 + 1] = row[x * 3 + 1];
            out[x * 4 + 2] = row[x * 3 + 2];
            out[x * 4 + 3] = 255;
        }
    }
    jpeg_finish_decompress(info);
    return kQZ_DecodeDone;
}

void WritePicture(j_compress_ptr info, const SQZ_Raster* raster, JSAMPROW row)
{
    info->image_width = raster->width;
    info->image_height = raster->height;
    info->input_components = 3;
    info->in_color_space = JCS_RGB;
    jpeg_set_defaults(info);
    jpeg_set_quality(info, kQuality, TRUE);
    jpeg_start_compress(info, TRUE);
    while (info->next_scanline < info->image_height) {
        const uint8_t* in = QZ_RasterRow(raster, info->next_scanline);
        for (uint32_t x = 0; x < raster->width; ++x) {
            row[x * 3] = in[x * 4];
            row[x * 3 + 1] = in[x * 4 + 1];
            row[x * 3 + 2] = in[x * 4 + 2];
        }
        jpeg_write_scanlines(info, &row, 1);
    }
    jpeg_finish_compress(info);
}

} // namespace

EQZ_DecodeResult QZ_DecodeJPEG(const uint8_t* bytes, size_t size, SQZ_Raster* raster)
{
    struct jpeg_decompress_struct info;
    SQZ_JPEGError error;
    // The width is unknown until the header is read, so the row is sized for the widest picture
    // allowed. QZ_AllocateRaster has to refuse anything wider before the first scanline is read.
    JSAMPROW row = static_cast<JSAMPROW>(malloc(kQZ_MaxPictureSide * 3));
    if (!row)
        return kQZ_DecodeOutOfMemory;
    // libjpeg reports through this pointer even while creating the object, so it is set before
    // jpeg_create_decompress.
    info.err = &error.manager;
    SetUpErrors(&error);
    EQZ_DecodeResult result = kQZ_DecodeInvalid;
    if (setjmp(error.jump) == 0) {
        jpeg_create_decompress(&info);
        jpeg_mem_src(&info, bytes, static_cast<unsigned long>(size));
        result = ReadPicture(&info, raster, row);
    }
    jpeg_destroy_decompress(&info);
    free(row);
    return result;
}

bool QZ_EncodeJPEG(const SQZ_Raster* raster, SQZ_ByteBuffer* output)
{
    struct jpeg_compress_struct info;
    SQZ_JPEGError error;
    unsigned char* encoded = nullptr;
    unsigned long encodedSize = 0;
    JSAMPROW row = static_cast<JSAMPROW>(malloc(static_cast<size_t>(raster->width) * 3));
    if (!row)
        return false;
    info.err = &error.manager;
    SetUpErrors(&error);
    bool written = false;
    if (setjmp(error.jump) == 0) {
        jpeg_create_compress(&info);
        jpeg_mem_dest(&info, &encoded, &encodedSize);
        WritePicture(&info, raster, row);
        // Reached only when no error jumped out, so a failed picture adds nothing to the output.
        written = true;
    }
    jpeg_destroy_compress(&info);
    free(row);
    written = written && QZ_AppendBytes(output, encoded, encodedSize);
    // jpeg_mem_dest allocates this buffer and leaves freeing it to the caller.
    free(encoded);
    return written;
}
