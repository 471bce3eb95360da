// Helpers of the converter driver tests: folders of module doubles and their sources.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "TestRecordingCallback.h"
#include "TestSupport.h"

// A temporary folder holding copies of the module doubles (and the converter library when asked).
class CQZ_DoublesFolder
{
public:
    CQZ_DoublesFolder();
    const std::wstring& GetPath() const { return mFolder.GetPath(); }
    std::wstring PathOf(const wchar_t* name) const { return mFolder.PathOf(name); }
    // Copies a double (by its built name) into the folder, or into its "Filters" sub-folder.
    void Add(const wchar_t* builtName, const wchar_t* name, bool inFilters = false);
    void AddAll();
    void Remove(const wchar_t* name);

private:
    CQZ_TestTempFolder mFolder;
};

bool QZ_FileExists(const std::wstring& path);
// Files in the system's temporary folder whose names match the pattern.
int QZ_CountTemporaryFiles(const wchar_t* pattern);
// A source for the doubles: instruction lines, then the payload (an intermediate file's bytes).
std::string QZ_DoubleSource(const std::string& instructions, const std::string& payload);
// The intermediate file's record of a code and fields: ESC GS code fields... RS.
std::string QZ_ICFRecord(const char* code, const std::vector<std::string>& fields);
