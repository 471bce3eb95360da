// Helpers of the stand-in module tests: loading a module by full path, files and record bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "QP_Windows.h"
#include "QZ_OutsideModules.h"

// A module of the program folder, loaded by its full path and freed at the end.
class CQZ_TestModule
{
public:
    explicit CQZ_TestModule(const wchar_t* name);
    ~CQZ_TestModule();
    CQZ_TestModule(const CQZ_TestModule&) = delete;
    CQZ_TestModule& operator=(const CQZ_TestModule&) = delete;

    bool IsLoaded() const { return mModule != nullptr; }
    template <typename T>
    T Entry(const char* name) const
    {
        return reinterpret_cast<T>(reinterpret_cast<void*>(GetProcAddress(mModule, name)));
    }

private:
    HMODULE mModule;
};

// The folder of the running test program, which is the program folder, with a closing "\".
std::wstring QZ_TestProgramFolder();
std::string QZ_TestNarrowPath(const std::wstring& path);

std::string QZ_TestReadFile(const std::wstring& path);
void QZ_TestWriteFile(const std::wstring& path, const std::string& bytes);
bool QZ_TestFileExists(const std::wstring& path);

// The bytes of one intermediate-file record with its fields.
std::string QZ_TestRecord(const char* code, const std::vector<std::string>& fields = {});

// Runs a program of the program folder with a command line and waits for its exit code.
int QZ_TestRunProgram(const std::wstring& program, const std::wstring& arguments);
