// The JPEG reader over libjpeg: errors that return to the reader, a source fed by the stream, lines into the picture.
#include "QZ_VImageReaderJPEG.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>

#include "QZ_DebugPrint.h"
#include "QZ_DocumentContext.h"
#include "QZ_Stream.h"
#include "QZ_VImage.h"
#include "QZ_VImageBitmap.h"

namespace {

constexpr int32_t kInputBufferSize = 4096;
// A progressive picture is decoded scan by scan, each scan passing over the whole picture, and a
// few kilobytes can hold hundreds of scans of a large picture; encoders write about ten.
constexpr int kMostScans = 100;

struct ErrorManager
{
    jpeg_error_mgr mPublic;
    jmp_buf mReturn;
};

struct ProgressMonitor
{
    jpeg_progress_mgr mPublic;
    CQZ_DocumentContext* mContext;
};

struct SourceManager
{
    jpeg_source_mgr mPublic;
    CQZ_VImageReaderJPEG* mReader;
    JOCTET* mBuffer;
    bool mWarnedAtEnd;
};

void SendMessageToDebugOutput(j_common_ptr info)
{
    char text[JMSG_LENGTH_MAX];
    (*info->err->format_message)(info, text);
    QZ_DebugPrint(L"%s\n", CQZ_String(text).GetText());
}

// libjpeg cannot go on after an error; control goes back to the reader, which gives up.
void ReturnToReader(j_common_ptr info)
{
    QZ_DebugPrint(L"jpeglib error\n");
    (*info->err->output_message)(info);
    std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->mReturn, 1);
}

// Called by the library as it goes: a decode stops, as after an error, when the picture has too
// many scans or its work is cancelled.
void CheckProgress(j_common_ptr info)
{
    const int scans = reinterpret_cast<j_decompress_ptr>(info)->input_scan_number;
    CQZ_DocumentContext* context = reinterpret_cast<ProgressMonitor*>(info->progress)->mContext;
    const bool tooMany = scans > kMostScans;
    if (!tooMany && !(context && context->IsCancelled()))
        return;
    if (tooMany)
        QZ_DebugPrint(L"jpeglib: more than %d scans\n", kMostScans);
    std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->mReturn, 1);
}

void IgnoreSourceEvent(j_decompress_ptr) {}

// At the end of the data an end-of-image marker is supplied, so a cut picture ends cleanly. Like the
// library's own warnings, the end is reported once: skipping a long segment may ask again and again.
boolean FillInputBuffer(j_decompress_ptr info)
{
    auto* source = reinterpret_cast<SourceManager*>(info->src);
    int32_t count = source->mReader->ReadBytes(source->mBuffer, kInputBufferSize);
    if (count <= 0) {
        if (!source->mWarnedAtEnd)
            QZ_DebugPrint(L"Libjpeg warning: end of file\n");
        source->mWarnedAtEnd = true;
        source->mBuffer[0] = 0xFF;
        source->mBuffer[1] = JPEG_EOI;
        count = 2;
    }
    source->mPublic.next_input_byte = source->mBuffer;
    source->mPublic.bytes_in_buffer = static_cast<size_t>(count);
    return TRUE;
}

void SkipInputData(j_decompress_ptr info, long count)
{
    jpeg_source_mgr* source = info->src;
    if (count <= 0)
        return;
    while (static_cast<size_t>(count) > source->bytes_in_buffer) {
        count -= static_cast<long>(source->bytes_in_buffer);
        FillInputBuffer(info);
    }
    source->next_input_byte += count;
    source->bytes_in_buffer -= static_cast<size_t>(count);
}

void InstallSource(jpeg_decompress_struct& info, CQZ_VImageReaderJPEG* reader)
{
    auto common = reinterpret_cast<j_common_ptr>(&info);
    auto* source = static_cast<SourceManager*>((*info.mem->alloc_small)(common, JPOOL_PERMANENT, sizeof(SourceManager)));
    source->mReader = reader;
    source->mWarnedAtEnd = false;
    source->mBuffer = static_cast<JOCTET*>((*info.mem->alloc_small)(common, JPOOL_PERMANENT, kInputBufferSize));
    source->mPublic.init_source = IgnoreSourceEvent;
    source->mPublic.fill_input_buffer = FillInputBuffer;
    source->mPublic.skip_input_data = SkipInputData;
    source->mPublic.resync_to_restart = jpeg_resync_to_restart;
    source->mPublic.term_source = IgnoreSourceEvent;
    source->mPublic.bytes_in_buffer = 0;
    source->mPublic.next_input_byte = nullptr;
    info.src = &source->mPublic;
}

void InstallErrors(jpeg_decompress_struct& info, ErrorManager& errors)
{
    info.err = jpeg_std_error(&errors.mPublic);
    errors.mPublic.error_exit = ReturnToReader;
    errors.mPublic.output_message = SendMessageToDebugOutput;
}

// Called inside a frame that set the return point for errors.
void StartReading(jpeg_decompress_struct& info, CQZ_VImageReaderJPEG* reader)
{
    jpeg_create_decompress(&info);
    InstallSource(info, reader);
    jpeg_read_header(&info, TRUE);
}

// Nothing with a destructor may live in this frame: a library error jumps back into it.
bool ReadHeaderOf(CQZ_VImageReaderJPEG* reader)
{
    jpeg_decompress_struct info;
    ErrorManager errors;
    InstallErrors(info, errors);
    if (setjmp(errors.mReturn)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    StartReading(info, reader);
    jpeg_destroy_decompress(&info);
    return true;
}

// What the picture can show of a number of components; JCS_UNKNOWN for the others.
J_COLOR_SPACE OutputSpaceFor(int components)
{
    switch (components) {
    case 1: return JCS_GRAYSCALE;
    case 3: return JCS_RGB;
    case 4: return JCS_CMYK;
    default: return JCS_UNKNOWN;
    }
}

// One CMYK component pair as a colour's share; Adobe writes its files with inverted values.
uint8_t FromInk(uint32_t ink, uint32_t black, bool inverted)
{
    return static_cast<uint8_t>(inverted ? ink * black / 255 : (255 - ink) * (255 - black) / 255);
}

// A decoded line into a picture row: grey as it is, colour in the DIB's blue, green, red order.
void StoreLine(const JSAMPLE* in, uint8_t* out, JDIMENSION width, int components, bool inverted)
{
    if (components == 1) {
        std::memcpy(out, in, width);
        return;
    }
    for (JDIMENSION x = 0; x < width; ++x, in += components, out += 3) {
        if (components == 3) {
            out[0] = in[2];
            out[1] = in[1];
            out[2] = in[0];
        } else {
            out[0] = FromInk(in[2], in[3], inverted);
            out[1] = FromInk(in[1], in[3], inverted);
            out[2] = FromInk(in[0], in[3], inverted);
        }
    }
}

// Nothing with a destructor may live in this frame: a library error jumps back into it. The size is
// checked before the library allocates for it, and every line must fit the picture's rows.
bool DecodeInto(CQZ_VImageReaderJPEG* reader, CQZ_VImageBitmap* picture, CQZ_DocumentContext* context)
{
    jpeg_decompress_struct info;
    ErrorManager errors;
    ProgressMonitor progress = {{CheckProgress, 0, 0, 0, 0}, context};
    InstallErrors(info, errors);
    if (setjmp(errors.mReturn)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    StartReading(info, reader);
    info.progress = &progress.mPublic;
    const int components = info.num_components;
    info.out_color_space = OutputSpaceFor(components);
    if (info.out_color_space == JCS_UNKNOWN ||
        !CQZ_VImageBitmap::IsAllowedSize(info.image_width, info.image_height)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_start_decompress(&info);
    const JDIMENSION width = info.output_width;
    if (info.output_components != components ||
        !picture->Create(static_cast<int32_t>(width), static_cast<int32_t>(info.output_height), components == 1 ? 8 : 24) ||
        static_cast<int64_t>(width) * (components == 1 ? 1 : 3) > picture->GetStride()) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    if (components == 1) {
        SQZ_PaletteEntry* palette = picture->GetPalette();
        for (int i = 0; i < 256; ++i)
            palette[i] = {static_cast<uint8_t>(i), static_cast<uint8_t>(i), static_cast<uint8_t>(i), 0};
    }
    const bool inverted = info.saw_Adobe_marker != 0;
    JSAMPARRAY line = (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                                width * static_cast<JDIMENSION>(components), 1);
    while (info.output_scanline < info.output_height) {
        uint8_t* row = picture->GetRow(static_cast<int32_t>(info.output_scanline));
        if (jpeg_read_scanlines(&info, line, 1) != 1)
            break;
        StoreLine(line[0], row, width, components, inverted);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

} // namespace

int32_t CQZ_VImageReaderJPEG::ReadBytes(void* buffer, int32_t count)
{
    return mStream ? mStream->ReadBytes(buffer, count) : 0;
}

bool CQZ_VImageReaderJPEG::ReadHeader(CQZ_Stream& stream)
{
    mStream = &stream;
    bool found = ReadHeaderOf(this);
    mStream = nullptr;
    return found;
}

bool CQZ_VImageReaderJPEG::Read(CQZ_VImage& image, CQZ_Stream& stream)
{
    mStream = &stream;
    bool decoded = DecodeInto(this, &image.GetPicture(), moContext);
    mStream = nullptr;
    return decoded;
}
