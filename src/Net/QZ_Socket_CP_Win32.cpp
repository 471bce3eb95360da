// The socket's Windows Sockets calls: start-up, name look-up, connect, send and receive with polled waits.
#include "QP_Windows.h"

#include <cstring>

#include "QZ_Clock.h"
#include "QZ_DebugPrint.h"
#include "QZ_DocumentContext.h"
#include "QZ_SettingsKeys.h"
#include "QZ_SettingsStore.h"
#include "QZ_Socket.h"

namespace {

constexpr long kPollMicroseconds = 10000;
constexpr int32_t kDefaultTimeoutSeconds = 45;
constexpr int32_t kDefaultTransferSeconds = 300;

// A setting of 0 or less would wait for ever; it reads as the registered default.
uint64_t SecondsAfterNow(const wchar_t* key, int32_t fallback)
{
    int32_t seconds = QZ_GetIntSetting(key);
    if (seconds <= 0)
        seconds = fallback;
    return QZ_GetTickTime() + static_cast<uint64_t>(seconds) * 1000u;
}

} // namespace

uint64_t CQZ_Socket::TransferDeadlineFromNow()
{
    return SecondsAfterNow(kQZ_KeyMaxTransferTime, kDefaultTransferSeconds);
}

uint64_t CQZ_Socket::TimeoutAfterNow(const wchar_t* key) const
{
    const uint64_t idleEnd = SecondsAfterNow(mTimeoutKey ? mTimeoutKey : key, kDefaultTimeoutSeconds);
    return mDeadline != 0 && mDeadline < idleEnd ? mDeadline : idleEnd;
}

bool CQZ_Socket::IsPastDeadline()
{
    if (mDeadline == 0 || QZ_GetTickTime() < mDeadline)
        return false;
    RecordError(kQZ_SocketTimedOut);
    return true;
}

namespace {

bool IsPast(uint64_t moment)
{
    return QZ_GetTickTime() >= moment;
}

SOCKET ToSystem(QZ_SocketHandle socket)
{
    return static_cast<SOCKET>(socket);
}

int32_t PendingError(SOCKET socket)
{
    int error = 0;
    int size = sizeof error;
    if (getsockopt(socket, SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&error), &size) == SOCKET_ERROR)
        return WSAGetLastError();
    return error;
}

} // namespace

bool QZ_StartWinSock()
{
    WSADATA data;
    if (WSAStartup(MAKEWORD(1, 1), &data) != 0) {
        QZ_DebugPrint(L"Could not WSAStartup");
        return false;
    }
    return true;
}

int32_t CQZ_Socket::RecordError()
{
    return RecordError(WSAGetLastError());
}

bool CQZ_Socket::ResolveWithSystem(const char* host, CQZ_HostEntry& entry, int32_t& error)
{
    const hostent* answer = gethostbyname(host);
    if (!answer || !answer->h_addr_list || !answer->h_addr_list[0] || answer->h_length <= 0 ||
        answer->h_length > static_cast<int>(sizeof entry.mAddress)) {
        error = WSAGetLastError();
        return false;
    }
    entry.mAddressType = answer->h_addrtype;
    entry.mAddressLength = answer->h_length;
    std::memcpy(entry.mAddress, answer->h_addr_list[0], answer->h_length);
    return true;
}

void CQZ_Socket::Close(QZ_SocketHandle socket)
{
    if (socket != kQZ_InvalidSocket)
        closesocket(ToSystem(socket));
}

QZ_SocketHandle CQZ_Socket::NewNonBlocking()
{
    SOCKET handle = socket(AF_INET, SOCK_STREAM, 0);
    u_long nonBlocking = 1;
    if (handle == INVALID_SOCKET || ioctlsocket(handle, FIONBIO, &nonBlocking) == SOCKET_ERROR) {
        RecordError();
        if (handle != INVALID_SOCKET)
            closesocket(handle);
        return kQZ_InvalidSocket;
    }
    return handle;
}

QZ_SocketHandle CQZ_Socket::Connect(int32_t port, const CQZ_HostEntry& entry, CQZ_DocumentContext& context)
{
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
    address.sin_port = htons(static_cast<u_short>(port));
    std::memcpy(&address.sin_addr, entry.mAddress, 4);
    if (connect(handle, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0)
        return handle;
    if (WSAGetLastError() != WSAEWOULDBLOCK) {
        RecordError();
        closesocket(handle);
        return kQZ_InvalidSocket;
    }
    // Writable means connected; a refused or failed attempt shows in the exception set.
    const uint64_t idleEnd = TimeoutAfterNow(kQZ_KeySocketConnectTimeout);
    for (;;) {
        if (context.IsCancelled())
            break;
        fd_set writable;
        fd_set failed;
        FD_ZERO(&writable);
        FD_ZERO(&failed);
        FD_SET(handle, &writable);
        FD_SET(handle, &failed);
        timeval wait = {0, kPollMicroseconds};
        int ready = select(0, nullptr, &writable, &failed, &wait);
        if (ready == SOCKET_ERROR) {
            RecordError();
            break;
        }
        if (ready > 0) {
            int32_t error = PendingError(handle);
            if (!FD_ISSET(handle, &failed) && error == 0)
                return handle;
            RecordError(error ? error : WSAECONNREFUSED);
            break;
        }
        if (IsPast(idleEnd)) {
            RecordError(kQZ_SocketTimedOut);
            break;
        }
    }
    closesocket(handle);
    return kQZ_InvalidSocket;
}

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
        int ready = forWriting ? select(0, nullptr, &set, nullptr, &wait) : select(0, &set, nullptr, nullptr, &wait);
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

bool CQZ_Socket::Send(QZ_SocketHandle socket, const void* bytes, int32_t count, CQZ_DocumentContext& context)
{
    const auto* next = static_cast<const char*>(bytes);
    uint64_t idleEnd = TimeoutAfterNow(kQZ_KeySocketSendTimeout);
    while (count > 0) {
        if (context.IsCancelled() || IsPastDeadline())
            return false;
        int sent = send(ToSystem(socket), next, count, 0);
        if (sent == SOCKET_ERROR) {
            if (WSAGetLastError() != WSAEWOULDBLOCK) {
                RecordError();
                return false;
            }
            if (WaitUntilReady(socket, true, idleEnd, context) != WaitResult::kReady)
                return false;
            continue;
        }
        next += sent;
        count -= sent;
        idleEnd = TimeoutAfterNow(kQZ_KeySocketSendTimeout);
    }
    return true;
}

int32_t CQZ_Socket::ReceiveSome(QZ_SocketHandle socket, void* buffer, int32_t count, CQZ_DocumentContext& context)
{
    const uint64_t idleEnd = TimeoutAfterNow(kQZ_KeySocketReceiveTimeout);
    for (;;) {
        if (context.IsCancelled() || IsPastDeadline())
            return -1;
        int received = recv(ToSystem(socket), static_cast<char*>(buffer), count, 0);
        if (received != SOCKET_ERROR)
            return received;
        if (WSAGetLastError() != WSAEWOULDBLOCK) {
            RecordError();
            return -1;
        }
        if (WaitUntilReady(socket, false, idleEnd, context) != WaitResult::kReady)
            return -1;
    }
}

QZ_SocketHandle CQZ_Socket::ListenBeside(QZ_SocketHandle connected, uint8_t address[4], int32_t& port)
{
    sockaddr_in local;
    int size = sizeof local;
    if (getsockname(ToSystem(connected), reinterpret_cast<sockaddr*>(&local), &size) == SOCKET_ERROR ||
        local.sin_family != AF_INET) {
        RecordError();
        return kQZ_InvalidSocket;
    }
    const SOCKET handle = ToSystem(NewNonBlocking());
    if (handle == INVALID_SOCKET)
        return kQZ_InvalidSocket;
    local.sin_port = 0;
    size = sizeof local;
    if (bind(handle, reinterpret_cast<const sockaddr*>(&local), sizeof local) == SOCKET_ERROR ||
        getsockname(handle, reinterpret_cast<sockaddr*>(&local), &size) == SOCKET_ERROR || listen(handle, 3) == SOCKET_ERROR) {
        RecordError();
        closesocket(handle);
        return kQZ_InvalidSocket;
    }
    std::memcpy(address, &local.sin_addr, 4);
    port = ntohs(local.sin_port);
    return handle;
}

bool CQZ_Socket::GetPeerAddress(QZ_SocketHandle connected, uint8_t address[4])
{
    sockaddr_in peer;
    int size = sizeof peer;
    if (getpeername(ToSystem(connected), reinterpret_cast<sockaddr*>(&peer), &size) == SOCKET_ERROR ||
        peer.sin_family != AF_INET) {
        RecordError();
        return false;
    }
    std::memcpy(address, &peer.sin_addr, 4);
    return true;
}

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
        SOCKET handle = accept(ToSystem(listener), reinterpret_cast<sockaddr*>(&peer), &size);
        if (handle != INVALID_SOCKET) {
            if (peer.sin_family == AF_INET && std::memcmp(&peer.sin_addr, expected, 4) == 0) {
                u_long nonBlocking = 1;
                if (ioctlsocket(handle, FIONBIO, &nonBlocking) != SOCKET_ERROR)
                    return handle;
                RecordError();
                closesocket(handle);
                return kQZ_InvalidSocket;
            }
            closesocket(handle);
            continue;
        }
        if (WSAGetLastError() != WSAEWOULDBLOCK) {
            RecordError();
            return kQZ_InvalidSocket;
        }
        if (WaitUntilReady(listener, false, idleEnd, context) != WaitResult::kReady)
            return kQZ_InvalidSocket;
    }
}
