// Times decoding a large PNG, JPEG and GIF picture and writing the GIF one again, in megapixels per second.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "QZ_ReadPNG.h"
#include "QZ_Stream.h"
#include "QZ_URL.h"
#include "QZ_VImage.h"
#include "QZ_VImageCodecGIF.h"
#include "QZ_VImageReaderJPEG.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kRounds = 3;

std::vector<uint8_t> ReadFile(const char* path)
{
    CQZ_Stream stream;
    std::vector<uint8_t> bytes;
    if (stream.OpenFileCopy(CQZ_URL(CQZ_String(path), true)) && stream.GetMemoryBuffer())
        bytes.assign(stream.GetMemoryBuffer(), stream.GetMemoryBuffer() + stream.GetByteLength());
    return bytes;
}

enum class EKind
{
    kPNG,
    kJPEG,
    kGIF,
};

bool Decode(EKind kind, const std::vector<uint8_t>& bytes, CQZ_VImage& image)
{
    CQZ_Stream stream;
    stream.OpenBuffer(bytes.data(), static_cast<int32_t>(bytes.size()));
    stream.SetEightBitInput(true);
    CQZ_VImageReaderJPEG source;
    switch (kind) {
    case EKind::kPNG: return QZ_ReadPNG(source, stream, image);
    case EKind::kJPEG: return source.Read(image, stream);
    case EKind::kGIF: return CQZ_VImageCodecGIF().Read(image, stream);
    }
    return false;
}

double MegapixelsPerSecond(const CQZ_VImage& image, double seconds)
{
    return seconds > 0 ? double(image.GetPixelWidth()) * image.GetPixelHeight() / 1e6 / seconds : 0;
}

// The best of a few decodes; the last picture stays in `image`.
double TimeDecode(EKind kind, const std::vector<uint8_t>& bytes, CQZ_VImage*& image)
{
    double best = 1e30;
    for (int round = 0; round < kRounds; ++round) {
        delete image;
        image = new CQZ_VImage;
        auto start = Clock::now();
        if (!Decode(kind, bytes, *image))
            return -1;
        best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
    }
    return best;
}

// What taking fresh pages from the system costs here: a block of the size given, touched once a page.
double TimeFreshMemory(size_t bytes)
{
    auto start = Clock::now();
    std::vector<uint8_t> block(bytes);
    for (size_t at = 0; at < bytes; at += 4096)
        block[at] = 1;
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double TimeEncode(const CQZ_VImage& image, size_t& written)
{
    double best = 1e30;
    for (int round = 0; round < kRounds; ++round) {
        CQZ_Stream stream;
        stream.OpenMemory();
        auto start = Clock::now();
        CQZ_VImageCodecGIF().Write(image, stream);
        best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
        written = static_cast<size_t>(stream.GetByteLength());
    }
    return best;
}

} // namespace

// ImageBench PNG JPEG GIF: the three pictures to decode; the GIF one is written again.
int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "ImageBench PNG-FILE JPEG-FILE GIF-FILE\n");
        return 1;
    }
    const struct
    {
        const char* name;
        EKind kind;
        const char* path;
    } inputs[] = {{"PNG", EKind::kPNG, argv[1]}, {"JPEG", EKind::kJPEG, argv[2]}, {"GIF", EKind::kGIF, argv[3]}};
    CQZ_VImage* gif = nullptr;
    for (const auto& input : inputs) {
        const std::vector<uint8_t> bytes = ReadFile(input.path);
        CQZ_VImage* image = nullptr;
        const double seconds = bytes.empty() ? -1 : TimeDecode(input.kind, bytes, image);
        if (seconds < 0) {
            std::fprintf(stderr, "ImageBench: cannot decode %s\n", input.path);
            return 1;
        }
        std::printf("  ours   %-4s decode %7.1f MP/s  (%4.0f ms, %d x %d, %zu bytes)\n", input.name,
                    MegapixelsPerSecond(*image, seconds), seconds * 1000, image->GetPixelWidth(),
                    image->GetPixelHeight(), bytes.size());
        if (input.kind == EKind::kGIF)
            gif = image;
        else
            delete image;
    }
    size_t written = 0;
    const double seconds = TimeEncode(*gif, written);
    std::printf("  ours   GIF  encode %7.1f MP/s  (%4.0f ms, %zu bytes)\n", MegapixelsPerSecond(*gif, seconds),
                seconds * 1000, written);
    delete gif;
    const size_t picture = size_t(4000) * 3000;
    std::printf("  fresh memory: %zu MB touched once a page in %.0f ms (a GIF decode takes two such blocks)\n",
                picture >> 20, TimeFreshMemory(picture) * 1000);
    return 0;
}
