// The test side of the loopback HTTP service: one line to its control port and one line back.
#include "TestHTTPServer.h"

#include <winsock2.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "TestSupport.h"

// Talks to the loopback test service, whose control port is read from a file. Each request opens a
// new connection, sends one command line and reads one answer line. A server object keeps the port
// from its opening command and uses it for URLs, the log and closing, while the static route
// helpers build the text its constructor takes. Failures travel as an empty answer or port 0,
// which is also what a missing or unreadable port file gives.
int QZ_ReadTestServicePort(const char* fileName)
{
    FILE* file = std::fopen((std::string(TESSEL_TEST_SERVICES "/") + fileName).c_str(), "r");
    if (!file)
        return 0;
    int port = 0;
    if (std::fscanf(file, "%d", &port) != 1)
        port = 0;
    std::fclose(file);
    return port;
}

std::wstring QZ_TestFullDiskFolder()
{
    FILE* file = std::fopen(TESSEL_TEST_SERVICES "/fulldisk.path", "r");
    if (!file)
        return std::wstring();
    char path[1024] = "";
    const bool read = std::fgets(path, sizeof path, file) != nullptr;
    std::fclose(file);
    std::wstring folder;
    // Turns "/mnt/full" into "\mnt\full" and stops at the line end. The step through unsigned char
    // keeps bytes above 127 from being sign-extended. If nothing was read, the folder stays empty.
    for (const char* c = path; read && *c && *c != '\n'; ++c)
        folder += *c == '/' ? L'\\' : static_cast<wchar_t>(static_cast<unsigned char>(*c));
    // An empty result gets no drive prefix, so callers can still test for it.
    return folder.empty() ? folder : L"Z:" + folder;
}

// Sends one command and returns the answer line, empty when the service cannot be reached.
std::string QZ_AskTestService(const std::string& command)
{
    int port = QZ_ReadTestServicePort("http-control.port");
    if (port <= 0)
        return std::string();
    WSADATA data;
    WSAStartup(MAKEWORD(2, 2), &data);
    SOCKET control = socket(AF_INET, SOCK_STREAM, 0);
    if (control == INVALID_SOCKET)
        return std::string();
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<u_short>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    std::string answer;
    // A failed connection leaves the answer empty and still passes through the cleanup below.
    if (connect(control, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
        std::string line = command + "\n";
        send(control, line.data(), static_cast<int>(line.size()), 0);
        char piece[65536];
        // The answer may arrive in several pieces, so reading goes on until one ends in a line
        // feed, the service closes the connection (0) or an error occurs (negative).
        for (int count; (count = recv(control, piece, sizeof piece, 0)) > 0;) {
            answer.append(piece, count);
            if (answer.back() == '\n')
                break;
        }
    }
    closesocket(control);
    while (!answer.empty() && (answer.back() == '\n' || answer.back() == '\r'))
        answer.pop_back();
    WSACleanup();
    return answer;
}

std::string QZ_TestFromHex(const std::string& hex)
{
    std::string bytes;
    // Two digits make one byte, so "4142" gives "AB"; an odd digit at the end is dropped.
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes += static_cast<char>(std::strtol(hex.substr(i, 2).c_str(), nullptr, 16));
    return bytes;
}

// The service answers with the port it listens on; no answer gives 0.
CQZ_TestHTTPServer::CQZ_TestHTTPServer(const std::string& routes) : mPort(std::atoi(QZ_AskTestService("LISTEN " + routes).c_str()))
{
}

CQZ_TestHTTPServer::CQZ_TestHTTPServer(EFullQueue) : mPort(std::atoi(QZ_AskTestService("FULLQUEUE").c_str()))
{
}

CQZ_TestHTTPServer::~CQZ_TestHTTPServer()
{
    // Port 0 means no server was opened, so there is nothing to close.
    if (mPort > 0)
        QZ_AskTestService("CLOSE " + std::to_string(mPort));
}

std::string CQZ_TestHTTPServer::GetURL(const std::string& target) const
{
    return "http://127.0.0.1:" + std::to_string(mPort) + target;
}

std::wstring CQZ_TestHTTPServer::GetWideURL(const std::string& target) const
{
    std::string narrow = GetURL(target);
    return std::wstring(narrow.begin(), narrow.end());
}

std::vector<std::string> QZ_TestServiceLog(int port)
{
    // The answer is a count followed by that many hex words: "2 - 4142" gives an empty entry and
    // "AB". An empty answer leaves the count at 0 and the log empty.
    std::istringstream answer(QZ_AskTestService("LOG " + std::to_string(port)));
    size_t count = 0;
    answer >> count;
    std::vector<std::string> log;
    // An empty entry needs the "-" mark because reading by blanks cannot yield an empty word. The
    // size is tested before the next word is read, and too few words end the loop early.
    for (std::string hex; log.size() < count && answer >> hex;)
        log.push_back(hex == "-" ? std::string() : QZ_TestFromHex(hex));
    return log;
}

std::vector<std::string> CQZ_TestHTTPServer::GetRequests() const
{
    return QZ_TestServiceLog(mPort);
}

bool CQZ_TestHTTPServer::IsServiceRunning()
{
    // Needs a full round trip, so a port file left behind without a service behind it does not
    // count as running.
    return GetFreePort() > 0;
}

bool CQZ_TestHTTPServer::IsServiceRequired()
{
    const char* required = std::getenv("TESSEL_TEST_SERVICES");
    // A variable that is set but empty counts as not required.
    return required && *required;
}

int CQZ_TestHTTPServer::GetFreePort()
{
    return std::atoi(QZ_AskTestService("FREEPORT").c_str());
}

std::string CQZ_TestHTTPServer::Send(const std::string& target, const std::string& answer)
{
    // The payload goes as hex because a line break in it would end the one-line command early.
    return target + " send " + QZ_TestHex(answer);
}

std::string CQZ_TestHTTPServer::Silent(const std::string& target, const std::string& answer)
{
    return target + " silent " + QZ_TestHex(answer);
}

std::string CQZ_TestHTTPServer::Reset(const std::string& target, const std::string& answer)
{
    return target + " reset " + QZ_TestHex(answer);
}

std::string CQZ_TestHTTPServer::Trickle(const std::string& target, int milliseconds, const std::string& answer)
{
    // The delay stands in plain decimal before the payload.
    return target + " trickle " + std::to_string(milliseconds) + " " + QZ_TestHex(answer);
}

std::string CQZ_TestHTTPServer::Endless(const std::string& target, const std::string& first,
                                        const std::string& repeated)
{
    // Two payloads follow here, the opening bytes and then the repeated ones.
    return target + " endless " + QZ_TestHex(first) + " " + QZ_TestHex(repeated);
}

std::string CQZ_TestHTTPServer::Big(const std::string& target, long long count)
{
    // Only the count is sent, so the command stays short however large the answer is.
    return target + " big " + std::to_string(count);
}
