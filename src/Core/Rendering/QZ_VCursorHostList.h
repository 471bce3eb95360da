// CQZ_VCursorHostList: the hosts whose links show their own cursor, split from a ";" list, and QZ_IsOffensiveCursorHost.
#pragma once

#include <cstdint>
#include <vector>

#include "QZ_String.h"

// Empty entries are dropped: an empty text is part of every address and would match them all.
class CQZ_VCursorHostList
{
public:
    explicit CQZ_VCursorHostList(const wchar_t* setting);

    int32_t GetCount() const { return static_cast<int32_t>(mHosts.size()); }
    const CQZ_String& GetAt(int32_t index) const { return mHosts[static_cast<size_t>(index)]; }
    // The address contains one of the hosts anywhere, case counting.
    bool Matches(const wchar_t* address) const;

private:
    std::vector<CQZ_String> mHosts;
};

// Whether a link address contains one of the hosts of "OffensiveCursorHyperlinkHosts"; the
// setting is read on first use and kept for the process.
bool QZ_IsOffensiveCursorHost(const wchar_t* address);
