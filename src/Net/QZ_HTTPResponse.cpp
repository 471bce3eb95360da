// The HTTP answer reader: the first bytes, header lines of any length, and the body as it comes.
#include "QZ_HTTPResponse.h"

#include <cctype>
#include <climits>
#include <cstring>

#include "QZ_DebugPrint.h"
#include "QZ_Stream.h"

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Leading digits as a number, stopping at the 32-bit limit.
int32_t ReadDecimal(const char* text)
{
    // Needs 64 bits because the step past the limit is computed before it is tested: "2147483648"
    // gives 2147483647. Text without leading digits gives 0.
    int64_t value = 0;
    for (; IsDigit(*text); ++text)
        if ((value = value * 10 + (*text - '0')) > INT32_MAX)
            return INT32_MAX;
    return static_cast<int32_t>(value);
}

// Header bytes are 8-bit text: each byte is the character of the same code.
CQZ_String FromEightBit(const char* text)
{
    CQZ_String result;
    // The cast through uint8_t matters where char is signed: byte 0xE9 has to become character
    // 0x00E9, not a sign-extended value.
    for (; *text; ++text)
        result.AppendChar(static_cast<wchar_t>(static_cast<uint8_t>(*text)));
    return result;
}

} // namespace

CQZ_HTTPResponse::CQZ_HTTPResponse()
{
    Start(nullptr, false);
}

// Resets every field that one answer leaves behind, so the same reader can take another; the
// constructor relies on it for the initial values too.
void CQZ_HTTPResponse::Start(CQZ_Stream* output, bool headersOnly)
{
    mState = EState::kLead;
    mFailure = EFailure::kNone;
    mHeadersOnly = headersOnly;
    mStatusLineRead = false;
    mLineCut = false;
    mHasContentLength = false;
    mLocationTooLong = false;
    mHeaderBytes = 0;
    moOutput = output;
    mLeadCount = 0;
    mLineLength = 0;
    mStatusCode = 0;
    mStatusText.Empty();
    mContentType.Empty();
    mContentEncoding.Empty();
    mContentLength = 0;
    mLocation.Empty();
    mBodyLength = 0;
}

bool CQZ_HTTPResponse::Feed(const uint8_t* bytes, int32_t count)
{
    // Collects the lead across calls, since a receive may end anywhere. With pieces of 3 and 20
    // bytes, the first only waits, the second supplies 5 more to decide the state, and its other
    // 15 go to the loop below.
    while (count > 0 && mState == EState::kLead) {
        mLead[mLeadCount++] = *bytes++;
        --count;
        if (mLeadCount < kLeadLength)
            continue;
        bool hasStatusLine = std::memcmp(mLead, "HTTP", 4) == 0;
        mState = hasStatusLine ? EState::kHeaders : EState::kBody;
        Consume(mLead, kLeadLength);
    }
    // A block that holds both the end of the headers and the start of the body passes twice: the
    // header scan stops after the empty line, then the rest is written as body. Once the state is
    // complete or bad, remaining bytes are dropped.
    while (count > 0 && (mState == EState::kHeaders || mState == EState::kBody)) {
        int32_t used = Consume(bytes, count);
        bytes += used;
        count -= used;
    }
    return mState != EState::kBad;
}

bool CQZ_HTTPResponse::Finish()
{
    switch (mState) {
    case EState::kLead:
        if (mLeadCount == 0) {
            Fail(EFailure::kNoAnswer);
            return false;
        }
        mState = EState::kBody;
        WriteBody(mLead, mLeadCount);
        return true;
    case EState::kHeaders:
        Fail(EFailure::kHeadersCut);
        return false;
    case EState::kBody:
        // Only a shortfall is a failure: 600 bytes of a stated 1000 gives kBodyCut, while extra
        // bytes are accepted. Without a Content-Length the close is the only end mark, so a body
        // of any length counts as whole.
        if (mHasContentLength && mBodyLength.load() < mContentLength.load()) {
            Fail(EFailure::kBodyCut);
            return false;
        }
        return true;
    case EState::kComplete:
        return true;
    // The reason was recorded when the state turned bad and is left as it is.
    case EState::kBad:
        break;
    }
    return false;
}

void CQZ_HTTPResponse::Fail(EFailure failure)
{
    mState = EState::kBad;
    mFailure = failure;
}

// Bytes used in the present state; the header part stops after its empty line.
int32_t CQZ_HTTPResponse::Consume(const uint8_t* bytes, int32_t count)
{
    if (mState == EState::kHeaders)
        return ScanHeaderBytes(bytes, count);
    if (mState == EState::kBody)
        WriteBody(bytes, count);
    return count;
}

int32_t CQZ_HTTPResponse::ScanHeaderBytes(const uint8_t* bytes, int32_t count)
{
    for (int32_t i = 0; i < count; ++i) {
        // Counts all header bytes over all calls, line ends and cut-off characters included, so
        // endless short lines are stopped as well as one endless line.
        if (++mHeaderBytes > kMaxHeaderBytes) {
            Fail(EFailure::kHeadersTooLong);
            return count;
        }
        uint8_t c = bytes[i];
        // CR is dropped wherever it stands, so lines ending in CR LF and in LF alone read the
        // same.
        if (c == '\r')
            continue;
        if (c != '\n') {
            // The array has one byte more than this limit, kept for the terminating NUL that
            // EndHeaderLine writes.
            if (mLineLength < kMaxHeaderLine)
                mLine[mLineLength++] = static_cast<char>(c);
            else
                mLineCut = true;
            continue;
        }
        if (!EndHeaderLine())
            return count;
        // The state changed at the empty line; returning the count up to here leaves the following
        // bytes to the caller as body.
        if (mState != EState::kHeaders)
            return i + 1;
    }
    return count;
}

bool CQZ_HTTPResponse::EndHeaderLine()
{
    mLine[mLineLength] = '\0';
    // Has to be taken before the length is reset for the next line.
    bool empty = mLineLength == 0;
    mLineLength = 0;
    // The first line is the status line whatever it holds, so an empty one fails here instead of
    // ending the headers.
    if (!mStatusLineRead) {
        mStatusLineRead = true;
        mLineCut = false;
        if (!ReadStatusLine()) {
            QZ_DebugPrint(L"Bad status line");
            Fail(EFailure::kBadStatusLine);
            return false;
        }
    } else if (empty) {
        mState = mHeadersOnly ? EState::kComplete : EState::kBody;
        const int32_t length = mContentLength.load();
        // Room is a hint, not a limit: a stated 2 GB reserves 64 MB, and a missing length reserves
        // 0.
        if (moOutput && mState == EState::kBody)
            moOutput->ReserveBytes(length < kMaxReservedBody ? length : kMaxReservedBody);
    } else {
        ReadHeaderLine();
        mLineCut = false;
    }
    return true;
}

// "HTTP/1.0 302 Found": the number after the first blank, then the text after the digits.
bool CQZ_HTTPResponse::ReadStatusLine()
{
    const char* blank = std::strchr(mLine, ' ');
    if (!blank)
        return false;
    const char* p = blank;
    while (IsBlank(*p))
        ++p;
    // ReadDecimal leaves p where it is, so the loop below steps over the digits itself. "HTTP/1.0
    // 302 Found" gives 302 and "Found"; a line without a number gives status 0.
    mStatusCode = ReadDecimal(p);
    while (IsBlank(*p) || IsDigit(*p))
        ++p;
    mStatusText.Append(FromEightBit(p));
    return true;
}

void CQZ_HTTPResponse::ReadHeaderLine()
{
    // `value` stays in scope through the else branches, each of which assigns it anew. When a
    // header is repeated, the last one wins.
    if (const char* value = MatchHeaderName(mLine, "content-type:"))
        mContentType = FromEightBit(SkipBlanks(value));
    else if ((value = MatchHeaderName(mLine, "content-encoding:")))
        mContentEncoding = FromEightBit(SkipBlanks(value));
    else if ((value = MatchHeaderName(mLine, "content-length:"))) {
        mContentLength = ReadDecimal(SkipBlanks(value));
        mHasContentLength = true;
    } else if ((value = MatchHeaderName(mLine, "location:"))) {
        // Flag and text are set together, so a later Location line replaces both results of an
        // earlier one.
        mLocationTooLong = mLineCut;
        mLocation = mLineCut ? CQZ_String() : FromEightBit(SkipBlanks(value));
    }
}

void CQZ_HTTPResponse::WriteBody(const uint8_t* bytes, int32_t count)
{
    if (count <= 0)
        return;
    if (moOutput)
        moOutput->WriteBytes(bytes, count);
    // Separate load and store are enough because only the receiving thread writes; the other one
    // just reads. The count stops at INT32_MAX instead of wrapping, and it runs even without an
    // output stream.
    int32_t length = mBodyLength.load();
    mBodyLength.store(length > INT32_MAX - count ? INT32_MAX : length + count);
}

const char* CQZ_HTTPResponse::MatchHeaderName(const char* line, const char* name)
{
    // A line shorter than the name mismatches at its NUL, so nothing past its end is read. The
    // unsigned cast is needed because tolower is undefined for negative values.
    for (; *name; ++line, ++name)
        if (std::tolower(static_cast<unsigned char>(*line)) != *name)
            return nullptr;
    return line;
}

const char* CQZ_HTTPResponse::SkipBlanks(const char* text)
{
    while (*text == '\t' || *text == '\n' || *text == '\r' || *text == ' ')
        ++text;
    return text;
}
