// The event base: flags, the not-before time and the behaviour every event class starts from.
#include "QZ_VEvent.h"

#include "QZ_Stream.h"
#include "QZ_Clock.h"

CQZ_VEvent::CQZ_VEvent()
    : moUIDelegate(nullptr),
      mDeadline(0),
      mFlags(kDeleteAfterUse | kDetached),
      mResult(0),
      mResultCode(0),
      moStream(nullptr),
      mHandover(0)
{
}

CQZ_VEvent::CQZ_VEvent(const CQZ_VEvent& other)
    : CQZ_Exportable(other),
      moUIDelegate(other.moUIDelegate),
      mDeadline(other.mDeadline),
      mFlags(other.mFlags & ~(kInProgress | kCountedStream)),
      mResult(other.mResult),
      mResultCode(other.mResultCode),
      mResultText(other.mResultText),
      moStream(nullptr),
      mHandover(0)
{
    SetStream(other.moStream, other.HasFlag(kCountedStream));
}

CQZ_VEvent::~CQZ_VEvent()
{
    ReleaseStream();
}

void CQZ_VEvent::SetStream(CQZ_Stream* stream, bool counted)
{
    ReleaseStream();
    moStream = stream;
    SetFlag(kCountedStream, counted && stream);
    if (counted)
        CQZ_Stream::TakeReference(stream);
}

void CQZ_VEvent::ReleaseStream()
{
    if (HasFlag(kCountedStream))
        CQZ_Stream::DropReference(moStream);
    moStream = nullptr;
    SetFlag(kCountedStream, false);
}

void CQZ_VEvent::SetResult(bool result, int32_t code)
{
    mResult = result ? 1 : 0;
    mResultCode = code;
}

const wchar_t* CQZ_VEvent::GetName() const
{
    return L"generic";
}

int32_t CQZ_VEvent::GetTypeCode() const
{
    return kQZ_EventNone;
}

void CQZ_VEvent::ProcessEvent(CQZ_DocumentContext&) {}

void CQZ_VEvent::WillQueue() {}

bool CQZ_VEvent::WaitWhenCancelled() const
{
    return true;
}

bool CQZ_VEvent::AbortsEditorWork() const
{
    return false;
}

void CQZ_VEvent::GetStatus(CQZ_VEventStatus&) {}

bool CQZ_VEvent::HasSameKeys(const CQZ_VEvent&) const
{
    return true;
}

void CQZ_VEvent::SetFlag(uint8_t flag, bool on)
{
    mFlags = static_cast<uint8_t>(on ? (mFlags | flag) : (mFlags & ~flag));
}

void CQZ_VEvent::SetDeadline(uint32_t milliseconds)
{
    mDeadline = milliseconds ? QZ_GetTickTime() + milliseconds : 0;
}

bool CQZ_VEvent::IsDeadlineReached() const
{
    return mDeadline == 0 || QZ_GetTickTime() >= mDeadline;
}
