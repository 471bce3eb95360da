// CQZ_HTTPResponse: the reader of an HTTP/1.0 answer, fed with the bytes as they arrive.
#pragma once

#include <atomic>
#include <cstdint>

#include "QZ_String.h"

class CQZ_Stream;

// The status line, the four headers the program uses, and the body copied to the output stream
// until the peer closes. An answer that does not begin with "HTTP" is body only, status 0. An answer
// that is not whole is a failure, named by GetFailure: no bytes at all, a close before the headers
// end, headers beyond their bound, or fewer body bytes than the Content-Length stated.
class CQZ_HTTPResponse
{
public:
    enum class EFailure { kNone, kNoAnswer, kBadStatusLine, kHeadersCut, kHeadersTooLong, kBodyCut };

    // Bytes that decide whether the answer has a status line.
    static constexpr int32_t kLeadLength = 8;
    // A longer header line keeps its first bytes; only four short headers are read. A Location
    // longer than this is not kept at all (IsLocationTooLong): a cut address is another address.
    static constexpr int32_t kMaxHeaderLine = 8192;
    // Servers refuse requests with header parts far smaller; an answer whose headers go on past
    // this is taken as one that never ends them.
    static constexpr int32_t kMaxHeaderBytes = 256 * 1024;
    // The most room the output is given ahead for a body by its Content-Length, which a server
    // can state wrongly.
    static constexpr int32_t kMaxReservedBody = 64 * 1024 * 1024;

    CQZ_HTTPResponse();

    // A new answer into `output` (not owned; may be null when only the headers are wanted).
    void Start(CQZ_Stream* output, bool headersOnly);
    // The next bytes received; false once the answer turned out bad (GetFailure says how).
    bool Feed(const uint8_t* bytes, int32_t count);
    // The peer closed the connection: a shorter answer than the lead is all body. False when the
    // answer is not whole.
    bool Finish();
    EFailure GetFailure() const { return mFailure; }
    // Only the headers were wanted and they have ended.
    bool IsComplete() const { return mState == EState::kComplete; }

    int32_t GetStatusCode() const { return mStatusCode; }
    const CQZ_String& GetStatusText() const { return mStatusText; }
    const CQZ_String& GetContentType() const { return mContentType; }
    const CQZ_String& GetContentEncoding() const { return mContentEncoding; }
    int32_t GetContentLength() const { return mContentLength; }
    const CQZ_String& GetLocation() const { return mLocation; }
    bool IsLocationTooLong() const { return mLocationTooLong; }
    int32_t GetBodyLength() const { return mBodyLength; }

    // The position after `name` (lower case) at the start of `line` compared ignoring case, or null.
    static const char* MatchHeaderName(const char* line, const char* name);
    // The first character that is not a tab, LF, CR or blank.
    static const char* SkipBlanks(const char* text);

private:
    enum class EState { kLead, kHeaders, kBody, kComplete, kBad };

    int32_t Consume(const uint8_t* bytes, int32_t count);
    int32_t ScanHeaderBytes(const uint8_t* bytes, int32_t count);
    bool EndHeaderLine();
    void Fail(EFailure failure);
    bool ReadStatusLine();
    void ReadHeaderLine();
    void WriteBody(const uint8_t* bytes, int32_t count);

    EState mState;
    EFailure mFailure;
    bool mHeadersOnly;
    bool mStatusLineRead;
    bool mLineCut;
    bool mHasContentLength;
    bool mLocationTooLong;
    int32_t mHeaderBytes;
    CQZ_Stream* moOutput;
    uint8_t mLead[kLeadLength];
    int32_t mLeadCount;
    char mLine[kMaxHeaderLine + 1];
    int32_t mLineLength;
    int32_t mStatusCode;
    CQZ_String mStatusText;
    CQZ_String mContentType;
    CQZ_String mContentEncoding;
    // Read by a progress display on another thread while the answer arrives.
    std::atomic<int32_t> mContentLength;
    CQZ_String mLocation;
    std::atomic<int32_t> mBodyLength;
};
