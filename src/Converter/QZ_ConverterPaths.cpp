// Path helpers of the converter library: extensions, last components and folders.
#include "QZ_ConverterPaths.h"

namespace {

bool IsSeparator(wchar_t c)
{
    return c == L'/' || c == L'\\';
}

bool IsColon(wchar_t c)
{
    return c == L':';
}

// Index of the n-th matching character from the end, or -1 when there are fewer or the n-th is the
// first character.
int32_t FindFromEnd(const CQZ_String& path, int32_t count, bool (*matches)(wchar_t))
{
    int32_t found = 0;
    for (int32_t i = path.GetLength() - 1; i >= 0; --i) {
        if (matches(path[i]) && ++found == count)
            return i > 0 ? i : -1;
    }
    return -1;
}

} // namespace

CQZ_String QZ_ChangeExtension(const CQZ_String& path, const wchar_t* extension)
{
    int32_t componentStart = 0;
    for (int32_t i = path.GetLength() - 1; i >= 0; --i) {
        if (IsSeparator(path[i]) || IsColon(path[i])) {
            componentStart = i + 1;
            break;
        }
    }
    const int32_t dot = path.ReverseFind(L'.');
    CQZ_String result = dot >= componentStart ? path.Left(dot) : path;
    result += L'.';
    result += extension;
    return result;
}

CQZ_String QZ_LastPathComponents(const CQZ_String& path, int32_t count)
{
    if (count < 1)
        return path;
    int32_t stop = FindFromEnd(path, count, IsSeparator);
    if (stop < 0)
        stop = FindFromEnd(path, count, IsColon);
    return stop < 0 ? path : path.MidFrom(stop + 1);
}

CQZ_String QZ_PathDirectory(const CQZ_String& path)
{
    int32_t end = path.ReverseFind(L'/');
    if (end < 0)
        end = path.ReverseFind(L'\\');
    if (end >= 0)
        return path.Left(end + 1);
    const int32_t colon = path.ReverseFind(L':');
    if (colon < 0)
        return CQZ_String();
    CQZ_String drive = path.Left(colon + 1);
    drive += L'\\';
    return drive;
}
