// CQZ_LocalFileHost: the host the application installed.
#include "QZ_LocalFileHost.h"

#include <atomic>

#include "QZ_DebugPrint.h"

namespace {

std::atomic<CQZ_LocalFileHost*> gHost{nullptr};
std::atomic<bool> gMissingSaid{false};

} // namespace

CQZ_LocalFileHost* CQZ_LocalFileHost::Get()
{
    CQZ_LocalFileHost* host = gHost.load();
    if (!host && !gMissingSaid.exchange(true))
        QZ_DebugPrint(L"No local file host is installed: local files cannot be saved.\n");
    return host;
}

void CQZ_LocalFileHost::Install(CQZ_LocalFileHost* host)
{
    gHost.store(host);
}
