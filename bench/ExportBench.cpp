// Times a 10 MB export through the export context into a memory file: words, single characters and line ends.
#include <chrono>
#include <cstdio>

#include "QZ_ExportContext.h"
#include "QZ_Stream.h"

namespace {

long long MillisecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
}

// Writes one line of markup the way element writers do: tags and words through Write, punctuation by WriteChar.
void WriteLine(CQZ_ExportContext& context, int32_t n)
{
    context.Write(L"<p class=");
    context.WriteChar(L'"');
    context.Write(L"body");
    context.WriteChar(L'"');
    context.WriteChar(L'>');
    for (int32_t word = 0; word < 8; ++word) {
        context.Write(L"word");
        context.WriteNumber(n + word);
        context.WriteChar(L' ');
    }
    context.Write(L"</p>");
    context.NewLine();
}

} // namespace

int main()
{
    const int32_t megabytes[] = {1, 4, 10};
    for (int32_t size : megabytes) {
        const int32_t bytes = size << 20;
        auto start = std::chrono::steady_clock::now();
        CQZ_Stream stream;
        stream.OpenMemory();
        CQZ_ExportContext context;
        context.SetStream(&stream);
        for (int32_t n = 0; stream.GetByteLength() < bytes; ++n)
            WriteLine(context, n);
        std::printf("export %2d MB into a memory file: %6lld ms (%d bytes, %d lines)\n", size, MillisecondsSince(start),
                    stream.GetByteLength(), context.GetLineCount());
    }
    return 0;
}
