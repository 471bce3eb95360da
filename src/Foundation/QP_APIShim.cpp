// The shim's wide switch and the conversions its narrow path shares.
#include "QP_APIShim.h"

#include <cstring>
#include <string>

#include "QP_NarrowRecords.h"
#include "QZ_String.h"

namespace {

bool gWideAPI = false;

int32_t CountedLength(const wchar_t* text, int32_t count)
{
    return count < 0 ? QZ_TextLength(text) : count;
}

std::unique_ptr<char[]> CopyOf(const char* text, int32_t length)
{
    std::unique_ptr<char[]> copy(new char[static_cast<size_t>(length) + 1]);
    std::memcpy(copy.get(), text, static_cast<size_t>(length));
    copy[length] = 0;
    return copy;
}

} // namespace

void QP_SetWideAPI(bool wide)
{
    gWideAPI = wide;
}

bool QP_IsWideAPI()
{
    return gWideAPI;
}

void QP_SelectAPIForPlatform()
{
    OSVERSIONINFOA version = {};
    version.dwOSVersionInfoSize = sizeof version;
    if (!GetVersionExA(&version))
        return;
    QP_SetWideAPI(version.dwPlatformId != VER_PLATFORM_WIN32_WINDOWS && version.dwPlatformId != VER_PLATFORM_WIN32s);
}

std::unique_ptr<char[]> QP_WideToNarrowCopy(const wchar_t* text, int32_t count, int32_t* narrowLength)
{
    CQZ_String counted(text, CountedLength(text, count));
    CQZ_NarrowString narrow(counted);
    if (narrowLength)
        *narrowLength = narrow.GetLength();
    return CopyOf(narrow.GetText(), narrow.GetLength());
}

std::unique_ptr<char[]> QP_WideToNarrowMultiString(const wchar_t* list)
{
    if (!list)
        return nullptr;
    std::string joined;
    for (const wchar_t* text = list; *text; text += QZ_TextLength(text) + 1) {
        CQZ_NarrowString narrow(text);
        joined.append(narrow.GetText(), static_cast<size_t>(narrow.GetLength()) + 1);
    }
    joined.push_back(0);
    return CopyOf(joined.data(), static_cast<int32_t>(joined.size()));
}

CQP_NarrowArgument::CQP_NarrowArgument(const wchar_t* text)
{
    if (IS_INTRESOURCE(text)) {
        mPointer = reinterpret_cast<const char*>(text);
        return;
    }
    mText.Assign(text);
    mPointer = mText.GetText();
}

int32_t QP_WidenInto(const char* narrow, wchar_t* buffer, int32_t capacity)
{
    if (!buffer || capacity <= 0)
        return 0;
    CQZ_String wide(narrow ? narrow : "");
    int32_t length = wide.GetLength() < capacity ? wide.GetLength() : capacity - 1;
    std::memcpy(buffer, wide.GetText(), static_cast<size_t>(length) * sizeof(wchar_t));
    buffer[length] = 0;
    return length;
}

std::unique_ptr<char[]> QP_NarrowBuffer(const wchar_t* initial, DWORD capacity)
{
    std::unique_ptr<char[]> buffer(new char[capacity + 1]());
    CQZ_NarrowString narrow(initial);
    size_t length = static_cast<size_t>(narrow.GetLength());
    std::memcpy(buffer.get(), narrow.GetText(), length < capacity ? length : (capacity ? capacity - 1 : 0));
    return buffer;
}
