// Tests of the input events: each hands itself to its slot on the target view and keeps the answer.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "QZ_DocumentContext.h"
#include "QZ_InputEvents.h"
#include "QZ_VView.h"

namespace {

// Answers each slot with a number of its own and notes which slot got which event.
class CQZ_RecordingView : public CQZ_VView
{
public:
    // The five answers differ and none is zero, so an event sent to the wrong slot fails on the
    // number as well as on the name, and a lost answer can't pass for a real one.
    int32_t Do_MouseDown(CQZ_VEvent& event) override { return Note("down", event, 11); }
    int32_t Do_MouseUp(CQZ_VEvent& event) override { return Note("up", event, 12); }
    int32_t Do_MouseMove(CQZ_VEvent& event) override { return Note("move", event, 13); }
    int32_t Do_KeyDown(CQZ_VEvent& event) override { return Note("key", event, 14); }
    int32_t Do_Character(CQZ_VEvent& event) override { return Note("character", event, 15); }

    std::string mSlot;
    // Borrowed: it points at the caller's event and is good only while that event lives.
    CQZ_VEvent* moEvent = nullptr;

private:
    int32_t Note(const char* slot, CQZ_VEvent& event, int32_t answer)
    {
        mSlot = slot;
        moEvent = &event;
        return answer;
    }
};

} // namespace

TEST(InputEvents, EachEventReachesItsSlotAndBringsTheAnswerBack)
{
    struct Case
    {
        const char* slot;
        // Makes a new event on each call; the caller owns it and must delete it.
        std::function<CQZ_VEvent*()> make;
        int32_t answer;
    };
    const Case cases[] = {
        {"down", [] { return new CQZ_VEvent_S_LeftMouseDown; }, 11},
        {"up", [] { return new CQZ_VEvent_S_LeftMouseUp; }, 12},
        {"move", [] { return new CQZ_VEvent_S_LeftMouseMove; }, 13},
        {"key", [] { return new CQZ_VEvent_S_KeyDown; }, 14},
        {"character", [] { return new CQZ_VEvent_S_Character; }, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        // Declared before the event, so the target outlives the event that points to it. A new
        // view for each case also keeps no slot name from the case before.
        CQZ_RecordingView view;
        std::unique_ptr<CQZ_VEvent> event(c.make());
        event->SetTarget(&view);
        CQZ_DocumentContext context;
        event->ProcessEvent(context);
        // One side is a std::string, so this compares the text, not the pointers.
        EXPECT_EQ(c.slot, view.mSlot);
        EXPECT_EQ(event.get(), view.moEvent);
        EXPECT_EQ(c.answer, event->GetResultCode());
        EXPECT_TRUE(event->GetResult());
    }
    // The base class overrides nothing here, so a key press shows the default: answer 0, which
    // must read as false where 14 read as true.
    CQZ_VView plain;
    CQZ_VEvent_S_KeyDown event;
    event.SetTarget(&plain);
    CQZ_DocumentContext context;
    event.ProcessEvent(context);
    EXPECT_EQ(0, event.GetResultCode()) << "the interim view does nothing with input";
    EXPECT_FALSE(event.GetResult());
}
