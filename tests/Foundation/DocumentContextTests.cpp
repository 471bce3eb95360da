// Tests of the document context: the base URL it takes from the owner of the working thread.
#include <gtest/gtest.h>

#include "QZ_DocumentContext.h"
#include "QZ_UIDelegate.h"
#include "QZ_VEvent.h"
#include "QZ_VThread.h"

namespace {

// Stands in for the code that owns a working thread. The constructor makes this object the owner
// before it starts the thread, so any event that is processed can already reach the base URL and
// the delegate.
class CQZ_OwnerWithBase : public CQZ_VThreadOwner
{
public:
    CQZ_OwnerWithBase() : mBase(L"http://example.test/docs/", false)
    {
        mThread.SetOwner(this);
        mThread.RunHere();
    }
    ~CQZ_OwnerWithBase() override { mThread.Shutdown(); }

    CQZ_VThread& GetThread() override { return mThread; }
    CQZ_UIDelegate* GetUIDelegate() override { return &mDelegate; }
    const CQZ_URL& GetBaseURL() override { return mBase; }

    CQZ_URL mBase;
    CQZ_UIDelegate mDelegate;
    // Declared last, so it is destroyed first, while the base URL and the delegate its events may
    // use still exist.
    CQZ_VThread mThread;
};

// Keeps the base URL and delegate of the context it was processed with.
class CQZ_ContextProbe : public CQZ_VEvent
{
public:
    // The results go out through references to the test's variables, so the test need not touch
    // the probe again after queuing it.
    CQZ_ContextProbe(CQZ_String& base, CQZ_UIDelegate*& delegate) : mBase(base), mDelegate(delegate) {}
    void ProcessEvent(CQZ_DocumentContext& context) override
    {
        mBase = context.GetBaseURL().GetText();
        mDelegate = context.GetUIDelegate();
    }

private:
    CQZ_String& mBase;
    CQZ_UIDelegate*& mDelegate;
};

} // namespace

TEST(DocumentContext, WorkWithoutAnOwnerIsBasedOnTheFallback)
{
    CQZ_VThread ownerless;
    CQZ_DocumentContext context(&ownerless, nullptr);
    EXPECT_EQ(context.GetBaseURL().GetText(), L"file://C:/");
    EXPECT_EQ(&ownerless, context.GetThread());

    // Without a thread there is not even the fallback: the base stays empty.
    CQZ_DocumentContext empty;
    EXPECT_TRUE(empty.GetBaseURL().IsEmpty());
    EXPECT_EQ(nullptr, empty.GetThread());
}

TEST(DocumentContext, DispatchedEventWorksWithItsOwnersBaseAndDelegate)
{
    CQZ_OwnerWithBase owner;
    CQZ_String base;
    CQZ_UIDelegate* delegate = nullptr;
    owner.GetThread().QueueEvent(new CQZ_ContextProbe(base, delegate), false);
    // Read straight after QueueEvent with no wait, so the event must have been processed by the
    // time that call returns.
    EXPECT_EQ(base, L"http://example.test/docs/");
    EXPECT_EQ(&owner.mDelegate, delegate);

    CQZ_UIDelegate own;
    auto* probe = new CQZ_ContextProbe(base, delegate);
    // Set before queuing. The owner still has its own delegate, so the result shows which of the
    // two wins.
    probe->SetUIDelegate(&own);
    owner.GetThread().QueueEvent(probe, false);
    EXPECT_EQ(&own, delegate) << "an event's own delegate comes first";
}
