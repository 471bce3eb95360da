// CQZ_VCursorHostList: splitting the host setting and matching link addresses against it, read once for the process.
#include "QZ_VCursorHostList.h"

#include <cwchar>

#include "QZ_SettingsStore.h"

namespace
{
constexpr const wchar_t* kCursorHostsSetting = L"OffensiveCursorHyperlinkHosts";
}

CQZ_VCursorHostList::CQZ_VCursorHostList(const wchar_t* setting)
{
    if (!setting)
        return;
    const wchar_t* start = setting;
    for (const wchar_t* p = setting;; ++p) {
        if (*p != L';' && *p != 0)
            continue;
        if (p > start) {
            CQZ_String host;
            wchar_t* buffer = host.GetBuffer(static_cast<int32_t>(p - start) + 1);
            std::wmemcpy(buffer, start, static_cast<size_t>(p - start));
            buffer[p - start] = 0;
            host.ReleaseBuffer();
            mHosts.push_back(host);
        }
        if (*p == 0)
            break;
        start = p + 1;
    }
}

bool CQZ_VCursorHostList::Matches(const wchar_t* address) const
{
    if (!address)
        return false;
    for (const CQZ_String& host : mHosts)
        if (std::wcsstr(address, host))
            return true;
    return false;
}

bool QZ_IsOffensiveCursorHost(const wchar_t* address)
{
    static const CQZ_VCursorHostList hosts(QZ_GetStringSetting(kCursorHostsSetting));
    return hosts.Matches(address);
}
