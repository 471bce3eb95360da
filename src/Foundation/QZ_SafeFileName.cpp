// The one rule that makes a file name from a document safe to create below a chosen folder.
#include "QZ_SafeFileName.h"

namespace {

bool IsRefusedInFileName(wchar_t c)
{
    return c < 32 || c == L'\\' || c == L'/' || c == L':' || c == L'*' || c == L'?' || c == L'"' || c == L'<' ||
           c == L'>' || c == L'|';
}

// Windows opens the device for these names whatever extension follows them.
bool IsDeviceName(const CQZ_String& name)
{
    static const wchar_t* const kDevices[] = {L"CON", L"PRN", L"AUX", L"NUL"};
    static const wchar_t* const kNumbered[] = {L"COM", L"LPT"};
    // The first dot counts, so "nul.tar.gz" has the stem "nul".
    const int32_t dot = name.Find(L'.');
    CQZ_String stem = dot >= 0 ? name.Left(dot) : name;
    // Blanks before the dot do not hide a device: "CON .txt" is still one.
    stem.TrimRight();
    for (const wchar_t* device : kDevices)
        if (stem.EqualNoCase(device))
            return true;
    // Exactly one digit from 1 to 9 counts, so "COM0" and "COM10" pass.
    if (stem.GetLength() == 4 && stem[3] >= L'1' && stem[3] <= L'9')
        for (const wchar_t* device : kNumbered)
            if (stem.Left(3).EqualNoCase(device))
                return true;
    return false;
}

bool IsDotsOnly(const CQZ_String& name)
{
    for (int32_t i = 0; i < name.GetLength(); ++i)
        if (name[i] != L'.')
            return false;
    // An empty name is not dots only, which leaves it for the fallback.
    return !name.IsEmpty();
}

} // namespace

CQZ_String QZ_MakeSafeFileName(const wchar_t* name, const wchar_t* fallback)
{
    CQZ_String safe;
    // A null name gives an empty string and so ends as the fallback.
    for (const wchar_t* c = name; c && *c; ++c)
        safe.AppendChar(IsRefusedInFileName(*c) ? L'_' : *c);
    // This must precede the trimming, which would empty ".." and give the fallback instead of "_".
    if (IsDotsOnly(safe))
        return CQZ_String(L"_");
    int32_t end = safe.GetLength();
    while (end > 0 && (safe[end - 1] == L'.' || safe[end - 1] == L' '))
        --end;
    safe.Truncate(end);
    // Tested after trimming, so that "aux. " is seen as "aux" and becomes "_aux".
    if (IsDeviceName(safe)) {
        CQZ_String prefixed(L"_");
        prefixed.Append(safe);
        return prefixed;
    }
    return safe.IsEmpty() ? CQZ_String(fallback) : safe;
}

CQZ_String QZ_NumberFileName(const CQZ_String& name, int32_t number)
{
    const int32_t dot = name.ReverseFind(L'.');
    // A dot at the very start begins no extension: ".profile" with 2 is ".profile-2", while
    // "a.tar.gz" is "a.tar-2.gz".
    const bool hasExtension = dot > 0;
    CQZ_String numbered;
    numbered.Format(L"%s-%d%s", (hasExtension ? name.Left(dot) : name).GetText(), number,
                    hasExtension ? name.MidFrom(dot).GetText() : L"");
    return numbered;
}
