// Times an upload and a download through an FTP session with a loopback server: megabytes per second.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "QP_APIShim.h"
#include "QZ_DocumentContext.h"
#include "QZ_FTPSession.h"
#include "QZ_Socket.h"
#include "QZ_Stream.h"
#include "QZ_URL.h"
#include "QZ_VThread.h"

namespace {

double Seconds(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

// Arguments: the server's port, the file's path there, its size in megabytes, and how many
// rounds to time (the best counts). Passive, binary, anonymous.
int main(int argc, char** argv)
{
    if (argc < 4) {
        std::printf("usage: FTPBench PORT PATH MEGABYTES [runs]\n");
        return 2;
    }
    QP_SelectAPIForPlatform();
    QZ_StartWinSock();
    const std::string narrow = std::string("ftp://127.0.0.1:") + argv[1] + argv[2];
    const std::wstring text(narrow.begin(), narrow.end());
    const int32_t bytes = std::atoi(argv[3]) * 1048576;
    const int runs = argc > 4 ? std::atoi(argv[4]) : 3;
    CQZ_URL url(text.c_str(), false);
    CQZ_Stream source;
    source.OpenMemory();
    source.ReserveBytes(bytes);
    std::string block(65536, '\0');
    for (size_t i = 0; i < block.size(); ++i)
        block[i] = static_cast<char>(i * 7);
    for (int32_t written = 0; written < bytes; written += static_cast<int32_t>(block.size()))
        source.WriteBytes(block.data(), static_cast<int32_t>(block.size()));
    double bestUp = 0;
    double bestDown = 0;
    int32_t received = 0;
    for (int run = 0; run < runs; ++run) {
        CQZ_VThread thread;
        CQZ_DocumentContext context(&thread, nullptr);
        CQZ_FTPSession session;
        session.SetHostURL(&url);
        session.SetOption(CQZ_FTPSession::kPassive, true);
        if (!session.LookUpHost(context) || !session.Login(L"anonymous", L"bench@", context)) {
            std::printf("the login failed\n");
            return 1;
        }
        auto start = std::chrono::steady_clock::now();
        bool stored = session.StoreFile(url, source, context);
        const double up = Seconds(start);
        CQZ_Stream target;
        target.OpenMemory();
        target.ReserveBytes(bytes);
        start = std::chrono::steady_clock::now();
        bool fetched = session.Retrieve(url, target, context);
        const double down = Seconds(start);
        session.Quit(context);
        if (!stored || !fetched) {
            std::printf("the transfer failed\n");
            return 1;
        }
        received = target.GetByteLength();
        bestUp = bytes / 1048576.0 / up > bestUp ? bytes / 1048576.0 / up : bestUp;
        bestDown = received / 1048576.0 / down > bestDown ? received / 1048576.0 / down : bestDown;
    }
    std::printf("  FTP session upload               %7.1f MB/s  (%d bytes, best of %d)\n", bestUp, bytes, runs);
    std::printf("  FTP session download             %7.1f MB/s  (%d bytes, best of %d)\n", bestDown, received, runs);
    return 0;
}
