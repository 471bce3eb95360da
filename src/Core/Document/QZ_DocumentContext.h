// CQZ_DocumentContext: what a piece of work on a document carries: its thread and its UI delegate.
#pragma once

class CQZ_UIDelegate;
class CQZ_VThread;

// Made on the stack by the code that processes an event, for the length of that work.
// Neither member is owned.
class CQZ_DocumentContext
{
public:
    CQZ_DocumentContext() : moThread(nullptr), moUIDelegate(nullptr) {}
    CQZ_DocumentContext(CQZ_VThread* thread, CQZ_UIDelegate* delegate) : moThread(thread), moUIDelegate(delegate) {}

    CQZ_VThread* GetThread() const { return moThread; }
    CQZ_UIDelegate* GetUIDelegate() const { return moUIDelegate; }

private:
    CQZ_VThread* moThread;
    CQZ_UIDelegate* moUIDelegate;
};
