// CQZ_VApplication: the application's version texts.
#include "QZ_VApplication.h"

namespace {

constexpr wchar_t kMajorVersion[] = L"1.0";
constexpr wchar_t kMinorVersion[] = L"005";
constexpr wchar_t kBuildDate[] = L"May 25 1998";
constexpr wchar_t kBuildTime[] = L"18:37:41";
constexpr wchar_t kBuildTool[] = L"GNU C++ for mingw-w64";
constexpr const wchar_t* kEditions[] = {L"[Golden Master]", L"[Sans Java]", L"[Unicode]"};

CQZ_String MakeVersion()
{
    CQZ_String version;
    version.Format(L"%s-%s", kMajorVersion, kMinorVersion);
    return version;
}

CQZ_String MakeBuildStamp()
{
    CQZ_String stamp;
    stamp.Format(L"[%s %s - %s]", kBuildDate, kBuildTime, kBuildTool);
    return stamp;
}

// A separator goes only between texts, and never after a text that ends with a blank.
CQZ_String MakeEditionText()
{
    CQZ_String text;
    for (const wchar_t* edition : kEditions) {
        const int32_t length = text.GetLength();
        if (length > 0 && text.GetText()[length - 1] != L' ')
            text += L", ";
        text += edition;
    }
    return text;
}

} // namespace

const CQZ_String& CQZ_VApplication::GetMajorVersion()
{
    static const CQZ_String version(kMajorVersion);
    return version;
}

const CQZ_String& CQZ_VApplication::GetMinorVersion()
{
    static const CQZ_String version(kMinorVersion);
    return version;
}

const CQZ_String& CQZ_VApplication::GetVersion()
{
    static const CQZ_String version = MakeVersion();
    return version;
}

const CQZ_String& CQZ_VApplication::GetBuildStamp()
{
    static const CQZ_String stamp = MakeBuildStamp();
    return stamp;
}

const CQZ_String& CQZ_VApplication::GetEditionText()
{
    static const CQZ_String text = MakeEditionText();
    return text;
}
