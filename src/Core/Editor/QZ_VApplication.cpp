// The application core object: made once by Start, then lives until the process ends.
#include "QZ_VApplication.h"

#include <new>

#include "QZ_CSSStyleSheet.h"
#include "QZ_UIDelegate.h"

namespace {
// Holds the one application object, which the first Start makes and later calls return unchanged.
// The count guards reach its busy and modal counts through this pointer.
CQZ_VApplication* gApplication = nullptr;
}

CQZ_VApplication* CQZ_VApplication::Start()
{
    // The pointer is set only after the constructor returns, so GetApplication still gives null
    // during construction.
    if (!gApplication)
        gApplication = new (std::nothrow) CQZ_VApplication();
    return gApplication;
}

CQZ_VApplication* CQZ_VApplication::GetApplication()
{
    return gApplication;
}

CQZ_VApplication::CQZ_VApplication() : moUIDelegate(nullptr)
{
    InstallFileHost();
    LoadDefaults();
    WriteProgramPath();
    CQZ_CSSStyleSheet::GetDefault();
    moUIDelegate = new CQZ_UIDelegate;
    mThread.SetName(L"application");
    mThread.SetOwner(this);
    mThread.RunHere();
}

CQZ_VApplication::~CQZ_VApplication()
{
    // The thread shuts down first, because its owner still hands out the delegate until then.
    mThread.Shutdown();
    delete moUIDelegate;
}

CQZ_VApplicationCountGuard::CQZ_VApplicationCountGuard(ECount count) : moCount(nullptr)
{
    if (CQZ_VApplication* application = CQZ_VApplication::GetApplication())
        moCount = count == ECount::kBusy ? &application->mBusyCount : &application->mModalCount;
    if (moCount)
        moCount->fetch_add(1);
}

CQZ_VApplicationCountGuard::~CQZ_VApplicationCountGuard()
{
    // Lowers the same count that was raised: two nested guards go 1, 2, 1, 0.
    if (moCount)
        moCount->fetch_sub(1);
}
