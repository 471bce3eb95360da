// CQZ_UIDelegate: the plain delegate through which the core reports to the user.
#pragma once

#include <cstdint>

#include "QZ_Object.h"
#include "QZ_String.h"
#include "QZ_VThreadLock.h"

// Keeps the last message and error; status and trace texts leave nothing visible.
// Every text-taking call does nothing for a null text.
class CQZ_UIDelegate : public CQZ_Exportable
{
public:
    enum : uint8_t { kQuiet = 0x01, kClosed = 0x02 };

    CQZ_UIDelegate();
    ~CQZ_UIDelegate() override;
    CQZ_UIDelegate(const CQZ_UIDelegate&) = delete;
    CQZ_UIDelegate& operator=(const CQZ_UIDelegate&) = delete;

    // Empties the editor's log; the plain delegate keeps none.
    virtual void ClearLog();
    virtual void ShowMessage(const wchar_t* text);
    virtual void ShowError(const wchar_t* text);
    virtual void Trace(const wchar_t* text);
    virtual void ShowStatus(const wchar_t* text);
    // A line of a protocol session's log (commands sent, replies read).
    virtual void Log(const wchar_t* text);
    // The system beep.
    virtual void Beep();

    // The pattern formatted with its arguments (CQZ_String::Format) and shown; status and trace
    // texts are dropped when the delegate is quiet.
    template <typename... Args>
    void ShowFormattedError(const wchar_t* pattern, Args... args)
    {
        if (pattern)
            ShowError(Formatted(pattern, args...));
    }
    template <typename... Args>
    void ShowFormattedStatus(const wchar_t* pattern, Args... args)
    {
        if (pattern && !IsQuiet())
            ShowStatus(Formatted(pattern, args...));
    }
    template <typename... Args>
    void TraceFormatted(const wchar_t* pattern, Args... args)
    {
        if (pattern && !IsQuiet())
            Trace(Formatted(pattern, args...));
    }

    // Shows the pattern formatted with its one "%s" argument; nothing without either.
    void ShowFormattedMessage(const wchar_t* pattern, const wchar_t* argument);
    // The same with two "%s" arguments.
    void ShowFormattedMessage2(const wchar_t* pattern, const wchar_t* first, const wchar_t* second);

    // The setting "Verbose", read on every call.
    static bool IsVerbose();

    bool IsQuiet() const { return (mFlags & kQuiet) != 0; }
    void SetQuiet(bool quiet);
    CQZ_String GetLastMessage();
    CQZ_VThreadLock& GetLock() { return mLock; }

protected:
    void StoreMessage(const wchar_t* text);

private:
    template <typename... Args>
    static CQZ_String Formatted(const wchar_t* pattern, Args... args)
    {
        CQZ_String text;
        text.Format(pattern, args...);
        return text;
    }

    CQZ_String mLastMessage;
    CQZ_VThreadLock mLock;
    uint8_t mFlags;
};
