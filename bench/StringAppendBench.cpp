// Times appending a megabyte of text to one string, one character at a time, as tokenizers and exports do.
#include <chrono>
#include <cstdio>

#include "QZ_String.h"

namespace {

long long MillisecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

int main()
{
    const int32_t sizes[] = {1 << 16, 1 << 18, 1 << 20};
    for (int32_t size : sizes) {
        auto start = std::chrono::steady_clock::now();
        CQZ_String text;
        for (int32_t i = 0; i < size; ++i)
            text.AppendChar(static_cast<wchar_t>(L'a' + i % 26));
        std::printf("append %8d characters one at a time: %6lld ms (length %d)\n", size, MillisecondsSince(start),
                    text.GetLength());
    }
    return 0;
}
