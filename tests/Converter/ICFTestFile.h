// Test helper: intermediate-file bytes written to a temporary file and opened for a reader.
#pragma once

#include <cstdio>
#include <string>

#include "TestSupport.h"

// Each Open replaces the file; the stream stays open until the next Open or the end.
class CICFTestFile
{
public:
    CICFTestFile() = default;
    ~CICFTestFile() { Close(); }
    CICFTestFile(const CICFTestFile&) = delete;
    CICFTestFile& operator=(const CICFTestFile&) = delete;

    std::FILE* Open(const std::string& bytes)
    {
        Close();
        const std::wstring path = mFolder.PathOf(L"test.icf");
        std::FILE* out = _wfopen(path.c_str(), L"wb");
        if (!out)
            return nullptr;
        std::fwrite(bytes.data(), 1, bytes.size(), out);
        std::fclose(out);
        mStream = _wfopen(path.c_str(), L"rb");
        return mStream;
    }

    const CQZ_TestTempFolder& GetFolder() const { return mFolder; }

private:
    void Close()
    {
        if (mStream)
            std::fclose(mStream);
        mStream = nullptr;
    }

    CQZ_TestTempFolder mFolder;
    std::FILE* mStream = nullptr;
};

// The control bytes as text, for building test inputs.
#define ICF_ESC "\x1b"
#define ICF_GS "\x1d"
#define ICF_RS "\x1e"
#define ICF_US "\x1f"
#define ICF_OPEN ICF_ESC ICF_GS
