// Keeps what the code under test writes to the debugger output while it lives.
#pragma once

#include <string>

#include "QP_Windows.h"

// The debugger output is an exception that the system raises and handles itself; a vectored handler
// sees it first.
class CQZ_TestDebugOutput
{
public:
    CQZ_TestDebugOutput();
    ~CQZ_TestDebugOutput();
    CQZ_TestDebugOutput(const CQZ_TestDebugOutput&) = delete;
    CQZ_TestDebugOutput& operator=(const CQZ_TestDebugOutput&) = delete;

    // Everything written since the recorder was made, and empties it.
    std::string Take();

private:
    void* mHandler;
};
