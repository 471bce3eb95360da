// The text-dump harness: fixtures in a folder of tests/data, each beside its expected output text.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QZ_String.h"

// One fixture: the input file and the expected text beside it (the input's name + ".expected").
struct QZ_DumpCase
{
    std::string mName;
    std::wstring mInputPath;
    std::wstring mExpectedPath;
};

// The fixtures of tests/data/<folder> whose names end in `inputEnding`, in the order of their names.
std::vector<QZ_DumpCase> QZ_TestDumpCases(const wchar_t* folder, const wchar_t* inputEnding);

// The fixture's name as a GoogleTest parameter name.
std::string QZ_TestDumpCaseName(const testing::TestParamInfo<QZ_DumpCase>& info);

// The input file's bytes, as the reader under test takes them.
std::string QZ_TestReadFile(const std::wstring& path);

// Compares what the layer produced with the expected text (line ends compared as LF) and names the
// first line that differs. With TESSEL_UPDATE_EXPECTED=1 in the environment the expected file is
// rewritten instead: for a change of output that is intended, reviewed in the diff.
void QZ_ExpectDumpMatches(const QZ_DumpCase& dumpCase, const CQZ_String& produced);
