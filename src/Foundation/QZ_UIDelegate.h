// CQZ_UIDelegate: the plain delegate through which the core reports to the user and asks questions.
//
// The plain delegate keeps the last message and error; status, trace, log and status-line texts leave nothing
// visible. Every text-taking call does nothing for a null text. Its questions are message boxes that raise the
// application's modal count, so their bodies sit with the application (QZ_UIDelegate_C_Questions_CP_Win32.cpp in
// src/Core/Editor). The window delegate and the forwarder (src/Core/Editor) build on it.
#pragma once

#include <cstdint>

#include "QZ_Object.h"
#include "QZ_String.h"
#include "QZ_UniqueID.h"
#include "QZ_VThreadLock.h"

struct HWND__;

class CQZ_UIDelegate : public CQZ_Exportable
{
public:
    enum : uint8_t { kQuiet = 0x01, kClosed = 0x02 };
    // The icons of the questions' boxes.
    enum : int32_t {
        kIconNone = 0,
        kIconExclamation = 1,
        kIconWarning = 2,
        kIconInformation = 3,
        kIconQuestion = 4,
        kIconStop = 5,
    };

    CQZ_UIDelegate();
    // Keeps the closed mark of the other and nothing else of it; the lock is named after the copy.
    CQZ_UIDelegate(const CQZ_UIDelegate& other);
    CQZ_UIDelegate& operator=(const CQZ_UIDelegate&) = delete;
    ~CQZ_UIDelegate() override;

    virtual CQZ_UIDelegate* Clone() const;
    // Empties the editor's log; the plain delegate keeps none.
    virtual void ClearLog();
    virtual void ShowMessage(const wchar_t* text);
    virtual void ShowError(const wchar_t* text);
    virtual void Trace(const wchar_t* text);
    virtual void ShowStatus(const wchar_t* text);
    // A line of a protocol session's log (commands sent, replies read).
    virtual void Log(const wchar_t* text);
    // The text of the editor's status line.
    virtual void SetStatusText(const wchar_t* text);
    // Repaints what the delegate writes into.
    virtual void Update();
    // The system beep.
    virtual void Beep();

    // Message boxes owned by the window: 1 for Yes, else 0; 1 Yes, 0 No, 2 anything else; OK only.
    // A null caption or text shows nothing and answers No, Cancel or nothing. A question whose Yes could
    // do harm makes No its default button.
    virtual int32_t AskYesNo(HWND__* owner, const wchar_t* caption, const wchar_t* text, int32_t iconKind,
                             bool defaultNo = false);
    virtual int32_t AskYesNoCancel(HWND__* owner, const wchar_t* caption, const wchar_t* text, int32_t iconKind);
    virtual void ShowAlert(HWND__* owner, const wchar_t* caption, const wchar_t* text, int32_t iconKind);

    // The pattern formatted with its "%s" arguments and shown; nothing when the pattern or an
    // argument is null, and status and trace texts nothing when the delegate is quiet.
    void ShowFormattedMessage(const wchar_t* pattern, const wchar_t* first);
    void ShowFormattedMessage(const wchar_t* pattern, const wchar_t* first, const wchar_t* second);
    void ShowFormattedError(const wchar_t* pattern, const wchar_t* first);
    void ShowFormattedError(const wchar_t* pattern, const wchar_t* first, const wchar_t* second);
    void ShowFormattedTrace(const wchar_t* pattern, const wchar_t* first);
    void ShowFormattedTrace(const wchar_t* pattern, const wchar_t* first, const wchar_t* second);
    void ShowFormattedTrace(const wchar_t* pattern, const wchar_t* first, const wchar_t* second, const wchar_t* third);
    void ShowFormattedStatus(const wchar_t* pattern, const wchar_t* first);

    // The setting "Verbose", read on every call.
    static bool IsVerbose();

    bool IsQuiet() const { return (mFlags & kQuiet) != 0; }
    void SetQuiet(bool quiet);
    // Set by an editor that is going, before its delegate is deleted: late calls change nothing.
    bool IsClosed() const { return (mFlags & kClosed) != 0; }
    void SetClosed(bool closed);
    int32_t GetID() const { return mID.GetValue(); }
    CQZ_String GetLastMessage();
    CQZ_VThreadLock& GetLock() { return mLock; }

protected:
    void StoreMessage(const wchar_t* text);
    void EmptyLastMessage();

private:
    void SetFlag(uint8_t flag, bool on);
    template <typename... Texts>
    void ShowFormatted(void (CQZ_UIDelegate::*show)(const wchar_t*), const wchar_t* pattern, Texts... texts)
    {
        if (!pattern || ((texts == nullptr) || ...))
            return;
        CQZ_String text;
        text.Format(pattern, texts...);
        (this->*show)(text);
    }

    CQZ_String mLastMessage;
    CQZ_VThreadLock mLock;
    CQZ_UniqueID mID;
    uint8_t mFlags;
};
