// The HTTP exchange over the socket: connect, send the request, read the answer into the stream.
#include "QZ_HTTPConnection.h"

#include "QZ_DocumentContext.h"
#include "QZ_Stream.h"
#include "QZ_URL.h"

namespace {

// The port text as a number; anything but 1 to 65535 in decimal digits gives 0, which no
// connection takes.
int32_t ReadPort(const CQZ_String& text)
{
    // A URL without a port text means the HTTP default, while the text "0" runs through the loop
    // and gives 0.
    if (text.IsEmpty())
        return CQZ_HTTPConnection::kDefaultPort;
    int32_t port = 0;
    for (int32_t i = 0; i < text.GetLength(); ++i) {
        wchar_t c = text[i];
        // The limit is checked after each digit, so the product never exceeds 655359 and cannot
        // overflow; "65536" gives 0 at its last digit.
        if (c < L'0' || c > L'9' || (port = port * 10 + (c - L'0')) > 0xFFFF)
            return 0;
    }
    return port;
}

} // namespace

CQZ_HTTPConnection::CQZ_HTTPConnection()
    : mErrorFlag(0), mErrorCode(0), moOutput(nullptr), moURL(nullptr), mSocketHandle(kQZ_InvalidSocket)
{
}

CQZ_HTTPConnection::~CQZ_HTTPConnection()
{
    CloseSocket();
}

void CQZ_HTTPConnection::CloseSocket()
{
    CQZ_Socket::Close(mSocketHandle);
    // The handle is reset so that a later close does not hit a number the system has since given
    // to another socket.
    mSocketHandle = kQZ_InvalidSocket;
}

void CQZ_HTTPConnection::RecordError(int32_t code)
{
    mErrorFlag = 1;
    mErrorCode = code;
}

bool CQZ_HTTPConnection::LookUpHost(CQZ_DocumentContext& context)
{
    return moURL && mSocket.LookUpHost(*moURL, mHost, context);
}

bool CQZ_HTTPConnection::Connect(CQZ_DocumentContext& context)
{
    if (!moURL)
        return false;
    // A repeated call drops the earlier socket first; overwriting its handle would leak it.
    CloseSocket();
    mSocketHandle = mSocket.Connect(ReadPort(moURL->GetPort()), mHost, context);
    return mSocketHandle != kQZ_InvalidSocket;
}

bool CQZ_HTTPConnection::SendRequest(CQZ_DocumentContext& context, int32_t method)
{
    // Clearing the reader before anything can fail keeps a previous answer's status and headers
    // from showing after an early return.
    mResponse.Start(moOutput, false);
    CQZ_String request;
    CQZ_TransferDeadline deadline(mSocket);
    // The request is built first, so an unusable method or host costs no connection. Connect uses
    // mHost, which LookUpHost has to have filled before, since nothing here does so.
    if (!moURL || !MakeRequest(*moURL, method, request) || !Connect(context))
        return false;
    bool result = !context.IsCancelled() &&
        mSocket.SendText(mSocketHandle, request, request.GetLength(), context) && ReadResponse(false, context);
    CloseSocket();
    if (moOutput)
        moOutput->SetEightBitInput(true);
    return result;
}

bool CQZ_HTTPConnection::ReadResponse(bool headersOnly, CQZ_DocumentContext& context)
{
    mResponse.Start(moOutput, headersOnly);
    mReceiveBuffer.resize(kReceiveBlock);
    for (;;) {
        int32_t received = mSocket.ReceiveSome(mSocketHandle, mReceiveBuffer.data(), kReceiveBlock, context);
        if (received < 0) {
            if (mSocket.HasError())
                RecordError(mSocket.GetLastError());
            return false;
        }
        // Zero bytes means the peer closed, which ends an HTTP/1.0 body; Finish then decides
        // whether the answer is whole.
        if (received == 0)
            return mResponse.Finish();
        if (!mResponse.Feed(mReceiveBuffer.data(), received))
            return false;
        // Holds only in a headers-only read; otherwise the loop goes on until the peer closes,
        // even after Content-Length bytes have come.
        if (mResponse.IsComplete())
            return true;
    }
}
