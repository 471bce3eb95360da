// Tests of the socket: host look-up through the resolver in use, and sends and receives on loopback.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <thread>

#include "QZ_DocumentContext.h"
#include "QZ_SettingsKeys.h"
#include "QZ_SettingsStore.h"
#include "QZ_Socket.h"
#include "QZ_URL.h"
#include "QZ_VThread.h"
#include "TestHTTPServer.h"
#include "TestSupport.h"

namespace {

int gResolverCalls = 0;

bool FailingResolver(const char*, CQZ_HostEntry&, int32_t& error)
{
    ++gResolverCalls;
    error = 11004; // WSANO_DATA
    return false;
}

// Puts a resolver in place for one test.
class CQZ_ResolverInPlace
{
public:
    explicit CQZ_ResolverInPlace(QZ_HostResolver resolver) : mPrevious(CQZ_Socket::SetResolver(resolver))
    {
        gResolverCalls = 0;
    }
    ~CQZ_ResolverInPlace() { CQZ_Socket::SetResolver(mPrevious); }

private:
    QZ_HostResolver mPrevious;
};

// A connected socket to a loopback server, closed at the end.
class CQZ_Connected
{
public:
    CQZ_Connected(const CQZ_TestHTTPServer& server, CQZ_VThread* thread = nullptr)
        : mContext(thread ? thread : &mThread, nullptr)
    {
        CQZ_URL url(server.GetWideURL("/").c_str(), false);
        CQZ_HostEntry entry;
        if (mSocket.LookUpHost(url, entry, mContext))
            mHandle = mSocket.Connect(server.GetPort(), entry, mContext);
    }
    ~CQZ_Connected() { CQZ_Socket::Close(mHandle); }

    CQZ_VThread mThread;
    CQZ_DocumentContext mContext;
    CQZ_Socket mSocket;
    QZ_SocketHandle mHandle = kQZ_InvalidSocket;
};

} // namespace

TEST(Socket, LooksUpLoopbackNamesAndDottedAddresses)
{
    for (const wchar_t* url : {L"http://127.0.0.1/", L"http://localhost:80/x"}) {
        SCOPED_TRACE(QZ_TestNarrow(url));
        CQZ_VThread thread;
        CQZ_DocumentContext context(&thread, nullptr);
        CQZ_Socket socket;
        CQZ_HostEntry entry;
        ASSERT_TRUE(socket.LookUpHost(CQZ_URL(url, false), entry, context));
        EXPECT_EQ(2, entry.mAddressType); // AF_INET
        EXPECT_EQ(4, entry.mAddressLength);
        EXPECT_EQ(127, entry.mAddress[0]);
        EXPECT_FALSE(socket.HasError());
    }
}

TEST(Socket, AFailedLookUpRecordsTheResolversErrorAndOddNamesNeverReachIt)
{
    CQZ_ResolverInPlace failing(FailingResolver);
    CQZ_VThread thread;
    CQZ_DocumentContext context(&thread, nullptr);
    CQZ_HostEntry entry;
    CQZ_Socket socket;
    EXPECT_FALSE(socket.LookUpHost(CQZ_URL(L"http://no-such-host.test/", false), entry, context));
    EXPECT_TRUE(socket.HasError());
    EXPECT_EQ(11004, socket.GetLastError());
    EXPECT_EQ(1, gResolverCalls);

    for (const wchar_t* url : {L"http://a b/", L"http://h_x/", L"http://caf\xe9/", L"http:///x", L"file:///C:/x"}) {
        SCOPED_TRACE(QZ_TestNarrow(url));
        CQZ_Socket odd;
        EXPECT_FALSE(odd.LookUpHost(CQZ_URL(url, false), entry, context));
        EXPECT_EQ(kQZ_SocketHostNotFound, odd.GetLastError());
    }
    EXPECT_EQ(1, gResolverCalls);
}

TEST(Socket, SendsEveryByteAndReceivesExactlyWhatWasAskedFor)
{
    QZ_REQUIRE_TEST_SERVICES();
    CQZ_TestHTTPServer server(CQZ_TestHTTPServer::Send("*", "HTTP"));
    CQZ_Connected connected(server);
    ASSERT_NE(kQZ_InvalidSocket, connected.mHandle);
    CQZ_Socket& socket = connected.mSocket;
    EXPECT_TRUE(socket.Send(connected.mHandle, nullptr, 0, connected.mContext));
    EXPECT_FALSE(socket.SendText(connected.mHandle, L"GET /\x0100 x", 8, connected.mContext));
    std::string request = "POST / HTTP/1.0\r\nContent-Length: 600000\r\n\r\n" + std::string(600000, 'b');
    std::wstring text(request.begin(), request.end());
    text[request.size() - 1] = L'\xE9';
    EXPECT_TRUE(socket.SendText(connected.mHandle, text.c_str(), static_cast<int32_t>(text.size()), connected.mContext));

    char answer[8] = {};
    EXPECT_TRUE(socket.Receive(connected.mHandle, answer, 2, connected.mContext));
    EXPECT_EQ(std::string("HT"), std::string(answer, 2));
    EXPECT_FALSE(socket.Receive(connected.mHandle, answer, 3, connected.mContext)) << "the server closed after 2 more";
    EXPECT_FALSE(socket.HasError());

    std::vector<std::string> requests = server.GetRequests();
    ASSERT_EQ(1u, requests.size());
    request.back() = '\xE9';
    EXPECT_TRUE(requests[0] == request);
}

TEST(Socket, ASendThatNobodyTakesFailsAfterTheSendTimeOut)
{
    QZ_REQUIRE_TEST_SERVICES();
    CQZ_TestMainSettings keep;
    QZ_SetStringSetting(kQZ_KeySocketSendTimeout, L"1");
    CQZ_TestHTTPServer server(CQZ_TestHTTPServer::Silent("*"));
    CQZ_Connected connected(server);
    ASSERT_NE(kQZ_InvalidSocket, connected.mHandle);
    // The server stops reading after the first megabyte and its empty line.
    std::string bytes = "GET / HTTP/1.0\r\n\r\n" + std::string(64 << 20, 'z');
    DWORD start = GetTickCount();
    EXPECT_FALSE(connected.mSocket.Send(connected.mHandle, bytes.data(), static_cast<int32_t>(bytes.size()),
                                         connected.mContext));
    EXPECT_EQ(kQZ_SocketTimedOut, connected.mSocket.GetLastError());
    EXPECT_LT(GetTickCount() - start, 20000u);
}

TEST(Socket, ACancelEndsAWaitingReceiveAndIsNoted)
{
    QZ_REQUIRE_TEST_SERVICES();
    CQZ_TestHTTPServer server(CQZ_TestHTTPServer::Silent("*"));
    CQZ_VThread thread;
    CQZ_Connected connected(server, &thread);
    ASSERT_NE(kQZ_InvalidSocket, connected.mHandle);
    ASSERT_TRUE(connected.mSocket.SendText(connected.mHandle, L"GET / HTTP/1.0\r\n\r\n", 18, connected.mContext));
    std::thread canceller([&thread] {
        QZ_Sleep(50);
        thread.Disable();
    });
    char byte;
    EXPECT_EQ(-1, connected.mSocket.ReceiveSome(connected.mHandle, &byte, 1, connected.mContext));
    canceller.join();
    EXPECT_TRUE(thread.HasSeenCancel());
    EXPECT_FALSE(connected.mSocket.HasError()) << "a cancel records no error";
}
