// CQP_Application: the one object, the module instance, the system metrics and the list of modeless dialogs.
#include "QP_Application.h"

#include <algorithm>

#include "QP_APIShim.h"

namespace {

// Keeps the pointer that Get answers, set by the constructor and cleared by the destructor, and
// the state other code asks the application for. Metrics are cached: ReadSystemMetrics fills
// mMetrics in the order of the table below, and both getters answer from that copy, so they give 0
// until it has run. The modeless dialog list is pruned and walked for each message offered to it.
CQP_Application* gApplication = nullptr;

// In the order of the metrics table.
const int kSystemMetrics[CQP_Application::kMetricCount] = {
    SM_CXEDGE,       SM_CYEDGE,       SM_CXSCREEN,     SM_CYSCREEN,       SM_CXFRAME,         SM_CYFRAME,
    SM_CXVSCROLL,    SM_CYVSCROLL,    SM_CXHSCROLL,    SM_CYHSCROLL,      SM_CYCAPTION,       SM_CXBORDER,
    SM_CYBORDER,     SM_CXDLGFRAME,   SM_CYDLGFRAME,   SM_CXHTHUMB,       SM_CYVTHUMB,        SM_CXICON,
    SM_CYICON,       SM_CXCURSOR,     SM_CYCURSOR,     SM_CYMENU,         SM_CXFULLSCREEN,    SM_CYFULLSCREEN,
    SM_CYKANJIWINDOW, SM_CXMINTRACK,  SM_CYMINTRACK,   SM_CXMIN,          SM_CYMIN,           SM_CXSIZE,
    SM_CYSIZE,       SM_MOUSEPRESENT, SM_DEBUG,        SM_SWAPBUTTON,
};

} // namespace

CQP_Application::CQP_Application()
{
    gApplication = this;
}

CQP_Application::~CQP_Application()
{
    // Only the object that is current clears the pointer, so deleting an older one leaves a newer
    // one in place.
    if (gApplication == this)
        gApplication = nullptr;
}

CQP_Application* CQP_Application::Get()
{
    return gApplication;
}

HINSTANCE CQP_Application::GetInstance()
{
    // Before an instance is stored, the module handle of the running executable stands in for it.
    if (gApplication && gApplication->mInstance)
        return gApplication->mInstance;
    return GetModuleHandleW(nullptr);
}

void CQP_Application::ReadSystemMetrics()
{
    for (int32_t i = 0; i < kMetricCount; ++i)
        mMetrics[i] = GetSystemMetrics(kSystemMetrics[i]);
    mPlatformVersion = GetVersion();
}

int32_t CQP_Application::GetMetric(int32_t index) const
{
    return index >= 0 && index < kMetricCount ? mMetrics[index] : 0;
}

int32_t CQP_Application::GetSystemMetric(int32_t systemMetric) const
{
    // Searches by value and answers from the same position: SM_CXSCREEN, whose own number is 0,
    // stands at index 2, so mMetrics[2] is returned.
    for (int32_t i = 0; i < kMetricCount; ++i)
        if (kSystemMetrics[i] == systemMetric)
            return mMetrics[i];
    return 0;
}

void CQP_Application::AddModelessDialog(HWND dialog)
{
    if (dialog)
        mModelessDialogs.push_back(dialog);
}

// Takes out every copy of the handle, as adding does not check for duplicates; an unknown handle
// changes nothing.
void CQP_Application::RemoveModelessDialog(HWND dialog)
{
    mModelessDialogs.erase(std::remove(mModelessDialogs.begin(), mModelessDialogs.end(), dialog),
                           mModelessDialogs.end());
}

bool CQP_Application::HasModelessDialog(HWND dialog) const
{
    return std::find(mModelessDialogs.begin(), mModelessDialogs.end(), dialog) != mModelessDialogs.end();
}

// A handle that is no longer a window is dropped first: it may be reused by another window.
bool CQP_Application::OfferToModelessDialogs(MSG& message)
{
    mModelessDialogs.erase(std::remove_if(mModelessDialogs.begin(), mModelessDialogs.end(),
                                          [](HWND dialog) { return !IsWindow(dialog); }),
                           mModelessDialogs.end());
    const std::vector<HWND> dialogs = mModelessDialogs; // a dialog may leave the list while it handles the message
    // IsWindow is asked again because a dialog earlier in the copy may have destroyed a later one.
    // The first dialog that takes the message ends the walk.
    for (HWND dialog : dialogs)
        if (IsWindow(dialog) && QP_IsDialogMessage(dialog, &message))
            return false;
    return true;
}
