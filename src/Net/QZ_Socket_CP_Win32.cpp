// The socket's Windows Sockets calls: start-up, name look-up, connect, send and receive with polled waits.
#include "QP_Windows.h"

#include <cstring>

#include "QZ_Clock.h"
#include "QP_DeferredModule.h"
#include "QZ_DebugPrint.h"
#include "QZ_DocumentContext.h"
#include "QZ_SettingsKeys.h"
#include "QZ_SettingsStore.h"
#include "QZ_Socket.h"

namespace {

// Makes IPv4 stream sockets and moves bytes through them without blocking for long. Calls go
// through the function table that Sockets() returns, and QZ_StartWinSock must succeed before the
// others can work. Each socket is switched to non-blocking, so a call that cannot finish reports
// WSAEWOULDBLOCK and the code then polls select in short slices, testing for cancellation and the
// time limit between them. mTimeoutKey and mDeadline shape those limits for connecting, sending,
// receiving and accepting alike. Failures are kept through RecordError, while a cancelled wait
// just returns failure and records nothing.
constexpr long kPollMicroseconds = 10000;
constexpr int32_t kDefaultTimeoutSeconds = 45;
constexpr int32_t kDefaultTransferSeconds = 300;

// A setting of 0 or less would wait for ever; it reads as the registered default.
uint64_t SecondsAfterNow(const wchar_t* key, int32_t fallback)
{
    int32_t seconds = QZ_GetIntSetting(key);
    if (seconds <= 0)
        seconds = fallback;
    // Ticks are milliseconds. The cast comes before the multiplication, since 3,000,000 seconds
    // times 1000 would overflow 32 bits. With a tick time of 1,000,000, a setting of 0 and a
    // fallback of 300 the result is 1,300,000.
    return QZ_GetTickTime() + static_cast<uint64_t>(seconds) * 1000u;
}

} // namespace

// Only computes the moment; mDeadline is not changed here.
uint64_t CQZ_Socket::TransferDeadlineFromNow()
{
    return SecondsAfterNow(kQZ_KeyMaxTransferTime, kDefaultTransferSeconds);
}

// Gives the end of an idle wait, cut short by the deadline of the whole transfer. A key in
// mTimeoutKey takes the place of the caller's, and an mDeadline of 0 means there is none. At tick
// 10,000 with a 45 second setting the idle end is 55,000; an mDeadline of 20,000 would be returned
// instead.
uint64_t CQZ_Socket::TimeoutAfterNow(const wchar_t* key) const
{
    const uint64_t idleEnd = SecondsAfterNow(mTimeoutKey ? mTimeoutKey : key, kDefaultTimeoutSeconds);
    return mDeadline != 0 && mDeadline < idleEnd ? mDeadline : idleEnd;
}

// Tests the whole transfer, not one wait. Send and ReceiveSome ask before each call, because a
// peer that keeps data flowing may never let them reach WaitUntilReady, where the idle end is
// tested.
bool CQZ_Socket::IsPastDeadline()
{
    if (mDeadline == 0 || QZ_GetTickTime() < mDeadline)
        return false;
    RecordError(kQZ_SocketTimedOut);
    return true;
}

namespace {

// Windows Sockets load at the first call into them: a page read from a file, laid out and printed never
// touches the network, and the module was a sixth of a megabyte of every such run's working set under Wine.
CQP_DeferredModule gSockets(L"ws2_32.dll");

// The pointer types come from the Windows headers through decltype, so each signature, calling
// convention included, follows its declaration there. A function added here must also be added to
// IsComplete, or a missing one would be called through a null pointer.
struct SSocketFunctions
{
    decltype(&WSAStartup) mStartup = QP_DEFERRED_FUNCTION(gSockets, WSAStartup);
    decltype(&WSAGetLastError) mLastError = QP_DEFERRED_FUNCTION(gSockets, WSAGetLastError);
    decltype(&gethostbyname) mHostByName = QP_DEFERRED_FUNCTION(gSockets, gethostbyname);
    decltype(&socket) mSocket = QP_DEFERRED_FUNCTION(gSockets, socket);
    decltype(&ioctlsocket) mControl = QP_DEFERRED_FUNCTION(gSockets, ioctlsocket);
    decltype(&closesocket) mClose = QP_DEFERRED_FUNCTION(gSockets, closesocket);
    decltype(&connect) mConnect = QP_DEFERRED_FUNCTION(gSockets, connect);
    decltype(&select) mSelect = QP_DEFERRED_FUNCTION(gSockets, select);
    decltype(&getsockopt) mGetOption = QP_DEFERRED_FUNCTION(gSockets, getsockopt);
    decltype(&send) mSend = QP_DEFERRED_FUNCTION(gSockets, send);
    decltype(&recv) mReceive = QP_DEFERRED_FUNCTION(gSockets, recv);
    decltype(&getsockname) mLocalName = QP_DEFERRED_FUNCTION(gSockets, getsockname);
    decltype(&getpeername) mPeerName = QP_DEFERRED_FUNCTION(gSockets, getpeername);
    decltype(&bind) mBind = QP_DEFERRED_FUNCTION(gSockets, bind);
    decltype(&listen) mListen = QP_DEFERRED_FUNCTION(gSockets, listen);
    decltype(&accept) mAccept = QP_DEFERRED_FUNCTION(gSockets, accept);

    bool IsComplete() const
    {
        return mStartup && mLastError && mHostByName && mSocket && mControl && mClose && mConnect && mSelect &&
            mGetOption && mSend && mReceive && mLocalName && mPeerName && mBind && mListen && mAccept;
    }
};

// Found once, at the first call. Without them all no socket is made and no name looked up, so the calls on a
// socket that exists never find one missing.
const SSocketFunctions& Sockets()
{
    // A local static is built once even when several threads arrive together, so no lock is needed
    // here.
    static const SSocketFunctions functions;
    return functions;
}

// Ports are in network order, most significant byte first, on a machine that keeps the least first.
u_short ToNetworkOrder(u_short port)
{
    // Swaps the two bytes: 8080 is 0x1F90 and becomes 0x901F, the cast dropping the bits shifted
    // above 16. The swap undoes itself, so ListenBeside uses it to read a port back as well.
    return static_cast<u_short>((port >> 8) | (port << 8));
}

// FD_ISSET calls into the module for what the set's own array says.
bool IsInSet(SOCKET handle, const fd_set& set)
{
    // A Windows fd_set is a count and an array of handles, not a bit mask, and select leaves in it
    // only the handles it found ready.
    for (u_int i = 0; i < set.fd_count; ++i)
        if (set.fd_array[i] == handle)
            return true;
    return false;
}

bool IsPast(uint64_t moment)
{
    return QZ_GetTickTime() >= moment;
}

// Connect and ListenBeside compare the converted result of NewNonBlocking with INVALID_SOCKET, so
// kQZ_InvalidSocket must convert to exactly that value.
SOCKET ToSystem(QZ_SocketHandle socket)
{
    return static_cast<SOCKET>(socket);
}

// Returns the error a background connect left on the socket, or 0. Reading SO_ERROR also clears
// it, so the caller must keep the result. If the query itself fails, its own error is returned.
int32_t PendingError(SOCKET socket)
{
    int error = 0;
    int size = sizeof error;
    if (Sockets().mGetOption(socket, SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&error), &size) == SOCKET_ERROR)
        return Sockets().mLastError();
    return error;
}

} // namespace

bool QZ_StartWinSock()
{
    WSADATA data;
    // IsComplete comes first, so that mStartup is not called through a null pointer. WSAStartup
    // returns its error directly, with 0 for success; version 1.1 is asked for.
    if (!Sockets().IsComplete() || Sockets().mStartup(MAKEWORD(1, 1), &data) != 0) {
        QZ_DebugPrint(L"Could not WSAStartup");
        return false;
    }
    return true;
}

// Must run before any further socket call on the thread, which could replace the last error. That
// is why the failure paths here record first and close the handle afterwards.
int32_t CQZ_Socket::RecordError()
{
    return RecordError(Sockets().mLastError());
}

bool CQZ_Socket::ResolveWithSystem(const char* host, CQZ_HostEntry& entry, int32_t& error)
{
    if (!Sockets().IsComplete()) {
        error = WSASYSNOTREADY;
        return false;
    }
    const hostent* answer = Sockets().mHostByName(host);
    // Only the first address is used. The length test keeps the copy below within mAddress, and
    // entry is left untouched on failure.
    if (!answer || !answer->h_addr_list || !answer->h_addr_list[0] || answer->h_length <= 0 ||
        answer->h_length > static_cast<int>(sizeof entry.mAddress)) {
        error = Sockets().mLastError();
        return false;
    }
    entry.mAddressType = answer->h_addrtype;
    entry.mAddressLength = answer->h_length;
    // The answer lies in storage that Windows Sockets own and reuse for the thread's next look-up,
    // so the bytes are copied out at once.
    std::memcpy(entry.mAddress, answer->h_addr_list[0], answer->h_length);
    return true;
}

void CQZ_Socket::Close(QZ_SocketHandle socket)
{
    if (socket != kQZ_InvalidSocket)
        Sockets().mClose(ToSystem(socket));
}

// Returns a socket the caller must close, or kQZ_InvalidSocket with the error recorded. A socket
// that cannot be made non-blocking is closed again, because the polled waits depend on that mode.
QZ_SocketHandle CQZ_Socket::NewNonBlocking()
{
    if (!Sockets().IsComplete()) {
        RecordError(WSASYSNOTREADY);
        return kQZ_InvalidSocket;
    }
    SOCKET handle = Sockets().mSocket(AF_INET, SOCK_STREAM, 0);
    u_long nonBlocking = 1;
    if (handle == INVALID_SOCKET || Sockets().mControl(handle, FIONBIO, &nonBlocking) == SOCKET_ERROR) {
        RecordError();
        if (handle != INVALID_SOCKET)
            Sockets().mClose(handle);
        return kQZ_InvalidSocket;
    }
    return handle;
}

QZ_SocketHandle CQZ_Socket::Connect(int32_t port, const CQZ_HostEntry& entry, CQZ_DocumentContext& context)
{
    // The checks make the later conversions exact: four address bytes are copied, and the port
    // must fit 16 bits. Unchecked, port 65616 would be cut to 80.
    if (entry.mAddressType != AF_INET || entry.mAddressLength != 4 || port <= 0 || port > 0xFFFF) {
        RecordError(kQZ_SocketInvalidArgument);
        return kQZ_InvalidSocket;
    }
    const SOCKET handle = ToSystem(NewNonBlocking());
    if (handle == INVALID_SOCKET)
        return kQZ_InvalidSocket;
    sockaddr_in address;
    std::memset(&address, 0, sizeof address);
    address.sin_family = static_cast<short>(entry.mAddressType);
    address.sin_port = ToNetworkOrder(static_cast<u_short>(port));
    std::memcpy(&address.sin_addr, entry.mAddress, 4);
    if (Sockets().mConnect(handle, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0)
        return handle;
    // WSAEWOULDBLOCK is the normal answer here: the attempt goes on in the background and the loop
    // below waits for its outcome. Another error is final.
    if (Sockets().mLastError() != WSAEWOULDBLOCK) {
        RecordError();
        Sockets().mClose(handle);
        return kQZ_InvalidSocket;
    }
    // Writable means connected; a refused or failed attempt shows in the exception set.
    const uint64_t idleEnd = TimeoutAfterNow(kQZ_KeySocketConnectTimeout);
    for (;;) {
        // Leaving on cancellation records no error; the half-open socket is still closed below the
        // loop.
        if (context.IsCancelled())
            break;
        // select overwrites the sets with its answer, so they are filled again on each pass.
        fd_set writable;
        fd_set failed;
        FD_ZERO(&writable);
        FD_ZERO(&failed);
        FD_SET(handle, &writable);
        FD_SET(handle, &failed);
        // Ten milliseconds a slice, which bounds how long a cancellation goes unnoticed. The first
        // argument of select below is ignored on Windows.
        timeval wait = {0, kPollMicroseconds};
        int ready = Sockets().mSelect(0, nullptr, &writable, &failed, &wait);
        if (ready == SOCKET_ERROR) {
            RecordError();
            break;
        }
        if (ready > 0) {
            int32_t error = PendingError(handle);
            if (!IsInSet(handle, failed) && error == 0)
                return handle;
            // An attempt can appear in the exception set with no pending error; it is then
            // reported as refused, so that a failure does not record 0.
            RecordError(error ? error : WSAECONNREFUSED);
            break;
        }
        if (IsPast(idleEnd)) {
            RecordError(kQZ_SocketTimedOut);
            break;
        }
    }
    Sockets().mClose(handle);
    return kQZ_InvalidSocket;
}

// Polls one socket for one direction until it is ready, the wait is cancelled or idleEnd passes.
// The caller computes idleEnd through TimeoutAfterNow, so it already respects mDeadline. Ready
// means only that the call is worth trying again: a closed or broken connection also counts, and
// the next send or receive shows which it is.
CQZ_Socket::WaitResult CQZ_Socket::WaitUntilReady(QZ_SocketHandle socket, bool forWriting, uint64_t idleEnd,
                                                  CQZ_DocumentContext& context)
{
    for (;;) {
        if (context.IsCancelled())
            return WaitResult::kFailed;
        fd_set set;
        FD_ZERO(&set);
        FD_SET(ToSystem(socket), &set);
        timeval wait = {0, kPollMicroseconds};
        int ready = forWriting ? Sockets().mSelect(0, nullptr, &set, nullptr, &wait)
                               : Sockets().mSelect(0, &set, nullptr, nullptr, &wait);
        if (ready == SOCKET_ERROR) {
            RecordError();
            return WaitResult::kFailed;
        }
        if (ready > 0)
            return WaitResult::kReady;
        if (IsPast(idleEnd)) {
            RecordError(kQZ_SocketTimedOut);
            return WaitResult::kFailed;
        }
    }
}

// Returns true only when all the bytes were handed to the system; a count of 0 or less succeeds at
// once. After a failure part of the data may already have gone out.
bool CQZ_Socket::Send(QZ_SocketHandle socket, const void* bytes, int32_t count, CQZ_DocumentContext& context)
{
    const auto* next = static_cast<const char*>(bytes);
    uint64_t idleEnd = TimeoutAfterNow(kQZ_KeySocketSendTimeout);
    while (count > 0) {
        if (context.IsCancelled() || IsPastDeadline())
            return false;
        int sent = Sockets().mSend(ToSystem(socket), next, count, 0);
        if (sent == SOCKET_ERROR) {
            if (Sockets().mLastError() != WSAEWOULDBLOCK) {
                RecordError();
                return false;
            }
            if (WaitUntilReady(socket, true, idleEnd, context) != WaitResult::kReady)
                return false;
            continue;
        }
        // A non-blocking send may take only part of the data: of 10,000 bytes with 4,096 taken,
        // the next pass offers the remaining 5,904.
        next += sent;
        count -= sent;
        // Progress restarts the idle time, so a slow but moving transfer is ended by mDeadline,
        // not by the send timeout.
        idleEnd = TimeoutAfterNow(kQZ_KeySocketSendTimeout);
    }
    return true;
}

// Returns as soon as some bytes arrive, which may be fewer than count. 0 means the peer closed its
// side in order; -1 means failure, timeout or cancellation. Each call starts a new idle time.
int32_t CQZ_Socket::ReceiveSome(QZ_SocketHandle socket, void* buffer, int32_t count, CQZ_DocumentContext& context)
{
    const uint64_t idleEnd = TimeoutAfterNow(kQZ_KeySocketReceiveTimeout);
    for (;;) {
        if (context.IsCancelled() || IsPastDeadline())
            return -1;
        int received = Sockets().mReceive(ToSystem(socket), static_cast<char*>(buffer), count, 0);
        if (received != SOCKET_ERROR)
            return received;
        if (Sockets().mLastError() != WSAEWOULDBLOCK) {
            RecordError();
            return -1;
        }
        if (WaitUntilReady(socket, false, idleEnd, context) != WaitResult::kReady)
            return -1;
    }
}

// Opens a listener on the same local address the connected socket uses, so the peer can reach it
// by the route it already has. The caller gets the address in network byte order, the port in the
// machine's order, and a handle to close.
QZ_SocketHandle CQZ_Socket::ListenBeside(QZ_SocketHandle connected, uint8_t address[4], int32_t& port)
{
    sockaddr_in local;
    int size = sizeof local;
    if (Sockets().mLocalName(ToSystem(connected), reinterpret_cast<sockaddr*>(&local), &size) == SOCKET_ERROR ||
        local.sin_family != AF_INET) {
        RecordError();
        return kQZ_InvalidSocket;
    }
    const SOCKET handle = ToSystem(NewNonBlocking());
    if (handle == INVALID_SOCKET)
        return kQZ_InvalidSocket;
    // Port 0 lets the system choose a free one. The second mLocalName call must follow mBind,
    // since only then is the chosen port known.
    local.sin_port = 0;
    size = sizeof local;
    if (Sockets().mBind(handle, reinterpret_cast<const sockaddr*>(&local), sizeof local) == SOCKET_ERROR ||
        Sockets().mLocalName(handle, reinterpret_cast<sockaddr*>(&local), &size) == SOCKET_ERROR ||
        Sockets().mListen(handle, 3) == SOCKET_ERROR) {
        RecordError();
        Sockets().mClose(handle);
        return kQZ_InvalidSocket;
    }
    std::memcpy(address, &local.sin_addr, 4);
    port = ToNetworkOrder(local.sin_port);
    return handle;
}

bool CQZ_Socket::GetPeerAddress(QZ_SocketHandle connected, uint8_t address[4])
{
    sockaddr_in peer;
    int size = sizeof peer;
    if (Sockets().mPeerName(ToSystem(connected), reinterpret_cast<sockaddr*>(&peer), &size) == SOCKET_ERROR ||
        peer.sin_family != AF_INET) {
        RecordError();
        return false;
    }
    std::memcpy(address, &peer.sin_addr, 4);
    return true;
}

// Waits on the listener for a connection from the host at the other end of connected and returns
// it non-blocking, for the caller to close. The listener stays open. The time limit is set once
// and is not renewed when a stranger is turned away.
QZ_SocketHandle CQZ_Socket::AcceptFromPeer(QZ_SocketHandle listener, QZ_SocketHandle connected,
                                           CQZ_DocumentContext& context)
{
    uint8_t expected[4];
    if (!GetPeerAddress(connected, expected))
        return kQZ_InvalidSocket;
    const uint64_t idleEnd = TimeoutAfterNow(kQZ_KeySocketConnectTimeout);
    for (;;) {
        sockaddr_in peer;
        int size = sizeof peer;
        SOCKET handle = Sockets().mAccept(ToSystem(listener), reinterpret_cast<sockaddr*>(&peer), &size);
        if (handle != INVALID_SOCKET) {
            // Only the address is compared, since a second connection from the same host normally
            // comes from another port.
            if (peer.sin_family == AF_INET && std::memcmp(&peer.sin_addr, expected, 4) == 0) {
                u_long nonBlocking = 1;
                if (Sockets().mControl(handle, FIONBIO, &nonBlocking) != SOCKET_ERROR)
                    return handle;
                RecordError();
                Sockets().mClose(handle);
                return kQZ_InvalidSocket;
            }
            Sockets().mClose(handle);
            continue;
        }
        if (Sockets().mLastError() != WSAEWOULDBLOCK) {
            RecordError();
            return kQZ_InvalidSocket;
        }
        if (WaitUntilReady(listener, false, idleEnd, context) != WaitResult::kReady)
            return kQZ_InvalidSocket;
    }
}
