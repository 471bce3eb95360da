// CQZ_TestFTPServer: one scripted FTP server of the loopback service that scripts/test-services starts.
#pragma once

#include <string>
#include <vector>

// One control connection on a free port of 127.0.0.1, run by the steps of
// scripts/test-http-server.py ("say", "endless", "hear", "pasv", "port", "give", "trickle", "take",
// "drop", "wait"),
// keeping every line and data transfer it received; it stops when the object goes.
class CQZ_TestFTPServer
{
public:
    explicit CQZ_TestFTPServer(const std::vector<std::string>& steps);
    ~CQZ_TestFTPServer();
    CQZ_TestFTPServer(const CQZ_TestFTPServer&) = delete;
    CQZ_TestFTPServer& operator=(const CQZ_TestFTPServer&) = delete;

    int GetPort() const { return mPort; }
    // "ftp://127.0.0.1:<port>" followed by the path.
    std::wstring GetURL(const std::string& path) const;
    // The lines heard (with their line ends) and "DATA " followed by each upload, oldest first.
    std::vector<std::string> GetLog() const;

    // The port of the loopback vsftpd that scripts/test-services starts, 0 when it is not running.
    static int GetVsftpdPort();

    // Step helpers.
    static std::string Say(const std::string& bytes);
    // Sends the bytes on the control connection for ever.
    static std::string Endless(const std::string& bytes);
    // Sends the bytes on the data connection one at a time, the milliseconds apart, and closes it.
    static std::string Trickle(int milliseconds, const std::string& bytes);
    // Hears one line and answers it.
    static std::vector<std::string> Answer(const std::string& reply);
    // A greeting and the answers to USER, PASS, MODE and TYPE.
    static std::vector<std::string> LoginSteps();

private:
    int mPort;
};

// Appends the second list of steps to the first.
std::vector<std::string>& operator+=(std::vector<std::string>& steps, const std::vector<std::string>& more);
