// The HTTP request text: request line, the fixed headers and a form POST's body, all plain ASCII.
#include "QZ_HTTPConnection.h"

#include "QZ_PercentEncode.h"
#include "QZ_URL.h"

namespace {

// Controls, blanks, DEL and everything above 127: so that no CR, LF or NUL reaches the wire.
bool MustEncodeInRequest(uint32_t codePoint, void*)
{
    return codePoint <= 0x20 || codePoint >= 0x7F;
}

void AppendEncoded(CQZ_String& out, const CQZ_String& text)
{
    QZ_AppendPercentEncoded(out, text, text.GetLength(), MustEncodeInRequest, nullptr);
}

// A URL's query runs to its end and so takes a "#" and what follows; that fragment belongs to
// the page, never to the server.
CQZ_String QueryWithoutFragment(const CQZ_String& query)
{
    int32_t hash = query.Find(L'#');
    return hash < 0 ? query : query.Left(hash);
}

} // namespace

bool CQZ_HTTPConnection::MakeRequest(const CQZ_URL& url, int32_t method, CQZ_String& request)
{
    const bool post = method == CQZ_URL::kMethodPost;
    if ((method != CQZ_URL::kMethodGet && !post) || !CQZ_Socket::IsPlainHostName(url.GetHost()))
        return false;
    request = post ? L"POST /" : L"GET /";
    for (int32_t i = 0; i < url.GetSegmentCount(); ++i) {
        if (i > 0)
            request.AppendChar(L'/');
        AppendEncoded(request, url.GetSegmentAt(i)->GetText());
    }
    if (url.IsFolder() && url.GetSegmentCount() > 0)
        request.AppendChar(L'/');
    CQZ_String query;
    AppendEncoded(query, QueryWithoutFragment(url.GetQuery()));
    if (!post && !query.IsEmpty()) {
        request.AppendChar(L'?');
        request.Append(query);
    }
    request.AppendWide(L" HTTP/1.0\r\n");
    if (post) {
        CQZ_String length;
        length.Format(L"Content-Length: %d\r\n", query.GetLength());
        request.Append(length);
        request.AppendWide(L"Content-Type: application/x-www-form-urlencoded\r\n");
    }
    request.AppendWide(L"User-Agent: Mozilla/4.0 (compatible; Brelloc Drune)\r\n");
    request.AppendWide(L"Host: ");
    request.Append(url.GetHost());
    request.AppendWide(L"\r\n");
    request.AppendWide(L"Accept: image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, */*\r\n");
    request.AppendWide(L"Accept-Charset: iso-8859-1,*\r\n");
    request.AppendWide(L"\r\n");
    if (post)
        request.Append(query);
    return true;
}
