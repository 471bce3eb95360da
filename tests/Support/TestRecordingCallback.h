// A converter callback that records its calls, and a call of an export with a target path buffer.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "QZ_ConverterCallback.h"
#include "QZ_ConverterPathBuffer.h"
#include "QZ_String.h"

// Records every call as "P 12", "S text", "E text" or "W text"; Progress answers 0 from its
// stopAt-th call on (never when stopAt is 0).
class CQZ_RecordingCallback : public CQZ_ConverterCallback
{
public:
    explicit CQZ_RecordingCallback(int32_t stopAt = 0) : mStopAt(stopAt) {}

    int32_t Progress(int32_t percent) override;
    void Status(const wchar_t* text) override;
    void Error(const wchar_t* text) override;
    void Warning(const wchar_t* text) override;

    std::vector<std::wstring> Of(wchar_t kind) const;
    std::vector<std::wstring> mCalls;

private:
    int32_t mStopAt;
    int32_t mProgressCalls = 0;
};

// Runs ExportDoc or ConvertGraphics with a path buffer holding the target (empty for the default),
// and reads the buffer back into it.
template <typename TProc>
int QZ_TestCallWithTarget(TProc proc, const std::wstring& path, const wchar_t* extension, std::wstring& target,
                          CQZ_RecordingCallback& callback)
{
    wchar_t buffer[kQZ_PathBufferUnits] = {};
    std::copy(target.begin(), target.end(), buffer);
    const CQZ_String pathText(path.c_str());
    const CQZ_String ext(extension);
    const int result = proc(&pathText, &ext, buffer, &callback);
    target = buffer;
    return result;
}
