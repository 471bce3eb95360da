// The test side of the scripted FTP servers of the loopback service.
#include "TestFTPServer.h"

#include <cstdlib>

#include "TestHTTPServer.h"
#include "TestSupport.h"

// Turns a list of step strings into one scripted FTP server of the loopback service and reads back
// what it received. The constructor joins the steps into a single command and keeps the port from
// the answer; the URL, the log and the closing command all go by that port. The static helpers
// build the step strings beforehand, with payloads as hex.
CQZ_TestFTPServer::CQZ_TestFTPServer(const std::vector<std::string>& steps) : mPort(0)
{
    std::string script;
    // Bars go only between steps: "hear" and "drop" become "hear|drop".
    for (const std::string& step : steps)
        script += (script.empty() ? "" : "|") + step;
    // An empty answer converts to 0, and the destructor then closes nothing.
    mPort = std::atoi(QZ_AskTestService("FTP " + script).c_str());
}

CQZ_TestFTPServer::~CQZ_TestFTPServer()
{
    if (mPort > 0)
        QZ_AskTestService("CLOSE " + std::to_string(mPort));
}

std::wstring CQZ_TestFTPServer::GetURL(const std::string& path) const
{
    std::string narrow = "ftp://127.0.0.1:" + std::to_string(mPort) + path;
    return std::wstring(narrow.begin(), narrow.end());
}

std::vector<std::string> CQZ_TestFTPServer::GetLog() const
{
    return QZ_TestServiceLog(mPort);
}

int CQZ_TestFTPServer::GetVsftpdPort()
{
    return QZ_ReadTestServicePort("vsftpd.port");
}

std::string CQZ_TestFTPServer::Say(const std::string& bytes)
{
    return "say " + QZ_TestHex(bytes);
}

std::string CQZ_TestFTPServer::Endless(const std::string& bytes)
{
    return "endless " + QZ_TestHex(bytes);
}

std::string CQZ_TestFTPServer::Trickle(int milliseconds, const std::string& bytes)
{
    return "trickle " + std::to_string(milliseconds) + " " + QZ_TestHex(bytes);
}

std::vector<std::string> CQZ_TestFTPServer::Answer(const std::string& reply)
{
    return {"hear", Say(reply)};
}

std::vector<std::string> CQZ_TestFTPServer::LoginSteps()
{
    // The server speaks first, so the greeting has no "hear" before it; with four hear-and-say
    // pairs the list holds nine steps.
    std::vector<std::string> steps = {Say("220 Ready\r\n")};
    steps += Answer("331 Password\r\n");
    steps += Answer("230 In\r\n");
    steps += Answer("200 Mode\r\n");
    steps += Answer("200 Type\r\n");
    return steps;
}

std::vector<std::string>& operator+=(std::vector<std::string>& steps, const std::vector<std::string>& more)
{
    // The two lists must be different objects, since a vector cannot insert a range of itself.
    steps.insert(steps.end(), more.begin(), more.end());
    return steps;
}
