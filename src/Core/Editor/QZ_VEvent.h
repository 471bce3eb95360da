// CQZ_VEvent: the base of every piece of work queued on a thread, its type codes, and the progress record it fills.
//
// Every event class answers its name, type code, cancel and abort behaviour and status kind from its row of the
// event kind table (QZ_EventKinds.cpp) through TQZ_EventKind (QZ_EventKind.h); a class adds only its members and
// ProcessEvent. A new event has flags kDeleteAfterUse and kDetached only.
#pragma once

#include <atomic>
#include <cstdint>

#include "QZ_Object.h"
#include "QZ_Point.h"
#include "QZ_String.h"

class CQZ_DocumentContext;
class CQZ_Stream;
class CQZ_UIDelegate;

// The type codes of events (GetTypeCode), each written once; one per row of the event kind table.
enum QZ_VEventType : int32_t
{
    kQZ_EventNone = 0, // the base class; cancelling type 0 means every type
    kQZ_EventLeftMouseDown = 1,
    kQZ_EventLeftMouseUp = 3,
    kQZ_EventLeftMouseMove = 5,
    kQZ_EventKeyDown = 7,
    kQZ_EventCharacter = 9,
    kQZ_EventDestroyThread = 21,
    kQZ_EventReplaceDocument = 32,
    kQZ_EventReloadDocument = 33,
    kQZ_EventNewEditor = 40,
    kQZ_EventNewHTMLDocument = 41,
    kQZ_EventOpenHTMLDocument = 42,
    kQZ_EventSaveHTMLDocument = 43,
    kQZ_EventActivateEditor = 44,
    kQZ_EventExportDocument = 45,
    kQZ_EventExportTextDocument = 46,
    kQZ_EventVisitLink = 47,
    kQZ_EventSaveStream = 48,
    kQZ_EventSaveStyleSheet = 49,
    kQZ_EventSaveCodedDocument = 50,
    kQZ_EventPrint = 51,
    kQZ_EventUpdateLayouts = 60,
    kQZ_EventUpdateLayoutsInBackground = 61,
    kQZ_EventUpdateFrameSetLayouts = 62,
    kQZ_EventUpdateFrameSetViews = 63,
    kQZ_EventHTTPSession = 70,
    kQZ_EventFTPSession = 71,
    kQZ_EventPerformOperation = 75,
    kQZ_EventSetStyleSheet = 80,
    kQZ_EventEditStyleSheet = 81,
    kQZ_EventShowSource = 100,
    kQZ_EventSaveHTMLSource = 200,
    kQZ_EventUpdateViews = 300,
    kQZ_EventParseHTMLStream = 301,
    kQZ_EventUpdateSource = 302,
    kQZ_EventForwardUserMessage = 303,
    kQZ_EventPrepareDocumentFetch = 304,
    kQZ_EventUpdateStyleSheetViews = 305,
    kQZ_EventFetchImageDocument = 400,
    kQZ_EventFetchStyleDocuments = 401,
    kQZ_EventComputeStatistics = 500,
    kQZ_EventCollectTOC = 502,
    kQZ_EventForwardCommand = 510,
    kQZ_EventThreadedFunction = 560,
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
    // Copies all but the in-progress mark, the screen position and the repeat count; a counted
    // stream gains a reference.
    CQZ_VEvent(const CQZ_VEvent& other);
    CQZ_VEvent& operator=(const CQZ_VEvent&) = delete;
    ~CQZ_VEvent() override;

    // A copy made by the most derived class's copy constructor.
    virtual CQZ_VEvent* Clone() const;
    virtual const wchar_t* GetName() const;
    virtual int32_t GetTypeCode() const;
    virtual void ProcessEvent(CQZ_DocumentContext& context);
    virtual void WillQueue();
    // True: a canceller waits for the child thread running this event to finish;
    // false: the canceller disables that thread and lets it run to its end alone.
    virtual bool WaitWhenCancelled() const;
    // True: queueing the event first aborts the owner's background work.
    virtual bool AbortsEditorWork() const;
    // Fills the record for the editor's status line; the base leaves it untouched.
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
    // Milliseconds until the deadline; 0 without one or once it is reached.
    uint32_t GetTimeToDeadline() const;

    CQZ_UIDelegate* GetUIDelegate() const { return moUIDelegate; }
    void SetUIDelegate(CQZ_UIDelegate* delegate) { moUIDelegate = delegate; }

    // Input: the modifier bits from a mouse message's key state (kShiftAndControl only with both).
    void SetMouseModifiers(uint32_t keyState);
    // Takes over another input event's modifiers, character, key code and positions; the repeat
    // count starts again at 0.
    void CopyInputData(const CQZ_VEvent& other);
    const CQZ_Point& GetPosition() const { return mPosition; }
    void SetPosition(const CQZ_Point& position) { mPosition = position; }
    const CQZ_Point& GetScreenPosition() const { return mScreenPosition; }
    void SetScreenPosition(const CQZ_Point& position) { mScreenPosition = position; }
    // The object an input event is delivered to (a view); not owned.
    CQZ_Object* GetTarget() const { return moTarget; }
    void SetTarget(CQZ_Object* target) { moTarget = target; }
    int32_t GetCharacter() const { return mCharacter; }
    void SetCharacter(int32_t character) { mCharacter = character; }
    int32_t GetKeyCode() const { return mKeyCode; }
    void SetKeyCode(int32_t keyCode) { mKeyCode = keyCode; }
    int32_t GetRepeatCount() const { return mRepeatCount; }
    void SetRepeatCount(int32_t count) { mRepeatCount = count; }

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

    // The scratch text into which a body formats its status and trace texts.
    CQZ_String& GetMessage() { return mMessage; }
    // The numbers a body reports through ReportProgress (a total of 0 means none).
    void SetProgress(float total, float position);
    float GetProgressTotal() const { return mProgressTotal; }
    float GetProgressPosition() const { return mProgressPosition; }

    // An event that its creator waits for on a child thread, not deleted after use, belongs to
    // both until each lets go: the thread once it is done with it (LetGo), the creator when it
    // stops waiting early (Abandon). Each answers true when it let go last, and then deletes it.
    bool LetGo() { return (mHandover.fetch_or(kLetGoByThread) & kAbandonedByCreator) != 0; }
    bool Abandon() { return (mHandover.fetch_or(kAbandonedByCreator) & kLetGoByThread) != 0; }

protected:
    void SetResult(bool result, int32_t code);
    void SetResultText(const CQZ_String& text) { mResultText = text; }

    // The status kinds an event class can have besides the base's silence: busy without a
    // total (the editor's bar then moves back and forth), and busy with the event's own numbers.
    static void ReportBusy(CQZ_VEventStatus& status);
    void ReportProgress(CQZ_VEventStatus& status) const;

private:
    enum : uint8_t { kLetGoByThread = 0x01, kAbandonedByCreator = 0x02 };

    CQZ_Point mPosition;
    CQZ_Point mScreenPosition;
    CQZ_Object* moTarget;
    CQZ_UIDelegate* moUIDelegate;
    int32_t mCharacter;
    int32_t mKeyCode;
    int32_t mRepeatCount;
    uint64_t mDeadline; // a moment of QZ_GetTickTime, 0 for none
    int32_t mResult;
    int32_t mResultCode;
    CQZ_String mResultText;
    CQZ_String mMessage;
    float mProgressTotal;
    float mProgressPosition;
    uint8_t mFlags;
    CQZ_Stream* moStream;
    std::atomic<uint8_t> mHandover;
};
