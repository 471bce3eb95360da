// The converter context's Windows part: making the folders that pictures are written to.
#include "QZ_ConverterContext.h"

#include "QP_Windows.h"
#include "QZ_ConverterCallback.h"

namespace {

CQZ_String SystemErrorText(DWORD error)
{
    wchar_t* text = nullptr;
    const DWORD length =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    CQZ_String result;
    if (length > 0 && text) {
        // The system's text ends with a line end, which the warning does not want.
        DWORD end = length;
        while (end > 0 && (text[end - 1] == L'\r' || text[end - 1] == L'\n' || text[end - 1] == L' '))
            --end;
        text[end] = 0;
        result = text;
    } else {
        result.Format(L"error %u", static_cast<unsigned>(error));
    }
    if (text)
        LocalFree(text);
    return result;
}

} // namespace

void CQZ_ConverterContext::MakePictureFolder(const CQZ_String& folder, CQZ_ConverterCallback* callback) const
{
    if (CreateDirectoryW(folder, nullptr))
        return;
    const DWORD error = GetLastError();
    if (error == ERROR_ALREADY_EXISTS)
        return;
    CQZ_String warning;
    warning.Format(L"Cannot mkdir \"%s\": %s", folder.GetText(), SystemErrorText(error).GetText());
    callback->Warning(warning);
}
