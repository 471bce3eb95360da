// Tests of the HTTP client: the request text, and whole exchanges with the loopback server.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <thread>

#include "QZ_DocumentContext.h"
#include "QZ_HTTPConnection.h"
#include "QZ_SettingsKeys.h"
#include "QZ_SettingsStore.h"
#include "QZ_Stream.h"
#include "QZ_URL.h"
#include "QZ_VThread.h"
#include "TestHTTPServer.h"
#include "TestSupport.h"

namespace {

// The header lines that follow the request line, or a POST's two extra headers, with the blank
// line that ends them. They are compared byte for byte, so order and spacing count. Host carries
// the bare address although the loopback server's URL may name a port.
const char kFixedHeaders[] =
    "User-Agent: Mozilla/4.0 (compatible; Brelloc Drune)\r\n"
    "Host: 127.0.0.1\r\n"
    "Accept: image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, */*\r\n"
    "Accept-Charset: iso-8859-1,*\r\n"
    "\r\n";

// Keeps the low byte of each character. That is exact up to U+00FF, while U+65E5 would come out as
// the byte E5, so it suits header text and requests that have already been percent-encoded.
std::string Narrow(const CQZ_String& text)
{
    std::string narrow;
    for (int32_t i = 0; i < text.GetLength(); ++i)
        narrow += static_cast<char>(text[i]);
    return narrow;
}

// What one exchange gave.
struct QZ_Exchange
{
    bool result = false;
    // Starts at -1 because 0 is a real outcome: it is the status of an answer that has no status
    // line.
    int32_t status = -1;
    std::string statusText;
    std::string contentType;
    std::string contentEncoding;
    int32_t contentLength = -1;
    std::string location;
    std::string body;
    int32_t errorCode = 0;
    CQZ_HTTPResponse::EFailure failure = CQZ_HTTPResponse::EFailure::kNone;
    bool locationTooLong = false;
    bool eightBit = false;
    DWORD milliseconds = 0;
};

// Runs one exchange from look-up to the last body byte and copies out what the tests compare. The
// results are read after a failure too, since the failing tests need the error, the failure kind
// and the announced length. A caller passes its own thread object when it wants to cancel the
// exchange from outside; otherwise a local one serves.
QZ_Exchange Exchange(const std::wstring& urlText, int32_t method, CQZ_VThread* thread = nullptr)
{
    // Declared before the context that is given its address, so it is destroyed after it.
    CQZ_VThread ownThread;
    CQZ_DocumentContext context(thread ? thread : &ownThread, nullptr);
    CQZ_URL url(urlText.c_str(), false);
    CQZ_Stream output;
    output.OpenMemory();
    CQZ_HTTPConnection connection;
    connection.SetURL(&url);
    connection.SetOutputStream(&output);
    QZ_Exchange exchange;
    DWORD start = GetTickCount();
    // SendRequest runs only if the look-up succeeded. The measured time covers both, so
    // connecting, sending and waiting all count towards it.
    exchange.result = connection.LookUpHost(context) && connection.SendRequest(context, method);
    exchange.milliseconds = GetTickCount() - start;
    exchange.status = connection.GetStatusCode();
    exchange.statusText = Narrow(connection.GetStatusText());
    exchange.contentType = Narrow(connection.GetContentType());
    exchange.contentEncoding = Narrow(connection.GetContentEncoding());
    exchange.contentLength = connection.GetContentLength();
    exchange.location = Narrow(connection.GetLocation());
    // The connection's own error goes first and the socket's last error fills in when it has none.
    // A failed exchange with code 0 is therefore one where the answer itself was at fault, and the
    // failure field says how.
    exchange.errorCode = connection.HasError() ? connection.GetErrorCode() : connection.GetSocket().GetLastError();
    exchange.failure = connection.GetResponse().GetFailure();

    exchange.locationTooLong = connection.GetResponse().IsLocationTooLong();
    exchange.eightBit = output.IsEightBitInput();
    std::string body(static_cast<size_t>(output.GetByteLength()), '\0');
    // Writing the body left the stream at its end, so it must go back to the start before the
    // bytes can be read.
    output.Rewind();
    output.ReadBytes(&body[0], static_cast<int32_t>(body.size()));
    exchange.body = body;
    // Checked here so that each exchange, failed ones included, proves that the connection's count
    // matches the bytes that reached the stream. EXPECT lets the caller still get its result.
    EXPECT_EQ(output.GetByteLength(), connection.GetBodyLength());
    return exchange;
}

QZ_Exchange Get(const CQZ_TestHTTPServer& server, const std::string& target)
{
    return Exchange(server.GetWideURL(target), CQZ_URL::kMethodGet);
}

// Builds the request text without a connection. The marker for a refusal cannot be mistaken for a
// request, which begins with its method name.
std::string Request(const wchar_t* urlText, int32_t method)
{
    CQZ_URL url(urlText, false);
    CQZ_String request;
    if (!CQZ_HTTPConnection::MakeRequest(url, method, request))
        return "(refused)";
    return Narrow(request);
}

} // namespace

TEST(HTTPRequest, PathAndQueryAreSentAsPlainASCIIWithoutLoginPortOrFragment)
{
    struct Case {
        const wchar_t* url;
        int32_t method;
        const char* start;
    };
    // Blanks, control characters and non-ASCII text are percent-encoded as UTF-8: U+00E9 gives C3
    // A9, the pair D83D DE00 is U+1F600 and gives F0 9F 98 80, and the lone half DC00 becomes
    // U+FFFD, EF BF BD. CR and LF turn into %0D%0A, so a URL cannot start a header line of its
    // own. Escapes already present, such as %41, are neither decoded nor encoded again. An unknown
    // method, an empty host and a host with an underscore or a non-ASCII letter are refused.
    const Case cases[] = {
        {L"http://h/a/b/?x=1#frag", CQZ_URL::kMethodGet, "GET /a/b/?x=1 HTTP/1.0\r\nUser-Agent"},
        {L"http://h:8080", CQZ_URL::kMethodGet, "GET / HTTP/1.0\r\nUser-Agent"},
        {L"http://h/", CQZ_URL::kMethodGet, "GET / HTTP/1.0\r\nUser-Agent"},
        {L"http://user:secret@h/x.htm", CQZ_URL::kMethodGet, "GET /x.htm HTTP/1.0\r\nUser-Agent"},
        {L"http://h/a b/c\x7f\x01.htm?q=a b\r\nX: 1", CQZ_URL::kMethodGet,
         "GET /a%20b/c%7F%01.htm?q=a%20b%0D%0AX:%201 HTTP/1.0\r\n"},
        {L"http://h/caf\xe9/\x65e5?\xD83D\xDE00=\xDC00", CQZ_URL::kMethodGet,
         "GET /caf%C3%A9/%E6%97%A5?%F0%9F%98%80=%EF%BF%BD HTTP/1.0\r\n"},
        {L"http://h/%41%2f?%20", CQZ_URL::kMethodGet, "GET /%41%2f?%20 HTTP/1.0\r\n"},
        {L"http://h/a b", 2, "(refused)"},
        {L"http://bad_host/", CQZ_URL::kMethodGet, "(refused)"},
        {L"http://h\x00e9/", CQZ_URL::kMethodGet, "(refused)"},
        {L"http:///x", CQZ_URL::kMethodGet, "(refused)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QZ_TestNarrow(c.url));
        std::string request = Request(c.url, c.method);
        // Compares only as many characters as the case gives. The cases that run on to User-Agent
        // also prove that a GET has no header before it.
        EXPECT_EQ(request.substr(0, std::string(c.start).size()), c.start);
        EXPECT_EQ(std::string::npos, request.find("secret"));
        // The search heeds case, so the User-Agent header does not match.
        EXPECT_EQ(std::string::npos, request.find("user"));
        // The port must be missing from the Host header as well as from the request line.
        EXPECT_EQ(std::string::npos, request.find("8080"));
    }
}

TEST(HTTPRequest, APostSendsItsQueryAsTheBody)
{
    // The query moves behind the blank line without its question mark, and the length counts just
    // those bytes: name=a+b is 8.
    EXPECT_EQ(Request(L"http://h/cgi/form?name=a+b", CQZ_URL::kMethodPost),
              "POST /cgi/form HTTP/1.0\r\nContent-Length: 8\r\n"
              "Content-Type: application/x-www-form-urlencoded\r\n"
              "User-Agent: Mozilla/4.0 (compatible; Brelloc Drune)\r\nHost: h\r\n"
              "Accept: image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, */*\r\n"
              "Accept-Charset: iso-8859-1,*\r\n\r\nname=a+b");
    // The length is taken after encoding: x= and the two escapes %0D%0A make 2 + 6 = 8 bytes, and
    // the fragment adds none. The 37 characters compared are the request line with its line end,
    // 18, and the length header with its own, 19.
    EXPECT_EQ(Request(L"http://h/f?x=\r\n#top", CQZ_URL::kMethodPost).substr(0, 37),
              "POST /f HTTP/1.0\r\nContent-Length: 8\r\n");
}

TEST(HTTPConnection, SendsTheExactRequestBytes)
{
    QZ_REQUIRE_TEST_SERVICES();
    CQZ_TestHTTPServer server(CQZ_TestHTTPServer::Send("*", "HTTP/1.0 200 OK\r\n\r\n"));
    ASSERT_TRUE(server.IsListening());
    struct Case {
        std::string target;
        int32_t method;
        std::string request;
    };
    const Case cases[] = {
        {"/a/b/?x=1", CQZ_URL::kMethodGet, std::string("GET /a/b/?x=1 HTTP/1.0\r\n") + kFixedHeaders},
        {"", CQZ_URL::kMethodGet, std::string("GET / HTTP/1.0\r\n") + kFixedHeaders},
        {"/form?name=a+b", CQZ_URL::kMethodPost,
         std::string("POST /form HTTP/1.0\r\nContent-Length: 8\r\n"
                     "Content-Type: application/x-www-form-urlencoded\r\n") +
             kFixedHeaders + "name=a+b"},
    };
    // One server answers all the cases, so its list of requests grows by one with each exchange.
    size_t count = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        QZ_Exchange exchange = Exchange(server.GetWideURL(c.target), c.method);
        EXPECT_TRUE(exchange.result);
        EXPECT_EQ(200, exchange.status);
        std::vector<std::string> requests = server.GetRequests();
        // Exactly one new request per exchange, so a repeated or missing one shows here. It has to
        // be an ASSERT, because back() on an empty list is undefined.
        ASSERT_EQ(++count, requests.size());
        EXPECT_EQ(c.request, requests.back());
    }
    EXPECT_FALSE(Exchange(server.GetWideURL("/x"), 2).result);
    EXPECT_EQ(count, server.GetRequests().size()) << "another method sends nothing";
}

TEST(HTTPConnection, ReadsTheStatusTheFourHeadersAndTheWholeBody)
{
    QZ_REQUIRE_TEST_SERVICES();
    const std::string longLine(10000, 'v');
    struct Case {
        std::string answer;
        int32_t status;
        std::string statusText, contentType, contentEncoding, location, body;
        int32_t contentLength;
    };
    // Text that does not begin as a status line is all body, with status 0, even when it is as
    // short as HTT. Bare LF line ends are accepted. A body longer than its Content-Length is kept
    // whole: 2 announced, 6 received. The header name "Location: " takes 10 characters, so 8192 -
    // 10 makes a line of exactly 8192, which is still kept, and an overlong header of no interest
    // does not disturb the one after it. In the last case the first empty line ends the headers
    // and the second belongs to the body.
    const Case cases[] = {
        {"HTTP/1.0 200 OK\r\nCONTENT-TYPE: text/html\r\ncontent-encoding:\t gzip\r\n\r\n<p>x", 200, "OK",
         "text/html", "gzip", "", "<p>x", 0},
        {"HTTP/1.0 302 Found\r\nLOCATION: http://127.0.0.1/next\r\n\r\nmoved", 302, "Found", "", "",
         "http://127.0.0.1/next", "moved", 0},
        {"HTTP/1.0 200 OK\r\nContent-Length: 2\r\n\r\nabcdef", 200, "OK", "", "", "", "abcdef", 2},
        {"HTTP/1.1 404 Not Found\nContent-Type: text/plain\n\nmissing\r\n", 404, "Not Found", "text/plain", "", "",
         "missing\r\n", 0},
        {"no status line at all", 0, "", "", "", "", "no status line at all", 0},
        {"abc", 0, "", "", "", "", "abc", 0},
        {"HTT", 0, "", "", "", "", "HTT", 0},
        {"HTTP/1.0 200 OK\r\nX-Long: " + longLine + "\r\nContent-Type: text/plain\r\n\r\nbody", 200, "OK",
         "text/plain", "", "", "body", 0},
        {"HTTP/1.0 301 Moved\r\nLocation: " + longLine.substr(0, 8192 - 10) + "\r\n\r\n", 301, "Moved", "", "",
         longLine.substr(0, 8192 - 10), "", 0},
        {"HTTP/1.0 200\r\n\r\n\r\nb", 200, "", "", "", "", "\r\nb", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer.substr(0, 60));
        CQZ_TestHTTPServer server(CQZ_TestHTTPServer::Send("*", c.answer));
        QZ_Exchange exchange = Get(server, "/page");
        EXPECT_TRUE(exchange.result);
        EXPECT_EQ(c.status, exchange.status);
        EXPECT_EQ(c.statusText, exchange.statusText);
        EXPECT_EQ(c.contentType, exchange.contentType);
        EXPECT_EQ(c.contentEncoding, exchange.contentEncoding);
        EXPECT_EQ(c.location, exchange.location);
        EXPECT_EQ(c.body, exchange.body);
        EXPECT_EQ(c.contentLength, exchange.contentLength);
        // Holds for the empty body too, so the mark does not depend on any body byte having
        // arrived.
        EXPECT_TRUE(exchange.eightBit);
    }
}

// A cut address is another address: the header is dropped whole and the answer says so.
TEST(HTTPConnection, ALocationLongerThanAHeaderLineIsNotKept)
{
    QZ_REQUIRE_TEST_SERVICES();
    // The value is longer than the limit by the 17 characters of its address, even before the
    // header name is counted.
    const std::string location = "http://127.0.0.1/" + std::string(CQZ_HTTPResponse::kMaxHeaderLine, 'v');
    CQZ_TestHTTPServer server(CQZ_TestHTTPServer::Send("*", "HTTP/1.0 302 Found\r\nLocation: " + location + "\r\n\r\n"));
    QZ_Exchange exchange = Get(server, "/");
    EXPECT_TRUE(exchange.result);
    EXPECT_EQ(302, exchange.status);
    EXPECT_EQ("", exchange.location);
    // An empty location alone could also mean that no such header came; this flag tells the two
    // apart. The exchange itself still counts as a success.
    EXPECT_TRUE(exchange.locationTooLong);
}

// Wine reports a reset after data now and then as an orderly close, so the reset's answer states a
// length that its close would cut.
TEST(HTTPConnection, AnAnswerThatIsNotWholeFailsTheExchangeAndSaysHow)
{
    QZ_REQUIRE_TEST_SERVICES();
    using EFailure = CQZ_HTTPResponse::EFailure;
    constexpr int32_t kReset = 10054; // WSAECONNRESET
    struct Case {
        const char* name;
        std::string route;
        EFailure failure;
        // Set for the resets, which may show up either as the socket error or as an answer that
        // stops short.
        bool orReset;
        int32_t contentLength;
    };
    // The kinds follow how far the answer got: no byte at all, a status line without a blank,
    // headers with no empty line after them, headers that go on without end, and a body shorter
    // than announced. The last length does not fit 32 bits and is held at 2147483647, so the empty
    // body that follows counts as cut.
    const Case cases[] = {
        {"closed at once", CQZ_TestHTTPServer::Send("*", ""), EFailure::kNoAnswer, false, 0},
        {"reset at once", CQZ_TestHTTPServer::Reset("*", ""), EFailure::kNoAnswer, true, 0},
        {"no blank in the status line", CQZ_TestHTTPServer::Send("*", "HTTP/1.0\r\nContent-Type: text/html\r\n\r\nbody"),
         EFailure::kBadStatusLine, false, 0},
        {"closed inside the headers", CQZ_TestHTTPServer::Send("*", "HTTP/1.0 200 OK\r\nContent-Type: text/html\r\n"),
         EFailure::kHeadersCut, false, 0},
        {"headers without end",
         CQZ_TestHTTPServer::Endless("*", "HTTP/1.0 200 OK\r\n", "X-Filler: 0123456789abcdef\r\n"),
         EFailure::kHeadersTooLong, false, 0},
        {"fewer bytes than announced",
         CQZ_TestHTTPServer::Send("*", "HTTP/1.0 200 OK\r\nContent-Length: 100\r\n\r\nonly this"), EFailure::kBodyCut,
         false, 100},
        {"reset inside the body",
         CQZ_TestHTTPServer::Reset("*", "HTTP/1.0 200 OK\r\nContent-Length: 100\r\n\r\n<p>part"), EFailure::kBodyCut,
         true, 100},
        {"a length beyond 32 bits", CQZ_TestHTTPServer::Send("*", "HTTP/1.0 503 Busy\r\nContent-Length: 99999999999\r\n\r\n"),
         EFailure::kBodyCut, false, 2147483647},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CQZ_TestHTTPServer server(c.route);
        QZ_Exchange exchange = Get(server, "/page");
        EXPECT_FALSE(exchange.result);
        // With the socket error reported, the failure kind and the length are left unchecked; the
        // failed result was checked above.
        if (c.orReset && exchange.errorCode == kReset)
            continue;
        EXPECT_EQ(static_cast<int>(c.failure), static_cast<int>(exchange.failure));
        // The transport worked as far as the socket knows, so the failure kind is the sole account
        // of what went wrong.
        EXPECT_EQ(0, exchange.errorCode);
        EXPECT_EQ(c.contentLength, exchange.contentLength);
    }
}

TEST(HTTPConnection, AServerThatNeverAnswersFailsAfterTheReceiveTimeOut)
{
    QZ_REQUIRE_TEST_SERVICES();
    CQZ_TestMainSettings keep;
    QZ_SetStringSetting(kQZ_KeySocketReceiveTimeout, L"1");
    CQZ_TestHTTPServer server(CQZ_TestHTTPServer::Silent("*"));
    QZ_Exchange exchange = Get(server, "/slow");
    EXPECT_FALSE(exchange.result);
    // 10060 is WSAETIMEDOUT.
    EXPECT_EQ(10060, exchange.errorCode);
    // The lower bound shows that the time-out was waited for, with some room for the coarse tick
    // count; the upper one shows that the setting of 1 was used and not a much longer default.
    EXPECT_GE(exchange.milliseconds, 900u);
    EXPECT_LT(exchange.milliseconds, 10000u);
}

// Each byte comes well within the receive time-out; the answer as a whole would take seconds.
TEST(HTTPConnection, AServerThatSendsSteadilyFailsAtTheTransferDeadline)
{
    QZ_REQUIRE_TEST_SERVICES();
    CQZ_TestMainSettings keep;
    QZ_SetStringSetting(kQZ_KeyMaxTransferTime, L"1");
    CQZ_TestHTTPServer server(CQZ_TestHTTPServer::Trickle("*", 50, "HTTP/1.0 200 OK\r\n\r\n" + std::string(100, 'b')));
    QZ_Exchange exchange = Get(server, "/slow");
    EXPECT_FALSE(exchange.result);
    // The deadline reports the same code as a silent server, so callers need not tell the two
    // apart.
    EXPECT_EQ(10060, exchange.errorCode); // WSAETIMEDOUT
}

TEST(HTTPConnection, AConnectNobodyAnswersFailsAfterTheConnectTimeOut)
{
    QZ_REQUIRE_TEST_SERVICES();
    CQZ_TestMainSettings keep;
    QZ_SetStringSetting(kQZ_KeySocketConnectTimeout, L"1");
    CQZ_TestHTTPServer server(CQZ_TestHTTPServer::kFullQueue);
    // Without a listening socket the connect would be refused at once, and the test would measure
    // the wrong failure.
    ASSERT_TRUE(server.IsListening());
    QZ_Exchange exchange = Get(server, "/x");
    EXPECT_FALSE(exchange.result);
    EXPECT_EQ(10060, exchange.errorCode); // WSAETIMEDOUT
    EXPECT_GE(exchange.milliseconds, 900u);
    EXPECT_LT(exchange.milliseconds, 10000u);
}

TEST(HTTPConnection, AClosedPortFailsAtOnceWithTheSystemsError)
{
    QZ_REQUIRE_TEST_SERVICES();
    int port = CQZ_TestHTTPServer::GetFreePort();
    ASSERT_GT(port, 0);
    QZ_Exchange exchange = Exchange(L"http://127.0.0.1:" + std::to_wstring(port) + L"/x", CQZ_URL::kMethodGet);
    EXPECT_FALSE(exchange.result);
    EXPECT_EQ(10061, exchange.errorCode); // WSAECONNREFUSED
    EXPECT_LT(exchange.milliseconds, 5000u) << "a refused connection does not wait for the connect time-out";
}

TEST(HTTPConnection, ACancelEndsAWaitForTheAnswerAtOnce)
{
    QZ_REQUIRE_TEST_SERVICES();
    CQZ_TestHTTPServer server(CQZ_TestHTTPServer::Silent("*"));
    CQZ_VThread thread;
    DWORD cancelledAt = 0;
    // Waits until the server holds the request before cancelling, so the cancel falls into the
    // wait for the answer and not into the look-up or the connect.
    std::thread canceller([&] {
        while (server.GetRequests().empty())
            QZ_Sleep(5);
        cancelledAt = GetTickCount();
        thread.Disable();
    });
    QZ_Exchange exchange = Exchange(server.GetWideURL("/slow"), CQZ_URL::kMethodGet, &thread);
    // Taken before the join, so that the other thread's ending is not counted.
    DWORD endedAt = GetTickCount();
    // The join must come before cancelledAt is read, since the other thread writes it, and before
    // the thread object is destroyed, which would end the program if it were still joinable.
    canceller.join();
    EXPECT_FALSE(exchange.result);
    EXPECT_TRUE(thread.HasSeenCancel());
    // The difference is unsigned: it stays right when the tick count wraps, and an exchange that
    // ended before the cancel gives a huge value and fails too.
    EXPECT_LT(endedAt - cancelledAt, 1000u) << "the 45 s time-out is not what ended it";
}
