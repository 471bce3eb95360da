// CQZ_ConverterCallback_S_Delegate: the converter library's reports forwarded to the UI delegate of a document's work.
#pragma once

#include "QZ_ConverterCallback.h"

class CQZ_DocumentContext;

// A stop request to the work's thread stops the conversion.
class CQZ_ConverterCallback_S_Delegate final : public CQZ_ConverterCallback
{
public:
    explicit CQZ_ConverterCallback_S_Delegate(CQZ_DocumentContext* context) : moContext(context) {}
    CQZ_ConverterCallback_S_Delegate(const CQZ_ConverterCallback_S_Delegate&) = delete;
    CQZ_ConverterCallback_S_Delegate& operator=(const CQZ_ConverterCallback_S_Delegate&) = delete;
    ~CQZ_ConverterCallback_S_Delegate() = default;

    int32_t Progress(int32_t percent) override;
    void Status(const wchar_t* text) override;
    void Error(const wchar_t* text) override;
    void Warning(const wchar_t* text) override;

private:
    CQZ_DocumentContext* moContext;
};
