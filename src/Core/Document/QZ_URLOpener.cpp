// The URL opener: the named lock, the redirect and failure registries, the content cache and local files.
#include "QZ_URLOpener.h"

#include <cstdarg>
#include <initializer_list>

#include "QZ_DocumentContext.h"
#include "QZ_FailedURL.h"
#include "QZ_FileInfo.h"
#include "QZ_Redirect.h"
#include "QZ_SettingsKeys.h"
#include "QZ_SettingsStore.h"
#include "QZ_Stream.h"
#include "QZ_TextImporter.h"
#include "QZ_UIDelegate.h"
#include "QZ_URLCache.h"

namespace {

bool IsOneOf(const CQZ_String& type, std::initializer_list<const wchar_t*> types)
{
    for (const wchar_t* each : types)
        if (type.EqualNoCase(each))
            return true;
    return false;
}

} // namespace

CQZ_Stream* CQZ_URLOpener::NewHeldStream()
{
    auto* stream = new CQZ_Stream;
    CQZ_Stream::TakeReference(stream);
    return stream;
}

CQZ_URLOpener::CQZ_URLOpener()
    : moContentCache(QZ_GetDocumentURLCache()), mConverting(true), moResultStream(nullptr), mProgress(0)
{
}

CQZ_URLOpener::~CQZ_URLOpener()
{
    SetResultStream(nullptr);
}

void CQZ_URLOpener::SetResultStream(CQZ_Stream* stream)
{
    CQZ_Stream::TakeReference(stream);
    CQZ_Stream::DropReference(moResultStream);
    moResultStream = stream;
}

// Formats into the message and hands it to the delegate; a trace only when "Verbose" is on.
void CQZ_URLOpener::Report(CQZ_DocumentContext& context, EReport kind, const wchar_t* pattern, ...)
{
    va_list args;
    va_start(args, pattern);
    mMessage.FormatV(pattern, args);
    va_end(args);
    CQZ_UIDelegate* delegate = context.GetUIDelegate();
    if (!delegate)
        return;
    if (kind == EReport::kError)
        delegate->ShowError(mMessage);
    else if (kind == EReport::kStatus)
        delegate->ShowStatus(mMessage);
    else if (CQZ_UIDelegate::IsVerbose())
        delegate->Trace(mMessage);
}

// The failure is recorded for the URL, so that the next open fails at once, and shown.
void CQZ_URLOpener::Fail(CQZ_DocumentContext& context, const CQZ_URL& url, const wchar_t* pattern,
                         const wchar_t* argument)
{
    Report(context, EReport::kError, pattern, argument);
    RecordFailure(url, mMessage);
}

void CQZ_URLOpener::RecordFailure(const CQZ_URL& url, const wchar_t* message)
{
    QZ_ForgetFailedURL(url);
    CQZ_VThreadLockHold guard(QZ_GetFailedURLRegistryLock());
    QZ_AddFailedURL(new CQZ_FailedURL(url, message), url);
}

bool CQZ_URLOpener::Open(CQZ_DocumentContext& context)
{
    SetResultStream(nullptr);
    CQZ_URL working(mRequest.GetURL());
    mOpenedURL = working;
    CQZ_VThreadNamedLock lock(working.GetText());
    lock.LockWithUI(context, L"URL");

    FollowCachedRedirect(context, working);
    if (HasFailedBefore(context, working))
        return false;
    if (OpenFromCache(context, working))
        return true;
    CQZ_Stream* stream = nullptr;
    if (working.IsFile()) {
        stream = OpenLocalFile(context, working);
    } else if (working.IsFTP()) {
        stream = FetchFTP(context, working);
    } else if (working.IsHTTP()) {
        stream = FetchHTTP(context, working);
    } else {
        Fail(context, working, L"Can't open '%s': unsupported scheme.\n", working.GetText());
    }
    if (!stream)
        return false;
    Keep(stream, working.IsFile() ? working : CQZ_URL());
    return true;
}

// Only redirects between http URLs are followed; one to another scheme is ignored.
void CQZ_URLOpener::FollowCachedRedirect(CQZ_DocumentContext& context, CQZ_URL& working)
{
    CQZ_VThreadLockHold guard(QZ_GetRedirectCacheLock());
    const CQZ_Redirect* redirect = QZ_FindRedirect(working);
    if (!redirect || !working.IsHTTP() || !redirect->GetTo().IsHTTP())
        return;
    Report(context, EReport::kTrace, L"URL '%s' previously redirected to '%s'.\n", working.GetText().GetText(),
           redirect->GetTo().GetText().GetText());
    working = redirect->GetTo();
}

bool CQZ_URLOpener::HasFailedBefore(CQZ_DocumentContext& context, const CQZ_URL& working)
{
    CQZ_VThreadLockHold guard(QZ_GetFailedURLRegistryLock());
    if (!QZ_FindFailedURL(working))
        return false;
    Report(context, EReport::kStatus, L"URL '%s' failed previously - bailing out.\n", working.GetText().GetText());
    return true;
}

bool CQZ_URLOpener::OpenFromCache(CQZ_DocumentContext& context, const CQZ_URL& working)
{
    if (!moContentCache)
        return false;
    CQZ_VThreadLockHold guard(moContentCache->GetLock());
    const CQZ_URLCacheEntry* entry = moContentCache->Find(working);
    if (!entry)
        return false;
    Report(context, EReport::kStatus, L"Using cached version of \n'%s'.\n", working.GetText().GetText());
    SetResultStream(entry->GetStream());
    mOpenedURL = working;
    return true;
}

// Pictures, style sheets, HTML and the templates are read as they are, by name or by the type
// the caller expects.
bool CQZ_URLOpener::IsTakenUnchanged(const CQZ_URL& url) const
{
    return url.IsImageFile() || url.IsStyleSheet() || url.IsStyleSheetTemplate() || url.IsHTMLFile() ||
        url.IsDocumentTemplate() || url.IsFormTemplate() || url.IsAppletTemplate() || url.IsTableTemplate() ||
        IsOneOf(mContentType, {L"image/gif", L"image/jpeg", L"image/png", L"image/bmp", L"text/css", L"text/html"});
}

CQZ_Stream* CQZ_URLOpener::OpenLocalFile(CQZ_DocumentContext& context, const CQZ_URL& working)
{
    Report(context, EReport::kStatus, L"Opening local file \n'%s'...\n", working.GetText().GetText());
    mOpenedURL = working;
    if (!IsTakenUnchanged(working) && mConverting) {
        if (working.IsTextFile())
            return ConvertTextFile(context, working);
        if (QZ_GetBoolSetting(kQZ_KeyDeveloper)) {
            if (!ConvertForeignFile(context, working))
                return nullptr;
        } else {
            Report(context, EReport::kStatus, L"Note! Conversion of foreign document formats temporaily disabled!\n");
        }
    }
    return ReadLocalFile(context);
}

CQZ_Stream* CQZ_URLOpener::ConvertTextFile(CQZ_DocumentContext& context, const CQZ_URL& working)
{
    CQZ_Stream input;
    if (!input.OpenFile(working)) {
        Report(context, EReport::kError, L"Could not open file text file %s\n", working.GetFilePath().GetText());
        return nullptr;
    }
    CQZ_Stream* html = NewHeldStream();
    html->OpenMemory();
    Report(context, EReport::kStatus, L"Converting text file to html...\n");
    CQZ_TextImporter importer;
    importer.Convert(context, input, *html);
    if (context.IsCancelled()) {
        CQZ_Stream::DropReference(html);
        return nullptr;
    }
    html->Rewind();
    mOpenedURL = working;
    mOpenedURL.SetExtension(L"htm");
    Report(context, EReport::kStatus, L"Done\n");
    return html;
}

CQZ_Stream* CQZ_URLOpener::ReadLocalFile(CQZ_DocumentContext& context)
{
    CQZ_Stream* stream = NewHeldStream();
    const wchar_t* failure = nullptr;
    if (!stream->OpenFileCopy(mOpenedURL))
        failure = L"Could not open '%s'.\n";
    else if (stream->GetByteLength() == 0)
        failure = L"File '%s' is empty!\n";
    if (failure) {
        Fail(context, mOpenedURL, failure, mOpenedURL.GetText());
        CQZ_Stream::DropReference(stream);
        return nullptr;
    }
    if (context.IsCancelled()) {
        CQZ_Stream::DropReference(stream);
        return nullptr;
    }
    return stream;
}

// The stream, with the reference its maker holds, becomes the result and goes into the content
// cache under the opened URL, with the directory entry of the local file it was read from.
void CQZ_URLOpener::Keep(CQZ_Stream* stream, const CQZ_URL& localFile)
{
    CQZ_Stream::DropReference(moResultStream);
    moResultStream = stream;
    if (!moContentCache)
        return;
    auto* entry = new CQZ_URLCacheEntry(mOpenedURL);
    if (localFile.IsFile())
        entry->GetFileInfo().Read(localFile);
    entry->SetStream(stream);
    CQZ_VThreadLockHold guard(moContentCache->GetLock());
    moContentCache->Add(entry, mOpenedURL);
}
