// CQZ_FTPSession: the FTP client: one control connection, one data connection at a time, and folder listings.
#pragma once

#include <cstdint>
#include <vector>

#include "QZ_Object.h"
#include "QZ_Socket.h"
#include "QZ_String.h"

class CQZ_Bookmark;
class CQZ_DocumentContext;
class CQZ_Login;
class CQZ_Stream;
class CQZ_StringArray;
class CQZ_URL;

// Driven by one thread: set the host URL, LookUpHost, Login, commands, Quit. Every wait watches
// the context's thread for a cancel and gives up after "FTPTimeout" seconds without progress; each
// transfer ends by the socket's deadline (CQZ_TransferDeadline), and a reply longer than
// kMaxReplyBytes ends the session.
// Paths, names, users and passwords holding CR, LF, NUL or a unit above 255 are refused before
// anything is sent. Transfers send TYPE first, so a listing never leaves an upload in ASCII.
// The data connection of a passive transfer goes to the control connection's peer; an active one
// listens on the control connection's own address and takes only the control peer. Data is
// received in 1 MB blocks and a memory stream is sent from its own block: under Wine every socket
// call is costly (bench/ftp-bench).
class CQZ_FTPSession : public CQZ_Exportable
{
public:
    enum : uint8_t { kStoreTemporary = 0x01, kPassive = 0x02, kListLong = 0x04 };
    enum : int32_t { kASCII = 0, kBinary = 1 };
    // A receive failure, a cancel, a reply cut off by the server's close or one without end.
    static constexpr int32_t kNoReply = 999;
    static constexpr int32_t kDefaultPort = 21;
    // Servers keep their replies to a few lines; one that runs past this would grow without end.
    static constexpr int32_t kMaxReplyBytes = 64 * 1024;

    // One entry of a long or name listing.
    struct CEntry
    {
        CQZ_String mName;
        bool mFolder = false;
    };

    CQZ_FTPSession();
    ~CQZ_FTPSession() override;
    CQZ_FTPSession(const CQZ_FTPSession&) = delete;
    CQZ_FTPSession& operator=(const CQZ_FTPSession&) = delete;

    void SetHostURL(const CQZ_URL* url) { moHostURL = url; }
    uint8_t GetOptions() const { return mOptions; }
    void SetOption(uint8_t option, bool on) { mOptions = on ? (mOptions | option) : (mOptions & ~option); }
    int32_t GetType() const { return mType; }
    bool IsLoggedIn() const { return (mState & kLoggedIn) != 0; }
    CQZ_Socket& GetSocket() { return mSocket; }

    bool LookUpHost(CQZ_DocumentContext& context);
    bool SendCommand(const CQZ_String& command, CQZ_DocumentContext& context);
    int32_t ReadReply(CQZ_String& reply, CQZ_DocumentContext& context);

    // A login without a user becomes the anonymous user of the settings, and one without a
    // password either the anonymous password.
    static void FillAnonymousLogin(CQZ_Login& login);
    // Connects to the host URL's port, or 21 without one.
    bool Login(const wchar_t* user, const wchar_t* password, CQZ_DocumentContext& context);
    bool SetType(int32_t type, CQZ_DocumentContext& context);
    bool Quit(CQZ_DocumentContext& context);
    bool Noop(CQZ_DocumentContext& context);
    bool ChangeFolder(const CQZ_URL& url, CQZ_DocumentContext& context);
    bool GetWorkingFolder(CQZ_URL& url, CQZ_DocumentContext& context);
    bool MakeFolder(const CQZ_URL& url, CQZ_DocumentContext& context);
    bool MakeFolders(const CQZ_URL& url, CQZ_DocumentContext& context);
    bool RemoveFolder(const CQZ_URL& url, CQZ_DocumentContext& context);
    bool Rename(const CQZ_URL& url, const wchar_t* newName, CQZ_DocumentContext& context);
    bool QuerySize(const CQZ_URL& url, CQZ_DocumentContext& context);
    bool StoreFile(const CQZ_URL& url, CQZ_Stream& source, CQZ_DocumentContext& context);
    // Reads the transfer's closing reply too: a transfer the server ends with 400 or more fails.
    bool Retrieve(const CQZ_URL& url, CQZ_Stream& target, CQZ_DocumentContext& context);

    bool OpenDataPort(CQZ_DocumentContext& context);
    bool EnterPassiveMode(CQZ_DocumentContext& context);
    bool ConnectPassiveData(CQZ_DocumentContext& context);
    bool AcceptData(CQZ_DocumentContext& context);
    bool ReceiveData(CQZ_Stream& target, CQZ_DocumentContext& context);

    // Listings (QZ_FTPSession_C_Listing.cpp); they leave the session in ASCII type.
    bool List(const CQZ_URL& url, CQZ_Stream& target, CQZ_DocumentContext& context);
    // False also when the server answers 550 (no such files).
    bool ListNames(const CQZ_URL& url, CQZ_StringArray& names, CQZ_DocumentContext& context);
    bool CollectFolder(CQZ_Bookmark& folder, CQZ_DocumentContext& context);
    // Deletes a file, or a folder with everything in it, at most kMaxTreeDepth folders deep.
    bool DeleteTree(const CQZ_URL& url, CQZ_DocumentContext& context);
    static constexpr int32_t kMaxTreeDepth = 32;

    // Parsing of outside text (QZ_FTPSession_C_Parse.cpp, no Windows headers).
    // The path form of the URL: "/" and its segments joined by "/", without a final "/".
    static void AppendPath(const CQZ_URL& url, CQZ_String& path);
    // Whether the text can go into a command line: no CR, LF, NUL or unit above 255.
    static bool IsSendable(const CQZ_String& text);
    // Whether a listed name can be used as one path segment.
    static bool IsPlainName(const CQZ_String& name);
    // Past the non-blanks at the position and the blanks after them.
    static const wchar_t* SkipField(const wchar_t* text);
    // The port of a PASV reply ("(h1,h2,h3,h4,p1,p2)"); its address is not used.
    static bool ParsePassiveReply(const CQZ_String& reply, int32_t& port);
    // The quoted folder of a PWD reply.
    static bool ParseWorkingFolder(const CQZ_String& reply, CQZ_String& folder);
    // One listing line: false for lines that name nothing ("total", ".", "..", empty) and for
    // names that are not one plain segment.
    static bool ParseListingLine(const CQZ_String& line, CEntry& entry);
    // Every entry of a listing's text, line by line.
    static void ParseListing(const CQZ_String& text, std::vector<CEntry>& entries);
    // A listing's bytes as text, a character a byte, its line ends (CR or LF) kept; a line holding
    // a NUL, which no name holds, is left out.
    static void ListingText(const uint8_t* bytes, int32_t count, CQZ_String& text);

    // Finds the end of one reply in received bytes, carried over between receives.
    class CReplyScanner
    {
    public:
        // The count of bytes of this block up to and including the reply's ending byte, or -1
        // when the reply goes on past the block.
        int32_t Scan(const uint8_t* bytes, int32_t count);
        // The code of the final line's first three characters; kNoReply before the final line or
        // without three digits.
        int32_t GetCode() const;

    private:
        int32_t mPosition = 0;
        bool mFinalLine = false;
        char mCode[3] = {0, 0, 0};
    };

private:
    enum : uint8_t { kLoggedIn = 0x01 };
    static constexpr int32_t kCarryOverSize = 1024;
    static constexpr int32_t kFirstFailure = 400;

    bool IsOK(int32_t code) const { return code < kFirstFailure; }
    void CloseControl();
    bool Command(const CQZ_String& command, CQZ_DocumentContext& context);
    bool PathCommand(const wchar_t* verb, const CQZ_URL& url, const wchar_t* suffix, CQZ_DocumentContext& context);
    bool SendSecret(const wchar_t* text, CQZ_DocumentContext& context);
    void Log(const wchar_t* text, CQZ_DocumentContext& context);
    bool FailLogin();
    void CloseData();
    void CloseListener();
    bool StartTransfer(const CQZ_String& command, int32_t type, CQZ_DocumentContext& context);
    bool SendASCII(CQZ_Stream& source, CQZ_DocumentContext& context);
    bool SendBinary(CQZ_Stream& source, CQZ_DocumentContext& context);
    bool DeleteTreeAt(const CQZ_String& path, int32_t depth, CQZ_DocumentContext& context);
    bool ListPath(const CQZ_String& path, CQZ_Stream& target, CQZ_DocumentContext& context);
    bool SendType(int32_t type, CQZ_DocumentContext& context);

    const CQZ_URL* moHostURL;
    // The type last sent, and the one transfers ask for (listings send ASCII without changing it).
    int32_t mType;
    int32_t mTransferType;
    uint8_t mOptions;
    CQZ_Socket mSocket;
    uint8_t mState;
    uint8_t mCarryOver[kCarryOverSize];
    int32_t mCarryOverLength;
    QZ_SocketHandle mControl;
    QZ_SocketHandle mData;
    QZ_SocketHandle mListener;
    CQZ_HostEntry mHost;
    int32_t mPassivePort;
};
