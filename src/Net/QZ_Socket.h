// CQZ_Socket: non-blocking TCP over Windows Sockets, every wait a 10 ms poll that watches for a cancel.
#pragma once

#include <cstdint>

class CQZ_DocumentContext;
class CQZ_URL;

// The operating system's socket handle, kept by the owner of a CQZ_Socket.
using QZ_SocketHandle = uintptr_t;
inline constexpr QZ_SocketHandle kQZ_InvalidSocket = ~static_cast<QZ_SocketHandle>(0);

// Windows Sockets error codes the class records itself.
inline constexpr int32_t kQZ_SocketTimedOut = 10060;   // WSAETIMEDOUT
inline constexpr int32_t kQZ_SocketHostNotFound = 11001; // WSAHOST_NOT_FOUND
inline constexpr int32_t kQZ_SocketInvalidArgument = 10022; // WSAEINVAL

// The resolver's answer for a host: the address type and the first address, kept as values, so
// that no later look-up on the thread changes them.
struct CQZ_HostEntry
{
    int16_t mAddressType = 0;
    int16_t mAddressLength = 0;
    uint8_t mAddress[16] = {};
};

// The look-up behind LookUpHost: true with the entry filled, or false with a Windows Sockets
// error code. Tests put their own in place, so that no test asks a name server.
using QZ_HostResolver = bool (*)(const char* host, CQZ_HostEntry& entry, int32_t& error);

// Keeps no handle: the owner keeps its handles and passes the one to use. Waits end on success,
// on an error, on a cancel of the context's thread, or after the time-out setting of the wait
// (seconds without progress), which fails with kQZ_SocketTimedOut. A deadline set for a whole
// transfer ends it too, however steadily the peer sends: past it every wait, send and receive fails
// with kQZ_SocketTimedOut.
class CQZ_Socket
{
public:
    CQZ_Socket();

    // A moment of the monotonic clock in milliseconds; 0 for none.
    void SetDeadline(uint64_t moment) { mDeadline = moment; }
    uint64_t GetDeadline() const { return mDeadline; }
    // The moment "MaxTransferTime" seconds from now.
    static uint64_t TransferDeadlineFromNow();

    // Records the last Windows Sockets error, or a given code; returns it.
    int32_t RecordError();
    int32_t RecordError(int32_t code);
    bool HasError() const { return (mFlags & kError) != 0; }
    int32_t GetLastError() const { return mLastError; }

    // Host names of letters, digits, "-" and "." only; anything else fails as not found.
    bool LookUpHost(const CQZ_URL& url, CQZ_HostEntry& entry, CQZ_DocumentContext& context);
    // A connected non-blocking socket, or kQZ_InvalidSocket. A refused or failed connection
    // fails at once with the error the system gives.
    QZ_SocketHandle Connect(int32_t port, const CQZ_HostEntry& entry, CQZ_DocumentContext& context);
    bool Send(QZ_SocketHandle socket, const void* bytes, int32_t count, CQZ_DocumentContext& context);
    // The first `length` units as bytes; false without sending for a unit above 255.
    bool SendText(QZ_SocketHandle socket, const wchar_t* text, int32_t length, CQZ_DocumentContext& context);
    // Exactly `count` bytes; the peer closing before they have come is a failure.
    bool Receive(QZ_SocketHandle socket, void* buffer, int32_t count, CQZ_DocumentContext& context);
    // Up to `count` bytes as soon as any have come: their count, 0 when the peer has closed the
    // connection, -1 on a failure or a cancel.
    int32_t ReceiveSome(QZ_SocketHandle socket, void* buffer, int32_t count, CQZ_DocumentContext& context);
    static void Close(QZ_SocketHandle socket);

    // A non-blocking socket listening (backlog 3) on a free port of the address this end of the
    // connected socket uses, so that a peer reaches it over the same interface; fills that
    // address (network order) and the port. kQZ_InvalidSocket on a failure.
    QZ_SocketHandle ListenBeside(QZ_SocketHandle connected, uint8_t address[4], int32_t& port);
    // The first connection on the listening socket that comes from the connected socket's peer
    // address; connections from any other address are closed and the wait goes on.
    QZ_SocketHandle AcceptFromPeer(QZ_SocketHandle listener, QZ_SocketHandle connected, CQZ_DocumentContext& context);
    // The connected socket's peer address (network order).
    bool GetPeerAddress(QZ_SocketHandle connected, uint8_t address[4]);

    // Every wait of this socket object gives up after the seconds of this setting instead of
    // those of the socket settings; null goes back to them. The text must outlive the object.
    void SetTimeoutSetting(const wchar_t* key) { mTimeoutKey = key; }

    // Returns the resolver in place before; null puts the system's back.
    static QZ_HostResolver SetResolver(QZ_HostResolver resolver);
    static bool IsPlainHostName(const wchar_t* host);

private:
    enum : uint8_t { kError = 0x01 };
    enum class WaitResult { kReady, kFailed };

    static bool ResolveWithSystem(const char* host, CQZ_HostEntry& entry, int32_t& error);
    WaitResult WaitUntilReady(QZ_SocketHandle socket, bool forWriting, uint64_t idleEnd, CQZ_DocumentContext& context);

    // The end of a wait without progress that starts now, never past the deadline.
    uint64_t TimeoutAfterNow(const wchar_t* key) const;
    // Records kQZ_SocketTimedOut once the deadline has passed.
    bool IsPastDeadline();
    // A non-blocking TCP socket, or kQZ_InvalidSocket with the error recorded.
    QZ_SocketHandle NewNonBlocking();

    uint8_t mFlags;
    int32_t mLastError;
    const wchar_t* mTimeoutKey;
    uint64_t mDeadline;
};

// Gives the socket a deadline for one transfer unless a caller has set a wider one (a whole
// fetch), and takes away only the one it gave.
class CQZ_TransferDeadline
{
public:
    explicit CQZ_TransferDeadline(CQZ_Socket& socket);
    ~CQZ_TransferDeadline();
    CQZ_TransferDeadline(const CQZ_TransferDeadline&) = delete;
    CQZ_TransferDeadline& operator=(const CQZ_TransferDeadline&) = delete;

private:
    CQZ_Socket& mSocket;
    bool mOwn;
};

// Starts Windows Sockets 1.1 for the process; "Could not WSAStartup" to the debug output when it fails.
bool QZ_StartWinSock();
