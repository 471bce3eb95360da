// A UI delegate that logs every text it is shown, each after its kind ("status:", "error:", ...).
#pragma once

#include <mutex>

#include "QZ_String.h"
#include "QZ_UIDelegate.h"

// Conversions report from worker threads too, so the log has a lock.
class CQZ_RecordingDelegate : public CQZ_UIDelegate
{
public:
    void ShowMessage(const wchar_t* text) override { Record(L"message:", text); }
    void ShowStatus(const wchar_t* text) override { Record(L"status:", text); }
    void ShowError(const wchar_t* text) override { Record(L"error:", text); }
    void Trace(const wchar_t* text) override { Record(L"trace:", text); }
    void Log(const wchar_t* text) override { Record(L"log:", text); }

    CQZ_String TakeLog()
    {
        std::lock_guard<std::mutex> hold(mMutex);
        CQZ_String log = mLog;
        mLog.Empty();
        return log;
    }

    CQZ_String mLog;

private:
    void Record(const wchar_t* kind, const wchar_t* text)
    {
        if (!text)
            return;
        std::lock_guard<std::mutex> hold(mMutex);
        mLog.AppendWide(kind);
        mLog.AppendWide(text);
    }

    std::mutex mMutex;
};
