// Decodes and encodes pictures for the checks beside an independent decoder: one Wine run writes every output.
#include <cstdio>
#include <cstring>
#include <string>

#include "QZ_Stream.h"
#include "QZ_URL.h"
#include "QZ_URLCache.h"
#include "QZ_VImage.h"
#include "QZ_VImageCodecGIF.h"

namespace {

// Through a content-cache entry, whose type the first bytes tell, as a fetched picture is decoded.
bool Decode(const char* path, CQZ_VImage& image)
{
    const CQZ_URL url(CQZ_String(path), true);
    auto* stream = new CQZ_Stream;
    CQZ_URLCacheEntry entry(url);
    entry.SetStream(stream);
    return stream->OpenFileCopy(url) && image.LoadFromStream(entry, nullptr);
}

// The picture as a binary PPM: top line first, red, green and blue.
bool WritePPM(const CQZ_VImageBitmap& picture, const std::string& path)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    std::fprintf(file, "P6\n%d %d\n255\n", static_cast<int>(picture.GetWidth()), static_cast<int>(picture.GetHeight()));
    std::string row;
    for (int32_t line = 0; line < picture.GetHeight(); ++line) {
        row.clear();
        for (int32_t x = 0; x < picture.GetWidth(); ++x) {
            uint8_t red, green, blue;
            picture.GetPixelRGB(x, line, red, green, blue);
            row += static_cast<char>(red);
            row += static_cast<char>(green);
            row += static_cast<char>(blue);
        }
        std::fwrite(row.data(), 1, row.size(), file);
    }
    return std::fclose(file) == 0;
}

// Each composed frame of the picture as TARGET.N.ppm, N from 0.
bool DecodeFrames(const char* source, const char* target, int frames)
{
    CQZ_VImage image;
    if (!Decode(source, image))
        return false;
    for (int frame = 0; frame < frames; ++frame) {
        if (frame > 0)
            image.StepAnimation(image.GetNextStepTime());
        if (!WritePPM(image.GetPicture(), std::string(target) + "." + std::to_string(frame) + ".ppm"))
            return false;
    }
    return true;
}

bool Encode(const char* source, const char* target)
{
    CQZ_VImage image;
    CQZ_Stream stream;
    return Decode(source, image) && stream.OpenMemory() && CQZ_VImageCodecGIF().Write(image, stream) &&
           stream.SaveToFile(CQZ_URL(CQZ_String(target), true));
}

} // namespace

// Lines of the job file: "decode SOURCE TARGET FRAMES" or "encode SOURCE TARGET.gif", paths without
// blanks. The exit code is the number of jobs that failed.
int main(int argc, char** argv)
{
    std::FILE* jobs = argc == 2 ? std::fopen(argv[1], "r") : nullptr;
    if (!jobs) {
        std::fprintf(stderr, "ImagesRun: give the job file\n");
        return 1;
    }
    int failures = 0;
    char command[16], source[1024], target[1024];
    int frames = 0;
    while (std::fscanf(jobs, "%15s %1023s %1023s", command, source, target) == 3) {
        bool done = false;
        if (std::strcmp(command, "decode") == 0 && std::fscanf(jobs, "%d", &frames) == 1)
            done = DecodeFrames(source, target, frames);
        else if (std::strcmp(command, "encode") == 0)
            done = Encode(source, target);
        if (!done) {
            std::fprintf(stderr, "ImagesRun: %s %s failed\n", command, source);
            ++failures;
        }
    }
    std::fclose(jobs);
    return failures;
}
