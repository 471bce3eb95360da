// The debug log: formatting with a length limit and the debugger output.
#include "QZ_DebugPrint.h"

#include "QP_Windows.h"
#include "QZ_NarrowString.h"

namespace {
const int32_t kMaxDebugUnits = 10240;
}

CQZ_String QZ_FormatDebugText(const wchar_t* pattern, va_list args)
{
    CQZ_String text;
    text.FormatV(pattern, args);
    if (text.GetLength() > kMaxDebugUnits)
        return text.Left(kMaxDebugUnits);
    return text;
}

void QZ_DebugPrint(const wchar_t* pattern, ...)
{
    va_list args;
    va_start(args, pattern);
    CQZ_String text = QZ_FormatDebugText(pattern, args);
    va_end(args);
    OutputDebugStringA(CQZ_NarrowString(text).GetText());
}
