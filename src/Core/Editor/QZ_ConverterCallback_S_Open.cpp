// CQZ_ConverterCallback_S_Open and the open-time conversion of a foreign document into HTML.
#include "QZ_ConverterCallback_S_Open.h"

#include "QZ_ConverterLibrary.h"
#include "QZ_DocumentContext.h"
#include "QZ_UIDelegate.h"
#include "QZ_URL.h"
#include "QZ_URLOpener.h"
#include "QZ_VThreadLock.h"

namespace {

// Runs the conversion of a foreign document and carries the converter library's reports to the
// opener and the UI delegate. QZ_ConvertForeignDocument gets the library, sets the opener's
// starting progress and passes ConvertDoc a callback that lives on its own stack. While the
// library works, Progress and Show store what they receive under the opener's progress lock, and
// Show then passes the text to the delegate. A stop request goes back to the library as the return
// value of Progress.
constexpr int32_t kConversionStarted = 100;

} // namespace

int32_t CQZ_ConverterCallback_S_Open::Progress(int32_t percent)
{
    {
        CQZ_VThreadLockHold hold(moOpener->GetProgressLock());
        moOpener->SetProgress(percent);
    }
    // The answer is 0 once the work is cancelled and 1 otherwise, also when there is no context to
    // ask.
    return moContext && moContext->IsCancelled() ? 0 : 1;
}

void CQZ_ConverterCallback_S_Open::Status(const wchar_t* text)
{
    Show(EKind::kStatus, text);
}

void CQZ_ConverterCallback_S_Open::Error(const wchar_t* text)
{
    Show(EKind::kError, text);
}

void CQZ_ConverterCallback_S_Open::Warning(const wchar_t* text)
{
    Show(EKind::kWarning, text);
}

// The text is copied as it is: a "%" in a library's message is no pattern.
void CQZ_ConverterCallback_S_Open::Show(EKind kind, const wchar_t* text)
{
    if (!text)
        return;
    CQZ_String line;
    {
        CQZ_VThreadLockHold hold(moOpener->GetProgressLock());
        moOpener->SetMessage(text);
        // The copy is made under the lock, so the delegate can be called after its release without
        // holding up a reader of the progress.
        line = moOpener->GetMessage();
    }
    line.AppendChar(L'\n');
    CQZ_UIDelegate* delegate = moContext ? moContext->GetUIDelegate() : nullptr;
    if (!delegate)
        return;
    if (kind == EKind::kStatus)
        delegate->ShowStatus(line.GetText());
    else if (kind == EKind::kError)
        delegate->ShowError(line.GetText());
    else
        delegate->ShowMessage(line.GetText());
}

bool QZ_ConvertForeignDocument(const CQZ_URL& url, CQZ_URL& result, CQZ_DocumentContext& context,
                               CQZ_URLOpener& opener)
{
    CQZ_ConverterLibrary* library = QZ_GetConverterLibrary(&context);
    if (!library)
        return false;
    wchar_t output[CQZ_ConverterLibrary::kPathCapacity] = {};
    {
        CQZ_VThreadLockHold hold(opener.GetProgressLock());
        opener.SetProgress(kConversionStarted);
    }
    CQZ_ConverterCallback_S_Open callback(&context, &opener);
    if (library->ConvertDoc(url.GetFilePath(), output, &callback) != 0) {
        if (CQZ_UIDelegate* delegate = context.GetUIDelegate())
            delegate->Beep();
        return false;
    }
    // Ends the text even if the library filled the whole buffer; the last character is then lost.
    output[CQZ_ConverterLibrary::kPathCapacity - 1] = L'\0';
    result.SetFilePath(output);
    return true;
}
