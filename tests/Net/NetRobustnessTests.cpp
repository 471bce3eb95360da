// Robustness of the network readers: thousands of mutated HTTP answers and shortcut files, each read
// to its end without a crash or a hang.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QZ_Bookmark.h"
#include "QZ_HTTPResponse.h"
#include "QZ_Stream.h"
#include "TestMutator.h"
#include "TestSupport.h"

namespace {

constexpr int32_t kMutationsPerSeed = 600;

std::vector<uint8_t> Bytes(const std::string& text)
{
    return std::vector<uint8_t>(text.begin(), text.end());
}

// Answers as servers send them.
const char* const kAnswers[] = {
    "HTTP/1.0 200 OK\r\nContent-Type: text/html\r\nContent-Length: 12\r\n\r\n<p>Hello</p>",
    "HTTP/1.1 302 Found\r\nLocation: http://127.0.0.1:8080/next/page.htm?x=1\r\nContent-Encoding: gzip\r\n"
    "Content-Length: 5\r\n\r\nmoved",
    "HTTP/1.0 404 Not Found\nContent-Type: text/plain\n\nmissing",
    "no status line, only body\r\n\r\n",
    "HTTP/1.0 200\r\n\r\n",
};

} // namespace

TEST(NetRobustness, MutatedAnswersFedInPiecesNeverWriteMoreThanTheyHold)
{
    int32_t seedNumber = 0;
    for (const char* answer : kAnswers) {
        const std::vector<uint8_t> seed = Bytes(answer);
        CQZ_TestMutator mutator(++seedNumber);
        for (int32_t i = 0; i < kMutationsPerSeed; ++i) {
            const std::vector<uint8_t> bytes = mutator.Mutate(seed, "\r\n :\t0123456789HTP/");
            SCOPED_TRACE(std::string(bytes.begin(), bytes.end()));
            CQZ_Stream output;
            output.OpenMemory();
            CQZ_HTTPResponse response;
            response.Start(&output, i % 7 == 0);
            bool good = true;
            for (size_t at = 0; good && at < bytes.size();) {
                size_t piece = 1 + mutator.Next(9);
                piece = piece < bytes.size() - at ? piece : bytes.size() - at;
                good = response.Feed(bytes.data() + at, static_cast<int32_t>(piece));
                at += piece;
            }
            if (good)
                response.Finish();
            EXPECT_LE(static_cast<size_t>(response.GetBodyLength()), bytes.size());
            EXPECT_EQ(output.GetByteLength(), response.GetBodyLength());
            EXPECT_GE(response.GetStatusCode(), 0);
            EXPECT_LE(response.GetLocation().GetLength(), CQZ_HTTPResponse::kMaxHeaderLine);
        }
    }
}

TEST(NetRobustness, MutatedShortcutFilesReadOrAreRefused)
{
    const char* const files[] = {
        "[InternetShortcut]\r\nURL=http://127.0.0.1/docs/page.htm?q=1#top\r\n",
        "[{000214A0-0000-0000-C000-000000000046}]\r\nProp3=19,11\r\n[InternetShortcut]\r\nIDList=\r\n"
        "URL=file:///C:/Docs/a%20b.htm\r\nIconIndex=0\r\n",
    };
    CQZ_TestTempFolder temp;
    const std::wstring path = temp.PathOf(L"mutated.url");
    int32_t seedNumber = 0;
    for (const char* file : files) {
        CQZ_TestMutator mutator(100 + ++seedNumber);
        for (int32_t i = 0; i < kMutationsPerSeed; ++i) {
            const std::vector<uint8_t> bytes = mutator.Mutate(Bytes(file), "\r\n=[]URLurl\xff\x80");
            QZ_WriteWholeFile(path, std::string(bytes.begin(), bytes.end()));
            CQZ_Bookmark bookmark;
            if (bookmark.ReadShortcutFile(path.c_str())) {
                EXPECT_LE(bookmark.GetURL().GetText().GetLength(), static_cast<int32_t>(bytes.size()));
            }
        }
    }
}
