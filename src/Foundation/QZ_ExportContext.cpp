// The export context's text output.
#include "QZ_ExportContext.h"

CQZ_ExportContext::CQZ_ExportContext() = default;

void CQZ_ExportContext::Write(const wchar_t* text)
{
    mText.AppendWide(text);
}

void CQZ_ExportContext::NewLine()
{
    mText.AppendWide(L"\r\n");
}
