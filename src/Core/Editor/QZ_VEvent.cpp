// The event base: flags, input data, the not-before time, progress and the behaviour every event class starts from.
#include "QZ_VEvent.h"

#include "QP_Windows.h"
#include "QZ_Clock.h"
#include "QZ_EventKind.h"
#include "QZ_Stream.h"

// Keeps the state that event classes share and gives the default answers they start from:
// ProcessEvent, WillQueue and GetStatus do nothing, and the name and the cancel and abort answers
// come from the table row of kQZ_EventNone. Modifiers, ownership, running state and stream
// counting share the one byte mFlags, so a change must touch its own bits only. SetStream and
// ReleaseStream change the stream pointer together with kCountedStream, which decides whether a
// reference is dropped later.
CQZ_VEvent::CQZ_VEvent()
    : moTarget(nullptr),
      moUIDelegate(nullptr),
      mCharacter(0),
      mKeyCode(0),
      mRepeatCount(0),
      mDeadline(0),
      mResult(0),
      mResultCode(0),
      mProgressTotal(0),
      mProgressPosition(0),
      mFlags(kDeleteAfterUse | kDetached),
      moStream(nullptr),
      mHandover(0)
{
}

CQZ_VEvent::CQZ_VEvent(const CQZ_VEvent& other)
    : CQZ_Exportable(other),
      mPosition(other.mPosition),
      moTarget(other.moTarget),
      moUIDelegate(other.moUIDelegate),
      mCharacter(other.mCharacter),
      mKeyCode(other.mKeyCode),
      mRepeatCount(0),
      mDeadline(other.mDeadline),
      mResult(other.mResult),
      mResultCode(other.mResultCode),
      mResultText(other.mResultText),
      mMessage(other.mMessage),
      mProgressTotal(other.mProgressTotal),
      mProgressPosition(other.mProgressPosition),
      mFlags(other.mFlags & ~(kInProgress | kCountedStream)),
      moStream(nullptr),
      mHandover(0)
{
    // The initialisers left the pointer null and kCountedStream clear, so the release inside
    // SetStream drops nothing; the copy then takes a reference of its own.
    SetStream(other.moStream, other.HasFlag(kCountedStream));
}

CQZ_VEvent::~CQZ_VEvent()
{
    ReleaseStream();
}

CQZ_VEvent* CQZ_VEvent::Clone() const
{
    return new CQZ_VEvent(*this);
}

void CQZ_VEvent::SetStream(CQZ_Stream* stream, bool counted)
{
    // This must run before moStream changes, because the old flag describes the old pointer.
    ReleaseStream();
    moStream = stream;
    // A null stream is never marked as counted, so ReleaseStream does not try to drop a reference
    // on it.
    SetFlag(kCountedStream, counted && stream);
    if (counted)
        CQZ_Stream::TakeReference(stream);
}

void CQZ_VEvent::ReleaseStream()
{
    if (HasFlag(kCountedStream))
        CQZ_Stream::DropReference(moStream);
    moStream = nullptr;
    // With the flag cleared, a second call drops nothing; the destructor can therefore follow an
    // explicit release.
    SetFlag(kCountedStream, false);
}

void CQZ_VEvent::SetResult(bool result, int32_t code)
{
    mResult = result ? 1 : 0;
    mResultCode = code;
}

const wchar_t* CQZ_VEvent::GetName() const
{
    return QZ_FindEventKindRow(kQZ_EventNone).mName;
}

int32_t CQZ_VEvent::GetTypeCode() const
{
    return kQZ_EventNone;
}

void CQZ_VEvent::ProcessEvent(CQZ_DocumentContext&) {}

void CQZ_VEvent::WillQueue() {}

bool CQZ_VEvent::WaitWhenCancelled() const
{
    return QZ_FindEventKindRow(kQZ_EventNone).mWaitWhenCancelled;
}

bool CQZ_VEvent::AbortsEditorWork() const
{
    return QZ_FindEventKindRow(kQZ_EventNone).mAbortsEditorWork;
}

void CQZ_VEvent::GetStatus(CQZ_VEventStatus&) {}

bool CQZ_VEvent::HasSameKeys(const CQZ_VEvent&) const
{
    return true;
}

void CQZ_VEvent::ReportBusy(CQZ_VEventStatus& status)
{
    // The bits are added, so marks already in the record, such as kDone, stay.
    status.mFlags |= CQZ_VEventStatus::kShown | CQZ_VEventStatus::kBusy;
    status.mTotal = 0;
}

void CQZ_VEvent::ReportProgress(CQZ_VEventStatus& status) const
{
    status.mFlags |= CQZ_VEventStatus::kShown | CQZ_VEventStatus::kBusy;
    status.mTotal = mProgressTotal;
    // A body that has not counted yet leaves the position another event may have reported.
    if (mProgressPosition != 0)
        status.mPosition = mProgressPosition;
}

void CQZ_VEvent::SetFlag(uint8_t flag, bool on)
{
    // For a new event with flags 0x28, clearing kDetached (0x20) leaves 0x08.
    mFlags = static_cast<uint8_t>(on ? (mFlags | flag) : (mFlags & ~flag));
}

void CQZ_VEvent::SetDeadline(uint32_t milliseconds)
{
    // At tick 10000 a wait of 250 stores 10250.
    mDeadline = milliseconds ? QZ_GetTickTime() + milliseconds : 0;
}

bool CQZ_VEvent::IsDeadlineReached() const
{
    return mDeadline == 0 || QZ_GetTickTime() >= mDeadline;
}

uint32_t CQZ_VEvent::GetTimeToDeadline() const
{
    // The clock is read once so that the test and the subtraction use the same moment. With a
    // deadline of 10250, tick 10100 gives 150 and tick 10250 gives 0.
    const uint64_t now = QZ_GetTickTime();
    return mDeadline > now ? static_cast<uint32_t>(mDeadline - now) : 0;
}

void CQZ_VEvent::SetMouseModifiers(uint32_t keyState)
{
    const bool shift = (keyState & MK_SHIFT) != 0;
    const bool control = (keyState & MK_CONTROL) != 0;
    SetFlag(kShift, shift);
    SetFlag(kControl, control);
    SetFlag(kShiftAndControl, shift && control);
}

void CQZ_VEvent::CopyInputData(const CQZ_VEvent& other)
{
    constexpr uint8_t kModifiers = kShift | kControl | kShiftAndControl;
    // Flags 0x28 here and 0x81 there give 0x29: the shift bit comes over, the other event's stream
    // mark does not.
    mFlags = static_cast<uint8_t>((mFlags & ~kModifiers) | (other.mFlags & kModifiers));
    mCharacter = other.mCharacter;
    mKeyCode = other.mKeyCode;
    mPosition = other.mPosition;
    mScreenPosition = other.mScreenPosition;
    mRepeatCount = 0;
}

void CQZ_VEvent::SetProgress(float total, float position)
{
    mProgressTotal = total;
    mProgressPosition = position;
}
