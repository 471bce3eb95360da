// CQZ_HTTPConnection: one HTTP/1.0 exchange: connect, send a GET or a form POST, read the answer.
#pragma once

#include <cstdint>
#include <vector>

#include "QZ_HTTPResponse.h"
#include "QZ_Object.h"
#include "QZ_Socket.h"

class CQZ_DocumentContext;
class CQZ_Stream;
class CQZ_URL;

// One object per request; redirects and retries make new ones. An error status (404, 500 ...)
// is an answer like any other: the exchange succeeds and the caller reads the status. An answer
// that is not whole fails the exchange (GetResponse().GetFailure() says how). The exchange ends by
// the socket's deadline: one given by the caller for a whole fetch, or its own from now.
class CQZ_HTTPConnection : public CQZ_Exportable
{
public:
    static constexpr int32_t kDefaultPort = 80;
    // Receives take at most this many bytes at a time.
    static constexpr int32_t kReceiveBlock = 64 * 1024;

    CQZ_HTTPConnection();
    ~CQZ_HTTPConnection() override;
    CQZ_HTTPConnection(const CQZ_HTTPConnection&) = delete;
    CQZ_HTTPConnection& operator=(const CQZ_HTTPConnection&) = delete;

    void SetURL(const CQZ_URL* url) { moURL = url; }
    void SetOutputStream(CQZ_Stream* stream) { moOutput = stream; }
    void SetDeadline(uint64_t moment) { mSocket.SetDeadline(moment); }

    bool LookUpHost(CQZ_DocumentContext& context);
    bool Connect(CQZ_DocumentContext& context);
    // The whole exchange for CQZ_URL::kMethodGet or kMethodPost; false without sending for any
    // other method. The output stream is marked as 8-bit text afterwards.
    bool SendRequest(CQZ_DocumentContext& context, int32_t method);
    bool ReadResponse(bool headersOnly, CQZ_DocumentContext& context);
    void RecordError(int32_t code);

    bool HasError() const { return mErrorFlag != 0; }
    int32_t GetErrorCode() const { return mErrorCode; }
    const CQZ_Socket& GetSocket() const { return mSocket; }
    const CQZ_HTTPResponse& GetResponse() const { return mResponse; }
    int32_t GetStatusCode() const { return mResponse.GetStatusCode(); }
    const CQZ_String& GetStatusText() const { return mResponse.GetStatusText(); }
    const CQZ_String& GetContentType() const { return mResponse.GetContentType(); }
    const CQZ_String& GetContentEncoding() const { return mResponse.GetContentEncoding(); }
    int32_t GetContentLength() const { return mResponse.GetContentLength(); }
    int32_t GetBodyLength() const { return mResponse.GetBodyLength(); }
    const CQZ_String& GetLocation() const { return mResponse.GetLocation(); }

    // The request text for the URL: every character of its path and query that is a control,
    // a blank, DEL or above 127 percent-encoded (as UTF-8), so the text is plain ASCII. False for
    // another method or a host of anything but letters, digits, "-" and ".". No port, fragment
    // or login goes into it.
    static bool MakeRequest(const CQZ_URL& url, int32_t method, CQZ_String& request);

private:
    void CloseSocket();

    int32_t mErrorFlag;
    int32_t mErrorCode;
    CQZ_HTTPResponse mResponse;
    CQZ_Stream* moOutput;
    const CQZ_URL* moURL;
    CQZ_Socket mSocket;
    QZ_SocketHandle mSocketHandle;
    CQZ_HostEntry mHost;
    std::vector<uint8_t> mReceiveBuffer;
};
