// Recorders that take the shell's and the message boxes' place in the API shim for one test, so that no
// program starts and no box waits for a click; each call becomes one line of text.
#pragma once

#include <string>
#include <vector>

#include "QP_APIShim.h"

// "open|file|parameters|folder|show" per call; answers the result set (above 32 is success).
class CQZ_TestShellRecorder
{
public:
    CQZ_TestShellRecorder();
    ~CQZ_TestShellRecorder();
    CQZ_TestShellRecorder(const CQZ_TestShellRecorder&) = delete;
    CQZ_TestShellRecorder& operator=(const CQZ_TestShellRecorder&) = delete;

    static std::vector<std::wstring> sCalls;
    static INT_PTR sResult;

private:
    QP_ShellExecuteHook mPrevious;
};

// "caption|text|flags" per box; answers sAnswer (IDOK unless a test sets another).
class CQZ_TestMessageBoxRecorder
{
public:
    CQZ_TestMessageBoxRecorder();
    ~CQZ_TestMessageBoxRecorder();
    CQZ_TestMessageBoxRecorder(const CQZ_TestMessageBoxRecorder&) = delete;
    CQZ_TestMessageBoxRecorder& operator=(const CQZ_TestMessageBoxRecorder&) = delete;

    static std::vector<std::wstring> sBoxes;
    static int sAnswer;

private:
    QP_MessageBoxHook mPrevious;
};

// A printer in the shim's place: "start N" and "end N" per page call; the start call numbered
// sFailingStart (from 1; 0 for none) and every call after it fail.
class CQZ_TestPrinterPageRecorder
{
public:
    explicit CQZ_TestPrinterPageRecorder(int failingStart);
    ~CQZ_TestPrinterPageRecorder();
    CQZ_TestPrinterPageRecorder(const CQZ_TestPrinterPageRecorder&) = delete;
    CQZ_TestPrinterPageRecorder& operator=(const CQZ_TestPrinterPageRecorder&) = delete;

    static std::vector<std::wstring> sCalls;
    static int sFailingStart;

private:
    QP_PrinterPageHook mPrevious;
};

// Each cursor load, the resource number or the system cursor's number, then loaded for real.
class CQZ_TestCursorLoadRecorder
{
public:
    CQZ_TestCursorLoadRecorder();
    ~CQZ_TestCursorLoadRecorder();
    CQZ_TestCursorLoadRecorder(const CQZ_TestCursorLoadRecorder&) = delete;
    CQZ_TestCursorLoadRecorder& operator=(const CQZ_TestCursorLoadRecorder&) = delete;

    static std::vector<uintptr_t> sLoads;

private:
    QP_LoadCursorHook mPrevious;
};
