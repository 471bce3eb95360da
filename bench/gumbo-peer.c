/* The peer of HTMLParserBench: gumbo's parse of the same pages, best of three and first round, built natively. */
#include <gumbo.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

static double Now(void)
{
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec + now.tv_nsec / 1e9;
}

static char* ReadFile(const char* path, size_t* size)
{
    FILE* file = fopen(path, "rb");
    if (!file)
        return NULL;
    fseek(file, 0, SEEK_END);
    *size = (size_t)ftell(file);
    fseek(file, 0, SEEK_SET);
    char* bytes = malloc(*size + 1);
    if (fread(bytes, 1, *size, file) != *size) {
        fclose(file);
        free(bytes);
        return NULL;
    }
    fclose(file);
    return bytes;
}

/* Arguments: the pages. Each prints "page <path> <bytes> <best MB/s> <first-round MB/s>"; the tree is freed
   outside the timing. Later rounds reuse the pages the first one faulted in, which ours under Wine take
   fresh from the system each round, so the first round is printed too. */
int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        size_t size = 0;
        char* bytes = ReadFile(argv[i], &size);
        if (!bytes) {
            printf("cannot read %s\n", argv[i]);
            return 1;
        }
        double best = 1e30;
        double first = 0;
        for (int round = 0; round < 3; ++round) {
            double start = Now();
            GumboOutput* output = gumbo_parse_with_options(&kGumboDefaultOptions, bytes, size);
            double seconds = Now() - start;
            gumbo_destroy_output(&kGumboDefaultOptions, output);
            if (round == 0)
                first = seconds;
            if (seconds < best)
                best = seconds;
        }
        printf("page %s %zu %.2f %.2f\n", argv[i], size, size / 1048576.0 / best, size / 1048576.0 / first);
        free(bytes);
    }
    return 0;
}
