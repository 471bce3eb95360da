// CQZ_TestHTTPServer: one scripted server of the loopback HTTP service that scripts/test-services starts.
#pragma once

#include <string>
#include <vector>

// One line to the loopback service's control port and its answer line; empty without the service.
std::string QZ_AskTestService(const std::string& command);
std::string QZ_TestFromHex(const std::string& hex);
// The port written in a file of build/test-services, 0 without one.
int QZ_ReadTestServicePort(const char* fileName);
// The folder of the services' 64 KB disk as a Windows path (on Wine's drive Z:), empty when that
// service is off.
std::wstring QZ_TestFullDiskFolder();
// What the service's server on the port received, oldest first.
std::vector<std::string> QZ_TestServiceLog(int port);

// A server on its own free port of 127.0.0.1, answering by its routes and keeping the exact
// bytes of every request; it stops when the object goes. Routes are those of
// scripts/test-http-server.py ("send", "silent", "big", "reset", "trickle", "endless"), joined by
// "|", with "*" for any other target.
class CQZ_TestHTTPServer
{
public:
    explicit CQZ_TestHTTPServer(const std::string& routes);
    // A port whose queue of connections is full: a connect to it is never answered.
    enum EFullQueue { kFullQueue };
    explicit CQZ_TestHTTPServer(EFullQueue);
    ~CQZ_TestHTTPServer();
    CQZ_TestHTTPServer(const CQZ_TestHTTPServer&) = delete;
    CQZ_TestHTTPServer& operator=(const CQZ_TestHTTPServer&) = delete;

    bool IsListening() const { return mPort > 0; }
    int GetPort() const { return mPort; }
    // "http://127.0.0.1:<port>" followed by the target.
    std::string GetURL(const std::string& target) const;
    std::wstring GetWideURL(const std::string& target) const;
    // Every request so far, oldest first.
    std::vector<std::string> GetRequests() const;

    // Whether the loopback service answers; a test without it is skipped, unless scripts/test
    // started the services (TESSEL_TEST_SERVICES set), where its absence is a failure.
    static bool IsServiceRunning();
    static bool IsServiceRequired();
    // A port of 127.0.0.1 that nothing listens on.
    static int GetFreePort();

    // Route helpers.
    static std::string Send(const std::string& target, const std::string& answer);
    // Sends the bytes, if any, and then nothing, never closing.
    static std::string Silent(const std::string& target, const std::string& answer = std::string());
    static std::string Big(const std::string& target, long long count);
    // Sends the bytes and resets the connection.
    static std::string Reset(const std::string& target, const std::string& answer);
    // Sends the bytes one at a time, the milliseconds apart, then closes.
    static std::string Trickle(const std::string& target, int milliseconds, const std::string& answer);
    // Sends the first bytes, then the second for ever.
    static std::string Endless(const std::string& target, const std::string& first, const std::string& repeated);

private:
    int mPort;
};

// Skips the test when the loopback service is not running, or fails it when it must be.
#define QZ_REQUIRE_TEST_SERVICES()                                                                                    \
    do {                                                                                                             \
        if (!CQZ_TestHTTPServer::IsServiceRunning()) {                                                              \
            if (CQZ_TestHTTPServer::IsServiceRequired())                                                            \
                FAIL() << "the loopback HTTP service is not running";                                              \
            GTEST_SKIP() << "start the loopback services first: source scripts/test-services; start_test_services"; \
        }                                                                                                            \
    } while (false)
