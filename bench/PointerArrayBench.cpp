// Times filling a pointer array one element at a time, as content children and rule lists are filled.
#include <chrono>
#include <cstdio>

#include "QZ_PointerArray.h"

namespace {

long long MillisecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

int main()
{
    const int32_t sizes[] = {10000, 100000, 400000};
    static int marker;
    for (int32_t size : sizes) {
        auto start = std::chrono::steady_clock::now();
        CQZ_PointerArray array(false);
        for (int32_t i = 0; i < size; ++i)
            array.Add(&marker);
        std::printf("add %7d pointers one at a time: %6lld ms (capacity %d)\n", size, MillisecondsSince(start),
                    array.GetCapacity());
    }
    return 0;
}
