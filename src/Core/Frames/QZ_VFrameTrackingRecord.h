// CQZ_VFrameTrackingRecord: what a view hands the frame under the pointer for one mouse event while a button is held.
#pragma once

#include <cstdint>

#include "QZ_Point.h"
#include "QZ_Rect.h"

class CQZ_DocumentContext;
class CQZ_VFrame;
class CQZ_VView;

// Built on the stack by the view for one event and given to the frame's HandleMouse. A rectangle
// that is not empty afterwards is taken over by the view, and so is the reported-back flag. On a
// press and on a timer tick the previous position equals the pointer position.
class CQZ_VFrameTrackingRecord
{
public:
    enum Action : int32_t
    {
        kActionNone = 0,
        kActionRelease = 3,
        kActionPressOrMove = 5,
        kActionTimerTick = 10,
    };
    enum Flag : uint8_t
    {
        kReportedBack = 1u << 0,
    };

    CQZ_VFrameTrackingRecord(CQZ_DocumentContext* documentContext, CQZ_VView* view, CQZ_VFrame* frame)
        : mDocumentContext(documentContext), mView(view), mFrame(frame)
    {
    }

    bool HasFlag(Flag flag) const { return (mFlags & flag) != 0; }
    void SetFlag(Flag flag, bool on) { mFlags = static_cast<uint8_t>(on ? (mFlags | flag) : (mFlags & ~flag)); }

    CQZ_Rect mRect;
    uint8_t mFlags = 0;
    CQZ_Point mGrabOffset;
    CQZ_Point mPointer;
    CQZ_Point mPrevious;
    int32_t mAction = kActionNone;
    CQZ_DocumentContext* mDocumentContext;
    CQZ_VView* mView;
    CQZ_VFrame* mFrame;
};
