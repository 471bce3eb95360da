// The JPEG reader's libjpeg plumbing: errors that return to the reader, and a source fed by the stream.
#include "QZ_VImageReaderJPEG.h"

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

#include "QZ_DebugPrint.h"
#include "QZ_Stream.h"

namespace {

constexpr int32_t kInputBufferSize = 4096;

struct ErrorManager
{
    jpeg_error_mgr mPublic;
    jmp_buf mReturn;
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

// Nothing with a destructor may live in this frame: a library error jumps back into it.
bool ReadHeaderOf(CQZ_VImageReaderJPEG* reader)
{
    jpeg_decompress_struct info;
    ErrorManager errors;
    info.err = jpeg_std_error(&errors.mPublic);
    errors.mPublic.error_exit = ReturnToReader;
    errors.mPublic.output_message = SendMessageToDebugOutput;
    if (setjmp(errors.mReturn)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    InstallSource(info, reader);
    jpeg_read_header(&info, TRUE);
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
