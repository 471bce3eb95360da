// Reading and writing the callers' path buffers within their 1024 units.
#include "QZ_ConverterPathBuffer.h"

// Moves paths between fixed-size caller buffers and strings. Reading stops at the buffer's end
// even without a zero.
CQZ_String QZ_ReadPathBuffer(const wchar_t* buffer)
{
    int32_t length = 0;
    while (length < kQZ_PathBufferUnits && buffer[length] != 0)
        ++length;
    return CQZ_String(buffer, length);
}

bool QZ_WritePathBuffer(wchar_t* buffer, const CQZ_String& path)
{
    const int32_t length = path.GetLength();
    // Equality fails too, because the zero needs a unit: 1023 characters fit, 1024 do not.
    if (length >= kQZ_PathBufferUnits)
        return false;
    for (int32_t i = 0; i < length; ++i)
        buffer[i] = path[i];
    buffer[length] = 0;
    return true;
}

CQZ_String QZ_PathTooLongMessage(const CQZ_String& path)
{
    CQZ_String message;
    message.Format(L"The path \"%s\" is too long.", path.GetText());
    return message;
}
