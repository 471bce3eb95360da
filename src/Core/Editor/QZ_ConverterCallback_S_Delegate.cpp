// CQZ_ConverterCallback_S_Delegate: progress checks the stop request; texts go to the delegate line by line.
#include "QZ_ConverterCallback_S_Delegate.h"

#include "QZ_DocumentContext.h"
#include "QZ_String.h"
#include "QZ_UIDelegate.h"

namespace {

// The text as one line, or null when there is no text or nobody to show it.
bool LineFor(CQZ_DocumentContext* context, const wchar_t* text, CQZ_String& line, CQZ_UIDelegate*& delegate)
{
    delegate = context ? context->GetUIDelegate() : nullptr;
    if (!text || !delegate)
        return false;
    line.Format(L"%s\n", text);
    return true;
}

} // namespace

int32_t CQZ_ConverterCallback_S_Delegate::Progress(int32_t)
{
    return moContext && moContext->IsCancelled() ? 0 : 1;
}

void CQZ_ConverterCallback_S_Delegate::Status(const wchar_t* text)
{
    CQZ_String line;
    CQZ_UIDelegate* delegate = nullptr;
    if (LineFor(moContext, text, line, delegate))
        delegate->ShowStatus(line.GetText());
}

void CQZ_ConverterCallback_S_Delegate::Error(const wchar_t* text)
{
    CQZ_String line;
    CQZ_UIDelegate* delegate = nullptr;
    if (LineFor(moContext, text, line, delegate))
        delegate->ShowError(line.GetText());
}

void CQZ_ConverterCallback_S_Delegate::Warning(const wchar_t* text)
{
    CQZ_String line;
    CQZ_UIDelegate* delegate = nullptr;
    if (LineFor(moContext, text, line, delegate))
        delegate->ShowMessage(line.GetText());
}
