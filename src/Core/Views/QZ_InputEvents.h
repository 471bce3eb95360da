// The five input events (character, key-down, left-mouse-down, -move and -up) that carry one input to a view's slot.
#pragma once

#include "QZ_EventKind.h"
#include "QZ_VView.h"

// Made on the stack by the window layer, or kept and replayed by the view. Processing hands the event to
// its target view's slot and keeps the slot's answer as the event's result code.
template <class TDerived, int32_t kCode, int32_t (CQZ_VView::*kSlot)(CQZ_VEvent&)>
class TQZ_InputEvent : public TQZ_EventKind<TDerived, kCode>
{
public:
    void ProcessEvent(CQZ_DocumentContext&) override
    {
        auto* view = static_cast<CQZ_VView*>(this->GetTarget());
        if (!view)
            return;
        const int32_t answer = (view->*kSlot)(*this);
        this->SetResult(answer != 0, answer);
    }
};

class CQZ_VEvent_S_Character
    : public TQZ_InputEvent<CQZ_VEvent_S_Character, kQZ_EventCharacter, &CQZ_VView::Do_Character>
{
};

class CQZ_VEvent_S_KeyDown : public TQZ_InputEvent<CQZ_VEvent_S_KeyDown, kQZ_EventKeyDown, &CQZ_VView::Do_KeyDown>
{
};

class CQZ_VEvent_S_LeftMouseDown
    : public TQZ_InputEvent<CQZ_VEvent_S_LeftMouseDown, kQZ_EventLeftMouseDown, &CQZ_VView::Do_MouseDown>
{
};

class CQZ_VEvent_S_LeftMouseMove
    : public TQZ_InputEvent<CQZ_VEvent_S_LeftMouseMove, kQZ_EventLeftMouseMove, &CQZ_VView::Do_MouseMove>
{
};

class CQZ_VEvent_S_LeftMouseUp
    : public TQZ_InputEvent<CQZ_VEvent_S_LeftMouseUp, kQZ_EventLeftMouseUp, &CQZ_VView::Do_MouseUp>
{
};
