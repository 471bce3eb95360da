// Times HTTP fetches through the URL opener from a loopback server: megabytes per second of the body.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "QP_APIShim.h"
#include "QZ_DocumentContext.h"
#include "QZ_Socket.h"
#include "QZ_Stream.h"
#include "QZ_URLOpener.h"
#include "QZ_VThread.h"

// Arguments: the URL, and how many fetches to time (the best counts).
int main(int argc, char** argv)
{
    if (argc < 2) {
        std::printf("usage: HTTPBench URL [runs]\n");
        return 2;
    }
    QP_SelectAPIForPlatform();
    QZ_StartWinSock();
    const std::string narrow = argv[1];
    const std::wstring url(narrow.begin(), narrow.end());
    const int runs = argc > 2 ? std::atoi(argv[2]) : 3;
    double best = 0;
    int32_t bytes = 0;
    for (int run = 0; run < runs; ++run) {
        CQZ_VThread thread;
        CQZ_DocumentContext context(&thread, nullptr);
        CQZ_URLOpener opener;
        opener.SetContentCache(nullptr);
        opener.SetURL(CQZ_URL(url.c_str(), false));
        auto start = std::chrono::steady_clock::now();
        bool opened = opener.Open(context);
        std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
        if (!opened || !opener.GetResultStream()) {
            std::printf("the fetch failed\n");
            return 1;
        }
        bytes = opener.GetResultStream()->GetByteLength();
        double rate = bytes / 1048576.0 / seconds.count();
        best = rate > best ? rate : best;
    }
    std::printf("  URL opener (HTTP session)        %7.1f MB/s  (%d bytes, best of %d)\n", best, bytes, runs);
    return 0;
}
