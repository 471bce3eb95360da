// The socket's portable part: its error record, the cancel test, host names and the resolver in use.
#include "QZ_Socket.h"

#include <atomic>

#include "QZ_URL.h"

namespace {

// Checks host names, hands them to a replaceable resolver and builds whole transfers from partial
// ones. LookUpHost narrows a name only after the character and length tests and records an error
// when it fails; SendText and Receive loop until the full count is through. The resolver is shared
// by all sockets, hence atomic, and null stands for the system's.
std::atomic<QZ_HostResolver> gResolver{nullptr};

bool IsHostNameCharacter(wchar_t c)
{
    return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9') || c == L'-' ||
        c == L'.';
}

} // namespace

CQZ_Socket::CQZ_Socket() : mFlags(0), mLastError(0), mTimeoutKey(nullptr), mDeadline(0) {}

// Takes charge of the deadline only when the socket has none, so of nested scopes the outermost
// sets and clears it, and an inner one cannot extend it.
CQZ_TransferDeadline::CQZ_TransferDeadline(CQZ_Socket& socket) : mSocket(socket), mOwn(socket.GetDeadline() == 0)
{
    if (mOwn)
        mSocket.SetDeadline(CQZ_Socket::TransferDeadlineFromNow());
}

CQZ_TransferDeadline::~CQZ_TransferDeadline()
{
    if (mOwn)
        mSocket.SetDeadline(0);
}

int32_t CQZ_Socket::RecordError(int32_t code)
{
    mFlags |= kError;
    mLastError = code;
    return code;
}

QZ_HostResolver CQZ_Socket::SetResolver(QZ_HostResolver resolver)
{
    QZ_HostResolver previous = gResolver.exchange(resolver);
    return previous ? previous : &ResolveWithSystem;
}

bool CQZ_Socket::IsPlainHostName(const wchar_t* host)
{
    if (!host || !*host)
        return false;
    for (; *host; ++host)
        if (!IsHostNameCharacter(*host))
            return false;
    return true;
}

// Only plain names reach the resolver, so the narrow text is the name itself.
bool CQZ_Socket::LookUpHost(const CQZ_URL& url, CQZ_HostEntry& entry, CQZ_DocumentContext&)
{
    const CQZ_String& host = url.GetHost();
    if (!IsPlainHostName(host)) {
        RecordError(kQZ_SocketHostNotFound);
        return false;
    }
    char name[256];
    // The longest name that fits has 255 characters, as the terminator takes the last byte; the
    // copy loop includes it through its <=.
    if (host.GetLength() >= static_cast<int32_t>(sizeof name)) {
        RecordError(kQZ_SocketHostNotFound);
        return false;
    }
    for (int32_t i = 0; i <= host.GetLength(); ++i)
        name[i] = static_cast<char>(host[i]);
    QZ_HostResolver resolver = gResolver.load();
    int32_t error = 0;
    if (!(resolver ? resolver : &ResolveWithSystem)(name, entry, error)) {
        // A resolver that fails without giving a code counts as host not found, so the failure is
        // not recorded as 0.
        RecordError(error ? error : kQZ_SocketHostNotFound);
        return false;
    }
    return true;
}

bool CQZ_Socket::SendText(QZ_SocketHandle socket, const wchar_t* text, int32_t length, CQZ_DocumentContext& context)
{
    // The whole text is tested before the first piece goes, so a unit above 255 near the end does
    // not leave part of the text sent.
    for (int32_t i = 0; i < length; ++i)
        if (static_cast<uint16_t>(text[i]) > 0xFF)
            return false;
    uint8_t piece[1024];
    for (int32_t done = 0; done < length;) {
        int32_t count = length - done < static_cast<int32_t>(sizeof piece) ? length - done : sizeof piece;
        for (int32_t i = 0; i < count; ++i)
            piece[i] = static_cast<uint8_t>(text[done + i]);
        if (!Send(socket, piece, count, context))
            return false;
        done += count;
    }
    return true;
}

bool CQZ_Socket::Receive(QZ_SocketHandle socket, void* buffer, int32_t count, CQZ_DocumentContext& context)
{
    auto* bytes = static_cast<uint8_t*>(buffer);
    for (int32_t done = 0; done < count;) {
        int32_t received = ReceiveSome(socket, bytes + done, count - done, context);
        // A close by the peer (0) must end the loop like a failure (-1), since done would no
        // longer advance.
        if (received <= 0)
            return false;
        done += received;
    }
    return true;
}
