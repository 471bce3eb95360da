// Tests of the threaded-function event: its status text and its function, run on a thread of its own.
#include <gtest/gtest.h>

#include "QP_Windows.h"
#include "QZ_DocumentContext.h"
#include "QZ_VEditor_S_Document.h"
#include "QZ_VEvent_S_ThreadedFunction.h"
#include "QZ_VThread.h"
#include "TestRecordingDelegate.h"

namespace {

// Checks that a threaded-function event calls its function on another thread, and that a copy of
// the event calls nothing. NoteCall is the function under test; it reaches a Seen through the
// event's data pointer and records the thread, the event and the context's thread. The test reads
// the record right after queueing, which works only because the event is not detached.
struct Seen
{
    DWORD mThreadId = 0;
    CQZ_VEvent* moEvent = nullptr;
    CQZ_VThread* moThread = nullptr;
};

void NoteCall(CQZ_VEvent_S_ThreadedFunction& event, CQZ_DocumentContext& context)
{
    // The cast holds only because both tests pass the address of a Seen as the event's data.
    auto* seen = static_cast<Seen*>(event.GetData());
    seen->mThreadId = GetCurrentThreadId();
    seen->moEvent = &event;
    seen->moThread = context.GetThread();
}

} // namespace

TEST(ThreadedFunction, TheFunctionRunsOnAThreadOfItsOwnAfterTheStatusText)
{
    CQZ_RecordingDelegate delegate;
    CQZ_VEditor_S_Document editor(&delegate);
    editor.GetThread().RunHere();
    Seen seen;
    auto* event = new CQZ_VEvent_S_ThreadedFunction(&seen, &NoteCall);
    event->SetFlag(CQZ_VEvent::kDetached, false); // the queueing call waits for the worker
    editor.GetThread().QueueEvent(event, true);
    EXPECT_NE(0u, seen.mThreadId);
    EXPECT_NE(GetCurrentThreadId(), seen.mThreadId);
    EXPECT_NE(nullptr, seen.moEvent);
    EXPECT_NE(&editor.GetThread(), seen.moThread) << "the context is the worker's";
    while (editor.GetThread().GetEventCount() > 0)
        editor.GetThread().PumpEvent();
    EXPECT_EQ(CQZ_String(L"status:Starting...\n"), delegate.TakeLog()) << "the worker's text reaches the editor's delegate";
}

TEST(ThreadedFunction, ACopyTakesNeitherTheDataNorTheFunction)
{
    Seen seen;
    CQZ_VEvent_S_ThreadedFunction event(&seen, &NoteCall);
    CQZ_VEvent_S_ThreadedFunction copy(event);
    EXPECT_EQ(nullptr, copy.GetData());
    CQZ_DocumentContext context;
    // The copy is run directly with a default context, so having no function must simply do
    // nothing.
    copy.ProcessEvent(context);
    EXPECT_EQ(nullptr, seen.moEvent) << "the copy calls nothing";
}
