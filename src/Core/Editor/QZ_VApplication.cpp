// The application core object: made on first use, then lives until the process ends.
#include "QZ_VApplication.h"

#include <new>

namespace {
CQZ_VApplication* gApplication = nullptr;
}

CQZ_VApplication* CQZ_VApplication::GetApplication()
{
    if (!gApplication)
        gApplication = new (std::nothrow) CQZ_VApplication();
    return gApplication;
}

CQZ_VApplication::CQZ_VApplication()
{
    LoadDefaults();
    WriteProgramPath();
}
