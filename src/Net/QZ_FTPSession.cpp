// The FTP session's control connection, its commands, and its data transfers.
#include "QZ_FTPSession.h"

#include <cstring>

#include "QZ_DebugPrint.h"
#include "QZ_DocumentContext.h"
#include "QZ_FileName.h"
#include "QZ_SettingsKeys.h"
#include "QZ_SettingsStore.h"
#include "QZ_Stream.h"
#include "QZ_UIDelegate.h"
#include "QZ_URL.h"

namespace {

// Sizes the static buffer in ReceiveData, which is far too large to put on a thread's stack.
constexpr int32_t kReceiveBlock = 1 << 20;
constexpr int32_t kSendBlock = 65536;
// IsOK alone accepts every code below 400, so StartTransfer needs this lower bound to turn down a
// reply such as 000.
constexpr int32_t kFirstPreliminaryReply = 100;

// Adds nothing but the line end and checks nothing, so the argument must have passed IsSendable
// before it gets here.
CQZ_String Line(const wchar_t* verb, const CQZ_String& argument)
{
    CQZ_String line(verb);
    line += argument;
    line += L"\r\n";
    return line;
}

const wchar_t* SettingOr(const wchar_t* key, const wchar_t* fallback)
{
    // Only a null result takes the fallback; a setting stored as an empty string is returned as it
    // is.
    const wchar_t* value = QZ_GetStringSetting(key);
    return value ? value : fallback;
}

} // namespace

void CQZ_FTPSession::FillAnonymousLogin(CQZ_Login& login)
{
    // A login that names a user is left alone, even with an empty password: the anonymous password
    // must not be sent for a named account.
    if (!login.mUserName.IsEmpty())
        return;
    login.mUserName = SettingOr(kQZ_KeyAnonymousFTPUser, L"ftp");
    if (login.mPassword.IsEmpty())
        login.mPassword = SettingOr(kQZ_KeyAnonymousFTPPassword, L"anonymous");
}

// A new session is binary and active, since kPassive is off, and holds no socket. Nothing connects
// until Login.
CQZ_FTPSession::CQZ_FTPSession()
    : moHostURL(nullptr),
      mType(kBinary),
      mTransferType(kBinary),
      mOptions(kListLong),
      mState(0),
      mCarryOver{},
      mCarryOverLength(0),
      mControl(kQZ_InvalidSocket),
      mData(kQZ_InvalidSocket),
      mListener(kQZ_InvalidSocket),
      mPassivePort(0)
{
    mSocket.SetTimeoutSetting(kQZ_KeyFTPTimeout);
}

// Callers Quit first; a session dropped without it still leaves no socket open.
CQZ_FTPSession::~CQZ_FTPSession()
{
    // Closes the sockets without sending QUIT or waiting for the server.
    CloseData();
    CloseListener();
    CQZ_Socket::Close(mControl);
}

void CQZ_FTPSession::CloseData()
{
    CQZ_Socket::Close(mData);
    // The handle is reset because other methods read its value as state: EnterPassiveMode,
    // ConnectPassiveData and AcceptData take any handle but the invalid one for an open
    // connection.
    mData = kQZ_InvalidSocket;
}

void CQZ_FTPSession::CloseListener()
{
    CQZ_Socket::Close(mListener);
    mListener = kQZ_InvalidSocket;
}

void CQZ_FTPSession::Log(const wchar_t* text, CQZ_DocumentContext& context)
{
    if (CQZ_UIDelegate* delegate = context.GetUIDelegate())
        delegate->Log(text);
}

bool CQZ_FTPSession::LookUpHost(CQZ_DocumentContext& context)
{
    // The host URL is borrowed, not owned, and Login reads its port later, so it has to outlive
    // both calls. The address found here stays in mHost for Login to connect to.
    return moHostURL && mSocket.LookUpHost(*moHostURL, mHost, context);
}

bool CQZ_FTPSession::SendCommand(const CQZ_String& command, CQZ_DocumentContext& context)
{
    // The command goes out as given, so the caller supplies the CR LF and checks the text. Since
    // it may be logged whole, a password belongs in SendSecret.
    if (mControl == kQZ_InvalidSocket)
        return false;
    if (QZ_GetBoolSetting(kQZ_KeyLogFTPSession))
        Log(command, context);
    return mSocket.SendText(mControl, command, command.GetLength(), context);
}

// The password goes straight to the socket: the log only learns that one was sent.
bool CQZ_FTPSession::SendSecret(const wchar_t* password, CQZ_DocumentContext& context)
{
    if (QZ_GetBoolSetting(kQZ_KeyLogFTPSession))
        Log(L"PASS *\n", context);
    CQZ_String line(L"PASS ");
    line += password;
    line += L"\r\n";
    return mSocket.SendText(mControl, line, line.GetLength(), context);
}

int32_t CQZ_FTPSession::ReadReply(CQZ_String& reply, CQZ_DocumentContext& context)
{
    if (mControl == kQZ_InvalidSocket)
        return kNoReply;
    // One receive can hold the end of this reply and the start of the next. Reading therefore
    // begins with the bytes the last call left over, and touches the socket only when they hold no
    // complete reply. With nothing left over, the first scan covers 0 bytes and returns -1.
    CReplyScanner scanner;
    uint8_t block[kCarryOverSize];
    int32_t count = mCarryOverLength;
    std::memcpy(block, mCarryOver, static_cast<size_t>(count));
    mCarryOverLength = 0;
    CQZ_String text;
    int32_t code = kNoReply;
    bool endless = false;
    for (;;) {
        int32_t end = scanner.Scan(block, count);
        if (end >= 0) {
            // The bytes after the reply's end are kept for the next call. They always fit, because
            // block and mCarryOver have the same size.
            mCarryOverLength = count - end;
            std::memcpy(mCarryOver, block + end, static_cast<size_t>(mCarryOverLength));
            for (int32_t i = 0; i < end; ++i)
                text += static_cast<wchar_t>(block[i]);
            code = scanner.GetCode();
            break;
        }
        for (int32_t i = 0; i < count; ++i)
            text += static_cast<wchar_t>(block[i]);
        // Checked before the next receive, so the text can pass kMaxReplyBytes by at most one
        // block.
        if ((endless = text.GetLength() > kMaxReplyBytes))
            break;
        count = mSocket.ReceiveSome(mControl, block, kCarryOverSize, context);
        // A close before the final line leaves the reply unfinished, which is no answer at all.
        if (count <= 0)
            break;
    }
    // The text is appended, not assigned, and that includes an unfinished reply. A caller that
    // parses the reply should pass an empty string.
    reply += text;
    if (QZ_GetBoolSetting(kQZ_KeySiteLogFTPSession))
        Log(text, context);
    QZ_DebugPrint(L"%s", text.GetText());
    // The rest of a reply without end would be read as the answers to later commands.
    if (endless)
        CloseControl();
    // 221 and 421 are the codes with which an FTP server announces that it is closing the control
    // connection.
    if (code == 221 || code == 421)
        mState &= static_cast<uint8_t>(~kLoggedIn);
    return code;
}

void CQZ_FTPSession::CloseControl()
{
    CQZ_Socket::Close(mControl);
    mControl = kQZ_InvalidSocket;
    // Leftover bytes belong to the connection just closed; kept, they would be read as the first
    // reply of the next one.
    mCarryOverLength = 0;
    mState &= static_cast<uint8_t>(~kLoggedIn);
}

bool CQZ_FTPSession::Command(const CQZ_String& command, CQZ_DocumentContext& context)
{
    CQZ_String reply;
    // A reply must be read for each command sent, or later commands would be matched with the
    // wrong answers. kNoReply is 999, so IsOK counts a missing answer as a failure too.
    return SendCommand(command, context) && IsOK(ReadReply(reply, context));
}

bool CQZ_FTPSession::PathCommand(const wchar_t* verb, const CQZ_URL& url, const wchar_t* suffix,
                                 CQZ_DocumentContext& context)
{
    CQZ_String command(verb);
    AppendPath(url, command);
    command += suffix;
    // Checked before the line end is added, because IsSendable refuses CR and LF. The check covers
    // the verb, the path and the suffix together.
    if (!IsSendable(command))
        return false;
    command += L"\r\n";
    return Command(command, context);
}

bool CQZ_FTPSession::FailLogin()
{
    // Each failure after connecting comes through here, so a failed Login leaves no half-open
    // session; the false result lets callers return it directly.
    CloseControl();
    return false;
}

bool CQZ_FTPSession::Login(const wchar_t* user, const wchar_t* password, CQZ_DocumentContext& context)
{
    if (!IsSendable(user) || !IsSendable(password))
        return false;
    int32_t port = kDefaultPort;
    if (moHostURL && !moHostURL->GetPort().IsEmpty()) {
        // Reads the port digit by digit: "2121" gives 2, 21, 212, 2121. A character that is no
        // digit sets 0x10000, which ends the loop, as does a value above 0xFFFF. The value can't
        // overflow, since at most 65535 is multiplied by ten.
        port = 0;
        for (const wchar_t* digit = moHostURL->GetPort(); *digit && port <= 0xFFFF; ++digit)
            port = *digit >= L'0' && *digit <= L'9' ? port * 10 + (*digit - L'0') : 0x10000;
    }
    // A second Login on the same session drops the earlier control connection and its leftover
    // bytes first.
    CQZ_Socket::Close(mControl);
    mCarryOverLength = 0;
    mControl = mSocket.Connect(port, mHost, context);
    if (mControl == kQZ_InvalidSocket)
        return false;
    CQZ_String reply;
    // The server speaks first: its greeting has to be read before USER, or it would be taken for
    // the answer to USER.
    if (context.IsCancelled() || !IsOK(ReadReply(reply, context)))
        return FailLogin();
    CQZ_String command(L"USER ");
    command += user;
    command += L"\r\n";
    if (!SendCommand(command, context))
        return FailLogin();
    // The code itself is needed here, not just success: 230 means logged in already, while 331
    // asks for the password.
    const int32_t answer = ReadReply(reply, context);
    if (!IsOK(answer))
        return FailLogin();
    // A server that lets the user in at once asks for no password.
    if (answer / 100 != 2 && (!SendSecret(password, context) || !IsOK(ReadReply(reply, context))))
        return FailLogin();
    // Stream mode marks the end of a file by closing the data connection, which ReceiveData and
    // StoreFile rely on. The type is sent again because a new connection knows nothing of an
    // earlier SetType.
    if (!Command(L"MODE s\r\n", context) || !SendType(mTransferType, context))
        return FailLogin();
    // Set last, so IsLoggedIn turns true only after each step has succeeded.
    mState |= kLoggedIn;
    return true;
}

bool CQZ_FTPSession::SetType(int32_t type, CQZ_DocumentContext& context)
{
    // Changes what later transfers ask for; SendType alone changes only the type in force on the
    // server, as listings do.
    mTransferType = type;
    return SendType(type, context);
}

bool CQZ_FTPSession::SendType(int32_t type, CQZ_DocumentContext& context)
{
    mType = type;
    return Command(type == kASCII ? L"TYPE a\r\n" : type == kBinary ? L"TYPE i\r\n" : L"TYPE \r\n", context);
}

bool CQZ_FTPSession::Quit(CQZ_DocumentContext& context)
{
    // QUIT needs the control connection, so it goes out before the sockets are closed. They are
    // closed whatever the answer, and the result tells only how the server replied.
    bool ok = Command(L"QUIT\r\n", context);
    CloseListener();
    CloseData();
    CQZ_Socket::Close(mControl);
    mControl = kQZ_InvalidSocket;
    mCarryOverLength = 0;
    if (ok)
        mState &= static_cast<uint8_t>(~kLoggedIn);
    return ok;
}

bool CQZ_FTPSession::Noop(CQZ_DocumentContext& context)
{
    if (Command(L"NOOP\r\n", context))
        return true;
    // A server that doesn't answer NOOP properly ends the whole session: Quit closes the control
    // connection, and the caller has to log in again.
    Quit(context);
    return false;
}

bool CQZ_FTPSession::ChangeFolder(const CQZ_URL& url, CQZ_DocumentContext& context)
{
    return PathCommand(L"CWD ", url, L"", context);
}

bool CQZ_FTPSession::GetWorkingFolder(CQZ_URL& url, CQZ_DocumentContext& context)
{
    CQZ_String reply;
    CQZ_String folder;
    if (!SendCommand(L"PWD\r\n", context) || !IsOK(ReadReply(reply, context)) || !ParseWorkingFolder(reply, folder))
        return false;
    // The URL is changed only after the reply has been parsed, so a failure leaves it as it was.
    url.SetText(folder);
    url.SetTrailingSlash(true);
    return true;
}

bool CQZ_FTPSession::MakeFolder(const CQZ_URL& url, CQZ_DocumentContext& context)
{
    return PathCommand(L"MKD ", url, L"", context);
}

// Folders that exist already answer with failures, which are expected here.
bool CQZ_FTPSession::MakeFolders(const CQZ_URL& url, CQZ_DocumentContext& context)
{
    CQZ_String path;
    AppendPath(url, path);
    if (!IsSendable(path))
        return false;
    // Sends one MKD for each leading part of the path, parents first. For "/a/b" the loop stops at
    // end 2 with "/a" and at end 4 with "/a/b".
    for (int32_t end = 1; end <= path.GetLength(); ++end) {
        if (end < path.GetLength() && path[end] != L'/')
            continue;
        // A part that ends in a slash names no new folder: this skips the root itself and the
        // empty segment in "a//b".
        if (path[end - 1] == L'/')
            continue;
        CQZ_String command(L"MKD ");
        command += path.Left(end);
        command += L"\r\n";
        CQZ_String reply;
        if (!SendCommand(command, context))
            return false;
        // The code is ignored but the reply must be read, to keep commands and answers in step.
        // True therefore means that the commands were sent, not that the folders exist.
        ReadReply(reply, context);
    }
    return true;
}

bool CQZ_FTPSession::RemoveFolder(const CQZ_URL& url, CQZ_DocumentContext& context)
{
    bool removed = PathCommand(L"RMD ", url, L"", context);
    // The result returned is that of RMD alone, but a failing NOOP closes the session, so it may
    // be gone even when this returns true.
    Noop(context);
    return removed;
}

bool CQZ_FTPSession::Rename(const CQZ_URL& url, const wchar_t* newName, CQZ_DocumentContext& context)
{
    // Builds the new path from every segment but the last, so the entry stays in its folder:
    // "/a/b.txt" renamed to "c.txt" gives "/a/c.txt".
    CQZ_String path(url.IsRelative() ? L"" : L"/");
    CQZ_String segment;
    for (int32_t i = 0; i + 1 < url.GetSegmentCount(); ++i) {
        url.GetSegmentAt(i)->GetText(segment);
        path += segment;
        path += L"/";
    }
    path += newName;
    // The new path is checked before RNFR goes out, so a bad name can't leave the server waiting
    // for an RNTO.
    if (!IsSendable(path) || !PathCommand(L"RNFR ", url, L"", context))
        return false;
    return Command(Line(L"RNTO ", path), context);
}

// Servers may refuse SIZE in ASCII type, which a listing leaves behind.
bool CQZ_FTPSession::QuerySize(const CQZ_URL& url, CQZ_DocumentContext& context)
{
    // After List, mType is kASCII while mTransferType may be kBinary, and TYPE is sent first. When
    // they agree the extra round trip is saved.
    if (mType != mTransferType && !SendType(mTransferType, context))
        return false;
    return PathCommand(L"SIZE ", url, L"", context);
}

bool CQZ_FTPSession::OpenDataPort(CQZ_DocumentContext& context)
{
    if (mOptions & kPassive)
        return EnterPassiveMode(context);
    CloseListener();
    uint8_t address[4];
    int32_t port = 0;
    // The listener has to exist before PORT is sent, since PORT tells the server its address and
    // port.
    mListener = mSocket.ListenBeside(mControl, address, port);
    if (mListener == kQZ_InvalidSocket)
        return false;
    CQZ_String command;
    // PORT carries the port as two bytes, high one first: 50000 becomes 195,80, as 195 * 256 + 80
    // = 50000.
    command.Format(L"PORT %d,%d,%d,%d,%d,%d\r\n", address[0], address[1], address[2], address[3], port >> 8,
                   port & 0xFF);
    if (Command(command, context))
        return true;
    CloseListener();
    return false;
}

bool CQZ_FTPSession::EnterPassiveMode(CQZ_DocumentContext& context)
{
    CloseListener();
    // An open data connection is used as it is, without another PASV; ConnectPassiveData leaves it
    // alone in the same way.
    if (mData != kQZ_InvalidSocket)
        return true;
    CQZ_String reply;
    if (SendCommand(L"PASV\r\n", context) && IsOK(ReadReply(reply, context)) && ParsePassiveReply(reply, mPassivePort))
        return true;
    mPassivePort = 0;
    return false;
}

// The data connection goes where the control connection goes: an address named in the PASV reply
// could send the connection to another machine.
bool CQZ_FTPSession::ConnectPassiveData(CQZ_DocumentContext& context)
{
    // Does nothing in active mode, so StartTransfer can call it and AcceptData without asking for
    // the mode; AcceptData does nothing in passive mode.
    if (!(mOptions & kPassive) || mData != kQZ_InvalidSocket)
        return true;
    CQZ_HostEntry peer;
    peer.mAddressType = mHost.mAddressType;
    peer.mAddressLength = 4;
    if (!mSocket.GetPeerAddress(mControl, peer.mAddress))
        return false;
    mData = mSocket.Connect(mPassivePort, peer, context);
    return mData != kQZ_InvalidSocket;
}

bool CQZ_FTPSession::AcceptData(CQZ_DocumentContext& context)
{
    if (mOptions & kPassive)
        return true;
    if (mData == kQZ_InvalidSocket)
        mData = mSocket.AcceptFromPeer(mListener, mControl, context);
    // A listener serves one transfer; the next OpenDataPort makes a new one.
    CloseListener();
    return mData != kQZ_InvalidSocket;
}

bool CQZ_FTPSession::ReceiveData(CQZ_Stream& target, CQZ_DocumentContext& context)
{
    // Shared by all sessions on the thread, which works because each block is written to the
    // target before the next receive.
    static thread_local uint8_t block[kReceiveBlock];
    for (;;) {
        int32_t count = mSocket.ReceiveSome(mData, block, kReceiveBlock, context);
        // The sender's close is the end of the data. It can't be told from a transfer cut short,
        // so callers also read the closing reply.
        if (count == 0)
            return true;
        if (count < 0)
            return false;
        target.WriteBytes(block, count);
    }
}

// The type, the data port, the command and the connection, up to the server's preliminary reply.
// A passive connection is made before the reply, which some servers send only once it is there; an
// active one is taken after it, so that a refusal fails at once instead of waiting for a connection
// that never comes (the system queues a connection the server makes meanwhile).
bool CQZ_FTPSession::StartTransfer(const CQZ_String& command, int32_t type, CQZ_DocumentContext& context)
{
    CQZ_String reply;
    if (!IsSendable(command) || !SendType(type, context) || !OpenDataPort(context))
        return false;
    if (SendCommand(Line(L"", command), context) && ConnectPassiveData(context)) {
        const int32_t code = ReadReply(reply, context);
        // On success mData is open and the caller takes over: move the data, call CloseData, then
        // read the closing reply.
        if (code >= kFirstPreliminaryReply && IsOK(code) && AcceptData(context))
            return true;
    }
    CloseData();
    CloseListener();
    return false;
}

bool CQZ_FTPSession::SendASCII(CQZ_Stream& source, CQZ_DocumentContext& context)
{
    // Converts the whole source in memory before sending, so that each line ends in CR LF as ASCII
    // type requires: "a\rb\nc\r\n" becomes "a\r\nb\r\nc\r\n".
    CQZ_Stream converted;
    converted.OpenMemory();
    source.Rewind();
    for (int32_t byte; (byte = source.GetByte()) >= 0;) {
        if (byte == '\r') {
            // The LF of a CR LF pair is consumed here, or it would be written as a second line
            // end.
            if (source.PeekByte() == '\n')
                source.GetByte();
            converted.WriteBytes("\r\n", 2);
        } else if (byte == '\n') {
            converted.WriteBytes("\r\n", 2);
        } else {
            converted.WriteByte(static_cast<uint8_t>(byte));
        }
    }
    return mSocket.Send(mData, converted.GetMemoryBuffer(), converted.GetByteLength(), context);
}

// A memory stream is sent from its own block, without a copy.
bool CQZ_FTPSession::SendBinary(CQZ_Stream& source, CQZ_DocumentContext& context)
{
    if (source.IsMemory())
        return mSocket.Send(mData, source.GetMemoryBuffer(), source.GetByteLength(), context);
    static thread_local uint8_t block[kSendBlock];
    source.Rewind();
    // Sends at most kSendBlock bytes at a time, so a large file is never held in memory whole.
    for (int32_t count; (count = source.ReadBytes(block, kSendBlock)) > 0;)
        if (!mSocket.Send(mData, block, count, context))
            return false;
    return true;
}

bool CQZ_FTPSession::StoreFile(const CQZ_URL& url, CQZ_Stream& source, CQZ_DocumentContext& context)
{
    CQZ_TransferDeadline deadline(mSocket);
    // With kStoreTemporary the data goes to the name plus "_tmp" and is renamed once the server
    // has confirmed it, so an interrupted upload never stands under the final name.
    const wchar_t* const suffix = (mOptions & kStoreTemporary) ? L"_tmp" : L"";
    CQZ_String command(L"STOR ");
    AppendPath(url, command);
    command += suffix;
    if (!StartTransfer(command, mTransferType, context))
        return false;
    bool sent = mTransferType == kASCII ? SendASCII(source, context) : SendBinary(source, context);
    // Closing tells the server that the file is complete. It must come before the reply is read,
    // because the server confirms only after seeing the end.
    CloseData();
    CQZ_String reply;
    if (!sent || !IsOK(ReadReply(reply, context)))
        return false;
    if (!(mOptions & kStoreTemporary))
        return true;
    CQZ_String path;
    AppendPath(url, path);
    // The path needs no check of its own, having passed IsSendable as part of the STOR command.
    return PathCommand(L"RNFR ", url, suffix, context) && Command(Line(L"RNTO ", path), context);
}

bool CQZ_FTPSession::Retrieve(const CQZ_URL& url, CQZ_Stream& target, CQZ_DocumentContext& context)
{
    CQZ_TransferDeadline deadline(mSocket);
    CQZ_String command;
    // Without segments AppendPath gives "/" or, for a relative URL, nothing; both are listed as
    // the root here.
    if (url.GetSegmentCount() == 0) {
        command = L"LIST /";
    } else {
        command = url.IsFolder() ? L"LIST " : L"RETR ";
        AppendPath(url, command);
    }
    if (!StartTransfer(command, mTransferType, context))
        return false;
    bool received = ReceiveData(target, context);
    CloseData();
    CQZ_String reply;
    return received && IsOK(ReadReply(reply, context));
}
