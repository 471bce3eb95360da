// CQZ_ConverterCallback_S_Open: the converter library's reports during an open, and QZ_ConvertForeignDocument.
#pragma once

#include "QZ_ConverterCallback.h"

class CQZ_DocumentContext;
class CQZ_URL;
class CQZ_URLOpener;

// Keeps the opener's progress and message, which the event that shows progress reads under the opener's
// progress lock, and forwards every text to the work's UI delegate as the delegate callback does.
class CQZ_ConverterCallback_S_Open final : public CQZ_ConverterCallback
{
public:
    CQZ_ConverterCallback_S_Open(CQZ_DocumentContext* context, CQZ_URLOpener* opener)
        : moContext(context), moOpener(opener)
    {
    }
    CQZ_ConverterCallback_S_Open(const CQZ_ConverterCallback_S_Open&) = delete;
    CQZ_ConverterCallback_S_Open& operator=(const CQZ_ConverterCallback_S_Open&) = delete;
    ~CQZ_ConverterCallback_S_Open() = default;

    int32_t Progress(int32_t percent) override;
    void Status(const wchar_t* text) override;
    void Error(const wchar_t* text) override;
    void Warning(const wchar_t* text) override;

private:
    enum class EKind { kStatus, kError, kWarning };

    void Show(EKind kind, const wchar_t* text);

    CQZ_DocumentContext* moContext;
    CQZ_URLOpener* moOpener;
};

// Converts the file of the URL into an HTML file through the converter library; on success the result names
// that file. A failed conversion beeps: the library has told the user why.
bool QZ_ConvertForeignDocument(const CQZ_URL& url, CQZ_URL& result, CQZ_DocumentContext& context,
                               CQZ_URLOpener& opener);
