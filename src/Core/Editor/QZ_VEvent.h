// CQZ_VEvent: the base of every piece of work queued on a thread, and the progress record it fills.
#pragma once

#include <atomic>
#include <cstdint>

#include "QZ_Object.h"
#include "QZ_String.h"

class CQZ_DocumentContext;
class CQZ_Stream;
class CQZ_UIDelegate;

// The type codes of events (GetTypeCode), each written once.
enum QZ_VEventType : int32_t
{
    kQZ_EventNone = 0, // the base class; cancelling type 0 means every type
    kQZ_EventDestroyThread = 21,
    kQZ_EventReplaceDocument = 32,
    kQZ_EventOpenHTMLDocument = 42,
    kQZ_EventExportDocument = 45,
    kQZ_EventVisitLink = 47,
    kQZ_EventPrint = 51,
    kQZ_EventUpdateLayoutsInBackground = 61,
    kQZ_EventHTTPSession = 70,
    kQZ_EventFTPSession = 71,
    kQZ_EventParseHTMLStream = 301,
    kQZ_EventForwardUserMessage = 303,
    kQZ_EventFetchImageDocument = 400,
    kQZ_EventFetchStyleDocuments = 401,
    kQZ_EventComputeStatistics = 500,
    // Codes of the abort list that name no event kind of their own.
    kQZ_EventListed402 = 402,
    kQZ_EventListed606 = 606,
    kQZ_EventListed609 = 609,
    kQZ_EventListed610 = 610,
    kQZ_EventListed611 = 611,
};

// Result codes of the transfer events besides a server's status.
inline constexpr int32_t kQZ_TransferHostNotFound = 900;
inline constexpr int32_t kQZ_TransferFailed = 999; // a receive error, a failed connection or a cancel

// The background work that an abort cancels, in the order cancelled.
inline constexpr int32_t kQZ_AbortList[] = {
    kQZ_EventReplaceDocument, kQZ_EventUpdateLayoutsInBackground, kQZ_EventOpenHTMLDocument,
    kQZ_EventParseHTMLStream, kQZ_EventHTTPSession, kQZ_EventFetchImageDocument, kQZ_EventFetchStyleDocuments,
    kQZ_EventListed402, kQZ_EventComputeStatistics, kQZ_EventPrint, kQZ_EventListed611, kQZ_EventListed610,
    kQZ_EventListed609, kQZ_EventListed606,
};

// The progress a running event reports, and the done mark of a walk over running events.
class CQZ_VEventStatus
{
public:
    enum : uint8_t { kShown = 0x01, kBusy = 0x02, kCountingDown = 0x04, kDone = 0x08 };

    bool IsDone() const { return (mFlags & kDone) != 0; }
    void SetDone() { mFlags |= kDone; }

    uint8_t mFlags = 0;
    float mTotal = 0;
    float mPosition = 0;
};

class CQZ_VEvent : public CQZ_Exportable
{
public:
    enum : uint8_t {
        kShift = 0x01,
        kControl = 0x02,
        kShiftAndControl = 0x04,
        kDeleteAfterUse = 0x08,
        kRunInOwnThread = 0x10,
        kDetached = 0x20,
        kInProgress = 0x40,
        kCountedStream = 0x80,
    };

    CQZ_VEvent();
    CQZ_VEvent(const CQZ_VEvent& other);
    CQZ_VEvent& operator=(const CQZ_VEvent&) = delete;
    ~CQZ_VEvent() override;

    virtual const wchar_t* GetName() const;
    virtual int32_t GetTypeCode() const;
    virtual void ProcessEvent(CQZ_DocumentContext& context);
    virtual void WillQueue();
    // True: a canceller waits for the child thread running this event to finish;
    // false: the canceller disables that thread and lets it run to its end alone.
    virtual bool WaitWhenCancelled() const;
    // True: queueing the event first aborts the owner's background work.
    virtual bool AbortsEditorWork() const;
    virtual void GetStatus(CQZ_VEventStatus& status);
    // Whether another event of the same type carries the same keys, so that a queued copy is
    // redundant; events without keys are all alike.
    virtual bool HasSameKeys(const CQZ_VEvent& other) const;

    uint8_t GetFlags() const { return mFlags; }
    bool HasFlag(uint8_t flag) const { return (mFlags & flag) != 0; }
    void SetFlag(uint8_t flag, bool on);

    // The not-before moment, `milliseconds` from now on the tick clock; 0 clears it.
    void SetDeadline(uint32_t milliseconds);
    bool IsDeadlineReached() const;

    CQZ_UIDelegate* GetUIDelegate() const { return moUIDelegate; }
    void SetUIDelegate(CQZ_UIDelegate* delegate) { moUIDelegate = delegate; }

    // The stream the event reads or writes. A counted one holds a reference (flag
    // kCountedStream), released when the stream is replaced or the event goes.
    CQZ_Stream* GetStream() const { return moStream; }
    void SetStream(CQZ_Stream* stream, bool counted);
    void ReleaseStream();

    // What a transfer event leaves for its creator: success, a code (the HTTP status or an
    // error code) and the server's status text.
    bool GetResult() const { return mResult != 0; }
    int32_t GetResultCode() const { return mResultCode; }
    const CQZ_String& GetResultText() const { return mResultText; }

    // An event that its creator waits for on a child thread, not deleted after use, belongs to
    // both until each lets go: the thread once it is done with it (LetGo), the creator when it
    // stops waiting early (Abandon). Each answers true when it let go last, and then deletes it.
    bool LetGo() { return (mHandover.fetch_or(kLetGoByThread) & kAbandonedByCreator) != 0; }
    bool Abandon() { return (mHandover.fetch_or(kAbandonedByCreator) & kLetGoByThread) != 0; }

protected:
    void SetResult(bool result, int32_t code);
    void SetResultText(const CQZ_String& text) { mResultText = text; }

private:
    enum : uint8_t { kLetGoByThread = 0x01, kAbandonedByCreator = 0x02 };

    CQZ_UIDelegate* moUIDelegate;
    uint64_t mDeadline; // a moment of QZ_GetTickTime, 0 for none
    uint8_t mFlags;
    int32_t mResult;
    int32_t mResultCode;
    CQZ_String mResultText;
    CQZ_Stream* moStream;
    std::atomic<uint8_t> mHandover;
};
